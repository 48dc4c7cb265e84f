// Whole Vevi Plus rounds through the fake game server on 127.0.0.1, on the
// engine clock: joining a running table, the bet phase with every bet button
// and Max Bet, the deal from the dealer, a draw and a stand through the
// squeeze (one closed by its countdown in the middle of a drag), a pok
// reveal, the dealer's turn, the result of every hand with the chips both
// ways, the clearing at 5.95 s and the next round's messages held through
// the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "fakeserver/FakeGameServer.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRules.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/Player.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

constexpr int kTable = 61;

std::string seatJson(const std::string& name, long long money) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) +
           R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
}

std::string entry(const std::string& name, long long m, int s, const std::string& cards, int rate = 1,
                  long long ag = 100000) {
    return R"({"N":")" + name + R"(","M":)" + std::to_string(m) + R"(,"S":)" + std::to_string(s) +
           R"(,"ArrCard":)" + cards + R"(,"rate":)" + std::to_string(rate) + R"(,"level":4,"AG":)" +
           std::to_string(ag) + "}";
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

}  // namespace

class VeviPlusFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                                "img/popups/base/btn_purple.png", "img/popups/base/btn_brown.png",
                                "img/game/vevi2/bg_time_select.png", "img/game/vevi2/bord_select.png",
                                "img/game/vevi2/icChipBet.png", "img/game/vevi2/bg_result_pos.png",
                                "img/game/vevi2/vevi8.png", "img/game/vevi2/vevi9.png", "img/game/pokdeng/bonus.png",
                                "img/game/maubinh/start_time.png", "img/game/icon_tip.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    VeviPlusGameView* table() const { return dynamic_cast<VeviPlusGameView*>(ui->gameView.get()); }
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    int slot(const std::string& name) const { return table()->slotOf(seat(name)); }
    engine::testing::Driver& driver() { return env->driver(); }

    VeviPlusGameView* join(long long money = 150000) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":)" + std::to_string(money) +
                         R"(,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 1004;
        deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    void stable(const std::vector<std::string>& names, long long money = 150000) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ",") + seatJson(n, money);
        game(R"({"evt":"stable","data":")" +
             escaped(R"({"M":1000,"Id":61,"T":15,"waitTime":25000,"ArrP":[)" + list + "]}") + R"("})");
    }
    void finish(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        game(R"({"evt":"finish","data":")" + escaped("[" + list + "]") + R"("})");
    }
    void bc(const std::string& name, int code, int score) {
        game(R"({"evt":"bc","N":")" + name + R"(","rate":1,"C":)" + std::to_string(code) + R"(,"score":)" +
             std::to_string(score) + "}");
    }
    void dragCover(float dx, bool release = true) {
        const engine::Vec2 from = engine::testing::Driver::worldCenter(table()->cardTop.get());
        driver().touchDown(from);
        for (int i = 1; i <= 10; ++i) driver().touchMove(from + engine::Vec2(dx * i / 10.f, 0));
        if (release) driver().touchUp(from + engine::Vec2(dx, 0));
    }
};

TEST_F(VeviPlusFlowTest, JoiningARunningTable) {
    VeviPlusGameView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Vevi Plus table";
    // The round runs: its draws and result arrive before anything of ours.
    stable({"ann", "bob", "cat"});
    ASSERT_EQ(view->players.size(), 3u);
    bc("bob", 33, 5);
    bc("SystemDealer", 20, 4);
    finish({entry("SystemDealer", 1000, 4, "[1,2,3]"), entry("bob", -1000, 5, "[7,8,33]")});
    driver().advance(6.5f);
    EXPECT_TRUE(seat("bob")->listCard.empty()) << "the table is cleared after the result";
    EXPECT_FALSE(view->nodeSelectCard) << "no squeeze without own cards";
    // A new player sits down and the next round is dealt to all four.
    game(R"({"evt":"jtable","data":")" + escaped(seatJson("dan", 90000)) + R"("})");
    ASSERT_NE(seat("dan"), nullptr);
    game(R"({"evt":"startdealer","T":15000})");
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"T":25000})");
    driver().advance(2.0f);
    EXPECT_EQ(seat("dan")->listCard.size(), 2u);
    EXPECT_EQ(view->listCardDealer.size(), 2u);
    ASSERT_TRUE(view->nodeSelectCard);
    // A stand through the squeeze: "ac" "0" once, closed, the hand shown.
    ASSERT_TRUE(driver().tap(view->btnNotDraw.get()));
    EXPECT_EQ(JsonUtil::getString(request("ac"), "A"), "0");
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_TRUE(view->listBgResult[0]->isVisible());
    EXPECT_EQ(seat("ann")->listCard[1]->code, 40);
}

