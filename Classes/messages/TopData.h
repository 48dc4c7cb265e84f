#pragma once
// One leaderboard row (top rich, followed players, top VIP).

#include <cstdint>
#include <string>

struct TopData {
    std::string name;
    int32_t avatar = 0;
    int64_t money = 0;  // the sort key
    int32_t vip = 0;
    int64_t id = 0;
    int64_t fid = 0;
    int32_t level = 0;
    std::string status = "...";  // an empty status is shown as "..."
};
