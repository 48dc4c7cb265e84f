#pragma once
// The friend list. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class FriendsView : public engine::Layer {
public:
    // The live popup, or a new one.
    static FriendsView* create(EFFECT_TYPE effect);
    static FriendsView* getInstance() { return instance; }
    bool init() override;

    // Rebuilds the friend list.
    void initListFriendLand();

    static engine::TreePtr<FriendsView> instance;

private:
    FriendsView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
