// The first comparison, the result sequence with its settlement, and the
// old banker's payout.

#include "Vevi2HandFixture.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "table/BoxBetMoney.h"

namespace {

class Vevi2ResultTest : public Vevi2HandTest {
protected:
    BoxBetMoney* box(const std::string& name) {
        return view->listBoxBet[static_cast<size_t>(view->slotOf(seat(name)))].get();
    }
};

TEST_F(Vevi2ResultTest, PotRunOutSpreadsThePayoutsAndSettlesEverySeat) {
    sevenSeats();
    bets();
    deal();
    msg(R"({"evt":"finish","pot":0,"declarePlayerTransferList":[)" + entry("cat", 0, 199000, true) + "," +
        entry("dan", 2000, 201000, true) + "," + entry("eve", 1000, 200000, true) + "," +
        entry("fay", -1000, 198000, false) + "," + entry("ann", -1000, 198000, false) + "," +
        entry("gus", -1000, 198000, false) + "," + entry("bob", 0, 403000, true, "[9,22]", 1) + "," +
        entry("left", 500, 1, true) + "]}");
    float now = 0.f;  // seconds since "finish"; onFinish runs at 0.2 s
    auto until = [&](float t) {
        driver().advance(t - now);
        now = t;
    };
    until(0.1f);
    EXPECT_TRUE(DispatchEnv::toast().empty());
    until(0.25f);
    EXPECT_NE(DispatchEnv::toast().find("txt_pot_not_enough_chip"), std::string::npos);
    EXPECT_EQ(logCount("result entry for left skipped: not seated"), 1u);
    until(2.25f);  // reveals at 2.0 s
    const size_t fay = static_cast<size_t>(view->slotOf(seat("fay")));
    EXPECT_TRUE(view->listLose[fay]->isVisible());
    EXPECT_EQ(box("fay")->getValue(), 0);
    EXPECT_EQ(seat("fay")->listCard[0]->code, 1);
    EXPECT_EQ(seat("bob")->listCard[0]->code, 9) << "a player sees the banker's hand";
    EXPECT_EQ(seat("cat")->level, 4);
    EXPECT_EQ(chatRows("vevi2_you_lost"), 1u) << "the local loss goes to the chat at the reveal";
    EXPECT_EQ(chatRows("vevi2_card_ofbank"), 0u);
    // Winners are paid 1.5 s apart from 4.5 s: their bet boxes clear then.
    struct Step {
        float at;
        long long cat, dan, eve;
    };
    for (const Step& s : {Step{4.6f, 1000, 1000, 1000}, Step{4.75f, 0, 1000, 1000}, Step{6.25f, 0, 0, 1000},
                          Step{7.75f, 0, 0, 0}}) {
        until(s.at);
        EXPECT_EQ(box("cat")->getValue(), s.cat) << s.at;
        EXPECT_EQ(box("dan")->getValue(), s.dan) << s.at;
        EXPECT_EQ(box("eve")->getValue(), s.eve) << s.at;
    }
    until(10.15f);
    EXPECT_FALSE(view->isHandOver);
    until(10.25f);  // the end at 10.0 s
    EXPECT_TRUE(view->isHandOver);
    EXPECT_EQ(view->gameState, 0);
    until(12.15f);
    EXPECT_FALSE(view->listCardCode.empty());
    until(12.25f);  // the clean-up at 12.0 s
    EXPECT_TRUE(view->listCardCode.empty());
    EXPECT_EQ(chatRows("vevi2_card_ofbank"), 1u) << "the banker's cards at the clean-up";
    EXPECT_EQ(chatRows("vevi2_you_win"), 0u);
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 0u);
    EXPECT_FALSE(view->listLose[fay]->isVisible());
    // The money on every seat is the result's.
    const std::map<std::string, long long> money = {{"ann", 198000}, {"cat", 199000}, {"dan", 201000},
                                                    {"eve", 200000}, {"fay", 198000}, {"gus", 198000},
                                                    {"bob", 403000}};
    for (const auto& [name, ag] : money) EXPECT_EQ(seat(name)->money, ag) << name;
    EXPECT_EQ(session()->user->ag, 198000);
}

