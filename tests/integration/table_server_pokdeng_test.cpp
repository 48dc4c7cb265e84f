// The local table server's scripted Pokdeng rounds against the real client:
// the join seats the player at a table against the house dealer, and rounds
// are played through the client's own bet button and draw buttons (the bet
// and the answer reach the server, the result with the player's money comes
// back). The server runs on its own thread on the test's game clock; every
// wait is a bounded poll while the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PokdengScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/pokdeng/PokdengView.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerPokdengTest : public TableServerClientTest<tableserver::PokdengScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        startServer(8802, std::make_unique<tableserver::PokdengScript>(17, [](const std::string&) {}));
    }
    PokdengView* table() const { return dynamic_cast<PokdengView*>(ui->gameView.get()); }
};

TEST_F(TableServerPokdengTest, ScriptedRoundsWithABetAndADraw) {
    for (const char* png : {"img/popups/base/bkg_popup_dark.png", "img/popups/base/btn_green.png",
                            "img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
                            "img/popups/base/btn_brown.png", "img/game/vevi2/icChipBet.png",
                            "img/game/pokdeng/ribbon.png", "img/game/pokdeng/bonus.png", "img/game/vevi2/vevi8.png"})
        env->assets().write(png, assettest::makePng(60, 40));
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 8802;
    SocketSend::sendSelectGame(8802);
    ASSERT_TRUE(stepUntil([] { return GameConfigManager::getInstance()->listLtvData.size() == 4; }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 5; }));
    PokdengView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->name, "ann");

    // Rounds until one gives the player a draw turn (a pok takes none).
    bool drew = false;
    for (int round = 1; round <= 4 && !drew; ++round) {
        engine::Node* bet = nullptr;
        ASSERT_TRUE(stepUntil([view, &bet] {
            bet = view->bkgBet ? view->bkgBet->getChildByName("pokdeng.bet0") : nullptr;
            return shown(bet);
        })) << round;
        EXPECT_EQ(missingTexts(), std::vector<std::string>()) << round;
        ASSERT_TRUE(env->driver().tap(bet));
        ASSERT_TRUE(stepUntil([this, round] { return script->betsTaken.load() == round; }));
        ASSERT_TRUE(stepUntil([this, view, round] {
            return shown(view->btnDraw.get()) || script->roundsFinished.load() == round;
        }));
        if (shown(view->btnDraw.get())) {
            EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the draw turn";
            ASSERT_TRUE(env->driver().tap(view->btnDraw.get()));
            ASSERT_TRUE(stepUntil([this] { return script->drawAnswers.load() == 1; }));
            ASSERT_TRUE(stepUntil([view] { return view->myPlayer->listCard.size() == 3; }));
            drew = true;
        }
        // The result: the money the server settled shows on the player's seat.
        ASSERT_TRUE(stepUntil([this, round] { return script->roundsFinished.load() == round; }));
        const int64_t settled = script->playerMoneyAfterRound.load();
        // (After a push the user record holds that money before the result: wait for the seat too.)
        ASSERT_TRUE(stepUntil([this, view, settled] {
            return session->user->ag == settled && view->myPlayer->money == settled;
        }));
        EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the result of round " << round;
    }
    EXPECT_TRUE(drew);
}