TEST_F(VeviPlusFlowTest, MaxBetNeverSendsBelowTheLowestLevel) {
    struct Row {
        long long money;
        bool maxShown;
    };
    for (const Row& r : {Row{0, false}, Row{500, false}, Row{1000, true}, Row{150000, true}}) {
        session->user->ag = r.money;
        VeviPlusGameView* view = table();
        if (view == nullptr) {
            view = join(r.money);
            ASSERT_NE(view, nullptr);
            stable({"ann", "bob"}, r.money);
        }
        session->user->ag = r.money;
        game(R"({"evt":"startdealer","T":15000})");
        engine::Node* max = view->bkgBet->getChildByName("btnMaxBet");
        ASSERT_NE(max, nullptr);
        EXPECT_EQ(max->isVisible(), r.maxShown) << r.money;
        if (!r.maxShown) {
            // Hidden: it takes no tap, so no zero or short bet can leave.
            EXPECT_FALSE(view->bkgBet->getChildByName("btnBet0")->isVisible()) << r.money;
            continue;
        }
        ASSERT_TRUE(driver().tap(max));
        EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), std::min<long long>(r.money, 200000)) << r.money;
    }
}

TEST_F(VeviPlusFlowTest, WholeRound) {
    VeviPlusGameView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat", "dan", "eve"});
    ASSERT_EQ(view->players.size(), 5u);

    // The countdown to the round: "time" / 1000 - 5, never below 0.
    game(R"({"evt":"timeToStart","time":3000})");
    const std::vector<std::string> countdown = textsUnder(view->nodeTime.get());
    EXPECT_NE(std::find(countdown.begin(), countdown.end(), "00"), countdown.end());
    for (const std::string& t : countdown) EXPECT_EQ(t.find('-'), std::string::npos) << t;
    driver().advance(1.5f);

    // The bet phase: each level button sends its level, Max Bet min(200 B, money).
    game(R"({"evt":"startdealer","T":15000})");
    ASSERT_TRUE(view->bkgBet->isVisible());
    for (int j = 0; j < 5; ++j) {
        view->bkgBet->setVisible(true);
        view->updateListBetBtn();
        engine::Node* button = view->bkgBet->getChildByName("btnBet" + std::to_string(j));
        ASSERT_NE(button, nullptr) << j;
        ASSERT_TRUE(driver().tap(button)) << j;
        EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), view->listBetLevel[static_cast<size_t>(button->getTag())])
            << j;
        EXPECT_FALSE(view->bkgBet->isVisible());
    }
    view->bkgBet->setVisible(true);
    view->updateListBetBtn();
    ASSERT_TRUE(driver().tap(view->bkgBet->getChildByName("btnMaxBet")));
    EXPECT_EQ(JsonUtil::getInt64(request("bm"), "M"), 150000);
    game(R"({"evt":"bm","N":"ann","AG":1000})");
    for (const char* n : {"bob", "cat", "dan", "eve"}) game(std::string(R"({"evt":"bm","N":")") + n + R"(","AG":2000})");
    EXPECT_EQ(view->listBoxBet[0]->getValue(), 1000);
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(slot("eve"))]->isVisible());
    EXPECT_EQ(seat("bob")->money, 148000);

    // The deal from the dealer; the squeeze opens on the second card.
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":2,"T":25000})");
    driver().advance(1.5f);
    for (const char* n : {"ann", "bob", "cat", "dan", "eve"}) EXPECT_EQ(seat(n)->listCard.size(), 2u) << n;
    ASSERT_TRUE(view->nodeSelectCard);
    // Slid out: the cards spread. Then a draw.
    dragCover(420);
    EXPECT_TRUE(view->isOpenCard);
    ASSERT_TRUE(driver().tap(view->btnDraw.get()));
    EXPECT_EQ(JsonUtil::getString(request("ac"), "A"), "1");
    game(R"({"evt":"pokpok","data":")" + escaped(R"([{"N":"dan","score":9,"rate":2,"arr":[7,8]}])") + R"("})");
    game(R"({"evt":"timeout"})");
    game(R"({"evt":"timeout"})");
    bc("bob", 0, 5);  // a stand
    bc("ann", 44, 7);
    driver().advance(1.3f);
    ASSERT_TRUE(view->nodeSelectCard) << "the drawn card reopens the squeeze";
    EXPECT_EQ(view->listMyCard, (std::vector<int>{12, 40, 44}));
    // Its countdown closes it in the middle of a drag: nothing dangles.
    const engine::Vec2 from = engine::testing::Driver::worldCenter(view->cardTop.get());
    driver().touchDown(from);
    driver().touchMove(from + engine::Vec2(20, 0));
    for (int i = 0; i < 40 && view->nodeSelectCard; ++i) driver().advance(1.0f);
    ASSERT_FALSE(view->nodeSelectCard);
    EXPECT_FALSE(view->cardTop);
    EXPECT_TRUE(view->listCardSelect.empty());
    driver().touchMove(from + engine::Vec2(40, 0));
    driver().touchUp(from + engine::Vec2(40, 0));
    EXPECT_EQ(seat("ann")->listCard[2]->code, 44) << "the table cards turn face up";

    // The dealer's turn reveals the pok hand; the dealer draws.
    game(R"({"evt":"bankerTakeCard","time":5000})");
    driver().advance(0.2f);
    EXPECT_TRUE(seat("dan")->isPokShown);
    EXPECT_EQ(seat("dan")->listCard[0]->code, 7);
    EXPECT_TRUE(view->listVevi[static_cast<size_t>(slot("dan"))]->isVisible());
    bc("SystemDealer", 20, 5006);
    driver().advance(0.8f);
    EXPECT_EQ(view->listCardDealer.size(), 3u);

    // The result: score codes through the mapping, as a table of cases.
    struct Case {
        const char* name;
        int s;
        const char* cards;
        long long m;
        std::string shown;  // the label at the seat
    };
    const std::vector<Case> cases = {
        {"ann", 1005, "[12,40,44]", -1000, view->text("txt_pok_sanh")},
        {"bob", 4999, "[1,14,27]", 2000, view->text("txt_pok_xam")},
        {"cat", 5017, "[3,4]", 0, "7 " + view->text("diem")},
        {"eve", 15023, "[5,6]", 2000, "3 " + view->text("diem")},
    };
    std::vector<std::string> list = {entry("SystemDealer", 50000, 5006, "[1,2,20]")};
    for (const Case& c : cases) list.push_back(entry(c.name, c.m, c.s, c.cards, 1, 120000));
    list.push_back(entry("dan", 4000, 9, "[7,8]", 2));
    finish(list);
    for (const Case& c : cases) {
        EXPECT_EQ(textsUnder(view->listBgResult[static_cast<size_t>(slot(c.name))].get()),
                  std::vector<std::string>{c.shown})
            << c.name << " " << c.s << " -> " << tinhDiem2(c.s);
    }
    EXPECT_EQ(textsUnder(view->nodeResult.get()), std::vector<std::string>{"6 " + view->text("diem")});
    EXPECT_EQ(seat("ann")->money, 120000);
    EXPECT_EQ(session->user->ag, 120000);
    EXPECT_TRUE(view->listAnimLose[0]->isVisible());
    EXPECT_TRUE(view->listAnimWin[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_TRUE(view->listAnimDraw[static_cast<size_t>(slot("cat"))]->isVisible());
    // Chips: the loser's at once, towards the dealer.
    EXPECT_GT(view->nodeChip->getChildrenCount(), 0u);
    std::vector<std::string> all = textsUnder(view);
    EXPECT_NE(std::find(all.begin(), all.end(), "-1K"), all.end()) << "the loss rises over the seat";

    // The next round's messages arrive 0.5 s into the result; they are held.
    // (Each delivery steps 0.1 s.)
    driver().advance(0.4f);
    game(R"({"evt":"timeToStart","time":10000})");
    game(R"({"evt":"startdealer","T":15000})");
    game(R"({"evt":"bm","N":"bob","AG":3000})");
    driver().advance(2.5f);  // 3.3 s: the winners' chips have started
    EXPECT_GT(view->nodeChip->getChildrenCount(), 0u);
    all = textsUnder(view);
    EXPECT_NE(std::find(all.begin(), all.end(), "+50K"), all.end()) << "the dealer's gain at 3.2 s";
    EXPECT_FALSE(view->listBoxBet[static_cast<size_t>(slot("bob"))]->getValue() == 3000) << "still held";
    driver().advance(1.5f);  // 4.8 s
    EXPECT_FALSE(seat("bob")->listCard.empty());
    driver().advance(0.6f);  // 5.4 s: replayed in order, the new bet phase cleared the old cards first
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(slot("bob"))]->getValue(), 3000);
    driver().advance(1.0f);  // past 5.95 s: the new bet stays
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(slot("bob"))]->getValue(), 3000);
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_FALSE(view->listBgResult[static_cast<size_t>(slot("eve"))]->isVisible());
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u);
}

