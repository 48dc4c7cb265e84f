#include "wallet/FootballView.h"

engine::TreePtr<FootballView> FootballView::instance;

FootballView* FootballView::create(EFFECT_TYPE effect) { return createInstance<FootballView>(effect); }

void FootballView::onRelease() { forgetInstance(this); }

bool FootballView::initView() {
    setName("FootballView");
    setTitle("");
    setPopupFull(true, false);
    return true;
}
