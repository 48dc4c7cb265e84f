// The round: bets and their bounded retries, Vevi hands, banker options,
// draw turns and draws.

#include "Vevi2HandFixture.h"

#include "../../table/SeatTestSupport.h"

#include "engine/ui/Button.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "table/BoxBetMoney.h"

namespace {

class Vevi2RoundTest : public Vevi2HandTest {
protected:
    long long box(const std::string& name) {
        return view->listBoxBet[static_cast<size_t>(view->slotOf(seat(name)))]->getValue();
    }
};

TEST_F(Vevi2RoundTest, ABetBeforeTheFirstBetTickShowsRightAfterIt) {
    sevenSeats();
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    msg(R"({"evt":"bm","playerName":"cat","chipBet":2000})");
    driver().advance(0.9f);
    EXPECT_EQ(box("cat"), 0);
    EXPECT_EQ(seat("cat")->money, 200000);
    driver().advance(0.45f);  // the tick at 1.0 s, then at most one retry
    EXPECT_EQ(box("cat"), 2000);
    EXPECT_EQ(seat("cat")->money, 198000);
}

TEST_F(Vevi2RoundTest, RetriesStopWhenTheRoundEndsAndAfterTheirCap) {
    sevenSeats();
    view->isBetTime = false;
    msg(R"({"evt":"bm","playerName":"cat","chipBet":2000})");
    driver().advance(0.5f);
    msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");  // a new round
    view->isBetTime = true;
    driver().advance(1.0f);
    EXPECT_EQ(box("cat"), 0) << "a late retry never acts on the next round";
    EXPECT_EQ(seat("cat")->money, 200000);

    view->isBetTime = false;
    view->isDrawTime = false;
    msg(R"({"evt":"bm","playerName":"dan","chipBet":2000})");
    msg(R"({"evt":"bac","N":"dan","rate":1,"C":33,"score":2})");
    driver().advance(31.f);
    EXPECT_EQ(logCount("given up"), 2u);
    view->isBetTime = true;
    view->isDrawTime = true;
    driver().advance(1.f);
    EXPECT_EQ(seat("dan")->money, 200000);
    EXPECT_EQ(seat("dan")->listCard.size(), 2u);
}

// A seat joining after the bets and the deal crosses a seat-count step of
// the ring: the others keep their places until the next round's set-up, so
// each bet box and hand stays beside its seat.
TEST_F(Vevi2RoundTest, ASeatJoiningMidRoundLeavesTheOthersBesideTheirBetsAndCards) {
    msg(stable({"ann", "bob", "cat"}));
    msg(R"({"evt":"banker_info","userName":"cat","pot":500000,"gameRemain":3,"ag":400000})");
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"cat"})");
    driver().advance(1.1f);
    msg(R"({"evt":"bm","playerName":"bob","chipBet":2000})");
    driver().advance(0.5f);
    deal();
    const int bob = view->slotOf(seat("bob"));
    ASSERT_EQ(bob, 3);
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("dan", 200000)) + R"("})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "mid-round");
    EXPECT_EQ(view->slotOf(seat("bob")), bob) << "bob keeps the place of three seats";
    EXPECT_EQ(box("bob"), 2000);
    EXPECT_EQ(seattest::slotNearest(view->getExtraPos(SeatMapping::Extra::MarkPosVevi2),
                                    view->listBoxBet[static_cast<size_t>(bob)].get()),
              bob);
    ASSERT_EQ(seat("bob")->listCard.size(), 2u);
    for (const auto& card : seat("bob")->listCard)
        EXPECT_EQ(seattest::slotNearest(view->getExtraPos(SeatMapping::Extra::CardPosVevi2), card.get()), bob);
    // The next round's set-up: the places of four seats.
    msg(R"({"evt":"timeToStart","timeAction":5000})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "next round");
    EXPECT_EQ(view->slotOf(seat("bob")), 2);
    // The last hands left with the card layer: no seat keeps a card off it.
    for (Player* p : view->players) EXPECT_TRUE(p->listCard.empty()) << p->name;
}

