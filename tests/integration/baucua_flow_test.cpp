// Whole Bau Cua rounds through the fake game server on 127.0.0.1, on the
// engine clock: the snapshot, the start banners and betting opening 5.01 s
// after "startgame", taps on gates sending bets, the bet broadcasts placing
// chips and lowering the seats' money, a withdrawal, the countdown, the
// dice with their history, the winning gates, collect and pay, the seats'
// results and the 20 s hold released at the end; and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "fakeserver/FakeGameServer.h"
#include "games/baucua/BauCuaView.h"
#include "games/baucua/HistoryDice.h"
#include "games/baucua/NodeMucCuoc.h"
#include "games/baucua/rules/BauCuaRules.h"
#include "invariants/TableInvariants.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Chip.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/Avatar.h"

namespace wire = fakeserver::packets;

namespace {
constexpr int kTable = 55;

std::string seat(const std::string& name, long long ag) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(ag) +
           R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true,"sIP":"10.9.8.7","id":5})";
}

std::string text(engine::Node* node) {
    std::string t;
    return node != nullptr && engine::testing::Driver::textOf(node, t) ? t : std::string("<none>");
}
}  // namespace

class BauCuaFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png : {"img/game/koprok/win1.png", "img/game/koprok/win2.png", "img/game/koprok/win2b.png",
                                "img/game/koprok/win3.png", "img/game/koprok/win4.png"})
            env->assets().write(png, assettest::makePng(100, 80));
        env->assets().write("img/game/koprok/bkg_table.png", assettest::makePng(1000, 500));
        env->assets().write("img/bkg_black.png", assettest::makePng(20, 20));
        for (int kind = 1; kind <= 15; ++kind)
            env->assets().write("img/chip/" + std::to_string(kind) + ".png", assettest::makePng(64, 64));
        env->assets().write("img/chip/borde_highlight.png", assettest::makePng(70, 70));
        env->assets().write("img/chathistory/bg_zin.png", assettest::makePng(300, 200));
        env->assets().write("img/game/koprok/history/downuporiented.png", assettest::makePng(40, 28));
        env->assets().write("img/game/koprok/dice.png", assettest::makePng(90, 90));
        env->assets().write("img/game/koprok/bgrule.png", assettest::makePng(400, 300));
        env->assets().write("img/game/koprok/list_guide.png", assettest::makePng(700, 1200));
        env->assets().write("img/popups/base/btn_close.png", assettest::makePng(60, 60));
        const char* banner = R"({"skeleton":{"width":300,"height":100},"animations":{"animation":{},"eng":{}}})";
        env->assets().write("animation/startbaucua/batdau.json", banner);
        env->assets().write("animation/start_bet/batdaucuoc.json", banner);
        env->assets().write("animation/shake/anim_xucxac.json",
                            R"({"skeleton":{"width":200,"height":200},"animations":{"xocdia":{},"mobat":{}}})");
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en",
            R"({"ConfigClient":{"minidice_sign_leave_table":"Leaving after the round","minidice_unsign_leave_table":"Staying"}})");
        ConfigLoader::getInstance()->loadLookupData();
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    BauCuaView* table() const { return dynamic_cast<BauCuaView*>(ui->gameView.get()); }
    engine::testing::Driver& driver() { return env->driver(); }
    float hold() const { return session->listDelayEvt.empty() ? -1.f : session->listDelayEvt.front().timeDelay; }
    Player* seatOf(const std::string& name) const { return table()->getPlayer(name); }

    BauCuaView* join(int secondsLeft = 0) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":500000,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 8803;
        deliver(fakeserver::frame(31, fakeserver::Body().i32(kTable).i8(0).u8(0).i32(0)));
        if (table() == nullptr) return nullptr;
        game(R"({"evt":"stable","data":")" +
             escaped(R"({"M":100,"Id":55,"T":)" + std::to_string(secondsLeft) + R"(,"ArrP":[)" + seat("ann", 500000) +
                     "," + seat("bob", 200000) + "]}") +
             R"("})");
        return table();
    }
    size_t chipsOn(int gateId) const {
        const int index = BauCuaRules::gateIndexOfId(gateId);
        return static_cast<size_t>(std::count_if(table()->listChipOnTable.begin(), table()->listChipOnTable.end(),
                                                 [&](const auto& c) { return c != nullptr && c->getTag() == index; }));
    }
    // A round started and betting open, with a bet of ann (1,000 on gate id
    // 4) and one of bob (500 on gate id 7).
    void startAndBet() {
        game(R"({"evt":"startgame"})");
        driver().advance(6.f);
        game(R"({"evt":"bet","N":"ann","Num":"4","M":"1000"})");
        game(R"({"evt":"bet","N":"bob","Num":"7","M":"500"})");
    }
    void checkInvariants(const char* at) {
        for (Player* p : table()->players) EXPECT_GE(p->money, 0) << at << " " << p->name;
        EXPECT_GE(session->user->ag, 0) << at;
        EXPECT_GE(table()->timeCountDown, 0) << at;
        EXPECT_EQ(checkTableInvariants(table()), std::vector<std::string>()) << at;
    }
};

