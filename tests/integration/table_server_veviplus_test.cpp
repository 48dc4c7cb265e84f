// The local table server's scripted Vevi Plus rounds against the real client:
// the join seats the player at a table against the house dealer, and one
// round is played through the client's own bet button and squeeze (the bet
// and the draw reach the server, the result with the player's money comes
// back). The server runs on its own thread on the test's game clock; every
// wait is a bounded poll while the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TableServerClientTest.h"
#include "VeviPlusScript.h"
#include "core/User.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerVeviPlusTest : public TableServerClientTest<tableserver::VeviPlusScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        startServer(1004, std::make_unique<tableserver::VeviPlusScript>(16, [](const std::string&) {}));
    }
    VeviPlusGameView* table() const { return dynamic_cast<VeviPlusGameView*>(ui->gameView.get()); }
    void uncover(VeviPlusGameView* view) {
        ASSERT_TRUE(view->cardTop);
        const engine::Vec2 from = engine::testing::Driver::worldCenter(view->cardTop.get());
        env->driver().touchDown(from);
        for (int i = 1; i <= 6; ++i) env->driver().touchMove(from + engine::Vec2(70.f * i, 0));
        env->driver().touchUp(from + engine::Vec2(420, 0));
    }
};

TEST_F(TableServerVeviPlusTest, OneScriptedRoundWithABetAndADrawThroughTheSqueeze) {
    for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                            "img/popups/base/btn_purple.png", "img/popups/base/btn_brown.png",
                            "img/game/vevi2/bg_time_select.png", "img/game/vevi2/icChipBet.png",
                            "img/game/vevi2/bg_result_pos.png"})
        env->assets().write(png, assettest::makePng(60, 40));
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 1004;
    SocketSend::sendSelectGame(1004);
    ASSERT_TRUE(stepUntil([] { return GameConfigManager::getInstance()->listLtvData.size() == 4; }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 5; }));
    VeviPlusGameView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->name, "ann");

    // The bet phase: the first bet button.
    engine::Node* bet = nullptr;
    ASSERT_TRUE(stepUntil([view, &bet] {
        bet = view->bkgBet ? view->bkgBet->getChildByName("btnBet0") : nullptr;
        return shown(bet);
    }));
    EXPECT_EQ(missingTexts(), std::vector<std::string>());
    ASSERT_TRUE(env->driver().tap(bet));
    ASSERT_TRUE(stepUntil([this] { return script->betsTaken.load() == 1; }));

    // The deal and its squeeze; a draw from it, and the drawn card squeezed.
    ASSERT_TRUE(stepUntil([view] { return view->nodeSelectCard && view->cardTop; }));
    uncover(view);
    EXPECT_TRUE(view->isOpenCard);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the squeeze's Draw and Don't draw";
    ASSERT_TRUE(env->driver().tap(view->btnDraw.get()));
    ASSERT_TRUE(stepUntil([this] { return script->drawAnswers.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->nodeSelectCard && view->listMyCard.size() == 3; }));
    env->driver().advance(0.6f);
    uncover(view);
    ASSERT_TRUE(view->btnFinish);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the squeeze's Finish";
    ASSERT_TRUE(env->driver().tap(view->btnFinish.get()));
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_EQ(view->myPlayer->listCard.size(), 3u);

    // The result: the money the server settled shows on the player's seat.
    ASSERT_TRUE(stepUntil([this] { return script->roundsFinished.load() == 1; }));
    const int64_t settled = script->playerMoneyAfterRound.load();
    ASSERT_TRUE(stepUntil([view, settled] { return view->myPlayer->money == settled; }));
    EXPECT_EQ(session->user->ag, settled);
    EXPECT_EQ(script->betsTaken.load(), 1);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the result and its chat lines";
}

TEST(VeviPlusScriptTest, ScoreCodesAndRates) {
    using S = tableserver::VeviPlusScript;
    // Codes 1..52 run ace..king per suit at this table.
    EXPECT_EQ(S::scoreCode({1, 14, 27}), 4000);   // three aces
    EXPECT_EQ(S::scoreCode({2, 3, 4}), 2000);     // 2-3-4 of one suit
    EXPECT_EQ(S::scoreCode({2, 16, 4}), 1000);    // 2-3-4
    EXPECT_EQ(S::scoreCode({11, 24, 12}), 3000);  // J, J, Q
    EXPECT_EQ(S::scoreCode({7, 8}), 5);           // 7 + 8
    EXPECT_EQ(S::rateOf({7, 8}), 2);
    EXPECT_EQ(S::rateOf({7, 21}), 1);
    EXPECT_EQ(S::rateOf({1, 5, 9}), 3);
}
