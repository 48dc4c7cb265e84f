#pragma once
// One player seated at a listed table (room reply).

#include <cstdint>
#include <string>

struct PlayersSubRoom {
    int32_t pid = 0;
    std::string name;
    int64_t chip = 0;
    int32_t vip = 0;
    int32_t avatar = 0;
    int64_t faceId = 0;
    int32_t tableId = 0;
    std::string status;
};
