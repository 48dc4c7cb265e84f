/*
 * Creates layers that carry a colour, an opacity and a size of their own. The create() overloads
 * lead to the three-argument initWithColor(), and make() then autoreleases or deletes the layer.
 */
#include "engine/scene/LayerColor.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
LayerColor* make(LayerColor* layer, bool ok) {
    if (!ok) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// NaN fails the finite test and becomes 0 like a negative length. The log key is fixed, so later
// bad sizes pass silently.
float usableLength(float v) {
    if (std::isfinite(v) && v >= 0.f) return v;
    logOnce("LayerColor.size.bad", "LayerColor: a negative or non-finite size is taken as 0");
    return 0.f;
}
}  // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return make(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return make(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return make(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to LayerColor::init() and
    // recurse. It also sets the win size, so the requested size must be applied afterwards.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    changeWidthAndHeight(width, height);
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(usableLength(width), _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, usableLength(height))); }

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(usableLength(width), usableLength(height)));
}

}  // namespace engine
