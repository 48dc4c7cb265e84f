// A whole Vevi2 round through the fake game server on 127.0.0.1, as the
// round script of the local table server plays it: the banker's term, bets
// by button and by slider, the deal, a Vevi hand, the banker's options, a
// first comparison, a draw through the squeeze (one squeeze closed by its
// countdown in the middle of a drag), the result with the money on every
// seat, the hold of later messages and the old banker's payout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "fakeserver/FakeGameServer.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Player.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

// Plays one round by feeding server messages in order and checking the client's table after each
// step. JSON goes in through game(), the driver taps, drags and advances game time, and request()
// gives back what the client sent. The steps build on one another: players must be seated before
// one is named banker, and each balance carries over into the next check. Messages that arrive
// during the result are replayed by the session tick scheduled at the start, so the waits near the
// end are tied to that hold.
constexpr int kTable = 57;

// Builds one player's entry of the final result. arr is pasted in as JSON text, so the caller
// passes a bracketed list such as [7,27], and name is not escaped, so it must hold no quotes.
std::string entry(const std::string& name, const std::string& arr, int score, long long win, long long ag,
                  bool status) {
    return R"({"userName":")" + name + R"(","arr":)" + arr + R"(,"rate":1,"score":)" + std::to_string(score) +
           R"(,"cardType":"","chipWin":)" + std::to_string(win) + R"(,"ag":)" + std::to_string(ag) +
           R"(,"winStatus":)" + (status ? "true" : "false") + R"(,"level":3})";
}

}  // namespace

class Vevi2FlowTest : public ClientFlowTest {
protected:
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    // Gives null when no game view is open or the open one is of another class; the test relies on
    // this to check the join.
    Vevi2View* table() const { return dynamic_cast<Vevi2View*>(ui->gameView.get()); }
    // Uses table() without a null test, so call it only once the table is open.
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    engine::testing::Driver& driver() { return env->driver(); }

    // Seats seven players with 200000 each at a stake of 1000. The data value is JSON carried
    // inside a JSON string, so its own quotes have to be escaped.
    void stable() {
        std::string list;
        for (const char* n : {"ann", "bob", "cat", "dan", "eve", "fay", "gus"})
            list += std::string(list.empty() ? "" : ",") + R"({"N":")" + n +
                    R"(","AG":200000,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
        game(R"({"evt":"stable","data":")" +
             escaped(R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,"ArrP":[)" + list + "]}") +
             R"("})");
    }
};

