#pragma once
// Small shared helpers of every screen: labelled buttons, avatar addresses,
// the byte form of a JSON value and the wall clock. Static functions only.

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class Util {
public:
    // Wall-clock milliseconds since 1970 (the engine's clock).
    static int64_t getMillisecondTimestamp();
    static int64_t getSecondTimestamp();

    // Avatar addresses: a built-in number below 2000 through the configured
    // "avatar_build" template, "1" to "4" from 2000 up; a Facebook id through
    // "avatar_fb"; and the address of an avatar text with its number (a
    // Facebook id or a text on the external avatar server goes in
    // percent-encoded).
    static std::string buildAvatar(int id);
    static std::string buildFBAvatar(std::string facebookId);
    static std::string buildAvatar(std::string text, int id);
    // The external avatar-image server is the host setting "avatar_server".

    // A TTF label with the text, centred horizontally, in the colour, added to
    // the button: at (width / 2, height x 0.45) of the button when position
    // is (0, 0), else at position. Returns the label; nullptr (logged) when
    // there is no button.
    static engine::Label* addButtonName(engine::Node* button, const std::string& text, int fontSize,
                                        const std::string& fontFile, engine::Color3B color = engine::Color3B::WHITE,
                                        engine::Vec2 position = engine::Vec2::ZERO);
    // An icon at (width x 0.15, height / 2) and after it a left-aligned label
    // in "fonts/Zawgyi_One.ttf" whose left middle sits at (width x 0.3,
    // height x 0.45). A missing icon is left out (the label still comes).
    // Returns the label; nullptr (logged) when there is no button.
    static engine::Label* addButtonNameSprite(engine::Node* button, const std::string& icon, const std::string& text,
                                              int fontSize);

    // The value as compact JSON text, byte by byte; empty when it cannot be
    // written (a NaN or infinite number).
    static std::vector<unsigned char> getUTF8bytes(const rapidjson::Value& value);
};
