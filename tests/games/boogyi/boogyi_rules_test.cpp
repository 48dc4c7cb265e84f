/*
 * Checks the card game's rules as plain functions: bet amounts, hand results, card positions and
 * the timing of the result show, with no scene or window involved. The tests walk tables of
 * literal inputs and expected outputs, and print the failing row's inputs or label in most of the
 * larger tables. Hands start as rank lists, pass through the card code formula and the decoder,
 * and reach the rules as decoded cards, so the decoding is pinned by a test of its own. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/boogyi/rules/BoogyiRules.h"

namespace {

// Card codes: suit s (1..4) and rank r (2..14, ace 14).
int code(int suit, int rank) { return (suit - 1) * 13 + (rank - 1); }

// Turns ranks into cards, moving to the next suit for each one, so up to four equal ranks in one
// list are different cards. Each call starts at suit 1 again: {A, A, A} and {A, 8} built
// separately both hold the ace of suit 1.
std::vector<CardValue> cards(const std::vector<int>& ranks) {
    std::vector<CardValue> out;
    int suit = 1;
    for (int r : ranks) {
        out.push_back(CardCodes::decode(code(suit, r), RankConvention::AceHigh));
        suit = suit % 4 + 1;
    }
    return out;
}

// Ranks as the ace-high decoder gives them. The ace is 14 here, although the rules count it as 1.
constexpr int A = 14, J = 11, Q = 12, K = 13;

}  // namespace

// Guards the helpers the hand tests rest on: code(2, A) is 13 + 13 = 26 and must come back as suit
// 2, rank 14. The value then differs from the rank for the ace, 1, but not for the king, 13.
TEST(BoogyiRules, CardCodesDecodeAsTheTestExpects) {
    const CardValue ace = CardCodes::decode(code(2, A), RankConvention::AceHigh);
    EXPECT_EQ(ace.rank, 14);
    EXPECT_EQ(ace.suit, 2);
    EXPECT_EQ(BoogyiRules::value(ace), 1);
    EXPECT_EQ(BoogyiRules::value(CardCodes::decode(code(1, K), RankConvention::AceHigh)), 13);
}

// In the wide range the first 75 percent give 75 stakes, and the last quarter spreads the rest
// over 25 steps: at 80 that is 75000 + 125000 * 5 / 25 = 100000. In the narrow range 50 * 100000 /
// 150 = 33333 is cut to 33000, and 1 percent gives 666, which is raised to one stake. For the
// rounding rows, 75000 + 76500 / 25 = 78060 goes to 78000, while 75000 + 90000 / 25 = 78600 goes
// to 79000.
TEST(BoogyiRules, SliderAmountByPercent) {
    const struct {
        int percent;
        int64_t stake, max, amount;
    } cases[] = {
        // A wide range (200 stakes): one stake a percent, then linear to the top.
        {50, 1000, 200000, 50000},
        {75, 1000, 200000, 75000},
        {80, 1000, 200000, 100000},
        {97, 1000, 200000, 185000},
        {98, 1000, 200000, 200000},
        {100, 1000, 200000, 200000},
        {1, 1000, 200000, 1000},
        // Narrow (100 stakes): p/150 of the maximum in whole stakes.
        {50, 1000, 100000, 33000},
        {97, 1000, 100000, 64000},
        {1, 1000, 100000, 1000},
        {2, 1000, 100000, 1000},
        // A maximum below the stake: the stake, the maximum at the top.
        {2, 1000, 600, 1000},
        {60, 1000, 600, 1000},
        {97, 1000, 600, 1000},
        {98, 1000, 600, 600},
        // Rounding in the last quarter: down below half a stake, up from half.
        {76, 1000, 151500, 78000},
        {76, 1000, 165000, 79000},
        // No stake: nothing below the top, never a division by zero.
        {50, 0, 100000, 0},
        {50, -5, 100000, 0},
        {98, 0, 100000, 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoogyiRules::sliderAmount(c.percent, c.stake, c.max), c.amount)
            << c.percent << "% of " << c.max << " at stake " << c.stake;
    // A huge maximum does not overflow: whole stakes below the maximum.
    const int64_t huge = INT64_MAX / 2;
    // Covers the whole last quarter, 76 to 97, where the span times the step count would not fit
    // in 64 bits for the larger steps. An exact value is not compared; the bounds and the
    // whole-stake remainder would expose a wrapped result.
    for (int p = 76; p < 98; ++p) {
        const int64_t amount = BoogyiRules::sliderAmount(p, 1000, huge);
        EXPECT_GT(amount, 75000) << p;
        EXPECT_LT(amount, huge) << p;
        EXPECT_EQ(amount % 1000, 0) << p;
    }
    // A huge stake in a narrow range: p/150 of the maximum, exactly.
    const struct {
        // These maxima are about 50, 149 and 100 stakes, so all three rows use the p/150 rule;
        // 151.5 stakes in the table above is already wide.
        int percent;
        int64_t stake, max;
    } narrow[] = {{50, INT64_MAX / 100, INT64_MAX / 2}, {97, INT64_MAX / 149, INT64_MAX}, {3, INT64_MAX / 100, INT64_MAX}};
    for (const auto& c : narrow) {
        // 97 * INT64_MAX needs more than 64 bits, so the expected share is worked out in 128.
        // Dividing by the stake and multiplying back drops the part stake: 3 percent of the last
        // row is two whole stakes.
        const __int128 share = static_cast<__int128>(c.percent) * c.max / 150;
        const int64_t whole = static_cast<int64_t>(share / c.stake * c.stake);
        EXPECT_EQ(BoogyiRules::sliderAmount(c.percent, c.stake, c.max), whole < c.stake ? c.stake : whole)
            << c.percent << "% of " << c.max << " at stake " << c.stake;
    }
}

// The handle stays within 2 to 98, and 98 already yields the full maximum in the amount test, so
// the top remains reachable after snapping.
TEST(BoogyiRules, SliderSnapsBackIntoTwoToNinetyEight) {
    const struct {
        int in, out;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {50, 50}, {97, 97}, {98, 98}, {100, 98}};
    for (const auto& c : cases) EXPECT_EQ(BoogyiRules::snappedPercent(c.in), c.out) << c.in;
}

// The amount is quotient plus remainder, then capped: 1000003 / 8 is 125000 with 3 left, giving
// 125003, or 100000 under the lower cap. Divisor 3 would give 33 + 1 = 34 by that formula, but the
// row expects the maximum.
TEST(BoogyiRules, PresetsAddTheRemainderAndAreCapped) {
    const struct {
        int64_t money;
        int divisor;
        int64_t maxBet, amount;
    } cases[] = {
        {100, 8, 1000, 16},  // 12 + 4, not 13
        {100, 4, 1000, 25},
        {101, 2, 1000, 51},
        {1000003, 8, 10000000, 125003},
        {1000003, 8, 100000, 100000},
        {0, 8, 1000, 0},
        {100, 3, 77, 77},  // not a preset: the maximum
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoogyiRules::presetAmount(c.money, c.divisor, c.maxBet), c.amount) << c.money << "/" << c.divisor;
}

// The wide rows show the three ladders: 1, 2 and 5 stakes in a first round; the stake, the last
// bet and its double after a win; the stake, 1.5 and 2 times the last bet after a loss. A chip
// that reaches the maximum is cut to it and marked all-in, and the chips after it are hidden. With
// a maximum of 700 under a stake of 1000, the single chip shown is the middle one.
TEST(BoogyiRules, QuickBetChips) {
    using Plan = BoogyiRules::ChipPlan;
    const struct {
        const char* what;
        bool first, won;
        int64_t stake, lastBet, maxBet;
        std::array<int64_t, 3> amount;
        std::array<bool, 3> shown, allIn;
    } cases[] = {
        {"first round, third chip all-in", true, false, 1000, 0, 3000, {1000, 2000, 3000}, {true, true, true},
         {false, false, true}},
        {"first round, wide", true, false, 1000, 0, 900000, {1000, 2000, 5000}, {true, true, true},
         {false, false, false}},
        {"after a win", false, true, 1000, 2000, 900000, {1000, 2000, 4000}, {true, true, true},
         {false, false, false}},
        {"after a loss", false, false, 1000, 2000, 900000, {1000, 3000, 4000}, {true, true, true},
         {false, false, false}},
        {"after a win at the stake", false, true, 1000, 1000, 900000, {0, 1000, 2000}, {false, true, true},
         {false, false, false}},
        {"maximum below the stake", true, false, 1000, 0, 700, {0, 700, 0}, {false, true, false},
         {false, true, false}},
        {"second chip reaches the maximum", false, true, 1000, 5000, 4000, {1000, 4000, 0}, {true, true, false},
         {false, true, false}},
        {"loss: 1.5 times truncated", false, false, 1000, 1001, 900000, {1000, 1501, 2002}, {true, true, true},
         {false, false, false}},
        // Amounts past the int64 range stop at its top and so turn all-in.
        {"huge stake", true, false, INT64_MAX / 3, 0, INT64_MAX, {INT64_MAX / 3, INT64_MAX / 3 * 2, INT64_MAX},
         {true, true, true}, {false, false, true}},
        {"huge last bet after a loss", false, false, 1000, INT64_MAX - 1, INT64_MAX - 1, {1000, INT64_MAX - 1, 0},
         {true, true, false}, {false, true, false}},
        {"huge last bet after a win", false, true, 1000, INT64_MAX / 2 + 1, INT64_MAX - 1,
         {1000, INT64_MAX / 2 + 1, INT64_MAX - 1}, {true, true, true}, {false, false, true}},
    };
    for (const auto& c : cases) {
        const Plan p = BoogyiRules::chipPlan(c.first, c.won, c.stake, c.lastBet, c.maxBet);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(p.shown[i], c.shown[i]) << c.what << " chip " << i;
            EXPECT_EQ(p.allIn[i], c.allIn[i]) << c.what << " chip " << i;
            // The amount of a hidden chip is left open, so the zeros in those rows are not
            // compared.
            if (c.shown[i]) {
                EXPECT_EQ(p.amount[i], c.amount[i]) << c.what << " chip " << i;
            }
        }
    }
}

// The three must sum to a multiple of ten before the pair counts: 10 + 11 + 9 = 30 passes, and 13
// + 5 = 18 leaves 8 points. A pair that is also a multiple of ten reads BOOGY. Both BULAY rows
// total 10 over five small cards while their three sums to 6. Four aces give way to points when
// the three passes: 1 + 1 + 8 = 10 leaves the pair's 1 + 1 = 2.
TEST(BoogyiRules, HandKinds) {
    const struct {
        const char* what;
        std::vector<int> three, two;
        const char* kind;
    } cases[] = {
        {"four aces first", {A, A, A}, {A, 8}, "KING"},
        {"four aces, a later test passing", {A, A, 8}, {A, A}, "2"},
        {"boogy", {10, 3, 7}, {4, 6}, "BOOGY"},
        {"bulay", {A, 2, 3}, {2, 2}, "BULAY"},
        {"faces count their rank", {J, Q, 7}, {J, 9}, "BOOGY"},
        {"points from the pair", {10, J, 9}, {K, 5}, "8"},
        {"points: one", {2, 3, 5}, {A, 10}, "1"},
        {"nothing", {2, 3, 4}, {5, 6}, "FALSE"},
        {"a ten-sum three beats nothing", {A, 2, 7}, {A, A}, "2"},
        {"bulay, the three not a multiple of ten", {A, 2, 3}, {A, 3}, "BULAY"},
    };
    for (const auto& c : cases) {
        const std::vector<CardValue> three = cards(c.three), two = cards(c.two);
        std::vector<CardValue> hand = three;
        hand.insert(hand.end(), two.begin(), two.end());
        EXPECT_EQ(BoogyiRules::resultText(hand, two, three), c.kind) << c.what;
    }
}

TEST(BoogyiRules, CardsWithoutAFaceReachNoTest) {
    // Five face-down cards would sum to 0 and read BOOGY; they read nothing.
    std::vector<CardValue> backs(5);
    const std::vector<CardValue> three(backs.begin(), backs.begin() + 3), two(backs.begin() + 3, backs.end());
    EXPECT_EQ(BoogyiRules::boogyiRank(backs, two, three), BoogyiRules::kNone);
    EXPECT_EQ(BoogyiRules::resultText(backs, two, three), "");
    // The three sums to 20 and would pass by itself, so the fifth card, whose code lies past the
    // last real one, 52, is what must stop the result.
    std::vector<CardValue> mixed = cards({10, 3, 7, 4});
    mixed.push_back(CardCodes::decode(53, RankConvention::AceHigh));
    // Both parts point into mixed, so they are formed after the push_back, which may move the
    // elements.
    EXPECT_EQ(BoogyiRules::resultText(mixed, {mixed.data() + 3, 2}, {mixed.data(), 3}), "");
}

// Card 2 sits on the window's centre line, and the outer cards are 2.9 card widths away. In the
// hand layouts, cards 0 to 2 form one row and 3 and 4 a second one with lower z values, 49 and 50
// against 50 to 52, so cards 0 and 4 share a z.
TEST(BoogyiRules, CardLayout) {
    const float cw = 100.f, ch = 140.f;
    EXPECT_FLOAT_EQ(BoogyiRules::sortCard(2, 1280, 720, cw).x, 640.f);
    EXPECT_FLOAT_EQ(BoogyiRules::sortCard(0, 1280, 720, cw).x, 640.f - 290.f);
    EXPECT_FLOAT_EQ(BoogyiRules::sortCard(4, 1280, 720, cw).x, 640.f + 290.f);
    EXPECT_FLOAT_EQ(BoogyiRules::sortCard(4, 1280, 720, cw).y, 108.f);
    const struct {
        int i;
        float fanX, fanY, showX, showY;
        int degrees, z;
    } cases[] = {{0, -20.f, 0.f, -40.f, 0.f, -13, 50},
                 {1, 0.f, 0.f, 0.f, 0.f, 0, 51},
                 {2, 20.f, 0.f, 40.f, 0.f, 13, 52},
                 {3, 0.f, 61.6f, -20.f, 58.8f, -13, 49},
                 {4, 0.f, 61.6f, 20.f, 58.8f, 13, 50}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(BoogyiRules::thisPlayerCard(c.i, cw, ch).x, c.fanX) << c.i;
        EXPECT_FLOAT_EQ(BoogyiRules::thisPlayerCard(c.i, cw, ch).y, c.fanY) << c.i;
        EXPECT_FLOAT_EQ(BoogyiRules::showCard(c.i, cw, ch).x, c.showX) << c.i;
        EXPECT_FLOAT_EQ(BoogyiRules::showCard(c.i, cw, ch).y, c.showY) << c.i;
        EXPECT_EQ(BoogyiRules::gocQuay(c.i), c.degrees) << c.i;
        EXPECT_EQ(BoogyiRules::tableZ(c.i), c.z) << c.i;
    }
}

TEST(BoogyiRules, TableLineKeyByStake) {
    const struct {
        int64_t stake;
        const char* key;
        int64_t shown;
    } cases[] = {{999, "vevi2_infotable", 999},
                 {1000, "vevi2_infotable_k", 1},
                 {999999, "vevi2_infotable_k", 999},
                 {1500000, "vevi2_infotable_m", 1},
                 {0, "vevi2_infotable", 0}};
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a call that left the output unset would fail, also
        // for stake 0.
        int64_t shown = -1;
        EXPECT_STREQ(BoogyiRules::infoTableKey(c.stake, shown), c.key) << c.stake;
        EXPECT_EQ(shown, c.shown) << c.stake;
    }
}

// A loser delays the step to the winners by 2 seconds, and a winner delays the money by 2 more.
// The rest hangs on the money time: jackpot 2 seconds later, clear 3 and end 3.5, so with both
// present 5.5 leads to 9.
TEST(BoogyiRules, ResultSequenceLasts5To9Seconds) {
    const struct {
        bool loser, winner;
        float toWinners, money, end;
    } cases[] = {{false, false, 1.5f, 1.5f, 5.f}, {true, false, 3.5f, 3.5f, 7.f}, {true, true, 3.5f, 5.5f, 9.f},
                 {false, true, 1.5f, 3.5f, 7.f}};
    for (const auto& c : cases) {
        const BoogyiRules::Timeline t = BoogyiRules::timeline(c.loser, c.winner);
        EXPECT_FLOAT_EQ(t.toWinners, c.toWinners);
        EXPECT_FLOAT_EQ(t.money, c.money);
        EXPECT_FLOAT_EQ(t.jackpot, c.money + 2.f);
        EXPECT_FLOAT_EQ(t.clear, c.end - 0.5f);
        EXPECT_FLOAT_EQ(t.end, c.end);
    }
}