TEST_F(BauCuaFlowTest, WholeRoundBetsDiceCollectAndPay) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Bau Cua table";
    ASSERT_NE(seatOf("ann"), nullptr);
    ASSERT_EQ(view->myPlayer, seatOf("ann"));
    EXPECT_FALSE(view->isCanBet) << "\"T\" 0: betting closed";
    ASSERT_TRUE(driver().tap(view->listGate[0].get()));  // closed: nothing sent

    game(R"({"evt":"startgame"})");
    EXPECT_EQ(view->timeCountDown, 17) << "no \"time\": 23 - 6";
    driver().advance(4.8f);  // the delivery stepped 0.1 s already
    EXPECT_FALSE(view->isCanBet);
    driver().advance(0.2f);
    EXPECT_TRUE(view->isCanBet) << "betting opens 5.01 s after startgame";
    driver().advance(1.0f);
    EXPECT_EQ(text(view->lblTime.get()), "16");
    EXPECT_TRUE(view->animClock->isVisible());

    // A tap on gate id 4 (index 0) asks for the chooser's amount.
    view->selectedBet = 1000;
    ASSERT_TRUE(driver().tap(driver().findByName("baucua.gate4", view)));
    rapidjson::Document bet = request("bet");
    EXPECT_EQ(JsonUtil::getString(bet, "M"), "1000");
    EXPECT_EQ(JsonUtil::getString(bet, "N"), "4");
    EXPECT_TRUE(view->listChipOnTable.empty()) << "the chips come with the broadcast";

    game(R"({"evt":"bet","N":"ann","Num":"4;7","M":"1000;500"})");
    EXPECT_EQ(chipsOn(4), 1u);
    EXPECT_EQ(chipsOn(7), 1u);
    EXPECT_EQ(seatOf("ann")->money, 498500);
    EXPECT_EQ(view->myTotalBet, 1500);
    EXPECT_EQ(view->gameState, 1);
    auto* badge = view->listGate[0]->getChildByName("bgMyBet");
    EXPECT_TRUE(badge->isVisible());
    // Bob: a gate id of 9 and one of 22 (skipped), then his withdrawal.
    game(R"({"evt":"bet","N":"bob","Num":"9;22","M":"1234;100"})");
    EXPECT_EQ(chipsOn(9), 4u) << "1,000 + 100 + 100 + 34";
    EXPECT_EQ(seatOf("bob")->money, 200000 - 1234);
    game(R"({"evt":"unbet","N":"bob"})");
    EXPECT_EQ(chipsOn(9), 0u);
    EXPECT_EQ(seatOf("bob")->money, 200000) << "the withdrawn chips come back on his money";
    game(R"({"evt":"bet","N":"bob","Num":"5;3","M":"2000;100"})");

    // Dice 4, 1, 2: ids 1, 2, 4, 7 (1-2), 9 (1-4), 13 (2-4) win; 5 and 3 lose.
    const std::string data =
        escaped(R"([{"N":"ann","AG":501000,"M":1000,"level":4},)"
                R"({"N":"bob","AG":197900,"M":-2100,"level":3},{"N":"gone","AG":1,"M":1,"level":1}])");
    game(R"({"evt":"finish","dice1":4,"dice2":1,"dice3":2,"data":")" + data + R"("})");
    EXPECT_FLOAT_EQ(hold(), 20.f);
    EXPECT_FALSE(view->isCanBet);
    std::vector<int> ids;
    for (int index : view->lastWinningGates) ids.push_back(BauCuaRules::gateIds()[static_cast<size_t>(index)]);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 7, 9, 13}));
    driver().advance(2.1f);
    ASSERT_EQ(view->listHistory.size(), 1u);
    EXPECT_EQ(view->listHistory[0], (std::vector<int>{4, 1, 2}));
    driver().advance(3.0f);  // 5.01 s: the losing gates swept
    EXPECT_EQ(chipsOn(5), 0u);
    EXPECT_EQ(chipsOn(3), 0u);
    EXPECT_EQ(chipsOn(4), 1u);
    driver().advance(1.5f);  // 6.51 s: one twin per chip
    EXPECT_EQ(chipsOn(4), 2u);
    EXPECT_EQ(chipsOn(7), 2u);
    EXPECT_EQ(view->listChipOnTable.size(), 4u);
    driver().advance(1.5f);  // 8.01 s: chips home, seats' results
    EXPECT_TRUE(view->listChipOnTable.empty());
    EXPECT_EQ(seatOf("ann")->money, 501000);
    EXPECT_EQ(session->user->ag, 501000);
    EXPECT_EQ(seatOf("bob")->money, 197900);
    EXPECT_EQ(seatOf("ann")->level, 4);
    EXPECT_FALSE(badge->isVisible());
    // The winner's seat shows its win animation, the loser's its lose one.
    const auto slotOf = [&](const char* name) { return static_cast<size_t>(view->getDynamicIndexOf(seatOf(name))); };
    ASSERT_LT(slotOf("bob"), view->listAnimLose.size());
    EXPECT_TRUE(view->listAnimWin[slotOf("ann")]->isVisible());
    EXPECT_FALSE(view->listAnimLose[slotOf("ann")]->isVisible());
    EXPECT_TRUE(view->listAnimLose[slotOf("bob")]->isVisible());
    EXPECT_FLOAT_EQ(hold(), 20.f);
    driver().advance(3.2f);  // 11.01 s: the end-of-round step releases the hold
    EXPECT_FLOAT_EQ(hold(), 0.f);
    EXPECT_EQ(view->gameState, 0);
    EXPECT_FALSE(view->listAnimWin[slotOf("ann")]->isVisible()) << "hidden at the end of the round";
    checkInvariants("round end");
}

