#pragma once
// The speech bubble beside the seat of a player who sent a chat text. A
// ChatText is made for one message and never added to the scene: the bubble
// it builds belongs to the open table screen and goes after 4 s.

#include <string>

#include "engine/scene/Layer.h"

class ChatText : public engine::Layer {
public:
    static ChatText* create();

    // The bubble at the seat named name of the open table screen, or at the
    // screen's bottom-left corner when no seat has that name; nothing when
    // no table screen is open.
    void showChatText(std::string name, std::string text);

    static constexpr int kZOrder = 200;
    static constexpr float kShowSeconds = 4.0f;
    static constexpr int kMaxTextBytes = 60;

private:
    ChatText() = default;
};
