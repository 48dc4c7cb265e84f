#pragma once
// Another player's profile: avatar, level, VIP, name, id and chips, with
// follow or unfollow and, from the configured VIP level, a send-chips
// button. One instance at a time. Main thread only.

#include <string>

#include "engine/scene/TreePtr.h"
#include "messages/FriendData.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class Button;
}

class FriendsProfileView : public BasePopup {
public:
    // The live instance unchanged when there is one; else a new popup.
    static FriendsProfileView* create(const FriendData& friendData, EFFECT_TYPE effect);
    static FriendsProfileView* getInstance() { return instance; }
    void onRelease() override;

    // Shows unfollow (true) or follow (false).
    void handleFollow(bool following);
    // True when a follow answer naming this player concerns the shown one:
    // the same id, or the same name (any letter case) for a record without id.
    bool showsPlayer(const std::string& friendId, const std::string& friendName) const;

    void onFollow();
    void onUnfollow();
    void onSendGift();

    FriendData friendData;  // the record shown, copied at opening
    engine::TreePtr<engine::ui::Button> btnFollow;
    engine::TreePtr<engine::ui::Button> btnUnfollow;
    engine::TreePtr<engine::ui::Button> btnSendGift;

    static engine::TreePtr<FriendsProfileView> instance;

private:
    FriendsProfileView() = default;
    bool initView();
};