TEST_F(BauCuaFlowTest, SnapshotMidRoundCountdownAndBackground) {
    BauCuaView* view = join(12);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isCanBet) << "\"T\" 12: betting open at once";
    driver().advance(1.0f);
    EXPECT_EQ(text(view->lblTime.get()), "11");
    session->timeBgElapsed = 30;
    driver().advance(1.0f);
    EXPECT_EQ(view->timeCountDown, 0) << "never below 0 after time in the background";
    EXPECT_EQ(text(view->lblTime.get()), "0");
    driver().advance(1.0f);
    EXPECT_FALSE(view->animClock->isVisible());
    // A tap with seat money 0 sends nothing; the chooser never asks for more than the seat holds.
    seatOf("ann")->money = 0;
    const int before = static_cast<int>(view->listChipOnTable.size());
    ASSERT_TRUE(driver().tap(driver().findByName("baucua.gate6", view)));
    seatOf("ann")->money = 700;
    seatOf("ann")->updateMoney();
    view->selectedBet = 5000;
    ASSERT_TRUE(driver().tap(driver().findByName("baucua.gate6", view)));
    EXPECT_EQ(JsonUtil::getString(request("bet"), "M"), "700") << "the first bet out is the capped one";
    EXPECT_EQ(static_cast<int>(view->listChipOnTable.size()), before);
    checkInvariants("background");
}

