#include "progress/DailyBonus.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<DailyBonus> DailyBonus::instance;

DailyBonus* DailyBonus::create(EFFECT_TYPE effect) {
    auto* view = new DailyBonus();
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void DailyBonus::onRelease() {
    if (instance == this) instance = nullptr;
}

bool DailyBonus::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_daily_bonus"));
    setName("DailyBonus");
    return true;
}
