#pragma once
// The daily-bonus popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class DailyBonus : public engine::Layer {
public:
    // The live popup, or a new one.
    static DailyBonus* create(EFFECT_TYPE effect);
    static DailyBonus* getInstance() { return instance; }
    bool init() override;

    // Closes the popup (removed from its parent).
    void onBack();

    static engine::TreePtr<DailyBonus> instance;

private:
    DailyBonus() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
