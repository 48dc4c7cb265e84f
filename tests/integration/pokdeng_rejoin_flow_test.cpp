// The Pokdeng table outside the flow of a round, through the fake game
// server: rebuilding a running round after a reconnect ("rjtable") before
// and after the hands were shown, watching a running round ("vtable"), the
// dealer tip, the table chat, joins and leaves, and the rule panel.
#include <algorithm>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "pokdeng_flow_fixture.h"
#include "table/BoxBetMoney.h"

namespace {

struct Hand {
    const char* name;
    long long bet;
    const char* cards;
    int score;
    int rate;
};

}  // namespace

class PokdengRejoinTest : public PokdengFlowTest {
protected:
    // A snapshot of a running round: the house dealer's cards and the hands.
    std::string snapshot(const char* dealer, const char* dealerCards, int dealerScore, const std::vector<Hand>& hands) {
        std::vector<std::string> rows;
        for (const Hand& h : hands)
            rows.push_back("{" + seatFields(h.name, 148000) + R"(,"AGC":)" + std::to_string(h.bet) + R"(,"Arr":)" +
                           h.cards + R"(,"score":)" + std::to_string(h.score) + R"(,"rate":)" +
                           std::to_string(h.rate) + "}");
        return escaped(R"({"M":1000,"Id":73,"T":15,"Dealer":")" + std::string(dealer) + R"(","ArrDealer":)" +
                       dealerCards + R"(,"scoreDealer":)" + std::to_string(dealerScore) +
                       R"(,"rateDealer":1,"ArrP":[)" + joined(rows) + "]}");
    }
    engine::Vec2 seatPoint(const char* name) {
        return table()->getPosDynamic(table()->posPlayer, table()->getIndexOf(seat(name)));
    }
    engine::Vec2 cardPoint(const char* name) {
        return table()->getPosDynamic(table()->posCard, table()->getIndexOf(seat(name)));
    }
};

TEST_F(PokdengRejoinTest, RejoinBeforeAnyHandIsShown) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"rjtable","data":")" +
         snapshot("SystemDealer", "[0,0]", 0,
                  {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 3000, "[0,0]", 0, 1}, {"zed", 1000, "[0,0]", 0, 1}}) +
         R"("})");
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->listBoxBet[0]->getValue(), 2000);
    EXPECT_EQ(view->listBoxBet[slot("bob")]->getValue(), 3000);
    EXPECT_EQ(seat("ann")->money, 148000) << "the snapshot's money already holds the bet";
    EXPECT_EQ(seat("bob")->money, 148000);
    for (const char* n : {"ann", "bob"}) {
        ASSERT_EQ(seat(n)->listCard.size(), 2u) << n;
        EXPECT_TRUE(seat(n)->listCard[0]->isShowingBack()) << n;
    }
    EXPECT_FLOAT_EQ(seat("ann")->listCard[1]->getScale(true), 0.95f);
    EXPECT_FLOAT_EQ(seat("bob")->listCard[1]->getScale(true), 0.51f);
    ASSERT_EQ(view->listCardDealer.size(), 2u);
    EXPECT_TRUE(view->listCardDealer[0]->isShowingBack());
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u);
    for (size_t k = 0; k < 9; ++k) EXPECT_FALSE(view->listBgResult[k]->isVisible()) << k;

    // The round goes on from there: a draw and the result.
    bc("bob", 30, 5004);
    finish({row("SystemDealer", -1000, 5002, "[1,2]"), row("ann", 2000, 5007, "[12,40]", 1, 150000),
            row("bob", -3000, 5004, "[3,4,30]")});
    EXPECT_EQ(seat("ann")->listCard[1]->code, 40);
    EXPECT_EQ(view->listCardDealer[1]->code, 2);
    EXPECT_EQ(badge(0), std::vector<std::string>{points(7)});
    EXPECT_EQ(seat("ann")->money, 150000);
}

