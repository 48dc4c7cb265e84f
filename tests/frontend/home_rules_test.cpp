// The home screen's pure rules: the game-list order, the slot packing, the
// countdown texts, the offer step, the banner-button rule and the
// out-of-money buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "frontend/HomeRules.h"

namespace {

using home::BannerButton;
using home::MoneyAction;

// Game 1001 changes places with the first entry instead of pushing the rest back: {8802, 8044,
// 1001} becomes {1001, 8044, 8802}. The second step leaves 1001 out and sorts the others by
// falling play count.
TEST(HomeRules, Vevi2FirstThenByPlayCountKeepingTies) {
    const struct {
        std::vector<int32_t> list;
        std::map<int32_t, int32_t> counts;
        std::vector<int32_t> swapped;
        std::vector<int32_t> others;
    } cases[] = {
        {{8802, 1001, 8044}, {}, {1001, 8802, 8044}, {8802, 8044}},
        {{8802, 8044, 1001}, {}, {1001, 8044, 8802}, {8044, 8802}},
        {{1001, 8802, 8044, 8803}, {{8802, 5}, {8044, 5}, {8803, 9}}, {1001, 8802, 8044, 8803}, {8803, 8802, 8044}},
        {{8802, 8044}, {{8044, 1}}, {8802, 8044}, {8044, 8802}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> list = c.list;
        home::putVevi2First(list);
        EXPECT_EQ(list, c.swapped);
        const auto counts = c.counts;
        // Ordering works on the list after the swap, so ties follow the swapped order: with no
        // counts, the second case gives 8044 before 8802.
        EXPECT_EQ(home::orderByPlayCount(list, [&counts](int32_t id) {
                      auto it = counts.find(id);
                      // A game that was never counted ranks as 0 and is not dropped.
                      return it == counts.end() ? 0 : it->second;
                  }),
                  c.others);
    }
}

// The result has one entry per flag. Each shown button takes the next free slot, and a hidden one
// gets -1 without using a slot up.
TEST(HomeRules, ShownButtonsTakeTheSlotsWithoutGaps) {
    const std::vector<float> slots = {100.f, 200.f, 300.f, 400.f, 500.f};
    // gift code, clock, free chips, cash-out
    EXPECT_EQ(home::packSlots(slots, {true, true, true, true}), (std::vector<float>{100.f, 200.f, 300.f, 400.f}));
    // With the first button hidden, the second moves up to 100 and the others follow.
    EXPECT_EQ(home::packSlots(slots, {false, true, true, true}), (std::vector<float>{-1.f, 100.f, 200.f, 300.f}));
    EXPECT_EQ(home::packSlots(slots, {true, true, true, false}), (std::vector<float>{100.f, 200.f, 300.f, -1.f}));
}

TEST(HomeRules, CountdownTexts) {
    // A fixed time keeps the expected texts independent of the real clock.
    const int64_t now = 1704067200000LL;
    const struct {
        int64_t leftMs;
        const char* text;
    } cases[] = {
        {2 * 3600 * 1000LL, "End in: 01:55:00"},     // two hours minus five minutes
        {4 * 60 * 1000LL, "End in: 00:00:00"},       // inside the last five minutes
        {30 * 3600 * 1000LL, "End in: 05:55:00"},    // whole days dropped
        {-3600 * 1000LL, "End in: 00:00:00"},        // ended
        {300000 + 61500, "End in: 00:01:01"},
    };
    // Five minutes come off the time left before whole days are dropped: 30 hours become 29:55,
    // which shows as 05:55:00. Part seconds are cut, so 61.5 seconds show as 00:01:01.
    for (const auto& c : cases)
        EXPECT_EQ(home::endInText(now, static_cast<uint64_t>(now + c.leftMs)), c.text) << c.leftMs;
    // For the largest possible end time only the prefix is checked.
    EXPECT_EQ(home::endInText(now, UINT64_MAX).substr(0, 8), "End in: ");
    EXPECT_EQ(home::clockText(3660), "01:01:00");
    // The plain clock text drops whole days as well but takes no five minutes off: 26 hours and 5
    // seconds give 02:00:05.
    EXPECT_EQ(home::clockText(26 * 3600 + 5), "02:00:05");
    EXPECT_EQ(home::clockText(-4), "00:00:00");
}

TEST(HomeRules, OfferStepSkipsEndedOnesOnce) {
    const int64_t now = 1000;
    EXPECT_EQ(home::firstLiveOffer({500, 9000}, 0, now), 1);     // A ended, B shown
    EXPECT_EQ(home::firstLiveOffer({500, 1000}, 0, now), -1);    // all ended (end at now counts as ended)
    // The search begins at the given index and accepts it if still live, even though earlier
    // offers are live too.
    EXPECT_EQ(home::firstLiveOffer({9000, 9000, 9000}, 2, now), 2);
    EXPECT_EQ(home::firstLiveOffer({9000, 500, 500}, 1, now), 0);  // wraps round
    EXPECT_EQ(home::firstLiveOffer({9000}, 5, now), 0);            // an index past a shrunk list
    // An empty list has no index to wrap to, so it must give -1.
    EXPECT_EQ(home::firstLiveOffer({}, 0, now), -1);
}

// When n is 0 the answer is to retry whatever k is, unless m is 0 too, which keeps the button as
// it is. The values are signed, so a difference such as 1 - 5 stays -4.
TEST(HomeRules, BannerButtonSigned) {
    const struct {
        int64_t n, m, k;
        BannerButton want;
    } cases[] = {
        {2, 2, 1, BannerButton::Hide},
        {1, 2, 1, BannerButton::Show},
        {0, 2, 1, BannerButton::RetryLater},
        {0, 2, 0, BannerButton::RetryLater},
        {0, 0, 0, BannerButton::Keep},
        // More shown than records: unsigned sizes would wrap and poll for ever.
        {1, 1, 5, BannerButton::Hide},
        {0, 1, 5, BannerButton::RetryLater},
    };
    for (const auto& c : cases) EXPECT_EQ(home::bannerButton(c.n, c.m, c.k), c.want) << c.n << c.m << c.k;
}

// Shop comes before free chips when both are available. With just one of them Cancel fills the
// second place, and with neither no choice is shown.
TEST(HomeRules, OutOfMoneyButtons) {
    const struct {
        bool freeChips, payment, show;
        MoneyAction first, second;
    } cases[] = {
        {true, true, true, MoneyAction::Shop, MoneyAction::FreeChip},
        {true, false, true, MoneyAction::FreeChip, MoneyAction::Cancel},
        {false, true, true, MoneyAction::Shop, MoneyAction::Cancel},
        {false, false, false, MoneyAction::None, MoneyAction::None},
    };
    for (const auto& c : cases) {
        const home::OutOfMoneyChoice got = home::outOfMoneyChoice(c.freeChips, c.payment);
        EXPECT_EQ(got.show, c.show);
        EXPECT_EQ(got.first, c.first);
        EXPECT_EQ(got.second, c.second);
    }
    bool pay[7] = {false, true, false, false, false, true, true};
    EXPECT_FALSE(home::paymentChannelOn(pay));  // channels 1, 5 and 6 do not count
    // Channel 3 alone turns the answer to true, while the three set before it leave it false.
    pay[3] = true;
    EXPECT_TRUE(home::paymentChannelOn(pay));
}

TEST(HomeRules, NamesAndSelectionKinds) {
    EXPECT_TRUE(home::isGuestOrFacebookName("te.1704_dev"));
    EXPECT_TRUE(home::isGuestOrFacebookName("Fb.ann"));
    EXPECT_FALSE(home::isGuestOrFacebookName("ann"));
    // The two bytes between the letters form one UTF-8 character; changing either could corrupt
    // it.
    EXPECT_EQ(home::asciiLower("AnN\xC3\x89Z9"), "ann\xC3\x89z9");  // only A-Z
    // Games 8803 and 8818 count as play-now even at VIP 5. Game 8802 does so only at VIP 0 or when
    // the last argument is true.
    EXPECT_TRUE(home::isPlayNowSelection(8803, 5, false));
    EXPECT_TRUE(home::isPlayNowSelection(8818, 5, false));
    EXPECT_TRUE(home::isPlayNowSelection(8802, 0, false));
    EXPECT_TRUE(home::isPlayNowSelection(8802, 3, true));
    EXPECT_FALSE(home::isPlayNowSelection(8802, 1, false));
}

}  // namespace
