#pragma once
// One group of top-up items; owns its items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/P1Item.h"

struct CardItem {
    std::string partner;
    int32_t payType = -1;
    std::vector<std::unique_ptr<P1Item>> items;
};
