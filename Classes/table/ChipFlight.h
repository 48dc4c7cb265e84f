#pragma once
// The three-chip flight of the Vevi tables' payments: each chip rises, dips,
// makes its approach and lands at the target, the last chip first.

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}  // namespace engine

struct ChipFlightStyle {
    std::string picture = "img/game/vevi2/icChipBet.png";
    int z = 110;
    // The first rise, upwards.
    float rise = 5.f;
    // The approach: a move by approach (eased out, rate 1.5), or, when false,
    // a move to the target minus approach.
    bool approachByOffset = true;
    engine::Vec2 approach{0.f, 30.f};
    // The period of the elastic landing.
    float landPeriod = 1.5f;
    // Each chip turned at once by -10..10 degrees.
    bool turn = true;
    // The chip whose dip runs onDrop and whose landing runs onLand (-1 none).
    int dropChip = -1;
    int landChip = 1;
    bool visible = true;
};

class ChipFlight {
public:
    // Chip i starts at (from.x - random() % 20, from.y - 10 i) in layer. A
    // landing chip whose picture cannot be made runs onLand at once.
    static void flyThree(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, const ChipFlightStyle& style,
                         const std::function<int()>& random, std::function<void()> onDrop,
                         std::function<void()> onLand);
};
