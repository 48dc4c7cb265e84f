#pragma once
// The in-table invite popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"
#include "messages/InviteData.h"

class InvitePlayerView : public engine::Layer {
public:
    // The live popup, or a new one.
    static InvitePlayerView* create(EFFECT_TYPE effect);
    static InvitePlayerView* getInstance() { return instance; }
    bool init() override;

    // Rebuilds the rows from listInvite.
    void reloadData();

    std::vector<InviteData*> listInvite;  // owned

    static engine::TreePtr<InvitePlayerView> instance;

private:
    InvitePlayerView() = default;
    ~InvitePlayerView() override;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
