#pragma once
// The free-chips popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class FreeChipView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FreeChipView* create(EFFECT_TYPE effect);
    static FreeChipView* getInstance() { return instance; }
    void onRelease() override;

    void loadFreeChip();
    void updateDataFreeChip();

    static engine::TreePtr<FreeChipView> instance;

private:
    friend class BasePopup;  // its factory
    FreeChipView() = default;
    bool initView();
};
