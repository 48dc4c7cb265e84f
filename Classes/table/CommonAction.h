#pragma once
// Emoticons over a seat and items thrown from one seat to another, drawn
// from a table chat message's code. A CommonAction is made for one message
// and never added to the scene; what it draws belongs to the open table
// screen and removes itself when done.

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Sprite;
}

class CommonAction : public engine::Node {
public:
    static CommonAction* create();

    // "*e1" ... "*e12" plays the emoticon over the sender's seat; "*f0" ...
    // "*f5" throws the item from the sender's seat to the target's. Any other
    // code, or a sender (for items also a target) without a seat, draws
    // nothing.
    void emoAction(std::string sender, std::string target, std::string code);

    // The item picture launched last; cleared when it lands.
    engine::TreePtr<engine::Sprite> itemSprite;

    static constexpr int kZOrder = 200;
    static constexpr float kEmoticonScale = 1.2f;
    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kItemSpeed = 700.f;  // points per second
    static constexpr float kFlightEaseRate = 4.0f;

private:
    CommonAction() = default;
};
