#include "progress/FreeChipView.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FreeChipView> FreeChipView::instance;

FreeChipView* FreeChipView::create(EFFECT_TYPE effect) { return createInstance<FreeChipView>(effect); }

void FreeChipView::onRelease() { forgetInstance(this); }

bool FreeChipView::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_free_chip"));
    setName("FreeChipView");
    return true;
}

void FreeChipView::loadFreeChip() { UiCallLog::record("FreeChipView::loadFreeChip()"); }
void FreeChipView::updateDataFreeChip() { UiCallLog::record("FreeChipView::updateDataFreeChip()"); }
