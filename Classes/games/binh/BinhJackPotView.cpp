#include "games/binh/BinhJackPotView.h"

#include "core/ConfigLoader.h"
#include "platform/StringUtil.h"

engine::TreePtr<BinhJackPotView> BinhJackPotView::instance;

BinhJackPotView* BinhJackPotView::create(EFFECT_TYPE effect) { return createInstance<BinhJackPotView>(effect); }

void BinhJackPotView::onRelease() { forgetInstance(this); }

bool BinhJackPotView::initView() {
    setName("BinhJackPotView");
    setTitle(StringUtil::upperStr(ConfigLoader::getInstance()->CFS("hu")));
    return true;
}
