// Whole Pokdeng rounds through the fake game server on 127.0.0.1, on the
// engine clock: the bet phase and its buttons, the deal against the house
// dealer, a pok, the draw turns with the choice made in advance, the house
// dealer's draw, the result of every hand with its badge and the chips both
// ways, the next round's messages held through the result and the clearing
// at 5.95 s; a round with a player dealer and the draw buttons' own timeout.
#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "games/pokdeng/rules/PokdengRules.h"
#include "../table/SeatTestSupport.h"
#include "pokdeng_flow_fixture.h"
#include "table/BoxBetMoney.h"

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

}  // namespace

TEST_F(PokdengFlowTest, WholeRoundAgainstTheHouse) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Pokdeng table";
    stable({"ann", "bob", "cat", "dan", "eve"});
    ASSERT_EQ(view->players.size(), 5u);

    // The bet phase: five levels from the stake up, then Max Bet.
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    EXPECT_TRUE(view->isSystemDealer);
    ASSERT_TRUE(view->bkgBet->isVisible());
    EXPECT_FALSE(view->chatHistory->isVisible());
    for (const char* n : {"ann", "bob", "eve"}) EXPECT_TRUE(seat(n)->isTurn) << n;
    ASSERT_EQ(view->listBetButton.size(), 6u);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(view->listBetButton[static_cast<size_t>(j)]->getTag(), 6 + j) << j;
    EXPECT_EQ(view->listBetButton[5]->getTag(), 100);
    ASSERT_TRUE(driver().tap(view->bkgBet->getChildByName("pokdeng.bet1")));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), 5000);
    EXPECT_FALSE(view->bkgBet->isVisible()) << "a bet hides the bar at once";
    EXPECT_TRUE(view->chatHistory->isVisible());
    game(R"({"evt":"bm","N":"ann","AG":5000})");
    for (const char* n : {"bob", "cat", "dan", "eve"}) game(std::string(R"({"evt":"bm","N":")") + n + R"(","AG":2000})");
    game(R"({"evt":"bm","N":"SystemDealer","AG":2000})");
    game(R"({"evt":"bm","N":"zed","AG":2000})");
    EXPECT_EQ(view->listBoxBet[0]->getValue(), 5000);
    EXPECT_EQ(seat("ann")->money, 145000);
    EXPECT_EQ(seat("bob")->money, 148000);
    EXPECT_FALSE(seat("bob")->isTurn) << "a bet stops the seat's timer";

    // The deal: two cards a seat and two for the house, the local pair turned.
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5})");
    EXPECT_FLOAT_EQ(view->timeDelayDeal, 1.5f);
    ASSERT_EQ(view->listCardDealer.size(), 2u);
    driver().advance(0.7f);  // ~0.8 s: the first local card has turned, the second not yet
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12);
    EXPECT_FALSE(view->listBgResult[0]->isVisible()) << "no badge after the first card";
    driver().advance(0.5f);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 40);
    EXPECT_EQ(badge(0), std::vector<std::string>{points(5)}) << "the deal's score as sent";
    for (const char* n : {"bob", "cat", "dan", "eve"}) {
        ASSERT_EQ(seat(n)->listCard.size(), 2u) << n;
        EXPECT_TRUE(seat(n)->listCard[1]->isShowingBack()) << n;
        EXPECT_FLOAT_EQ(seat(n)->listCard[1]->getScale(true), 0.51f) << n;
    }
    EXPECT_FLOAT_EQ(seat("ann")->listCard[0]->getScale(true), 0.95f);

    // dan has pok: shown timeDelayDeal + 3 s later, picture and rate badge.
    pok(R"([{"N":"dan","score":9,"rate":2,"arr":[7,8]}])");
    driver().advance(4.2f);
    EXPECT_FALSE(view->listVevi[slot("dan")]->isVisible());
    driver().advance(0.4f);
    EXPECT_TRUE(view->listVevi[slot("dan")]->isVisible());
    EXPECT_EQ(textsUnder(view->listBonus[slot("dan")].get()), std::vector<std::string>{"X2"});
    EXPECT_EQ(seat("dan")->listCard[0]->code, 7);
    EXPECT_FLOAT_EQ(seat("dan")->listCard[0]->getScale(true), 0.72f);

    // bob's turn: the local player may choose in advance meanwhile.
    turn("bob", 10000);
    driver().advance(1.5f);
    EXPECT_TRUE(seat("bob")->isTurn);
    ASSERT_TRUE(view->btnCheckDraw->isVisible());
    EXPECT_FALSE(view->btnDraw->isVisible());
    // Clicks on the advance boxes, as a table: (box clicked, draw ticked, stand ticked).
    struct Click {
        engine::ui::Button* box;
        bool draw;
        bool stand;
    };
    for (const Click& c : {Click{view->btnCheckDraw.get(), true, false}, Click{view->btnCheckDraw.get(), false, false},
                           Click{view->btnCheckDraw.get(), true, false},
                           Click{view->btnCheckNotDraw.get(), false, true},
                           Click{view->btnCheckDraw.get(), true, false}}) {
        ASSERT_TRUE(driver().tap(c.box));
        EXPECT_EQ(view->cbDraw->isVisible(), c.draw);
        EXPECT_EQ(view->cbNotDraw->isVisible(), c.stand);
    }
    bc("bob", 0, 5);
    EXPECT_EQ(seat("bob")->listCard.size(), 2u) << "a stand adds no card";
    EXPECT_FALSE(seat("bob")->isTurn);

    // ann's turn: the ticked draw goes at once.
    turn("ann", 10000);
    driver().advance(1.5f);
    EXPECT_EQ(JsonUtil::getString(request("ac"), "A"), "1");
    EXPECT_FALSE(view->btnDraw->isVisible());
    EXPECT_FALSE(view->btnCheckDraw->isVisible());
    EXPECT_FALSE(seat("ann")->isTurn);
    bc("ann", 44, 5007);
    bc("ann", 45, 5008);  // a fourth card: ignored
    driver().advance(0.6f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_EQ(seat("ann")->listCard[2]->code, 44);
    EXPECT_EQ(badge(0), std::vector<std::string>{points(7)});
    bc("cat", 30, 5004);
    bc("SystemDealer", 20, 5006);
    driver().advance(1.0f);
    EXPECT_EQ(seat("cat")->listCard.size(), 3u);
    EXPECT_TRUE(seat("cat")->listCard[2]->isShowingBack());
    EXPECT_EQ(view->listCardDealer.size(), 3u);

    // The result: every hand through the score mapping, as a table of cases.
    struct Case {
        const char* name;
        long long m;
        int s;
        const char* cards;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"ann", -5000, 1005, "[12,40,44]", view->text("txt_pok_sanh")},
        {"bob", 2000, 4999, "[1,14]", view->text("txt_pok_xam")},
        {"cat", 0, 5017, "[3,4,30]", points(7)},
        {"eve", 2000, 15023, "[5,6]", points(3)},
    };
    std::vector<std::string> rows = {row("SystemDealer", 3000, 5006, "[1,2,20]")};
    for (const Case& c : cases) rows.push_back(row(c.name, c.m, c.s, c.cards));
    rows.push_back(row("dan", 4000, 9, "[7,8]", 2));
    rows.push_back(row("zed", 4000, 9, "[7,8]"));
    rows.push_back(R"({"N":"bob","M":"lots"})");
    const size_t bankLines = chatRowsWith("Dealer cards");
    finish(rows);
    for (const Case& c : cases)
        EXPECT_EQ(badge(static_cast<int>(slot(c.name))), std::vector<std::string>{c.shown})
            << c.name << " " << c.s << " -> " << tinhDiem(c.s);
    EXPECT_EQ(badge(-1), std::vector<std::string>{points(6)});
    EXPECT_EQ(view->listCardDealer[2]->code, 20);
    EXPECT_FLOAT_EQ(view->listCardDealer[2]->getScale(true), 0.72f);
    EXPECT_EQ(seat("bob")->listCard[1]->code, 14);
    EXPECT_FLOAT_EQ(seat("bob")->listCard[1]->getScale(true), 0.72f);
    EXPECT_TRUE(view->listVevi[slot("dan")]->isVisible());
    EXPECT_EQ(seat("ann")->money, 120000);
    EXPECT_EQ(session->user->ag, 120000);
    EXPECT_TRUE(view->listAnimLose[0]->isVisible());
    EXPECT_TRUE(view->listAnimWin[slot("bob")]->isVisible());
    EXPECT_FALSE(view->listAnimWin[slot("cat")]->isVisible());
    EXPECT_FALSE(view->listAnimLose[slot("cat")]->isVisible());
    EXPECT_EQ(chatRowsWith("Dealer cards"), bankLines + 1);
    EXPECT_EQ(chatRowsWith("You lose -5000"), 1u);
    EXPECT_EQ(view->listBoxBet[0]->getValue(), 0) << "a loser's bet box empties at once";
    EXPECT_EQ(view->nodeChip->getChildrenCount(), 3u) << "three chips from the one loser";
    EXPECT_TRUE(contains(textsUnder(view), "-5K")) << "the loss over the seat";

    // The next round's messages arrive during the result: held 5 s after "finish".
    driver().advance(0.4f);
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"bm","N":"bob","AG":3000})");
    driver().advance(2.7f);  // ~3.3 s: the winners' chips are on their way, the house gain shows
    EXPECT_EQ(view->nodeChip->getChildrenCount(), 3u * 3u) << "three winners' chips; the loser's have landed";
    EXPECT_TRUE(contains(textsUnder(view), "+3K"));
    EXPECT_TRUE(view->listBgResult[slot("eve")]->isVisible());
    EXPECT_NE(view->listBoxBet[slot("bob")]->getValue(), 3000) << "still held";
    driver().advance(2.0f);  // ~5.3 s: replayed; the new round cleared the old one first
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_FALSE(view->listBgResult[slot("eve")]->isVisible());
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u);
    EXPECT_EQ(view->listBoxBet[slot("bob")]->getValue(), 3000);
    EXPECT_TRUE(view->bkgBet->isVisible());
    driver().advance(1.0f);  // past 5.95 s: the new bet stays
    EXPECT_EQ(view->listBoxBet[slot("bob")]->getValue(), 3000);
    EXPECT_TRUE(view->listBoxBet[slot("bob")]->isVisible());
}

