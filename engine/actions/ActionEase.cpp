/*
 * Passes each progress value of an interval action through a curve before the wrapped action sees
 * it. The create() functions share one helper, which allocates the wrapper, has it retain the
 * inner action and take over its duration, and leaves it to the autorelease pool. While running,
 * the base class forwards start, update and stop to the inner action, and update() asks the
 * virtual ease() for the reshaped progress. Cloning and reversing build a fresh wrapper around a
 * clone or reverse of the inner action instead of handing over the same object.
 */
#include "engine/actions/ActionEase.h"

#include <string>

#include "engine/actions/Easing.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Common part of all create() functions. A null action gives a null wrapper, and since clone() and
// reverse() also go through create(), an inner action whose reverse() yields nullptr makes the
// wrapper's reverse() yield nullptr too. Parameters such as rate or period keep their in-class
// defaults here; create() overwrites them afterwards.
template <class T>
T* makeEase(ActionInterval* action, const char* name) {
    if (action == nullptr) {
        // The key carries the class name, for example "EaseIn.create.null", so null actions given
        // to different wrappers are logged under different keys.
        logOnce(std::string(name) + ".create.null", std::string(name) + ": create with a null action");
        return nullptr;
    }
    auto* e = new T();
    e->initWithAction(action);
    // The caller gets no reference of its own and must retain the wrapper to keep it beyond the
    // pool's next drain.
    e->autorelease();
    return e;
}

}  // namespace

// Balances the retain in initWithAction(); _inner is still null if that was never called.
ActionEase::~ActionEase() {
    if (_inner != nullptr) _inner->release();
}

// Call it once per wrapper, because it replaces _inner without releasing an earlier one. The
// duration is read only here, so a later change to the inner action's duration does not reach the
// wrapper.
bool ActionEase::initWithAction(ActionInterval* action) {
    _inner = action;
    _inner->retain();
    return initWithDuration(action->getDuration());
}

// The base goes first, so the wrapper's own state is set up before the inner action starts on the
// same node.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops in the opposite order to starting: inner action first, then the wrapper. Without a
    // target the wrapper is not running, so the inner action is left alone.
    if (_target != nullptr) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    if (_target == nullptr) return;
    // The ends are pinned so the wrapped action lands exactly on its values.
    float eased = time;
    // Only progress other than exactly 0 or 1 goes through the curve. The result is handed on
    // unclamped, so the inner action must cope with values below 0 or above 1 when the curve
    // overshoots.
    if (time != 0.f && time != 1.f) eased = ease(time);
    _inner->update(eased);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* e = makeEase<EaseIn>(action, "EaseIn");
    // The null test is needed because makeEase() returns nullptr for a null action. The rate is
    // stored as given, with no range check.
    if (e != nullptr) e->_rate = rate;
    return e;
}
// Takes the current rate, so a setRate() made after creation carries over to the copy.
EaseIn* EaseIn::clone() const { return EaseIn::create(_inner->clone(), _rate); }
// Stays an EaseIn and inverts the rate instead of switching to EaseOut: rate 2 becomes 0.5, and
// reversing again gives 2. A zero rate is kept as it is to avoid dividing by zero.
EaseIn* EaseIn::reverse() const { return EaseIn::create(_inner->reverse(), _rate != 0.f ? 1.f / _rate : _rate); }
float EaseIn::ease(float time) const { return easing::in(time, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* e = makeEase<EaseOut>(action, "EaseOut");
    if (e != nullptr) e->_rate = rate;
    return e;
}
EaseOut* EaseOut::clone() const { return EaseOut::create(_inner->clone(), _rate); }
// Inverts the rate as EaseIn does, so rate 4 becomes 0.25 and the class stays EaseOut.
EaseOut* EaseOut::reverse() const { return EaseOut::create(_inner->reverse(), _rate != 0.f ? 1.f / _rate : _rate); }
float EaseOut::ease(float time) const { return easing::out(time, _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* e = makeEase<EaseInOut>(action, "EaseInOut");
    if (e != nullptr) e->_rate = rate;
    return e;
}
EaseInOut* EaseInOut::clone() const { return EaseInOut::create(_inner->clone(), _rate); }
// Neither class nor rate changes here; only the inner action is reversed.
EaseInOut* EaseInOut::reverse() const { return EaseInOut::create(_inner->reverse(), _rate); }
float EaseInOut::ease(float time) const { return easing::inOut(time, _rate); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    EaseElasticIn* e = makeEase<EaseElasticIn>(action, "EaseElasticIn");
    if (e != nullptr) e->_period = period;
    return e;
}
EaseElasticIn* EaseElasticIn::clone() const { return EaseElasticIn::create(_inner->clone(), _period); }
// Switches to the opposite class with the same period, so reversing twice leads back to an
// EaseElasticIn with the original period.
ActionEase* EaseElasticIn::reverse() const { return EaseElasticOut::create(_inner->reverse(), _period); }
float EaseElasticIn::ease(float time) const { return easing::elasticIn(time, _period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* e = makeEase<EaseElasticOut>(action, "EaseElasticOut");
    if (e != nullptr) e->_period = period;
    return e;
}
EaseElasticOut* EaseElasticOut::clone() const { return EaseElasticOut::create(_inner->clone(), _period); }
ActionEase* EaseElasticOut::reverse() const { return EaseElasticIn::create(_inner->reverse(), _period); }
float EaseElasticOut::ease(float time) const { return easing::elasticOut(time, _period); }

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return makeEase<EaseBackIn>(action, "EaseBackIn"); }
EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(_inner->clone()); }
ActionEase* EaseBackIn::reverse() const { return EaseBackOut::create(_inner->reverse()); }
float EaseBackIn::ease(float time) const { return easing::backIn(time); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return makeEase<EaseBackOut>(action, "EaseBackOut"); }
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(_inner->clone()); }
ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(_inner->reverse()); }
float EaseBackOut::ease(float time) const { return easing::backOut(time); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return makeEase<EaseBackInOut>(action, "EaseBackInOut"); }
EaseBackInOut* EaseBackInOut::clone() const { return EaseBackInOut::create(_inner->clone()); }
// An in-out curve is its own counterpart, so the class stays the same, as with the other in-out
// wrappers below.
ActionEase* EaseBackInOut::reverse() const { return EaseBackInOut::create(_inner->reverse()); }
float EaseBackInOut::ease(float time) const { return easing::backInOut(time); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return makeEase<EaseBounceIn>(action, "EaseBounceIn"); }
EaseBounceIn* EaseBounceIn::clone() const { return EaseBounceIn::create(_inner->clone()); }
ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(_inner->reverse()); }
float EaseBounceIn::ease(float time) const { return easing::bounceIn(time); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return makeEase<EaseBounceOut>(action, "EaseBounceOut"); }
EaseBounceOut* EaseBounceOut::clone() const { return EaseBounceOut::create(_inner->clone()); }
ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(_inner->reverse()); }
float EaseBounceOut::ease(float time) const { return easing::bounceOut(time); }

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return makeEase<EaseSineIn>(action, "EaseSineIn"); }
EaseSineIn* EaseSineIn::clone() const { return EaseSineIn::create(_inner->clone()); }
ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(_inner->reverse()); }
float EaseSineIn::ease(float time) const { return easing::sineIn(time); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return makeEase<EaseSineOut>(action, "EaseSineOut"); }
EaseSineOut* EaseSineOut::clone() const { return EaseSineOut::create(_inner->clone()); }
ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(_inner->reverse()); }
float EaseSineOut::ease(float time) const { return easing::sineOut(time); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return makeEase<EaseSineInOut>(action, "EaseSineInOut"); }
EaseSineInOut* EaseSineInOut::clone() const { return EaseSineInOut::create(_inner->clone()); }
ActionEase* EaseSineInOut::reverse() const { return EaseSineInOut::create(_inner->reverse()); }
float EaseSineInOut::ease(float time) const { return easing::sineInOut(time); }

