// Faults found in review: steps of one round acting on the next, countdown
// times at the edge of the int range, and cards left behind by a rebuild.

#include "Vevi2HandFixture.h"

#include "table/BoxBetMoney.h"

namespace {

class Vevi2ReviewTest : public Vevi2HandTest {
protected:
    BoxBetMoney* box(const std::string& name) {
        return view->listBoxBet[static_cast<size_t>(view->slotOf(seat(name)))].get();
    }
    void betsOpen(int ms = 15000) {
        msg(R"({"evt":"startdealer","timeAction":)" + std::to_string(ms) + R"(,"dealerName":"bob"})");
        driver().advance(1.1f);
        for (const char* n : {"ann", "cat", "dan", "eve", "fay", "gus"})
            msg(std::string(R"({"evt":"bm","playerName":")") + n + R"(","chipBet":1000})");
    }
    static std::string entry(const std::string& name, long long win, long long ag, bool status) {
        return R"({"userName":")" + name + R"(","arr":[1,2],"rate":1,"score":3,"cardType":"","chipWin":)" +
               std::to_string(win) + R"(,"ag":)" + std::to_string(ag) + R"(,"winStatus":)" +
               (status ? "true" : "false") + "}";
    }
    size_t cardNodes() const { return view->nodeCard ? view->nodeCard->getChildren().size() : 0; }
};

// A pot that ran out spreads six payouts 1.5 s apart: the result's end and
// clean-up come 15.7 s and 16.7 s after "finish". The next round's messages
// are released 3.2 s after "finish" and its deal lands before that.
TEST_F(Vevi2ReviewTest, LastRoundsResultStepsLeaveTheNextRoundAlone) {
    sevenSeats();
    betsOpen();
    deal();
    std::string list;
    for (const char* n : {"ann", "cat", "dan", "eve", "fay", "gus"})
        list += entry(n, 0, 200000, true) + ",";
    msg(R"({"evt":"finish","pot":0,"declarePlayerTransferList":[)" + list + entry("bob", 0, 400000, true) + "]}");
    driver().advance(3.5f);
    // The next round: countdown, bets, deal.
    msg(R"({"evt":"timeToStart","timeAction":3000})");
    driver().advance(3.2f);
    betsOpen(5000);
    driver().advance(5.0f);
    deal();  // 15.3 s after "finish"
    ASSERT_EQ(seat("cat")->listCard.size(), 2u);
    ASSERT_EQ(view->listCardCode.size(), 2u);
    ASSERT_TRUE(box("cat")->isVisible());
    driver().advance(2.0f);  // past the old result's end and clean-up
    EXPECT_EQ(view->gameState, 1) << "the old result's end put a running round back to waiting";
    EXPECT_EQ(seat("cat")->listCard.size(), 2u) << "the old clean-up dropped the new hand";
    EXPECT_EQ(view->listCardCode.size(), 2u) << "the old clean-up dropped my new codes";
    EXPECT_EQ(cardNodes(), 14u) << "the old clean-up emptied the card layer";
    EXPECT_TRUE(box("cat")->isVisible()) << "the old clean-up hid the new bets";
}

// Without a pot run-out the clean-up still comes 7.7 s after "finish": a
// short countdown and the next bets are under way by then.
TEST_F(Vevi2ReviewTest, LastRoundsCleanUpLeavesTheNextBetsShown) {
    sevenSeats();
    betsOpen();
    deal();
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("cat", 1000, 201000, true) + "," +
        entry("bob", 0, 400000, true) + "]}");
    driver().advance(3.5f);
    msg(R"({"evt":"timeToStart","timeAction":2000})");
    driver().advance(2.1f);
    betsOpen(10000);  // bets at 6.7 s
    ASSERT_TRUE(box("cat")->isVisible());
    driver().advance(1.5f);  // 8.2 s
    EXPECT_TRUE(box("cat")->isVisible()) << "the old clean-up hid a bet of the new round";
    EXPECT_EQ(view->gameState, 1) << "the old result's end put the betting round back to waiting";
}

// Times are milliseconds turned into int seconds; 2^31 s (a 13-digit
// millisecond value) must not reach the countdowns as INT_MIN.
TEST_F(Vevi2ReviewTest, CountdownTimesAtTheIntEdgeDoNotOverflow) {
    sevenSeats();
    betsOpen();
    deal();
    msg(R"({"evt":"bc","timeAction":2147483648000,"names":[]})");
    driver().advance(1.5f);
    msg(R"({"evt":"timeToStart","timeAction":2147483648000})");
    driver().advance(1.5f);
    SUCCEED();
}

// Rebuilding a running round twice (two reconnects) replaces each seat's
// cards; the earlier card nodes must not stay on the table.
TEST_F(Vevi2ReviewTest, ARebuildReplacesTheCardsOnTheTable) {
    sevenSeats();
    std::string arr;
    for (const std::string& n : names)
        arr += std::string(arr.empty() ? "" : ",") + R"({"N":")" + n +
               R"(","AG":200000,"level":3,"AGC":1000,"Arr":[0,0],"score":0,"rate":0,"cardType":""})";
    const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,)"
                             R"("bankerInfoTransfer":{"userName":"bob","pot":497000,"gameRemain":2,"isNoLimit":false,"ag":400000},)"
                             R"("ArrP":[)" + arr + "]}";
    const std::string rejoin = R"({"evt":"rjtable","data":")" + escaped(body) + R"("})";
    msg(rejoin);
    ASSERT_EQ(cardNodes(), 14u);
    msg(rejoin);
    EXPECT_EQ(cardNodes(), 14u) << "the first rebuild's cards are still on the card layer";
}

