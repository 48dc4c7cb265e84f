#pragma once
// The VIP levels help popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class HelpVip : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static HelpVip* create(EFFECT_TYPE effect);
    static HelpVip* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<HelpVip> instance;

private:
    friend class BasePopup;  // its factory
    HelpVip() = default;
    bool initView();
};
