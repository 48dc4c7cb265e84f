#pragma once
// One group of top-up items. Items are shared so that a screen showing one
// keeps it alive when a configuration reload replaces the lists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/P1Item.h"

struct CardItem {
    std::string partner;
    int32_t payType = -1;
    std::vector<std::shared_ptr<P1Item>> items;
};
