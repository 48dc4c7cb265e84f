#pragma once
// The lobby's world and VIP chat rooms: the stored lines of the selected
// room, new lines as the server pushes them, and the send box (a sent line
// shows when the server echoes it). One instance at a time. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/MsgChat.h"
#include "ui/BasePopup.h"

namespace engine {
class Scale9Sprite;
namespace ui {
class Button;
class EditBox;
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

class ChatWorldView : public BasePopup {
public:
    static ChatWorldView* create(EFFECT_TYPE effect);
    static ChatWorldView* getInstance() { return instance; }
    void onRelease() override;

    // Shows one pushed line when it belongs to the selected room; the rows
    // keep no more lines than the store.
    void updateChatWord(MsgChat* line, bool isVip);
    // A room's history arrived: shown when that room is selected.
    void onHistory(bool isVip);
    // Rebuilds the rows from the store of the selected room.
    void loadDataChat();
    void onClickTab(int tab);
    void onClickSend(engine::Ref* sender);
    void onScrollList(int event);
    // A tap on a sender's name.
    void onClickName(const MsgChat& line);

    int32_t tabChat = -1;
    std::vector<engine::TreePtr<engine::ui::Button>> listTab;
    engine::TreePtr<engine::Scale9Sprite> bgRight;
    engine::TreePtr<engine::ui::ListView> listViewChat;
    engine::TreePtr<engine::ui::EditBox> edtChat;
    engine::TreePtr<engine::ui::Button> btnSend;

    static engine::TreePtr<ChatWorldView> instance;

private:
    friend class BasePopup;  // its factory
    ChatWorldView() = default;
    bool initView();
    void initLeft();
    void initRight();
    engine::ui::Layout* createLayoutChat(const MsgChat& line);
};
