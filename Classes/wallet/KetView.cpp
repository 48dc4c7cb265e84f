#include "wallet/KetView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<KetView> KetView::instance;

KetView* KetView::create(EFFECT_TYPE effect) {
    auto* view = new KetView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void KetView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool KetView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("ket_bac"));
    setName("KetView");
    return true;
}

void KetView::onUpdateHistory() { UiCallLog::record("KetView::onUpdateHistory()"); }
void KetView::updateValueMoney() { UiCallLog::record("KetView::updateValueMoney()"); }
