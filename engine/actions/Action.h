#pragma once
// Action bases. An action is started on a target node by Node::runAction and
// stepped by the ActionManager each frame; finite actions end after their
// duration, and the manager removes them after calling stop().

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // Reversed copy; actions that cannot reverse return a clone.
    virtual Action* reverse() const { return clone(); }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Called every frame with the frame's dt.
    virtual void step(float dt) = 0;
    // Progress 0..1.
    virtual void update(float time) { (void)time; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    // Bumped by startWithTarget() and stop(). A container compares it around
    // each inner step: a change means a callback stopped (or restarted) it.
    unsigned int _generation = 0;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return clone(); }

protected:
    float _duration = 0.f;
};

// Runs over a duration; update(t) receives progress 0..1. A zero duration
// completes on its first step. The first step already counts its dt, so an
// action of d seconds ends in the frame where the summed dt reaches d (within
// TIME_TOLERANCE, which absorbs float rounding of summed frame times).
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float TIME_TOLERANCE = 1e-4f;

    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return clone(); }

protected:
    float _elapsed = 0.f;
    bool _firstTick = true;
    bool _done = false;
};

// Completes in one step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return clone(); }

protected:
    bool _done = false;
};

}  // namespace engine