TEST_F(Vevi2ResultTest, ComparedSeatsAreSettledOnceAndNotRevealedAgain) {
    sevenSeats();
    bets();
    deal();
    msg(R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"cat","arr":[3,4],"rate":1,"score":7,"cardType":"","isShowMoney":true,"chipWin":-1000,"level":3},{"userName":"ann","arr":[12,40],"rate":1,"score":5,"cardType":"","isShowMoney":false,"chipWin":1000},{"userName":"bob","arr":[9,22],"rate":1,"score":1,"cardType":"","isShowMoney":false,"chipWin":0}]})");
    EXPECT_TRUE(view->animNotice->isVisible());
    EXPECT_EQ(seat("bob")->listCard[0]->code, 9) << "the banker's entry at once, shown to a compared player";
    driver().advance(2.1f);
    EXPECT_FALSE(view->animNotice->isVisible());
    driver().advance(1.0f);  // reveals 3.0 s after
    EXPECT_EQ(seat("cat")->listCard[0]->code, 3);
    EXPECT_EQ(seat("cat")->money, 198000) << "paid its loss now";
    EXPECT_TRUE(view->listLose[static_cast<size_t>(view->slotOf(seat("cat")))]->isVisible());
    msg(R"({"evt":"finish","pot":502000,"declarePlayerTransferList":[)" + entry("cat", -1000, 197000, false, "[30,31]") +
        "," + entry("bob", 1000, 401000, true, "[9,22]", 1) + "]}");
    driver().advance(2.1f);
    EXPECT_TRUE(view->animNotice->isVisible()) << "the second comparison notice";
    driver().advance(2.2f);  // onFinish at 2.2 s, reveals 2.0 s later
    EXPECT_EQ(seat("cat")->listCard[0]->code, 3) << "not revealed again";
}

TEST_F(Vevi2ResultTest, PayoutWaitsForTheEndOfTheResult) {
    sevenSeats();
    bets();
    deal();
    arrive(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("bob", 3000, 400000, true, "[9,22]", 1) +
           "]}");
    driver().advance(1.0f);
    arrive(R"({"evt":"banker_old_update","userName":"bob","ag":903000,"pot":503000})");
    driver().advance(4.6f);  // 5.6 s: the end comes at 0.2 + 5.5 s
    EXPECT_NE(seat("bob")->money, 903000);
    EXPECT_EQ(view->bankerName, "bob");
    driver().advance(0.4f);
    EXPECT_EQ(seat("bob")->money, 903000);
    EXPECT_TRUE(view->bankerName.empty());
    EXPECT_FALSE(view->bgBanker->isVisible());
    EXPECT_TRUE(view->animBankerWin->isVisible());
    driver().advance(2.4f);
    EXPECT_FALSE(view->animBankerWin->isVisible());
}

TEST_F(Vevi2ResultTest, ANothingPayoutOnlyTakesThePlateAway) {
    sevenSeats();
    msg(R"({"evt":"banker_old_update","userName":"bob","ag":1,"pot":0})");
    EXPECT_TRUE(view->bankerName.empty());
    EXPECT_FALSE(view->bgBanker->isVisible());
    EXPECT_FALSE(view->animBankerWin->isVisible());
    EXPECT_NE(seat("bob")->money, 1);
    EXPECT_EQ(view->nodeChip->getChildrenCount(), 0u);
}

TEST_F(Vevi2ResultTest, HandDisplayOfASeat) {
    sevenSeats();
    const size_t cat = static_cast<size_t>(view->slotOf(seat("cat")));
    view->setValueResult(static_cast<int>(cat), 8, 1, 2, "");
    EXPECT_TRUE(view->listVevi[cat]->isVisible());
    EXPECT_FALSE(view->listBgResult[cat]->isVisible());
    EXPECT_FALSE(view->listBonus[cat]->isVisible());
    view->setValueResult(static_cast<int>(cat), 8, 3, 3, "");
    EXPECT_FALSE(view->listVevi[cat]->isVisible());
    EXPECT_TRUE(view->listBgResult[cat]->isVisible());
    EXPECT_TRUE(view->listBonus[cat]->isVisible());
    // Ties: the ace beats the king; between two aces the higher suit.
    view->createVectorCardForPlayer("cat", {12, 13}, 0, 0, "", false);
    view->showBigestCard(seat("cat"));
    view->createVectorCardForPlayer("dan", {26, 13}, 0, 0, "", false);
    view->showBigestCard(seat("dan"));
    EXPECT_EQ(logCount("skipped"), 0u);
    // A watcher sees nothing on the local slot.
    view->gameState = 2;
    view->listBgResult[0]->setVisible(false);
    view->setValueResult(0, 5, 1, 2, "");
    EXPECT_FALSE(view->listBgResult[0]->isVisible());
    view->setValueResult(-1, 5, 1, 2, "");
    view->setValueResult(7, 5, 1, 2, "");
}


