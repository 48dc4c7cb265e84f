#pragma once
// The outgoing scene, cut into tiles, fades away from the bottom-left corner
// to the top-right, uncovering the incoming scene beneath it. Headless: both
// scenes stay visible for the duration and tileOpacity() tells a renderer how
// opaque each tile of the outgoing scene is at the current progress.

#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFadeBL : public TransitionScene {
public:
    static constexpr int GRID_COLUMNS = 16;
    static constexpr int GRID_ROWS = 12;

    static TransitionFadeBL* create(float duration, Scene* scene);

    bool isInSceneOnTop() const override { return false; }
    // 1 = opaque, 0 = gone; column 0, row 0 is the bottom-left tile. Tiles
    // outside the grid are clamped to it.
    float tileOpacity(int column, int row) const;

protected:
    TransitionFadeBL() = default;
};

}  // namespace engine