TEST_F(PokdengFlowTest, PlayerDealerTurnsAndTheResetLayout) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"bob","T":3000})");
    EXPECT_FALSE(view->isSystemDealer);
    EXPECT_FALSE(seat("bob")->isTurn) << "the dealer does not bet";
    EXPECT_TRUE(seat("cat")->isTurn);
    // Nobody bets: the bar goes T / 1000 + 0.69 s after it opened.
    driver().advance(3.4f);
    EXPECT_TRUE(view->bkgBet->isVisible());
    driver().advance(0.3f);
    EXPECT_FALSE(view->bkgBet->isVisible());
    EXPECT_TRUE(view->chatHistory->isVisible());

    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    EXPECT_TRUE(view->listCardDealer.empty()) << "a player dealer has no house cards";
    EXPECT_FLOAT_EQ(view->timeDelayDeal, 1.1f);
    // ann's turn with nothing chosen: the buttons go after the turn's seconds, nothing sent.
    turn("ann", 4000);
    driver().advance(1.1f);
    ASSERT_TRUE(view->btnDraw->isVisible());
    EXPECT_TRUE(view->btnNotDraw->isVisible());
    EXPECT_TRUE(seat("ann")->isTurn);
    driver().advance(4.1f);
    EXPECT_FALSE(view->btnDraw->isVisible());
    EXPECT_FALSE(view->btnNotDraw->isVisible());
    // A second turn: the stand button sends "0" (the first request of its kind).
    turn("ann", 4000);
    driver().advance(1.1f);
    ASSERT_TRUE(driver().tap(view->btnNotDraw.get()));
    EXPECT_EQ(JsonUtil::getString(request("ac"), "A"), "0");
    EXPECT_FALSE(view->btnDraw->isVisible());
    EXPECT_FALSE(seat("ann")->isTurn);
    bc("cat", 22, 5001);
    driver().advance(1.0f);

    // The result: the dealer's row moves no chips; ann (even) sees the dealer's cards.
    const size_t bankLines = chatRowsWith("Dealer cards");
    finish({row("bob", 1000, 5008, "[9,10]"), row("ann", 0, 5004, "[3,16]", 1, 151000),
            row("cat", -1000, 5001, "[11,12,22]")});
    EXPECT_EQ(chatRowsWith("Dealer cards"), bankLines + 1);
    EXPECT_EQ(view->nodeChip->getChildrenCount(), 3u) << "only cat's chips";
    EXPECT_FALSE(view->listAnimWin[0]->isVisible());
    EXPECT_FALSE(view->listAnimLose[0]->isVisible());
    EXPECT_EQ(seat("ann")->money, 151000);
    EXPECT_EQ(seat("ann")->level, 4);
    EXPECT_EQ(badge(0), std::vector<std::string>{points(4)});
    // bob's two-card hand sits 20 further right than cat's three-card hand.
    const engine::Vec2 bobSeat = view->getPosDynamic(view->posPlayer, view->getIndexOf(seat("bob")));
    const engine::Vec2 catSeat = view->getPosDynamic(view->posPlayer, view->getIndexOf(seat("cat")));
    const float step = view->step(seat("bob")->listCard[0].get(), 0.6f);
    EXPECT_FLOAT_EQ(seat("bob")->listCard[0]->getPositionX(), bobSeat.x - step + 20.f);
    EXPECT_FLOAT_EQ(seat("cat")->listCard[0]->getPositionX(), catSeat.x - step);
    driver().advance(6.0f);
    // The reset's layout at step(0.51), and every badge gone.
    const float small = view->step(seat("bob")->listCard[0].get(), 0.51f);
    EXPECT_FLOAT_EQ(seat("bob")->listCard[1]->getPositionX(), bobSeat.x + 20.f);
    EXPECT_FLOAT_EQ(seat("cat")->listCard[2]->getPositionX(), catSeat.x + small);
    for (size_t k = 0; k < 9; ++k) EXPECT_FALSE(view->listBgResult[k]->isVisible()) << k;
    EXPECT_TRUE(seat("cat")->isReady);
}

