// The Show table's pure numbers: where the end-of-game piles sit (capped at
// the rows' points), the chip pictures of the raise slider, the swap
// countdown text and the hand-type keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "games/show/rules/ShowRules.h"

// An odd number of piles uses the row of 5 points and an even number the row of 4, so the piles
// stay centred. The first point is half of what is left over: 1 pile gives (5 - 1) / 2 = 2, and 2
// piles give (4 - 2) / 2 = 1. Six piles are cut to 4 and seven to 5, both starting at 0.
TEST(ShowRules, PileRowsAreCentredAndCappedAtTheirPoints) {
    struct Row {
        int piles;
        bool odd;
        int first, count;
    };
    const Row rows[] = {{0, true, 0, 0},  {1, true, 2, 1}, {2, false, 1, 2}, {3, true, 1, 3},
                        {4, false, 0, 4}, {5, true, 0, 5}, {6, false, 0, 4}, {7, true, 0, 5}};
    for (const Row& r : rows) {
        const ShowRules::PileRow row = ShowRules::pileRow(r.piles, 5, 4);
        EXPECT_EQ(row.count, r.count) << r.piles;
        // With no piles only the count matters; the other two fields are not checked.
        if (r.piles == 0) continue;
        EXPECT_EQ(row.odd, r.odd) << r.piles;
        EXPECT_EQ(row.first, r.first) << r.piles;
        EXPECT_LE(row.first + row.count, r.odd ? 5 : 4) << "never past the row";
    }
}

TEST(ShowRules, SliderChipsSwapTimeAndHandTypes) {
    // The expected counts follow p / 3 + 1 in whole numbers, kept between 1 and the 28 pictures:
    // 50 gives 16 + 1 = 17, 93 would give 32 and is cut to 28, and -5 still shows one.
    const std::pair<int, int> chips[] = {{0, 1}, {2, 1}, {3, 2}, {50, 17}, {81, 28}, {93, 28}, {100, 28}, {-5, 1}};
    for (const auto& [p, n] : chips) EXPECT_EQ(ShowRules::chipCount(p, 28), n) << p;
    EXPECT_EQ(ShowRules::chipCount(50, 0), 0) << "no pictures, none shown";

    const std::pair<int, const char*> times[] = {{8, "08"}, {1, "01"}, {0, "00"}, {-2, "00"}, {10, "10"}, {12, "12"}};
    for (const auto& [s, text] : times) EXPECT_EQ(ShowRules::swapTimeText(s), text) << s;

    // Matching is exact and case-sensitive: an empty or unknown type, "pair" included, falls back
    // to the high card key.
    const std::pair<const char*, const char*> types[] = {
        {"TPS", "show_tps"},          {"FourOfKind", "show_tuquy"}, {"FullHouse", "show_culu"}, {"Flush", "show_thung"},
        {"Straight", "show_sanh"},    {"ThreeOfKind", "show_xam"},  {"TwoPair", "show_2doi"},   {"Pair", "show_doi"},
        {"HighCard", "show_mauthau"}, {"", "show_mauthau"},         {"pair", "show_mauthau"}};
    for (const auto& [type, key] : types) EXPECT_STREQ(ShowRules::handTypeKey(type), key) << type;
}

TEST(ShowRules, StepsStayWithinTheBounds) {
    EXPECT_EQ(ShowRules::stepBet(2000, 1000, 3000, true), 3000);
    EXPECT_EQ(ShowRules::stepBet(3000, 1000, 3000, true), 3000);
    EXPECT_EQ(ShowRules::stepBet(1000, 1000, 3000, false), 1000);
    // Adding 1000 first and comparing afterwards would overflow, so the room left below the
    // maximum has to be respected before the addition.
    EXPECT_EQ(ShowRules::stepBet(INT64_MAX - 1, 1000, INT64_MAX, true), INT64_MAX) << "no overflow at the top";
    // Only a bet at the maximum puts the slider at 100; one chip less gives 0, not 99.
    EXPECT_EQ(ShowRules::sliderPercentAfterStep(3000, 3000), 100);
    EXPECT_EQ(ShowRules::sliderPercentAfterStep(2999, 3000), 0);
    EXPECT_EQ(ShowRules::sliderPercentAfterStep(5, 0), 0) << "no division by a zero maximum";
    // A deep stack's top quarter: never above the maximum, even when huge.
    const int64_t huge = INT64_MAX / 2;
    // Multiplying huge by 97 before dividing by 100 would not fit in 64 bits. A wrapped negative
    // result could pass this check, so the next one also asks for more at 97 % than at 80 %.
    EXPECT_LE(ShowRules::sliderBet(97, 1000, huge), huge);
    EXPECT_GT(ShowRules::sliderBet(97, 1000, huge), ShowRules::sliderBet(80, 1000, huge));
}

TEST(ShowRules, StepsWithAZeroOrNegativeMinimumStayInTheBounds) {
    struct Row {
        int64_t bet, minBet, maxBet;
        bool up;
        int64_t want;
    };
    // A negative minimum counts as a step of zero, so 0 stays 0 in both directions, yet it is
    // still the lower bound: INT64_MIN is lifted to -1000. When the maximum lies below the minimum
    // the maximum wins, so 500 becomes -5.
    const Row rows[] = {
        {0, 0, 5000, true, 0},
        {0, -1000, 5000, true, 0},
        {0, -1000, 5000, false, 0},
        {INT64_MIN, -1000, 5000, false, -1000},
        {INT64_MAX, -1000, INT64_MAX, true, INT64_MAX},
        {500, 1000, -5, true, -5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ShowRules::stepBet(r.bet, r.minBet, r.maxBet, r.up), r.want)
            << r.bet << " " << r.minBet << " " << r.maxBet << " " << r.up;
}
