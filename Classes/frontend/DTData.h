#pragma once
// One cash-out item.

#include <cstdint>
#include <vector>

struct DTData {
    int64_t ag = 0;  // price in chips
    int32_t m = 0;   // cash value
    std::vector<bool> prov;
};
