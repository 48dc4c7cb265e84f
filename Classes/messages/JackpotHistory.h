/*
 * Holds the winner's identity, avatar and vip beside the win's figures, all numbers starting at 0.
 */
#pragma once
// One jackpot win ("jackpothistory").

#include <cstdint>
#include <string>

struct JackpotHistory {
    int64_t userId = 0;
    std::string userName;
    int32_t avatar = 0;
    int64_t markUnit = 0;
    int64_t markWin = 0;
    int64_t timeWin = 0;
    int32_t vip = 0;
};