// A broadcast of many huge bets draws a bounded number of chips; the seat's
// money, the withdrawal and the local bet labels still add up to the chips.
TEST_F(BauCuaFlowTest, ManyHugeBetsDrawBoundedChips) {
    BauCuaView* view = join(12);
    ASSERT_NE(view, nullptr);
    std::string num, m;
    for (int i = 0; i < 60; ++i) {
        num += (i ? ";" : "") + std::to_string(i % 2 == 0 ? 4 : 9);
        m += (i ? ";" : "") + std::string("900000000000000");
    }
    game(R"({"evt":"bet","N":"bob","Num":")" + num + R"(","M":")" + m + R"("})");
    game(R"({"evt":"bet","N":"ann","Num":")" + num + R"(","M":")" + m + R"("})");
    EXPECT_LE(view->listChipOnTable.size(), 300u + 2u * 21u);
    long long onTable = 0;
    for (const auto& chip : view->listChipOnTable) onTable += chip->getValue();
    EXPECT_EQ(onTable, 120LL * 900000000000000LL) << "the chips carry every bet";
    EXPECT_EQ(view->myTotalBet, 60LL * 900000000000000LL);
    long long mine = 0;
    for (const auto& chip : view->listMyChip) mine += chip->getValue();
    EXPECT_EQ(mine, view->myTotalBet);
    EXPECT_EQ(seatOf("bob")->money, 0);
    game(R"({"evt":"unbet","N":"bob"})");
    EXPECT_EQ(seatOf("bob")->money, 60LL * 900000000000000LL) << "the withdrawn chips come back whole";
    checkInvariants("many bets");
}

// One broadcast of several bets: the seat's money label rolls to what they
// leave, not to the figure of a longer run started for an earlier bet.
TEST_F(BauCuaFlowTest, SeveralBetsRunTheSeatsMoneyToWhatTheyLeave) {
    BauCuaView* view = join(12);
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"bet","N":"bob","Num":"4;7","M":"100000;5"})");
    EXPECT_EQ(seatOf("bob")->money, 99995);
    driver().advance(2.f);
    ASSERT_NE(seatOf("bob")->playerView, nullptr);
    EXPECT_EQ(text(seatOf("bob")->playerView->moneyLabel), StringUtil::formatNumber(99995LL));
    checkInvariants("several bets");
}

// Bets whose sums pass the int64 range (a chip that takes the bets past the
// table's chip count, the player's total, his refund) stop at its limit.
TEST_F(BauCuaFlowTest, BetSumsPastTheInt64RangeStopAtItsLimit) {
    BauCuaView* view = join(12);
    ASSERT_NE(view, nullptr);
    std::string num, m;
    for (int i = 0; i < 60; ++i) {
        num += (i ? ";" : "") + std::string("4");
        m += (i ? ";" : "") + std::string("900000000000000");
    }
    game(R"({"evt":"bet","N":"bob","Num":")" + num + R"(","M":")" + m + R"("})");
    game(R"({"evt":"bet","N":"ann","Num":")" + num + R"(","M":")" + m + R"("})");
    game(R"({"evt":"bet","N":"bob","Num":"4;4","M":"9000000000000000000;9000000000000000000"})");
    game(R"({"evt":"bet","N":"ann","Num":"4;4","M":"9000000000000000000;9000000000000000000"})");
    long long top = 0;
    for (const auto& chip : view->listChipOnTable) top = std::max(top, chip->getValue());
    EXPECT_EQ(top, INT64_MAX) << "a chip that took the bets";
    EXPECT_EQ(view->myTotalBet, INT64_MAX);
    game(R"({"evt":"unbet","N":"ann"})");
    EXPECT_GE(seatOf("ann")->money, 0);
    // Another seat's withdrawn chips, summed past the range.
    game(R"({"evt":"unbet","N":"bob"})");
    EXPECT_GE(seatOf("bob")->money, 0);
    checkInvariants("bets past the range");
}

TEST_F(BauCuaFlowTest, BadInputIsLoggedAndSkipped) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"startgame","time":30})");
    EXPECT_EQ(view->timeCountDown, 24);
    game(R"({"evt":"bet","N":"ann","Num":"9;4;;x","M":"100"})");  // shorter "M": one pair
    EXPECT_EQ(chipsOn(9), 1u);
    EXPECT_EQ(view->listChipOnTable.size(), 1u);
    game(R"({"evt":"bet","N":"nobody","Num":"4","M":"100"})");
    game(R"({"evt":"bet","N":"ann","Num":4,"M":"100"})");
    EXPECT_EQ(view->listChipOnTable.size(), 1u);
    game(R"({"evt":"unbet","N":"nobody"})");
    game(R"({"evt":"finish","dice1":9,"dice2":1,"dice3":2,"data":"not json"})");
    EXPECT_TRUE(view->lastWinningGates.empty());
    driver().advance(12.f);
    EXPECT_FLOAT_EQ(hold(), 0.f) << "a broken finish still releases the hold";
    EXPECT_TRUE(view->listChipOnTable.empty());
    EXPECT_TRUE(view->listHistory.empty());
    game(R"({"evt":"ltable","Name":"bob"})");
    game(R"({"evt":"chattable","Name":"bob","Data":"hi"})");
    checkInvariants("bad input");
}

