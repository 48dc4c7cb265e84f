#pragma once
// The last lucky-spin join answer: two int32 values, then ten 64-bit values.

#include <cstdint>

struct DataJoinSlot {
    int32_t intValues[2] = {0, 0};
    int64_t longValues[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};
