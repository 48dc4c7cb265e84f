/*
 * Holds the plain values of one store item; numbers start at 0 and strings empty, so an unfilled
 * field is never indeterminate.
 */
#pragma once
// One top-up item of the store document.

#include <cstdint>
#include <string>

struct P1Item {
    int32_t amount = 0;
    int64_t chip = 0;
    int32_t percentBonus = 0;
    std::string localCurency;
    std::string gameCurency;
    std::string mDisplay;
    std::string mDisplayAmount;
    std::string mDisplayBaseChip;
    int64_t baseChip = 0;
    int64_t diamondBonus = 0;
    int32_t cost = 0;
    std::string productId;
    std::string partner;
    int32_t payType = 0;
};
