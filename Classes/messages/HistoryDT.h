#pragma once
// One cash-out history row ("cashOutHistory").

#include <cstdint>

struct HistoryDT {
    int32_t id = 0;
    float cashValue = 0.f;
    int64_t time = 0;
    int32_t tecol = 0;
    int32_t status = 0;
    int64_t chip = 0;
};
