#include "progress/FreeChipView.h"

#include "ui/UiCallLog.h"

engine::TreePtr<FreeChipView> FreeChipView::instance;

FreeChipView* FreeChipView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new FreeChipView();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool FreeChipView::init() {
    if (!engine::Layer::init()) return false;
    setName("FreeChipView");
    return true;
}

void FreeChipView::loadFreeChip() { UiCallLog::record("FreeChipView::loadFreeChip()"); }
void FreeChipView::updateDataFreeChip() { UiCallLog::record("FreeChipView::updateDataFreeChip()"); }
