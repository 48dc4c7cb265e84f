// The daily-bonus popup: today's cell and the gray days, the amounts and
// extra badges from the calendar list, the claim and its reply.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "engine/scene/Sprite.h"
#include "progress/DailyBonus.h"

using namespace progresstest;

namespace {

// A flat list for seven days, where days 3, 5 and 7 are followed by their extra: 3000 then 300,
// 5000 then 500, 7000 then 700. That makes ten entries.
const std::vector<std::string> kTen = {"1000", "2000", "3000", "300", "4000", "5000", "500", "6000", "7000", "700"};

// The user's fields are set before the popup is added, so that it opens on these values. The list
// is taken by value and moved into the user.
DailyBonus* openBonus(DispatchEnv& env, int od, std::vector<std::string> list) {
    writePictures(env, {"img/popups/shop/icon_item_shop.png", "img/popups/shop/bkg_item.png",
                        "img/login/icon_extra_bonus.png", "img/popups/dailybonus/border_active.png"});
    openHome(env);
    user()->od = od;
    user()->pd = 1;
    user()->listDP = std::move(list);
    ui()->addPopupDailyBonus();
    env.core().driver().advance(0.5f);  // the open effect
    return DailyBonus::getInstance();
}

}  // namespace

// The raw day wraps into 1 to 7: 10 gives 3, 14 gives 7 and not 0, and -3 gives 4. Days before
// today are gray, while today and later ones are not.
TEST(DailyBonus, TodayFramedEarlierDaysGrayed) {
    const struct {
        int od;
        int today;
    } cases[] = {{10, 3}, {1, 1}, {14, 7}, {-3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.od);
        DispatchEnv env;
        DailyBonus* popup = openBonus(env, c.od, kTen);
        ASSERT_NE(popup, nullptr);
        for (int day = 1; day <= 7; ++day) {
            engine::Node* cell = named(env, "dayCell" + std::to_string(day), popup);
            ASSERT_NE(cell, nullptr) << day;
            EXPECT_EQ(named(env, "borderToday", cell) != nullptr, day == c.today) << day;
            EXPECT_EQ(cell->getColor() == engine::Color3B::GRAY, day < c.today) << day;
        }
    }
}

TEST(DailyBonus, AmountsAndExtrasFromTheFlatList) {
    DispatchEnv env;
    // Dropping the last entry removes day 7's extra, 700, and leaves the daily amounts in place,
    // so the popup has to cope with a list that ends early.
    std::vector<std::string> nine(kTen.begin(), kTen.end() - 1);
    DailyBonus* popup = openBonus(env, 1, nine);
    const char* amounts[] = {"1K", "2K", "3K", "4K", "5K", "6K", "7K"};
    for (int day = 1; day <= 7; ++day) {
        engine::Node* cell = named(env, "dayCell" + std::to_string(day), popup);
        EXPECT_EQ(labelText(named(env, "lbAmount", cell)), amounts[day - 1]) << day;
        engine::Node* extra = named(env, "lbExtra", cell);
        const char* expected = day == 3 ? "+\n300" : day == 5 ? "+\n500" : nullptr;  // day 7's is missing
        if (expected != nullptr) {
            EXPECT_EQ(labelText(extra), expected);
        } else {
            EXPECT_EQ(extra, nullptr) << day;
        }
    }
    DispatchEnv shortEnv;
    // With a single entry, day 2 has no amount and shows question marks, and the log reports the
    // count.
    DailyBonus* shortPopup = openBonus(shortEnv, 1, {"10"});
    EXPECT_EQ(labelText(named(shortEnv, "lbAmount", named(shortEnv, "dayCell2", shortPopup))), "???");
    EXPECT_TRUE(DispatchEnv::logged("daily bonus calendar holds 1 entries, not 10"));
}

TEST(DailyBonus, ClaimSendsTheRawDayAndClosesThenTheReplyCredits) {
    DispatchEnv env;
    DailyBonus* popup = openBonus(env, 10, kTen);
    ASSERT_NE(popup, nullptr);
    // Becomes null when the popup is destroyed, which a raw pointer could not show.
    engine::TreePtr<DailyBonus> held = popup;
    // Clears the requests logged while opening, so the later check sees just the claim.
    engine::LogSink::getInstance().clear();
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnReceive", popup)));
    env.core().driver().tap(named(env, "btnReceive", popup));  // again, while it closes: nothing more
    env.core().driver().advance(1.f);
    // The request carries the raw day 10, not the wrapped day 3, and the second tap adds no
    // further request.
    EXPECT_EQ(sentWith("\"dp\""), std::vector<std::string>{R"({"evt":"dp","day":10})"});
    EXPECT_EQ(DailyBonus::getInstance(), nullptr);
    EXPECT_EQ(held, nullptr);

    user()->ag = 100;
    DispatchEnv::dispatch(R"({"evt":"dp","AG":500})");  // after the popup closed
    // The reply's amount is added to the balance, 100 + 500, and does not replace it.
    EXPECT_EQ(user()->ag, 600);
    EXPECT_EQ(user()->pd, 0);
}

TEST(DailyBonus, SecondOpenReplacesTheFirst) {
    DispatchEnv env;
    engine::TreePtr<DailyBonus> first = openBonus(env, 2, kTen);
    ui()->addPopupDailyBonus();
    // No game time passes between the second open and this check, so the first popup has to go at
    // once, without a closing effect.
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(DailyBonus::getInstance(), nullptr);
    EXPECT_EQ(env.core().driver().findAllOf<DailyBonus>().size(), 1u);
}
