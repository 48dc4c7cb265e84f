#pragma once
// One player who can be invited to the table ("ivp" at a table).

#include <cstdint>
#include <string>

struct InviteData {
    int32_t id = 0;
    int64_t ag = 0;
    int32_t vip = 0;
    int32_t avatar = 0;
    std::string avatarUrl;  // set only for a name starting with "fb."
    std::string name;
    bool isInvited = false;
};
