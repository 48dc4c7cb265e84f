// The rule panel, built on first use and afterwards only shown and hidden.
#include "engine/scene/Scale9Sprite.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "table/RulePanel.h"

void VeviPlusGameView::showRule() {
    if (nodeRule == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/pokdeng/bg_guide_pok.png";
        style.pictureNineSlice = true;
        style.titleSize = 40;
        style.outline = engine::Color4B(engine::Color3B::ORANGE, 255);
        style.listFill = false;
        style.backdropAtCentre = false;
        nodeRule = RulePanel::build(this, style, [this] { hideRule(); });
        if (nodeRule == nullptr) return;
    }
    RulePanel::open(nodeRule.get());
}

// Closing plays no sound here.
void VeviPlusGameView::hideRule() { RulePanel::close(nodeRule.get()); }
