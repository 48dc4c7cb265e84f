#pragma once
// Jackpot amounts of one game (benefit document).

#include <cstdint>
#include <vector>

struct JackPotItem {
    int32_t gameid = 0;
    std::vector<int64_t> mark;
    std::vector<int64_t> chip;
};
