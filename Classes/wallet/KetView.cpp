#include "wallet/KetView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<KetView> KetView::instance;

KetView* KetView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new KetView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool KetView::init() {
    if (!engine::Layer::init()) return false;
    setName("KetView");
    return true;
}

void KetView::onUpdateHistory() { UiCallLog::record("KetView::onUpdateHistory()"); }
void KetView::updateValueMoney() { UiCallLog::record("KetView::updateValueMoney()"); }
