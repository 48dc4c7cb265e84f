// The chip safe: its buttons by VIP level, the amount box, deposit and
// withdraw, the server's answers and the history.

#include <gtest/gtest.h>

#include "WalletTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "wallet/KetView.h"

namespace {

User* user() { return GamePlayManager::getInstance()->user; }

KetView* openSafe(WalletEnv& env) {
    KetView* safe = KetView::create(EFFECT_NONE);
    env.show(safe);
    env.driver().step();
    return safe;
}

TEST(ChipSafe, ButtonsFollowTheVipThreshold) {
    for (int vip : {10, 11}) {
        WalletEnv env;
        user()->vip = vip;
        KetView* safe = openSafe(env);
        EXPECT_EQ(countWith(env.newRequests(), R"({"idevt":300})"), 1u);
        // Read from the configuration, so the expected layout moves with the threshold instead of
        // being tied to one level.
        const bool all = vip >= GameConfigManager::getInstance()->vipWellplayShow;
        EXPECT_EQ(env.find("ketGift", safe) != nullptr, all) << vip;
        EXPECT_EQ(env.find("ketHistory", safe) != nullptr, all) << vip;
        engine::Node* deposit = env.find("ketDeposit", safe);
        engine::Node* withdraw = env.find("ketWithdraw", safe);
        // Positions are button centres. With all buttons shown, deposit and withdraw stand 1.1
        // button widths apart; otherwise each is pushed half a width plus 30 from the middle,
        // leaving 60 between their edges.
        const float mid = safe->nodeSafe->getContentSize().width / 2.f;
        const float half = deposit->getContentSize().width / 2.f;
        if (all) {
            EXPECT_NEAR(withdraw->getPositionX() - deposit->getPositionX(), 1.1f * 2.f * half, 0.01f);
        } else {
            EXPECT_NEAR(deposit->getPositionX(), mid - half - 30.f, 0.01f);
            EXPECT_NEAR(withdraw->getPositionX(), mid + half + 30.f, 0.01f);
        }
    }
}

// The expectations rely on the environment's starting balances, 4,000 in hand and 9,000 in the
// safe. The first limits a deposit, the second a withdrawal.
TEST(ChipSafe, AmountBoxKeepsDigitsAndCapsAtTheBalance) {
    WalletEnv env;
    KetView* safe = openSafe(env);
    env.tap("ketDeposit", safe);
    ASSERT_TRUE(safe->nodeSendWithdrawal->isVisible());
    EXPECT_FALSE(safe->nodeSafe->isVisible());
    // Typing appends to what the box holds and letters are dropped, so "12a3" gives 123 and a
    // following "45" makes 12345, which the cap turns into 4000. The text then holds a separator
    // that the next parse has to skip.
    env.type("ketAmount", "12a3");
    EXPECT_EQ(safe->moneyInput, 123);
    EXPECT_EQ(safe->editMoney->getText(), "123");
    env.type("ketAmount", "45");  // 12345 with 4,000 in hand
    EXPECT_EQ(safe->moneyInput, 4000);
    EXPECT_EQ(safe->editMoney->getText(), "4,000");
    // Forty digits saturate instead of throwing, then cap.
    env.type("ketAmount", std::string(40, '9'));
    EXPECT_EQ(safe->moneyInput, 4000);

    env.newRequests();
    env.tap("ketConfirm", safe);
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"idevt":301,"chip":4000})"});
    EXPECT_EQ(safe->moneyInput, 0);
    EXPECT_EQ(safe->editMoney->getText(), "");

    // Withdraw mode caps at the safe.
    env.tap("ketSendBack", safe);
    env.tap("ketWithdraw", safe);
    // isGuiTien carries the mode: while it is false, the limit comes from the safe and confirm
    // sends 302 instead of 301.
    EXPECT_FALSE(safe->isGuiTien);
    env.type("ketAmount", "99999");
    EXPECT_EQ(safe->moneyInput, 9000);
    env.tap("ketConfirm", safe);
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"idevt":302,"chip":9000})"});
}