// The next round can start while the last result still runs: its countdown
// (and its bets and deal) come before the result's end and clean-up, which
// must then have run already and must not act on the new round.
TEST_F(Vevi2ResultTest, TheNextRoundStartsWhileTheLastResultStillRuns) {
    struct Case {
        const char* what;
        bool potRanOut;   // six winners paid 1.5 s apart: end at 15.7 s
        int countdownMs;  // "timeToStart" 3.5 s after "finish"
        int betMs;
        bool deals;       // the new deal lands before the old clean-up
    };
    const Case cases[] = {
        {"pot ran out, new deal", true, 3000, 5000, true},
        {"paid in full, new bets", false, 2000, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        sevenSeats();
        bets();
        deal();
        std::string list;
        for (const char* n : {"ann", "cat", "dan", "eve", "fay", "gus"})
            list += entry(n, c.potRanOut ? 0 : 1000, 201000, true) + ",";
        msg(std::string(R"({"evt":"finish","pot":)") + (c.potRanOut ? "0" : "497000") +
            R"(,"declarePlayerTransferList":[)" + list + entry("bob", 0, 400000, true) + "]}");
        driver().advance(3.5f);
        msg(R"({"evt":"timeToStart","timeAction":)" + std::to_string(c.countdownMs) + "}");
        EXPECT_EQ(seat("cat")->money, 201000) << "the last round is settled";
        EXPECT_EQ(view->gameState, 0);
        driver().advance(static_cast<float>(c.countdownMs) / 1000.f + 0.1f);
        bets(c.betMs);
        ASSERT_TRUE(box("cat")->isVisible());
        if (c.deals) {
            driver().advance(static_cast<float>(c.betMs) / 1000.f - 1.1f);
            deal();
            ASSERT_EQ(seat("cat")->listCard.size(), 2u);
        }
        driver().advance(c.deals ? 4.0f : 8.0f);  // past the old end and clean-up
        EXPECT_EQ(view->gameState, 1) << "the old result's end put a running round back to waiting";
        EXPECT_TRUE(box("cat")->isVisible()) << "the old clean-up hid the new bets";
        if (!c.deals) continue;
        EXPECT_EQ(seat("cat")->listCard.size(), 2u) << "the old clean-up dropped the new hand";
        EXPECT_EQ(view->listCardCode.size(), 2u) << "the old clean-up dropped my new codes";
        EXPECT_EQ(cardNodes(), 14u) << "the old clean-up emptied the card layer";
    }
}

// The old banker is paid when the result ends, however long the round in
// between takes (a rejoin keeps the round running), never before.
TEST_F(Vevi2ResultTest, PayoutOfARejoinedRoundWaitsForItsResult) {
    sevenSeats();
    msg(rejoin("[0,0]"));
    msg(R"({"evt":"banker_old_update","userName":"bob","ag":903000,"pot":503000})");
    driver().advance(40.f);
    EXPECT_EQ(view->bankerName, "bob") << "paid in the middle of the round";
    EXPECT_NE(seat("bob")->money, 903000);
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("bob", 0, 400000, true) + "]}");
    driver().advance(6.0f);
    EXPECT_TRUE(view->bankerName.empty());
    EXPECT_EQ(seat("bob")->money, 903000);
}

// Between the result's end and its clean-up the result is over: a payout
// then is made at once, not a round later.
TEST_F(Vevi2ResultTest, PayoutAfterTheResultsEndIsMadeAtOnce) {
    sevenSeats();
    bets();
    deal();
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("bob", 0, 400000, true) + "]}");
    driver().advance(6.5f);  // the end at 5.7 s, the clean-up at 7.7 s
    msg(R"({"evt":"banker_old_update","userName":"bob","ag":903000,"pot":503000})");
    EXPECT_TRUE(view->bankerName.empty());
    EXPECT_EQ(seat("bob")->money, 903000);
}