// A join and a leave after the deal cross the seat-count steps of the ring:
// the seats keep their places until the table's reset, so each bet box and
// hand stays beside its seat and a loser's lost bet is cleared at his place.
TEST_F(PokdengFlowTest, SeatsComingAndGoingMidRoundKeepTheirBetsAndCardsBesideThem) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"bm","N":"bob","AG":2000})");
    game(R"({"evt":"bm","N":"cat","AG":3000})");
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5})");
    driver().advance(2.0f);
    game(R"({"evt":"jtable","data":")" + escaped("{" + seatFields("dan", 150000) + "}") + R"("})");
    game(R"({"evt":"ltable","Name":"bob"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "mid-round");
    EXPECT_EQ(slot("cat"), 5u) << "cat keeps the place of three seats";
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 3000);
    ASSERT_EQ(seat("cat")->listCard.size(), 2u);
    for (const auto& c : seat("cat")->listCard)
        EXPECT_EQ(seattest::slotNearest(view->posCard, c.get()), static_cast<int>(slot("cat")));

    // cat loses: his bet goes from his own place.
    finish({row("ann", 1000, 5005, "[12,40]"), row("cat", -3000, 5001, "[11,22]")});
    driver().advance(1.0f);
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 0) << "the lost bet is not left on show";
    for (const auto& box : view->listBoxBet) EXPECT_NE(box->getValue(), 3000);
    // The reset: the seats take the places of three seats.
    driver().advance(6.0f);
    seattest::expectSeatsAtTheirSlots(view, "after the reset");
    EXPECT_EQ(slot("cat"), 4u);
    EXPECT_EQ(slot("dan"), 5u);
}

