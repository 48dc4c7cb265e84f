#pragma once
// One row of the lucky-spin winners list ("luckyTop").

#include <cstdint>
#include <string>

struct TopListSlot {
    std::string userName;
    std::string userNameLQ;
    int64_t totalMark = 0;
    int32_t vip = 0;
    int32_t avatar = 0;
    int64_t facebookId = 0;
    int64_t userId = 0;
};
