// Whole Bohn rounds through the fake game server on 127.0.0.1, on the engine
// clock: the pot and the pairwise offers and acceptances (one by one and all
// at once), the deal, a Vevi hand, the third-card choice, the third cards,
// the finish with its revealed hands, pairwise payments, pot and money, and
// the reset; a watcher's entry; bad input dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../table/SeatTestSupport.h"
#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TreePtr.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "fakeserver/FakeGameServer.h"
#include "games/bohn/BohnGameView.h"
#include "games/bohn/BohnJsonParser.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Card.h"
#include "table/Player.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

constexpr int kTable = 71;

std::string seatJson(const std::string& name, long long money) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) +
           R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
}

std::vector<std::string> textsUnder(engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    std::string t;
    if (engine::testing::Driver::textOf(node, t)) out.push_back(t);
    for (engine::Node* child : node->getChildren())
        for (const std::string& s : textsUnder(child)) out.push_back(s);
    return out;
}

bool holds(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

std::string textureOf(engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : "";
}

}  // namespace

class BohnFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/bkg_black.png", "img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
              "img/game/girl.png", "img/game/box_bet_bg.png", "img/game/boxbet_chip.png", "img/game/bohn/bgScore.png",
              "img/game/bohn/bgBetChip.png", "img/game/bohn/bet10.png", "img/game/bohn/bet20.png",
              "img/game/bohn/bgLabelFly.png", "img/game/vevi2/icChipBet.png", "img/game/vevi2/vevi8.png",
              "img/game/vevi2/vevi9.png", "img/game/pot.png", "img/game/bohn/ruleEn.png", "img/game/bohn/ruleMy.png",
              "img/game/ic_auto_exit.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        env->assets().write("img/game/bohn/connect/connect.json",
                            R"({"skeleton":{"width":380,"height":20},"animations":{"unconnect_green":{},)"
                            R"("connect_yellow":{},"otherplayer":{}}})");
        env->assets().write("img/game/bohn/connect/connect.atlas", "");
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    BohnGameView* table() const { return dynamic_cast<BohnGameView*>(ui->gameView.get()); }
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    int slot(const std::string& name) const { return table()->slotOf(seat(name)); }
    engine::testing::Driver& driver() { return env->driver(); }

    // Game requests of evt logged as sent so far.
    static size_t sent(const std::string& evt) {
        return engine::LogSink::getInstance().count("====> SEND GAME DATA ====> {\"evt\":\"" + evt + "\"");
    }
    BohnGameView* join(long long money = 150000) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":)" + std::to_string(money) +
                         R"(,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 8807;
        deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    void stable(const std::vector<std::string>& names, const std::vector<long long>& money = {}) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += (list.empty() ? "" : ",") + seatJson(names[i], i < money.size() ? money[i] : 150000);
        game(R"({"evt":"stable","data":")" +
             escaped(R"({"M":1000,"Id":71,"T":15,"ArrP":[)" + list + "]}") + R"("})");
    }
    void makeBet(const std::string& maker, const std::string& receiver, int amount) {
        game(R"({"evt":"make_bet","makeBet":")" + maker + R"(","recvBet":")" + receiver + R"(","amount":)" +
             std::to_string(amount) + "}");
    }
    void acceptBet(const std::string& maker, const std::string& receiver, int amount) {
        const std::string data = R"({"makeBet":")" + maker + R"(","recvBet":")" + receiver + R"(","amount":)" +
                                 std::to_string(amount) + "}";
        game(R"({"evt":"accept_bet","data":")" + escaped(data) + R"("})");
    }
    engine::ui::Button* betButton(const std::string& name, int multiplier) {
        auto it = table()->betButtons.find(name);
        return it == table()->betButtons.end() ? nullptr : it->second[static_cast<size_t>(multiplier - 1)].get();
    }
    size_t lines(const std::string& animation) {
        size_t n = 0;
        for (engine::Node* line : table()->nodeLineBet->getChildren())
            n += line->getName() == "bohn.line." + animation ? 1 : 0;
        return n;
    }
    std::string badge(const std::string& name) {
        const int s = slot(name);
        if (s < 0) return "<no slot>";
        engine::Sprite* b = table()->listBgScore[static_cast<size_t>(s)];
        if (b == nullptr || !b->isVisible()) return "<hidden>";
        const std::vector<std::string> t = textsUnder(b);
        return t.empty() ? "" : t.front();
    }
    std::string box(const std::string& name) {
        const int s = slot(name);
        if (s < 0) return "<no slot>";
        const std::vector<std::string> t = textsUnder(table()->listBoxMoneyBet[static_cast<size_t>(s)].get());
        return t.empty() ? "" : t.front();
    }
    static int64_t recvOf(BohnGameView* v, const std::string& name) {
        const auto it = v->recvBetAmount.find(name);
        return it == v->recvBetAmount.end() ? 0 : it->second;
    }
    static std::string diem(int score) { return std::to_string(score) + " " + ConfigLoader::getInstance()->CFS("diem"); }
    static std::string finishData(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        return escaped("[" + list + "]");
    }
    static std::string result(const std::string& name, int diemValue, const std::string& cards, long long m,
                              long long ag) {
        return R"({"N":")" + name + R"(","diem":)" + std::to_string(diemValue) + R"(,"arrCard":)" + cards +
               R"(,"M":)" + std::to_string(m) + R"(,"AG":)" + std::to_string(ag) + R"(,"level":5})";
    }
};

