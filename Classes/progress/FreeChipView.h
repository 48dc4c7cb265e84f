#pragma once
// The free-chips popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class FreeChipView : public engine::Layer {
public:
    // The live popup, or a new one.
    static FreeChipView* create(EFFECT_TYPE effect);
    static FreeChipView* getInstance() { return instance; }
    bool init() override;

    void loadFreeChip();
    void updateDataFreeChip();

    static engine::TreePtr<FreeChipView> instance;

private:
    FreeChipView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
