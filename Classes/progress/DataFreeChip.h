#pragma once
// One free reward entry of the free-chip list.

#include <cstdint>
#include <string>

struct DataFreeChip {
    int type = 0;
    std::string text;
    int64_t money = 0;
    int promotionType = 0;
};
