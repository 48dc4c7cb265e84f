#pragma once
// One row of the level table ("LevelBase").

#include <cstdint>

struct DataLevel {
    int32_t level = 0;
    int64_t chip = 0;
    int64_t diamond = 0;
};