// A repeat of a round's "finish" shows nothing again (no second history row,
// no second dice opening) and holds nothing; the next round's "finish", and
// one after a snapshot, are shown.
TEST_F(BauCuaFlowTest, RepeatedFinishIsShownOnce) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string finish = R"({"evt":"finish","dice1":4,"dice2":1,"dice3":2,"data":"[]"})";
    game(R"({"evt":"startgame"})");
    driver().advance(6.f);
    game(finish);
    driver().advance(12.f);
    ASSERT_EQ(view->listHistory.size(), 1u);
    ASSERT_FLOAT_EQ(hold(), 0.f);
    game(finish);
    driver().advance(3.f);
    EXPECT_EQ(view->listHistory.size(), 1u) << "a repeated result adds no history row";
    EXPECT_FLOAT_EQ(hold(), 0.f) << "a repeated result holds nothing";
    game(R"({"evt":"startgame"})");
    driver().advance(6.f);
    game(R"({"evt":"finish","dice1":5,"dice2":5,"dice3":6,"data":"[]"})");
    driver().advance(12.f);
    ASSERT_EQ(view->listHistory.size(), 2u);
    EXPECT_EQ(view->listHistory[1], (std::vector<int>{5, 5, 6}));
    // After a snapshot (a rejoin that missed the start) the result is shown.
    game(R"({"evt":"stable","data":")" +
         escaped(R"({"M":100,"Id":55,"T":0,"ArrP":[)" + seat("ann", 500000) + "," + seat("bob", 200000) + "]}") +
         R"("})");
    game(R"({"evt":"finish","dice1":1,"dice2":2,"dice3":3,"data":"[]"})");
    driver().advance(12.f);
    EXPECT_EQ(view->listHistory.size(), 3u);
    EXPECT_FLOAT_EQ(hold(), 0.f);
    checkInvariants("repeated finish");
}

// A round whose "finish" never came: the next "startgame" takes its chips,
// bet total and gate badges off the table, so they are neither shown nor
// paid with the next result.
TEST_F(BauCuaFlowTest, StartAfterAMissingFinishClearsTheLastBets) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    startAndBet();
    ASSERT_EQ(view->listChipOnTable.size(), 2u);
    ASSERT_TRUE(view->listGate[0]->getChildByName("bgMyBet")->isVisible());
    driver().advance(18.f);  // the betting time runs out; no "finish" comes
    game(R"({"evt":"startgame"})");
    driver().advance(1.f);
    EXPECT_TRUE(view->listChipOnTable.empty());
    EXPECT_TRUE(view->listMyChip.empty());
    EXPECT_EQ(view->myTotalBet, 0);
    EXPECT_FALSE(view->listGate[0]->getChildByName("bgMyBet")->isVisible());
    EXPECT_EQ(text(view->listGate[0]->getChildByName("lblMyBet")), "");
    checkInvariants("missing finish");
}

