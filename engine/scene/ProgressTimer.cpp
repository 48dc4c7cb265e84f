/*
 * Holds a retained sprite and the settings that say how much of it to show and from where; no
 * drawing happens here. The setters limit percentage, midpoint and change rate before storing
 * them, so readers need no range checks.
 */
#include "engine/scene/ProgressTimer.h"

#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

float clampUnit(float v) {
    // NaN would pass both comparisons below and come out unchanged. Infinity also gives 0, not 1.
    if (!std::isfinite(v)) return 0.f;
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->init()) {
        timer->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (!sprite) logOnce("ProgressTimer.nullSprite", "ProgressTimer: created without a sprite");
        timer->setSprite(sprite);
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    // The size is taken only when the sprite changes; passing the same sprite again returns above
    // without reading it.
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    if (!std::isfinite(percentage)) percentage = 0.f;
    _percentage = percentage < 0.f ? 0.f : (percentage > 100.f ? 100.f : percentage);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(clampUnit(midpoint.x), clampUnit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = Vec2(clampUnit(rate.x), clampUnit(rate.y));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // Passed on only at this call, so a sprite set later keeps its own colour until setColor()
    // runs again.
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

}  // namespace engine
