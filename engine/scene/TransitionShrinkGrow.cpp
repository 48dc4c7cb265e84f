/*
 * Scales both scenes at once from one eased progress value, each around its own anchor a third of
 * the way in from a side.
 */
#include "engine/scene/TransitionShrinkGrow.h"

#include <algorithm>

namespace engine {

namespace {
// Keeps both scales above zero at the ends.
constexpr float kSmallest = 0.001f;
}  // namespace

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene) {
    auto* transition = new TransitionShrinkGrow();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionShrinkGrow::applyProgress(float progress) {
    const float t = std::clamp(progress, 0.f, 1.f);
    // Fast start, slow end: t = 0.5 gives 0.75, so the outgoing scene is already near quarter
    // size.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    Scene* in = getInScene();
    in->setAnchorPoint(Vec2(2.f / 3.f, 0.5f));
    in->setScale(kSmallest + (1.f - kSmallest) * eased);
    if (Scene* out = getOutScene()) {
        out->setAnchorPoint(Vec2(1.f / 3.f, 0.5f));
        out->setScale(1.f - (1.f - kSmallest) * eased);
    }
}

}  // namespace engine