// A rejoin while the previous deal is still in flight: the deal's landing
// must not open a squeeze over the rebuilt hand.
TEST_F(Vevi2ReviewTest, ARejoinDuringTheDealLeavesNoSqueezeFromTheOldDeal) {
    sevenSeats();
    betsOpen();
    msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
    driver().advance(0.3f);
    std::string arr;
    for (const std::string& n : names)
        arr += std::string(arr.empty() ? "" : ",") + R"({"N":")" + n +
               R"(","AG":200000,"level":3,"AGC":1000,"Arr":[0,0,0],"score":0,"rate":0,"cardType":""})";
    const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,)"
                             R"("bankerInfoTransfer":{"userName":"bob","pot":497000,"gameRemain":2,"isNoLimit":false,"ag":400000},)"
                             R"("ArrP":[)" + arr + "]}";
    msg(R"({"evt":"rjtable","data":")" + escaped(body) + R"("})");
    driver().advance(2.5f);
    EXPECT_EQ(cardNodes(), 21u) << "cards of the old deal are still on the card layer";
    EXPECT_EQ(view->nodeSelectCard.get(), nullptr) << "the old deal's landing opened a squeeze";
}

// A draw turn announced just before the result starts 5 s later, inside the
// result: the local player's draw buttons must not come back then.
TEST_F(Vevi2ReviewTest, ADrawTurnDueAfterTheResultStartsIsDropped) {
    sevenSeats();
    betsOpen();
    deal();
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
    driver().advance(1.2f);
    msg(R"({"evt":"timeout","NN":"ann","T":10000})");
    driver().advance(1.0f);
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("ann", 1000, 201000, true) + "," +
        entry("bob", 0, 400000, true) + "]}");
    driver().advance(4.5f);  // the turn's 5 s have passed; no new countdown yet
    ASSERT_NE(view->btnDraw.get(), nullptr);
    EXPECT_FALSE(view->btnDraw->isVisible()) << "the draw buttons came back during the result";
    EXPECT_FALSE(view->turnName == "ann") << "a draw turn started after the round's result";
}

// The banker's draw empties the countdown layer; when it comes in the first
// second of the draw phase the draw countdown never ticks, and every other
// seat's drawn card waits for a tick that does not come.
TEST_F(Vevi2ReviewTest, TheBankersEarlyDrawDoesNotLoseTheOtherDraws) {
    sevenSeats();
    betsOpen();
    deal();
    msg(R"({"evt":"bc","timeAction":12000,"names":["cat"]})");
    driver().advance(0.5f);
    msg(R"({"evt":"bac","N":"bob","rate":1,"C":46,"score":3,"cardType":""})");
    driver().advance(1.0f);
    msg(R"({"evt":"bac","N":"cat","rate":1,"C":45,"score":6,"cardType":""})");
    driver().advance(2.0f);
    EXPECT_EQ(seat("bob")->listCard.size(), 3u);
    EXPECT_EQ(seat("cat")->listCard.size(), 3u) << "cat's drawn card is still waiting for the draw tick";
}

}  // namespace