// What the rounds leave behind stays bounded: the table chat keeps its
// newest rows, and a seat whose player left during the round goes with its
// cards instead of being kept for the life of the screen.
TEST_F(Vevi2ResultTest, RoundsLeaveNoGrowingRemains) {
    sevenSeats();
    for (int i = 0; i < 150; ++i) view->chatHistory->addTextChat("old row " + std::to_string(i), "dan", false);
    bets();
    deal();
    view->handleLtable("dan", "", 0);
    msg(R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" + entry("cat", 1000, 201000, true) + "," +
        entry("ann", 1000, 201000, true) + "," + entry("bob", 0, 400000, true) + "]}");
    driver().advance(8.0f);
    EXPECT_EQ(view->getPlayer("dan"), nullptr);
    EXPECT_TRUE(view->leftPlayers.empty()) << "the leaver's seat is kept with its cards";
    EXPECT_EQ(view->chatHistory->listChat->getItems().size(), 100u) << "the newest 100 rows";
    EXPECT_EQ(chatRows("old row 0"), 0u);
    EXPECT_EQ(chatRows("old row 149"), 1u);
}

// A second "finish" for the same round (a repeat of the server's) plays no
// second result: the reveals, chips and chat lines come once.
TEST_F(Vevi2ResultTest, ARepeatedFinishIsIgnoredUntilTheNextRound) {
    sevenSeats();
    bets();
    deal();
    const std::string finish = R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" +
                               entry("cat", 1000, 201000, true) + "," + entry("bob", 0, 400000, true) + "]}";
    msg(finish);
    driver().advance(3.0f);
    msg(finish);
    driver().advance(8.0f);
    EXPECT_EQ(logCount("code card of cat: 1"), 1u);
    EXPECT_EQ(logCount("finish ignored"), 1u);
}

// A snapshot of the round in flight lists fewer seats than bet: no bet box
// of a seat it no longer lists stays on show.
TEST_F(Vevi2ResultTest, ASnapshotLeavesNoBetOfASeatItNoLongerLists) {
    for (const char* evt : {"rjtable", "vtable"}) {
        SCOPED_TRACE(evt);
        TearDown();
        SetUp();
        sevenSeats();
        bets();
        std::string list;
        for (const char* n : {"ann", "bob", "cat"})
            list += std::string(list.empty() ? "" : ",") + R"({"N":")" + n +
                    R"(","AG":200000,"level":3,"AGC":1000,"Arr":[0,0],"score":0,"rate":0,"cardType":""})";
        const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,)"
                                 R"("bankerInfoTransfer":{"userName":"bob","pot":497000,"gameRemain":2,)"
                                 R"("isNoLimit":false,"ag":400000},"ArrP":[)" +
                                 list + "]}";
        msg(std::string(R"({"evt":")") + evt + R"(","data":")" + escaped(body) + R"("})");
        ASSERT_EQ(view->getPlayer("dan"), nullptr);
        for (size_t k = 0; k < view->listBoxBet.size(); ++k) {
            BoxBetMoney* box = view->listBoxBet[k].get();
            if (box == nullptr || !box->isVisible()) continue;
            bool seated = false;
            for (Player* p : view->players) seated = seated || view->slotOf(p) == static_cast<int>(k);
            EXPECT_TRUE(seated) << "a bet of " << box->getValue() << " at the empty slot " << k;
        }
    }
}

// A watcher's tip button, off since the watch snapshot, stays off through
// the result.
TEST_F(Vevi2ResultTest, AWatchersTipStaysOffThroughTheResult) {
    sevenSeats();
    std::string watch = rejoin("[0,0]");
    watch.replace(watch.find("rjtable"), 7, "vtable");
    msg(watch);
    ASSERT_EQ(view->gameState, 2);
    ASSERT_FALSE(view->btnTip->isEnabled());
    msg(R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" + entry("cat", 1000, 201000, true) + "]}");
    driver().advance(1.0f);
    EXPECT_FALSE(view->btnTip->isEnabled());
}

// A repeated "finish" starts no result: the hold it brought goes at once,
// so the next round's messages are not kept waiting.
TEST_F(Vevi2ResultTest, ARepeatedFinishHoldsNothing) {
    sevenSeats();
    bets();
    deal();
    const std::string finish = R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" +
                               entry("cat", 1000, 201000, true) + "]}";
    msg(finish);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 5.0f);
    driver().advance(9.0f);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    msg(finish);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
}