// The chooser's four typed buttons follow the money, the fifth bets all of
// it; a refresh keeps the selection and leaves the bet amount alone.
TEST_F(BauCuaFlowTest, ChooserFollowsTheMoneyAndKeepsItsSelection) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    NodeMucCuoc* chooser = view->nodeMucCuoc;
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->listButton.size(), 5u);
    EXPECT_EQ(chooser->selectedButton.get(), chooser->listButton[0].get()) << "the first button starts selected";
    EXPECT_NE(chooser->listButton[0]->getChildByName("border_chip"), nullptr);
    EXPECT_EQ(view->selectedBet, chooser->getSelectedGold());
    struct Case {
        long long money;
        std::vector<int> types;
        bool enabled;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4}, false}, Case{999, {1, 2, 3, 4}, true},
                          Case{2000000, {4, 5, 6, 7}, true}, Case{60000000, {7, 8, 9, 10}, true}}) {
        session->user->ag = c.money;
        chooser->updateValueCasinoCoins();
        std::vector<int> types;
        for (size_t i = 0; i < 4; ++i) types.push_back(chooser->listButton[i]->getTag());
        EXPECT_EQ(types, c.types) << c.money;
        EXPECT_EQ(chooser->listButton[4]->getTag(), 15) << c.money;
        EXPECT_EQ(chooser->listButton[0]->isEnabled(), c.enabled) << c.money;
        EXPECT_EQ(chooser->listButton[4]->isEnabled(), c.money != 0) << c.money;
    }
    const long long before = view->selectedBet;
    EXPECT_EQ(chooser->getSelectedGold(), 100000) << "the selected button now shows type 7";
    EXPECT_EQ(view->selectedBet, before) << "a refresh runs no callback";
    chooser->resetAffterBet();
    EXPECT_EQ(view->selectedBet, 100000);
    ASSERT_TRUE(driver().tap(chooser->listButton[4].get()));
    EXPECT_EQ(chooser->selectedButton.get(), chooser->listButton[4].get());
    EXPECT_EQ(chooser->listButton[0]->getChildByName("border_chip"), nullptr) << "one highlight";
    EXPECT_EQ(view->selectedBet, seatOf("ann")->money) << "type 15 bets the seat's money";
}

// Ten rows at most, the newest on top; the top band slides the list.
TEST_F(BauCuaFlowTest, HistoryKeepsTheLastTenAndSlidesOnATap) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    HistoryDice* history = view->historyDice;
    ASSERT_NE(history, nullptr);
    EXPECT_FLOAT_EQ(history->heightList, 456.f);
    for (int i = 0; i < 11; ++i) view->updateHistory(i % 6 + 1, 1, 2);
    ASSERT_EQ(history->listRow.size(), 10u);
    EXPECT_EQ(history->listRow.front()->getChildren()[0]->getTag(), 2) << "the first result is gone";
    EXPECT_EQ(history->listRow.back()->getChildren()[0]->getTag(), 5) << "the eleventh result";
    EXPECT_GT(history->listRow.back()->getPositionY(), history->listRow.front()->getPositionY()) << "newest on top";
    EXPECT_EQ(view->listHistory.size(), 10u);

    engine::Scale9Sprite* list = history->bgList;
    const float homeY = list->getPositionY();
    const engine::Vec2 band = history->convertToWorldSpace(list->getPosition() + engine::Vec2(30.f, -20.f));
    const engine::Vec2 below = history->convertToWorldSpace(list->getPosition() + engine::Vec2(30.f, -80.f));
    driver().touchDown(below);
    driver().touchUp(below);
    EXPECT_FALSE(history->isOpen) << "under the band, a closed list does nothing";
    driver().touchDown(band);
    driver().touchUp(band);
    EXPECT_TRUE(history->isOpen);
    EXPECT_FLOAT_EQ(history->spriteArrow->getScaleY(), -1.f);
    driver().advance(0.55f);
    EXPECT_FLOAT_EQ(list->getPositionY(), homeY + 456.f);
    const engine::Vec2 openBand = history->convertToWorldSpace(list->getPosition() + engine::Vec2(30.f, -300.f));
    driver().touchDown(openBand);
    driver().touchUp(openBand);
    EXPECT_FALSE(history->isOpen);
    driver().advance(0.55f);
    EXPECT_FLOAT_EQ(list->getPositionY(), homeY);
    checkInvariants("history");
}

