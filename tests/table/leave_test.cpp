// Leaving the table: the back entry, the leave during a round, the change
// of table, the leave record and the bet-level tracking.
#include "TestTableView.h"
#include "core/GameConfigManager.h"
#include "core/ViewId.h"
#include "engine/scene/Sprite.h"
#include "frontend/GameListView.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "social/InvitePlayerView.h"
#include "ui/UiCallLog.h"

namespace {

// LeavePacket records kept by the traffic mirror (both its kinds).
size_t leaveRecords(const std::string& text = "") {
    // Matches the name first and then a substring of the data, so one call can count the records
    // of a given table and another those carrying a given field.
    size_t n = 0;
    for (const auto& r : ZRPSocketIO::getInstance()->listDataResend)
        if (r.name == "LeavePacket" && r.data.find(text) != std::string::npos) ++n;
    return n;
}

// The back entry is a toggle while a round runs: the first press sets isLeaveAfterRound and shows
// the icon, the second undoes both. With the flag off again, the round's end must send no
// autoExit, which is checked just after the one second given to handleFinishGame.
TEST_F(TableTest, BackTwiceDuringARoundSignsAndUnsignsWithoutLeaving) {
    open(8802);
    sit({"me", "a"});
    table->gameState = 1;
    table->onBackClick(nullptr);
    EXPECT_TRUE(table->isLeaveAfterRound);
    EXPECT_TRUE(table->autoExitIcon->isVisible());
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("minidice_sign_leave_table"));
    table->onBackClick(nullptr);
    EXPECT_FALSE(table->isLeaveAfterRound);
    EXPECT_FALSE(table->autoExitIcon->isVisible());
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("minidice_unsign_leave_table"));
    table->handleFinishGame(1.f);
    driver().advance(1.1f);
    EXPECT_EQ(sentCount("autoExit"), 0u);
    EXPECT_GE(logCount("Event Tracking:   ANDROID_ClickBack_8802"), 1u);
}

TEST_F(TableTest, BackWhileWaitingOrWatchingLeavesAtOnce) {
    for (int state : {0, 2}) {
        SCOPED_TRACE(state);
        // Emptied for each state, so that nothing logged in the first pass can count in the
        // second.
        engine::LogSink::getInstance().clear();
        open(8802);
        table->gameState = state;
        table->onBackClick(nullptr);
        EXPECT_EQ(sentCount("autoExit"), 1u);
        table->removeFromParent();
    }
}

// leave() in a round only waits: the table is still there two seconds later. Once handleFinishGame
// has brought gameState back to 0, the next try closes the table and hands its results to the home
// screen.
TEST_F(TableTest, LeaveDuringARoundClosesOnceTheRoundIsOver) {
    GameListView* home = env.openHome();
    home->setVisible(false);
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:9";
    // The list lives in a singleton, so records from earlier tests would be counted too.
    ZRPSocketIO::getInstance()->listDataResend.clear();
    open(8802);
    sit({"me", "a"});
    table->myPlayer->money = 4321;
    table->gameState = 1;
    ui()->leavePacketJson = R"({"tableid":12,"curGameID":8802})";
    // Turns null when the view goes, which the fixture's own pointer cannot show.
    engine::TreePtr<GameView> watch = table;
    table->leave();
    driver().advance(2.0f);
    ASSERT_NE(watch.get(), nullptr);
    EXPECT_EQ(ui()->gameView.get(), table);
    table->handleFinishGame(0.2f);
    driver().advance(0.2f);
    EXPECT_EQ(table->gameState, 0);
    // Tries come half a second apart (360 of them make three minutes), so one falls within this
    // wait.
    driver().advance(0.5f);
    EXPECT_EQ(watch.get(), nullptr);
    table = nullptr;
    driver().frames(2);
    EXPECT_EQ(ui()->gameView.get(), nullptr);
    EXPECT_TRUE(home->isVisible());
    // Back on the home screen (not in a lobby) after a table: view 7.
    EXPECT_EQ(session()->curView, GAMELISTVIEW);
    EXPECT_EQ(home->getUpdateListBetCount(), 1);
    // The money of the local seat, 4321, becomes the user's balance on closing.
    EXPECT_EQ(user()->ag, 4321);
    EXPECT_TRUE(DispatchEnv::logged("e========> GPManager->isEnoughAg"));
    EXPECT_EQ(leaveRecords(R"("tableid":12)"), 2u);  // detail and summary
    // The pending record is used up, so a later leave cannot emit it again.
    EXPECT_TRUE(ui()->leavePacketJson.empty());
    EXPECT_EQ(serviceSent("uag"), 1u);
}

