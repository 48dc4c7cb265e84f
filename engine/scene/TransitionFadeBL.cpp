#include "engine/scene/TransitionFadeBL.h"

#include <algorithm>

namespace engine {

namespace {
// Width of the soft edge between faded and opaque tiles, in diagonal units.
constexpr float kEdge = 0.25f;
}  // namespace

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* scene) {
    auto* transition = new TransitionFadeBL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

float TransitionFadeBL::tileOpacity(int column, int row) const {
    column = std::clamp(column, 0, GRID_COLUMNS - 1);
    row = std::clamp(row, 0, GRID_ROWS - 1);
    // 0 at the bottom-left tile, 1 at the top-right one.
    const float diagonal = static_cast<float>(column + row) / static_cast<float>(GRID_COLUMNS + GRID_ROWS - 2);
    const float faded = (getProgress() * (1.f + kEdge) - diagonal) / kEdge;
    return 1.f - std::clamp(faded, 0.f, 1.f);
}

}  // namespace engine
