#include "wallet/NTView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<NTView> NTView::instance;

NTView* NTView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new NTView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool NTView::init() {
    if (!engine::Layer::init()) return false;
    setName("NTView");
    return true;
}

void NTView::updateMoneyNT() { UiCallLog::record("NTView::updateMoneyNT()"); }
