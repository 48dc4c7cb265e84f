// Whole Show games through the fake game server on 127.0.0.1, on the engine
// clock: the deal and the chosen card, turns answered on the betting panel
// with check, call, raise and all-in, the first bet, the pot sweep, the
// fourth card and the swap, the end of game with its piles and hand types,
// the messages held through the result and the 15.5 s reset; then rejoining,
// watching, a player leaving a running game and buying in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../games/show/ShowAssets.h"
#include "ClientFlowTest.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "fakeserver/FakeGameServer.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "platform/JsonUtil.h"
#include "support/JsonEscape.h"
#include "table/BoxBetMoney.h"
#include "table/Card.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/PlayerView.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

constexpr int kTable = 88;

std::string seatJson(const std::string& name, long long chips, const std::string& extra = "") {
    return R"({"N":")" + name + R"(","chipStack":)" + std::to_string(chips) +
           R"(,"AG":900000,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true)" + extra + "}";
}

}  // namespace

class ShowFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        writeShowAssets(env->assets());
        loadShowTexts();
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    ShowView* table() const { return dynamic_cast<ShowView*>(ui->gameView.get()); }
    NodeBet* panel() const { return table()->nodeBet.get(); }
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    size_t slot(const std::string& name) const { return static_cast<size_t>(table()->slotOf(seat(name))); }
    engine::testing::Driver& driver() { return env->driver(); }

    ShowView* join(long long money = 500000) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":)" + std::to_string(money) +
                         R"(,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 8808;
        deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    void snapshot(const char* evt, const std::vector<std::string>& entries, long long pot = 0) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        game(std::string(R"({"evt":")") + evt + R"(","data":")" +
             escaped(R"({"M":1000,"Id":88,"T":15,"Time":15,"pot":)" + std::to_string(pot) + R"(,"ArrP":[)" + list +
                     "]}") +
             R"("})");
    }
    void cab(const std::string& name, long long bet, long long total, long long stack, const std::string& status,
             const std::string& next, long long forCall = 0) {
        game(R"({"evt":"cab","userName":")" + name + R"(","chipBet":)" + std::to_string(bet) + R"(,"totalChipBet":)" +
             std::to_string(total) + R"(,"chipStack":)" + std::to_string(stack) + R"(,"pot":0,"status":")" + status +
             R"(","nextName":")" + next + R"(","timeAction":15000,"chipForCall":)" + std::to_string(forCall) + "}");
    }
    void bc(const std::string& name, int code) {
        game(R"({"evt":"bc","N":")" + name + R"(","C":)" + std::to_string(code) + "}");
    }
    std::string markOf(const std::string& name) const {
        engine::Scale9Sprite* mark = table()->listIconState[slot(name)];
        if (!mark->isVisible()) return "";
        const std::string& path = mark->getTexture()->getPath();
        return path.substr(path.find("img/game/show/") + 14);
    }
    void slideTo(int p) {
        panel()->slider->setPercent(p);
        panel()->percentChangedEvent(panel()->slider,
                                     static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED));
    }
};