// The last round's hands stay on show after the reset: a seat that leaves
// then closes the ring up, one that joins may move the others, and every
// hand moves with its seat. (the table in its snapshot's order, who leaves
// or joins)
TEST_F(PokdengFlowTest, ALeaveOrJoinBetweenRoundsTakesTheHandsOnShowAlongWithTheirSeats) {
    struct Case {
        std::vector<std::string> seated;
        std::string leaver, joiner;
    };
    const Case cases[] = {
        {{"ann", "bob", "cat", "dan", "eve", "fay", "gus", "hal", "ivy"}, "dan", ""},
        {{"bob", "ann"}, "", "dan"},
        {{"ann", "bob"}, "", "dan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seated.front() + " first, " + c.leaver + c.joiner);
        PokdengView* view = join();
        ASSERT_NE(view, nullptr);
        stable(c.seated);
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5})");
        driver().advance(3.0f);
        std::vector<std::string> rows;
        for (size_t k = 0; k < c.seated.size(); ++k)
            rows.push_back(row(c.seated[k], c.seated[k] == "ann" ? 1000 : -1000, 5001,
                               "[" + std::to_string(2 * k + 1) + "," + std::to_string(2 * k + 2) + "]"));
        finish(rows);
        driver().advance(8.0f);
        ASSERT_FALSE(view->isSeatLayoutHeld()) << "the reset has run";
        if (!c.leaver.empty()) game(R"({"evt":"ltable","Name":")" + c.leaver + R"("})");
        if (!c.joiner.empty())
            game(R"({"evt":"jtable","data":")" + escaped("{" + seatFields(c.joiner, 150000) + "}") + R"("})");
        driver().advance(0.5f);
        seattest::expectSeatsAtTheirSlots(view, "after the change");
        for (const std::string& name : c.seated) {
            if (name == c.leaver || name == "ann") continue;
            Player* p = seat(name);
            ASSERT_NE(p, nullptr) << name;
            ASSERT_FALSE(p->listCard.empty()) << name;
            for (const auto& card : p->listCard)
                EXPECT_EQ(seattest::slotNearest(view->posCard, card.get()), static_cast<int>(slot(name))) << name;
        }
        // The next case on a table of its own.
        game(R"({"evt":"ltable","Name":"ann"})");
        driver().advance(1.0f);
    }
}

