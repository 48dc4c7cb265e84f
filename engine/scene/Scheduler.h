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
//
// Details:
// - A timer is due when the time counted since its last due point reaches
//   the interval (the delay for the first firing), within 1e-4 of it so that
//   summed float frame times (3 x 1/60 for 0.05) land on the expected frame.
//   After firing, one interval is taken off; when a long frame leaves more
//   than a whole interval, the rest is folded back below one interval (it
//   stays on its grid and does not burst to catch up).
// - Re-scheduling a key keeps its place in the order and the time counted so
//   far (a timer re-armed every frame still fires on time); the callback,
//   interval and repeat are replaced and the repeat count starts again; a new
//   delay applies only while the first firing is still pending.
// - Timers and updates scheduled during frame N first count time in frame
//   N + 1, wherever they were scheduled from: the main-thread queue, input,
//   an update, a timer or an action callback (and, between frames, they
//   count from the next frame). The Director opens each frame with
//   beginFrame(); an update() without one opens its own frame.
// - Pause is per target: a paused target's timers and update neither run nor
//   count time. schedule(..., paused = true) pauses the target; false leaves
//   its state alone. unscheduleAllForTarget keeps the pause mark; resumeTarget
//   clears it.

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerFilter.h"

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
    // Pauses what target has scheduled; a target with nothing gets no mark.
    void pauseScheduled(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs fn on the main thread at the start of the next update (thread-safe
    // convenience over the main-thread queue).
    void performFunctionInCocosThread(std::function<void()> fn);

    // Marks the start of a frame, before anything of it runs.
    void beginFrame();
    // One frame's timers and updates. dt is scaled by the time scale.
    void update(float dt);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Live keyed timers (per-frame updates not counted).
    size_t timerCount() const { return _liveTimers; }
    // Timers held in the scheduling order: the live ones plus those removed
    // during the frame running now.
    size_t timerEntryCount() const { return _timers.size(); }
    size_t updateCount() const;
    // Updates held in the order: the live ones plus those removed during the
    // frame running now.
    size_t updateEntryCount() const { return _updates.size() + _pendingUpdates.size(); }
    // Drops every timer, update and pause mark (Director reset).
    void unscheduleAll();

private:
    struct Timer;
    struct UpdateEntry;
    struct Target {
        std::vector<Timer*> timers;  // live timers of the target
        UpdateEntry* update = nullptr;
        bool paused = false;
    };
    Target* findTarget(const void* target);
    Target& targetFor(const void* target);
    const Target* findTarget(const void* target) const;
    void dropTargetIfEmpty(const void* target);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void advanceTimer(Timer* timer, float dt);
    void insertUpdate(const std::shared_ptr<UpdateEntry>& entry);
    void compact();
    void compactIfWorthIt();
    // A callback that is replaced or dropped while it runs is kept until it
    // returns (callbacks run one at a time: update() does not nest); any
    // other ends at once, as before.
    void replaceCallback(std::shared_ptr<Callback>& slot, const Callback& callback);
    void dropCallback(std::shared_ptr<Callback>& slot);
    void endRunning();

    // Timers in scheduling order; updates by priority, then scheduling order.
    // Removed entries are only marked while a frame runs and erased after it;
    // one removed between frames leaves its list at once.
    using TimerList = std::list<std::shared_ptr<Timer>>;
    TimerList _timers;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<std::shared_ptr<UpdateEntry>> _pendingUpdates;
    std::unordered_map<const void*, Target> _targets;
    PointerFilter _targetFilter;
    size_t _liveTimers = 0;
    bool _needsCompaction = false;
    size_t _removedEntries = 0;  // removed slots not yet erased
    float _timeScale = 1.f;
    bool _updating = false;
    bool _frameBegun = false;
    uint64_t _frame = 0;  // the frame open now, or the last one
    uint64_t _nextSequence = 0;
    // The callback running now, and its storage when it was dropped meanwhile.
    Callback* _running = nullptr;
    std::shared_ptr<Callback> _runningKept;
};

}  // namespace engine