// Codes: rank = (code - 1) % 13 + 2 with the ace 14, so code 13 is an ace,
// code 2 a three, code 6 a seven, code 9 a ten.
TEST_F(BohnFlowTest, WholeRound) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Bohn table";
    stable({"ann", "bob", "cat"});
    ASSERT_EQ(view->players.size(), 3u);
    ASSERT_EQ(view->myPlayer, seat("ann"));
    EXPECT_EQ(slot("bob"), 3) << "three players spread over the ring";

    // Betting opens: every seat pays the stake into the pot.
    game(R"({"evt":"start_bet","data":"15"})");
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->potValue, 3000);
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 18u) << "six chips from each seat";
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_EQ(seat(n)->money, 149000) << n;
    EXPECT_TRUE(view->btnReceiveAll->isVisible());
    EXPECT_TRUE(view->nodeBetAll->isVisible());
    EXPECT_EQ(view->betButtons.count("ann"), 0u) << "no buttons at the local seat";
    ASSERT_NE(betButton("bob", 1), nullptr);
    ASSERT_NE(betButton("cat", 2), nullptr);

    // An offer of 1x to bob: sent, the other button hidden, the pressed one disabled.
    ASSERT_TRUE(driver().tap(betButton("bob", 1)));
    rapidjson::Document offer = request("make_bet");
    EXPECT_EQ(JsonUtil::getString(offer, "recvBet"), "bob");
    EXPECT_EQ(JsonUtil::getInt(offer, "amount"), 1);
    EXPECT_FALSE(betButton("bob", 2)->isVisible());
    EXPECT_FALSE(betButton("bob", 1)->isTouchEnabled());
    makeBet("ann", "bob", 1);
    EXPECT_EQ(lines("unconnect_green"), 1u);

    // Cat offers 2x to the local player: cat's 2x button pulses, a tap accepts.
    makeBet("cat", "ann", 2);
    EXPECT_FALSE(betButton("cat", 1)->isVisible());
    EXPECT_GT(betButton("cat", 2)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lines("unconnect_green"), 2u);
    ASSERT_TRUE(driver().tap(betButton("cat", 2)));
    rapidjson::Document accept = request("accept_bet");
    EXPECT_EQ(JsonUtil::getString(accept, "makeBet"), "cat");
    EXPECT_EQ(JsonUtil::getInt(accept, "amount"), 2);
    // An offer between two others changes nothing here.
    makeBet("bob", "cat", 1);
    EXPECT_EQ(lines("unconnect_green"), 2u);

    // The server confirms: money moves on screen, the chip marks the bet.
    acceptBet("cat", "ann", 2);
    EXPECT_EQ(seat("ann")->money, 147000);
    EXPECT_EQ(seat("cat")->money, 147000);
    EXPECT_EQ(view->moneyRun["cat"], 2000);
    EXPECT_EQ(view->moneyRun["ann"], 2000);
    EXPECT_FALSE(betButton("cat", 2)->isVisible());
    engine::Sprite* chip = view->listSpriteAcceptBet[static_cast<size_t>(slot("cat"))];
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(textsUnder(chip), std::vector<std::string>{"2K"});
    EXPECT_EQ(lines("connect_yellow"), 1u);
    // "Receive All" sends the local name and hides; the server's confirmations follow.
    ASSERT_TRUE(driver().tap(view->btnReceiveAll.get()));
    EXPECT_EQ(JsonUtil::getString(request("accept_all"), "name"), "ann");
    EXPECT_FALSE(view->btnReceiveAll->isVisible());
    acceptBet("ann", "bob", 1);
    acceptBet("bob", "cat", 1);
    EXPECT_EQ(lines("otherplayer"), 1u) << "a bet between two others";
    EXPECT_EQ(seat("ann")->money, 146000);
    EXPECT_EQ(seat("bob")->money, 147000);
    EXPECT_EQ(seat("cat")->money, 146000);
    EXPECT_EQ(view->moneyRun["ann"], 3000);

    // The deal: two cards each; the offers never accepted go; ace-free 3 + 4 scores 7.
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    EXPECT_FALSE(view->nodeBetAll->isVisible());
    EXPECT_EQ(lines("unconnect_green"), 0u);
    EXPECT_EQ(lines("connect_yellow") + lines("otherplayer"), 3u);
    driver().advance(1.5f);
    for (const char* n : {"ann", "bob", "cat"}) ASSERT_EQ(seat(n)->listCard.size(), 2u) << n;
    EXPECT_EQ(seat("ann")->listCard[0]->code, 2);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 3);
    EXPECT_TRUE(seat("bob")->listCard[0]->isShowingBack());
    EXPECT_EQ(badge("ann"), diem(7));

    // Bob holds Vevi: an ace and a seven, open, with the picture of 8.
    game(R"({"evt":"has_Vevi","arr":[13,6],"nextTurn":"bob"})");
    EXPECT_TRUE(view->hasVeviMark(seat("bob")));
    EXPECT_EQ(seat("bob")->listCard[0]->code, 13);
    EXPECT_NE(textureOf(view->listBgScore[static_cast<size_t>(slot("bob"))]).find("vevi8.png"), std::string::npos);
    EXPECT_EQ(view->canDrawCard, 1);

    // The third-card choice: the local player draws.
    game(R"({"evt":"draw_card","data":""})");
    ASSERT_TRUE(view->nodeDrawCard->isVisible());
    ASSERT_TRUE(driver().tap(driver().findByName("bohn.drawCard", view)));
    EXPECT_TRUE(JsonUtil::getBool(request("draw_card"), "confirm"));
    EXPECT_FALSE(view->nodeDrawCard->isVisible());
    game(R"({"evt":"bc","N":"ann","C":14})");
    game(R"({"evt":"bc","N":"cat","C":30})");
    game(R"({"evt":"bc","N":"bob","C":-1})");
    driver().advance(0.3f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_EQ(seat("ann")->listCard[2]->code, 14);
    EXPECT_EQ(badge("ann"), diem(9)) << "3 + 4 + 2";
    ASSERT_EQ(seat("cat")->listCard.size(), 3u);
    EXPECT_TRUE(seat("cat")->listCard[2]->isShowingBack()) << "another seat's third card stays down";
    EXPECT_EQ(seat("bob")->listCard.size(), 2u) << "a negative card changes nothing";

    // The finish: two distinct bet winners, so the pot goes at 5 s.
    session->user->vip = 1;
    const std::string resolve =
        R"([{"winner":"ann","makeBet":"cat","recvBet":"ann","amount":2,"agWin":3800},)"
        R"({"winner":"bob","makeBet":"ann","recvBet":"bob","amount":1,"agWin":1900},)"
        R"({"winner":"bob","makeBet":"bob","recvBet":"cat","amount":1,"agWin":1900}])";
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 9, "[2,3,14]", 700, 150700), result("bob", 8, "[13,6]", 4800, 154800),
                     result("cat", 5, "[4,17,30]", -5500, 144500)}) +
         R"(","winnerName":"bob","potWin":2000,"betResolve":)" + resolve + "}");
    EXPECT_TRUE(view->isShowingResult);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "no hold at this table";
    EXPECT_EQ(session->user->ag, 150700);
    ASSERT_EQ(view->listBetResult.size(), 3u);
    EXPECT_EQ(view->listBetResult[1].loser, "ann");
    EXPECT_EQ(view->listBetResult[2].loser, "cat");
    driver().advance(1.4f);  // 1.5 s from the message (one step went with it)
    EXPECT_EQ(seat("cat")->listCard[0]->code, 4) << "revealed";
    EXPECT_EQ(badge("cat"), ConfigLoader::getInstance()->CFS("binh_xam"));
    EXPECT_EQ(seat("bob")->listCard[0]->code, 13);
    EXPECT_NE(textureOf(view->listBgScore[static_cast<size_t>(slot("bob"))]).find("vevi8.png"), std::string::npos)
        << "the Vevi hand keeps its badge";
    driver().advance(0.2f);  // 1.7 s: cat's loss to ann has flown
    EXPECT_EQ(view->moneyRun["cat"], 3000 - 2000);
    EXPECT_EQ(view->moneyRun["ann"], 3000);
    driver().advance(0.5f);  // 2.2 s: ann's win added
    EXPECT_EQ(view->moneyRun["ann"], 3000 + 3800);
    driver().advance(1.0f);  // 3.2 s: bob's two wins fly together
    EXPECT_EQ(view->moneyRun["ann"], 6800 - 1000);
    EXPECT_EQ(view->moneyRun["cat"], 1000 - 1000);
    driver().advance(0.5f);  // 3.7 s
    EXPECT_EQ(view->moneyRun["bob"], 2000 + 3800);
    EXPECT_GT(view->nodeChipPot->getChildrenCount(), 0u);
    driver().advance(1.9f);  // 5.6 s: the pot has reached bob
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 0u);
    std::vector<std::string> shown = textsUnder(view->nodeMoneyChange.get());
    EXPECT_TRUE(holds(shown, "+3K") && holds(shown, "POT")) << "stake plus the pot win";
    EXPECT_TRUE(holds(shown, "-1K"));
    EXPECT_EQ(view->potValue, 0);
    driver().advance(1.5f);  // 7.1 s: the money step
    shown = textsUnder(view->nodeMoneyChange.get());
    EXPECT_TRUE(holds(shown, "-5,5K") && holds(shown, "LOSE"));
    EXPECT_TRUE(holds(shown, "+4,8K") && holds(shown, "WIN"));
    EXPECT_EQ(seat("cat")->money, 144500);
    EXPECT_EQ(seat("bob")->money, 154800);
    EXPECT_EQ(seat("ann")->money, 150700);
    EXPECT_EQ(view->moneyRun["bob"], 0);
    EXPECT_EQ(box("bob"), "0");
    driver().advance(1.3f);  // 8.4 s: the reset
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(view->gameState, 0);
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_TRUE(seat(n)->listCard.empty()) << n;
    EXPECT_EQ(view->nodeLineBet->getChildrenCount(), 0u);
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 0u);
    EXPECT_TRUE(view->moneyRun.empty());
    EXPECT_EQ(badge("cat"), "<hidden>");
    EXPECT_EQ(seat("ann")->money, 150700);

    // The next round's countdown: kept, not shown.
    game(R"({"evt":"timeToStart","data":"5"})");
    EXPECT_EQ(view->timeCountDown, 5);
    driver().advance(2.0f);
    EXPECT_EQ(view->timeCountDown, 3);
    game(R"({"evt":"stop_countdown"})");
    driver().advance(2.0f);
    EXPECT_EQ(view->timeCountDown, 3);
}

