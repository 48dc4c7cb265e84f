// Whole Rummy games through the fake game server on 127.0.0.1, on the engine
// clock: the join and the deal with its face-up flip and grouping, a drag
// between groups, a draw from the closed pile and a discard by the player's
// own taps, the other player's turn, a take from the open pile (the eaten
// card waits a turn), the declaration by the countdown with the hand's points,
// the result and its score board; and a reconnect snapshot that restores the
// hand, the piles and the turn. The table check runs after every message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/User.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/TreePtr.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "fakeserver/FakeGameServer.h"
#include "games/rummy/BoxGroup.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "invariants/TableInvariants.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/LogicManager.h"
#include "table/Player.h"
#include "ui/Avatar.h"

namespace wire = fakeserver::packets;

namespace {

constexpr int kTable = 81;
// 2-3-4 of spades and of hearts, 5-6 of clubs, 7-8-9 of diamonds, the black
// printed joker and the king of spades.
const char* const kHand = "1,2,3,14,15,16,30,31,45,46,47,60,12";

std::vector<engine::Node*> named(engine::Node* root, const std::string& name) {
    std::vector<engine::Node*> out;
    std::vector<engine::Node*> stack{root};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (n == nullptr) continue;
        if (n->getName() == name) out.push_back(n);
        for (engine::Node* c : n->getChildren()) stack.push_back(c);
    }
    return out;
}

}  // namespace

class RummyFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_blue_dark.png",
              "img/game/rummy/btn_group.png", "img/game/rummy/group_card_noc.png", "img/game/rummy/group_red.png",
              "img/bkg_black.png", "img/popups/base/bkg_popup.png", "img/game/rummy/game_review_winner_icon.png"})
            env->assets().write(png, assettest::makePng(120, 60));
        env->assets().write("img/game/rummy/btn_add.png", assettest::makePng(24, 24));
        env->assets().write("img/card/sheet.png", assettest::makePng(100, 140));
        auto* cache = engine::SpriteFrameCache::getInstance();
        auto add = [&](const std::string& name, float w, float h) {
            cache->addSpriteFrame(engine::SpriteFrame::create("img/card/sheet.png", engine::Rect(0, 0, w, h)), name);
        };
        add("card_bg.png", 100, 140);
        add("card_back_red1.png", 100, 140);
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en", R"({"ConfigClient":{"msg_warning_card_eat":"Taken cards wait a turn"}})");
        ConfigLoader::getInstance()->loadLookupData();
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }

    RummyGameView* table() const { return dynamic_cast<RummyGameView*>(ui->gameView.get()); }
    engine::testing::Driver& driver() { return env->driver(); }

    // A game message, then the table check.
    void game(const std::string& json) {
        deliver(wire::gameTransport(kTable, 42, json));
        check();
    }
    void advance(float seconds) {
        for (float t = 0.f; t < seconds; t += 0.5f) {
            driver().advance(std::min(0.5f, seconds - t));
            check();
        }
    }
    void check() {
        if (table() == nullptr) return;
        const std::vector<std::string> broken = checkTableInvariants(table());
        EXPECT_EQ(broken, std::vector<std::string>());
    }

    RummyGameView* join(const std::string& evt = "stable", const std::string& extra = "") {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":50000,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = RummyGameView::kGameId;
        deliver(fakeserver::frame(31, fakeserver::Body().i32(kTable).i8(0).u8(0).i32(0)));
        const std::string seats =
            R"([{"N":"ann","AG":50000,"id":100)" + extra + R"(},{"N":"bob","AG":50000,"id":101,"A":true}])";
        game(R"({"evt":")" + evt + R"(","data":")" +
             escaped(R"({"M":100,"Id":81,"T":20,"ArrP":)" + seats + extra2 + "}") + R"("})");
        return table();
    }
    std::string extra2;

    // A tap at the left part of a hand card, which no neighbour covers.
    void tapCard(Card_India* card) {
        ASSERT_NE(card, nullptr);
        const engine::Size s = card->getContentSize(true);
        driver().tap(card->getParent()->convertToWorldSpace(card->getPosition() +
                                                            engine::Vec2(-0.35f * s.width, 0.3f * s.height)));
        advance(0.2f);
    }
    Card_India* inHand(int code) const {
        for (const auto& g : table()->listGroup)
            for (Card_India* c : g)
                if (c->encodeCard() == code) return c;
        return nullptr;
    }
    std::vector<std::vector<int>> groups() const { return table()->groupCodes(); }
    std::string badge() const {
        auto* v = dynamic_cast<PlayerView_Rummy*>(table()->myPlayer->playerView.get());
        return v != nullptr && v->lbScore != nullptr && v->spScore->isVisible() ? v->lbScore->getString() : "<none>";
    }
    static bool shown(engine::Node* n) { return n != nullptr && n->isVisible(); }
};