// With no record pending, the leave still logs its "Data Leave: " line once but adds nothing to
// the mirror's list.
TEST_F(TableTest, LeaveWithoutAPendingRecordEmitsNothing) {
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:9";
    ZRPSocketIO::getInstance()->listDataResend.clear();
    open(8802);
    table->leave();
    table = nullptr;
    EXPECT_EQ(leaveRecords(), 0u);
    EXPECT_EQ(logCount("Data Leave: "), 1u);
}

// Both the ltable event and the leave answer write leavePacketJson, and the later one wins whole:
// the two records sent carry no "reason" from the first.
TEST_F(TableTest, AnLtableRecordIsReplacedByTheLeaveAnswersOne) {
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:9";
    ZRPSocketIO::getInstance()->listDataResend.clear();
    open(8802);
    sit({"me"});
    event(R"({"evt":"ltable","Name":"me","errorCode":3})");
    ASSERT_NE(ui()->leavePacketJson.find("\"reason\":3"), std::string::npos);
    ui()->leavePacketJson = R"({"tableid":12,"curGameID":8802})";  // as the leave answer writes it
    table->leave();
    table = nullptr;
    EXPECT_EQ(leaveRecords(), 2u);
    EXPECT_EQ(leaveRecords("reason"), 0u);
}

TEST_F(TableTest, ChangeTableOutsideARoundLeavesAndDuringOneIsRefused) {
    open(8802);
    sit({"me", "a"});
    table->gameState = 1;
    // Set beforehand, so that finding it false shows the refusal clears it. The refusal neither
    // sends autoExit nor signs up for a leave after the round.
    session()->isChangeTable = true;
    table->onDoiBanClick(nullptr);
    EXPECT_FALSE(session()->isChangeTable);
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("txt_intable"));
    EXPECT_EQ(sentCount("autoExit"), 0u);
    EXPECT_FALSE(table->isLeaveAfterRound);
    table->gameState = 0;
    table->onDoiBanClick(nullptr);
    EXPECT_TRUE(session()->isChangeTable);
    EXPECT_EQ(sentCount("autoExit"), 1u);
}

// The event goes out only for a level whose mark equals the table's bet of 1000 and whose need is
// above the user's money: 5000 is short of 10000, exactly 10000 is enough. The last row is as
// short of money as the first, but its mark of 2000 belongs to another bet.
TEST_F(TableTest, KickNotEnoughChipIsSentPerBetLevelTheUserCannotAfford) {
    struct Row {
        int64_t mark;
        int64_t need;
        int64_t userMoney;
        size_t sent;
    };
    const std::vector<Row> rows = {
        {1000, 10000, 5000, 1}, {1000, 10000, 10000, 0}, {1000, 10000, 20000, 0}, {2000, 10000, 5000, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.userMoney);
        // Tracking state and log are both reset per row, since each row expects its own exact
        // count.
        TrackingManager::resetForTests();
        engine::LogSink::getInstance().clear();
        LtvData level;
        level.mark = r.mark;
        level.ag = r.need;
        GameConfigManager::getInstance()->listLtvData = {level};
        open(8802);
        table->setGameConfig(1000, 12, 15);
        user()->ag = r.userMoney;
        table->leave();
        table = nullptr;
        EXPECT_EQ(logCount("Event Tracking:   ANDROID_KickNotEnoughChip_8802"), r.sent);
    }
}

TEST_F(TableTest, InviteOpensOnePopupAndAsksForTheList) {
    open(8802);
    table->setGameConfig(500, 12, 15);
    table->onInviteClick(nullptr);
    table->onInviteClick(nullptr);
    ASSERT_NE(table->invitePopup.get(), nullptr);
    EXPECT_EQ(table->invitePopup->getParent(), table);
    EXPECT_EQ(table->invitePopup->getLocalZOrder(), 300);
    size_t popups = 0;
    // Counts the children themselves, because invitePopup alone would not reveal a second popup.
    // The second click reuses the popup but asks for the list again, hence two "ivp" requests.
    for (engine::Node* child : table->getChildren()) popups += dynamic_cast<InvitePlayerView*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(popups, 1u);
    EXPECT_EQ(serviceSent("ivp"), 2u);
}

}  // namespace