TEST_F(BohnFlowTest, LocalVeviRefusesTheThirdCardAndAnEarlyRestartCutsTheResult) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"lc","arr":[13,6],"deckCount":48,"nextTurn":""})");
    driver().advance(1.0f);
    EXPECT_NE(textureOf(view->listBgScore[0]).find("vevi8.png"), std::string::npos) << "an ace and a seven";
    EXPECT_TRUE(view->hasVeviMark(seat("ann")));
    game(R"({"evt":"has_Vevi","arr":[13,6],"nextTurn":"ann"})");
    EXPECT_EQ(view->canDrawCard, 0);
    game(R"({"evt":"draw_card","data":""})");
    EXPECT_FALSE(view->nodeDrawCard->isVisible());
    EXPECT_TRUE(view->listBgScore[0]->isVisible());

    // "finish", then "timeToStart" at once: handled without a hold, and 3 s
    // in the pot step and everything after it never run.
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 8, "[13,6]", 1000, 151000), result("bob", 2, "[1,9]", -1000, 149000)}) +
         R"(","winnerName":"ann","potWin":1000,"betResolve":[]})");
    driver().advance(2.9f);
    EXPECT_TRUE(view->isShowingResult);
    game(R"({"evt":"timeToStart","data":"8"})");
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 0u);
    driver().advance(3.0f);
    EXPECT_EQ(view->nodeMoneyChange->getChildrenCount(), 0u) << "no pot or money labels after the reset";
}

