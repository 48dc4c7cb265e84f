// The Bau Cua pure rules: gates, winning gates, the broadcast's lists, chips,
// the chooser's kinds and the countdown.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/baucua/rules/BauCuaRules.h"

using namespace BauCuaRules;

namespace {
// Turns gate indices into sorted ids, so that a comparison doesn't depend on the order in which
// the winning gates are listed.
std::vector<int> idsOf(std::vector<int> indices) {
    std::vector<int> ids;
    for (int i : indices) ids.push_back(gateIds()[static_cast<size_t>(i)]);
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

// Ids 1 to 6 are the single faces and 7 to 21 the fifteen pairs, counted (1,2), (1,3) and so on up
// to (5,6). An index is a separate numbering: id 9 sits at index 14, so one can't be used for the
// other. Ids outside 1 to 21 give -1.
TEST(BauCuaGates, IdsIndicesAndPairs) {
    for (int id = 1; id <= 21; ++id) EXPECT_EQ(gateIds()[static_cast<size_t>(gateIndexOfId(id))], id);
    EXPECT_EQ(gateIndexOfId(9), 14);
    EXPECT_EQ(gateIndexOfId(0), -1);
    EXPECT_EQ(gateIndexOfId(22), -1);
    EXPECT_EQ(facesOfId(7), std::make_pair(1, 2));
    EXPECT_EQ(facesOfId(21), std::make_pair(5, 6));
    EXPECT_EQ(facesOfId(14), std::make_pair(2, 5));
}

// A face thrown twice counts once and makes no pair with itself: 2, 2, 5 wins gates 2, 5 and the
// pair 14, while 6, 6, 6 wins gate 6 alone. One die outside 1 to 6 voids the whole throw, even if
// the other two are valid.
TEST(BauCuaGates, WinningGatesOfDice) {
    struct Case {
        int d[3];
        std::vector<int> ids;
    } cases[] = {
        {{2, 2, 5}, {2, 5, 14}}, {{6, 6, 6}, {6}}, {{1, 3, 5}, {1, 3, 5, 8, 10, 17}}, {{0, 3, 5}, {}}, {{1, 7, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(winningGates(c.d[0], c.d[1], c.d[2])), c.ids) << c.d[0] << c.d[1] << c.d[2];
    // Singles come first, in face order.
    EXPECT_EQ(winningGates(2, 2, 5).front(), gateIndexOfId(2));
}

TEST(BauCuaBets, ListsArePairedAndCheckedEntryByEntry) {
    EXPECT_EQ(splitList("4;7"), (std::vector<std::string>{"4", "7"}));
    // A separator at the end adds no entry, but one at the start yields an empty first entry,
    // which keeps later positions in step.
    EXPECT_EQ(splitList("4;"), (std::vector<std::string>{"4"}));
    EXPECT_TRUE(splitList("").empty());
    EXPECT_EQ(splitList(";4"), (std::vector<std::string>{"", "4"}));
    int skipped = 0;
    std::vector<Bet> bets = pairBets("4;7", "1000;500", &skipped);
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0].gateIndex, gateIndexOfId(4));
    EXPECT_EQ(bets[1].amount, 500);
    EXPECT_EQ(skipped, 0);
    // A gate id of 9 is fine; 0, 22, text, a negative amount and the extra entry are not.
    bets = pairBets("9;22;x;0;3;5", "100;100;100;100;-5;200;300", &skipped);
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0].gateIndex, gateIndexOfId(9));
    EXPECT_EQ(bets[1].gateIndex, gateIndexOfId(5));
    EXPECT_EQ(skipped, 5);
    // The amount has 23 digits and doesn't fit 64 bits, so the bet is dropped. The count of
    // skipped entries may be left out.
    EXPECT_TRUE(pairBets("4", "99999999999999999999999").empty());
}

// Chips are pairs of amount and kind, largest first. A rest below 100 becomes one chip of kind 1
// with its odd amount: 1234 splits into 1000, 100, 100 and 34.
TEST(BauCuaChips, GreedySplitAndChooserKinds) {
    using Chips = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(splitChips(1234), (Chips{{1000, 3}, {100, 1}, {100, 1}, {34, 1}}));
    EXPECT_EQ(splitChips(150), (Chips{{100, 1}, {50, 1}}));
    EXPECT_EQ(splitChips(500), (Chips{{500, 2}}));
    EXPECT_TRUE(splitChips(0).empty());
    EXPECT_LE(splitChips(INT64_MAX).size(), 201u);  // bounded
    EXPECT_EQ(firstChooserKind(0), 1);
    EXPECT_EQ(firstChooserKind(999), 1);
    EXPECT_EQ(firstChooserKind(2000000), 4);
    EXPECT_EQ(firstChooserKind(60000000), 7);
}

// A tick takes off one second plus the time spent in the background: 30 with 5 away gives 30 - 5 -
// 1 = 24. Running turns false only on the tick that starts from 0.
TEST(BauCuaCountdown, TicksAndBackgroundTime) {
    Tick t = countdownTick(17, 0);
    EXPECT_EQ(t.left, 16);
    EXPECT_TRUE(t.running);
    t = countdownTick(1, 0);
    EXPECT_EQ(t.left, 0);
    EXPECT_TRUE(t.running) << "0 shows once";
    EXPECT_FALSE(countdownTick(0, 0).running);
    t = countdownTick(10, 20);
    EXPECT_EQ(t.left, 0) << "never below 0 after time in the background";
    EXPECT_EQ(countdownTick(30, 5).left, 24);
}
