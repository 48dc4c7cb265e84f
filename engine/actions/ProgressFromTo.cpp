/*
 * Moves a progress timer linearly between two fixed percentages: startWithTarget() looks up the
 * timer by a checked cast, and update() writes the interpolated value to it.
 */
#include "engine/actions/ProgressFromTo.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = new (std::nothrow) ProgressFromTo();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->_from = fromPercent;
    action->_to = toPercent;
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for another kind of node, which makes update() skip its work.
    _timer = dynamic_cast<ProgressTimer*>(target);
    if (!_timer) logOnce("ProgressFromTo.target", "ProgressFromTo: the target is not a progress timer");
}

void ProgressFromTo::update(float time) {
    // From 20 to 80, time 0.25 sets 35; reverse() runs the same formula with the ends swapped.
    if (_timer && _target) _timer->setPercentage(_from + (_to - _from) * time);
}

}  // namespace engine
