/*
 * Plain value record for one offer; every field starts at 0, so one left unset reads as 0.
 */
#pragma once
// One purchasable offer ("payPkg").

#include <cstdint>

struct OfferData {
    int32_t id = 0;
    int32_t payType = 0;
    int64_t pkgChip = 0;
    int64_t pkgXValue = 0;
    int32_t subcriptionDay = 0;
    int64_t subcriptionChip = 0;
    uint64_t endTime = 0;
    uint64_t startTime = 0;
    int32_t x = 0;
    int32_t y = 0;
};