TEST_F(Vevi2RoundTest, VeviHandsShowOnlyWhenTheOptionsOpen) {
    sevenSeats();
    deal();
    msg(R"({"evt":"cVevi","userName":"dan","score":8,"rate":2,"arr":[7,27]})");
    msg(R"({"evt":"cVevi","userName":"zed","score":9,"rate":1,"arr":[8,28]})");
    Player* dan = seat("dan");
    const int slot = view->slotOf(dan);
    EXPECT_TRUE(dan->listCard[0]->isShowingBack());
    EXPECT_FALSE(view->listVevi[static_cast<size_t>(slot)]->isVisible());
    msg(R"({"evt":"cdco","timeAction":12000,"optTransfers":[]})");
    EXPECT_EQ(dan->listCard[0]->code, 7);
    EXPECT_EQ(dan->listCard[1]->code, 27);
    EXPECT_TRUE(view->listVevi[static_cast<size_t>(slot)]->isVisible());
    EXPECT_TRUE(view->listBonus[static_cast<size_t>(slot)]->isVisible()) << "rate 2";
    EXPECT_TRUE(view->seatRound["dan"].revealedVevi);
    EXPECT_FALSE(view->btnCompare->isVisible()) << "not the banker";
    EXPECT_EQ(view->timeCountdown, 24) << "twice the banker's time on a player's screen";
}

TEST_F(Vevi2RoundTest, DrawTurnOfTheLocalPlayer) {
    struct Case {
        int score;
        int advance;
        size_t drawsAtOnce, drawsAtEnd, standsAtOnce;
    };
    const Case cases[] = {
        {5, -1, 0, 0, 0},  // a score above 0 sends nothing
        {0, -1, 0, 1, 0},  // 0 points draws 0.5 s before the end
        {5, 1, 1, 1, 0},   // an advance draw goes out as the turn starts
        {5, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + " advance " + std::to_string(c.advance));
        TearDown();
        SetUp();
        sevenSeats();
        deal("[12,40]", c.score);
        view->myAdvanceChoice = c.advance;
        msg(R"({"evt":"timeout","NN":"ann","T":12000})");
        driver().advance(4.9f);
        EXPECT_EQ(view->turnName, "");
        driver().advance(0.2f);
        EXPECT_EQ(view->turnName, "ann");
        EXPECT_EQ(sent("ac", "A", "1"), c.drawsAtOnce);
        EXPECT_EQ(sent("ac", "A", "0"), c.standsAtOnce);
        driver().advance(11.2f);  // 16.3 s: just before the turn's own end
        EXPECT_EQ(sent("ac", "A", "1"), c.drawsAtOnce);
        driver().advance(0.3f);
        EXPECT_EQ(sent("ac", "A", "1"), c.drawsAtEnd);
        EXPECT_FALSE(view->btnDraw->isVisible());
    }
}

TEST_F(Vevi2RoundTest, TheBankersDrawShowsBeforeTheDrawTick) {
    sevenSeats();
    deal();
    view->isDrawTime = false;
    msg(R"({"evt":"bac","N":"bob","rate":1,"C":45,"score":6})");
    EXPECT_EQ(seat("bob")->listCard.size(), 3u);
    msg(R"({"evt":"bac","N":"cat","rate":1,"C":46,"score":6})");
    EXPECT_EQ(seat("cat")->listCard.size(), 2u) << "a player's draw waits for the draw countdown";
    view->isDrawTime = true;
    driver().advance(0.35f);
    ASSERT_EQ(seat("cat")->listCard.size(), 3u);
    driver().advance(0.7f);
    Card* third = seat("cat")->listCard[2].get();
    const engine::Vec2 expected = view->cardPos(view->slotOf(seat("cat"))) - engine::Vec2(20 - 40, 5);
    EXPECT_NEAR(third->getPosition().x, expected.x, 0.5f);
    EXPECT_NEAR(third->getPosition().y, expected.y, 0.5f);
    EXPECT_TRUE(third->isShowingBack());
}

