/*
 * Checks the plain rules behind the table without building a screen: how a raw score code turns
 * into the points shown, and which bets a stake and a sum of money allow. In the bet rules a stake
 * first picks a level index, the index gives an amount, and the amount is then weighed against the
 * money and the lowest level of the row to decide whether its button shows.
 */
#include <gtest/gtest.h>

#include <climits>

#include "games/veviplus/rules/VeviPlusRules.h"

TEST(VeviPlusRules, ScoreCodes) {
    // Codes below 1000, negative ones included, pass unchanged. Each thousand from 1000 to 4999
    // maps to one value from 11 to 14. From 5000 on, the last digit of the remainder after 5000
    // counts: 12345 leaves 2345 and gives 5.
    const struct {
        int score;
        int shown;
    } cases[] = {{999, 999},  {1000, 11},   {1005, 11},  {1999, 11}, {2000, 12}, {3500, 13},
                 {4999, 14},  {5000, 0},    {5007, 7},   {5017, 7},  {12345, 5}, {15023, 3},
                 {950, 950},  {0, 0},       {-3, -3},    {INT_MAX, (INT_MAX % 5000) % 10}};
    for (const auto& c : cases) EXPECT_EQ(tinhDiem2(c.score), c.shown) << c.score;
}

#include <cstdint>
#include <vector>

#include "games/veviplus/rules/VeviPlusBetRules.h"

namespace {

std::vector<int64_t> row(int64_t stake) {
    std::vector<int64_t> out;
    // rowLevel returns an index into levels(), not an amount, so it has to be looked up.
    for (int j = 0; j < VeviPlusBetRules::kRowLevels; ++j)
        out.push_back(VeviPlusBetRules::levels()[static_cast<size_t>(VeviPlusBetRules::rowLevel(stake, j))]);
    return out;
}

}  // namespace

TEST(VeviPlusBetRules, TwentyLevelsOneAndFiveTimesEachPowerOfTen) {
    const std::vector<int64_t>& l = VeviPlusBetRules::levels();
    ASSERT_EQ(l.size(), 20u);
    EXPECT_EQ(l.front(), 1);
    EXPECT_EQ(l[1], 5);
    EXPECT_EQ(l[6], 1000);
    EXPECT_EQ(l.back(), 5000000000LL);
}

// The row never runs past the last level but repeats it: a stake of 1000000000 has one level above
// it, which fills four places. A stake at or above the top level starts again at 1, as zero and
// negative ones do.
TEST(VeviPlusBetRules, RowStartsAtTheLargestLevelNotAboveTheStake) {
    const struct {
        int64_t stake;
        std::vector<int64_t> shown;
    } cases[] = {
        {1000, {1000, 5000, 10000, 50000, 100000}},
        {2000, {1000, 5000, 10000, 50000, 100000}},
        {0, {1, 5, 10, 50, 100}},
        {-7, {1, 5, 10, 50, 100}},
        {1000000000, {1000000000, 5000000000LL, 5000000000LL, 5000000000LL, 5000000000LL}},
        {5000000000LL, {1, 5, 10, 50, 100}},
        {INT64_MAX, {1, 5, 10, 50, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.stake), c.shown) << c.stake;
}

TEST(VeviPlusBetRules, MaxBetIsTheSmallerOfTwoHundredStakesAndTheMoneyAndNeverZero) {
    constexpr int kMax = VeviPlusBetRules::kMaxBetTag;
    const struct {
        int64_t stake, money, amount;
        bool shown;
    } cases[] = {
        {1000, 150000, 150000, true},          // below 200 B: the money itself
        {1000, 900000, 200000, true},          // 200 B
        {1000, 0, 0, false},                   // no money: hidden, never a zero bet
        {1000, 500, 500, false},               // below the lowest level shown
        {INT64_MAX / 100, INT64_MAX, INT64_MAX, true},  // 200 B saturates
        {INT64_MAX / 100, 7, 7, true},       // that stake starts the row at 1
    };
    for (const auto& c : cases) {
        // The lowest level depends on the stake: at 1000 it is 1000, which is why 500 in money
        // hides the button.
        const int64_t lowest = VeviPlusBetRules::levels()[static_cast<size_t>(VeviPlusBetRules::rowLevel(c.stake, 0))];
        const int64_t amount = VeviPlusBetRules::buttonAmount(kMax, c.stake, c.money);
        EXPECT_EQ(amount, c.amount) << c.stake << " " << c.money;
        EXPECT_EQ(VeviPlusBetRules::buttonShown(kMax, amount, c.money, lowest), c.shown) << c.stake << " " << c.money;
    }
    // A level above the money is hidden; a tag outside the levels bets nothing.
    EXPECT_FALSE(VeviPlusBetRules::buttonShown(8, VeviPlusBetRules::buttonAmount(8, 1000, 9999), 9999, 1000));
    // Tag 7 is 5000, within 9999, whereas tag 8 is 10000 and one short.
    EXPECT_TRUE(VeviPlusBetRules::buttonShown(7, VeviPlusBetRules::buttonAmount(7, 1000, 9999), 9999, 1000));
    // The valid tags end at 19, so 20 is the first one outside.
    EXPECT_EQ(VeviPlusBetRules::buttonAmount(20, 1000, 9999), 0);
    EXPECT_EQ(VeviPlusBetRules::buttonAmount(-1, 1000, 9999), 0);
}