// A join or leave in the middle of betting moves seat indices; the offers
// follow the seats, so a tap accepts only what that seat offered.
TEST_F(BohnFlowTest, OffersFollowTheirSeatAcrossALeave) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan"});
    game(R"({"evt":"start_bet","data":"10"})");
    makeBet("dan", "ann", 1);
    game(R"({"evt":"ltable","Name":"bob"})");
    ASSERT_EQ(seat("bob"), nullptr);
    const size_t acceptsBefore = sent("accept_bet");
    ASSERT_TRUE(driver().tap(betButton("cat", 1)));
    EXPECT_EQ(JsonUtil::getString(request("make_bet"), "recvBet"), "cat") << "an offer, not an acceptance";
    EXPECT_EQ(sent("accept_bet"), acceptsBefore);
    ASSERT_TRUE(driver().tap(betButton("dan", 1)));
    EXPECT_EQ(JsonUtil::getString(request("accept_bet"), "makeBet"), "dan");
}

// A seat that offered, left and sat down again in the same betting has made
// no offer in its new seat: a tap there accepts nothing, and the buttons of
// a seat that left go with it.
TEST_F(BohnFlowTest, AnOfferDoesNotOutliveItsSeatsLeave) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"start_bet","data":"10"})");
    makeBet("bob", "ann", 1);
    ASSERT_EQ(recvOf(view, "bob"), 1);
    engine::TreePtr<engine::ui::Button> old = betButton("bob", 1);
    ASSERT_NE(old.get(), nullptr);
    game(R"({"evt":"ltable","Name":"bob"})");
    EXPECT_TRUE(old.get() == nullptr || !old->isVisible()) << "the leaver's buttons go";
    game(R"({"evt":"jtable","data":")" + escaped(seatJson("bob", 150000)) + R"("})");
    ASSERT_NE(seat("bob"), nullptr);
    EXPECT_EQ(recvOf(view, "bob"), 0);
    const size_t accepts = sent("accept_bet");
    if (engine::ui::Button* b = betButton("bob", 1)) driver().tap(b);
    if (engine::ui::Button* b = old) driver().tap(b);
    EXPECT_EQ(sent("accept_bet"), accepts);
}

// A leave and a join during the betting cross the seat-count steps of the
// ring: every seat keeps its place until the round's end, so each pair of bet
// buttons and each bet box stays beside its seat and a tap there offers to
// the player drawn beside it.
TEST_F(BohnFlowTest, SeatsComingAndGoingMidRoundKeepTheirButtonsBesideThem) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan"});
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"ltable","Name":"bob"})");
    game(R"({"evt":"jtable","data":")" + escaped(seatJson("eve", 150000)) + R"("})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "mid-round");
    for (const char* name : {"cat", "dan"}) {
        SCOPED_TRACE(name);
        for (int m : {1, 2}) {
            engine::ui::Button* button = betButton(name, m);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(seattest::seatNearest(view, button), name) << m << "x button";
            driver().tap(engine::testing::Driver::worldCenter(button));
        }
        EXPECT_EQ(JsonUtil::getString(request("make_bet"), "recvBet"), name);
        // The box is drawn by its children, placed round the slot's point.
        engine::Node* amount = nullptr;
        for (engine::Node* child : view->listBoxMoneyBet[static_cast<size_t>(slot(name))]->getChildren())
            if (dynamic_cast<engine::Label*>(child) != nullptr) amount = child;
        EXPECT_EQ(seattest::seatNearest(view, amount), name) << "bet box";
    }
    // The round's reset: the seats take the places of four seats.
    game(R"({"evt":"timeToStart","data":"5"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "next round");
    EXPECT_EQ(slot("cat"), 2);
}

// A deal that no betting came before (the round's start was lost): the cards
// go to the seats' places, and a seat leaving meanwhile leaves its place
// empty, so every dealt hand stays beside its seat.
TEST_F(BohnFlowTest, ADealWithNoBettingBeforeItKeepsTheHandsBesideTheirSeats) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan", "eve"});
    game(R"({"evt":"timeToStart","data":"5"})");
    driver().advance(1.0f);
    game(R"({"evt":"lc","arr":[13,6]})");
    driver().advance(2.0f);
    game(R"({"evt":"ltable","Name":"cat"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "after the leave");
    for (Player* p : view->players) {
        SCOPED_TRACE(p->name);
        ASSERT_EQ(p->listCard.size(), 2u);
        for (const auto& card : p->listCard) EXPECT_EQ(seattest::seatNearest(view, card.get()), p->name);
    }
}

TEST_F(BohnFlowTest, BetAllAndMoneyChecks) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    // eve cannot cover a bet once she has paid the stake.
    stable({"ann", "bob", "cat", "dan", "eve"}, {150000, 150000, 150000, 150000, 1500});
    game(R"({"evt":"start_bet","data":"10"})");
    EXPECT_EQ(slot("bob"), 2);
    EXPECT_EQ(slot("cat"), 4);
    // eve: nothing sent, the 1x button disabled, the 2x hidden.
    const size_t before = sent("make_bet");
    ASSERT_TRUE(driver().tap(betButton("eve", 1)));
    EXPECT_EQ(sent("make_bet"), before);
    EXPECT_FALSE(betButton("eve", 1)->isTouchEnabled());
    EXPECT_FALSE(betButton("eve", 2)->isVisible());
    // bob offered the local player 1x; dan was already offered; cat has nothing.
    makeBet("bob", "ann", 1);
    ASSERT_TRUE(driver().tap(betButton("dan", 1)));
    EXPECT_EQ(JsonUtil::getString(request("make_bet"), "recvBet"), "dan");
    ASSERT_TRUE(driver().tap(driver().findByName("bohn.betAll2", view)));
    rapidjson::Document first = request("make_bet");
    rapidjson::Document second = request("make_bet");
    EXPECT_EQ(JsonUtil::getString(first, "recvBet"), "bob");
    EXPECT_EQ(JsonUtil::getInt(first, "amount"), 2);
    EXPECT_EQ(JsonUtil::getString(second, "recvBet"), "cat");
    EXPECT_EQ(sent("make_bet"), before + 3) << "nothing to dan, nothing to eve";
    EXPECT_TRUE(betButton("bob", 1)->isVisible()) << "bob's buttons are left as they are";
    EXPECT_FALSE(betButton("cat", 1)->isVisible());
    EXPECT_TRUE(betButton("cat", 2)->isVisible());
    EXPECT_FALSE(betButton("cat", 2)->isTouchEnabled());
    EXPECT_FALSE(view->nodeBetAll->isVisible());
    // "accept_bet" of 2x at stake 1,000 between two others moves both seats.
    acceptBet("cat", "dan", 2);
    EXPECT_EQ(seat("cat")->money, 147000);
    EXPECT_EQ(seat("dan")->money, 147000);
}

