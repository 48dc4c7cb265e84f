// The wallet's pure rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/LinkRule.h"
#include "wallet/WalletRules.h"

namespace {

// Serves both as the expected result of saturation and as a limit that caps nothing.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Characters other than digits are dropped before the number is read, so "12a3" gives 123 and
// "4,000" gives 4000. The value then saturates at the 64-bit maximum and is cut to the limit. A
// negative limit gives 0, not a negative amount.
TEST(WalletRules, TypedAmountsSaturateAndCap) {
    struct Case {
        const char* text;
        int64_t limit;
        int64_t expected;
    } cases[] = {
        {"12a3", 1000, 123},
        {"5000", 4000, 4000},
        {"4,000", 9000, 4000},
        {"0", 100, 0},
        {"", 100, 0},
        {"abc", 100, 0},
        {"1234567890123456789012345678901234567890", kMax, kMax},   // 40 digits
        {"1234567890123456789012345678901234567890", 777, 777},
        {"50", -5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WalletRules::cappedAmount(c.text, c.limit), c.expected) << c.text;
    // The two texts lie on either side of the edge: the first is exactly the largest 64-bit value,
    // the second is one more and must not wrap.
    EXPECT_EQ(WalletRules::digitsValue("9223372036854775807"), kMax);
    EXPECT_EQ(WalletRules::digitsValue("9223372036854775808"), kMax);
    EXPECT_FALSE(WalletRules::hasDigits("-,."));
}

// The VIP level is an index into the list, so four entries cover levels 0 to 3. The bonus is a
// percentage added to the chips: 1000000 with 20 gives 1200000.
TEST(WalletRules, VipBonusOutsideTheListIsZero) {
    const std::vector<int64_t> bonus = {0, 5, 10, 20};
    EXPECT_EQ(WalletRules::bonusForVip(bonus, 3), 20);
    EXPECT_EQ(WalletRules::chipsWithBonus(1000000, 20), 1200000);
    EXPECT_EQ(WalletRules::bonusForVip(bonus, 4), 0);
    EXPECT_EQ(WalletRules::bonusForVip(bonus, -1), 0);
    EXPECT_EQ(WalletRules::bonusForVip({}, 0), 0);
    // 10 percent of 999 is 99.9, which is cut to 99 before it is added.
    EXPECT_EQ(WalletRules::chipsWithBonus(999, 10), 1098);  // the bonus division truncates
    // Half the maximum with 500 percent on top is about three times the maximum, so the sum
    // saturates.
    EXPECT_EQ(WalletRules::chipsWithBonus(kMax / 2, 500), kMax);
}

TEST(WalletRules, VipBonusOfLargeFiguresIsExactOrSaturates) {
    const int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t chip, bonus, expected;
    };
    // Multiplying before dividing by 100 would overflow in the first row, although 80000000000000
    // * 5000 plus the chips fits. The second row needs every digit, which a double could not hold.
    // Negative chips saturate at the minimum, and -999 with 10 gives -1098 because -99.9 is cut
    // towards zero.
    const Case cases[] = {
        {80000000000000, 500000, 400080000000000000},  // the product alone leaves the 64-bit range
        {99, kMax, 9131138316486228147},
        {kMax, 1, kMax},
        {1000000, kMax, kMax},
        {-1000000, kMax, kMin},
        {kMin, 1, kMin},
        {-999, 10, -1098},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalletRules::chipsWithBonus(c.chip, c.bonus), c.expected) << c.chip << " " << c.bonus;
}

// A rate is written as its whole part and a fraction in quarters, so 2.75 becomes "2 3/4" and a
// zero whole part is left out. A rate off the quarters, such as 0.3, a negative fraction and a
// value too large for an integer give "0", while a negative whole number keeps its sign.
TEST(WalletRules, HandicapTexts) {
    struct Case {
        float rate;
        const char* text;
    } cases[] = {{0.f, "0"},      {0.25f, "1/4"},     {1.0f, "1"},     {1.25f, "1 1/4"}, {1.5f, "1 1/2"},
                 {2.5f, "2 1/2"}, {2.75f, "2 3/4"},   {0.75f, "3/4"},  {-0.5f, "0"},     {-0.25f, "0"},
                 {0.3f, "0"},     {-2.f, "-2"},       {1e30f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(WalletRules::convertRate(c.rate), c.text) << c.rate;
}

TEST(WalletRules, QuickChipsAndPayout) {
    // The start moves up exactly at 1000000 and at 10000000; one chip less stays on the lower
    // step.
    EXPECT_EQ(WalletRules::quickChipStart(999999), 1);
    EXPECT_EQ(WalletRules::quickChipStart(1000000), 2);
    EXPECT_EQ(WalletRules::quickChipStart(10000000), 3);
    EXPECT_EQ(WalletRules::quickChipValue(1), 100);
    EXPECT_EQ(WalletRules::quickChipValue(6), 10000000);
    // An index past the last chip gives 0.
    EXPECT_EQ(WalletRules::quickChipValue(7), 0);
    // 1.9 has no exact float form, so the product is compared with a tolerance.
    EXPECT_FLOAT_EQ(WalletRules::payout(250000, 1.9f), 475000.f);
}

TEST(WalletRules, LinksAndProviders) {
    EXPECT_TRUE(LinkRule::allows(LinkRule::Target::Opener, "https://m.example/agent"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(LinkRule::allows(LinkRule::Target::Opener, "HTTP://m.example/agent"));
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "intent://x", "https://", "tel:123"})
        EXPECT_FALSE(LinkRule::allows(LinkRule::Target::Opener, bad)) << bad;
    // Telco numbers start at 1 and provider indexes at 0, so 1 to 5 map to 0 to 4 and anything
    // outside gives -1.
    EXPECT_EQ(WalletRules::providerOfTelco(1), 0);
    EXPECT_EQ(WalletRules::providerOfTelco(5), 4);
    EXPECT_EQ(WalletRules::providerOfTelco(0), -1);
    EXPECT_EQ(WalletRules::providerOfTelco(6), -1);
    EXPECT_EQ(WalletRules::providerName(5), "");
    EXPECT_NE(WalletRules::providerName(4), "");
}

// The status alone does not settle the result. Status 0 can be cancelled with tecol 1 but not with
// 5 or 9, and status 3 offers the card and the chips with tecol 4 but is simply done with 5.
// Statuses 6 and 10 give an empty key.
TEST(WalletRules, CashOutRequestStates) {
    struct Case {
        int status, tecol;
        const char* key;
        bool cancel, getCard, buyChip;
    } cases[] = {
        {0, 1, "txt_pending", true, false, false},   {0, 5, "txt_pending", false, false, false},
        {1, 2, "txt_canceled", false, false, false}, {2, 3, "txt_reject", false, false, false},
        {3, 4, "txt_accepted", false, true, true},   {3, 5, "txt_done", false, false, false},
        {4, 1, "txt_done", false, false, false},     {5, 1, "txt_done", false, false, false},
        {9, 1, "txt_pending", false, false, false},  {6, 1, "", false, false, false},
        {10, 1, "", false, false, false},            {0, 9, "txt_pending", false, false, false},
    };
    for (const Case& c : cases) {
        const WalletRules::RequestState s = WalletRules::requestState(c.status, c.tecol);
        // Names the status and tecol pair in each failure below; the trace ends with this pass of
        // the loop.
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.tecol));
        EXPECT_EQ(s.textKey, c.key);
        EXPECT_EQ(s.cancel, c.cancel);
        EXPECT_EQ(s.getCard, c.getCard);
        EXPECT_EQ(s.buyChip, c.buyChip);
    }
    const WalletRules::RequestState emoney = WalletRules::requestState(3, 5);
    EXPECT_EQ(emoney.r, 66);
    EXPECT_EQ(emoney.g, 70);
    EXPECT_EQ(emoney.b, 89);
}

}  // namespace
