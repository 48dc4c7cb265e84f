// The bet slider's bounds, ticks and amounts and the bet row's buttons, on
// the pure rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "games/vevi2/rules/Vevi2BetRules.h"

namespace {

using Ticks = std::array<int64_t, 5>;

// Checks the bet arithmetic without a screen, from stake, pot and money to the amounts a player is
// offered. `bounds` gives the limits and five ticks, highest first, and `amountAt` turns a slider
// percent into an amount between those ticks. The row buttons take a separate path: `betValues`
// gives the fixed amounts, `buttonAmount` picks one by tag, and `buttonShown` decides whether it
// can be paid.
struct BoundsCase {
    const char* what;
    int64_t money, pot, stake;
    int64_t max;
    Ticks ticks;
    bool canConfirm;
};

TEST(Vevi2BetRulesTest, BoundsFollowThePotAndTheMoneyAndNeverExceedEither) {
    // The top is the smaller of money and pot. With 80,000 below 100 stakes, the ticks are its
    // quarters: 60,000, 40,000, 20,000. With 200,000 the lower ticks stay at 75, 50 and 25 stakes
    // and just the top grows. When money equals pot at 30,000, those same 75 and 50 stakes are cut
    // to 30,000.
    const BoundsCase cases[] = {
        {"money below 100 stakes, pot above", 80000, 500000, 1000, 80000, {80000, 60000, 40000, 20000, 1000}, true},
        // Five stakes would be above the pot: the pot is the top.
        {"pot at most five stakes", 1000000, 4000, 1000, 4000, {4000, 4000, 3000, 2000, 1000}, true},
        {"money above 100 stakes, pot higher", 200000, 300000, 1000, 200000, {200000, 75000, 50000, 25000, 1000}, true},
        {"pot above 100 stakes, money higher", 1000000, 300000, 1000, 300000, {300000, 75000, 50000, 25000, 1000}, true},
        {"pot below 100 stakes", 1000000, 50000, 1000, 50000, {50000, 37500, 25000, 12500, 1000}, true},
        {"money equals pot", 100000, 100000, 1000, 100000, {100000, 75000, 50000, 25000, 1000}, true},
        {"money equals pot, small", 30000, 30000, 1000, 30000, {30000, 30000, 30000, 25000, 1000}, true},
        {"pot exactly 100 stakes, money higher", 500000, 100000, 1000, 100000, {100000, 75000, 50000, 25000, 1000}, true},
        {"fractions round toward zero", 7, 1000, 1, 7, {7, 5, 3, 1, 1}, true},
        {"money below the stake", 999, 500000, 1000, 999, {999, 749, 499, 249, 999}, false},
        {"no pot", 5000, 0, 1000, 0, {0, 0, 0, 0, 0}, false},
        {"no stake", 5000, 5000, 0, 0, {0, 0, 0, 0, 0}, false},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Vevi2BetBounds b = Vevi2BetRules::bounds(c.stake, c.pot, c.money);
        // The minimum stays at the stake even when it cannot be paid: with 999 against 1,000 it
        // lies above the maximum, and `canConfirm` is what blocks the bet.
        EXPECT_EQ(b.min, c.stake);
        EXPECT_EQ(b.max, c.max);
        EXPECT_EQ(b.ticks, c.ticks);
        EXPECT_EQ(b.canConfirm, c.canConfirm);
        EXPECT_LE(b.max, c.money);
        EXPECT_LE(b.max, c.pot);
    }
}

TEST(Vevi2BetRulesTest, HugeAmountsDoNotOverflow) {
    const int64_t big = std::numeric_limits<int64_t>::max();
    const Vevi2BetBounds b = Vevi2BetRules::bounds(1000000000000000LL, big, big - 1);
    EXPECT_TRUE(b.canConfirm);
    EXPECT_EQ(b.max, big - 1);
    for (int p = 0; p <= 100; ++p) {
        const int64_t amount = Vevi2BetRules::amountAt(p, b);
        EXPECT_GE(amount, b.min) << p;
        EXPECT_LE(amount, b.max) << p;
    }
    // The fifth value is 20 stakes, far beyond int64 here, so it stops at the limit instead of
    // wrapping to a wrong amount.
    EXPECT_EQ(Vevi2BetRules::betValues(big / 3)[4], big);
    EXPECT_EQ(Vevi2BetRules::buttonAmount(Vevi2BetRules::kMaxBetTag, {}, big, big / 100), big);
}

TEST(Vevi2BetRulesTest, SliderPercentsInterpolateWithinTheirQuarter) {
    // Default ticks 100000, 75000, 50000, 25000, 1000.
    const Vevi2BetBounds b = Vevi2BetRules::bounds(1000, 100000, 100000);
    // Percent 3 lies in the lowest quarter: 1,000 + 24,000 * 3 / 25 = 3,880. The ends snap, so 2
    // still gives the minimum and 98 already gives the maximum.
    const std::pair<int, int64_t> cases[] = {{0, 1000},     {2, 1000},     {3, 3880},     {10, 10600},
                                             {25, 25000},   {26, 26000},   {50, 50000},   {60, 60000},
                                             {75, 75000},   {97, 97000},   {98, 100000},  {100, 100000}};
    for (const auto& [percent, amount] : cases) EXPECT_EQ(Vevi2BetRules::amountAt(percent, b), amount) << percent;
}

TEST(Vevi2BetRulesTest, SliderNeverOffersMoreThanThePotOrTheMoney) {
    // These pairs make the pot the limit, then the money, then both at once, with tops of 4,000,
    // 4,500 and 30,000.
    for (const auto& [money, pot] : {std::pair<int64_t, int64_t>{1000000, 4000}, {4500, 900000}, {30000, 30000}}) {
        const Vevi2BetBounds b = Vevi2BetRules::bounds(1000, pot, money);
        for (int p = 0; p <= 100; ++p) {
            EXPECT_LE(Vevi2BetRules::amountAt(p, b), std::min(money, pot)) << money << " " << pot << " " << p;
            EXPECT_GE(Vevi2BetRules::amountAt(p, b), 1000) << p;
        }
    }
}

TEST(Vevi2BetRulesTest, RowButtonsShowWhatThePlayerCanPay) {
    const std::vector<int64_t> values = Vevi2BetRules::betValues(1000);
    EXPECT_EQ(values, (std::vector<int64_t>{1000, 2000, 5000, 10000, 20000}));
    EXPECT_EQ(Vevi2BetRules::betValues(500), (std::vector<int64_t>{500, 1000, 2500, 5000, 10000}));
    struct Row {
        int64_t money;
        std::array<bool, 5> shown;
        int64_t maxBet;
        bool maxShown;
    };
    const Row rows[] = {
        {4999, {true, true, false, false, false}, 4999, true},
        {999, {false, false, false, false, false}, 999, false},
        {500000, {true, true, true, true, true}, 200000, true},
        {0, {false, false, false, false, false}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.money);
        for (int tag = 0; tag < 5; ++tag) {
            // The amount does not depend on the money; a button that costs too much keeps its
            // value and is merely hidden. With 4,999 the 5,000 button is the first to go.
            const int64_t amount = Vevi2BetRules::buttonAmount(tag, values, r.money, 1000);
            EXPECT_EQ(amount, values[static_cast<size_t>(tag)]);
            EXPECT_EQ(Vevi2BetRules::buttonShown(tag, amount, r.money, 1000), r.shown[static_cast<size_t>(tag)]) << tag;
        }
        // The top button offers the money up to 200 stakes: 500,000 gives 200,000. With 999 it
        // still holds 999, but that is below the stake, so it is hidden.
        const int64_t top = Vevi2BetRules::buttonAmount(Vevi2BetRules::kMaxBetTag, values, r.money, 1000);
        EXPECT_EQ(top, r.maxBet);
        EXPECT_EQ(Vevi2BetRules::buttonShown(Vevi2BetRules::kMaxBetTag, top, r.money, 1000), r.maxShown);
    }
    // A tag with no button behind it gives 0 and stays hidden, instead of reading past the five
    // values.
    EXPECT_EQ(Vevi2BetRules::buttonAmount(7, values, 100000, 1000), 0);
    EXPECT_FALSE(Vevi2BetRules::buttonShown(7, 0, 100000, 1000));
}

}  // namespace
