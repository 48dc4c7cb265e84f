#pragma once
// Per-frame updates and keyed timers.
//
// Frame step: updates by priority (lower first; equal priorities in
// scheduling order), then timers in the order they were scheduled. An interval
// timer fires at most once per frame and gets the time since its last firing
// (or since it was scheduled) as dt, which may exceed the interval; the
// overshoot is carried so repeating timers do not drift. Scheduling a key that
// is already scheduled for the same target updates its interval, repeat and
// delay; it never runs twice. Changes made from inside a callback take effect
// safely (a removed timer does not fire again in that frame).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max() - 1;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // target identifies the owner (usually a Node*); it is never dereferenced.
    // interval 0 = every frame. repeat = firings after the first, or REPEAT_FOREVER.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(const Callback& update, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs fn on the main thread at the start of the next update (thread-safe
    // convenience over the main-thread queue).
    void performFunctionInCocosThread(std::function<void()> fn);

    // One frame. dt is scaled by the time scale.
    void update(float dt);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<void*> _pausedTargets;
    float _timeScale = 1.f;
    bool _updating = false;
    uint64_t _nextSequence = 0;
};

}  // namespace engine