TEST(ChipSafe, ErasedOrZeroAmountSendsNothingAndConfirmRechecksTheBalance) {
    WalletEnv env;
    KetView* safe = openSafe(env);
    env.tap("ketDeposit", safe);
    env.type("ketAmount", "0");
    env.tap("ketConfirm", safe);
    env.type("ketAmount", "25");
    auto* box = safe->editMoney.get();
    // Two deletions take "25" away one character at a time. moneyInput has to follow down to 0, or
    // confirm would still send an amount that the box no longer shows.
    box->openKeyboard();
    box->deleteBackward();
    box->deleteBackward();
    EXPECT_EQ(safe->moneyInput, 0);  // the erased amount is not the last one shown
    env.newRequests();
    env.tap("ketConfirm", safe);
    EXPECT_TRUE(env.newRequests().empty());

    // The chips in hand fell after typing: the request takes what is there.
    env.type("ketAmount", "3000");
    user()->ag = 1000;
    env.tap("ketConfirm", safe);
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"idevt":301,"chip":1000})"});
}

TEST(ChipSafe, RepliesRefreshTheBalancesAndTheHistory) {
    WalletEnv env;
    // The history button used below exists from the VIP threshold upwards, so the level is raised
    // before the view is built.
    user()->vip = 20;
    KetView* safe = openSafe(env);
    // Opening and leaving the deposit panel first leaves lbChipHandSend with the old balance,
    // which the reply must not overwrite while that panel is hidden.
    env.tap("ketDeposit", safe);
    env.tap("ketSendBack", safe);
    DispatchEnv::dispatch(R"({"idevt":301,"status":true,"chipuser":1500,"chipbank":11500,"msg":""})");
    EXPECT_EQ(safe->lbChipHand->getString(), "1,500");
    EXPECT_EQ(safe->lbChipBank->getString(), "11,500");
    EXPECT_NE(safe->lbChipHandSend->getString(), "1,500");  // refreshed only while its panel shows
    // This refusal carries no balance fields, so the 1500 from the previous reply stays, and its
    // message becomes a dialog.
    DispatchEnv::dispatch(R"({"idevt":302,"status":false,"msg":"no"})");
    EXPECT_EQ(user()->ag, 1500);
    EXPECT_EQ(DispatchEnv::dialogs().back(), "no");
    env.pressDialog();

    env.newRequests();
    env.tap("ketHistory", safe);
    EXPECT_TRUE(safe->nodeHistory->isVisible());
    EXPECT_EQ(countWith(env.newRequests(), R"({"idevt":500})"), 1u);
    // The list is text inside the reply, hence the escaped quotes. The second entry has no timeday
    // or timehour and still gets a row.
    DispatchEnv::dispatch(R"({"idevt":500,"data":"[{\"msg\":\"a\",\"timeday\":\"1/1\",\"timehour\":\"10:00\",\"chip\":5,\"chipchange\":0},{\"msg\":\"b\",\"chip\":0,\"chipchange\":-20}]"})");
    ASSERT_EQ(safe->listViewHistory->getItems().size(), 2u);
    // A change of 0 is written with a plus sign and in red, while a negative change keeps its own
    // minus.
    engine::Node* plus = env.driver().findByText("+0", safe->listViewHistory);
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->getColor(), engine::Color3B(255, 0, 0));
    ASSERT_NE(env.driver().findByText("-20", safe->listViewHistory), nullptr);
    DispatchEnv::dispatch(R"({"idevt":500,"data":"[]"})");
    EXPECT_TRUE(safe->listViewHistory->getItems().empty());
    env.tap("ketHistoryBack", safe);
    EXPECT_TRUE(safe->nodeSafe->isVisible());
    EXPECT_FALSE(safe->nodeHistory->isVisible());
}

}  // namespace
