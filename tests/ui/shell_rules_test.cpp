// The watchdog's windows and the local-notification plan, without an engine.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui/LocalNotiPlanner.h"
#include "ui/ReconnectWatchdog.h"

namespace {

using W = ReconnectWatchdog::Window;

// The rows pin both edges of each window. Slow lies strictly between 1 and 5 s and NetworkIcon
// strictly between 15 and 20 s, while Toast includes both 20 and 25 s, and Reconnect starts just
// above 25 s. From 5 to 15 s nothing is shown. NaN must give None although it compares false with
// every bound.
TEST(ReconnectWatchdogRules, WindowOverSecondsWithoutPacket) {
    const struct {
        float seconds;
        W window;
    } cases[] = {
        {-1.f, W::None},
        {0.f, W::None},
        {0.5f, W::None},
        {1.f, W::None},
        {1.01f, W::Slow},
        {4.99f, W::Slow},
        {5.f, W::None},
        {10.f, W::None},
        {15.f, W::None},
        {15.01f, W::NetworkIcon},
        {19.99f, W::NetworkIcon},
        {20.f, W::Toast},
        {25.f, W::Toast},
        {25.01f, W::Reconnect},
        {1000.f, W::Reconnect},
        {std::numeric_limits<float>::quiet_NaN(), W::None},
        {std::numeric_limits<float>::infinity(), W::Reconnect},
    };
    for (const auto& c : cases) EXPECT_EQ(ReconnectWatchdog::windowFor(c.seconds), c.window) << "t = " << c.seconds;
}

TEST(ReconnectRetryRules, WaitsGrowThenHoldAndEachTryIsBounded) {
    // The wait doubles from 1 to 8 s and is then held at 15 s, not 16. Tries count from 1, hence
    // the index n - 1.
    const float waits[] = {1.f, 2.f, 4.f, 8.f, 15.f, 15.f, 15.f};
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(ReconnectRetry::waitAfter(n), waits[n - 1]) << n;
    // A huge count must still give the cap, so the doubling may not overflow.
    EXPECT_EQ(ReconnectRetry::waitAfter(1000000), 15.f);

    using S = ReconnectRetry::Step;
    ReconnectRetry retry;
    EXPECT_EQ(retry.step(1.f, true), S::None);  // idle
    retry.start();
    // Leaves half a second of the try, so the next step of 1 s runs past the bound.
    EXPECT_EQ(retry.step(ReconnectRetry::kTryBound - 0.5f, false), S::None);
    EXPECT_EQ(retry.step(1.f, false), S::TryFailed);  // out of time
    EXPECT_TRUE(retry.isWaiting());
    EXPECT_EQ(retry.waitLeft(), 1.f);
    EXPECT_EQ(retry.step(0.5f, true), S::None);  // a waiting schedule ignores the link
    EXPECT_EQ(retry.step(0.5f, true), S::TryNow);
    EXPECT_EQ(retry.step(0.f, true), S::TryFailed);  // link down: failed at once
    EXPECT_EQ(retry.failedTries(), 2);
    // The second failure in a row waits waitAfter(2) = 2 s, against 1 s after the first.
    EXPECT_EQ(retry.waitLeft(), 2.f);
    retry.stop();
    EXPECT_FALSE(retry.isActive());
    EXPECT_EQ(retry.failedTries(), 0);
}

// A true first argument decides the kind whatever the second is. Tap kinds need an exact match: a
// lower-case name or a trailing space gives -1.
TEST(LocalNotiPlannerRules, LoginKindAndTapKind) {
    EXPECT_EQ(LocalNotiPlanner::loginKindFor(true, true), 1);
    EXPECT_EQ(LocalNotiPlanner::loginKindFor(true, false), 1);
    EXPECT_EQ(LocalNotiPlanner::loginKindFor(false, true), 3);
    EXPECT_EQ(LocalNotiPlanner::loginKindFor(false, false), 2);
    EXPECT_EQ(LocalNotiPlanner::kindOf("FREECHIP"), 1);
    EXPECT_EQ(LocalNotiPlanner::kindOf("GIFTCODE"), 2);
    for (const char* other : {"", "freechip", "FREECHIP ", "MAIL"}) EXPECT_EQ(LocalNotiPlanner::kindOf(other), -1);
}

// One positive amount in either list is enough; zero and negative amounts do not count.
TEST(LocalNotiPlannerRules, RewardWaits) {
    const struct {
        std::vector<int64_t> chips, mails;
        bool waits;
    } cases[] = {
        {{}, {}, false}, {{0, -5}, {0}, false}, {{0, 1}, {}, true}, {{}, {0, 20}, true}, {{-1}, {3}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalNotiPlanner::rewardWaits(c.chips, c.mails), c.waits);
}

TEST(LocalNotiPlannerRules, PlanSkipsLowCeilingsAndEmptyTexts) {
    const std::vector<PushNotiData> notices = {
        {60, "low", "Come back", 10000},
        {120, "high", "Hi %user%, chips for %user%", 1000000},
        {30, "empty", "", 1000000},
        {90, "equal", "Exactly", 50000},
    };
    int32_t count = 0;
    // With 50000, the ceiling of 10000 is too low but an equal one passes. Only the first %user%
    // is replaced, and skipped notices use up no number.
    auto first = LocalNotiPlanner::plan(notices, 50000, "ann", count);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].title, "high");
    EXPECT_EQ(first[0].text, "Hi ann, chips for %user%");
    EXPECT_EQ(first[0].id, "FREECHIP_1");
    EXPECT_EQ(first[0].delay, 120);
    EXPECT_EQ(first[1].title, "equal");
    EXPECT_EQ(first[1].id, "FREECHIP_2");
    EXPECT_EQ(count, 2);

    // The numbers go on in the next trip to the background.
    auto second = LocalNotiPlanner::plan(notices, 2000000, "ann", count);
    EXPECT_TRUE(second.empty());
    // The empty plan left count at 2, so these three get 3, 4 and 5.
    second = LocalNotiPlanner::plan(notices, 0, "ann", count);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].id, "FREECHIP_3");
    EXPECT_EQ(second[0].text, "Come back");
    EXPECT_EQ(second[2].id, "FREECHIP_5");
}

}  // namespace
