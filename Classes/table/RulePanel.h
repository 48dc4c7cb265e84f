#pragma once
// The rule panel of the Vevi tables: a plate on the left half of the table
// with a title and a scrolling list holding one guide picture, built once
// and afterwards opened and closed with a short scale effect (which the
// tables' own rule popups use too).

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine

struct RulePanelStyle {
    std::string picture;
    // Shown as a nine-slice sprite (else as a plain image).
    bool pictureNineSlice = false;
    int titleSize = 50;
    engine::Color4B outline{248, 230, 189, 255};
    // A solid list background of fillColour.
    bool listFill = true;
    engine::Color3B fillColour{67, 57, 113};
    // The close backdrop at the panel's centre (else at its origin).
    bool backdropAtCentre = true;
};

class RulePanel {
public:
    // The panel as a child of screen at z 400, named "nodeRule"; a tap on its
    // backdrop ("ruleBackdrop") runs onClose. Null when the plate cannot be
    // loaded.
    static engine::Scale9Sprite* build(engine::Node* screen, const RulePanelStyle& style, std::function<void()> onClose);
    // Shown, scaled 0.8 -> 1.1 (0.2 s) -> 1.0 (0.1 s).
    static void open(engine::Node* panel);
    // Scaled 1.1 (0.1 s) -> 0.8 (0.2 s), then hidden.
    static void close(engine::Node* panel);
};
