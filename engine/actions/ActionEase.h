/*
 * ActionEase keeps the inner action and does the forwarding, so a concrete wrapper supplies only
 * its curve in ease() plus create(), clone() and reverse(). Two intermediate classes add a single
 * adjustable parameter, a rate or a period; the remaining wrappers have none. The parameter is
 * read each time ease() runs, so changing it on a running action bends the rest of its course at
 * once.
 */
#pragma once
// Easing wrappers: run an interval action with its progress reshaped by a
// curve from Easing.h. The wrapped action still starts at progress 0 and ends
// at exactly 1; overshooting curves push it past its ends on the way.
// Reversing wraps the reversed action in the mirrored curve (in <-> out).
// create() returns nullptr (logged) when the action is nullptr.

#include "engine/actions/Action.h"

namespace engine {

// Abstract base of the wrappers. It owns one reference to the inner action from initWithAction()
// until destruction. The inner action is driven by this wrapper alone: running it separately at
// the same time would mix two progress streams in one object.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // The narrowed return types let code holding an ActionEase copy or reverse it without a cast.
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Does nothing while there is no target; otherwise it feeds ease(time) to the inner action,
    // with 0 and 1 passed through unchanged.
    void update(float time) override;
    // The curve itself.
    virtual float ease(float time) const = 0;
    // Returns a borrowed pointer: retain it to use it after the wrapper is gone. It is nullptr
    // until initWithAction() has run.
    ActionInterval* getInnerAction() const { return _inner; }
    // Used by the factories; action must not be nullptr.
    bool initWithAction(ActionInterval* action);

protected:
    ActionInterval* _inner = nullptr;
};

// Curves shaped by a rate (the exponent).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }
    // Takes effect at the next update(). Progress is not smoothed over, so a change in mid-run can
    // make the target jump to the new curve's value.
    void setRate(float rate) { _rate = rate; }

protected:
    // Stands only until create() stores its rate argument, which has no default.
    float _rate = 2.f;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;  // rate 1/rate
    float ease(float time) const override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;  // rate 1/rate
    float ease(float time) const override;
};

// Unlike EaseIn and EaseOut, reversing keeps the rate as it is.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
    float ease(float time) const override;
};

// Elastic curves with an oscillation period.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return _period; }
    // Like setRate(), this acts from the next update() on and is copied by clone() and reverse().
    void setPeriod(float period) { _period = period; }

protected:
    // The same 0.3 is the default argument of both elastic create() functions; change them
    // together, since create() always overwrites this value.
    float _period = 0.3f;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    // Declared as ActionEase because the result is an EaseElasticOut, which is not an
    // EaseElasticIn.
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

// Has no parameter to carry over, so clone() needs only a clone of the inner action. Reversing
// gives an EaseBackOut.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

// The reverse is again an EaseBackInOut, though the declared type is only ActionEase.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

// Reversing gives an EaseBounceIn around the reversed inner action.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseCubicIn : public ActionEase {
public:
    static EaseCubicIn* create(ActionInterval* action);
    EaseCubicIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseCubicOut : public ActionEase {
public:
    static EaseCubicOut* create(ActionInterval* action);
    EaseCubicOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

// Reversing keeps this class, unlike the separate cubic in and out wrappers, which swap with each
// other.
class EaseCubicInOut : public ActionEase {
public:
    static EaseCubicInOut* create(ActionInterval* action);
    EaseCubicInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

// Counterpart of EaseExponentialIn; each one's reverse() creates the other.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float time) const override;
};

}  // namespace engine
