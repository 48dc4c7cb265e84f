#pragma once
// The timed steps of a game script, run on the server's clock. A step is due
// delay ms after the previous one; a step with a ready test also waits (up to
// limit ms) until the test passes. Steps that a running step adds go before
// the rest of the plan.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TableServer.h"

namespace tableserver {

class StepPlan {
public:
    using Run = std::function<void(TableLink&)>;

    void after(int64_t delay, Run run);
    void waitFor(int64_t limit, std::function<bool()> ready, Run run);
    // Forgets every step and starts the clock again at 0.
    void reset();
    // Runs the steps due at now (at most 200, so one tick is bounded); refill
    // plans more steps whenever the plan runs empty.
    void run(TableLink& table, int64_t now, const std::function<void()>& refill);
    int64_t now() const { return _now; }

private:
    struct Step {
        int64_t delay = 0;
        int64_t limit = 0;
        std::function<bool()> ready;
        Run run;
    };

    std::deque<Step> _steps;
    std::vector<Step> _inserted;
    int64_t _now = 0;
    int64_t _stepBase = 0;
};

// A game script that runs on a plan of steps, with the calls that add to it.
class PlannedScript : public GameScript {
protected:
    void after(int64_t delay, StepPlan::Run run) { _plan.after(delay, std::move(run)); }
    void waitFor(int64_t limit, std::function<bool()> ready, StepPlan::Run run) {
        _plan.waitFor(limit, std::move(ready), std::move(run));
    }
    // A step that sends json to the table's game channel.
    void sendAfter(int64_t delay, std::string json) {
        _plan.after(delay, [json = std::move(json)](TableLink& t) { t.sendGame(json); });
    }

    StepPlan _plan;
};

}  // namespace tableserver