// The start banner, the shake with the dice, then the betting-open banner;
// at the round end the shaker opens on the result.
TEST_F(BauCuaFlowTest, StartBannersShakeAndOpenRunOnTheClock) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->animStart.get(), nullptr);
    ASSERT_NE(view->animShake.get(), nullptr);
    ASSERT_NE(view->animStartBet.get(), nullptr);
    ASSERT_EQ(view->spriteDice.size(), 3u);
    EXPECT_EQ(view->spriteFace[0]->getParent(), view->spriteDice[0].get()) << "each face sits on its die";
    game(R"({"evt":"startgame"})");
    driver().advance(0.2f);
    EXPECT_EQ(view->animStart->getOpacity(), 255);
    EXPECT_EQ(view->animStart->getCurrentAnimationName(0), "animation");
    driver().advance(1.3f);
    EXPECT_LE(view->animStart->getOpacity(), 1) << "the banner fades after 1.2 s";
    driver().advance(0.7f);  // 2.2 s: the shake
    EXPECT_EQ(view->animShake->getCurrentAnimationName(0), "xocdia");
    driver().advance(0.4f);
    EXPECT_EQ(view->spriteDice[1]->getOpacity(), 255);
    EXPECT_EQ(view->spriteFace[1]->getOpacity(), 255);
    EXPECT_LT(view->spriteDice[1]->getPositionY(), view->spriteDice[0]->getPositionY()) << "one die on two";
    driver().advance(2.5f);  // 5.1 s: betting opens under its banner
    EXPECT_TRUE(view->isCanBet);
    EXPECT_EQ(view->animStartBet->getCurrentAnimationName(0), "animation");
    EXPECT_EQ(view->animStartBet->getOpacity(), 255);

    game(R"({"evt":"finish","dice1":3,"dice2":3,"dice3":6,"data":"[]"})");
    driver().advance(1.2f);
    EXPECT_EQ(view->animShake->getCurrentAnimationName(0), "mobat");
    EXPECT_EQ(view->spriteFace[2]->getTag(), 6);
    driver().advance(0.4f);
    EXPECT_EQ(view->spriteDice[2]->getOpacity(), 255);
    driver().advance(11.f);
    checkInvariants("banners");
}

// The rule panel on its dimmer; the close button and the dimmer close it.
// Other seats are drawn smaller; the board lies under the seats.
TEST_F(BauCuaFlowTest, RulePanelSeatViewsAndTheBoardUnderTheSeats) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(driver().findByName("baucua.ruleList", view));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 1u);
    for (const char* closer : {"baucua.ruleClose", "baucua.rule"}) {
        view->showRule();
        EXPECT_TRUE(view->layerRule->isVisible());
        engine::Node* node = driver().findByName(closer, view);
        ASSERT_NE(node, nullptr);
        if (std::string(closer) == "baucua.rule")
            driver().touchDown(engine::Vec2(20.f, 700.f)), driver().touchUp(engine::Vec2(20.f, 700.f));
        else
            ASSERT_TRUE(driver().tap(node));
        EXPECT_FALSE(view->layerRule->isVisible()) << closer;
    }

    ASSERT_NE(seatOf("bob")->playerView, nullptr);
    EXPECT_FLOAT_EQ(seatOf("bob")->playerView->avatar->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(seatOf("ann")->playerView->avatar->getScale(), 1.f) << "my own seat keeps its size";
    engine::Node* board = view->spriteTable;
    EXPECT_LE(board->getLocalZOrder(), seatOf("bob")->playerView->getLocalZOrder());
}

// A "startgame" repeated while the round's betting runs changes nothing: the
// chips, the bet total, the badges and open betting stay, and a withdrawal
// still gives the bets back.
TEST_F(BauCuaFlowTest, RepeatedStartWhileBettingKeepsTheRound) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    startAndBet();
    ASSERT_EQ(seatOf("ann")->money, 499000);
    game(R"({"evt":"startgame"})");
    driver().advance(1.f);
    EXPECT_EQ(view->listChipOnTable.size(), 2u);
    EXPECT_EQ(view->myTotalBet, 1000);
    EXPECT_TRUE(view->isCanBet) << "betting stays open";
    EXPECT_TRUE(view->listGate[0]->getChildByName("bgMyBet")->isVisible());
    game(R"({"evt":"unbet","N":"ann"})");
    EXPECT_EQ(seatOf("ann")->money, 500000) << "the withdrawal refunds the round's bets";
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    checkInvariants("repeated start");
}

// A money change that lands just after a round starts still refreshes the
// chooser: a player who had nothing gets live chips for that round.
TEST_F(BauCuaFlowTest, MoneyChangeJustBeforeStartRefreshesTheChooser) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    session->user->ag = 0;
    view->updateValueCasinoCoins();
    ASSERT_FALSE(view->nodeMucCuoc->listButton[0]->isEnabled());
    game(R"({"evt":"am","N":"ann","M":500000})");
    driver().advance(1.f);
    game(R"({"evt":"startgame"})");
    driver().advance(2.f);
    EXPECT_EQ(session->user->ag, 500000);
    EXPECT_TRUE(view->nodeMucCuoc->listButton[0]->isEnabled()) << "the chooser follows the new money";
    EXPECT_TRUE(view->nodeMucCuoc->listButton[4]->isEnabled());
}

