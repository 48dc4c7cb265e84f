// The Vevi2 table through the fake game server on 127.0.0.1: the join answer
// for game 1001 opens the Vevi2 screen; a banker's term, bets by button and
// by slider reach the server; leaving, changing table, rejoining a running
// round ("rjtable") and watching one ("vtable"). Waits on the reader thread
// are bounded wall-clock polls; game time moves only when the Director steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../games/vevi2/Vevi2Assets.h"
#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "fakeserver/FakeGameServer.h"
#include "frontend/GameListView.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JsonUtil.h"
#include "support/JsonEscape.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::Frame;

namespace {

// Checks how the client enters, leaves and returns to a table, and which requests reach the server
// on the way. The fixture logs ann in; openTable() then seats seven players, bankerTerm() makes
// bob the banker and betsOpen() starts a betting phase, so they are called in that order. The
// tests set some of the view's flags directly to reach a state without playing a whole round.
// Rejoining and watching differ in the snapshot: ann is in its seat list when she rejoins and
// missing when she watches.
constexpr int kTable = 57;
const std::vector<std::string> kOthers = {"bob", "cat", "dan", "eve", "fay", "gus"};

// Builds one seat object. The closing brace must stay the last character, because the rejoin and
// watch tests cut it off to append the hand's keys.
std::string seat(const std::string& name, long long money) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
}
// A snapshot event of evt whose "data" holds the stake, the table, the
// seats and extra keys.
std::string snapshot(const std::string& evt, const std::vector<std::string>& names, const std::string& more = "") {
    // more is pasted right after the seat list, so it has to begin with a comma when it isn't
    // empty. ann gets 200000, like her profile, and everyone else 900000.
    std::string seats;
    for (const std::string& n : names) seats += (seats.empty() ? "" : ",") + seat(n, n == "ann" ? 200000 : 900000);
    const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,"ArrP":[)" + seats +
                             "]" + more + "}";
    return R"({"evt":")" + evt + R"(","data":")" + escaped(body) + R"("})";
}
Bytes joinAnswer(int32_t tableId) { return fakeserver::frame(31, Body().i32(tableId).i8(0).u8(0).i32(0)); }
Bytes leaveAnswer(int32_t tableId) { return fakeserver::frame(37, Body().i32(tableId).u8(0).i32(0)); }

}  // namespace

class Vevi2FlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the assets and the login below work on the
        // environment it prepares.
        ClientFlowTest::SetUp();
        writeVevi2Assets(env->assets());
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":200000,\"Username\":\"ann\"}"})");
        ASSERT_TRUE(session->isLogin);
        // Must be set before any join answer is delivered, because that answer carries only the
        // table number.
        session->curGameId = 1001;
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    // Returns null once the view is gone or when another screen is open, so the tests check it
    // before use.
    Vevi2View* view() const { return dynamic_cast<Vevi2View*>(ui->gameView.get()); }
    engine::testing::Driver& driver() { return env->driver(); }

    // The game requests the client sent, read at the server for up to wait ms.
    std::vector<std::string> requests(const std::string& evt, int waitMillis = 300) {
        // The wait applies to each frame and not to the whole call: reading stops at the first gap
        // of waitMillis or after 50 frames. An empty answer therefore costs at least one full
        // wait.
        std::vector<std::string> out;
        for (int i = 0; i < 50; ++i) {
            Frame frame;
            if (!server.expectFrame(frame, waitMillis)) break;
            wire::GameTransport packet;
            // Frames of other kinds are taken off the queue and dropped, so a later call cannot
            // find them.
            if (frame.classId != 100 || !wire::parseGameTransport(frame, packet)) continue;
            rapidjson::Document d;
            if (JsonUtil::parse(packet.gamedata, d) && JsonUtil::getString(d, "evt") == evt)
                out.push_back(packet.gamedata);
        }
        return out;
    }
    static int64_t amountOf(const std::string& json) {
        rapidjson::Document d;
        // Both unreadable JSON and a missing amount give -1, which cannot be mistaken for a real
        // bet.
        return JsonUtil::parse(json, d) ? JsonUtil::getInt64(d, "M", -1) : -1;
    }

    void openTable() {
        deliver(joinAnswer(kTable));
        ASSERT_NE(view(), nullptr);
        std::vector<std::string> names = {"ann"};
        names.insert(names.end(), kOthers.begin(), kOthers.end());
        game(snapshot("stable", names));
        ASSERT_EQ(view()->players.size(), 7u);
        ASSERT_NE(view()->myPlayer, nullptr);
        EXPECT_EQ(view()->myPlayer->name, "ann");
    }
    // bob must already be seated, as the message also sets his money, from 900000 to 400000.
    void bankerTerm() {
        const std::string info = R"({"evt":"banker_info","userName":"bob","pot":500000,"gameRemain":3,"ag":400000})";
        game(info);
        ASSERT_EQ(view()->bankerName, "bob");
    }
    void betsOpen() {
        const std::string start = R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})";
        // Raised by hand so that seeing it cleared proves the message was handled, before any time
        // is spent waiting for the panel.
        view()->isBetTime = true;
        game(start);
        // Opening the bets clears the bet-marks flag.
        ASSERT_FALSE(view()->isBetTime) << "\"startdealer\" did not reach the table";
        // The bet panel is not expected at once, only after about a second of game time.
        driver().advance(1.1f);
        ASSERT_TRUE(view()->bgBet->isVisible());
    }
};