TEST_F(Vevi2FlowTest, PlayerBankerTermFullRound) {
    for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                            "img/popups/base/btn_purple.png", "img/popups/base/btn_blue.png",
                            "img/popups/base/btn_brown.png", "img/game/vevi2/slide_new/bg.png",
                            "img/game/vevi2/slide_new/bg_bot.png", "img/game/vevi2/slide_new/bg_top.png",
                            "img/game/vevi2/slide_new/slide.png", "img/game/vevi2/slide_new/box.png",
                            "img/game/vevi2/slide_new/line.png", "img/game/vevi2/bg_time_select.png",
                            "img/game/vevi2/icChipBet.png", "img/game/vevi2/bg_result_pos.png"})
        env->assets().write(png, assettest::makePng(60, 40));
    // The session's 0.1 s tick that replays held messages, as the UI shell runs it.
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":200000,\"Username\":\"ann\"}"})");
    ASSERT_TRUE(session->isLogin);
    // The join answer below carries a table number but no game, so the game id has to be in place
    // before it arrives.
    session->curGameId = 1001;
    deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
    Vevi2View* view = table();
    ASSERT_NE(view, nullptr) << "the join answer opens the Vevi2 table";

    // The banker's term.
    stable();
    ASSERT_EQ(view->players.size(), 7u);
    // The message also overwrites bob's money: the 200000 from the seat list becomes 400000.
    game(R"({"evt":"banker_info","userName":"bob","pot":500000,"gameRemain":3,"ag":400000})");
    EXPECT_EQ(view->bankerName, "bob");
    EXPECT_EQ(view->bankerPot, 500000);
    EXPECT_EQ(seat("bob")->money, 400000);
    game(R"({"evt":"timeToStart","timeAction":5000})");
    // timeAction counts milliseconds, so 5000 is used up by these 5 s.
    driver().advance(5.f);

    // Betting: a button, then the slider.
    game(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    driver().advance(1.2f);
    ASSERT_TRUE(driver().tap(view->btnBetOpen.get()));
    view->sliderBet->setPercent(50);
    // The handler is called by hand after setPercent, so that currentBet is worked out without a
    // real drag.
    view->percentChangedEvent(view->sliderBet.get(), 0);
    // Kept before the confirm tap, so the amount in the request can be compared with what the
    // slider showed.
    const long long slid = view->currentBet;
    EXPECT_GT(slid, 1000);
    EXPECT_LE(slid, 200000) << "never above the money";
    ASSERT_TRUE(driver().tap(view->btnSlideConfirm.get()));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), slid);
    // The panel again, as a new betting phase shows it: a bet button.
    view->bgBet->setVisible(true);
    view->updateListBetBtn();
    ASSERT_FALSE(view->listBtnBet.empty());
    ASSERT_TRUE(driver().tap(view->listBtnBet[0].get()));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), 1000);
    // Money moves on the server's message and not on the tap. Two bets were sent, but only this
    // one of 1000 is confirmed, so ann goes from 200000 to 199000; cat's 2000 leaves 198000.
    game(R"({"evt":"bm","playerName":"ann","chipBet":1000})");
    for (const char* n : {"cat", "dan", "eve", "fay", "gus"})
        game(std::string(R"({"evt":"bm","playerName":")") + n + R"(","chipBet":2000})");
    EXPECT_EQ(seat("ann")->money, 199000);
    EXPECT_EQ(seat("cat")->money, 198000);

    // The deal opens the squeeze; its countdown closes it in the middle of a drag.
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
    driver().advance(2.0f);
    ASSERT_TRUE(view->nodeSelectCard);
    // The message lists only ann's cards, yet the other seats get their two cards as well.
    EXPECT_EQ(seat("cat")->listCard.size(), 2u);
    // The point is stored because the cover is gone by the time the later moves are made.
    const engine::Vec2 grab = engine::testing::Driver::worldCenter(view->cardTopSelect.get());
    driver().touchDown(grab);
    driver().touchMove(grab + engine::Vec2(40, 0));
    // The finger stays down through the whole wait, so the squeeze is removed while a touch is
    // still in progress.
    driver().advance(12.f);
    EXPECT_FALSE(view->nodeSelectCard) << "closed by its countdown";
    // Clearing the codes first means that the 12 checked below can only come from the touch move
    // that follows.
    for (auto& card : seat("ann")->listCard) card->setTextureWithCode(0);
    driver().touchMove(grab + engine::Vec2(80, 0));
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12) << "the next move shows the faces";
    driver().touchUp(grab + engine::Vec2(80, 0));

    // A Vevi hand, the banker's options and a first comparison.
    game(R"({"evt":"cVevi","userName":"dan","score":8,"rate":2,"arr":[7,27]})");
    game(R"({"evt":"cdco","timeAction":12000,"optTransfers":[{"opt":1,"isDisable":false},{"opt":2,"isDisable":false},{"opt":3,"isDisable":false}]})");
    EXPECT_EQ(seat("dan")->listCard[0]->code, 7);
    EXPECT_FALSE(view->btnCompare->isVisible()) << "ann is not the banker";
    // cat is settled early here: 198000 less 2000 gives 196000. This comparison also lengthens the
    // hold of messages after the final result.
    game(R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"cat","arr":[3,4],"rate":1,"score":7,"cardType":"","isShowMoney":true,"chipWin":-2000,"level":3},{"userName":"bob","arr":[9,22],"rate":1,"score":1,"cardType":"","isShowMoney":false,"chipWin":0}]})");
    driver().advance(3.1f);
    EXPECT_EQ(seat("cat")->listCard[0]->code, 3);
    EXPECT_EQ(seat("cat")->money, 196000);
    // This time the message has a null timeAction and no option list, and the round has to carry
    // on from it.
    game(R"({"evt":"cdco","timeAction":null})");

    // The draw: ann's turn, the draw button, the third card in a new squeeze.
    game(R"({"evt":"bc","timeAction":12000,"names":["ann","eve","fay","gus"]})");
    driver().advance(1.1f);
    game(R"({"evt":"timeout","NN":"ann","T":12000})");
    // The draw button is checked only after this wait, not straight after the turn message.
    driver().advance(5.1f);
    ASSERT_TRUE(view->btnDraw->isVisible());
    ASSERT_TRUE(driver().tap(view->btnDraw.get()));
    EXPECT_EQ(JsonUtil::getString(request("ac"), "A"), "1");
    game(R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
    driver().advance(1.3f);
    ASSERT_TRUE(view->nodeSelectCard);
    ASSERT_EQ(view->listCardSelect.size(), 3u);
    // Measured afresh, since this cover belongs to a newly built squeeze.
    const engine::Vec2 cover = engine::testing::Driver::worldCenter(view->cardTopSelect.get());
    driver().touchDown(cover);
    // A move of 400 takes the cover clear of the card, unlike the 40 used in the first squeeze.
    driver().touchMove(cover + engine::Vec2(0, 400));
    driver().touchUp(cover + engine::Vec2(0, 400));
    EXPECT_TRUE(view->isCardSlid) << "the third card uncovered";
    ASSERT_TRUE(driver().tap(view->btnSelectFinish.get()));
    EXPECT_FALSE(view->nodeSelectCard);
    game(R"({"evt":"cbc","N":"ann"})");
    game(R"({"evt":"timeout","NN":"eve","T":12000})");
    game(R"({"evt":"bac","N":"eve","rate":1,"C":45,"score":6,"cardType":""})");
    driver().advance(0.8f);
    // eve's drawn card simply joins her hand at the seat; no squeeze is involved for another
    // player.
    EXPECT_EQ(seat("eve")->listCard.size(), 3u);
    game(R"({"evt":"cbc","N":"eve"})");

    // The result, with two messages held behind it.
    const std::map<std::string, long long> ag = {{"ann", 199000}, {"dan", 204000}, {"eve", 200000},
                                                 {"fay", 198000}, {"gus", 200000}, {"bob", 399000}};
    game(R"({"evt":"finish","pot":501000,"declarePlayerTransferList":[)" +
         entry("ann", "[12,40,33]", 2, -1000, ag.at("ann"), false) + "," + entry("dan", "[7,27]", 8, 4000, ag.at("dan"), true) +
         "," + entry("eve", "[5,6,45]", 6, 0, ag.at("eve"), true) + "," + entry("fay", "[1,14]", 0, -2000, ag.at("fay"), false) +
         "," + entry("gus", "[2,15]", 4, 2000, ag.at("gus"), true) + "," + entry("bob", "[9,22]", 1, -1000, ag.at("bob"), true) +
         "]}");
    driver().advance(1.0f);
    game(R"({"evt":"uag","data":"[{\"N\":\"cat\",\"AG\":150000}]"})");
    // The order of the two held messages matters: setting 150000 and then adding 500 gives 150500,
    // while the reverse would end at 150000.
    game(R"({"evt":"am","N":"cat","M":500})");
    EXPECT_EQ(seat("cat")->money, 196000) << "held during the result";
    // Together with the 1.0 s above, 4.9 s have been stepped, just short of the 5.2 s hold.
    driver().advance(3.9f);
    EXPECT_EQ(seat("cat")->money, 196000) << "still held: a first comparison ran, so the hold is 5.2 s";
    driver().advance(0.4f);  // one replay per 0.1 s tick
    EXPECT_EQ(seat("cat")->money, 150500) << "replayed in order";
    // The steps since the result now add up to 9.8 s, just past the clean-up at 9.7 s.
    driver().advance(4.5f);  // the clean-up at 2.2 + 7.5 s
    for (const auto& [name, money] : ag) EXPECT_EQ(seat(name)->money, money) << name;
    // ann is the logged-in user, so the result has to reach the session's balance as well as the
    // seat.
    EXPECT_EQ(session->user->ag, 199000);
    EXPECT_TRUE(view->isHandOver);
    EXPECT_EQ(view->gameState, 0);

    // The term ends: the pot goes back to the old banker.
    game(R"({"evt":"banker_old_update","userName":"bob","ag":900000,"pot":501000})");
    driver().advance(0.4f);
    EXPECT_EQ(seat("bob")->money, 900000);
    EXPECT_TRUE(view->bankerName.empty());
    game(R"({"evt":"banker_info","userName":"cat","pot":300000,"gameRemain":3,"ag":150500})");
    EXPECT_EQ(view->bankerName, "cat");
}