TEST_F(Vevi2RoundTest, RebuiltSeatsShowTheirCardsAtOnce) {
    sevenSeats();
    view->createVectorCardForPlayer("cat", {0, 0, 0}, 0, 0, "", false);
    Player* cat = seat("cat");
    ASSERT_EQ(cat->listCard.size(), 3u);
    EXPECT_FLOAT_EQ(cat->listCard[0]->getRotation(), -10.f);
    EXPECT_FLOAT_EQ(cat->listCard[1]->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(cat->listCard[2]->getRotation(), 10.f);
    EXPECT_FLOAT_EQ(cat->listCard[0]->getScale(true), 0.5f);
    EXPECT_FALSE(view->listBgResult[static_cast<size_t>(view->slotOf(cat))]->isVisible());
    view->createVectorCardForPlayer("cat", {1, 2, 3, 4}, 0, 0, "", false);
    EXPECT_EQ(cat->listCard.size(), 3u) << "a fourth code is ignored";
    view->createVectorCardForPlayer("zed", {1, 2}, 0, 0, "", true);  // nobody: nothing
}


// Times sent at the edge of the int range (13-digit milliseconds) reach the
// countdowns, the turn and the squeeze bounded: nothing overflows.
TEST_F(Vevi2RoundTest, TimesAtTheIntEdgeStayBounded) {
    const std::string huge = "2147483648000";
    sevenSeats();
    bets(2147483647999LL);
    EXPECT_EQ(view->timeCountdown, Vevi2RoundRules::kMaxSeconds - 1) << "one tick of the bet countdown";
    deal();
    for (const std::string& m : {R"({"evt":"bc","timeAction":)" + huge + R"(,"names":[]})",
                                 R"({"evt":"timeout","NN":"ann","T":)" + huge + "}",
                                 R"({"evt":"cdco","timeAction":-)" + huge + R"(,"optTransfers":[]})",
                                 R"({"evt":"timeToStart","timeAction":)" + huge + "}"}) {
        msg(m);
        driver().advance(5.5f);
        EXPECT_GE(view->timeCountdown, 0) << m;
        EXPECT_LE(view->timeCountdown, 2 * Vevi2RoundRules::kMaxSeconds) << m;
    }
    // A snapshot's squeeze time, counted down past 0.
    msg(R"({"evt":"stable","data":")" +
        escaped(R"({"M":1000,"Id":57,"T":15,"waitTime":-)" + huge + R"(,"bankerWaitTime":)" + huge +
                R"(,"ArrP":[)" + seatJson("ann", 200000) + "," + seatJson("bob", 200000) + "]}") +
        R"("})");
    EXPECT_EQ(view->waitTime, 0);
    EXPECT_EQ(view->bankerWaitTime, Vevi2RoundRules::kMaxSeconds);
    deal();
    driver().advance(3.0f);
    EXPECT_GE(view->timeSelectCard, 0);
}

// A turn announced just before "finish" falls due inside the result: it and
// the turn's own end are dropped, and the draw buttons stay hidden.
TEST_F(Vevi2RoundTest, ADrawTurnDueAfterTheResultStartsIsDropped) {
    sevenSeats();
    bets();
    deal("[12,40]", 0);
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
    driver().advance(1.2f);
    msg(R"({"evt":"timeout","NN":"ann","T":1000})");
    driver().advance(5.1f);  // ann's turn runs; it would end by itself in 0.5 s
    ASSERT_EQ(view->turnName, "ann");
    msg(R"({"evt":"timeout","NN":"ann","T":10000})");
    driver().advance(0.2f);
    msg(R"({"evt":"finish","pot":503000,"declarePlayerTransferList":[)" + entry("ann", 1000, 201000, true) + "," +
        entry("bob", 0, 400000, true) + "]}");
    EXPECT_FALSE(view->btnDraw->isVisible());
    driver().advance(5.0f);  // the second turn's 5 s have passed; no new countdown yet
    EXPECT_FALSE(view->btnDraw->isVisible()) << "the draw buttons came back during the result";
    EXPECT_TRUE(view->turnName.empty()) << "a draw turn started after the round's result";
    EXPECT_EQ(sent("ac"), 0u) << "a turn's end drew by itself during the result";
}

// The draw countdown can leave the table in its first second (the banker's
// draw clears the countdowns, a banker-options countdown replaces it): the
// other seats' draws still show once the phase's first second has passed.
TEST_F(Vevi2RoundTest, TheDrawPhaseOpensWithoutItsCountdown) {
    for (const char* early : {R"({"evt":"bac","N":"bob","rate":1,"C":46,"score":3,"cardType":""})",
                              R"({"evt":"cdco","timeAction":12000,"optTransfers":[]})"}) {
        SCOPED_TRACE(early);
        TearDown();
        SetUp();
        sevenSeats();
        bets();
        deal();
        msg(R"({"evt":"bc","timeAction":12000,"names":["cat"]})");
        driver().advance(0.5f);
        msg(early);
        driver().advance(1.0f);
        msg(R"({"evt":"bac","N":"cat","rate":1,"C":45,"score":6,"cardType":""})");
        driver().advance(2.0f);
        EXPECT_EQ(seat("cat")->listCard.size(), 3u) << "cat's drawn card is still waiting for the draw tick";
        EXPECT_EQ(logCount("given up"), 0u);
    }
}