TEST_F(PokdengRejoinTest, RejoinAfterTheHandsWereShown) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"rjtable","data":")" +
         snapshot("SystemDealer", "[1,2,20]", 5006,
                  {{"ann", 2000, "[12,40]", 5007, 1}, {"bob", 2000, "[3,4,5]", 5008, 1}, {"cat", 2000, "[6,7]", 9, 2}}) +
         R"("})");
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(badge(-1), std::vector<std::string>{points(6)});
    ASSERT_EQ(view->listCardDealer.size(), 3u);
    EXPECT_EQ(view->listCardDealer[2]->code, 20);
    EXPECT_FLOAT_EQ(view->listCardDealer[2]->getScale(true), 0.72f);
    // The local hand keeps its own row at 0.95.
    Card* mine = seat("ann")->listCard[1].get();
    EXPECT_EQ(mine->code, 40);
    EXPECT_FLOAT_EQ(mine->getScale(true), 0.95f);
    EXPECT_FLOAT_EQ(mine->getPositionX(), cardPoint("ann").x + view->step(mine, 0.75f));
    EXPECT_EQ(badge(0), std::vector<std::string>{points(7)});
    // A three-card 8 shows the text badge at its seat; a two-card 9 the pok picture, 20 further right.
    Card* bob0 = seat("bob")->listCard[0].get();
    EXPECT_FLOAT_EQ(bob0->getScale(true), 0.72f);
    EXPECT_FLOAT_EQ(bob0->getPositionX(), seatPoint("bob").x - view->step(bob0, 0.6f));
    EXPECT_EQ(badge(static_cast<int>(slot("bob"))), std::vector<std::string>{points(8)});
    EXPECT_FALSE(view->listVevi[slot("bob")]->isVisible());
    Card* cat0 = seat("cat")->listCard[0].get();
    EXPECT_FLOAT_EQ(cat0->getPositionX(), seatPoint("cat").x - view->step(cat0, 0.6f) + 20.f);
    EXPECT_TRUE(view->listVevi[slot("cat")]->isVisible());
    EXPECT_EQ(textsUnder(view->listBonus[slot("cat")].get()), std::vector<std::string>{"X2"});
}

TEST_F(PokdengRejoinTest, APlayerDealerLeavesTheHouseCardsAlone) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    view->isSystemDealer = false;
    game(R"({"evt":"rjtable","data":")" +
         snapshot("bob", "[1,2]", 5002, {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 0, "[0,0]", 0, 1}}) + R"("})");
    EXPECT_EQ(view->dealerName, "bob");
    EXPECT_FALSE(view->isSystemDealer);
    EXPECT_TRUE(view->listCardDealer.empty());
    EXPECT_FALSE(view->listBoxBet[slot("bob")]->isVisible()) << "no bet of 0";
}

// A fresh screen starts with the house as dealer: a snapshot naming a player
// dealer makes the round a player-dealt one, whatever the screen held.
TEST_F(PokdengRejoinTest, ASnapshotWithAPlayerDealerTakesTheHouseOutOfTheRound) {
    for (const char* evt : {"rjtable", "vtable"}) {
        TearDown();
        SetUp();
        PokdengView* view = join(148000);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isSystemDealer);
        game(std::string(R"({"evt":")") + evt + R"(","data":")" +
             snapshot("bob", "[]", 0, {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 0, "[0,0]", 0, 1}}) + R"("})");
        EXPECT_FALSE(view->isSystemDealer) << evt;
        bc("SystemDealer", 20, 5005);
        pok(R"([{"N":"SystemDealer","score":8,"rate":1,"arr":[4,17]}])");
        driver().advance(4.0f);
        EXPECT_TRUE(view->listCardDealer.empty()) << evt << ": no house card beside a player dealer";
        EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u) << evt << ": no house badge";
    }
}

// A snapshot that names no dealer keeps the screen's dealer.
TEST_F(PokdengRejoinTest, ASnapshotWithoutADealerKeepsTheHouse) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"rjtable","data":")" +
         snapshot("", "[]", 0, {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 2000, "[0,0]", 0, 1}}) + R"("})");
    EXPECT_TRUE(view->isSystemDealer);
}

TEST_F(PokdengRejoinTest, WatchingARunningRound) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    const size_t knocks = played("sounds/knock.mp3");
    game(R"({"evt":"vtable","data":")" +
         snapshot("SystemDealer", "[0,0]", 0, {{"bob", 2000, "[3,4,5]", 5008, 1}, {"cat", 1000, "[0,0]", 0, 1}}) +
         R"("})");
    EXPECT_EQ(view->gameState, 2);
    EXPECT_EQ(played("sounds/knock.mp3"), knocks + 1);
    EXPECT_FLOAT_EQ(seat("bob")->listCard[0]->getScale(true), 0.72f);
    EXPECT_FLOAT_EQ(seat("cat")->listCard[0]->getScale(true), 0.51f);
    EXPECT_EQ(badge(static_cast<int>(slot("bob"))), std::vector<std::string>{points(8)});
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 1000);
    // The greeting is written once, whatever snapshots follow.
    stable({"bob", "cat", "ann"});
    EXPECT_EQ(chatRowsWith("Welcome to a table of 1000"), 1u);
}