TEST_F(BohnFlowTest, WatcherEntryRestoresTheRunningRound) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string running =
        R"({"M":1000,"Id":71,"Time":15,"isFinished":false,"ArrP":[)"
        R"({"N":"bob","AG":50000,"Arr":[13,6]},{"N":"cat","AG":50000,"Arr":[0,0]},)"
        R"({"N":"dan","AG":50000,"Arr":[2,3,14]}],)"
        R"("cBet":[{"recvBet":"bob","makeBet":"cat","amount":2,"confirmed":true},)"
        R"({"recvBet":"dan","makeBet":"cat","amount":1,"confirmed":false}]})";
    game(R"({"evt":"vtable","data":")" + escaped(running) + R"("})");
    EXPECT_EQ(view->gameState, 2);
    EXPECT_EQ(view->canDrawCard, 0);
    ASSERT_EQ(view->players.size(), 4u);
    EXPECT_EQ(view->players.front(), view->myPlayer) << "the watcher first";
    EXPECT_TRUE(view->hasVeviMark(seat("bob")));
    ASSERT_EQ(seat("cat")->listCard.size(), 2u);
    EXPECT_TRUE(seat("cat")->listCard[0]->isShowingBack());
    EXPECT_EQ(badge("cat"), "<hidden>") << "a closed hand has no badge";
    EXPECT_EQ(badge("dan"), "9");
    EXPECT_EQ(view->potValue, 3000);
    EXPECT_EQ(lines("otherplayer"), 1u);
    EXPECT_EQ(seat("cat")->money, 50000 - 2000 - 1000);
    EXPECT_EQ(seat("dan")->money, 50000 - 1000);
    EXPECT_EQ(box("bob"), "2000");

    // The same snapshot again (a second watch) rebuilds rather than adds.
    game(R"({"evt":"vtable","data":")" + escaped(running) + R"("})");
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 4u * 6u);
    EXPECT_EQ(lines("otherplayer"), 1u);
    EXPECT_EQ(seat("cat")->listCard.size(), 2u);
    EXPECT_EQ(seat("cat")->money, 50000 - 2000 - 1000);
    EXPECT_EQ(view->potValue, 3000);

    // The back item while watching leaves at once.
    view->onBackClick(nullptr);
    EXPECT_TRUE(JsonUtil::getString(request("autoExit"), "evt") == "autoExit");
}

// Betting opening while the local player only watches: no control of the
// betting is shown to it, and no offer goes out in its name.
TEST_F(BohnFlowTest, AWatcherSendsNoOfferWhenBettingOpens) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string done = R"({"M":1000,"Id":71,"Time":15,"isFinished":true,"ArrP":[)"
                             R"({"N":"bob","AG":50000,"Arr":[]},{"N":"cat","AG":50000,"Arr":[]}],"cBet":[]})";
    game(R"({"evt":"vtable","data":")" + escaped(done) + R"("})");
    ASSERT_NE(seat("bob"), nullptr);
    game(R"({"evt":"start_bet","data":"10"})");
    EXPECT_FALSE(view->nodeBetAll->isVisible());
    EXPECT_FALSE(view->btnReceiveAll->isVisible());
    const size_t before = sent("make_bet");
    if (engine::ui::Button* b = betButton("bob", 1)) driver().tap(b);
    EXPECT_EQ(sent("make_bet"), before);
}