TEST_F(PokdengFlowTest, PokHandsTakeNoDrawTurn) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[8,1],"rate":2,"score":9})");
    pok(R"([{"N":"ann","score":5009,"rate":2,"arr":[8,1]}])");
    EXPECT_TRUE(view->isMyPok);
    turn("bob", 5000);
    turn("ann", 5000);
    driver().advance(1.2f);
    EXPECT_TRUE(seat("ann")->isTurn) << "the timer still runs";
    EXPECT_FALSE(seat("bob")->isTurn) << "the latest turn stops the one before";
    EXPECT_FALSE(view->btnDraw->isVisible());
    EXPECT_FALSE(view->btnCheckDraw->isVisible());
    driver().advance(3.0f);
    EXPECT_TRUE(view->listVevi[0]->isVisible()) << "a two-card 9 shows the pok picture";
    EXPECT_EQ(textsUnder(view->listBonus[0].get()), std::vector<std::string>{"X2"});

    // A new round: the house dealer has pok; the local choice boxes go with its reveal.
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    EXPECT_FALSE(view->isMyPok);
    pok(R"([{"N":"SystemDealer","score":8,"rate":1,"arr":[4,17]}])");
    turn("bob", 9000);
    driver().advance(1.2f);
    ASSERT_TRUE(view->btnCheckDraw->isVisible());
    driver().advance(3.0f);
    EXPECT_FALSE(view->btnCheckDraw->isVisible());
    EXPECT_FALSE(view->btnCheckNotDraw->isVisible());
    EXPECT_EQ(view->listCardDealer[0]->code, 4);
    EXPECT_FLOAT_EQ(view->listCardDealer[0]->getScale(true), 0.72f);
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 1u) << "the dealer's pok picture";
}

TEST_F(PokdengFlowTest, MalformedMessagesAreDroppedWithOneLine) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    struct Bad {
        const char* json;
        const char* line;
    };
    for (const Bad& b : {Bad{R"({"evt":"lc","arr":"12,40","rate":1,"score":5})", "pokdeng lc dropped"},
                         Bad{R"({"evt":"bm","N":"bob","AG":"2000"})", "pokdeng bm dropped"},
                         Bad{R"({"evt":"bc","N":7,"rate":1,"C":3,"score":5})", "pokdeng bc dropped"},
                         Bad{R"({"evt":"finish","data":"{not json"})", "pokdeng finish dropped"},
                         Bad{R"({"evt":"timeout","NN":"bob"})", "pokdeng timeout dropped"},
                         Bad{R"({"evt":"tip","N":"bob","AGTip":"5"})", "pokdeng tip dropped"},
                         Bad{R"({"evt":"startdealer","T":15000})", "pokdeng startdealer dropped"}}) {
        const size_t before = engine::LogSink::getInstance().count(b.line);
        game(b.json);
        EXPECT_EQ(engine::LogSink::getInstance().count(b.line), before + 1) << b.json;
    }
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "a dropped result holds nothing";
    // A deal of three codes deals two; the table goes on.
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[1,2,3],"rate":1,"score":3})");
    driver().advance(1.5f);
    EXPECT_EQ(seat("ann")->listCard.size(), 2u);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 2);
    finish({row("ann", 1000, 5003, "[1,2,3,4,5]"), row("bob", -1000, 5001, "[9]")});
    EXPECT_EQ(seat("ann")->listCard[1]->code, 2) << "only the cards on the table turn";
    EXPECT_EQ(seat("bob")->listCard[0]->code, 9);
    EXPECT_TRUE(seat("bob")->listCard[1]->isShowingBack());
}

