#pragma once
// Shows part of a sprite's picture: a pie slice swept around the midpoint
// (RADIAL, clockwise unless reversed) or a bar growing from the midpoint
// (BAR, along the axes the change rate allows). The percentage is clamped to
// 0..100.
//
// The sprite is retained, not a child; the content size is the sprite's
// (unscaled) content size, and colour and opacity pass to the sprite. A null
// sprite gives a timer of zero size (logged once), so a missing picture never
// crashes the caller.

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite; }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }

    // NaN is taken as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    void setReverseDirection(bool reverse) { _reverse = reverse; }
    void setReverseProgress(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Each component clamped to 0..1. Default (0.5, 0.5).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // BAR only: 1 on an axis lets the bar grow along it, 0 keeps it full.
    // Default (1, 1).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    bool _reverse = false;
    Vec2 _midpoint = Vec2(0.5f, 0.5f);
    Vec2 _barChangeRate = Vec2(1.f, 1.f);
};

}  // namespace engine
