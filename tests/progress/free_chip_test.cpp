// The free-chips popup: the gold-mail request on opening, the rows built from
// the reward values and the gold mails, the online-time countdown, claims
// removing exactly their row, and the claim spinner.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "core/DataPopupManager.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "progress/DataFreeChip.h"
#include "progress/FreeChipView.h"
#include "ui/ProgressLayer.h"

using namespace progresstest;

namespace {

// The pictures are written before the home scene is built, and half a second is stepped so that
// the opening is over when the popup is returned. No gold-mail reply is given here, so the list
// stays empty until the test calls mailList; reward values set before that call are still picked
// up.
FreeChipView* openFreeChips(DispatchEnv& env) {
    writePictures(env, {"img/popups/freechip/0.png", "img/popups/freechip/1.png", "img/popups/freechip/3.png",
                        "img/popups/freechip/7.png"});
    openHome(env);
    ui()->addPopupFreeChip();
    env.core().driver().advance(0.5f);
    return FreeChipView::getInstance();
}

// A row without an lbText child is listed under its node name instead of being skipped. The result
// therefore has one entry per row, and an unexpected row of another layout still breaks an exact
// comparison.
std::vector<std::string> rowTexts(FreeChipView* popup) {
    std::vector<std::string> out;
    for (engine::ui::Widget* row : popup->listView->getItems()) {
        engine::Node* text = row->getChildByName("lbText");
        out.push_back(text != nullptr ? labelText(text) : row->getName());
    }
    return out;
}

// A gold-mail list reply; then the rows unfold.
void mailList(const std::string& rows) { DispatchEnv::dispatch(R"({"evt":"22","data":"[)" + rows + R"(]"})"); }
// Rows unfold one after another from scale 0, so a test steps past the whole sequence before it
// taps a button in one of them.
void unfolded(DispatchEnv& env) { env.core().driver().advance(0.7f); }

}  // namespace

TEST(FreeChips, OpeningAsksForGoldMailsAndTheListWaitsForTheReply) {
    DispatchEnv env;
    engine::LogSink::getInstance().clear();
    FreeChipView* popup = openFreeChips(env);
    ASSERT_NE(popup, nullptr);
    // The whole vector is compared, so a second list request on opening would fail as well as a
    // missing one.
    EXPECT_EQ(sentWith("\"15\""), std::vector<std::string>{R"({"evt":"15","T":12,"P":0})"});
    // Until the reply comes neither rows nor the empty notice may show, because an unanswered
    // request is not yet an empty list.
    EXPECT_TRUE(popup->listView->getItems().empty());
    EXPECT_FALSE(popup->lbEmpty->isVisible());
    mailList("");
    EXPECT_TRUE(popup->lbEmpty->isVisible());  // nothing waits
}

TEST(FreeChips, RowsInKindOrderThenGoldMails) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    // The values are set after opening and before the reply, which works because the rows are
    // built when the mail list arrives.
    config()->promotionInfo.A = 500;
    config()->promotionInfo.P = 1000;
    // The inner quotes are escaped because "data" is a string that itself holds JSON, not a nested
    // array.
    mailList(R"({\"Id\":9,\"AG\":70000,\"Msg\":\"gift\",\"From\":\"admin\"})");
    // The reward rows end in their amount with thousands separators, so 1000 reads 1,000. The gold
    // mail shows its Msg, not its AG of 70000.
    const std::vector<std::string> expected = {DispatchEnv::missing("txt_chip_receive") + "500",
                                               DispatchEnv::missing("txt_chip_not_enough_money") + "1,000", "gift"};
    EXPECT_EQ(rowTexts(popup), expected);
    const auto& rows = popup->listView->getItems();
    // At 0.25 s the first row has reached full scale while the third has not started, which tells
    // a staggered unfolding from a simultaneous one.
    env.core().driver().advance(0.25f);  // rows unfold one after another
    EXPECT_FLOAT_EQ(rows[0]->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(rows[2]->getScaleY(), 0.f);
    // Only the two reward rows are kept in this list; the gold mail makes a third visible row
    // without an entry here. The P row is second although its promotionType is 0, so the order
    // does not follow that number.
    ASSERT_EQ(config()->listDataFreeChip.size(), 2u);
    EXPECT_EQ(config()->listDataFreeChip[1]->promotionType, 0);
    EXPECT_FALSE(popup->lbEmpty->isVisible());
}