// A repeated first comparison charges and reveals nobody twice.
TEST_F(Vevi2ResultTest, ARepeatedComparisonChargesTheLoserOnce) {
    sevenSeats();
    bets();
    deal();
    const std::string opt1 =
        R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"cat","arr":[3,4],"rate":1,"score":7,"cardType":"","isShowMoney":true,"chipWin":-1000},{"userName":"bob","arr":[9,22],"rate":1,"score":1,"cardType":"","isShowMoney":false,"chipWin":0}]})";
    msg(opt1);
    driver().advance(1.0f);
    msg(opt1);
    driver().advance(4.0f);
    EXPECT_EQ(seat("cat")->money, 198000);
    EXPECT_EQ(view->bankerPot, 501000);
    msg(opt1);
    driver().advance(4.0f);
    EXPECT_EQ(seat("cat")->money, 198000);
    EXPECT_EQ(view->bankerPot, 501000);
}

// The old banker's payout goes to the seat "banker_old_update" names, also
// when the next term's "banker_info" is shown before the payout runs.
TEST_F(Vevi2ResultTest, TheOldBankersPayoutSkipsANewBankerShownFirst) {
    sevenSeats();
    bets();
    deal();
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("bob", 3000, 400000, true, "[9,22]", 1) +
        "]}");
    driver().advance(1.0f);
    msg(R"({"evt":"banker_old_update","userName":"bob","ag":903000,"pot":503000})");
    driver().advance(1.0f);
    msg(R"({"evt":"banker_info","userName":"cat","pot":300000,"gameRemain":5,"ag":150000})");
    driver().advance(4.0f);  // past the end of the result
    EXPECT_FALSE(view->isPayBank);
    EXPECT_EQ(seat("bob")->money, 903000);
    EXPECT_EQ(seat("cat")->money, 150000);
    EXPECT_EQ(view->bankerName, "cat");
    driver().advance(1.5f);
    EXPECT_TRUE(view->bgBanker->isVisible()) << "the new banker's plate stays";
}

// A watcher stays a watcher after a result: the next round shows him no
// countdown to bet and no bet panel, and nothing of his sends a bet.
TEST_F(Vevi2ResultTest, AWatcherStaysAWatcherIntoTheNextRound) {
    sevenSeats();
    std::string watch = rejoin("[0,0]");
    watch.replace(watch.find("rjtable"), 7, "vtable");
    msg(watch);
    msg(R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" + entry("cat", 1000, 201000, true) + "]}");
    driver().advance(12.0f);
    view->setReadyGame(5);
    EXPECT_EQ(view->nodeCountdown->getChildrenCount(), 0u);
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    driver().advance(1.5f);
    EXPECT_EQ(view->nodeCountdown->getChildrenCount(), 0u);
    EXPECT_FALSE(view->bgBet->isVisible());
    view->currentBet = view->slideBounds.min;
    view->slideBounds.canConfirm = true;
    view->onConfirmSlide();
    for (const auto& button : view->listBtnBet)
        if (button) driver().tap(button.get());
    EXPECT_EQ(sent("bm"), 0u);
}

// The server ends the watching: a deal of his own, a seat for him, or a
// snapshot of the table with him seated.
TEST_F(Vevi2ResultTest, AWatcherIsDealtInByTheServer) {
    const std::vector<std::string> dealtIn = {
        R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})",
        R"({"evt":"jtable","data":")" + escaped(seatJson("ann", 200000)) + R"("})",
        stable(names),
    };
    for (const std::string& message : dealtIn) {
        SCOPED_TRACE(message);
        TearDown();
        SetUp();
        sevenSeats();
        std::string watch = rejoin("[0,0]");
        watch.replace(watch.find("rjtable"), 7, "vtable");
        msg(watch);
        msg(R"({"evt":"finish","pot":497000,"declarePlayerTransferList":[)" + entry("cat", 1000, 201000, true) + "]}");
        driver().advance(12.0f);
        ASSERT_TRUE(view->isWatcher());
        msg(message);
        EXPECT_FALSE(view->isWatcher());
    }
}

}  // namespace

