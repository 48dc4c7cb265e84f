#pragma once
// One payment item: a channel's key name and whether it is enabled.

#include <string>

struct ItemPayment {
    std::string name;
    bool state = false;
};
