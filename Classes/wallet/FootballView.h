#pragma once
// The football betting popup (full screen). One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class FootballView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FootballView* create(EFFECT_TYPE effect);
    static FootballView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<FootballView> instance;

private:
    friend class BasePopup;  // its factory
    FootballView() = default;
    bool initView();
};
