#include "wallet/NTView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<NTView> NTView::instance;

NTView* NTView::create(EFFECT_TYPE effect) {
    auto* view = new NTView();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void NTView::onRelease() {
    if (instance == this) instance = nullptr;
}

bool NTView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("shop"));
    setName("NTView");
    return true;
}

void NTView::updateMoneyNT() { UiCallLog::record("NTView::updateMoneyNT()"); }