TEST(FreeChips, OnlineTimeRowFollowsTheHomeCountdown) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    config()->promotionInfo.O = 0;
    // 3725 s is 3600 + 120 + 5, hence 01:02:05. The label is still blank when the row is built and
    // is filled by the first one-second tick.
    config()->promotionInfo.T = 3725;
    config()->promotionInfo.NO = 2000;
    mailList("");
    ASSERT_NE(named(env, "rowOnlineTime", popup), nullptr);
    EXPECT_EQ(labelText(named(env, "lbTimeLeft", popup)), "");
    env.core().driver().advance(1.05f);
    EXPECT_EQ(labelText(named(env, "lbTimeLeft", popup)), "01:02:05");
    // 90000 s is 25 hours. The hours shown run modulo 24, so the next tick reads 01:00:00.
    config()->promotionInfo.T = 90000;
    env.core().driver().advance(1.f);
    EXPECT_EQ(labelText(named(env, "lbTimeLeft", popup)), "01:00:00");

    config()->promotionInfo.O = 2000;  // ready: a type-3 row and no countdown
    // Another reply rebuilds the list, and this time the new O gives a reward row in place of the
    // countdown.
    mailList("");
    EXPECT_EQ(named(env, "rowOnlineTime", popup), nullptr);
    EXPECT_EQ(rowTexts(popup), std::vector<std::string>{DispatchEnv::missing("txt_chip_login_receive") + "2,000"});
}

TEST(FreeChips, ClaimsRemoveExactlyTheirRow) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    config()->promotionInfo.A = 1;
    config()->promotionInfo.P = 2;
    config()->promotionInfo.V = 3;
    mailList("");
    unfolded(env);
    // The button is looked up again on each call because a claim shifts the rows below it. The
    // first buttonOf(1) is the P row; after that row is gone, the same index is the V row.
    auto buttonOf = [&](size_t row) { return popup->listView->getItems()[row]->getChildByName("btnReceive"); };
    // The log is emptied after the setup, so the counts below cover only what the claim sends.
    engine::LogSink::getInstance().clear();
    ASSERT_TRUE(env.core().driver().tap(buttonOf(1)));
    EXPECT_EQ(rowTexts(popup).size(), 2u);
    EXPECT_EQ(rowTexts(popup)[1], DispatchEnv::missing("txt_chip_view_video") + "3");
    EXPECT_EQ(sentWith("promotion"), std::vector<std::string>{R"({"evt":"promotion","T":0,"G":2})"});
    // The claim also sends one uag, the event that carries the player's balance.
    EXPECT_EQ(sentWith("uag").size(), 1u);
    EXPECT_NE(ui()->progressLayer, nullptr);
    env.core().driver().advance(0.9f);
    EXPECT_EQ(ui()->progressLayer, nullptr);  // the popup's own 0.8 s removal
    ASSERT_TRUE(env.core().driver().tap(buttonOf(1)));
    EXPECT_EQ(rowTexts(popup), std::vector<std::string>{DispatchEnv::missing("txt_chip_receive") + "1"});
}

TEST(FreeChips, GoldMailClaimNeverTakesTheUnreadCountBelowZero) {
    // From 2 the claim leaves 1; from 0 it must stay at 0 instead of becoming -1. Each count gets
    // a fresh environment.
    for (int unread : {2, 0}) {
        SCOPED_TRACE(unread);
        DispatchEnv env;
        FreeChipView* popup = openFreeChips(env);
        mailList(R"({\"Id\":9,\"AG\":70000,\"Msg\":\"gift\"})");
        unfolded(env);
        // The count is set after the reply and just before the tap, so the claim is the only step
        // left to change it.
        user()->countMailGold = unread;
        engine::LogSink::getInstance().clear();
        ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
        EXPECT_EQ(sentWith("\"Arr\""), std::vector<std::string>{R"({"evt":"15","T":2,"Arr":[9]})"});
        EXPECT_EQ(user()->countMailGold, unread > 0 ? unread - 1 : 0);
    }
}

