// Whole Binh rounds through the fake game server on 127.0.0.1, on the
// engine clock: the join answer opens the table, the start countdown, the
// deal, a drag and the submit with its echo, another seat's echo, the
// result with the reveal, the money on every seat and the next round's
// messages held until the result sequence ends; the countdown's automatic
// submit; a reconnect in the middle of arranging; a round ending with no
// result while the player arranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/User.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "fakeserver/FakeGameServer.h"
#include "games/binh/BinhGameView.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Player.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

constexpr int kTable = 73;

std::string seatJson(const std::string& name, long long money, const std::string& extra = "") {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"FId":0,"Av":1,"VIP":1,"level":3)" + extra +
           "}";
}

int code(int rank, int suit) { return rank + 13 * suit - 14; }

// Front 2c 7d 9a, middle 3a 3b 5c 8d Jb, back 4a 4b 6c Td Qa.
const std::vector<int> kHand = {code(2, 3),  code(7, 4), code(9, 1), code(3, 1), code(3, 2),  code(5, 3), code(8, 4),
                                code(11, 2), code(4, 1), code(4, 2), code(6, 3), code(10, 4), code(12, 1)};

std::string list(const std::vector<int>& codes) {
    std::string out;
    for (int c : codes) out += (out.empty() ? "" : ",") + std::to_string(c);
    return "[" + out + "]";
}

std::string result(const std::string& name, long long m, int p, long long ag, const std::string& wins = "") {
    const std::string ps = std::to_string(p);
    return R"({"N":")" + name + R"(","M":)" + std::to_string(m) + R"(,"BL":false,"MB":0,"hesochi1":)" + ps +
           R"(,"hesochi2":)" + ps + R"(,"hesochi3":)" + ps + R"(,"bonuschi1":0,"bonuschi2":0,"bonuschi3":0,"AG":)" +
           std::to_string(ag) + R"(,"ArrCard":)" + list(kHand) + R"(,"ArrWin":[)" + wins + "]}";
}

}  // namespace

class BinhFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
              "img/popups/base/btn_blue.png", "img/game/maubinh/black_mask.png", "img/game/maubinh/clock.png",
              "img/game/maubinh/start_time.png", "img/game/maubinh/change_stack.png", "img/game/maubinh/bg_score.png",
              "img/game/boogyi/btn_jackpot.png", "img/game/maubinh/text/ready.png",
              "img/game/maubinh/text/arranging.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        // The card sheet: every card 100 x 140.
        env->assets().write("img/card/sheet.png", assettest::makePng(100, 140));
        auto* cache = engine::SpriteFrameCache::getInstance();
        for (const char* frame : {"card_bg.png", "card_back_red1.png"})
            cache->addSpriteFrame(engine::SpriteFrame::create("img/card/sheet.png", engine::Rect(0, 0, 100, 140)),
                                  frame);
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    void data(const std::string& evt, const std::string& body, const std::string& outer = "") {
        game(R"({"evt":")" + evt + R"(","data":")" + escaped(body) + "\"" + outer + "}");
    }
    BinhGameView* table() const { return dynamic_cast<BinhGameView*>(ui->gameView.get()); }
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    engine::testing::Driver& driver() { return env->driver(); }

    static std::vector<int> arr(const rapidjson::Value& req) {
        std::vector<int> out;
        const rapidjson::Value* a = JsonUtil::getArray(req, "Arr");
        for (size_t i = 0; i < JsonUtil::size(a); ++i) out.push_back(JsonUtil::asInt(JsonUtil::at(a, i)));
        return out;
    }
    std::vector<int> hand() const {
        std::vector<int> out;
        for (const auto& c : table()->myPlayer->listCard) out.push_back(c->code);
        return out;
    }
    BinhGameView* join() {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":150000,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 8044;
        deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    void stable() {
        data("stable", R"({"M":1000,"Id":73,"T":60,"bonusScore":[3,0,2],"ArrP":[)" + seatJson("ann", 150000) + "," +
                           seatJson("bob", 90000) + "," + seatJson("cat", 80000) + "]}");
    }
    void deal(int turn = 40) {
        data("lc", list(kHand), R"(,"T":)" + std::to_string(turn));
        driver().advance(3.5f);
    }
};