EaseCubicIn* EaseCubicIn::create(ActionInterval* action) { return makeEase<EaseCubicIn>(action, "EaseCubicIn"); }
EaseCubicIn* EaseCubicIn::clone() const { return EaseCubicIn::create(_inner->clone()); }
ActionEase* EaseCubicIn::reverse() const { return EaseCubicOut::create(_inner->reverse()); }
float EaseCubicIn::ease(float time) const { return easing::cubicIn(time); }

EaseCubicOut* EaseCubicOut::create(ActionInterval* action) { return makeEase<EaseCubicOut>(action, "EaseCubicOut"); }
EaseCubicOut* EaseCubicOut::clone() const { return EaseCubicOut::create(_inner->clone()); }
ActionEase* EaseCubicOut::reverse() const { return EaseCubicIn::create(_inner->reverse()); }
float EaseCubicOut::ease(float time) const { return easing::cubicOut(time); }

EaseCubicInOut* EaseCubicInOut::create(ActionInterval* action) { return makeEase<EaseCubicInOut>(action, "EaseCubicInOut"); }
EaseCubicInOut* EaseCubicInOut::clone() const { return EaseCubicInOut::create(_inner->clone()); }
ActionEase* EaseCubicInOut::reverse() const { return EaseCubicInOut::create(_inner->reverse()); }
float EaseCubicInOut::ease(float time) const { return easing::cubicInOut(time); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return makeEase<EaseExponentialIn>(action, "EaseExponentialIn"); }
EaseExponentialIn* EaseExponentialIn::clone() const { return EaseExponentialIn::create(_inner->clone()); }
ActionEase* EaseExponentialIn::reverse() const { return EaseExponentialOut::create(_inner->reverse()); }
// Reached through update(), this never sees 0 or 1, since both ends are pinned there. A direct
// call to ease() gets whatever the curve function returns at the ends.
float EaseExponentialIn::ease(float time) const { return easing::exponentialIn(time); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) { return makeEase<EaseExponentialOut>(action, "EaseExponentialOut"); }
EaseExponentialOut* EaseExponentialOut::clone() const { return EaseExponentialOut::create(_inner->clone()); }
ActionEase* EaseExponentialOut::reverse() const { return EaseExponentialIn::create(_inner->reverse()); }
float EaseExponentialOut::ease(float time) const { return easing::exponentialOut(time); }

}  // namespace engine
