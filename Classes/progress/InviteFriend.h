#pragma once
// The referral popup (invite a friend). One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class InviteFriend : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static InviteFriend* create(EFFECT_TYPE effect);
    static InviteFriend* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<InviteFriend> instance;

private:
    friend class BasePopup;  // its factory
    InviteFriend() = default;
    bool initView();
};