TEST_F(VeviPlusFlowTest, GreetingTipRulePanelAndSeatBadges) {
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en", R"({"ConfigClient":{"vevi2_you_jointable":"Welcome to a table of %d"}})");
    ConfigLoader::getInstance()->loadLookupData();
    VeviPlusGameView* view = join(7000000000LL);
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob"}, 7000000000LL);
    // The join greeting, once.
    stable({"ann", "bob"}, 7000000000LL);
    EXPECT_TRUE(view->isShowTextJoin);
    const std::string greeting = view->fmt("vevi2_you_jointable", {StringUtil::FormatArg(1000LL)});
    ASSERT_FALSE(greeting.empty());
    const std::vector<std::string> chat = textsUnder(view->chatHistory.get());
    EXPECT_EQ(std::count_if(chat.begin(), chat.end(),
                            [&](const std::string& t) { return t.find(greeting) != std::string::npos; }),
              1);
    // A tip: the request, then the server's 64-bit amount off the seat.
    ASSERT_TRUE(driver().tap(view->btnTip.get()));
    EXPECT_EQ(JsonUtil::getString(request("tip"), "evt"), "tip");
    game(R"({"evt":"tip","N":"ann","AGTip":6000000000})");
    driver().advance(2.0f);
    EXPECT_EQ(seat("ann")->money, 1000000000LL);
    // The rule panel is built on first use and reused.
    EXPECT_FALSE(view->nodeRule);
    view->showRule();
    ASSERT_TRUE(view->nodeRule);
    engine::Node* panel = view->nodeRule.get();
    view->hideRule();
    driver().advance(0.5f);
    view->showRule();
    EXPECT_EQ(view->nodeRule.get(), panel);
    // A seat's badges through a pok reveal: the pok picture and the rate badge.
    game(R"({"evt":"startdealer","T":15000})");
    game(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"T":25000})");
    driver().advance(1.5f);
    game(R"({"evt":"pokpok","data":")" + escaped(R"([{"N":"bob","score":8,"rate":2,"arr":[6,19]}])") + R"("})");
    game(R"({"evt":"bankerTakeCard","time":5000})");
    const size_t bob = static_cast<size_t>(slot("bob"));
    EXPECT_TRUE(view->listVevi[bob]->isVisible());
    EXPECT_TRUE(view->listBonus[bob]->isVisible());
    EXPECT_EQ(textsUnder(view->listBonus[bob].get()), std::vector<std::string>{"X2"});
}
