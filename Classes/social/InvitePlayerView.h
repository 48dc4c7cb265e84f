#pragma once
// The in-table invite popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/InviteData.h"

class InvitePlayerView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static InvitePlayerView* create(EFFECT_TYPE effect);
    static InvitePlayerView* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the rows from listInvite.
    void reloadData();

    std::vector<InviteData*> listInvite;  // owned

    static engine::TreePtr<InvitePlayerView> instance;

private:
    friend class BasePopup;  // its factory
    InvitePlayerView() = default;
    bool initView();
    ~InvitePlayerView() override;
};