// A rebuild replaces the hands on the table: the cards of an earlier rebuild
// or of a deal still in flight go, and that deal's landing opens no squeeze.
TEST_F(Vevi2RoundTest, ARebuildReplacesTheCardsOnTheTable) {
    const struct {
        const char* what;
        bool dealInFlight;
        const char* arr;
        size_t perSeat;
        int rebuilds;
    } cases[] = {
        {"two reconnects", false, "[0,0]", 2, 2},
        {"a rejoin during the deal", true, "[0,0,0]", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        sevenSeats();
        if (c.dealInFlight) {
            bets();
            msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
            driver().advance(0.3f);
        }
        for (int i = 0; i < c.rebuilds; ++i) msg(rejoin(c.arr));
        driver().advance(2.5f);
        EXPECT_EQ(cardNodes(), 7 * c.perSeat) << "earlier cards are still on the card layer";
        EXPECT_EQ(seat("cat")->listCard.size(), c.perSeat);
        EXPECT_EQ(view->nodeSelectCard.get(), nullptr) << "the old deal's landing opened a squeeze";
    }
}

// A deal within the bet panel's first second ends the bet phase: the panel
// does not come back over the cards.
TEST_F(Vevi2RoundTest, TheBetPanelDoesNotOpenAfterTheDeal) {
    sevenSeats();
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    driver().advance(0.5f);
    msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
    driver().advance(1.0f);
    EXPECT_FALSE(view->bgBet->isVisible());
    for (const auto& button : view->listBtnBet)
        if (button) driver().tap(button.get());
    EXPECT_EQ(sent("bm"), 0u);
}

// The advance choices: shown while another seat's draw turn runs, one
// choice ticked at a time, sent as the local turn starts, gone from then on.
TEST_F(Vevi2RoundTest, AdvanceChoicesAreMadeBeforeTheTurnAndSentAtIt) {
    sevenSeats();
    bets();
    deal();
    ASSERT_TRUE(view->btnAdvanceDraw);
    ASSERT_TRUE(view->btnAdvanceStand);
    EXPECT_FALSE(view->btnAdvanceDraw->isVisible());
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann","cat"]})");
    driver().advance(1.1f);
    msg(R"({"evt":"timeout","NN":"cat","T":10000})");
    driver().advance(5.1f);
    ASSERT_TRUE(view->btnAdvanceDraw->isVisible());
    EXPECT_TRUE(view->btnAdvanceStand->isVisible());
    EXPECT_FALSE(view->btnDraw->isVisible());
    driver().tap(view->btnAdvanceStand.get());
    EXPECT_EQ(view->myAdvanceChoice, 2);
    EXPECT_TRUE(view->tickAdvanceStand->isVisible());
    driver().tap(view->btnAdvanceDraw.get());
    EXPECT_EQ(view->myAdvanceChoice, 1);
    EXPECT_TRUE(view->tickAdvanceDraw->isVisible());
    EXPECT_FALSE(view->tickAdvanceStand->isVisible()) << "one choice at a time";
    driver().tap(view->btnAdvanceDraw.get());
    EXPECT_EQ(view->myAdvanceChoice, -1) << "the ticked choice again clears it";
    driver().tap(view->btnAdvanceDraw.get());
    EXPECT_EQ(sent("ac"), 0u) << "a choice made ahead sends nothing yet";
    msg(R"({"evt":"timeout","NN":"ann","T":10000})");
    driver().advance(5.1f);
    EXPECT_EQ(sent("ac", "A", "1"), 1u);
    EXPECT_FALSE(view->btnAdvanceDraw->isVisible());
    EXPECT_FALSE(view->btnAdvanceStand->isVisible());
    msg(R"({"evt":"timeout","NN":"dan","T":10000})");
    driver().advance(5.1f);
    EXPECT_FALSE(view->btnAdvanceDraw->isVisible()) << "the local turn is over";
    EXPECT_EQ(sent("ac"), 1u);
}

// Nobody without a draw turn to come chooses ahead: not the banker, not a
// watcher.
TEST_F(Vevi2RoundTest, AdvanceChoicesOnlyForAPlayerWithATurnToCome) {
    for (const bool banker : {true, false}) {
        SCOPED_TRACE(banker ? "banker" : "watcher");
        TearDown();
        SetUp();
        sevenSeats(banker ? "ann" : "bob");
        deal();
        if (!banker) view->gameState = 2;
        msg(R"({"evt":"timeout","NN":"cat","T":10000})");
        driver().advance(5.1f);
        EXPECT_FALSE(view->btnAdvanceDraw->isVisible());
        view->onAdvanceChoice(1);
        if (!banker) {
            EXPECT_EQ(view->myAdvanceChoice, -1);
        }
    }
}

}  // namespace
