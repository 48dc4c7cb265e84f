/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility as a function of a
 * progress value, where 0 is the start and 1 the end. The create functions store settings only;
 * startWithTarget() then reads the node's current value, and update() works from that reading, so
 * a start has to come before the first update. Relative actions also remember what they last
 * wrote, and treat a different value on the node as someone else's change to build on. Absolute
 * actions compute from their start reading alone and overwrite such changes. clone() and reverse()
 * build fresh actions from the settings, so no running state is carried over.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The creating reference is handed to autorelease(), so whoever wants to keep the action needs a
// reference of its own, as ActionManager::addAction takes with retain().
template <class T>
T* pooled(T* action) {
    action->autorelease();
    return action;
}

uint8_t toChannel(float value) {
    // Overshooting easings may leave 0..255; NaN becomes 0.
    if (!(value > 0.f)) return 0;
    // The upper bound has to be tested before the cast: 300 converted straight to uint8_t would
    // wrap to 44. Values in between round to nearest, so 127.5 becomes 128.
    if (value >= 255.f) return 255;
    return static_cast<uint8_t>(std::lround(value));
}

// With t at 1 the rounding in (to - from) * t can miss `to` by a little, which is why callers that
// must land exactly test for time 1 themselves.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// A By action's start follows what others did to the value since its last step.
void follow(Node* target, Vec2& start, const Vec2& previous) {
    // Shifts the start by the foreign movement only. If the last step set (5, 0) and the node is
    // now at (5, 3), the start moves by (0, 3) and the action's own progress stays untouched.
    const Vec2 now = target->getPosition();
    if (now.x != previous.x || now.y != previous.y) start += now - previous;
}

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    return pooled(a);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(_duration, -_delta); }

// Setting the previous position equal to the start makes the first step see no foreign movement,
// unless the node is moved between this call and that step.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _finalPosition = _startPosition + _delta;
}

// With a delta of (10, 0) from (0, 0), half way sets (5, 0). If something else then lifts the node
// by 4, the relative branch moves the start to (0, 4) and the end lands on (10, 4). The absolute
// branch would ignore the lift and go to _finalPosition.
void MoveBy::placeAt(const Vec2& offset, bool end) {
    if (_relative) {
        follow(_target, _startPosition, _previousPosition);
        _previousPosition = end ? _startPosition + _delta : _startPosition + offset;
        _target->setPosition(_previousPosition);
        return;
    }
    _target->setPosition(end ? _finalPosition : _startPosition + offset);
}

void MoveBy::update(float time) {
    if (_target == nullptr) return;
    placeAt(_delta * time, time == 1.f);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->_endPosition = position;
    // Turns off the following of foreign changes in placeAt(), so the node is put back on the line
    // between start and end at each step.
    a->_relative = false;
    return pooled(a);
}

// Copies the absolute end and not _delta, because _delta depends on where the node stood when this
// action was started.
MoveTo* MoveTo::clone() const { return MoveTo::create(_duration, _endPosition); }

// The base call must come first, since _delta is derived from the _startPosition it reads.
// _finalPosition is then replaced by the given point, because start + (end - start) can differ
// from it by rounding.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _endPosition - _startPosition;
    _finalPosition = _endPosition;
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->_endX = scaleX;
    a->_endY = scaleY;
    return pooled(a);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(_duration, _endX, _endY); }

// Only the start is read here; the end scale was fixed by create(), so starting again from another
// scale still leads to the same end.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (_target == nullptr) return;
    if (time == 1.f) {
        _target->setScale(_endX, _endY);
    } else {
        _target->setScale(lerp(_startX, _endX, time), lerp(_startY, _endY, time));
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->_factorX = factorX;
    a->_factorY = factorY;
    return pooled(a);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(_duration, _factorX, _factorY); }

// Uses the reciprocals, so a factor of 2 reverses to 0.5. A zero on either axis makes the whole
// action a clone, including the axis that could have been inverted.
ScaleBy* ScaleBy::reverse() const {
    if (_factorX == 0.f || _factorY == 0.f) return clone();
    return ScaleBy::create(_duration, 1.f / _factorX, 1.f / _factorY);
}

// The multipliers begin at 1 because the node's scale does not yet contain any of this action's
// factor; a foreign change before the first step is then divided by 1 and taken over whole.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
    _previousX = _startX;
    _previousY = _startY;
    _multiplierX = 1.f;
    _multiplierY = 1.f;
}

