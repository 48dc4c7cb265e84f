/*
 * Builds actions out of other actions: in order, side by side, repeated, rescaled in time or
 * redirected to another node. Sequence, Spawn and Repeat turn the progress from
 * ActionInterval::step() back into seconds and give the inner actions their local progress, while
 * RepeatForever and Speed forward dt to the inner step(). A container retains its inner actions
 * until it is destroyed, and starts and stops them itself. An inner callback may stop or restart
 * the container, so the loops compare _generation after an inner action completes and leave if it
 * changed.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

template <class T>
T* pooled(T* action) {
    // The pool takes over the creation reference, so an action that nobody retains goes away when
    // the pool drains.
    action->autorelease();
    return action;
}

// Local progress of an inner action that started at `begin` seconds.
float localProgress(float now, float begin, float duration, float outerTime) {
    // A zero, negative or NaN duration counts as complete, which also keeps the division below
    // defined.
    if (!(duration > 0.f)) return 1.f;
    // An action that begins at 1.5 s and lasts 0.5 s gets 0.5 when now is 1.75.
    const float t = (now - begin) / duration;
    // Float rounding may put a just-started action a hair below zero; keep
    // genuine extrapolation (an easing below zero) intact.
    return outerTime >= 0.f ? std::max(0.f, t) : t;
}

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->retain();
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
}

// The actions up to the first null one, in one allocation.
std::vector<FiniteTimeAction*> untilNull(FiniteTimeAction* const* actions, size_t count) {
    size_t n = 0;
    while (n < count && actions[n] != nullptr) ++n;
    return std::vector<FiniteTimeAction*>(actions, actions + n);
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::make(FiniteTimeAction* const* actions, size_t count) {
    auto* s = new Sequence();
    s->_actions = untilNull(actions, count);
    retainAll(s->_actions);
    s->_ends.reserve(s->_actions.size());
    float total = 0.f;
    for (FiniteTimeAction* a : s->_actions) {
        total += a->getDuration();
        // Durations 0.5, 0 and 1 give the ends 0.5, 0.5 and 1.5; an action begins where the
        // previous one ends.
        s->_ends.push_back(total);
    }
    s->initWithDuration(total);
    return pooled(s);
}

Sequence::~Sequence() { releaseAll(_actions); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Inner actions hold their own target and progress, so the copy needs its own instances.
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    Sequence* s = Sequence::create(copies);
    return s;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and the actions are reversed: a then b becomes reversed b then reversed a.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No inner action starts here. update() starts each one when its turn comes, so it sees the
    // node as the earlier ones left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current action can be running: update() has stopped the earlier ones and not yet
    // started the later ones.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// Completes each action whose end has passed, then gives the one in progress its fraction. With
// durations 0.5, 0 and 1 and now at 1.0, a fresh sequence completes the first two in one call and
// gives the third 0.5. _current only moves forward within a run, so a progress that falls back
// does not reopen a finished action.
void Sequence::update(float time) {
    if (_target == nullptr) return;
    const unsigned int generation = _generation;
    const float now = time * _duration;
    // At the end the time checks are skipped, so rounding in the summed ends cannot leave the last
    // action unfinished.
    const bool atEnd = time >= 1.f;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        const float begin = _current == 0 ? 0.f : _ends[_current - 1];
        if (!_currentStarted) {
            // A progress clearly below zero, as an easing can give, leaves the first action
            // unstarted.
            if (!atEnd && now + TIME_TOLERANCE < begin) return;
            // Set before the start, so a stop() made from inside it still reaches this action.
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        if (!atEnd && now + TIME_TOLERANCE < _ends[_current]) {
            action->update(localProgress(now, begin, action->getDuration(), time));
            return;
        }
        action->update(1.f);
        // After a restart _current belongs to the new run; stopping or advancing here would
        // disturb it.
        if (_generation != generation) return;
        action->stop();
        ++_current;
        _currentStarted = false;
    }
}

// --- Spawn ---

Spawn* Spawn::make(FiniteTimeAction* const* actions, size_t count) {
    auto* s = new Spawn();
    s->_actions = untilNull(actions, count);
    retainAll(s->_actions);
    float longest = 0.f;
    for (FiniteTimeAction* a : s->_actions) longest = std::max(longest, a->getDuration());
    s->_finished.assign(s->_actions.size(), false);
    s->initWithDuration(longest);
    return pooled(s);
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    Spawn* s = Spawn::create(copies);
    return s;
}

Spawn* Spawn::reverse() const {
    // A shorter action ran at the start; reversed, it must end with the rest.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : _actions) {
        // In a spawn of 2 s, an action of 0.5 s waits 1.5 s and then runs reversed.
        const float gap = _duration - a->getDuration();
        if (gap > 0.f) {
            reversed.push_back(Sequence::create(DelayTime::create(gap), a->reverse()));
        } else {
            reversed.push_back(a->reverse());
        }
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned int generation = _generation;
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* a : _actions) {
        a->startWithTarget(target);
        // If this start stopped or restarted the spawn, the remaining actions must not be started
        // for the old run.
        if (_generation != generation) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        // Actions that ended early were already stopped by update(); the flag spares them a second
        // stop().
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

// All actions begin at 0 but end on their own. With durations 1 and 2 and now at 1.5, the first
// gets its final update(1) and stop() once, and the second gets 0.75.
void Spawn::update(float time) {
    if (_target == nullptr) return;
    const unsigned int generation = _generation;
    const float now = time * _duration;
    const bool atEnd = time >= 1.f;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        const float d = action->getDuration();
        if (!atEnd && now + TIME_TOLERANCE < d) {
            action->update(localProgress(now, 0.f, d, time));
            if (_generation != generation) return;
            continue;
        }
        action->update(1.f);
        // A restart in the callback has cleared _finished; marking the action now would make the
        // new run skip it.
        if (_generation != generation) return;
        action->stop();
        _finished[i] = true;
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        logOnce("Repeat.create.null", "Repeat: create with a null action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->_inner = action;
    action->retain();
    r->_times = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return pooled(r);
}

Repeat::~Repeat() {
    if (_inner != nullptr) _inner->release();
}

Repeat* Repeat::clone() const {
    Repeat* r = Repeat::create(_inner->clone(), _times);
    return r;
}

Repeat* Repeat::reverse() const { return Repeat::create(_inner->reverse(), _times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    // With zero repeats the inner action is never started, and update() skips its loop as well.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // Once the last round is complete, update() has already stopped the inner action.
    if (_target != nullptr && _completed < _times) _inner->stop();
    _completed = _times;
    ActionInterval::stop();
}

// Completes every round whose end has passed, so a long frame loses none. With d at 0.5, four
// rounds and now at 1.2, a fresh repeat completes two rounds and gives the third 0.4.
void Repeat::update(float time) {
    if (_target == nullptr) return;
    const unsigned int generation = _generation;
    const float d = _inner->getDuration();
    const float now = time * _duration;
    const bool atEnd = time >= 1.f;
    while (_completed < _times) {
        const float loopBegin = d * static_cast<float>(_completed);
        const float loopEnd = d * static_cast<float>(_completed + 1);
        if (!atEnd && now + TIME_TOLERANCE < loopEnd) {
            _inner->update(localProgress(now, loopBegin, d, time));
            return;
        }
        _inner->update(1.f);
        if (_generation != generation) return;
        _inner->stop();
        ++_completed;
        if (_completed < _times) {
            _inner->startWithTarget(_target);
            // The inner start can also stop or restart this action, so the check is needed again
            // before the next round.
            if (_generation != generation) return;
        }
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        logOnce("RepeatForever.create.null", "RepeatForever: create with a null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->_inner = action;
    action->retain();
    return pooled(r);
}

RepeatForever::~RepeatForever() {
    if (_inner != nullptr) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* r = RepeatForever::create(_inner->clone());
    return r;
}

RepeatForever* RepeatForever::reverse() const { return RepeatForever::create(_inner->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target != nullptr) _inner->stop();
    Action::stop();
}

// Carries the time left over from one round into the next, so the rhythm does not drift with the
// frame rate. A fresh inner action of 0.3 s given 0.7 completes twice, with 0.4 and then 0.1 left
// over, and its third round starts at 0.1.
void RepeatForever::step(float dt) {
    if (_target == nullptr) return;
    const unsigned int generation = _generation;
    _inner->step(dt);
    // Rounds a long frame covers are run now; the cap guards tiny durations.
    for (int round = 0; round < 1000; ++round) {
        if (_generation != generation || !_inner->isDone()) return;
        // Read before the restart below, which sets the elapsed time back to zero.
        const float overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length inner action completes once per frame; stepping it again here would run it
        // up to the cap.
        if (!(overshoot > 0.f) || !(_inner->getDuration() > 0.f)) return;
        _inner->step(overshoot);
    }
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
    if (action == nullptr) {
        logOnce("Speed.create.null", "Speed: create with a null action");
        return nullptr;
    }
    auto* s = new Speed();
    s->_inner = action;
    action->retain();
    s->_speed = speed;
    return pooled(s);
}

Speed::~Speed() {
    if (_inner != nullptr) _inner->release();
}

Speed* Speed::clone() const {
    Speed* s = Speed::create(_inner->clone(), _speed);
    return s;
}

Speed* Speed::reverse() const { return Speed::create(_inner->reverse(), _speed); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    if (_target != nullptr) _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // A speed of zero, below zero or NaN holds the inner action where it is.
    if (_target == nullptr || !(_speed > 0.f)) return;
    // At speed 2, an inner action of 1 s ends after 0.5 s of frame time.
    _inner->step(dt * _speed);
}

// Speed keeps no clock, so the inner action decides when it ends.
bool Speed::isDone() const { return _inner->isDone(); }

// --- TargetedAction ---

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (target == nullptr || action == nullptr) {
        logOnce("TargetedAction.create.null", "TargetedAction: create with a null target or action");
        return nullptr;
    }
    auto* t = new TargetedAction();
    t->_forcedTarget = target;
    // Retained because the forced node may differ from the one running the action and could
    // otherwise be destroyed first.
    target->retain();
    t->_inner = action;
    action->retain();
    t->initWithDuration(action->getDuration());
    return pooled(t);
}

TargetedAction::~TargetedAction() {
    if (_inner != nullptr) _inner->release();
    if (_forcedTarget != nullptr) _forcedTarget->release();
}

TargetedAction* TargetedAction::clone() const {
    TargetedAction* t = TargetedAction::create(_forcedTarget, _inner->clone());
    return t;
}

TargetedAction* TargetedAction::reverse() const { return TargetedAction::create(_forcedTarget, _inner->reverse()); }

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The base class records the node the action runs on, while the inner action works on the
    // forced one.
    _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    if (_target != nullptr) _inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float time) {
    if (_target == nullptr) return;
    // Both durations were equal at creation, so the progress passes through unchanged.
    _inner->update(time);
}

}  // namespace engine