TEST_F(RummyFlowTest, AWholeGameOnTheEngineClock) {
    RummyGameView* view = join();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->players.size(), 2u);

    // The deal: the cards fly in face down, turn up, and group by suit.
    game(std::string(R"({"evt":"lc","arr":[)") + kHand + R"(],"Dealer":"bob","nextTurn":"ann"})");
    EXPECT_EQ(view->sizeNoc, 108 - 2 * 13);
    advance(1.1f);
    ASSERT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_TRUE(view->myPlayer->listCard.front()->isShowingBack());
    advance(4.f);
    for (Card_India* c : view->handInOrder()) EXPECT_FALSE(c->isShowingBack());
    EXPECT_EQ(groups(), (std::vector<std::vector<int>>{{1, 2, 3, 12}, {30, 31}, {14, 15, 16}, {45, 46, 47}, {60}}));
    // The badge: the hand's points with the three runs two players need.
    bool enough = false;
    const int points = LogicManager::checkListGetScore(view->listGroup, enough, 5 - 2);
    EXPECT_EQ(badge(), std::to_string(points));
    EXPECT_TRUE(shown(view->btnNewCard));

    // A drag of the king past the edge of its group moves it into the next.
    Card_India* king = inHand(12);
    const float step = 1.3f * view->cardWidth() * 0.5f;
    const engine::Vec2 at =
        king->getParent()->convertToWorldSpace(king->getPosition() + engine::Vec2(-0.3f * step, 0.f));
    driver().drag(at, at + engine::Vec2(1.2f * step, 0.f), 6);
    advance(0.5f);
    EXPECT_EQ(groups()[1], (std::vector<int>{30, 12, 31}));
    EXPECT_EQ(view->handInOrder().size(), 13u);

    // The player draws from the closed pile with his own tap.
    ASSERT_TRUE(driver().tap(view->btnNewCard.get()));
    rapidjson::Document drawReq = request("bc");
    game(R"({"evt":"bc","N":"ann","C":25})");
    // The deal's hold of the game messages counts down once one waits.
    advance(1.5f);
    ASSERT_EQ(view->myPlayer->listCard.size(), 14u);
    EXPECT_EQ(view->sizeNoc, 81);
    EXPECT_FALSE(shown(view->btnNewCard));
    // He selects the drawn card (the right-most) and discards it.
    tapCard(inHand(25));
    ASSERT_TRUE(shown(view->btnDiscard));
    ASSERT_TRUE(driver().tap(view->btnDiscard.get()));
    rapidjson::Document discardReq = request("dc");
    ASSERT_TRUE(JsonUtil::getArray(discardReq, "C") != nullptr);
    EXPECT_EQ(JsonUtil::at(JsonUtil::getArray(discardReq, "C"), 0)->GetInt(), 25);
    game(R"({"evt":"dc","N":"ann","C":[25],"NN":"bob","T":20})");
    advance(1.f);
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 25);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_EQ(view->turnName, "bob");

    // bob's turn: a draw shown face down, a discard onto the open pile.
    game(R"({"evt":"bc","N":"bob","C":0})");
    game(R"({"evt":"dc","N":"bob","C":[44],"NN":"ann","T":20})");
    advance(1.f);
    ASSERT_EQ(view->listCardDiscard.size(), 2u);
    EXPECT_TRUE(shown(view->btnFaceUp));

    // The player takes bob's 6 of diamonds: an eaten card that waits a turn.
    ASSERT_TRUE(driver().tap(view->btnFaceUp.get()));
    rapidjson::Document takeReq = request("ac");
    EXPECT_EQ(JsonUtil::getInt(takeReq, "C"), 44);
    game(R"({"evt":"ac","N":"ann","C":44})");
    advance(0.5f);
    Card_India* eaten = inHand(44);
    ASSERT_NE(eaten, nullptr);
    EXPECT_TRUE(eaten->getIsEat());
    EXPECT_EQ(view->countAnBai, 1);
    EXPECT_EQ(view->listCardDiscard.size(), 1u);
    tapCard(eaten);
    ASSERT_TRUE(shown(view->btnDiscard));
    const size_t discardsBefore = engine::LogSink::getInstance().count("\"evt\":\"dc\"");
    ASSERT_TRUE(driver().tap(view->btnDiscard.get()));
    EXPECT_EQ(engine::LogSink::getInstance().count("\"evt\":\"dc\""), discardsBefore) << "an eaten card waits a turn";
    tapCard(eaten);
    // He discards the king instead.
    tapCard(inHand(12));
    ASSERT_TRUE(driver().tap(view->btnDiscard.get()));
    (void)request("dc");
    game(R"({"evt":"dc","N":"ann","C":[12],"NN":"bob","T":20})");
    advance(1.f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);

    // bob finishes and wins; the player must declare and the countdown does it.
    game(R"({"evt":"bc","N":"bob","C":0})");
    game(R"({"evt":"nd","data":"bob"})");
    game(R"({"evt":"declare","data":"bob"})");
    game(R"({"evt":"winner","data":"bob","time":0})");
    EXPECT_TRUE(view->isMustDeclare);
    EXPECT_TRUE(shown(view->btnDeclare));
    advance(13.5f);
    EXPECT_EQ(view->timeDeclare, 2);
    advance(1.f);
    rapidjson::Document declareReq = request("declare");
    const rapidjson::Value* arr = JsonUtil::getArray(declareReq, "Arr");
    ASSERT_NE(arr, nullptr);
    size_t declared = 0;
    for (const auto& g : arr->GetArray()) declared += g.Size();
    EXPECT_EQ(declared, 13u);
    EXPECT_EQ(arr->Size(), view->listGroup.size());
    game(R"({"evt":"declare","data":"ann"})");
    EXPECT_TRUE(view->isDeclaredDone);

    // The result: money, then the score board with both rows, avatars and
    // the winner's mark, the player's row first.
    const std::string rows = R"([{"N":"bob","AG":52100,"diem":0,"M":2100,"arrCard":[[1,2,3]],"level":3},)"
                             R"({"N":"ann","AG":47900,"diem":21,"M":-2100,"arrCard":[[14,15,16],[30,31]],"level":2}])";
    game(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    advance(1.f);
    EXPECT_EQ(session->user->ag, 47900);
    ASSERT_EQ(view->listPlayerWin.size(), 2u);
    EXPECT_EQ(view->listPlayerWin[0].name, "ann");
    advance(4.f);
    ASSERT_NE(view->scoreBoard, nullptr);
    EXPECT_TRUE(view->scoreBoard->isVisible());
    EXPECT_EQ(named(view->scoreBoard, "rummy.scoreRow").size(), 2u);
    EXPECT_EQ(named(view->scoreBoard, "rummy.scoreAvatar").size(), 2u);
    EXPECT_EQ(named(view->scoreBoard, "rummy.winnerIcon").size(), 1u);
    std::vector<std::string> shownPoints;
    for (engine::Node* n : named(view->scoreBoard, "rummy.scorePoints"))
        shownPoints.push_back(dynamic_cast<engine::Label*>(n)->getString());
    std::sort(shownPoints.begin(), shownPoints.end());
    EXPECT_EQ(shownPoints, (std::vector<std::string>{"0", "21"}));
    // The round resets and waits for the next.
    advance(4.f);
    EXPECT_TRUE(view->listGroup.empty());
    EXPECT_TRUE(view->myPlayer->listCard.empty());
    EXPECT_FALSE(view->isDealt);
}

