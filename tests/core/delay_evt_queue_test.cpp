// The delayed game-event queue: the hold counts down only at the front, is
// clamped at zero, and replays at most one held packet per tick.

#include <gtest/gtest.h>

#include "core/DelayEvtQueue.h"

namespace {

std::vector<DELAYEVT> queueOf(std::initializer_list<DELAYEVT> entries) { return std::vector<DELAYEVT>(entries); }

DELAYEVT entry(float delay, std::vector<std::string> texts) {
    DELAYEVT e(delay);
    e.listEvt = std::move(texts);
    return e;
}

TEST(DelayEvtQueue, TickTable) {
    struct Case {
        const char* name;
        float delay;
        std::vector<std::string> held;
        float dt;
        bool replays;
        float delayAfter;
    };
    const Case cases[] = {
        {"hold over: clamped below zero and replayed at once", 0.05f, {"a"}, 0.1f, true, 0.f},
        {"hold still running", 0.3f, {"a"}, 0.1f, false, 0.2f},
        {"no hold, nothing held", 0.f, {}, 0.1f, false, 0.f},
        {"negative hold is clamped", -2.f, {"a"}, 0.1f, true, 0.f},
        {"hold ends exactly", 0.1f, {"a"}, 0.1f, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = queueOf({entry(c.delay, c.held)});
        std::string replay;
        EXPECT_EQ(DelayEvtQueue::tick(q, c.dt, replay), c.replays);
        EXPECT_NEAR(q.front().timeDelay, c.delayAfter, 1e-6);
        EXPECT_EQ(replay, c.replays ? "a" : "");
        EXPECT_EQ(q.front().listEvt.size(), c.held.size() - (c.replays ? 1 : 0));
    }
}

TEST(DelayEvtQueue, ReplaysOnePerTickInArrivalOrder) {
    auto q = queueOf({entry(0.f, {"1", "2", "3"})});
    std::vector<std::string> replayed;
    for (int i = 0; i < 5; ++i) {
        std::string text;
        if (DelayEvtQueue::tick(q, 0.1f, text)) replayed.push_back(text);
        EXPECT_LE(replayed.size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(replayed, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(DelayEvtQueue, OnlyTheFrontEntryCountsAndReplays) {
    auto q = queueOf({entry(0.f, {}), entry(0.5f, {"later"})});
    std::string text;
    EXPECT_FALSE(DelayEvtQueue::tick(q, 0.1f, text));
    EXPECT_FLOAT_EQ(q[1].timeDelay, 0.5f);
    EXPECT_EQ(q[1].listEvt.size(), 1u);
}

TEST(DelayEvtQueue, EmptyQueueAndReset) {
    std::vector<DELAYEVT> q;
    std::string text;
    EXPECT_FALSE(DelayEvtQueue::tick(q, 0.1f, text));
    q = queueOf({entry(3.f, {"x"}), entry(1.f, {"y"})});
    DelayEvtQueue::reset(q);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q.front().listEvt.empty());
    EXPECT_EQ(q.front().timeDelay, 0.f);
}

// hold replaces only the front entry's hold (making an entry on an empty
// queue); release ends it and never makes one.
TEST(DelayEvtQueue, HoldAndReleaseTheFrontEntry) {
    std::vector<DELAYEVT> q;
    DelayEvtQueue::release(q);
    EXPECT_TRUE(q.empty());
    DelayEvtQueue::hold(q, 13.f);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q.front().timeDelay, 13.f);
    q = queueOf({entry(100.f, {"held"}), entry(0.5f, {"later"})});
    DelayEvtQueue::hold(q, 1.7f);
    EXPECT_FLOAT_EQ(q[0].timeDelay, 1.7f);
    EXPECT_EQ(q[0].listEvt.size(), 1u);
    EXPECT_FLOAT_EQ(q[1].timeDelay, 0.5f);
    DelayEvtQueue::release(q);
    EXPECT_EQ(q[0].timeDelay, 0.f);
    EXPECT_FLOAT_EQ(q[1].timeDelay, 0.5f);
}

// A float sum of 0.1 s steps ends a 5 s hold on the 50th or 51st tick, never
// later, and never before the hold is spent.
TEST(DelayEvtQueue, FiveSecondHoldEndsAfterFiftyTicks) {
    auto q = queueOf({entry(5.f, {"held"})});
    int ticks = 0;
    std::string text;
    while (ticks < 100 && !DelayEvtQueue::tick(q, 0.1f, text)) ++ticks;
    EXPECT_GE(ticks + 1, 50);
    EXPECT_LE(ticks + 1, 51);
}

}  // namespace
