#pragma once
// The countdown panel of the Vevi tables: a nine-slice plate with the
// seconds and a caption that ticks once a second and removes itself at zero.
// One panel a layer: showing one empties the layer first.

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine

struct CountdownStyle {
    // The panel's centre, in window points.
    engine::Vec2 at;
    std::string title;
    // The panel's node name; its children are "seconds" and "caption".
    std::string name;
    // Hidden until the first tick.
    bool startHidden = false;
};

class CountdownPanel {
public:
    // Shows the panel of seconds (never below 0) alone on layer: the panel an
    // earlier show left there is set afresh (its earlier run ticks no more),
    // anything else on the layer goes. Each tick
    // shows it, takes a second off, plays the tick sound while seconds are
    // left, shows the number and calls onTick(left); at zero the panel goes,
    // after onTick. Null when the picture cannot be loaded.
    static engine::Scale9Sprite* show(engine::Node* layer, const CountdownStyle& style, int seconds,
                                      std::function<void(int left)> onTick);
    // "%d", or "0%d" below 10; never negative.
    static std::string secondsText(int seconds);
};
