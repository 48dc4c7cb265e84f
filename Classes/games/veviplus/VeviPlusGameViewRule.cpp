// The rule panel, built on first use and afterwards only shown and hidden.
#include "engine/scene/Scale9Sprite.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "table/RulePanel.h"

void VeviPlusGameView::showRule() {
    if (nodeRule == nullptr) {
        RulePanelSpec spec;
        spec.picture = "img/game/pokdeng/bg_guide_pok.png";
        spec.pictureNineSlice = true;
        spec.titleSize = 40;
        spec.outline = engine::Color4B(engine::Color3B::ORANGE, 255);
        spec.listFill = false;
        spec.backdropAtCentre = false;
        nodeRule = RulePanel::build(this, spec, [this] { hideRule(); });
        if (nodeRule == nullptr) return;
    }
    RulePanel::open(nodeRule.get());
}

// Closing plays no sound here.
void VeviPlusGameView::hideRule() { RulePanel::close(nodeRule.get()); }
