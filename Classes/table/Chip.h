#pragma once
// A chip image that flies across a table when money moves, and the chip
// kinds of the bet chooser.

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Chip kinds 1..14 are fixed amounts; 15 is all of the local player's money.
enum CHIP_TYPE : int {
    CHIP_100 = 1,
    CHIP_500 = 2,
    CHIP_1K = 3,
    CHIP_5K = 4,
    CHIP_10K = 5,
    CHIP_50K = 6,
    CHIP_100K = 7,
    CHIP_500K = 8,
    CHIP_1M = 9,
    CHIP_5M = 10,
    CHIP_10M = 11,
    CHIP_50M = 12,
    CHIP_100M = 13,
    CHIP_500M = 14,
    CHIP_ALL = 15,
};

class Chip : public engine::Node {
public:
    // A chip showing its amount on image number 1.
    static Chip* createWithValue(long long value);
    // A chip of a kind (its own image, turned at random), without a label.
    static Chip* createWithValue(long long value, int kind, std::string name);

    long long getValue() const { return value; }
    // 0 changes nothing.
    void setValue(long long amount);

    static std::string getChipTexture(CHIP_TYPE kind);
    // The amount of a kind; 0 for a value that names none.
    static long long getMoney(CHIP_TYPE kind);

    long long value = 0;
    engine::Sprite* chipSprite = nullptr;
    engine::Label* amountLabel = nullptr;
    int chipType = 0;
    std::string ownerName;

protected:
    Chip() = default;
};
