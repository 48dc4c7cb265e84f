#include "wallet/KetView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<KetView> KetView::instance;

KetView* KetView::create(EFFECT_TYPE effect) { return createInstance<KetView>(effect); }

void KetView::onRelease() { forgetInstance(this); }

bool KetView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("ket_bac"));
    setName("KetView");
    return true;
}

void KetView::onUpdateHistory() { UiCallLog::record("KetView::onUpdateHistory()"); }
void KetView::updateValueMoney() { UiCallLog::record("KetView::updateValueMoney()"); }
