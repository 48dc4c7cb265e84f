/*
 * Hides the switch between two scenes behind a solid colour, using one child layer whose opacity
 * follows the progress. The create functions return an autoreleased transition, or nullptr when
 * init fails; applyProgress relies on the layer that a successful init made.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _color = color;
    _fadeLayer = LayerColor::create(Color4B(color, 0));
    if (_fadeLayer == nullptr) return false;
    addChild(_fadeLayer, 1);
    return true;
}

void TransitionFade::applyProgress(float progress) {
    const bool firstHalf = progress < 0.5f;
    // Progress 0.25 gives level 0.5 and opacity 128. At 0.5 the level is 1, so the scenes swap
    // under full colour.
    const float level = firstHalf ? progress * 2.f : (1.f - progress) * 2.f;
    _fadeLayer->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(level, 0.f, 1.f) * 255.f)));
    if (Scene* out = getOutScene()) out->setVisible(firstHalf);
    getInScene()->setVisible(!firstHalf);
}

}  // namespace engine
