#pragma once
// The last lucky-spin pick answer: card codes, a text, six 64-bit and four
// int32 numbers.

#include <cstdint>
#include <string>
#include <vector>

struct DataSpin {
    std::vector<int32_t> cards;
    std::string text;
    int64_t longValues[6] = {0, 0, 0, 0, 0, 0};
    int32_t intValues[4] = {0, 0, 0, 0};
};
