// The reward popups' pure rules: calendar days and indexes, the free-reward
// kinds in list order, the countdown texts and the offer stepping.
#include <gtest/gtest.h>

#include "progress/ProgressRules.h"

using namespace progress;

// The counter runs on over a seven-day calendar: the remainder by 7 is the day, and 0 stands for
// day 7. So 10 gives 3 and 14 gives 7. A negative remainder is lifted by 7: -8 leaves -1, which
// gives 6.
TEST(ProgressRules, DailyBonusTodayAndIndexes) {
    const struct {
        int64_t counter;
        int today;
    } days[] = {{1, 1}, {7, 7}, {14, 7}, {21, 7}, {10, 3}, {0, 7}, {-1, 6}, {-7, 7}, {-8, 6}};
    for (const auto& d : days) EXPECT_EQ(dailyBonusToday(d.counter), d.today) << d.counter;
    // Places in the reward list, where the extra of days 3, 5 and 7 follows directly after its
    // day. Day 3 is at 2 and its extra at 3, so day 4 starts at 4. Days outside 1 to 7 give -1.
    const int index[] = {-1, 0, 1, 2, 4, 5, 7, 8, -1};
    for (int day = 0; day <= 8; ++day) EXPECT_EQ(dailyBonusIndex(day), index[day]) << day;
    EXPECT_TRUE(dailyBonusHasExtra(3) && dailyBonusHasExtra(5) && dailyBonusHasExtra(7));
    EXPECT_FALSE(dailyBonusHasExtra(4) || dailyBonusHasExtra(6));
}

TEST(ProgressRules, FreeChipKindsInListOrder) {
    // Five amounts go in and four kinds come out, because the zero is dropped.
    const auto kinds = freeChipKinds(500, 7, 0, 1000, 3);
    ASSERT_EQ(kinds.size(), 4u);
    // The type and the number sent with a claim are separate: type 1 is claimed with 0 and type 3
    // with 3.
    const int types[] = {0, 3, 1, 4}, claims[] = {1, 3, 0, 5};
    const int64_t amounts[] = {500, 7, 1000, 3};
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i].type, types[i]);
        EXPECT_EQ(kinds[i].claimType, claims[i]);
        EXPECT_EQ(kinds[i].amount, amounts[i]);
    }
    EXPECT_STREQ(freeChipKinds(0, 0, 9, 0, 0)[0].key, "txt_chip_up_vip");
    // A negative amount is dropped like a zero.
    EXPECT_TRUE(freeChipKinds(0, -5, 0, 0, 0).empty());
}

TEST(ProgressRules, CountdownTexts) {
    EXPECT_EQ(clockText(3725), "01:02:05");
    // 90000 s are 25 hours, and the hours wrap at 24.
    EXPECT_EQ(clockText(90000), "01:00:00");
    EXPECT_EQ(clockText(0), "00:00:00");
    EXPECT_EQ(clockText(-30), "00:00:00");
    const std::string prefix = "အခ်ိန္:\n";
    const unsigned long long now = 1700000000000ULL;
    const struct {
        long long left;
        const char* shown;
    } offers[] = {
        {(2 * 3600 + 30 * 60 + 10) * 1000LL, "02:25:10"},  // five minutes early
        {4 * 60 * 1000LL, "00:00:00"},
        {(30 * 3600 + 5 * 60) * 1000LL, "06:00:00"},  // hours modulo 24
        {-1000, "00:00:00"},                          // ended: no wrap-around
        {-3600 * 1000LL * 24 * 365, "00:00:00"},
    };
    for (const auto& o : offers)
        EXPECT_EQ(toTimeFormat(now, static_cast<unsigned long long>(static_cast<long long>(now) + o.left)),
                  prefix + o.shown)
            << o.left;
    EXPECT_EQ(toTimeFormat(now, 0), prefix + "00:00:00");
}

TEST(ProgressRules, OfferStepping) {
    // At 200 only the end at 500 is still ahead, so any start leads to index 1. At 20 all three
    // run, so the result shows the clamped start itself: 9 becomes 2 and -4 becomes 0.
    const std::vector<uint64_t> ends = {100, 500, 50};
    EXPECT_EQ(liveOfferFrom(ends, 0, 200), 1);
    EXPECT_EQ(liveOfferFrom(ends, 2, 200), 1);  // wraps forward
    EXPECT_EQ(liveOfferFrom(ends, 1, 200), 1);
    EXPECT_EQ(liveOfferFrom(ends, 9, 20), 2);  // clamped to the last offer
    EXPECT_EQ(liveOfferFrom(ends, -4, 20), 0);
    EXPECT_EQ(liveOfferFrom(ends, 0, 600), -1);
    EXPECT_EQ(liveOfferFrom({}, 0, 0), -1);
    EXPECT_EQ(countLiveOffers(ends, 60), 2);
    EXPECT_EQ(countLiveOffers(ends, 600), 0);
}

TEST(ProgressRules, OccurrencesAndShareMessage) {
    using R = std::vector<std::pair<size_t, size_t>>;
    // Pairs of start and end, the end exclusive: "500" at 2 ends before 5. The limit of 2 leaves
    // out the third match.
    EXPECT_EQ(occurrences("a 500 b 500 c 500", "500", 2), (R{{2, 5}, {8, 11}}));
    EXPECT_EQ(occurrences("x", "500", 2), R{});
    // An empty search text matches nothing; a plain search loop would find it at every position.
    EXPECT_EQ(occurrences("x", "", 2), R{});
    EXPECT_EQ(shareCodeMessage("#tag", 1234567, "http://u"), "#tag1234567\nhttp://u");
    EXPECT_EQ(shareCodeMessage("", 42, ""), "42\n");
}
