#pragma once
// Small shared helpers of every screen.

#include <cstdint>
#include <string>

class Util {
public:
    // Wall-clock milliseconds since 1970 (the engine's clock).
    static int64_t getMillisecondTimestamp();
    static int64_t getSecondTimestamp();

    // Avatar addresses: a built-in number below 2000 through the configured
    // "avatar_build" template, "1" to "4" from 2000 up; a Facebook id through
    // "avatar_fb"; and the address of an avatar text with its number.
    static std::string buildAvatar(int id);
    static std::string buildFBAvatar(std::string facebookId);
    static std::string buildAvatar(std::string text, int id);
    // Base address of the external avatar-image server.
    static constexpr const char* kAvatarHost = "https://avatar.vevi.invalid";
};