// A result row without "AG" leaves the seat's money alone; a negative one is 0.
TEST_F(BauCuaFlowTest, ResultsWithoutMoneyKeepTheSeatsMoney) {
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"startgame"})");
    driver().advance(6.f);
    game(R"({"evt":"finish","dice1":1,"dice2":2,"dice3":3,"data":")" +
         escaped(R"([{"N":"ann","M":-1000,"level":4},{"N":"bob","AG":-5,"M":5,"level":2}])") + R"("})");
    driver().advance(12.f);
    EXPECT_EQ(seatOf("ann")->money, 500000);
    EXPECT_EQ(session->user->ag, 500000);
    EXPECT_EQ(seatOf("ann")->level, 4);
    EXPECT_EQ(seatOf("bob")->money, 0);
    checkInvariants("results without money");
}

// The corner gates are mirrored pictures with upright labels; the clock
// swings on each tick, the tick sounding half a second in.
TEST_F(BauCuaFlowTest, CornerGatesAreMirroredAndTheClockSwings) {
    env->assets().write("animation/demgio/clock.json",
                        R"({"skeleton":{"width":120,"height":120},"animations":{"animation":{}}})");
    BauCuaView* view = join();
    ASSERT_NE(view, nullptr);
    const struct {
        int index;
        float x, y;
    } corners[] = {{6, -1.f, 1.f}, {9, -1.f, -1.f}, {13, 1.f, -1.f}, {7, 1.f, 1.f}, {10, 1.f, 1.f}};
    for (const auto& c : corners) {
        engine::ui::Button* gate = view->listGate[static_cast<size_t>(c.index)].get();
        EXPECT_FLOAT_EQ(gate->getScaleX(), c.x) << c.index;
        EXPECT_FLOAT_EQ(gate->getScaleY(), c.y) << c.index;
        engine::Node* label = gate->getChildByName("lblMyBet");
        EXPECT_FLOAT_EQ(label->getScaleX(), c.x) << c.index;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.y) << c.index;
    }
    auto* clock = dynamic_cast<engine::SkeletonAnimation*>(view->animClock.get());
    ASSERT_NE(clock, nullptr);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    game(R"({"evt":"startgame","time":13})");  // a 7 s countdown
    driver().advance(5.8f);
    const size_t ticks = audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/baucua/clockTick.mp3");
    driver().advance(0.2f);  // the first tick: 6 s left
    EXPECT_EQ(text(view->lblTime.get()), "6");
    EXPECT_EQ(clock->getCurrentAnimationName(0), "animation");
    EXPECT_EQ(audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/baucua/clockTick.mp3"), ticks)
        << "the tick waits half a second";
    driver().advance(0.5f);
    EXPECT_EQ(audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/baucua/clockTick.mp3"),
              ticks + 1);
    const size_t hurry = audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/baucua/clockhurry.mp3");
    driver().advance(0.5f);  // 5 s left: the hurry sound at once
    EXPECT_EQ(audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/baucua/clockhurry.mp3"),
              hurry + 1);
}

// A snapshot taken in the betting time counts as the round's start: a late
// "startgame" of that round keeps its bets; once the time is over the next
// round's start is taken.
TEST_F(BauCuaFlowTest, SnapshotInTheBettingTimeCountsAsTheStart) {
    BauCuaView* view = join(12);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isCanBet);
    game(R"({"evt":"bet","N":"ann","Num":"4","M":"1000"})");
    game(R"({"evt":"startgame"})");
    driver().advance(1.f);
    EXPECT_EQ(view->listChipOnTable.size(), 1u);
    EXPECT_EQ(view->myTotalBet, 1000);
    EXPECT_TRUE(view->isCanBet);
    checkInvariants("late start after a snapshot");
    driver().advance(13.f);
    game(R"({"evt":"startgame"})");
    driver().advance(1.f);
    EXPECT_TRUE(view->listChipOnTable.empty()) << "the next round starts";
}
