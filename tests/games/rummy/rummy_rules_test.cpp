// The Rummy hand's grouping, tidy pass, regrouping, sliding and slots, and
// the name cut of the score board.

#include <gtest/gtest.h>

#include <vector>

#include "games/rummy/rules/RummyHand.h"
#include "table/rules/MeldRules.h"

namespace {
using G = RummyHand::Groups<int>;
int self(int c) { return c; }
}  // namespace

TEST(RummyHand, GroupingAfterTheDeal) {
    // Suit 1: 5, 2; suit 2: K (25); suit 3: 3 (28); two printed jokers.
    std::vector<int> hand = {4, 61, 25, 1, 28, 60};
    G groups = RummyHand::groupBySuit(hand, &self);
    // Suits in order, the second and third swapped, each joker apart.
    EXPECT_EQ(groups, (G{{1, 4}, {28}, {25}, {60}, {61}}));
    EXPECT_TRUE(RummyHand::sameCards(groups, hand));
    // The tidy pass joins neighbouring one-card groups pairwise.
    RummyHand::tidy(groups);
    EXPECT_EQ(groups, (G{{1, 4}, {28, 25}, {60, 61}}));

    std::vector<int> two = {7, 3};
    EXPECT_EQ(RummyHand::groupBySuit(two, &self), (G{{3, 7}}));
    std::vector<int> none;
    EXPECT_TRUE(RummyHand::groupBySuit(none, &self).empty());
}

TEST(RummyHand, TidyPass) {
    struct Case {
        G in, out;
    } cases[] = {
        {{{1}, {}, {2, 3}}, {{1}, {2, 3}}},
        {{{}, {1}, {2}}, {{1, 2}}},
        {{{1}, {2, 3}, {4}}, {{1}, {2, 3}, {4}}},  // one next to two stays
        {{{1}, {2}, {3}}, {{1, 2}, {3}}},
        {{{}}, {{}}},  // a lone empty group survives
        {{{1, 2}, {}}, {{1, 2}}},
    };
    for (auto& c : cases) {
        RummyHand::tidy(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(RummyHand, RegroupingKeepsEveryCardOnce) {
    const std::vector<int> hand = {1, 2, 3, 14, 15, 16, 27};
    G groups = {{1, 2, 3}, {14, 15, 16}, {27}};
    // A new group of 3 and 15 (picked in that order) goes first, reversed.
    RummyHand::makeGroup(groups, {3, 15});
    EXPECT_EQ(groups, (G{{15, 3}, {1, 2}, {14, 16}, {27}}));
    EXPECT_TRUE(RummyHand::sameCards(groups, hand));
    // Adding 15 and 27 to group 1 empties the last group.
    EXPECT_TRUE(RummyHand::addToGroup(groups, 1, {15, 27}));
    EXPECT_EQ(groups, (G{{3}, {1, 2, 15, 27}, {14, 16}}));
    EXPECT_TRUE(RummyHand::sameCards(groups, hand));
    // Out of range or nothing picked: nothing changes.
    const G before = groups;
    EXPECT_FALSE(RummyHand::addToGroup(groups, 3, {1}));
    EXPECT_FALSE(RummyHand::addToGroup(groups, 40, {1}));
    EXPECT_FALSE(RummyHand::addToGroup(groups, 0, {}));
    EXPECT_EQ(groups, before);
}

TEST(RummyHand, SlidingAlongTheRow) {
    G groups = {{1, 2}, {14, 15}};
    // Within a group: a swap.
    EXPECT_TRUE(RummyHand::slidePast(groups, 1, +1));
    EXPECT_EQ(groups, (G{{2, 1}, {14, 15}}));
    // Past the edge of the next group: joins it at that edge.
    EXPECT_TRUE(RummyHand::slidePast(groups, 1, +1));
    EXPECT_EQ(groups, (G{{2}, {14, 1, 15}}));
    // Leftwards it goes in before the edge card.
    EXPECT_TRUE(RummyHand::slidePast(groups, 14, -1));
    EXPECT_EQ(groups, (G{{14, 2}, {1, 15}}));
    // The ends of the row and an unknown card: nothing.
    EXPECT_FALSE(RummyHand::slidePast(groups, 14, -1));
    EXPECT_FALSE(RummyHand::slidePast(groups, 15, +1));
    EXPECT_FALSE(RummyHand::slidePast(groups, 99, +1));
    // The last card of a group leaving it erases the group.
    G pair = {{5}, {6, 7}};
    EXPECT_TRUE(RummyHand::slidePast(pair, 5, +1));
    EXPECT_EQ(pair, (G{{6, 5, 7}}));
}

TEST(RummyHand, SlotsStockAndSequences) {
    // 14 cards: card 0 at -6.5 steps, card 13 at +6.5; 13 cards: card 6 in
    // the middle.
    EXPECT_FLOAT_EQ(RummyHand::slotX(0, 14, 100.f, 10.f), 35.f);
    EXPECT_FLOAT_EQ(RummyHand::slotX(13, 14, 100.f, 10.f), 165.f);
    EXPECT_FLOAT_EQ(RummyHand::slotX(6, 13, 100.f, 10.f), 100.f);
    EXPECT_EQ(RummyHand::stockAfterDeal(2, 13), 82);
    EXPECT_EQ(RummyHand::stockAfterDeal(9, 13), 0);
    EXPECT_EQ(RummyHand::minSequences(2), 3);
    EXPECT_EQ(RummyHand::minSequences(4), 1);
    EXPECT_EQ(RummyHand::minSequences(7), 0);
}

TEST(RummyHand, NamesCutOnCharacterBoundaries) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"short", "short"},
        {"exactly10b", "exactly10b"},
        {"abcdefghijkl", "abcdefghij"},
        // "abcdefghi" then a two-byte e-acute: the cut drops the whole letter.
        {"abcdefghi\xc3\xa9xyz", "abcdefghi"},
        // A three-byte character across the cut.
        {"abcdefgh\xe1\xbb\x87z", "abcdefgh"},
        {"\xe1\xbb\x87\xe1\xbb\x87\xe1\xbb\x87\xe1\xbb\x87", "\xe1\xbb\x87\xe1\xbb\x87\xe1\xbb\x87"},
    };
    for (const auto& c : cases) EXPECT_EQ(RummyHand::cutName(c.in, 10), c.out) << c.in;
}
