#pragma once
// The popup of a tapped seat. Another player's seat shows the profile
// (avatar, name, level, id, money), the add-friend or unfriend button and a
// shelf of six items to throw; the local player's own seat shows the twelve
// emoticons instead. Every choice is sent to the server; what the table then
// sees comes back with its chat message. At most one is open.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class Player;

class InfoUserView : public BasePopup {
public:
    // The open popup unchanged, else a new one for the seat (kept as the
    // instance); the caller adds it to the table screen. Null for no seat.
    static InfoUserView* create(Player* seat);
    static InfoUserView* getInstance() { return instance; }
    void onRelease() override;

    // Clears the instance and removes the popup at once, without a sound.
    void onClose(engine::Ref* sender);
    // Shows the unfriend button and hides the add-friend button.
    void updateBtnFrieend();
    void onAddFriendClick(engine::Ref* sender);
    void onUnFriendClick(engine::Ref* sender);
    // The tapped shelf button's tag is the item number.
    void onClickIcon(engine::Ref* sender);

    // The seat's user id as decimal text, as the friend list keeps it.
    std::string seatUserId() const;

    static engine::TreePtr<InfoUserView> instance;

    // The tapped seat, held while the popup is open.
    engine::RefPtr<Player> player;
    engine::TreePtr<engine::ui::Button> btnAddFriend;
    engine::TreePtr<engine::ui::Button> btnUnFriend;

    static constexpr float kOpenSeconds = 0.2f;

private:
    InfoUserView() = default;
    bool initView(Player* seat);
    void showProfile();
    void showChatEmo();
};
