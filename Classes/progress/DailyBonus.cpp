#include "progress/DailyBonus.h"

#include "ui/UiCallLog.h"

engine::TreePtr<DailyBonus> DailyBonus::instance;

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

void DailyBonus::onBack() {
    UiCallLog::record("DailyBonus::onBack()");
    if (instance == this) instance = nullptr;
    removeFromParent();
}
