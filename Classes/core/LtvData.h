#pragma once
// One bet level of a game.

#include <cstdint>

struct LtvData {
    int64_t mark = 0;      // stake of the level
    int64_t ag = 0;        // money needed for the level
    int64_t minAgCon = 0;  // money range the level suits
    int64_t maxAgCon = 0;
    int32_t room = 0;      // lobby bet list the level belongs to
    int32_t currplay = 0;  // players at the level now
};
