#include "progress/DailyBonus.h"

#include "ui/UiCallLog.h"

DailyBonus* DailyBonus::instance = nullptr;

DailyBonus* DailyBonus::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new DailyBonus();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool DailyBonus::init() {
    if (!engine::Layer::init()) return false;
    setName("DailyBonus");
    return true;
}

DailyBonus::~DailyBonus() {
    if (instance == this) instance = nullptr;
}

void DailyBonus::onBack() {
    UiCallLog::record("DailyBonus::onBack()");
    if (instance == this) instance = nullptr;
    removeFromParent();
}
