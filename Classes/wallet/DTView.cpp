#include "wallet/DTView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<DTView> DTView::instance;

DTView* DTView::create(EFFECT_TYPE effect) { return createInstance<DTView>(effect); }

void DTView::onRelease() { forgetInstance(this); }

bool DTView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_exchange"));
    setName("DTView");
    return true;
}

void DTView::saveLastWaveID() { UiCallLog::record("DTView::saveLastWaveID()"); }
void DTView::onHistory() { UiCallLog::record("DTView::onHistory(" + std::to_string(tabIndex) + ")"); }