TEST_F(PokdengFlowTest, BetBarLevelsAndDrawButtonPlaces) {
    PokdengView* view = join(3000000);
    ASSERT_NE(view, nullptr);
    struct Row {
        long long stake;
        std::vector<int> tags;  // the six buttons' level indexes, Max Bet 100
        std::vector<bool> shown;
    };
    const std::vector<Row> rows = {
        {1000, {6, 7, 8, 9, 10, 100}, {true, true, true, true, true, true}},
        {2000, {6, 7, 8, 9, 10, 100}, {true, true, true, true, true, true}},
        {0, {0, 1, 2, 3, 4, 100}, {true, true, true, true, true, false}},  // Max Bet of 0 would bet nothing
        {1000000000LL, {18, 19, 19, 19, 19, 100}, {false, false, false, false, false, true}},
    };
    for (const Row& r : rows) {
        stable({"ann", "bob"}, 3000000, r.stake);
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        ASSERT_EQ(view->listBetButton.size(), 6u) << r.stake;
        for (size_t j = 0; j < 6; ++j) {
            EXPECT_EQ(view->listBetButton[j]->getTag(), r.tags[j]) << r.stake << " " << j;
            EXPECT_EQ(view->listBetButton[j]->isVisible(), r.shown[j]) << r.stake << " " << j;
        }
    }
    // The money below 200 x stake: Max Bet bets all of it.
    stable({"ann", "bob"}, 3000000, 50000);
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    ASSERT_TRUE(driver().tap(view->bkgBet->getChildByName("pokdeng.maxBet")));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), 3000000);
    // On a 1280 x 720 window the draw button is 250 wide at x 880, the stand button at 1155.
    ASSERT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().width, 1280.f);
    EXPECT_FLOAT_EQ(view->btnDraw->getContentSize().width, 250.f);
    EXPECT_FLOAT_EQ(view->btnDraw->getPositionX(), 880.f);
    EXPECT_FLOAT_EQ(view->btnNotDraw->getPositionX(), 1155.f);
    EXPECT_EQ(view->btnCheckDraw->getPosition(), view->btnDraw->getPosition());
}

// A press still down on a bet when a snapshot of the same stake puts the
// row back is not a tap: lifting it bets nothing, the next bet phase's tap does.
TEST_F(PokdengFlowTest, APressHeldAcrossASameStakeSnapshotBetsNothing) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    engine::Node* held = view->bkgBet->getChildByName("pokdeng.bet1");
    ASSERT_NE(held, nullptr);
    const engine::Vec2 at = engine::testing::Driver::worldCenter(held);
    driver().touchDown(at);
    stable({"ann", "bob"});
    driver().touchUp(at);
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    ASSERT_TRUE(driver().tap(view->bkgBet->getChildByName("pokdeng.bet0")));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), 1000);
}

TEST_F(PokdengFlowTest, BackFromTheBackgroundTheCardsAreLaidOutOnce) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    Card* card = seat("bob")->listCard[1].get();
    const engine::Vec2 place = card->getPosition();
    // The app went away mid-deal: the cards stopped somewhere else.
    GameConfigManager::getInstance()->isEnterBackground = true;
    card->setPosition(engine::Vec2(5.f, 5.f));
    card->setVisible(false);
    view->listCardDealer[0]->setPosition(engine::Vec2(5.f, 5.f));
    turn("cat", 5000);
    EXPECT_FALSE(GameConfigManager::getInstance()->isEnterBackground);
    EXPECT_EQ(card->getPosition(), place);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(view->listCardDealer[0]->getPosition(), view->dealerCardPlace(view->listCardDealer[0].get(), 0, false));
    // Once: the next turn leaves the cards where they are.
    card->setPosition(engine::Vec2(5.f, 5.f));
    turn("bob", 5000);
    EXPECT_EQ(card->getPosition(), engine::Vec2(5.f, 5.f));
}

