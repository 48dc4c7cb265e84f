/*
 * Queues timed steps and runs the due ones in order; new steps gather in _inserted and move to the
 * front of _steps before the next one is looked at.
 */
#include "StepPlan.h"

#include <utility>

namespace tableserver {

void StepPlan::after(int64_t delay, Run run) {
    Step step;
    step.delay = delay;
    step.run = std::move(run);
    _inserted.push_back(std::move(step));
}

void StepPlan::waitFor(int64_t limit, std::function<bool()> ready, Run run) {
    Step step;
    step.limit = limit;
    step.ready = std::move(ready);
    step.run = std::move(run);
    _inserted.push_back(std::move(step));
}

void StepPlan::reset() {
    _steps.clear();
    _inserted.clear();
    _now = 0;
    _stepBase = 0;
}

void StepPlan::run(TableLink& table, int64_t now, const std::function<void()>& refill) {
    _now = now;
    for (int guard = 0; guard < 200; ++guard) {
        if (_steps.empty() && _inserted.empty()) refill();
        // Walking backwards while pushing to the front keeps the order: A and B added ahead of C
        // give A, B, C.
        for (auto it = _inserted.rbegin(); it != _inserted.rend(); ++it) _steps.push_front(std::move(*it));
        _inserted.clear();
        if (_steps.empty()) return;
        Step& step = _steps.front();
        const int64_t due = _stepBase + step.delay;
        if (_now < due) return;
        if (step.ready && !step.ready() && _now < due + step.limit) return;
        // Taken out of the queue before it runs, because the step itself may add steps or reset
        // the plan.
        Step running = std::move(step);
        _steps.pop_front();
        // A wait ends when it ends; timed steps keep to their schedule.
        _stepBase = running.ready ? _now : due;
        if (running.run) running.run(table);
    }
}

}  // namespace tableserver
