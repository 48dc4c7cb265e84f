#pragma once
// Runs a progress timer's percentage from one value to another; reverse()
// swaps them. On a target that is not a ProgressTimer it does nothing
// (logged once).

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressFromTo() = default;

    float _from = 0.f;
    float _to = 0.f;
    ProgressTimer* _timer = nullptr;
};

}  // namespace engine