TEST_F(BinhFlowTest, WholeRound) {
    BinhGameView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Binh table";
    stable();
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(view->bonusScore, (std::vector<int>{3, 0, 2}));
    game(R"({"evt":"countdowntostart","data":"3"})");
    EXPECT_TRUE(view->bgTimeStart->isVisible());
    driver().advance(4.0f);
    EXPECT_FALSE(view->bgTimeStart->isVisible());

    deal();
    ASSERT_TRUE(view->isSorting);
    ASSERT_EQ(hand(), kHand);
    // The queen of the back row dragged onto the front row's last slot.
    const engine::Vec2 from = view->listSortPos[12], to = view->listSortPos[2];
    driver().touchDown(from);
    for (int i = 1; i <= 10; ++i) driver().touchMove(from + (to - from) * (static_cast<float>(i) / 10.f));
    driver().touchUp(to);
    driver().advance(0.2f);
    std::vector<int> want = kHand;
    std::swap(want[2], want[12]);
    EXPECT_EQ(hand(), want);

    ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
    rapidjson::Document fsc = request("fsc");
    EXPECT_EQ(arr(fsc), want);
    EXPECT_FALSE(JsonUtil::getBool(fsc, "Auto", true));
    EXPECT_TRUE(view->isSorting) << "open until the echo";
    game(R"({"evt":"fsc","Name":"ann"})");
    EXPECT_FALSE(view->isSorting);
    EXPECT_TRUE(view->btnXepLai->isVisible());
    game(R"({"evt":"fsc","Name":"bob"})");
    EXPECT_TRUE(seat("bob")->isArranged);
    EXPECT_TRUE(view->listSpriteReady[static_cast<size_t>(view->slotOf(seat("bob")))]->isVisible());

    data("finish", "[" + result("ann", 2000, 1, 152000, R"({"Name":"bob","Score":3})") + "," +
                       result("bob", -1500, -1, 88500) + "," + result("cat", -500, 0, 79500) + "]");
    EXPECT_NEAR(session->listDelayEvt.front().timeDelay, 50.0f, 0.25f);
    // The next round's start arrives during the result: it waits.
    game(R"({"evt":"countdowntostart","data":"8"})");
    driver().advance(18.0f);
    EXPECT_FALSE(view->bgTimeStart->isVisible());
    EXPECT_EQ(seat("ann")->money, 150000);
    driver().advance(2.5f);  // the money after the end flow's 2 s (ann's shot: 2 s more)
    driver().advance(2.0f);
    EXPECT_EQ(seat("ann")->money, 152000);
    EXPECT_EQ(seat("bob")->money, 88500);
    EXPECT_EQ(seat("cat")->money, 79500);
    EXPECT_EQ(session->user->ag, 152000);
    driver().advance(5.5f);
    EXPECT_FLOAT_EQ(session->listDelayEvt.front().timeDelay, 0.f) << "released by the end of the sequence";
    EXPECT_TRUE(view->bgTimeStart->isVisible()) << "the held start countdown plays";
    EXPECT_TRUE(seat("ann")->listCard.empty());
}

TEST_F(BinhFlowTest, CountdownSubmitsAnUntouchedHandAsAuto) {
    BinhGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable();
    deal(12);  // 7 s to arrange
    driver().advance(6.0f);
    rapidjson::Document fsc = request("fsc");
    EXPECT_TRUE(JsonUtil::getBool(fsc, "Auto"));
    EXPECT_EQ(arr(fsc), kHand);
    EXPECT_TRUE(view->isSorting);
    game(R"({"evt":"fsc","Name":"ann"})");
    EXPECT_FALSE(view->isSorting);
}

TEST_F(BinhFlowTest, ReconnectWhileArrangingReopensThePanel) {
    BinhGameView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string cards = R"(,"A":true,"Arr":)" + list(kHand);
    data("rjtable", R"({"M":1000,"Id":73,"Time":40,"T":37,"ArrP":[)" + seatJson("ann", 150000, cards) + "," +
                        seatJson("bob", 90000, R"(,"A":false,"Arr":[1,2,3,4,5,6,7,8,9,10,11,12,13])") + "]}");
    EXPECT_EQ(view->gameState, 1);
    EXPECT_NEAR(view->timeBinh, 32.f, 0.2f);
    request("ufsc");
    EXPECT_TRUE(seat("bob")->isArranged);
    game(R"({"evt":"ufsc","Name":"ann"})");
    ASSERT_TRUE(view->isSorting);
    driver().advance(0.3f);
    ASSERT_TRUE(driver().tap(view->btnDoiChi.get()));
    driver().advance(0.3f);
    ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
    std::vector<int> want = kHand;
    for (size_t i = 0; i < 5; ++i) std::swap(want[3 + i], want[8 + i]);
    EXPECT_EQ(arr(request("fsc")), want);
}

// A round that ends with no "finish" (cancelled when players left) while the
// player is still arranging: the next round's start countdown closes the
// panel and ends its countdown, so no submit leaves for the ended round.
TEST_F(BinhFlowTest, NextRoundsCountdownClosesAnOpenPanel) {
    BinhGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable();
    deal(12);  // 7 s to arrange
    ASSERT_TRUE(view->isSorting);
    driver().advance(1.0f);
    game(R"({"evt":"countdowntostart","data":"10"})");
    EXPECT_TRUE(view->bgTimeStart->isVisible());
    EXPECT_FALSE(view->isSorting);
    for (engine::Node* n :
         {static_cast<engine::Node*>(view->btnSoBai.get()), static_cast<engine::Node*>(view->btnDeclare.get()),
          static_cast<engine::Node*>(view->btnXepLai.get()), static_cast<engine::Node*>(view->progressTimeBinh.get())})
        EXPECT_FALSE(n->isVisible()) << n->getName();
    driver().advance(8.0f);  // past the old arranging countdown's end
    EXPECT_TRUE(view->bgTimeStart->isVisible()) << "the start countdown runs on";
    EXPECT_TRUE(seat("ann")->listCard.empty());

    // The next round's submit is the first one the server sees.
    deal(40);
    ASSERT_TRUE(view->isSorting);
    ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
    EXPECT_EQ(arr(request("fsc")), kHand);
}

// Submitted, then the round ends with no "finish": the withdraw button goes
// with the round, so no "ufsc" can be asked of a round that has ended.
TEST_F(BinhFlowTest, NextRoundsCountdownHidesTheWithdrawButton) {
    BinhGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable();
    deal(40);
    game(R"({"evt":"fsc","Name":"ann"})");
    ASSERT_TRUE(view->btnXepLai->isVisible());
    game(R"({"evt":"countdowntostart","data":"10"})");
    EXPECT_FALSE(view->isSorting);
    EXPECT_FALSE(view->btnXepLai->isVisible());
    EXPECT_FALSE(view->progressTimeBinh->isVisible());
}