// A watcher stays one until the server seats him: round after round he pays
// no stake, is offered no third card and sends no game request.
TEST_F(BohnFlowTest, AWatcherStaysAWatcherIntoTheNextRounds) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string running = R"({"M":1000,"Id":71,"Time":15,"isFinished":false,"ArrP":[)"
                                R"({"N":"bob","AG":50000,"Arr":[0,0]},{"N":"cat","AG":50000,"Arr":[0,0]}],"cBet":[]})";
    game(R"({"evt":"vtable","data":")" + escaped(running) + R"("})");
    ASSERT_EQ(view->gameState, 2);
    const int64_t watcherMoney = view->myPlayer->money;
    auto finishRound = [&] {
        game(R"({"evt":"finish","data":")" +
             finishData({result("bob", 9, "[2,3]", 1000, 51000), result("cat", 5, "[4,17]", -1000, 49000)}) +
             R"(","winnerName":"bob","potWin":1000,"betResolve":[]})");
        driver().advance(6.0f);
        EXPECT_FALSE(view->isShowingResult);
        EXPECT_EQ(view->gameState, 2) << "the end of the result";
        game(R"({"evt":"timeToStart","data":"3"})");
        driver().advance(3.5f);
        EXPECT_EQ(view->gameState, 2) << "the restart";
    };
    finishRound();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game(R"({"evt":"start_bet","data":"10"})");
        EXPECT_EQ(view->gameState, 2);
        EXPECT_EQ(view->myPlayer->money, watcherMoney) << "no stake off the watcher's seat";
        EXPECT_EQ(view->potValue, 2000) << "bob and cat pay in";
        EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 12u);
        EXPECT_FALSE(view->listBoxMoneyBet[0]->isVisible());
        EXPECT_FALSE(view->nodeBetAll->isVisible());
        game(R"({"evt":"lc","arr":[0,0],"deckCount":46,"nextTurn":""})");
        driver().advance(1.0f);
        EXPECT_TRUE(view->myPlayer->listCard.empty());
        game(R"({"evt":"draw_card","data":""})");
        EXPECT_FALSE(view->nodeDrawCard->isVisible()) << "no Finish / Draw Card panel for a seat with no cards";
        view->onDrawCard(true);
        view->onDrawCard(false);
        view->betAll(1);
        view->onReceiveAll();
        view->onBetButton("bob", 1);
        finishRound();
    }
    for (const char* evt : {"draw_card", "make_bet", "accept_bet", "accept_all"}) EXPECT_EQ(sent(evt), 0u) << evt;
}

// A restart stops the round's steps by their tags: a step of the table base
// still pending on the screen (a money change 2 s after its message) runs.
TEST_F(BohnFlowTest, ARestartKeepsTheBasesPendingSteps) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    view->congTienAm("bob", 500);
    driver().advance(0.1f);
    game(R"({"evt":"timeToStart","data":"5"})");
    const int64_t before = seat("bob")->money;
    driver().advance(2.0f);
    EXPECT_EQ(seat("bob")->money, before + 500);
}

TEST_F(BohnFlowTest, WatcherEntryAfterTheResult) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string done = R"({"M":1000,"Id":71,"Time":15,"isFinished":true,"ArrP":[)"
                             R"({"N":"bob","AG":50000,"Arr":[13,6]}],)"
                             R"("cBet":[{"recvBet":"bob","makeBet":"cat","amount":2,"confirmed":true}]})";
    game(R"({"evt":"vtable","data":")" + escaped(done) + R"("})");
    ASSERT_NE(seat("bob"), nullptr);
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 0u);
    EXPECT_EQ(view->nodeLineBet->getChildrenCount(), 0u);
    EXPECT_EQ(seat("bob")->money, 50000);
}

TEST_F(BohnFlowTest, BadInputIsLoggedAndSkipped) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"start_bet","data":"10"})");
    struct Case {
        const char* json;
        const char* log;
    };
    const Case cases[] = {
        {R"({"evt":"make_bet","makeBet":"bob","recvBet":"ann","amount":7})", "amount 7 is not 1 or 2"},
        {R"({"evt":"make_bet","makeBet":"zed","recvBet":"ann","amount":1})", "is not seated"},
        {R"({"evt":"make_bet","makeBet":"bob","recvBet":"ann"})", "\"amount\" missing"},
        {R"({"evt":"accept_bet","data":"{not json"})", "\"data\" is not a JSON object"},
        {R"({"evt":"lc","arr":[1,2,3]})", "a deal is two cards"},
        {R"({"evt":"lc","arr":[1,"x"]})", "is not a whole number"},
        {R"({"evt":"has_Vevi","arr":[13,6],"nextTurn":"zed"})", "is not seated"},
        {R"({"evt":"bc","N":"zed","C":5})", "is not seated"},
        {R"({"evt":"am","N":"zed","M":5})", "is not seated"},
    };
    for (const Case& c : cases) {
        game(c.json);
        EXPECT_GT(engine::LogSink::getInstance().count(c.log), 0u) << c.json;
        EXPECT_EQ(recvOf(view, "bob"), 0) << c.json;
        EXPECT_EQ(seat("ann")->money, 149000) << c.json;
        EXPECT_EQ(seat("bob")->money, 149000) << c.json;
    }
    // A finish whose "data" does not parse releases the hold its arrival set.
    game(R"({"evt":"finish","data":"[oops","winnerName":"bob","potWin":0,"betResolve":[]})");
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_FALSE(view->isShowingResult);
}

// A round that starts while the last result still runs (a leave request made
// "timeToStart" only send "autoExit"): the result's late steps leave the new
// round's pot, buttons and money alone.
TEST_F(BohnFlowTest, ARoundStartedDuringTheResultKeepsItsBetting) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    driver().advance(1.5f);
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 7, "[2,3]", 2000, 151000), result("bob", 2, "[1,9]", -1000, 148000),
                     result("cat", 1, "[4,9]", -1000, 148000)}) +
         R"(","winnerName":"ann","potWin":2000,"betResolve":[]})");
    driver().advance(1.2f);
    game(R"({"evt":"start_bet","data":"10"})");
    driver().advance(6.f);
    EXPECT_EQ(view->gameState, 1);
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(view->potValue, 3000);
    EXPECT_EQ(view->nodeChipPot->getChildrenCount(), 18u);
    ASSERT_NE(betButton("bob", 1), nullptr);
    EXPECT_TRUE(betButton("bob", 1)->isVisible());
    EXPECT_TRUE(view->nodeBetPrivate->isVisible());
    EXPECT_EQ(seat("bob")->money, 148000 - 1000) << "the final money less the new stake";
    EXPECT_EQ(seat("ann")->money, 151000 - 1000);
    EXPECT_TRUE(seat("bob")->listCard.empty()) << "the old hands are gone";
}

