#pragma once
// A card on the table. Built so far: its code; the sprite comes with the
// card-table foundation.

#include <cstdint>

#include "engine/scene/Node.h"

class Card : public engine::Node {
public:
    // A card of code 1..52 (Rummy's jokers beyond).
    static Card* create(int32_t code);

    // The card's code, as the requests carry it.
    int32_t encodeCard() const { return _code; }

protected:
    Card() = default;

protected:
    int32_t _code = 0;
};
