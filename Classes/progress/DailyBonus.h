#pragma once
// The daily-bonus popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class DailyBonus : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static DailyBonus* create(EFFECT_TYPE effect);
    static DailyBonus* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<DailyBonus> instance;

private:
    friend class BasePopup;  // its factory
    DailyBonus() = default;
    bool initView();
};
