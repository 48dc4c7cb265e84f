// The local table server's scripted Vevi2 rounds against the real client:
// the join seats the player at a full table, and one round is played through
// the client's own buttons and squeeze (the bet and the draw reach the
// server, the result with the player's money comes back). The server runs on
// its own thread on the test's game clock; every wait is a bounded poll while
// the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../integration/ClientFlowTest.h"
#include "GameScripts.h"
#include "TableServer.h"
#include "Vevi2Script.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerVevi2Test : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        tableserver::Options options;
        options.docsDir = VEVI_TABLE_SERVER_DOCS;
        options.playerName = "ann";
        options.money = 200000;
        options.log = [](const std::string&) {};
        options.clock = [this] { return gameMillis.load(); };
        tables = std::make_unique<tableserver::TableServer>(options);
        ASSERT_TRUE(tables->start());
        auto owned = std::make_unique<tableserver::Vevi2Script>(15, [](const std::string&) {});
        script = owned.get();
        tables->setGameScript(1001, std::move(owned));
        LoginManager::serverPort = tables->gamePort();
        thread = std::thread([this] { tables->runGame(stop); });
    }
    void TearDown() override {
        stop.store(true);
        if (thread.joinable()) thread.join();
        ClientFlowTest::TearDown();
    }
    // Game time and the server's clock move together, 50 ms a step; the short
    // sleep lets the server's thread keep up.
    template <class Done>
    bool stepUntil(Done done, int maxSteps = 800) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            env->driver().advance(0.05f);
            gameMillis.fetch_add(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return done();
    }
    Vevi2View* table() const { return dynamic_cast<Vevi2View*>(ui->gameView.get()); }
    static bool shown(engine::Node* node) {
        for (engine::Node* n = node; n != nullptr; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr && node->isRunning();
    }
    // Slides the squeeze's covering card off the hidden card.
    void uncover(Vevi2View* view) {
        ASSERT_TRUE(view->cardTopSelect);
        const engine::Vec2 from = engine::testing::Driver::worldCenter(view->cardTopSelect.get());
        env->driver().touchDown(from);
        for (int i = 1; i <= 6; ++i) env->driver().touchMove(from + engine::Vec2(70.f * i, 0));
        env->driver().touchUp(from + engine::Vec2(420, 0));
    }

    std::unique_ptr<tableserver::TableServer> tables;
    tableserver::Vevi2Script* script = nullptr;
    std::atomic<int64_t> gameMillis{0};
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST_F(TableServerVevi2Test, OneScriptedRoundWithABetAndADrawThroughTheSqueeze) {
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
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 1001;
    SocketSend::sendSelectGame(1001);
    ASSERT_TRUE(stepUntil([] { return GameConfigManager::getInstance()->listLtvData.size() == 4; }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 7; }));
    Vevi2View* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->name, "ann");

    // The bet phase: a bet button.
    ASSERT_TRUE(stepUntil([view] { return !view->listBtnBet.empty() && shown(view->listBtnBet[0].get()); }));
    EXPECT_EQ(view->bankerName, "bob");
    ASSERT_TRUE(env->driver().tap(view->listBtnBet[0].get()));
    ASSERT_TRUE(stepUntil([this] { return script->betsTaken.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->myPlayer->money == 200000 - tableserver::Vevi2Script::kStake; }))
        << "the server's echo of the bet";

    // The deal and its squeeze.
    ASSERT_TRUE(stepUntil([view] { return view->nodeSelectCard && view->cardTopSelect; }));
    EXPECT_EQ(view->myPlayer->listCard.size(), 2u);
    uncover(view);
    EXPECT_TRUE(view->isCardSlid);

    // The draw turn: the table's draw button, then the third card in a new squeeze.
    ASSERT_TRUE(stepUntil([view] { return shown(view->btnDraw.get()) && view->btnDraw->isEnabled(); }));
    ASSERT_TRUE(env->driver().tap(view->btnDraw.get()));
    ASSERT_TRUE(stepUntil([this] { return script->drawAnswers.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->nodeSelectCard && view->listCardCode.size() == 3; }));
    env->driver().advance(0.6f);  // the drawn card lands under the cover
    uncover(view);
    EXPECT_TRUE(view->isCardSlid);
    ASSERT_TRUE(view->btnSelectFinish);
    ASSERT_TRUE(env->driver().tap(view->btnSelectFinish.get()));
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_EQ(view->myPlayer->listCard.size(), 3u);

    // The result: the money the server settled shows on the player's seat.
    ASSERT_TRUE(stepUntil([this] { return script->roundsFinished.load() == 1; }));
    const int64_t settled = script->playerMoneyAfterRound.load();
    ASSERT_TRUE(stepUntil([view] { return view->isHandOver; }));
    EXPECT_EQ(view->myPlayer->money, settled);
    EXPECT_EQ(session->user->ag, settled);
    EXPECT_EQ(script->betsTaken.load(), 1);
    EXPECT_EQ(script->drawAnswers.load(), 1);
}
