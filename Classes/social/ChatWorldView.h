#pragma once
// The world-chat popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/MsgChat.h"

class ChatWorldView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static ChatWorldView* create(EFFECT_TYPE effect);
    static ChatWorldView* getInstance() { return instance; }
    void onRelease() override;

    // Appends a line to the world (isVip false) or VIP tab; keeps a copy.
    void updateChatWord(MsgChat* line, bool isVip);

    std::vector<MsgChat> shownLines;

    static engine::TreePtr<ChatWorldView> instance;

private:
    friend class BasePopup;  // its factory
    ChatWorldView() = default;
    bool initView();
};
