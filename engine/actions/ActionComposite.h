#pragma once
// Actions made of other actions. They retain their inner actions; one inner
// action object must not be shared by two actions that run at once.
// Each checks after every inner step whether it was stopped meanwhile (a
// callback removed it or its node), and then does nothing more.

#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions one after another. Time is carried across them: a frame
// that ends one action spends the rest of its dt on the next ones, and
// instant actions at the same point run in the same frame, in order.
class Sequence : public ActionInterval {
public:
    // The list ends at the first nullptr item.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible<Rest, FiniteTimeAction*>::value && ...),
                      "Sequence::create takes finite-time actions");
        FiniteTimeAction* const list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return make(list, sizeof list / sizeof list[0]);
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return make(actions.data(), actions.size()); }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        FiniteTimeAction* const list[] = {first, second};
        return make(list, 2);
    }
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed actions in reverse order.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    size_t getActionCount() const { return _actions.size(); }

protected:
    static Sequence* make(FiniteTimeAction* const* actions, size_t count);
    std::vector<FiniteTimeAction*> _actions;
    std::vector<float> _ends;  // cumulative end time of each action
    size_t _current = 0;       // first action not yet finished
    bool _currentStarted = false;
};

// Runs its actions together; lasts as long as the longest. Shorter ones are
// finished and stopped when their own time is up.
class Spawn : public ActionInterval {
public:
    // The list ends at the first nullptr item.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        static_assert((std::is_convertible<Rest, FiniteTimeAction*>::value && ...),
                      "Spawn::create takes finite-time actions");
        FiniteTimeAction* const list[] = {first, static_cast<FiniteTimeAction*>(rest)...};
        return make(list, sizeof list / sizeof list[0]);
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return make(actions.data(), actions.size()); }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        FiniteTimeAction* const list[] = {first, second};
        return make(list, 2);
    }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    static Spawn* make(FiniteTimeAction* const* actions, size_t count);
    std::vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// Runs an action `times` times back to back (restarted each time, so "By"
// actions add up). Zero times does nothing.
class Repeat : public ActionInterval {
public:
    // nullptr when action is nullptr.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

protected:
    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 0;
    unsigned int _completed = 0;
};

// Restarts an interval action whenever it ends, carrying the overshoot into
// the next round; never done. A zero-duration action runs once per frame.
class RepeatForever : public Action {
public:
    // nullptr when action is nullptr.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionInterval* _inner = nullptr;
};

// Steps an action with dt scaled by the speed (1 = normal, 2 = twice as
// fast; zero or negative speeds hold it still). Done when the inner action is.
class Speed : public Action {
public:
    // nullptr when action is nullptr.
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionInterval* _inner = nullptr;
    float _speed = 1.f;
};

// Runs an action on another node (retained) while being run on this one.
class TargetedAction : public ActionInterval {
public:
    // nullptr when target or action is nullptr.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    Node* getForcedTarget() const { return _forcedTarget; }

protected:
    Node* _forcedTarget = nullptr;
    FiniteTimeAction* _inner = nullptr;
};

}  // namespace engine
