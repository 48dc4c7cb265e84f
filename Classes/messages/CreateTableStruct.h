#pragma once
// One create-table stake: the stake, its value and how many players sit at it.

#include <cstdint>

struct CreateTableStruct {
    int64_t stake = 0;
    int32_t value = 0;
    int32_t players = 0;
};
