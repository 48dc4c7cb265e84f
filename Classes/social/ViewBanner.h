#pragma once
// View, click and payment counters of one notice or banner id.

#include <cstdint>
#include <string>

struct ViewBanner {
    std::string id;
    int32_t views = 0;
    int32_t clicks = 0;
    int32_t payments = 0;
};