TEST_F(PokdengRejoinTest, TipChatJoinsLeavesAndRulePanel) {
    PokdengView* view = join(7000000000LL);
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"}, 7000000000LL);

    // The tip: the request, the server's 64-bit amount off the seat, the thanks 6.69 s later.
    ASSERT_TRUE(driver().tap(view->btnTip.get()));
    EXPECT_EQ(JsonUtil::getString(request("tip"), "evt"), "tip");
    game(R"({"evt":"tip","N":"ann","AGTip":6000000000})");
    driver().advance(2.0f);
    EXPECT_EQ(seat("ann")->money, 1000000000LL);
    EXPECT_EQ(view->dealerAnimation->getCurrentAnimationName(), "stay");
    driver().advance(4.7f);
    EXPECT_EQ(view->dealerAnimation->getCurrentAnimationName(), "tip");
    EXPECT_EQ(played("sounds/tip.mp3"), 1u);

    // Joins and the chat: a number name finds its seat, emoticons only of the twelve.
    game(R"({"evt":"jtable","data":")" + escaped("{" + seatFields("123", 5000) + "}") + R"("})");
    game(R"({"evt":"jtable","data":")" + escaped("{" + seatFields("dan", 5000) + "}") + R"("})");
    EXPECT_EQ(chatRowsWith("dan sits down"), 1u);
    struct Chat {
        const char* json;
        size_t rows;
        const char* text;
    };
    for (const Chat& c : {Chat{R"({"evt":"chattable","Name":123,"Data":"hello there","T":""})", 1, "hello there"},
                          Chat{R"({"evt":"chattable","Name":"dan","Data":"","T":"*e7"})", 1, nullptr},
                          Chat{R"({"evt":"chattable","Name":"dan","T":"*e13"})", 0, nullptr},
                          Chat{R"({"evt":"chattable","Name":"dan","Data":42,"T":""})", 1, "42"},
                          Chat{R"({"evt":"chattable","Name":{"x":1},"Data":"odd","T":""})", 0, nullptr},
                          Chat{R"({"evt":"chattable","Name":"dan","Data":[1],"T":""})", 0, nullptr},
                          Chat{R"({"evt":"chattable","Name":"zed","Data":"not seated","T":""})", 0, nullptr}}) {
        const size_t before = chatRows();
        game(c.json);
        EXPECT_EQ(chatRows(), before + c.rows) << c.json;
        if (c.text != nullptr) {
            EXPECT_EQ(chatRowsWith(c.text), 1u) << c.json;
        }
    }

    // Leaves: another player's line and sound; a name not seated still writes its line.
    const size_t removes = played("sounds/remove.mp3");
    game(R"({"evt":"ltable","Name":"dan"})");
    EXPECT_EQ(seat("dan"), nullptr);
    EXPECT_EQ(chatRowsWith("dan leaves"), 1u);
    EXPECT_EQ(played("sounds/remove.mp3"), removes + 1);
    game(R"({"evt":"ltable","Name":"zed","message":null})");
    EXPECT_EQ(chatRowsWith("zed leaves"), 1u);

    // The rule panel: built once, shown again, closed by its backdrop.
    EXPECT_FALSE(view->nodeRule);
    view->showRule();
    ASSERT_TRUE(view->nodeRule);
    engine::Node* panel = view->nodeRule.get();
    driver().advance(0.5f);
    ASSERT_TRUE(driver().tap(panel->getChildByName("ruleBackdrop")));
    driver().advance(0.5f);
    EXPECT_FALSE(panel->isVisible());
    view->showRule();
    EXPECT_EQ(view->nodeRule.get(), panel);
    EXPECT_TRUE(panel->isVisible());

    // The local player's own leave: no line, no sound.
    const size_t rows = chatRows();
    game(R"({"evt":"ltable","Name":"ann","message":"bye","errorCode":3})");
    EXPECT_EQ(chatRows(), rows);
    EXPECT_EQ(played("sounds/remove.mp3"), removes + 2);
    EXPECT_EQ(session->leaveReason, 3);
}

TEST_F(PokdengRejoinTest, ARejoinDuringTheResultKeepsTheRebuiltRound) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    finish({row("SystemDealer", 0, 5002, "[1,2]"), row("ann", 0, 5004, "[3,16]"), row("bob", 0, 5005, "[4,17]"),
            row("cat", 0, 5006, "[5,18]")});
    // Back at the table while the result shows: held, then the new round is rebuilt.
    game(R"({"evt":"rjtable","data":")" +
         snapshot("SystemDealer", "[0,0]", 0, {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 3000, "[0,0]", 0, 1}}) +
         R"("})");
    driver().advance(5.4f);
    ASSERT_EQ(view->players.size(), 2u);
    ASSERT_EQ(view->listBoxBet[slot("bob")]->getValue(), 3000);
    driver().advance(1.0f);  // past the old result's clearing at 5.95 s
    EXPECT_EQ(view->listBoxBet[slot("bob")]->getValue(), 3000) << "the rebuilt bets stay";
    EXPECT_TRUE(view->listBoxBet[0]->isVisible());
    Card* bob1 = seat("bob")->listCard[1].get();
    EXPECT_FLOAT_EQ(bob1->getPositionX(), cardPoint("bob").x + view->step(bob1, 0.35f)) << "face down where dealt";
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 6u) << "only the rebuilt round's cards: two hands and the house";
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u) << "the old dealer badge is gone";
}