TEST_F(RummyFlowTest, AReconnectSnapshotRestoresHandPilesAndTurn) {
    // The player's groups, bob's take of the player's discard (a 5 of clubs),
    // the player's own take not yet discardable, the open pile, bob's turn.
    const std::string constrain =
        R"(,"cardTakeAble":[20,33],"CN":"bob","isNotiDeclared":false,"sizeNoc":60,"constrainDiscards":[)"
        R"({"cardId":30,"playerDiscard":100,"playerTakecard":101,"justTakePlace":true,"required":false},)"
        R"({"cardId":47,"playerDiscard":101,"playerTakecard":100,"justTakePlace":false,"required":false}]})";
    extra2 = constrain.substr(0, constrain.size() - 1);
    RummyGameView* view = join("rjtable", R"(,"A":true,"isBocBai":true,"Arr":[[3,1,2],[14,15,16],[43,30,44,47]])");
    ASSERT_NE(view, nullptr);
    advance(1.f);
    EXPECT_EQ(groups(), (std::vector<std::vector<int>>{{1, 2, 3}, {14, 15, 16}, {30, 43, 44, 47}}));
    EXPECT_EQ(view->myPlayer->listCard.size(), 10u);
    ASSERT_EQ(view->listCardDiscard.size(), 1u) << "only the open pile's top card";
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 33);
    EXPECT_EQ(view->sizeNoc, 60);
    EXPECT_EQ(view->turnName, "bob");
    EXPECT_FALSE(shown(view->btnNewCard)) << "not the player's turn";
    // His own take is marked and waits for his next turn; bob's take of his
    // 5 of clubs locks his 5s.
    EXPECT_TRUE(inHand(47)->getIsEat());
    EXPECT_EQ(inHand(47)->countTurn, 0);
    EXPECT_TRUE(inHand(30)->getIsLockCard());
    EXPECT_EQ(view->countAnBai, 1);
    ASSERT_EQ(view->getPlayer("bob")->listCard1.size(), 1u);
    // A second snapshot of the same round changes nothing.
    game(R"({"evt":"rjtable","data":")" +
         escaped(R"({"M":100,"Id":81,"T":20,"ArrP":[{"N":"ann","AG":50000,"id":100,"A":true,"Arr":[[5,6,7]]},)"
                 R"({"N":"bob","AG":50000,"id":101,"A":true}])" +
                 constrain) +
         R"("})");
    advance(1.f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 10u);
    // bob discards; the player's turn opens and his taken card may go now.
    game(R"({"evt":"dc","N":"bob","C":[9],"NN":"ann","T":20})");
    advance(1.f);
    EXPECT_EQ(view->turnName, "ann");
    EXPECT_TRUE(shown(view->btnNewCard));
    EXPECT_EQ(inHand(47)->countTurn, 1);
}