// Bet results carry a multiplier of the stake; another one pays nothing and
// never reaches the money sums.
TEST_F(BohnFlowTest, BetResultsWithAnotherMultiplierAreSkipped) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"start_bet","data":"10"})");
    for (const char* amount : {"-9223372036854775807", "7", "0"}) {
        SCOPED_TRACE(amount);
        const std::string resolve = std::string(R"([{"winner":"ann","makeBet":"ann","recvBet":"bob","amount":)") +
                                    amount + R"(,"agWin":500}])";
        game(R"({"evt":"finish","data":")" +
             finishData({result("ann", 7, "[2,3]", 500, 150500), result("bob", 2, "[1,9]", -500, 149500)}) +
             R"(","winnerName":"ann","potWin":1000,"betResolve":)" + resolve + "}");
        EXPECT_TRUE(view->listBetResult.empty());
        driver().advance(2.5f);
        EXPECT_EQ(driver().findByName("bohn.flyTag", view), nullptr);
        EXPECT_EQ(view->moneyRun["bob"], 0);
        EXPECT_EQ(view->moneyRun["ann"], 0);
        game(R"({"evt":"timeToStart","data":"5"})");
    }
}

// A stake at the edge of the money range plays a whole result without an
// overflow: the sums stop at the limits.
TEST_F(BohnFlowTest, AStakeAtTheMoneyLimitPlaysTheResult) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"stable","data":")" +
         escaped(R"({"M":-9223372036854775808,"Id":71,"T":15,"ArrP":[)" + seatJson("ann", 150000) + "," +
                 seatJson("bob", 150000) + "]}") +
         R"("})");
    ASSERT_EQ(view->players.size(), 2u);
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 7, "[2,3]", 500, 150500), result("bob", 2, "[1,9]", -500, 149500)}) +
         R"(","winnerName":"ann","potWin":1000,"betResolve":)"
         R"([{"winner":"ann","makeBet":"ann","recvBet":"bob","amount":1,"agWin":500}]})");
    driver().advance(9.f);
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(seat("bob")->money, 149500);
}

// Seats that leave in the middle of the result: the loser before its
// payment, the pot winner before the pot; the rest of the result runs on for
// the seats still there, and the screen can go in the middle of it.
TEST_F(BohnFlowTest, SeatsLeavingDuringTheResult) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan"});
    game(R"({"evt":"start_bet","data":"10"})");
    acceptBet("bob", "ann", 1);
    acceptBet("cat", "dan", 2);
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    driver().advance(2.f);
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 7, "[2,3]", 1900, 151900), result("bob", 2, "[1,9]", -2000, 148000),
                     result("cat", 1, "[4,9]", 3800, 153800), result("dan", 0, "[9,10]", -3000, 147000)}) +
         R"(","winnerName":"cat","potWin":3000,"betResolve":)"
         R"([{"winner":"ann","makeBet":"bob","recvBet":"ann","amount":1,"agWin":1900},)"
         R"({"winner":"cat","makeBet":"cat","recvBet":"dan","amount":2,"agWin":3800}]})");
    driver().advance(1.1f);  // the reveal has started
    game(R"({"evt":"ltable","Name":"bob"})");
    driver().advance(2.f);  // 3.1 s: the payments
    EXPECT_EQ(view->moneyRun["ann"], 1000 + 1900) << "the winner is paid though the loser left";
    game(R"({"evt":"ltable","Name":"cat"})");
    driver().advance(4.1f);  // 7.2 s: the pot step (skipped) and the money step
    EXPECT_EQ(view->potValue, 0);
    EXPECT_EQ(seat("ann")->money, 151900);
    EXPECT_EQ(seat("dan")->money, 147000);
    driver().advance(1.3f);
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(view->players.size(), 2u);

    // A new result, and the table leaves the screen in the middle of it.
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 7, "[2,3]", 1000, 152900), result("dan", 0, "[9,10]", -1000, 146000)}) +
         R"(","winnerName":"ann","potWin":1000,"betResolve":[]})");
    driver().advance(1.2f);
    ui->gameView->removeFromParent();
    ui->gameView = nullptr;
    driver().advance(6.f);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f);
}

TEST_F(BohnFlowTest, AnotherTablesScreenTakesNoBohnMessage) {
    engine::Node* other = engine::Node::create();
    ui->rootNode->addChild(other);
    ui->gameView = other;
    session->listDelayEvt.front().timeDelay = 100.f;
    for (const char* json : {R"({"evt":"make_bet","makeBet":"bob","recvBet":"ann","amount":1})",
                             R"({"evt":"finish","data":"[]","winnerName":"","potWin":0,"betResolve":[]})"}) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc));
        BohnJsonParser::handleBohnGameData(doc);
    }
    EXPECT_EQ(engine::LogSink::getInstance().count("ERROR: GAME NULL IN PARSER BOHN"), 2u);
    EXPECT_EQ(engine::LogSink::getInstance().count("*** evt BOHN GAME DATA"), 0u);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "the result's hold goes with it";
    ui->gameView = nullptr;
}

