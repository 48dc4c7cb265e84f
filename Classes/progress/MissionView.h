#pragma once
// The missions popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class MissionView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static MissionView* create(EFFECT_TYPE effect);
    static MissionView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<MissionView> instance;

private:
    friend class BasePopup;  // its factory
    MissionView() = default;
    bool initView();
};
