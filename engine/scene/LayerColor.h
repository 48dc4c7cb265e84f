#pragma once
// A layer filled with one colour. The colour and opacity are the node's own
// (setColor / setOpacity); create() without arguments gives transparent black
// over the whole window.

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The fill as drawn: displayed colour and displayed opacity.
    Color4B getDisplayedColor4B() const { return Color4B(_displayedColor, _displayedOpacity); }

protected:
    LayerColor() = default;
};

}  // namespace engine
