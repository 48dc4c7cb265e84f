#pragma once
// A friend's profile. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"
#include "messages/FriendData.h"

class FriendsProfileView : public engine::Layer {
public:
    // The live popup, or a new one.
    static FriendsProfileView* create(const FriendData& friendData, EFFECT_TYPE effect);
    static FriendsProfileView* getInstance() { return instance; }
    bool init() override;

    // Updates the follow button.
    void handleFollow(bool following);

    FriendData friendData;

    static engine::TreePtr<FriendsProfileView> instance;

private:
    FriendsProfileView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
