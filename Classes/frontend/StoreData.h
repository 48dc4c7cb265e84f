#pragma once
// One payment channel of "use_p".

#include <cstdint>
#include <string>
#include <vector>

struct StoreData {
    std::string name;  // "p1" .. "p7", "i"
    bool state = false;
    std::vector<bool> p;
    std::vector<int32_t> pp;
    std::vector<int32_t> pp_mark;
};