TEST_F(PokdengFlowTest, ATurnGivenAgainKeepsItsButtonsForItsOwnSeconds) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    turn("ann", 4000);
    driver().advance(1.1f);
    ASSERT_TRUE(view->btnDraw->isVisible());
    driver().advance(2.0f);
    turn("ann", 4000);  // the server gives the turn again
    driver().advance(3.0f);  // past the first turn's end
    EXPECT_TRUE(view->btnDraw->isVisible());
    EXPECT_TRUE(seat("ann")->isTurn);
    driver().advance(2.5f);  // past the second turn's own end
    EXPECT_FALSE(view->btnDraw->isVisible());
}

TEST_F(PokdengFlowTest, AResultDuringTheBetPhaseStillTakesTheBarDown) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":3000})");
    ASSERT_TRUE(view->bkgBet->isVisible());
    driver().advance(1.0f);
    finish({row("ann", 0, 5004, "[3,16]"), row("bob", 0, 5001, "[4,17]")});
    driver().advance(3.0f);  // past T / 1000 + 0.69 s
    EXPECT_FALSE(view->bkgBet->isVisible()) << "no bet can be sent for a round that has ended";
    EXPECT_TRUE(view->chatHistory->isVisible());
}

TEST_F(PokdengFlowTest, ARepeatedResultPaysAndHoldsOnce) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    const std::vector<std::string> rows = {row("SystemDealer", 0, 5002, "[1,2]"), row("ann", -1000, 5004, "[3,16]"),
                                           row("bob", 1000, 5009, "[4,17]")};
    finish(rows);
    finish(rows);  // sent twice: held behind the first
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    driver().advance(5.6f);
    EXPECT_EQ(chatRowsWith("You lose -1000"), 1u) << "one loss written";
    EXPECT_EQ(played("sounds/lose.mp3"), 1u);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "the second result holds nothing";
    EXPECT_TRUE(view->bkgBet->isVisible()) << "the next round is not held a second time";
    // The next round's result is taken again.
    game(R"({"evt":"lc","arr":[5,6],"rate":1,"score":1})");
    finish(rows);
    EXPECT_EQ(chatRowsWith("You lose -1000"), 2u);
}

TEST_F(PokdengFlowTest, AResultListLongerThanAHandShowsThreeCards) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    struct Count {
        static size_t named(engine::Node* node, const std::string& name) {
            size_t n = node->getName() == name ? 1 : 0;
            for (engine::Node* child : node->getChildren()) n += named(child, name);
            return n;
        }
    };
    const size_t before = Count::named(view->chatHistory.get(), "ChatHistoryCard");
    finish({row("ann", -1000, 5005, "[3,16,20,21,22,23,24,25]"), row("bob", 0, 5001, "[4,17]")});
    EXPECT_EQ(Count::named(view->chatHistory.get(), "ChatHistoryCard"), before + 3) << "a hand has three cards at most";
    EXPECT_EQ(view->listBgResult[0]->getPosition(), view->posCard[0] + engine::Vec2(20.f + 25.f, -55.f))
        << "the badge of a three-card hand";
}

TEST_F(PokdengFlowTest, ASeatBeyondTheNineSlotsGetsNoCards) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"});
    // The snapshot seats the nine the table holds.
    ASSERT_EQ(view->players.size(), 9u);
    ASSERT_EQ(seat("b9"), nullptr);
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(3.0f);
    EXPECT_EQ(seat("b8")->listCard.size(), 2u);
    bc("b9", 20, 5005);
    driver().advance(1.0f);
    EXPECT_EQ(seat("b9"), nullptr) << "no cards left lying at the corner";
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 9u * 2u + 2u) << "nine hands and the house";
}

