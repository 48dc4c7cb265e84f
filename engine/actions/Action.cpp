/*
 * Keeps the clock of timed actions and the done flag of one-step ones: startWithTarget() rearms
 * them, step() turns dt into a progress for update(), and starts and stops bump the generation
 * that containers compare.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
    ++_generation;
}

void Action::stop() {
    _target = nullptr;
    ++_generation;
}

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float duration) {
    // Negative or NaN durations behave as zero.
    _duration = duration > 0.f ? duration : 0.f;
    _elapsed = 0.f;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.f;
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.f;
    }
    if (dt > 0.f) _elapsed += dt;
    // A duration of 0.5 with 0.49995 elapsed already counts as finished. A zero duration finishes
    // here too, so it never reaches the division below.
    const bool finished = _elapsed + TIME_TOLERANCE >= _duration;
    const float t = finished ? 1.f : std::min(1.f, std::max(0.f, _elapsed / _duration));
    // Set before update(): a callback inside may restart this action.
    _done = finished;
    update(t);
}

bool ActionInterval::isDone() const { return _done; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    // Set before update(), so a restart from inside the callback keeps its cleared flag.
    _done = true;
    update(1.f);
}

bool ActionInstant::isDone() const { return _done; }

}  // namespace engine
