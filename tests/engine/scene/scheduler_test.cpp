/*
 * Drives the scheduler with hand-picked frame times and checks on which frames its callbacks fire,
 * in what order and with what dt. The shared fixture holds the scheduler under test, a frame
 * counter and a log of firings: a test registers callbacks under a target address (plus a string
 * key for timers), steps frames, then compares the log with the expected frames. Two parameterized
 * suites cover repeating timers and timers with a repeat count and delay. The remaining tests
 * cover changes between frames or from inside a running callback: replacing, removing, pausing and
 * scaling, and how long a dropped callback's captures live.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

struct Firing {
    int frame;
    float dt;
};

// One scheduler, stepped frame by frame, recording every firing of a key.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    // Its address identifies the target; the value is not used.
    int target = 0;
    // Number of the frame being run, starting at 1 once the first step begins.
    int frame = 0;
    std::vector<Firing> firings;

    // The callback captures the fixture by pointer and appends to the shared log. A test that
    // registers several recorders can therefore tell them apart only by how many entries there are
    // and in which order.
    Scheduler::Callback recorder() {
        return [this](float dt) { firings.push_back({frame, dt}); };
    }
    void stepFrames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // Counted up before the update, so that a callback firing inside it logs the number of
            // the frame it runs in.
            ++frame;
            scheduler.update(dt);
        }
    }
    std::vector<int> firedFrames() const {
        std::vector<int> out;
        for (const Firing& f : firings) out.push_back(f.frame);
        return out;
    }
};

// The two expectations follow from the first numbers: every is interval / frameDt rounded up to
// whole frames, at least 1, and firedDt is every * frameDt. For 0.25 s at 0.05 s frames that gives
// 5 and 0.25; for 0.1 s at 0.25 s frames it gives 1 and 0.25. Keep frames a multiple of every.
struct IntervalCase {
    const char* name;
    float interval;
    float frameDt;
    int frames;
    int every;      // fires on every n-th frame
    float firedDt;  // the dt each firing receives
};

// A fresh fixture is built for each parameter, so a case starts with an empty scheduler and frame
// 0.
class IntervalTimers : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTimers, FireAtMostOncePerFrameWithTimeSinceLastFiring) {
    const IntervalCase& c = GetParam();
    scheduler.schedule(recorder(), &target, c.interval, false, "tick");
    stepFrames(c.frames, c.frameDt);
    // Over hundreds of frames, a rounding error that built up would shift a firing by one frame
    // and show up here or in the frame check below. 400 frames with every = 20 must give exactly
    // 20 firings.
    ASSERT_EQ(firings.size(), static_cast<size_t>(c.frames / c.every));
    for (size_t i = 0; i < firings.size(); ++i) {
        EXPECT_EQ(firings[i].frame, static_cast<int>((i + 1) * c.every)) << "firing " << i;
        EXPECT_NEAR(firings[i].dt, c.firedDt, 1e-4f) << "firing " << i;
    }
}

// The last argument turns the name field into the test's suffix, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, IntervalTimers,
    ::testing::Values(
        // A float sum of 0.05 s steps lands on the 0.1 s grid every second step, without drift.
        IntervalCase{"tenth_at_twentieths", 0.1f, 0.05f, 100, 2, 0.1f},
        IntervalCase{"second_at_twentieths", 1.f, 0.05f, 400, 20, 1.f},
        IntervalCase{"quarter_at_twentieths", 0.25f, 0.05f, 200, 5, 0.25f},
        IntervalCase{"twentieth_at_twentieths", 0.05f, 0.05f, 200, 1, 0.05f},
        IntervalCase{"twentieth_at_60fps", 0.05f, 1.f / 60.f, 120, 3, 0.05f},
        IntervalCase{"tenth_at_60fps", 0.1f, 1.f / 60.f, 600, 6, 0.1f},
        IntervalCase{"every_frame", 0.f, 1.f / 60.f, 10, 1, 1.f / 60.f},
        // Frames longer than the interval: once per frame, with the whole frame as dt.
        IntervalCase{"frames_longer_than_interval", 0.1f, 0.25f, 8, 1, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

// The 0.35 s frame passes grid points 0.1, 0.2 and 0.3 but fires once, leaving 0.05 s counted
// towards 0.4. A timer that restarted from zero on firing would next be due at 0.45, in frame 3
// instead of frame 2.
TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsTheGrid) {
    scheduler.schedule(recorder(), &target, 0.1f, false, "tick");
    stepFrames(1, 0.35f);  // due at 0.1: fires once, the rest folds back onto the grid
    stepFrames(1, 0.05f);  // 0.4 is the next grid point
    stepFrames(1, 0.05f);
    stepFrames(1, 0.05f);  // 0.5
    ASSERT_EQ(firings.size(), 3u);
    EXPECT_EQ(firedFrames(), (std::vector<int>{1, 2, 4}));
    EXPECT_NEAR(firings[0].dt, 0.35f, 1e-5f);
    EXPECT_NEAR(firings[1].dt, 0.05f, 1e-5f);  // time since the last firing
    EXPECT_NEAR(firings[2].dt, 0.1f, 1e-5f);
}

struct RepeatCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<int> frames;  // at 0.1 s per frame
    std::vector<float> dts;
};

class RepeatTimers : public SchedulerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTimers, FireRepeatPlusOneTimesAfterTheDelay) {
    const RepeatCase& c = GetParam();
    scheduler.schedule(recorder(), &target, c.interval, c.repeat, c.delay, false, "k");
    // Twenty frames run well past the last expected firing, in frame 5, so a surplus firing would
    // appear in the list.
    stepFrames(20, 0.1f);
    EXPECT_EQ(firedFrames(), c.frames);
    ASSERT_EQ(firings.size(), c.dts.size());
    for (size_t i = 0; i < c.dts.size(); ++i) EXPECT_NEAR(firings[i].dt, c.dts[i], 1e-4f) << i;
    // A timer that has used up its repeats removes itself, without a call to unschedule.
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, RepeatTimers,
    ::testing::Values(RepeatCase{"delay_then_repeat_twice", 0.1f, 2, 0.3f, {3, 4, 5}, {0.3f, 0.1f, 0.1f}},
                      RepeatCase{"once_after_delay", 0.f, 0, 0.25f, {3}, {0.3f}},
                      RepeatCase{"once_next_frame", 0.f, 0, 0.f, {1}, {0.1f}},
                      RepeatCase{"no_delay_one_repeat", 0.2f, 1, 0.f, {2, 4}, {0.2f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second schedule swaps callback and interval but keeps the elapsed time. The 0.05 s counted
// under the old callback plus three more frames make 0.2 s; had the count restarted, only 0.15 s
// would have passed and nothing would have fired.
TEST_F(SchedulerTest, ReschedulingAKeyUpdatesItAndNeverDoublesIt) {
    int oldCalls = 0;
    scheduler.schedule([&](float) { ++oldCalls; }, &target, 0.1f, false, "k");
    stepFrames(1, 0.05f);
    scheduler.schedule(recorder(), &target, 0.2f, false, "k");  // counted 0.05 s are kept
    EXPECT_EQ(scheduler.timerCount(), 1u);
    stepFrames(2, 0.05f);  // 0.15 s: not due under the new interval
    EXPECT_TRUE(firings.empty());
    stepFrames(1, 0.05f);  // 0.2 s
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_NEAR(firings[0].dt, 0.2f, 1e-5f);
    EXPECT_EQ(oldCalls, 0);
}

// Scheduling the key again before each 0.05 s frame must not reset its count, or the timer would
// never get to 0.1 s.
TEST_F(SchedulerTest, TimerReArmedEveryFrameStillFiresOnTime) {
    for (int i = 0; i < 10; ++i) {
        scheduler.schedule(recorder(), &target, 0.1f, false, "k");
        stepFrames(1, 0.05f);
    }
    EXPECT_EQ(firedFrames(), (std::vector<int>{2, 4, 6, 8, 10}));
}

TEST_F(SchedulerTest, TimersRunInSchedulingOrderAfterUpdatesByPriority) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    scheduler.schedule([&](float) { order.push_back("timerA"); }, &a, 0.f, false, "t");
    scheduler.schedule([&](float) { order.push_back("timerB"); }, &b, 0.f, false, "t");
    // Lower priorities run first and equal ones in scheduling order. This update is scheduled
    // before the other three yet runs last among them, and still ahead of the timers, which were
    // scheduled earlier.
    scheduler.scheduleUpdate([&](float) { order.push_back("update5"); }, &a, 5, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("update0first"); }, &b, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("update0second"); }, &c, 0, false);
    scheduler.scheduleUpdate([&](float) { order.push_back("update-1"); }, &d, -1, false);
    // Re-scheduling A keeps its place ahead of B.
    scheduler.schedule([&](float) { order.push_back("timerA"); }, &a, 0.f, false, "t");
    stepFrames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"update-1", "update0first", "update0second", "update5", "timerA",
                                               "timerB"}));
}

// A key is scoped to its target: removing "a" from one target leaves the other target's "a"
// running.
TEST_F(SchedulerTest, UnscheduleByKeyAndAll) {
    int other = 0;
    scheduler.schedule(recorder(), &target, 0.f, false, "a");
    scheduler.schedule(recorder(), &target, 0.f, false, "b");
    scheduler.schedule(recorder(), &other, 0.f, false, "a");
    scheduler.scheduleUpdate(recorder(), &target, 0, false);
    scheduler.unschedule("a", &target);
    EXPECT_FALSE(scheduler.isScheduled("a", &target));
    EXPECT_TRUE(scheduler.isScheduled("b", &target));
    EXPECT_TRUE(scheduler.isScheduled("a", &other));
    stepFrames(1, 0.1f);
    EXPECT_EQ(firings.size(), 3u);  // b, other's a, the update
    // Clears the target's updates as well as its timers.
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_EQ(scheduler.updateCount(), 0u);
    firings.clear();
    stepFrames(1, 0.1f);
    EXPECT_EQ(firings.size(), 1u);  // only other's a
}

TEST_F(SchedulerTest, ARemovedTimerLeavesTheOrderAtOnceBetweenFramesAndAtTheEndOfOne) {
    int other = 0;
    scheduler.schedule(recorder(), &target, 0.f, false, "kept");
    for (int i = 0; i < 20; ++i) scheduler.schedule(recorder(), &other, 0.f, false, "t" + std::to_string(i));
    scheduler.unscheduleAllForTarget(&other);
    EXPECT_EQ(scheduler.timerEntryCount(), 1u);
    // Scheduled after "kept", so it runs later in the same frame and removes a timer that has
    // already fired. Afterwards "stop" is the one entry left.
    scheduler.schedule([this](float) { scheduler.unschedule("kept", &target); }, &other, 0.f, false, "stop");
    stepFrames(1, 0.1f);
    EXPECT_EQ(firings.size(), 1u);  // kept fired before it was removed
    EXPECT_EQ(scheduler.timerEntryCount(), 1u);
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, ARemovedUpdateLeavesTheOrderAtOnceBetweenFramesAndAtTheEndOfOne) {
    int others[20] = {};
    scheduler.scheduleUpdate(recorder(), &target, 0, false);
    for (int& other : others) scheduler.scheduleUpdate(recorder(), &other, 1, false);
    // A few removals between frames (fewer than a sweep waits for).
    for (int i = 0; i < 5; ++i) scheduler.unscheduleUpdate(&others[i]);
    // One update for target plus twenty for the others, less the five removed.
    EXPECT_EQ(scheduler.updateEntryCount(), 16u);
    scheduler.scheduleUpdate(recorder(), &others[5], 2, false);  // a new priority replaces the entry
    EXPECT_EQ(scheduler.updateEntryCount(), 16u);
    // Replaces the recorder of others[6] and moves it to the front of the frame, ahead of target
    // at priority 0. Of the 16 live updates, this one records nothing and target's is gone before
    // its turn, which leaves 14 firings.
    scheduler.scheduleUpdate([this](float) { scheduler.unscheduleUpdate(&target); }, &others[6], -1, false);
    firings.clear();
    stepFrames(1, 0.1f);
    EXPECT_EQ(firings.size(), 14u);  // target's update was removed before its turn
    EXPECT_EQ(scheduler.updateEntryCount(), 15u);
    EXPECT_EQ(scheduler.updateCount(), 15u);
}

// A callback may own something whose end unschedules other targets.
TEST_F(SchedulerTest, UnscheduleAllSurvivesCallbacksWhoseEndUnschedulesOthers) {
    // The destructor calls back into the scheduler. It runs when the last callback owning the
    // object is destroyed, which can be in the middle of unscheduleAll.
    struct Unscheduler {
        Scheduler* scheduler;
        void* other;
        ~Unscheduler() {
            scheduler->unscheduleUpdate(other);
            scheduler->unschedule("t", other);
        }
    };
    int others[8] = {};
    for (int i = 0; i < 4; ++i) {
        // The temporary handed to make_shared is destroyed on this line too and already
        // unschedules others[4 + i]. That is why those targets get their callbacks in the second
        // loop: scheduled earlier, they would be removed here.
        auto owned = std::make_shared<Unscheduler>(Unscheduler{&scheduler, &others[4 + i]});
        scheduler.scheduleUpdate([owned](float) {}, &others[i], 0, false);
    }
    for (int i = 4; i < 8; ++i) {
        scheduler.scheduleUpdate(recorder(), &others[i], 0, false);
        scheduler.schedule(recorder(), &others[i], 1.f, false, "t");
    }
    scheduler.unscheduleAll();
    EXPECT_EQ(scheduler.updateCount(), 0u);
    EXPECT_EQ(scheduler.timerCount(), 0u);
    // Two frames of 1 s would fire any surviving update or 1 s timer.
    stepFrames(2, 1.f);
    EXPECT_TRUE(firings.empty());
}

TEST_F(SchedulerTest, UnscheduleFromInsideACallbackTakesEffectInTheSameFrame) {
    int later = 0;
    int self = 0;
    scheduler.schedule(
        [&](float) {
            ++self;
            scheduler.unschedule("self", &target);
            scheduler.unschedule("later", &target);
        },
        &target, 0.f, false, "self");
    scheduler.schedule([&](float) { ++later; }, &target, 0.f, false, "later");
    // Both timers are due in frame 1, but the first removes itself and the second before the
    // second gets its turn. The extra frames would expose a repeat of either.
    stepFrames(3, 0.1f);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

// A callback that drops or replaces itself while it runs keeps what it holds
// until it returns, and lets it go then; one dropped by another callback lets
// go at once.
TEST_F(SchedulerTest, ACallbackDroppedWhileItRunsLivesUntilItReturns) {
    // One way for a running callback to lose its registration. The drop function is called from
    // inside that callback with the scheduler and the callback's own target.
    struct Case {
        const char* what;
        bool asUpdate;
        std::function<void(Scheduler&, void*)> drop;
    };
    const std::vector<Case> cases = {
        {"a timer unscheduled", false, [](Scheduler& s, void* t) { s.unschedule("k", t); }},
        {"a timer scheduled again", false, [](Scheduler& s, void* t) { s.schedule([](float) {}, t, 0.f, false, "k"); }},
        {"a timer's target unscheduled", false, [](Scheduler& s, void* t) { s.unscheduleAllForTarget(t); }},
        {"everything unscheduled", false, [](Scheduler& s, void*) { s.unscheduleAll(); }},
        {"an update unscheduled", true, [](Scheduler& s, void* t) { s.unscheduleUpdate(t); }},
        {"an update replaced", true, [](Scheduler& s, void* t) { s.scheduleUpdate([](float) {}, t, 0, false); }},
        {"an update under everything", true, [](Scheduler& s, void*) { s.unscheduleAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scheduler per case keeps replacements left by one drop from reaching the next.
        Scheduler local;
        int owner = 0, other = 0;
        auto held = std::make_shared<std::string>("held by the callback");
        auto otherHeld = std::make_shared<int>(1);
        std::weak_ptr<std::string> watch = held;
        std::weak_ptr<int> watchOther = otherHeld;
        std::string readAfterDrop;
        bool otherGoneAtOnce = false;
        // Captures held by value, making the closure a co-owner of the string; everything else is
        // by reference.
        Scheduler::Callback callback = [&, held](float) {
            c.drop(local, &owner);
            // Drops a timer that is not running, so its captures must be freed before this call
            // returns. In the cases that unschedule everything it is already gone, and the call
            // finds nothing to remove.
            local.unschedule("o", &other);
            otherGoneAtOnce = watchOther.expired();
            readAfterDrop = *held;  // still whole
        };
        if (c.asUpdate) {
            local.scheduleUpdate(callback, &owner, 0, false);
        } else {
            local.schedule(callback, &owner, 0.f, false, "k");
        }
        // At 5 s this timer is not due in the single 0.1 s frame; it exists to own otherHeld.
        local.schedule([otherHeld](float) {}, &other, 5.f, false, "o");
        // The test gives up its own references here, leaving the scheduler's callbacks as sole
        // owners. Otherwise the weak pointers could not expire and the checks below would fail.
        callback = nullptr;
        held.reset();
        otherHeld.reset();
        EXPECT_FALSE(watch.expired());
        local.update(0.1f);
        EXPECT_EQ(readAfterDrop, "held by the callback");
        EXPECT_TRUE(otherGoneAtOnce);
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgain) {
    std::function<void(float)> again = [&](float dt) {
        firings.push_back({frame, dt});
        // The size is tested after the push, so the third firing is the last. Each new 0.2 s delay
        // counts from the firing that set it, giving frames 2, 4 and 6; ten frames leave room for
        // an unwanted one at 8.
        if (firings.size() < 3) scheduler.schedule(again, &target, 0.f, 0, 0.2f, false, "once");
    };
    scheduler.schedule(again, &target, 0.f, 0, 0.2f, false, "once");
    stepFrames(10, 0.1f);
    EXPECT_EQ(firedFrames(), (std::vector<int>{2, 4, 6}));
}

TEST_F(SchedulerTest, RepeatingTimerMayReScheduleItsOwnKeyFromItsCallback) {
    // The lambda refers to this variable by reference in order to pass itself on, so the variable
    // must outlive the stepping below.
    std::function<void(float)> slowDown = [&](float dt) {
        firings.push_back({frame, dt});
        scheduler.schedule(slowDown, &target, 0.2f, false, "k");  // same key: updated, not doubled
    };
    scheduler.schedule(slowDown, &target, 0.1f, false, "k");
    // The first firing comes at 0.1 s, in frame 2, and the new 0.2 s interval runs from there to
    // frame 6. With the old interval it would have fired in frame 4.
    stepFrames(7, 0.05f);
    EXPECT_EQ(firedFrames(), (std::vector<int>{2, 6}));
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, TimersScheduledDuringAFrameStartCountingNextFrame) {
    scheduler.scheduleUpdate(
        [&](float) {
            // Updates run before timers, so without a rule against it this timer would be reached
            // in the very frame that adds it.
            if (!scheduler.isScheduled("late", &target)) scheduler.schedule(recorder(), &target, 0.f, false, "late");
        },
        &target, 0, false);
    stepFrames(1, 0.1f);
    EXPECT_TRUE(firings.empty());
    stepFrames(1, 0.1f);
    EXPECT_EQ(firedFrames(), (std::vector<int>{2}));
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorCountsTime) {
    scheduler.schedule(recorder(), &target, 0.3f, false, "k");
    scheduler.scheduleUpdate(recorder(), &target, 0, false);
    stepFrames(2, 0.1f);  // 0.2 s counted, update ran twice
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    stepFrames(5, 0.1f);
    EXPECT_EQ(firings.size(), 2u);
    scheduler.resumeTarget(&target);
    firings.clear();
    stepFrames(1, 0.1f);  // update + the timer at 0.3 s of unpaused time
    ASSERT_EQ(firings.size(), 2u);
    // The update is logged first, the timer second. Its dt is the 0.2 s from before the pause plus
    // this 0.1 s; the 0.5 s spent paused is left out.
    EXPECT_NEAR(firings[1].dt, 0.3f, 1e-5f);
}

// The pause belongs to the target, not to a single timer, so "k2" is held back as well and both
// fire after the resume.
TEST_F(SchedulerTest, SchedulingPausedPausesTheTargetUntilResumed) {
    scheduler.schedule(recorder(), &target, 0.f, true, "k");
    stepFrames(2, 0.1f);
    EXPECT_TRUE(firings.empty());
    scheduler.schedule(recorder(), &target, 0.f, false, "k2");  // false leaves the pause alone
    stepFrames(1, 0.1f);
    EXPECT_TRUE(firings.empty());
    scheduler.resumeTarget(&target);
    stepFrames(1, 0.1f);
    EXPECT_EQ(firings.size(), 2u);
}

TEST_F(SchedulerTest, TimeScaleScalesDt) {
    scheduler.setTimeScale(0.5f);
    scheduler.schedule(recorder(), &target, 0.1f, false, "k");
    // Each 0.1 s frame counts as 0.05 s, so the timer is due in frame 2 and receives scaled time,
    // 0.1 rather than 0.2.
    stepFrames(2, 0.1f);
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0].frame, 2);
    EXPECT_NEAR(firings[0].dt, 0.1f, 1e-5f);
}

TEST_F(SchedulerTest, BadRequestsAreLoggedAndIgnored) {
    LogSink::getInstance().clear();
    scheduler.schedule(Scheduler::Callback(), &target, 0.1f, false, "k");
    scheduler.schedule(recorder(), &target, 0.1f, false, "");
    // Unlike the two requests above, this one is accepted: with interval, delay and repeat all 0
    // it fires once, in the next frame.
    scheduler.schedule(recorder(), &target, -5.f, 0, std::numeric_limits<float>::quiet_NaN(), false, "neg");
    EXPECT_EQ(scheduler.timerCount(), 1u);  // the negative interval and NaN delay count as 0
    // An infinite frame still fires the one-shot, and the ordinary frame after it adds no second
    // firing.
    stepFrames(1, std::numeric_limits<float>::infinity());
    stepFrames(1, 0.1f);
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0].frame, 1);
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
}

}  // namespace