// The demo's round as the table server plays it: a comparison with a seat
// that ties the banker, a draw turn of the local seat, then the result. Each
// seat's mark stands at the seat's own slot, the local one included.
TEST_F(Vevi2ResultTest, EverySeatsResultMarkStandsAtItsOwnSeat) {
    sevenSeats();
    msg(R"({"evt":"timeToStart","timeAction":5000})");
    driver().advance(5.1f);
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    driver().advance(1.1f);
    for (const auto& [n, amount] : std::vector<std::pair<std::string, int>>{
             {"ann", 1000}, {"cat", 3000}, {"dan", 1000}, {"eve", 2000}, {"fay", 3000}, {"gus", 1000}})
        msg(R"({"evt":"bm","playerName":")" + n + R"(","chipBet":)" + std::to_string(amount) + "}");
    driver().advance(1.0f);
    deal("[17,48]", 5);
    msg(R"({"evt":"cVevi","userName":"dan","score":9,"rate":1,"arr":[37,21]})");
    msg(R"({"evt":"cVevi","userName":"fay","score":8,"rate":1,"arr":[9,46]})");
    msg(R"({"evt":"cdco","timeAction":12000,"optTransfers":[{"opt":1,"isDisable":false},{"opt":2,"isDisable":false},{"opt":3,"isDisable":false}]})");
    driver().advance(2.0f);
    msg(R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"cat","arr":[5,34],"rate":1,"score":5,"cardType":"","chipWin":0,"level":3,"isShowMoney":false},{"userName":"bob","arr":[29,13],"rate":1,"score":5,"cardType":"","chipWin":0,"level":3,"isShowMoney":false}]})");
    driver().advance(3.5f);
    msg(R"({"evt":"cdco","timeAction":null})");
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann","eve","gus"]})");
    driver().advance(2.1f);
    // Draws are open: a seat settled by the comparison draws no more.
    const size_t cat = static_cast<size_t>(view->slotOf(seat("cat")));
    EXPECT_FALSE(view->listAnimReadyCard[cat]->isVisible()) << "a compared seat waits for a card";
    EXPECT_TRUE(view->listAnimReadyCard[static_cast<size_t>(view->slotOf(seat("eve")))]->isVisible());
    msg(R"({"evt":"timeout","NN":"ann","T":12000})");
    driver().advance(5.6f);
    msg(R"({"evt":"bac","N":"ann","rate":1,"C":41,"score":8,"cardType":""})");
    driver().advance(3.5f);
    msg(R"({"evt":"cbc","N":"ann"})");
    for (const char* n : {"eve", "gus"}) {
        msg(std::string(R"({"evt":"timeout","NN":")") + n + R"(","T":12000})");
        driver().advance(0.6f);
        if (std::string(n) == "gus") msg(R"({"evt":"bac","N":"gus","rate":1,"C":14,"score":2,"cardType":""})");
        driver().advance(0.4f);
        msg(std::string(R"({"evt":"cbc","N":")") + n + R"("})");
    }
    driver().advance(1.0f);
    msg(R"({"evt":"finish","pot":494000,"declarePlayerTransferList":[)" + entry("ann", 1000, 5001000, true, "[17,48,41]", 8) +
        "," + entry("dan", 1000, 1001000, true, "[37,21]", 9) + "," + entry("eve", 2000, 1002000, true, "[19,11]", 7) +
        "," + entry("fay", 3000, 1003000, true, "[9,46]", 8) + "," + entry("gus", -1000, 999000, false, "[23,25,14]", 2) +
        "," + entry("bob", -6000, 500000, false, "[29,13]", 5) + "]}");
    driver().advance(4.5f);  // onFinish at 2.2 s, reveals 2.0 s later
    auto shown = [](engine::Node* n) { return n != nullptr && n->isVisible(); };
    for (const char* n : {"ann", "dan", "eve", "fay"}) {
        const size_t slot = static_cast<size_t>(view->slotOf(seat(n)));
        ASSERT_LT(slot, view->listAnimWin.size()) << n;
        EXPECT_TRUE(shown(view->listAnimWin[slot].get())) << n << " won: no win mark at its slot " << slot;
        EXPECT_FALSE(shown(view->listLose[slot].get())) << n;
    }
    const size_t gus = static_cast<size_t>(view->slotOf(seat("gus")));
    EXPECT_TRUE(shown(view->listLose[gus].get()));
    EXPECT_FALSE(shown(view->listAnimWin[gus].get())) << "a win mark at a seat that lost";
    const size_t me = static_cast<size_t>(view->slotOf(seat("ann")));
    EXPECT_EQ(me, 0u) << "the local seat holds the local slot";
    driver().advance(6.0f);  // past the clean-up (onFinish at 2.2 s, clean-up 7.5 s later)
    for (size_t slot = 0; slot < view->listAnimReadyCard.size(); ++slot) {
        EXPECT_FALSE(shown(view->listAnimReadyCard[slot].get())) << "a waiting mark left at slot " << slot;
        EXPECT_FALSE(shown(view->listAnimReadyBet[slot].get())) << slot;
    }
}
