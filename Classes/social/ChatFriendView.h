#pragma once
// The private chat with one player: the conversation as bubbles under day
// separators (own lines on the right), the send box, and the server's pushes
// while it is open. One instance at a time. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/FriendData.h"
#include "messages/messDetailData.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class EditBox;
class ListView;
}  // namespace engine::ui

class ChatFriendView : public BasePopup {
public:
    // The live instance when there is one; else a new popup, kept as it.
    static ChatFriendView* create(const FriendData& friendData, EFFECT_TYPE effect);
    static ChatFriendView* getInstance() { return instance; }
    // Asks for the conversation list again and forgets the instance.
    void onRelease() override;

    // Appends the messages between the player and this friend, in the given
    // order, each after a day separator when its day is new.
    void loadListMess(std::vector<messDetailData> list);
    // The whole conversation arrived: it replaces the rows, the day groups
    // and the kept messages, so a repeated answer shows each message once.
    void showConversation(std::vector<messDetailData> list);
    // The send button: the trimmed text, when not empty, goes to the server.
    void onClickSend(engine::Ref* sender);

    FriendData friendData;
    int64_t lastFid = 0;                   // "fid" of the last message
    int32_t lastAvatar = 0;                // "avatar" of the last message
    std::vector<messDetailData> listMess;  // the messages of this conversation, as shown
    std::string lastDay;
    engine::TreePtr<engine::ui::ListView> listViewMess;
    engine::TreePtr<engine::ui::EditBox> edtMess;

    static engine::TreePtr<ChatFriendView> instance;

    // "%A, %d-%m-%Y" and "%H:%M:%S" of a server time in milliseconds, local.
    static std::string dayKey(int64_t millis);
    static std::string timeOfDay(int64_t millis);

private:
    ChatFriendView() = default;
    bool initView();
    void initMess();
};