TEST_F(BohnFlowTest, BackItemRulePageAndMoneyOutsideTheRound) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    // While a round runs the back item only marks the leave, and again unmarks it.
    game(R"({"evt":"start_bet","data":"10"})");
    const size_t exits = sent("autoExit");
    view->onBackClick(nullptr);
    EXPECT_TRUE(view->isLeaveAfterRound);
    ASSERT_NE(view->autoExitIcon, nullptr);
    EXPECT_TRUE(view->autoExitIcon->isVisible());
    view->onBackClick(nullptr);
    EXPECT_FALSE(view->isLeaveAfterRound);
    EXPECT_EQ(sent("autoExit"), exits);
    // Marked, the next countdown leaves and changes nothing else.
    view->onBackClick(nullptr);
    game(R"({"evt":"timeToStart","data":"5"})");
    EXPECT_EQ(sent("autoExit"), exits + 1);
    EXPECT_EQ(view->gameState, 1) << "no reset";
    EXPECT_EQ(view->potValue, 2000);

    // The rule page is built once, then shown again.
    view->showRule();
    ASSERT_NE(view->bgRule, nullptr);
    engine::Scale9Sprite* first = view->bgRule;
    view->showRule();
    EXPECT_EQ(view->bgRule.get(), first);
    size_t pages = 0;
    for (engine::Node* c : view->getChildren()) pages += c->getName() == "bohn.rule" ? 1 : 0;
    EXPECT_EQ(pages, 1u);

    // "am" adds to the seat's money and to its final money; a running
    // amount moves by exactly what it is given, -123 included.
    game(R"({"evt":"am","N":"bob","M":500})");
    EXPECT_EQ(seat("bob")->money, 149500);
    EXPECT_EQ(seat("bob")->moneyBohn, 149500);
    view->showMoneyRun(seat("bob"), 1000, 0);
    view->showMoneyRun(seat("bob"), -123, 0);
    EXPECT_EQ(view->moneyRun["bob"], 877);
    view->clearMoneyRun(seat("bob"));
    EXPECT_EQ(view->moneyRun["bob"], 0);
}

// A reconnect that comes back as a watcher while the result still plays: the
// old result's late steps never wipe the round the snapshot restores.
TEST_F(BohnFlowTest, AWatchedSnapshotDuringTheResultIsKept) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    driver().advance(1.5f);
    game(R"({"evt":"finish","data":")" +
         finishData({result("ann", 7, "[2,3]", 2000, 151000), result("bob", 2, "[1,9]", -1000, 148000),
                     result("cat", 1, "[4,9]", -1000, 148000)}) +
         R"(","winnerName":"ann","potWin":2000,"betResolve":)"
         R"([{"winner":"ann","makeBet":"ann","recvBet":"bob","amount":1,"agWin":1900}]})");
    driver().advance(1.2f);
    const std::string running =
        R"({"M":1000,"Id":71,"Time":15,"isFinished":false,"ArrP":[)"
        R"({"N":"bob","AG":50000,"Arr":[0,0]},{"N":"cat","AG":50000,"Arr":[0,0]}],)"
        R"("cBet":[{"recvBet":"bob","makeBet":"cat","amount":2,"confirmed":true}]})";
    game(R"({"evt":"vtable","data":")" + escaped(running) + R"("})");
    driver().advance(9.f);
    EXPECT_EQ(view->gameState, 2) << "still watching";
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(seat("bob")->listCard.size(), 2u) << "the restored hands stay";
    EXPECT_EQ(seat("cat")->listCard.size(), 2u);
    EXPECT_EQ(view->potValue, 2000);
    EXPECT_EQ(lines("otherplayer"), 1u);
    EXPECT_EQ(seat("cat")->money, 50000 - 2000 - 1000) << "the old result's money step never runs";
    EXPECT_EQ(driver().findByName("bohn.flyTag", view), nullptr) << "nor its payments";
}

// The same result twice: shown once.
TEST_F(BohnFlowTest, RepeatedFinishIsShownOnce) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"});
    game(R"({"evt":"start_bet","data":"10"})");
    acceptBet("bob", "ann", 1);
    const std::string finish = R"({"evt":"finish","data":")" +
                               finishData({result("ann", 7, "[2,3]", 1900, 151900),
                                           result("bob", 2, "[1,9]", -2000, 148000)}) +
                               R"(","winnerName":"ann","potWin":1000,"betResolve":)"
                               R"([{"winner":"ann","makeBet":"bob","recvBet":"ann","amount":1,"agWin":1900}]})";
    game(finish);
    driver().advance(0.5f);
    game(finish);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "no hold behind the repeat";
    driver().advance(1.8f);  // 2.3 s: the payment and the win have run
    EXPECT_EQ(view->moneyRun["ann"], 1000 + 1900);
    EXPECT_EQ(view->moneyRun["bob"], 1000 - 1000);
    driver().advance(4.2f);  // 6.5 s: the money step, before the reset
    size_t wins = 0;
    for (const std::string& t : textsUnder(view->nodeMoneyChange.get())) wins += t == "WIN" ? 1 : 0;
    EXPECT_EQ(wins, 1u);
    driver().advance(3.f);
    EXPECT_FALSE(view->isShowingResult);
    EXPECT_EQ(seat("ann")->money, 151900);
}

// Coming back as a watcher in the middle of a round: the table shows the
// snapshot's hands only, not the hands of the round the player was dealt.
TEST_F(BohnFlowTest, AWatchedSnapshotReplacesTheDealtHands) {
    BohnGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"start_bet","data":"10"})");
    game(R"({"evt":"lc","arr":[2,3],"deckCount":46,"nextTurn":""})");
    driver().advance(1.5f);
    ASSERT_EQ(seat("ann")->listCard.size(), 2u);
    const std::string running = R"({"M":1000,"Id":71,"Time":15,"isFinished":false,"ArrP":[)"
                                R"({"N":"bob","AG":50000,"Arr":[]},{"N":"cat","AG":50000,"Arr":[0,0]}],"cBet":[]})";
    game(R"({"evt":"vtable","data":")" + escaped(running) + R"("})");
    driver().advance(1.f);
    EXPECT_TRUE(seat("ann")->listCard.empty()) << "a watcher holds no hand";
    EXPECT_TRUE(seat("bob")->listCard.empty()) << "bob has no cards in the snapshot";
    EXPECT_EQ(seat("cat")->listCard.size(), 2u);
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 2u) << "only cat's two cards on the table";
    EXPECT_EQ(badge("ann"), "<hidden>") << "nor the score of the old hand";
}
