#pragma once
// The world-chat popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"
#include "messages/MsgChat.h"

class ChatWorldView : public engine::Layer {
public:
    // The live popup, or a new one.
    static ChatWorldView* create(EFFECT_TYPE effect);
    static ChatWorldView* getInstance() { return instance; }
    bool init() override;

    // Appends a line to the world (isVip false) or VIP tab; keeps a copy.
    void updateChatWord(MsgChat* line, bool isVip);

    std::vector<MsgChat> shownLines;

    static engine::TreePtr<ChatWorldView> instance;

private:
    ChatWorldView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
