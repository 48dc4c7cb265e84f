#include "wallet/FootballView.h"

engine::TreePtr<FootballView> FootballView::instance;

FootballView* FootballView::create(EFFECT_TYPE effect) {
    auto* view = new FootballView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void FootballView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool FootballView::initView() {
    setName("FootballView");
    setTitle("");
    setPopupFull(true, false);
    return true;
}
