#pragma once
// Fades the outgoing scene into a colour (black by default), then the colour
// into the incoming scene: the colour layer's opacity rises 0 -> 255 over the
// first half and falls back to 0 over the second; the outgoing scene shows in
// the first half, the incoming one in the second.

#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    LayerColor* getFadeLayer() const { return _fadeLayer; }
    const Color3B& getFadeColor() const { return _color; }

protected:
    TransitionFade() = default;
    void applyProgress(float progress) override;

private:
    LayerColor* _fadeLayer = nullptr;  // a child
    Color3B _color = Color3B::BLACK;
};

}  // namespace engine