TEST_F(ShowFlowTest, WholeGame) {
    ShowView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Show table";
    snapshot("stable", {seatJson("ann", 100000), seatJson("bob", 100000), seatJson("cat", 100000)});
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(seat("bob")->money, 100000) << "the chips on the table, not the account";

    // The deal: two cards each, the local player's first one dark; the
    // chosen card of another seat turns up.
    game(R"({"evt":"lc","arr":[12,40],"cardType":""})");
    game(R"({"evt":"show_card","userName":"bob","idCard":33})");
    driver().advance(2.0f);
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_EQ(seat(n)->listCard.size(), 2u) << n;
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12);
    EXPECT_EQ(seat("ann")->listCard[0]->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(seat("bob")->listCard[1]->code, 33);
    EXPECT_TRUE(seat("cat")->listCard[1]->isShowingBack());

    // First betting round. The first bet of the round is kept...
    game(R"({"evt":"bm","userName":"bob","m":1000})");
    cab("bob", 0, 0, 100000, "Check", "ann");
    EXPECT_FALSE(view->listBoxBet[slot("bob")]->isVisible()) << "shown with the second option message";
    // ...the local player's turn offers check and bet: check.
    EXPECT_TRUE(panel()->btnCheck->isVisible());
    EXPECT_TRUE(panel()->btnBet->isVisible());
    ASSERT_TRUE(driver().tap(panel()->btnCheck.get()));
    request("pCheck");
    cab("ann", 0, 0, 100000, "Check", "cat");
    EXPECT_EQ(view->listBoxBet[slot("bob")]->value, 1000) << "the first bet shows now";
    EXPECT_EQ(seat("bob")->money, 99000);
    EXPECT_EQ(markOf("ann"), "ic_check.png");
    // A raise reaches the local player: call it.
    cab("cat", 2000, 2000, 98000, "Raise", "ann");
    EXPECT_EQ(markOf("cat"), "ic_raise.png");
    EXPECT_TRUE(panel()->btnCall->isVisible());
    EXPECT_EQ(panel()->lbCall->getString(), "Call (2K)");
    ASSERT_TRUE(driver().tap(panel()->btnCall.get()));
    request("pCall");
    cab("ann", 2000, 2000, 98000, "Call", "bob");
    EXPECT_EQ(markOf("ann"), "ic_call.png");
    cab("bob", 2000, 3000, 97000, "Call", "");
    EXPECT_EQ(view->maxBetRound, 0) << "the round is over";

    // The third card sweeps the bets into the pot.
    for (const char* n : {"ann", "bob", "cat"}) bc(n, n[0] == 'a' ? 5 : n[0] == 'b' ? 6 : 7);
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_FALSE(view->listBoxBet[slot(n)]->isVisible()) << n;
    EXPECT_EQ(view->potValue, 7000);
    driver().advance(3.0f);
    EXPECT_EQ(view->nodeBet->potValue, 7000);
    EXPECT_EQ(seat("ann")->listCard.size(), 3u);

    // Second round: a raise from the slider, then a shove met with all-in.
    cab("bob", 0, 3000, 97000, "Check", "ann");
    ASSERT_TRUE(panel()->btnRaise->isVisible() || panel()->btnBet->isVisible());
    ASSERT_TRUE(driver().tap(panel()->btnBet->isVisible() ? panel()->btnBet.get() : panel()->btnRaise.get()));
    EXPECT_TRUE(panel()->nodeSlide->isVisible());
    slideTo(10);
    ASSERT_TRUE(driver().tap(panel()->btnConfirm.get()));
    EXPECT_EQ(JsonUtil::getInt64(request("pRaise"), "chip"), 9000);
    cab("ann", 9000, 11000, 89000, "Raise", "cat");
    cab("cat", 98000, 100000, 0, "Raise", "ann");
    EXPECT_EQ(markOf("cat"), "ic_all_in.png") << "no chips left";
    EXPECT_TRUE(panel()->btnAllIn->isVisible());
    EXPECT_FALSE(panel()->btnCall->isVisible()) << "only fold or all-in";
    ASSERT_TRUE(driver().tap(panel()->btnAllIn.get()));
    EXPECT_EQ(JsonUtil::getInt64(request("pRaise"), "chip"), 89000);
    cab("ann", 98000, 100000, 0, "Raise", "bob");
    EXPECT_TRUE(view->isAllIn);
    EXPECT_FALSE(panel()->btnFold->isVisible()) << "the panel stays hidden once all in";
    cab("bob", 0, 3000, 97000, "Fold", "");
    EXPECT_TRUE(seat("bob")->isFold);

    // The fourth card opens the swap phase; the swap goes to the server.
    bc("ann", 20);
    EXPECT_TRUE(view->isSwapStarted);
    EXPECT_EQ(seat("cat")->listCard.size(), 4u) << "a face-down fourth card at once";
    EXPECT_EQ(seat("bob")->listCard.size(), 3u) << "a folded seat gets none";
    driver().advance(1.0f);
    ASSERT_TRUE(view->btnSwap->isVisible());
    ASSERT_TRUE(driver().tap(view->btnSwap.get()));
    EXPECT_EQ(JsonUtil::getString(request("cs"), "isChange"), "true");
    EXPECT_EQ(seat("ann")->listCard[0]->code, 20);
    bc("cat", 45);
    EXPECT_EQ(seat("cat")->listCard[3]->code, 45);
    driver().advance(7.0f);
    EXPECT_FALSE(view->isSwapStarted && view->nodeSwap->getChildrenCount() > 0) << "the phase ended";
    bc("ann", 21);
    bc("cat", 46);
    driver().advance(1.0f);
    EXPECT_EQ(seat("ann")->listCard.size(), 5u);

    // The end of game: the hold, the types, the pile and the reset.
    game(
        R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"ann","listChipReturn":[203000],"chipWin":103000,"chipStack":203000,"cardType":"FullHouse","level":6,"arr":[20,40,5,12,21]},)"
        R"({"userName":"cat","listChipReturn":null,"chipWin":-100000,"chipStack":0,"cardType":"Pair","level":4,"arr":[1,2,7,45,46]},)"
        R"({"userName":"bob","chipWin":-3000,"chipStack":97000,"cardType":"Pair","level":4,"arr":[3,33,6]}]})");
    // The next game's start within the hold waits.
    game(R"({"evt":"rtable","Name":"bob"})");
    driver().advance(1.8f);
    EXPECT_EQ(view->listLbTypeCard[slot("ann")]->getString(), "Full house");
    EXPECT_TRUE(view->listBgTypeCard[slot("cat")]->isVisible());
    EXPECT_FALSE(view->listBgTypeCard[slot("bob")]->isVisible()) << "folded: no type";
    EXPECT_EQ(session->user->ag, 203000);
    driver().advance(2.2f);  // 4.2 s: the pile sits at the centre of the odd row
    EXPECT_TRUE(view->listLbChipReturnOdd[2]->isVisible());
    EXPECT_EQ(view->listLbChipReturnOdd[2]->getString(), "203K");
    driver().advance(2.8f);  // 7.0 s: it has flown to the winner
    EXPECT_FALSE(view->listLbChipReturnOdd[2]->isVisible());
    EXPECT_EQ(seat("ann")->playerView->getShownMoney(), 203000);
    EXPECT_EQ(view->gameState, 0) << "the table is back to waiting at about 4.2 s";
    driver().advance(9.2f);  // 16.2 s: the result is still on the table
    EXPECT_EQ(seat("ann")->listCard.size(), 5u);
    driver().advance(0.8f);  // 17.0 s: past the reset at 16.7 s
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_TRUE(seat(n)->listCard.empty()) << n;
    EXPECT_EQ(view->potValue, 0);
    const auto chat = driver().findAll(
        [](engine::Node* c) {
            std::string t;
            return engine::testing::Driver::textOf(c, t) && t.find("You won 103000") != std::string::npos;
        },
        view->chatHistory.get());
    EXPECT_EQ(chat.size(), 1u) << "the win line with the cards";
}