TEST_F(PokdengRejoinTest, TheScreenTornDownMidAnimationLeavesNothingRunning) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    pok(R"([{"N":"SystemDealer","score":8,"rate":1,"arr":[4,17]}])");
    turn("ann", 5000);
    bc("ann", 20, 5005);
    game(R"({"evt":"tip","N":"bob","AGTip":1000})");
    view->showRule();
    finish({row("SystemDealer", 1000, 5002, "[1,2]"), row("ann", -1000, 5004, "[3,16]"),
            row("bob", 1000, 5005, "[4,17]")});
    driver().advance(0.2f);  // the local cards mid-flip, the loser's chips in the air
    ui->reconnectGame();
    EXPECT_EQ(ui->gameView.get(), nullptr);
    driver().advance(8.0f);  // every step that was pending comes and goes
    EXPECT_EQ(session->listDelayEvt.size(), 1u);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "no hold outlives the screen";
}

// A seated player's chat reaches the table once: one bubble, not one from
// the arrival path and another from the table's own handling.
TEST_F(PokdengRejoinTest, ASeatedPlayersChatShowsOneBubble) {
    PokdengView* view = join(148000);
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"chattable","Name":"bob","Data":"good luck","T":""})");
    size_t bubbles = 0;
    for (engine::Node* child : view->getChildren()) bubbles += child->getName() == "ChatBubble" ? 1 : 0;
    EXPECT_EQ(bubbles, 1u);
    EXPECT_EQ(chatRowsWith("good luck"), 1u) << "and one line in the log";
}

// A snapshot ends the old round's advance choice: its tick boxes go, a tap on
// them sends nothing, and a tick made before it answers no turn after it.
TEST_F(PokdengRejoinTest, ASnapshotEndsTheOldRoundsAdvanceChoice) {
    const auto decisionsSent = [] {
        size_t n = 0;
        for (const std::string& line : engine::LogSink::getInstance().lines())
            if (line.find("SEND GAME DATA") != std::string::npos && line.find(R"("evt":"ac")") != std::string::npos)
                ++n;
        return n;
    };
    for (const char* evt : {"vtable", "rjtable"}) {
        TearDown();
        SetUp();
        PokdengView* view = join(148000);
        ASSERT_NE(view, nullptr);
        stable({"ann", "bob", "cat"});
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
        driver().advance(2.0f);
        turn("bob", 10000);
        driver().advance(1.6f);
        ASSERT_TRUE(view->btnCheckDraw->isVisible()) << evt;
        ASSERT_TRUE(driver().tap(view->btnCheckDraw.get())) << evt;
        ASSERT_TRUE(view->isCheckDraw) << evt;

        game(std::string(R"({"evt":")") + evt + R"(","data":")" +
             snapshot("SystemDealer", "[0,0]", 0,
                      {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 2000, "[0,0]", 0, 1}, {"cat", 2000, "[0,0]", 0, 1}}) +
             R"("})");
        EXPECT_FALSE(view->btnCheckDraw->isVisible()) << evt;
        EXPECT_FALSE(view->btnCheckNotDraw->isVisible()) << evt;
        EXPECT_FALSE(view->cbDraw->isVisible()) << evt << ": the old tick is gone";
        driver().tap(view->btnCheckDraw.get());
        driver().tap(view->btnCheckNotDraw.get());
        EXPECT_FALSE(view->isCheckDraw || view->isCheckNotDraw) << evt;
        if (std::string(evt) == "rjtable") {
            // Seated again: the local turn asks, the old tick does not answer it.
            turn("ann", 10000);
            driver().advance(1.6f);
            EXPECT_TRUE(view->btnDraw->isVisible()) << evt;
        }
        EXPECT_EQ(decisionsSent(), 0u) << evt;
    }
}

// A snapshot of the round in flight lists fewer seats than bet: no bet box
// of a seat it no longer lists stays on show.
TEST_F(PokdengRejoinTest, ASnapshotLeavesNoBetOfASeatItNoLongerLists) {
    for (const char* evt : {"vtable", "rjtable"}) {
        SCOPED_TRACE(evt);
        TearDown();
        SetUp();
        PokdengView* view = join(148000);
        ASSERT_NE(view, nullptr);
        stable({"ann", "bob", "cat", "dan"});
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(R"({"evt":"bm","N":"dan","AG":3000})");
        game(R"({"evt":"bm","N":"cat","AG":3000})");
        game(std::string(R"({"evt":")") + evt + R"(","data":")" +
             snapshot("SystemDealer", "[0,0]", 0, {{"ann", 2000, "[0,0]", 0, 1}, {"bob", 2000, "[0,0]", 0, 1}}) +
             R"("})");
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
