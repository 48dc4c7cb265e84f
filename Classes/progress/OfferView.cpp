#include "progress/OfferView.h"

#include "core/ConfigLoader.h"

engine::TreePtr<OfferView> OfferView::instance;

OfferView* OfferView::create(EFFECT_TYPE effect) {
    auto* view = new OfferView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void OfferView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool OfferView::initView() {
    setName("OfferView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_tab_offer"));
    return true;
}
