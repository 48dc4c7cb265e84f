#include "games/binh/BinhJackPotView.h"

#include "core/ConfigLoader.h"
#include "platform/StringUtil.h"

engine::TreePtr<BinhJackPotView> BinhJackPotView::instance;

BinhJackPotView* BinhJackPotView::create(EFFECT_TYPE effect) {
    auto* view = new BinhJackPotView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void BinhJackPotView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool BinhJackPotView::initView() {
    setName("BinhJackPotView");
    setTitle(StringUtil::upperStr(ConfigLoader::getInstance()->CFS("hu")));
    return true;
}
