#include "wallet/NTView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<NTView> NTView::instance;

NTView* NTView::create(EFFECT_TYPE effect) { return createInstance<NTView>(effect); }

void NTView::onRelease() { forgetInstance(this); }

bool NTView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("shop"));
    setName("NTView");
    return true;
}

void NTView::updateMoneyNT() { UiCallLog::record("NTView::updateMoneyNT()"); }