TEST_F(PokdengFlowTest, ADrawTurnAfterTheResultShowsNoDrawButtons) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    finish({row("ann", 0, 5004, "[3,16]"), row("bob", 0, 5001, "[4,17]")});
    turn("ann", 4000);  // late: held, then replayed once the result has been shown
    driver().advance(6.0f);
    EXPECT_FALSE(view->btnDraw->isVisible()) << "no draw for a round that has ended";
    EXPECT_FALSE(view->btnCheckDraw->isVisible());
    EXPECT_FALSE(view->isShowTurnCard);
}

TEST_F(PokdengFlowTest, SeatsThatLeftWithCardsAreLetGoAtTheNextRound) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    for (int round = 0; round < 3; ++round) {
        const std::string name = "guest" + std::to_string(round);
        game(R"({"evt":"jtable","data":")" + escaped("{" + seatFields(name, 5000) + "}") + R"("})");
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        EXPECT_TRUE(view->leftPlayers.empty()) << round;
        game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
        ASSERT_EQ(seat(name)->listCard.size(), 2u);
        game(R"({"evt":"ltable","Name":")" + name + R"("})");
        EXPECT_EQ(view->leftPlayers.size(), 1u) << "kept with its cards for the round";
    }
}

TEST_F(PokdengFlowTest, ADealOfFewerCodesLeavesNoCardAtTheCorner) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    for (const char* arr : {"[7]", "[]"}) {
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(std::string(R"({"evt":"lc","arr":)") + arr + R"(,"rate":1,"score":4})");
        driver().advance(2.0f);
        for (engine::Node* card : view->nodeCard->getChildren())
            EXPECT_NE(card->getPosition(), engine::Vec2::ZERO) << arr << ": a card never dealt";
        EXPECT_EQ(seat("bob")->listCard.size(), view->listCardDealer.size()) << arr;
    }
}

TEST_F(PokdengFlowTest, ARoundWithoutAResultIsClearedByTheNextRoundStart) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"bm","N":"bob","AG":2000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":2,"score":4})");
    pok(R"([{"N":"cat","score":9,"rate":2,"arr":[7,8]}])");
    driver().advance(5.0f);
    ASSERT_TRUE(view->listVevi[slot("cat")]->isVisible());
    ASSERT_TRUE(view->listBgResult[0]->isVisible());
    // No "finish": the server goes straight on to the next round.
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    EXPECT_FALSE(view->listBoxBet[slot("bob")]->isVisible()) << "last round's bet";
    EXPECT_FALSE(view->listVevi[slot("cat")]->isVisible()) << "last round's pok";
    EXPECT_FALSE(view->listBonus[slot("cat")]->isVisible());
    EXPECT_FALSE(view->listBgResult[0]->isVisible()) << "last round's points";
}

TEST_F(PokdengFlowTest, WithAPlayerDealerTheHouseHasNoHandToDrawOrShow) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"bob","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    bc("SystemDealer", 20, 5005);
    pok(R"([{"N":"SystemDealer","score":8,"rate":1,"arr":[4,17]}])");
    turn("ann", 9000);
    driver().advance(4.5f);
    EXPECT_TRUE(view->listCardDealer.empty()) << "no house card beside a player dealer";
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u) << "no house badge";
    EXPECT_TRUE(view->btnDraw->isVisible()) << "the local draw is not taken away";
}

// The result may come while the last drawn cards are still on their way:
// they end in their face-up places, fully shown, not where the draw sent them.
TEST_F(PokdengFlowTest, CardsDrawnJustBeforeTheResultEndFaceUp) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan", "eve", "fay"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    bc("SystemDealer", 20, 5005);
    bc("cat", 21, 5005);
    finish({row("SystemDealer", 0, 5005, "[1,2,20]"), row("ann", 0, 5004, "[3,16]"), row("bob", 0, 5005, "[4,17]"),
            row("cat", 0, 5005, "[5,18,21]")});
    driver().advance(3.0f);
    ASSERT_EQ(view->listCardDealer.size(), 3u);
    Card* house = view->listCardDealer[2].get();
    EXPECT_EQ(house->getPosition(), view->dealerCardPlace(house, 2, true));
    EXPECT_EQ(house->getOpacity(), 255);
    ASSERT_EQ(seat("cat")->listCard.size(), 3u);
    Card* third = seat("cat")->listCard[2].get();
    EXPECT_EQ(third->getPosition(), view->upCardPlace(seat("cat"), third, 2, 3));
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_EQ(third->code, 21);
}
