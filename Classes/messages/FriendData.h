/*
 * Groups the ids, names, status and figures of one person; numbers start at 0 and isOnline at
 * false.
 */
#pragma once
// One friend or found player.

#include <cstdint>
#include <string>

struct FriendData {
    std::string friendId;
    std::string friendName;
    std::string nameLQ;
    std::string status;
    int32_t id = 0;
    bool isOnline = false;
    int32_t vip = 0;
    int64_t currentGold = 0;
    int32_t avatar = 0;
    int32_t tableId = 0;
    int32_t gameId = 0;
    int64_t fid = 0;
    int32_t level = 0;
};