TEST_F(ShowFlowTest, HeldStartReplaysAfterTheHoldAndStopsTheReset) {
    ShowView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {seatJson("ann", 100000), seatJson("bob", 100000)});
    game(R"({"evt":"lc","arr":[1,2],"cardType":""})");
    driver().advance(2.0f);
    game(R"({"evt":"finish","declarePacketsTrans":[{"userName":"bob","listChipReturn":[2000],"chipWin":1000,)"
         R"("chipStack":101000,"cardType":"Pair","level":1,"arr":[3,4]}]})");
    game(R"({"evt":"lc","arr":[30,31],"cardType":""})");
    driver().advance(3.0f);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 2) << "held: still the last game's cards";
    driver().advance(2.0f);
    driver().advance(2.0f);
    ASSERT_EQ(seat("ann")->listCard.size(), 2u);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 31) << "replayed after the hold";
    driver().advance(12.0f);
    EXPECT_EQ(seat("ann")->listCard.size(), 2u) << "the old reset never runs on the new game";
}

// A "finish" sent twice: the second, replayed after the first's hold, holds
// nothing more, so the next game is not kept waiting a second time.
TEST_F(ShowFlowTest, ARepeatedFinishHoldsTheNextGameOnce) {
    ShowView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {seatJson("ann", 100000), seatJson("bob", 100000)});
    game(R"({"evt":"lc","arr":[1,2],"cardType":""})");
    driver().advance(2.0f);
    const std::string finish =
        R"({"evt":"finish","declarePacketsTrans":[{"userName":"bob","listChipReturn":[2000],"chipWin":1000,)"
        R"("chipStack":101000,"cardType":"Pair","level":1,"arr":[3,4]}]})";
    game(finish);
    game(finish);
    game(R"({"evt":"lc","arr":[30,31],"cardType":""})");
    driver().advance(6.5f);
    ASSERT_EQ(seat("ann")->listCard.size(), 2u);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 31) << "the next game starts after one hold";
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(session->listDelayEvt.front().timeDelay, 0.f);
}

