/*
 * Moves a progress timer linearly to a fixed percentage, starting from whatever value
 * startWithTarget() reads from it.
 */
#include "engine/actions/ProgressTo.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new (std::nothrow) ProgressTo();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->_to = percent;
    action->autorelease();
    return action;
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) logOnce("ProgressTo.target", "ProgressTo: the target is not a progress timer");
    // Read at each start, so a clone or a restarted action continues from the timer's value at
    // that moment.
    _from = _timer ? _timer->getPercentage() : 0.f;
}

void ProgressTo::update(float time) {
    // Starting at 40 with a goal of 100, time 0.5 sets 70.
    if (_timer && _target) _timer->setPercentage(_from + (_to - _from) * time);
}

}  // namespace engine
