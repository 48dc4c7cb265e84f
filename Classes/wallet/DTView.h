#pragma once
// The cash-out popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class DTView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static DTView* create(EFFECT_TYPE effect);
    static DTView* getInstance() { return instance; }
    void onRelease() override;

    // Keeps the entered account id.
    void saveLastWaveID();
    // Shows the history tab from the cash-out history.
    void onHistory();

    int32_t tabIndex = -1;  // the selected tab

    static engine::TreePtr<DTView> instance;

private:
    friend class BasePopup;  // its factory
    DTView() = default;
    bool initView();
};
