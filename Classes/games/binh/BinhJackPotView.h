#pragma once
// The Binh jackpot popup of the table. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class BinhJackPotView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static BinhJackPotView* create(EFFECT_TYPE effect);
    static BinhJackPotView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<BinhJackPotView> instance;

private:
    friend class BasePopup;  // its factory
    BinhJackPotView() = default;
    bool initView();
};
