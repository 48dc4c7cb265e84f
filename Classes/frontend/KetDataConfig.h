#pragma once
// Chip-safe settings of the main configuration's "ket".

#include <cstdint>
#include <vector>

struct KetDataConfig {
    std::vector<int32_t> listFee;  // transfer fee percent per VIP level
};
