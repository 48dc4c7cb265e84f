#pragma once
// One line of the lobby chat (world, game lobby or VIP).

#include <cstdint>
#include <string>

struct MsgChat {
    int32_t type = 0;  // 1 world, 2 game, 4 a notice shown in a dialog, 0 a system-alert line
    std::string name;
    int32_t vip = 0;
    std::string text;
    std::string id;
    int32_t level = 0;
};
