/*
 * Actions that do their whole work in one update() call, ignoring the time passed in: they change
 * the target's visibility or position, remove it, or call a function. Each clone() goes back
 * through create() with the stored parameters, so a copy is a new pooled object with no target
 * taken over.
 */
#include "engine/actions/ActionInstant.h"

#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Returns the same pointer so create() can end in one expression; callers must retain it to keep
// it.
template <class T>
T* pooled(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

Show* Show::create() { return pooled(new Show()); }
Show* Show::clone() const { return Show::create(); }
// The opposite is fixed, not a restore: reversing Show hides the node even if it was visible
// before Show ran.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (_target != nullptr) _target->setVisible(true);
}

Hide* Hide::create() { return pooled(new Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (_target != nullptr) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return pooled(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
    // Reads the visibility at run time, so two runs in a row cancel out.
    if (_target != nullptr) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->_position = position;
    return pooled(a);
}
Place* Place::clone() const { return Place::create(_position); }
void Place::update(float) {
    if (_target != nullptr) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return pooled(a);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }
void RemoveSelf::update(float) {
    // With cleanup this stops the action itself: touch nothing afterwards.
    if (_target != nullptr) _target->removeFromParentAndCleanup(_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->_function = std::move(function);
    return pooled(a);
}
// Copies the std::function, so values captured by copy are duplicated while captured pointers
// still refer to the same objects.
CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }
void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!_function) return;
    // The callback may stop this very action (its last owner may let go):
    // held, the action and its callback live until the call returns.
    RefPtr<CallFunc> hold(this);
    // Runs even without a target, unlike CallFuncN, which needs a node to pass.
    _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN();
    a->_function = std::move(function);
    return pooled(a);
}
CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_function); }
void CallFuncN::update(float) {
    if (!_function || _target == nullptr) return;
    RefPtr<CallFuncN> hold(this);
    _function(_target);
}

}  // namespace engine