TEST_F(ShowFlowTest, RejoinWatchLeaveAndBuyIn) {
    ShowView* view = join();
    ASSERT_NE(view, nullptr);
    // Back in a running game after a reconnect.
    snapshot("rjtable",
             {seatJson("ann", 60000, R"(,"totalChipBet":4000,"Arr":[12,40,8],"playerStatus":"Play")"),
              seatJson("bob", 50000, R"(,"totalChipBet":2000,"Arr":[0,33,7],"playerStatus":"Fold")"),
              seatJson("cat", 70000, R"(,"totalChipBet":4000,"Arr":[0,34,9],"playerStatus":"Play")")},
             10000);
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->potValue, 10000);
    driver().advance(1.0f);
    EXPECT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_EQ(seat("ann")->listCard[0]->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(panel()->maxBet, 60000);
    EXPECT_EQ(markOf("bob"), "ic_fold.png");
    // A player leaves the running game; his cards stay, the game goes on.
    game(R"({"evt":"ltable","Name":"cat"})");
    EXPECT_EQ(seat("cat"), nullptr);
    cab("ann", 0, 4000, 60000, "Check", "");
    bc("ann", 20);
    EXPECT_EQ(seat("ann")->listCard.size(), 4u);
    // Buying in more chips.
    game(R"({"evt":"buyin","userName":"bob","chip":150000,"ag":10})");
    EXPECT_EQ(seat("bob")->money, 150000);
    EXPECT_EQ(seat("bob")->playerView->getShownMoney(), 150000);
    // The result names the leaver: skipped.
    game(R"({"evt":"finish","declarePacketsTrans":[{"userName":"cat","listChipReturn":[10000],"chipWin":6000,)"
         R"("chipStack":76000,"cardType":"Pair","level":1,"arr":[1,2,3,4,5]}]})");
    driver().advance(18.0f);
    EXPECT_TRUE(seat("ann")->listCard.empty());

    // Watching another running game: at most 200 x the stake on his seat.
    game(R"({"evt":"vtable","data":")" +
         escaped(R"({"M":1000,"Id":88,"Time":15,"pot":3000,"ArrP":[)" +
                 seatJson("dan", 40000, R"(,"totalChipBet":1000,"Arr":[0,11],"playerStatus":"Play")") + "]}") +
         R"("})");
    EXPECT_EQ(view->gameState, 2);
    EXPECT_EQ(seat("ann")->money, 200000);
    EXPECT_EQ(seat("dan")->listCard.size(), 2u);
    bc("dan", 50);
    EXPECT_EQ(seat("dan")->listCard.size(), 3u);
    EXPECT_FALSE(view->isSwapStarted);
}

// A seated player's chat reaches the table once: one bubble, not one from
// the arrival path and another from the table's own handling.
TEST_F(ShowFlowTest, ASeatedPlayersChatShowsOneBubble) {
    ShowView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {seatJson("ann", 100000), seatJson("bob", 100000)});
    game(R"({"evt":"chattable","Name":"bob","NName":"","Data":"good luck","T":""})");
    size_t bubbles = 0;
    for (engine::Node* child : view->getChildren()) bubbles += child->getName() == "ChatBubble" ? 1 : 0;
    EXPECT_EQ(bubbles, 1u);
}
