#pragma once
// Interval actions that change one property of their target over time.
//
// "To" actions read the start value when they start and end exactly on the
// given value. "By" actions apply their own change on top of whatever else
// changes the value: each step first takes in what others did to the value
// since the last step, so several By actions on one node add up (a wobble
// RotateBy during a flight, two MoveBys summing; ScaleBys multiply). Alone on
// a node a By action ends exactly on start + delta (start x factor for
// ScaleBy). reverse() gives the opposite change. "To" actions cannot reverse:
// reverse() returns a clone. Progress beyond 0..1 (from overshooting easings)
// extrapolates; opacity and colour are clamped to 0..255.

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    // Sets start + offset, the start first shifted by what others moved the
    // node since the last step (By actions only).
    void placeAt(const Vec2& offset, bool end);

    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;  // what the last step set
    Vec2 _finalPosition;     // where time 1 lands, exactly (To actions)
    bool _relative = true;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

protected:
    Vec2 _endPosition;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float _startX = 1.f, _startY = 1.f;
    float _endX = 1.f, _endY = 1.f;
};

// Multiplies the scale by the factors over the duration (x lerp(1, factor, t));
// a scale that others change meanwhile is multiplied the same way.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // A factor of zero has no inverse; such an action reverses to a clone.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float _factorX = 1.f, _factorY = 1.f;
    float _previousX = 1.f, _previousY = 1.f;  // what the last step set
    float _multiplierX = 1.f, _multiplierY = 1.f;  // own factor at the last step
};

// Degrees, positive clockwise. Turns the short way (at most 180 degrees) from
// the node's angle and ends on the exact angle given (which may differ from
// the angle turned to by whole turns: 350 -> 10 passes 360, then reads 10).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float _end = 0.f;
    float _start = 0.f;
    float _diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float _delta = 0.f;
    float _start = 0.f;
    float _previous = 0.f;  // what the last step set
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    bool initFade(float duration, uint8_t opacity);
    uint8_t _to = 255;
    uint8_t _from = 255;
};

// To full opacity; reverses to FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// To zero opacity; reverses to FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    TintTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Color3B _to;
    Color3B _from;
};

// Adds signed deltas to each channel of the start colour.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    float _fromR = 0.f, _fromG = 0.f, _fromB = 0.f;
    Color3B _previous;  // what the last step set
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
    void update(float time) override { (void)time; }
};

// Toggles visibility `times` times over the duration (each blink is hidden
// first, then shown) and restores the starting visibility when it ends.
// Stopping it early leaves the visibility as it is.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    int _times = 1;
    bool _originalVisible = true;
};

// Moves by delta while hopping `jumps` times with the given peak height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;  // what the last step set
    Vec2 _finalPosition;     // To only
    bool _relative = true;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

protected:
    Vec2 _endPosition;
};

// A cubic curve: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The points are relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;  // what the last step set
    Vec2 _finalPosition;     // To only
    bool _relative = true;
};

// The points are absolute (in the parent's space).
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;

protected:
    BezierConfig _absolute;
};

}  // namespace engine
