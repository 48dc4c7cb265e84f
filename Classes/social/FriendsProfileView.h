#pragma once
// A friend's profile. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/FriendData.h"

class FriendsProfileView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FriendsProfileView* create(const FriendData& friendData, EFFECT_TYPE effect);
    static FriendsProfileView* getInstance() { return instance; }
    void onRelease() override;

    // Updates the follow button.
    void handleFollow(bool following);

    FriendData friendData;

    static engine::TreePtr<FriendsProfileView> instance;

private:
    FriendsProfileView() = default;
    bool initView();
};
