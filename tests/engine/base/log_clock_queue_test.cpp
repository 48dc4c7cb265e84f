#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

using namespace engine;

TEST(Log, FormatsAndKeepsLinesInOrder) {
    LogSink::getInstance().clear();
    log("a=%d b=%s", 7, "x");
    std::string big(3000, 'z');
    log("%s", big.c_str());
    auto lines = LogSink::getInstance().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a=7 b=x");
    EXPECT_EQ(lines[1], big);
    EXPECT_TRUE(LogSink::getInstance().contains("b=x"));
}

TEST(Log, LogOnceLogsEachKeyOnce) {
    LogSink::getInstance().clear();
    EXPECT_TRUE(logOnce("test-key-1", "first"));
    EXPECT_FALSE(logOnce("test-key-1", "again"));
    EXPECT_EQ(LogSink::getInstance().count("first"), 1u);
    EXPECT_FALSE(LogSink::getInstance().contains("again"));
}

TEST(Clock, ManualTimeIsSetAndAdvanced) {
    Clock::setMillis(1'700'000'000'000);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'000'000);
    Clock::advanceMillis(61'000);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'061'000);
    Clock::advanceMillis(-120'000);
    EXPECT_EQ(Clock::nowMillis(), 1'699'999'941'000);
    Clock::useRealTime();
    EXPECT_GT(Clock::nowMillis(), 1'700'000'000'000);
    Clock::advanceMillis(-1'000'000'000'000);  // ignored in real time
    EXPECT_GT(Clock::nowMillis(), 1'700'000'000'000);
}

TEST(MainThreadQueue, RunsInPostingOrderAndDefersWorkPostedWhileRunning) {
    auto& q = MainThreadQueue::getInstance();
    q.clear();
    std::vector<int> seen;
    q.post([&] { seen.push_back(1); q.post([&] { seen.push_back(3); }); });
    q.post([&] { seen.push_back(2); });
    EXPECT_EQ(q.runPending(), 2u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.runPending(), 1u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, PostsFromManyThreadsAllArriveInPerThreadOrder) {
    auto& q = MainThreadQueue::getInstance();
    q.clear();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) q.post([&, t, i] { got[t].push_back(i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(q.runPending(), static_cast<size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(got[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(got[t][i], i);
    }
}
