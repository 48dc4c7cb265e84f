#pragma once
// The followed players, offline first: each row opens the profile, a
// private chat or unfollows; a search panel looks a player up by id. One
// instance at a time. Main thread only.

#include <string>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "messages/FriendData.h"
#include "ui/BasePopup.h"

class Avatar;
namespace engine::ui {
class Button;
class EditBox;
class ListView;
}  // namespace engine::ui

class FriendsView : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    static FriendsView* create(EFFECT_TYPE effect);
    static FriendsView* getInstance() { return instance; }
    // Closes, and closes an open friend profile too.
    void onBack(std::function<void()> callback) override;
    void onRelease() override;

    // Sorts the shared friend list offline first and rebuilds every row.
    void initListFriendLand();
    void onShowSearchFriends(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    void onSearchFriends(engine::Ref* sender);
    void onClickSendGift(engine::Ref* sender);
    void onUnfollow(const std::string& friendId, engine::Node* row);

    // The picture of another player's avatar: the Facebook picture when the
    // avatar id is 0 or 999 and a Facebook id is known, else the built-in one.
    static void fillAvatar(Avatar* avatar, const FriendData& record);

    engine::TreePtr<engine::ui::ListView> listViewFriend;
    // The search panel and its id box: null until the panel is first shown.
    engine::TreePtr<engine::ui::Button> layerSearch;
    engine::TreePtr<engine::ui::EditBox> edtSearch;

    static engine::TreePtr<FriendsView> instance;

private:
    friend class BasePopup;  // its factory
    FriendsView() = default;
    bool initView();
    void initFindFriend();
};
