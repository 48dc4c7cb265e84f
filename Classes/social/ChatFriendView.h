#pragma once
// The private chat with one friend. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/FriendData.h"
#include "messages/messDetailData.h"

class ChatFriendView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static ChatFriendView* create(const FriendData& friendData, EFFECT_TYPE effect);
    static ChatFriendView* getInstance() { return instance; }
    void onRelease() override;

    // Shows the conversation.
    void loadListMess(std::vector<messDetailData> list);

    FriendData friendData;
    int64_t lastFid = 0;      // "fid" of the last message
    int32_t lastAvatar = 0;   // "avatar" of the last message
    std::vector<messDetailData> listMess;

    static engine::TreePtr<ChatFriendView> instance;

private:
    ChatFriendView() = default;
    bool initView();
};