TEST_F(Vevi2FlowTest, BankerTermAndBetsByButtonAndBySlider) {
    openTable();
    bankerTerm();
    EXPECT_EQ(view()->bankerPot, 500000);
    EXPECT_EQ(view()->potValue, 500000);
    EXPECT_TRUE(view()->bgGameRemain->isVisible());
    EXPECT_EQ(view()->lbGameRemain->getString(), "3");
    driver().advance(1.1f);
    EXPECT_TRUE(view()->animBanker->isVisible());
    EXPECT_TRUE(view()->animNotice->isVisible());
    // Searching backwards from position 0 tests for a prefix, so the animation name may carry any
    // ending after banker3games.
    EXPECT_EQ(view()->animNotice->getCurrentAnimationName().rfind("banker3games", 0), 0u);
    EXPECT_EQ(view()->getPlayer("bob")->money, 400000);

    // By button.
    betsOpen();
    ASSERT_TRUE(driver().tap(view()->listBtnBet[0].get()));
    driver().step();
    std::vector<std::string> bets = requests("bm");
    // Exactly one request is required, so a tap that sends twice fails as well as one that sends
    // nothing.
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), 1000);
    // The panel closes on the tap itself; no answer to the bet has been delivered.
    EXPECT_FALSE(view()->bgBet->isVisible());

    // By slider: money 200000 against a pot of 500000.
    betsOpen();
    // The limit is the smaller of ann's money and the banker's pot. Her money is still 200000
    // because the first bet was never confirmed by the server.
    EXPECT_EQ(view()->maxBet, 200000);
    ASSERT_TRUE(driver().tap(view()->btnBetOpen.get()));
    driver().step();
    ASSERT_TRUE(view()->nodeSlide->isVisible());
    engine::ui::Slider* slider = view()->sliderBet;
    slider->setPercent(10);
    view()->percentChangedEvent(slider, 0);
    // The scale is not a plain share of the limit: 10 percent of 200000 would be 20000, while the
    // slider gives 10600.
    EXPECT_EQ(view()->currentBet, 10600);
    ASSERT_TRUE(driver().tap(view()->btnSlideConfirm.get()));
    driver().step();
    bets = requests("bm");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), 10600);
    EXPECT_FALSE(view()->nodeSlide->isVisible());

    // Dragging the ball up the upright slider.
    betsOpen();
    ASSERT_TRUE(driver().tap(view()->btnBetOpen.get()));
    driver().step();
    slider = view()->sliderBet;
    // Measured after the slider has opened, so the drag starts on the ball's current place.
    const engine::Vec2 ball = engine::testing::Driver::worldCenter(slider->getSlidBallRenderer());
    driver().drag(ball, ball + engine::Vec2(0.f, 200.f), 10);
    const int percent = slider->getPercent();
    EXPECT_GT(percent, 2);
    EXPECT_LT(percent, 98);
    // The percent reached depends on the layout, so the expected amount is computed from it and
    // not written as a number. The range check above makes sure the ball stopped short of both
    // ends.
    EXPECT_EQ(view()->currentBet, Vevi2BetRules::amountAt(percent, view()->slideBounds));
    const int64_t dragged = view()->currentBet;
    EXPECT_GT(dragged, 1000);
    ASSERT_TRUE(driver().tap(view()->btnSlideConfirm.get()));
    driver().step();
    bets = requests("bm");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_EQ(amountOf(bets[0]), dragged);
}

TEST_F(Vevi2FlowTest, LeavingAndChangingTable) {
    openTable();
    bankerTerm();
    // Someone leaves between rounds: his seat goes at once.
    game(R"({"evt":"ltable","Name":"gus"})");
    EXPECT_EQ(view()->getPlayer("gus"), nullptr);
    // And during a round: only when the next round is counted down.
    view()->isHandOver = false;
    game(R"({"evt":"ltable","Name":"fay"})");
    EXPECT_NE(view()->getPlayer("fay"), nullptr);
    // Starting the countdown is what removes the players who left during the round.
    view()->setReadyGame(5);
    EXPECT_EQ(view()->getPlayer("fay"), nullptr);
    view()->isHandOver = true;

    // Change table is refused in a round: nothing goes to the server.
    view()->gameState = 1;
    view()->onDoiBanClick(nullptr);
    EXPECT_FALSE(session->isChangeTable);
    // Proving that nothing was sent means sitting out the whole wait, hence the shorter 150 ms.
    EXPECT_TRUE(requests("autoExit", 150).empty());
    // After it (the open-table flag clear) it asks to leave.
    view()->gameState = 0;
    view()->isOpenTable = false;
    view()->onDoiBanClick(nullptr);
    EXPECT_TRUE(session->isChangeTable);
    EXPECT_EQ(requests("autoExit").size(), 1u);
    // Does not keep the view alive: it turns null when the view is destroyed, which lets the test
    // see when that happens.
    const engine::TreePtr<Vevi2View> watched(view());
    view()->countHandPlayed = 1;
    deliver(leaveAnswer(kTable));
    // The view outlives the leave answer by more than 4 s and is gone by 4.6 s.
    driver().advance(4.0f);
    EXPECT_NE(watched, nullptr);
    driver().advance(0.6f);
    EXPECT_EQ(watched, nullptr);
    EXPECT_EQ(ui->gameView, nullptr);
}

