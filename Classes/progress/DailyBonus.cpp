#include "progress/DailyBonus.h"

#include "core/ConfigLoader.h"
#include "ui/UiCallLog.h"

engine::TreePtr<DailyBonus> DailyBonus::instance;

DailyBonus* DailyBonus::create(EFFECT_TYPE effect) { return createInstance<DailyBonus>(effect); }

void DailyBonus::onRelease() { forgetInstance(this); }

bool DailyBonus::initView() {
    setTitle(ConfigLoader::getInstance()->CFS("txt_daily_bonus"));
    setName("DailyBonus");
    return true;
}
