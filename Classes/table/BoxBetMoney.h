#pragma once
// A seat's bet plate: "$" and the short money form, hidden while the bet is
// below 1. Every box has the same width whatever it shows.

#include <cstdint>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

class BoxBetMoney : public engine::Node {
public:
    static constexpr int kLabelTag = 10;

    static BoxBetMoney* create();

    void setValue(long long amount);
    long long getValue() const { return value; }

    long long value = 0;
    engine::Scale9Sprite* background = nullptr;
    engine::Label* amountLabel = nullptr;

protected:
    BoxBetMoney() = default;
    bool build();
};
