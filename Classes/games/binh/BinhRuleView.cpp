#include "games/binh/BinhRuleView.h"

#include "core/ConfigLoader.h"
#include "platform/StringUtil.h"

engine::TreePtr<BinhRuleView> BinhRuleView::instance;

BinhRuleView* BinhRuleView::create(EFFECT_TYPE effect) {
    auto* view = new BinhRuleView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void BinhRuleView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool BinhRuleView::initView() {
    setName("BinhRuleView");
    setTitle(StringUtil::upperStr(ConfigLoader::getInstance()->CFS("txt_rule")));
    return true;
}