namespace {
// The scale without this action's factor, taken from what the node shows now;
// unchanged when the node is as the last step left it, or when that step's
// factor was zero (nothing to divide by).
void followScale(float now, float previous, float multiplier, float& start) {
    // With factor 3 from scale 1, half way has multiplier 2 and sets 2. If another action doubles
    // that to 4, the start becomes 4 / 2 = 2, and this action ends on 2 x 3 = 6.
    if (now != previous && multiplier != 0.f) start = now / multiplier;
}
}  // namespace

void ScaleBy::update(float time) {
    if (_target == nullptr) return;
    // Both follow calls must run before the multipliers are replaced below: what the node shows
    // now contains the factor of the last step, not of this one.
    followScale(_target->getScaleX(), _previousX, _multiplierX, _startX);
    followScale(_target->getScaleY(), _previousY, _multiplierY, _startY);
    _multiplierX = lerp(1.f, _factorX, time);
    _multiplierY = lerp(1.f, _factorY, time);
    _previousX = time == 1.f ? _startX * _factorX : _startX * _multiplierX;
    _previousY = time == 1.f ? _startY * _factorY : _startY * _multiplierY;
    _target->setScale(_previousX, _previousY);
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->_end = degrees;
    return pooled(a);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // The turn to do, folded into [-180, 180].
    const float diff = std::remainder(_end - _start, 360.f);
    // From 10 to 350 the raw difference of 340 folds to -20, so the node turns back through 0 to
    // -10 and is then set to 350. An infinite or NaN angle makes the remainder NaN; a turn of 0
    // holds the start angle until time 1.
    _diff = std::isfinite(diff) ? diff : 0.f;
}

void RotateTo::update(float time) {
    if (_target == nullptr) return;
    _target->setRotation(time == 1.f ? _end : _start + _diff * time);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->_delta = degrees;
    return pooled(a);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _previous = _start;
}

// Foreign rotation goes into _start before the new angle is computed. With a delta of 90, half way
// sets 45; if another action adds 5, _start rises by 5 and the end is 95 for a start of 0.
void RotateBy::update(float time) {
    if (_target == nullptr) return;
    const float now = _target->getRotation();
    if (now != _previous) _start += now - _previous;
    _previous = _start + _delta * time;
    _target->setRotation(_previous);
}

// --- fades ---

bool FadeTo::initFade(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _to = opacity;
    return true;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initFade(duration, opacity);
    return pooled(a);
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade starts from whatever the node shows now. A FadeIn on a node at opacity 100
    // therefore runs from 100 to 255 and does not jump to 0 first.
    _from = target->getOpacity();
}