TEST_F(Vevi2FlowTest, RejoinARunningRoundAfterAReconnect) {
    openTable();
    bankerTerm();
    // The connection drops; the client logs in again and joins the table.
    socket->commonSocket->closeSocket();
    // The server must have seen the old connection close before the client logs in again.
    ASSERT_TRUE(server.expectClientClosed());
    // The balance is 1000 lower than at the first login, matching ann's bet of 1000 in the
    // snapshot below.
    loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":199000,\"Username\":\"ann\"}"})");
    session->curGameId = 1001;
    // The join answer is needed only if the table did not stay open through the new login.
    if (view() == nullptr) deliver(joinAnswer(kTable));
    ASSERT_NE(view(), nullptr);
    // The round's hands ride in the same "ArrP" list as the seats.
    std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,)"
                       R"("bankerInfoTransfer":{"userName":"bob","pot":497000,"gameRemain":2,"isNoLimit":false,"ag":400000},)"
                       R"("ArrP":[)" +
                       seat("ann", 199000).substr(0, seat("ann", 199000).size() - 1) +
                       R"(,"AGC":1000,"Arr":[12,40],"score":5,"rate":1,"cardType":""},)" +
                       seat("bob", 400000).substr(0, seat("bob", 400000).size() - 1) +
                       R"(,"AGC":0,"Arr":[0,0],"score":0,"rate":0,"cardType":""},)" +
                       seat("cat", 900000).substr(0, seat("cat", 900000).size() - 1) +
                       R"(,"AGC":2000,"Arr":[0,0],"score":0,"rate":0,"cardType":""}]})";
    const std::string rejoin = R"({"evt":"rjtable","data":")" + escaped(body) + R"("})";
    game(rejoin);
    EXPECT_EQ(view()->gameState, 1);
    // The snapshot replaces the seat list: seven players sat here before, and three are left.
    EXPECT_EQ(view()->players.size(), 3u);
    EXPECT_TRUE(view()->isReconnected);
    EXPECT_TRUE(view()->isDrawTime);
    // The codes come from ann's own entry; the other hands arrive as zeros.
    EXPECT_EQ(view()->listCardCode, (std::vector<int>{12, 40}));
    EXPECT_EQ(view()->bankerName, "bob");
    // The banker and the pot are read from the snapshot itself; no separate banker message is sent
    // after the reconnect.
    EXPECT_EQ(view()->bankerPot, 497000);
}

TEST_F(Vevi2FlowTest, WatchingARunningRound) {
    // openTable() is not used here, because it would seat ann and make her a player.
    deliver(joinAnswer(kTable));
    ASSERT_NE(view(), nullptr);
    const std::string body =
        R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":10000,)"
        R"("bankerInfoTransfer":{"userName":"bob","pot":500000,"gameRemain":3,"isNoLimit":false,"ag":400000},)"
        R"("ArrP":[)" +
        seat("bob", 400000).substr(0, seat("bob", 400000).size() - 1) + R"(,"AGC":0,"Arr":[0,0]},)" +
        seat("cat", 900000).substr(0, seat("cat", 900000).size() - 1) + R"(,"AGC":2000,"Arr":[0,0]}]})";
    const std::string watch = R"({"evt":"vtable","data":")" + escaped(body) + R"("})";
    game(watch);
    // Watching has its own state, 2, where the rejoined player above got 1.
    EXPECT_EQ(view()->gameState, 2);
    EXPECT_EQ(view()->bankerName, "bob");
    EXPECT_TRUE(view()->isDrawTime);
    EXPECT_FALSE(view()->isReconnected);
    EXPECT_TRUE(view()->listCardCode.empty());
    // A watcher is never the banker and gets no start or bet countdown.
    EXPECT_FALSE(view()->isLocalBanker());
    const std::string start = R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})";
    game(start);
    // Longer than the 1.1 s after which a seated player sees the bet panel, so its absence below
    // is not just a matter of timing.
    driver().advance(1.2f);
    EXPECT_EQ(view()->gameState, 2);
    EXPECT_EQ(view()->nodeCountdown->getChildrenCount(), 0u);
    EXPECT_FALSE(view()->bgBet->isVisible());
}
