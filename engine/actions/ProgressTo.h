#pragma once
// Runs a progress timer's percentage from its value at start to a target.
// On a target that is not a ProgressTimer it does nothing (logged once).

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    // The start value is only known when it runs: reverse() is a clone.
    ProgressTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressTo() = default;

    float _to = 0.f;
    float _from = 0.f;
    ProgressTimer* _timer = nullptr;
};

}  // namespace engine
