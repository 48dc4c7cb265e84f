#include "progress/OfferView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<OfferView> OfferView::instance;

OfferView* OfferView::create(EFFECT_TYPE effect) { return createInstance<OfferView>(effect); }

void OfferView::onRelease() { forgetInstance(this); }

bool OfferView::initView() {
    setName("OfferView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_tab_offer"));
    return true;
}