void FadeTo::update(float time) {
    if (_target == nullptr) return;
    // Going from 200 to 100, a quarter of the way gives 175. An easing that overshoots to 1.5 on a
    // fade from 0 to 255 computes 382.5, which toChannel() holds at 255.
    _target->setOpacity(time == 1.f ? _to : toChannel(lerp(_from, _to, time)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initFade(duration, 255);
    return pooled(a);
}

FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initFade(duration, 0);
    return pooled(a);
}

FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- tints ---

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->_to = color;
    return pooled(a);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float time) {
    if (_target == nullptr) return;
    if (time == 1.f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(Color3B(toChannel(lerp(_from.r, _to.r, time)), toChannel(lerp(_from.g, _to.g, time)),
                              toChannel(lerp(_from.b, _to.b, time))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy();
    a->initWithDuration(duration);
    a->_deltaR = deltaRed;
    a->_deltaG = deltaGreen;
    a->_deltaB = deltaBlue;
    return pooled(a);
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const {
    // Unary minus promotes int16_t to int, so each result is cast back to the parameter type.
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

// The start channels are kept as floats because following foreign changes may take them outside
// 0..255; only the colour written to the node is clamped.
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _previous = target->getColor();
    _fromR = _previous.r;
    _fromG = _previous.g;
    _fromB = _previous.b;
}

void TintBy::update(float time) {
    if (_target == nullptr) return;
    const Color3B now = _target->getColor();
    // The difference is taken against the clamped colour that was set, so clamping is not mistaken
    // for a foreign change. From 200 with a delta of 100, time 1 sets 255 while _fromR stays 200;
    // an easing falling back to 0.5 then gives 250.
    _fromR += static_cast<float>(now.r - _previous.r);
    _fromG += static_cast<float>(now.g - _previous.g);
    _fromB += static_cast<float>(now.b - _previous.b);
    _previous = Color3B(toChannel(_fromR + _deltaR * time), toChannel(_fromG + _deltaG * time),
                        toChannel(_fromB + _deltaB * time));
    _target->setColor(_previous);
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return pooled(a);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }

// --- Blink ---

Blink* Blink::create(float duration, int times) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    // At least one blink, since update() divides by this count.
    a->_times = std::max(1, times);
    return pooled(a);
}

Blink* Blink::clone() const { return Blink::create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float time) {
    if (_target == nullptr) return;
    // Progress outside the range, as an easing may give, shows the starting visibility and does
    // not count as part of a blink.
    if (time >= 1.f || time < 0.f) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(_times);
    // Two blinks make slices of 0.5. Time 0.6 lies 0.1 into its slice, in the first half, so the
    // node is hidden; time 0.8 lies 0.3 in, past 0.25, so it is shown.
    const float within = std::fmod(time, slice);
    _target->setVisible(within > slice / 2.f);
}

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    a->_height = height;
    a->_jumps = std::max(1, jumps);
    return pooled(a);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(_duration, _delta, _height, _jumps); }

// Only the travel is negated; the height keeps its sign, so the way back hops in the same
// direction as the way out.
JumpBy* JumpBy::reverse() const { return JumpBy::create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _finalPosition = _startPosition + _delta;
}

void JumpBy::update(float time) {
    if (_target == nullptr) return;
    if (_relative) follow(_target, _startPosition, _previousPosition);
    Vec2 at;
    if (time == 1.f) {
        at = _relative ? _startPosition + _delta : _finalPosition;
    } else {
        // Each hop is a parabola over its share of the time.
        float hop = std::fmod(time * static_cast<float>(_jumps), 1.f);
        // fmod keeps the sign of its first argument. With two jumps, time -0.1 gives -0.2, which
        // becomes 0.8 and stays on the same repeating parabola.
        if (hop < 0.f) hop += 1.f;
        // The factor 4 scales the peak of hop * (1 - hop), which is 0.25 at hop 0.5, up to the
        // full height. With two jumps, time 0.25 is the top of the first hop and time 0.5 is back
        // at lift 0.
        const float lift = _height * 4.f * hop * (1.f - hop);
        at = _startPosition + Vec2(_delta.x * time, _delta.y * time + lift);
    }
    // The stored position includes the lift, so the next step's follow() does not take this
    // action's own hop for foreign movement.
    _previousPosition = at;
    _target->setPosition(at);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->_endPosition = position;
    a->_height = height;
    a->_jumps = std::max(1, jumps);
    a->_relative = false;
    return pooled(a);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(_duration, _endPosition, _height, _jumps); }

// Runs after the base has read the start, which _delta needs; the exact end replaces the sum the
// base computed.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _endPosition - _startPosition;
    _finalPosition = _endPosition;
}

// --- BezierBy / BezierTo ---

namespace {

// The Bernstein form of a cubic curve: at t = 0.5 the four values weigh 0.125, 0.375, 0.375 and
// 0.125. update() passes 0 for the first point because its curve is relative to the start.
float cubic(float a, float b, float c, float d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->initWithDuration(duration);
    a->_config = config;
    return pooled(a);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, seen from its end point.
    BezierConfig r;
    // The control points swap places and are measured from the old end. Points (2, 5) and (8, 5)
    // with end (10, 0) become (-2, 5) and (-8, 5) with end (-10, 0).
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
    _finalPosition = _startPosition + _config.endPosition;
}

void BezierBy::update(float time) {
    if (_target == nullptr) return;
    if (_relative) follow(_target, _startPosition, _previousPosition);
    Vec2 at;
    if (time == 1.f) {
        at = _relative ? _startPosition + _config.endPosition : _finalPosition;
    } else {
        const BezierConfig& c = _config;
        const float x = cubic(0.f, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, time);
        const float y = cubic(0.f, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, time);
        at = _startPosition + Vec2(x, y);
    }
    _previousPosition = at;
    _target->setPosition(at);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->initWithDuration(duration);
    // The given points stay in _absolute because each start rewrites _config relative to the
    // node's position at that time; clone() also copies from here.
    a->_absolute = config;
    a->_relative = false;
    return pooled(a);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _absolute); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // All three points are shifted by the same start, so the shared update() can add that start
    // back and draw the curve where it was given.
    _config.controlPoint1 = _absolute.controlPoint1 - _startPosition;
    _config.controlPoint2 = _absolute.controlPoint2 - _startPosition;
    _config.endPosition = _absolute.endPosition - _startPosition;
    _finalPosition = _absolute.endPosition;
}

}  // namespace engine
