#pragma once
// The cash-out popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class DTView : public engine::Layer {
public:
    // The live popup, or a new one.
    static DTView* create(EFFECT_TYPE effect);
    static DTView* getInstance() { return instance; }
    bool init() override;

    // Keeps the entered account id.
    void saveLastWaveID();
    // Shows the history tab from the cash-out history.
    void onHistory();

    int32_t tabIndex = -1;  // the selected tab

    static engine::TreePtr<DTView> instance;

private:
    DTView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
