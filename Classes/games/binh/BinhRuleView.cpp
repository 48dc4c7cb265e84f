#include "games/binh/BinhRuleView.h"

#include "core/ConfigLoader.h"
#include "platform/StringUtil.h"

engine::TreePtr<BinhRuleView> BinhRuleView::instance;

BinhRuleView* BinhRuleView::create(EFFECT_TYPE effect) { return createInstance<BinhRuleView>(effect); }

void BinhRuleView::onRelease() { forgetInstance(this); }

bool BinhRuleView::initView() {
    setName("BinhRuleView");
    setTitle(StringUtil::upperStr(ConfigLoader::getInstance()->CFS("txt_rule")));
    return true;
}
