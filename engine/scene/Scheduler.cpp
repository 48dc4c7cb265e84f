/*
 * Runs callbacks per frame or at timed intervals for owners known only by address. Two ordered
 * lists own the entries, while a map from owner to raw pointers finds them by target, so an add or
 * removal must keep both sides in step. update() walks the updates first, then the timers, and
 * advanceTimer decides which of those are due. During that walk removals only mark entries and new
 * updates wait in a pending list; the leftovers are swept when it ends. _running and _runningKept
 * keep the executing function alive even if its entry drops it.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

// Owned by _timers; the target's own list holds only a raw pointer, which must go before the timer
// is freed. The callback sits behind a shared_ptr so that its storage can outlive this slot while
// it runs.
struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    std::shared_ptr<Callback> callback;
    float interval = 0.f;
    unsigned int repeat = REPEAT_FOREVER;
    float delay = 0.f;
    // Differs from sinceLast once a firing comes late: phase keeps the overshoot, sinceLast
    // restarts at zero.
    float phase = 0.f;      // time counted towards the next due point
    float sinceLast = 0.f;  // time since the last firing (or scheduling): the dt handed over
    unsigned int fired = 0; // firings since (re)scheduled
    bool inDelay = false;
    // Unlike fired, this survives re-scheduling, which is how schedule() knows that a new delay
    // comes too late to apply.
    bool hasFired = false;
    bool paused = false;
    bool removed = false;
    uint64_t frame = 0;     // the frame it was scheduled in: counts from the next
    uint64_t sequence = 0;
    TimerList::iterator self;  // its place in _timers
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    std::shared_ptr<Callback> callback;
    int priority = 0;
    bool paused = false;
    bool removed = false;
    uint64_t frame = 0;  // the frame it was scheduled in: runs from the next
    uint64_t sequence = 0;
};

namespace {
// Negative, NaN and infinite values all become 0. For an interval that means firing every frame;
// for dt it means that no time passes.
float sanitizeTime(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }

// How far before a due point a timer still counts as due.
float tolerance(float due) { return std::max(1e-6f, due * 1e-4f); }
}  // namespace

Scheduler::Scheduler() = default;

// The target map goes first, so a callback whose captured objects unschedule something as they are
// destroyed finds no target and never reaches a half-cleared list.
Scheduler::~Scheduler() {
    _targets.clear();
    _targetFilter.clear();
    _timers.clear();
    _updates.clear();
    _pendingUpdates.clear();
}

// The filter is a cheap first test: a no spares the map lookup, while a yes still has to be
// confirmed by the map.
Scheduler::Target* Scheduler::findTarget(const void* target) {
    if (!_targetFilter.mayContain(target)) return nullptr;
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : &it->second;
}

const Scheduler::Target* Scheduler::findTarget(const void* target) const {
    if (!_targetFilter.mayContain(target)) return nullptr;
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : &it->second;
}

// Creates the entry on first use. The filter gets one add per new map entry, matched by the one
// remove in dropTargetIfEmpty, so both must change together.
Scheduler::Target& Scheduler::targetFor(const void* target) {
    auto [it, added] = _targets.try_emplace(target);
    if (added) _targetFilter.add(target);
    return it->second;
}

// A paused target keeps its entry even with nothing scheduled, because the pause mark lives there
// and later schedules inherit it. Pointers and references to the Target are dead after a
// successful drop.
void Scheduler::dropTargetIfEmpty(const void* target) {
    if (!_targetFilter.mayContain(target)) return;
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    const Target& t = it->second;
    if (t.timers.empty() && t.update == nullptr && !t.paused) {
        _targets.erase(it);
        _targetFilter.remove(target);
    }
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) {
        logOnce("Scheduler.schedule.nullCallback", "Scheduler: schedule without a callback ignored (key '" + key + "')");
        return;
    }
    if (key.empty()) {
        logOnce("Scheduler.schedule.emptyKey", "Scheduler: schedule with an empty key ignored");
        return;
    }
    interval = sanitizeTime(interval);
    delay = sanitizeTime(delay);
    // This pauses the whole target, including what it scheduled earlier, and must come before the
    // new timer copies info.paused below.
    if (paused) pauseTarget(target);
    Target& info = targetFor(target);
    for (Timer* t : info.timers) {
        if (t->key != key) continue;
        // Re-scheduling: same timer, same place in the order, time counted so far kept.
        replaceCallback(t->callback, callback);
        t->interval = interval;
        t->repeat = repeat;
        // Only the repeat count restarts. With repeat 2, a timer that has fired twice and is then
        // re-scheduled fires three more times.
        t->fired = 0;
        if (!t->hasFired) {
            t->delay = delay;
            t->inDelay = delay > 0.f;
        }
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::make_shared<Callback>(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->inDelay = delay > 0.f;
    timer->paused = info.paused;
    // The stamp makes update() skip the timer for the rest of the frame that is open now.
    timer->frame = _frame;
    timer->sequence = _nextSequence++;
    info.timers.push_back(timer.get());
    _timers.push_back(std::move(timer));
    // List iterators stay valid while other timers come and go, so removeTimer can later erase
    // this one without a search.
    _timers.back()->self = std::prev(_timers.end());
    ++_liveTimers;
}

// Detaches the timer from its target at once, but frees it only between frames. During update()
// the node must stay in the list, since the loop may be standing on it or hold it as its end
// marker. Outside a frame the pointer is dead when this returns.
void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    // Set before the callback is dropped, because destroying captured objects may call back in
    // here for the same timer; the second call then returns early.
    timer->removed = true;
    dropCallback(timer->callback);  // what the callback holds goes now, not at compaction
    --_liveTimers;
    _needsCompaction = true;
    ++_removedEntries;
    if (Target* info = findTarget(timer->target)) {
        auto& v = info->timers;
        v.erase(std::remove(v.begin(), v.end(), timer), v.end());
        dropTargetIfEmpty(timer->target);
    }
    if (!_updating) {
        --_removedEntries;
        _timers.erase(timer->self);  // frees the timer
    }
    compactIfWorthIt();
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Target* info = findTarget(target);
    if (info == nullptr) return;
    for (Timer* t : info->timers) {
        if (t->key == key) {
            // Leave the loop right after this: the removal edits the vector being walked and may
            // erase the Target that holds it.
            removeTimer(t);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Target* info = findTarget(target);
    if (info == nullptr) return;
    // A copy is needed because removeTimer erases from info->timers and may drop the Target
    // itself. For the same reason unscheduleUpdate looks the target up again instead of using
    // info.
    std::vector<Timer*> timers = info->timers;
    for (Timer* t : timers) removeTimer(t);
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const Target* info = findTarget(target);
    if (info == nullptr) return false;
    for (const Timer* t : info->timers)
        if (t->key == key) return true;
    return false;
}

// upper_bound places the entry after its equals: with priorities -1, 0, 0, 5 in the list, a new 0
// lands just before the 5. The sequence keeps that order for entries that waited in the pending
// list.
void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& entry) {
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry,
                                [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                                    if (a->priority != b->priority) return a->priority < b->priority;
                                    return a->sequence < b->sequence;
                                });
    _updates.insert(pos, entry);
}

void Scheduler::scheduleUpdate(const Callback& update, void* target, int priority, bool paused) {
    if (!update) {
        logOnce("Scheduler.scheduleUpdate.null", "Scheduler: scheduleUpdate without a callback ignored");
        return;
    }
    if (paused) pauseTarget(target);
    Target& info = targetFor(target);
    if (info.update != nullptr) {
        // With an unchanged priority only the function is swapped, so the entry keeps its place
        // and does not skip a frame. A new priority means a new entry, which goes behind its
        // equals and first runs in the next frame.
        if (info.update->priority == priority) {
            replaceCallback(info.update->callback, update);
            return;
        }
        removeUpdate(info.update);
    }
    Target& again = targetFor(target);  // removeUpdate may have dropped the entry
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->callback = std::make_shared<Callback>(update);
    entry->priority = priority;
    entry->paused = again.paused;
    entry->frame = _frame;
    entry->sequence = _nextSequence++;
    again.update = entry.get();
    // Inserting now could move elements under the index loop in update(), making it skip an update
    // or run one twice.
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(entry);
    }
}

// Like removeTimer, this marks the entry during a frame and erases it between frames. The target's
// pointer is cleared first, so nothing refers to the entry once it is freed.
void Scheduler::removeUpdate(UpdateEntry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    dropCallback(entry->callback);
    _needsCompaction = true;
    ++_removedEntries;
    if (Target* info = findTarget(entry->target)) {
        if (info->update == entry) info->update = nullptr;
        dropTargetIfEmpty(entry->target);
    }
    if (!_updating) {
        // Between frames nothing walks the lists: the entry goes now.
        for (auto* list : {&_updates, &_pendingUpdates}) {
            auto it = std::find_if(list->begin(), list->end(), [entry](const auto& e) { return e.get() == entry; });
            if (it == list->end()) continue;
            --_removedEntries;
            list->erase(it);  // frees the entry
            break;
        }
    }
    compactIfWorthIt();
}

void Scheduler::unscheduleUpdate(void* target) {
    Target* info = findTarget(target);
    if (info == nullptr || info->update == nullptr) return;
    removeUpdate(info->update);
}

// Both lists count, since an update scheduled from inside a callback stays pending until the frame
// ends.
size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (const auto& e : _updates)
        if (!e->removed) ++n;
    for (const auto& e : _pendingUpdates)
        if (!e->removed) ++n;
    return n;
}

// Creates an entry even for a target with nothing scheduled, so that whatever it schedules later
// starts out paused.
void Scheduler::pauseTarget(void* target) {
    Target& info = targetFor(target);
    info.paused = true;
    for (Timer* t : info.timers) t->paused = true;
    if (info.update) info.update->paused = true;
}

void Scheduler::pauseScheduled(void* target) {
    if (findTarget(target) != nullptr) pauseTarget(target);
}

void Scheduler::resumeTarget(void* target) {
    Target* info = findTarget(target);
    if (info == nullptr) return;
    info->paused = false;
    for (Timer* t : info->timers) t->paused = false;
    if (info->update) info->update->paused = false;
    // The entry may have existed only to hold the pause mark, in which case it can go now.
    dropTargetIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    const Target* info = findTarget(target);
    return info != nullptr && info->paused;
}

void Scheduler::performFunctionInCocosThread(std::function<void()> fn) {
    MainThreadQueue::getInstance().post(std::move(fn));
}

void Scheduler::unscheduleAll() {
    // The callbacks go last: what they hold may unschedule more when it ends,
    // and must find every list whole and every entry already removed.
    std::vector<std::shared_ptr<Callback>> callbacks;
    callbacks.reserve(_timers.size() + _updates.size() + _pendingUpdates.size());
    auto take = [&](std::shared_ptr<Callback>& slot) {
        // The function being executed must not be destroyed under its own feet; it moves to
        // _runningKept and ends in endRunning().
        if (slot != nullptr && slot.get() == _running) {
            _runningKept = std::move(slot);
        } else {
            callbacks.push_back(std::move(slot));
        }
    };
    for (auto& t : _timers) {
        t->removed = true;
        take(t->callback);
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (auto& e : *list) {
            e->removed = true;
            take(e->callback);
        }
    }
    _targets.clear();
    _targetFilter.clear();
    _liveTimers = 0;
    _needsCompaction = true;
    // Inside a frame the marked entries stay in place for the loops in update() to step over, and
    // the sweep waits for its end.
    if (!_updating) compact();
    callbacks.clear();
}

void Scheduler::compactIfWorthIt() {
    // Sweeping on every removal would make a scene's teardown quadratic.
    if (_updating) return;
    const size_t slots = _timers.size() + _updates.size() + _pendingUpdates.size();
    if (_removedEntries >= 64 && _removedEntries * 2 >= slots) compact();
}

void Scheduler::compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    _removedEntries = 0;
    _timers.remove_if([](const auto& t) { return t->removed; });
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->removed; }),
                   _updates.end());
    _pendingUpdates.erase(
        std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), [](const auto& e) { return e->removed; }),
        _pendingUpdates.end());
}

// Adds dt and fires at most once. With interval 0.5 and a frame of 1.3, the callback receives 1.3;
// phase drops to 0.8 and folds to 0.3, so the next firing is due 0.2 later. With delay 2 and
// interval 0.5, firings fall due at 2, then 2.5.
void Scheduler::advanceTimer(Timer* t, float dt) {
    t->sinceLast += dt;
    t->phase += dt;
    const float due = t->inDelay ? t->delay : t->interval;
    if (t->phase + tolerance(due) < due) return;

    const float reported = t->sinceLast;
    t->sinceLast = 0.f;
    t->phase -= due;
    t->inDelay = false;
    if (t->interval <= 0.f) {
        t->phase = 0.f;
    } else if (t->phase >= t->interval) {
        t->phase = std::fmod(t->phase, t->interval);
    }
    ++t->fired;
    t->hasFired = true;
    // repeat counts the firings after the first, so 0 fires once and 2 fires three times.
    const bool last = t->repeat != REPEAT_FOREVER && t->fired > t->repeat;
    // Marked running first: the timer may be re-scheduled or removed while
    // it runs, and a finished timer goes before it runs (so its callback may
    // schedule the key again).
    Callback* callback = t->callback.get();
    // removeTimer below drops the timer's hold on this function; only because _running already
    // points at it is the storage kept for the call.
    _running = callback;
    if (last) removeTimer(t);
    (*callback)(reported);
    endRunning();
}

// Assigning over a std::function while it executes would destroy its captures in mid-call, so a
// running one is set aside and the slot gets fresh storage.
void Scheduler::replaceCallback(std::shared_ptr<Callback>& slot, const Callback& callback) {
    if (slot.get() == _running) {
        _runningKept = std::move(slot);
        slot = std::make_shared<Callback>(callback);
    } else {
        // The same storage takes the new function; the old one ends here.
        *slot = callback;
    }
}

void Scheduler::dropCallback(std::shared_ptr<Callback>& slot) {
    if (slot != nullptr && slot.get() == _running) {
        _runningKept = std::move(slot);
    } else {
        slot.reset();
    }
}

void Scheduler::endRunning() {
    // Cleared before the kept callback is released, because destroying its captures may schedule
    // or unschedule again, and by then nothing counts as running.
    _running = nullptr;
    // A callback dropped while it ran ends now.
    _runningKept.reset();
}

void Scheduler::beginFrame() {
    ++_frame;
    _frameBegun = true;
}

void Scheduler::update(float dt) {
    // A nested walk would overwrite _running and sweep entries that the outer loop still uses.
    if (_updating) {
        logOnce("Scheduler.update.reentry", "Scheduler: update called from inside an update ignored");
        return;
    }
    dt = sanitizeTime(dt * _timeScale);
    // Without a beginFrame() the number still has to advance, or entries scheduled since the last
    // update would carry the current frame and be skipped.
    if (!_frameBegun) ++_frame;
    _frameBegun = false;
    _updating = true;
    compact();

    // The list cannot grow or shrink during the loop: additions go to the pending list and
    // removals only set a flag, which is tested just before the call.
    const size_t updates = _updates.size();
    for (size_t i = 0; i < updates; ++i) {
        UpdateEntry* e = _updates[i].get();
        if (e->removed || e->paused || e->frame == _frame) continue;
        Callback* callback = e->callback.get();
        _running = callback;
        (*callback)(dt);
        endRunning();
    }

    // Timers scheduled in this frame (before the scheduler ran or by the
    // callbacks above) wait for the next. Nothing leaves the list during the loop.
    if (!_timers.empty()) {
        // Callbacks may append timers, so the end is fixed beforehand. Testing for it after the
        // step, not before, lets the last timer have its turn.
        const TimerList::iterator last = std::prev(_timers.end());
        for (TimerList::iterator it = _timers.begin();; ++it) {
            Timer* t = it->get();
            if (!t->removed && !t->paused && t->frame != _frame) advanceTimer(t, dt);
            if (it == last) break;
        }
    }

    // Cleared before the merge and the sweep; from here on, removals erase their entry directly.
    _updating = false;
    for (auto& e : _pendingUpdates)
        if (!e->removed) insertUpdate(e);
    _pendingUpdates.clear();
    compact();
}

}  // namespace engine