TEST(FreeChips, AClaimedGoldMailIsClaimedOnce) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    // The same text is dispatched again later, standing for a server list that still contains the
    // claimed mail 9.
    const std::string both = R"({\"Id\":9,\"AG\":70000,\"Msg\":\"gift\"},{\"Id\":10,\"AG\":5,\"Msg\":\"other\"})";
    mailList(both);
    unfolded(env);
    engine::LogSink::getInstance().clear();
    ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
    // System-mail lists, repeated, rebuild the rows from what is still unclaimed.
    for (int i = 0; i < 2; ++i) DispatchEnv::dispatch(R"({"evt":"20","data":"[]"})");
    unfolded(env);
    // Mail 9 must be remembered as claimed by its Id. Removing just its row would not be enough,
    // since each list reply builds the rows anew.
    EXPECT_EQ(rowTexts(popup), std::vector<std::string>{"other"});
    // A gold-mail list the server made before the claim does not bring it back.
    mailList(both);
    unfolded(env);
    EXPECT_EQ(rowTexts(popup), std::vector<std::string>{"other"});
    ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
    // Each Id is sent once and in its own request, even though mail 9 arrived in two lists.
    EXPECT_EQ(sentWith("\"Arr\""),
              (std::vector<std::string>{R"({"evt":"15","T":2,"Arr":[9]})", R"({"evt":"15","T":2,"Arr":[10]})"}));
}

TEST(FreeChips, AClaimedRewardIsClaimedOnce) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    config()->promotionInfo.A = 500;
    config()->promotionInfo.P = 1000;
    mailList("");
    unfolded(env);
    engine::LogSink::getInstance().clear();
    ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
    // A mail list before the server's next reward values rebuilds the rows.
    DispatchEnv::dispatch(R"({"evt":"20","data":"[]"})");
    unfolded(env);
    // The A row stays away through the rebuild, so its 500 cannot be claimed twice, while the
    // unclaimed P row is kept.
    EXPECT_EQ(rowTexts(popup), std::vector<std::string>{DispatchEnv::missing("txt_chip_not_enough_money") + "1,000"});
    ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
    // T tells the server which reward is claimed, 1 for A and 0 for P, and G carries its amount.
    EXPECT_EQ(sentWith("promotion"), (std::vector<std::string>{R"({"evt":"promotion","T":1,"G":500})",
                                                               R"({"evt":"promotion","T":0,"G":1000})"}));
}

TEST(FreeChips, ClaimSpinnerGoesWithThePopup) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    config()->promotionInfo.A = 1;
    mailList("");
    unfolded(env);
    ASSERT_TRUE(env.core().driver().tap(popup->listView->getItems()[0]->getChildByName("btnReceive")));
    ASSERT_NE(ui()->progressLayer, nullptr);
    // The popup is closed right after the claim, and only 0.5 s is stepped. The spinner's timed
    // removal at 0.8 s is not yet due, so the closing itself has to take it down.
    popup->onBack({});
    env.core().driver().advance(0.5f);
    EXPECT_EQ(FreeChipView::getInstance(), nullptr);
    EXPECT_EQ(ui()->progressLayer, nullptr);
}

TEST(FreeChips, ClosingOffersTheUnreadMailNotice) {
    DispatchEnv env;
    FreeChipView* popup = openFreeChips(env);
    // The unread count and the flag are set before onBack because the notice is decided on
    // closing. The exact comparison allows this one dialog and no other.
    user()->countMailSystem = 1;
    ui()->isShowPopupFirst = true;
    popup->onBack({});
    env.core().driver().advance(0.5f);
    EXPECT_EQ(DispatchEnv::dialogs(), std::vector<std::string>{DispatchEnv::missing("has_mail_show_system")});
}
