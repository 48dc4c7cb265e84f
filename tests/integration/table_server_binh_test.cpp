// The local table server's scripted Binh rounds against the real client: the
// join seats the player at a table of four, and one round is played through
// the client's own panel (the automatic arrangement and the submit reach the
// server, the echo closes the panel, the result's money lands on the seat).
// The server runs on its own thread on the test's game clock; every wait is
// a bounded poll while the Director steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "BinhScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhGameView.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerBinhTest : public TableServerClientTest<tableserver::BinhScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        stepLimit = 1600;
        stepSleepMs = 2;
        startServer(8044, std::make_unique<tableserver::BinhScript>(17, [](const std::string&) {}));
    }
    BinhGameView* table() const { return dynamic_cast<BinhGameView*>(ui->gameView.get()); }
};

TEST_F(TableServerBinhTest, OneScriptedRoundArrangedAutomaticallyAndSubmitted) {
    for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                            "img/popups/base/btn_blue.png", "img/game/maubinh/black_mask.png",
                            "img/game/maubinh/change_stack.png", "img/game/maubinh/clock.png"})
        env->assets().write(png, assettest::makePng(60, 40));
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 8044;
    SocketSend::sendSelectGame(8044);
    ASSERT_TRUE(stepUntil([] { return !GameConfigManager::getInstance()->listLtvData.empty(); }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 4; }));
    BinhGameView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->name, "ann");

    // The deal and the panel; the automatic arrangement, then the submit.
    ASSERT_TRUE(stepUntil([view] { return view->isSorting && view->myPlayer->listCard.size() == 13; }));
    env->driver().advance(0.3f);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the arranging panel";
    ASSERT_TRUE(env->driver().tap(view->btnXepBai.get()));
    env->driver().advance(0.3f);
    EXPECT_FALSE(view->isAuto);
    ASSERT_TRUE(env->driver().tap(view->btnSoBai.get()));
    ASSERT_TRUE(stepUntil([this] { return script->submissions.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return !view->isSorting; })) << "the server's echo closes the panel";
    EXPECT_TRUE(view->btnXepLai->isVisible());

    // The result and the money the server settled.
    ASSERT_TRUE(stepUntil([this] { return script->roundsFinished.load() == 1; }));
    const int64_t settled = script->playerMoneyAfterRound.load();
    ASSERT_TRUE(stepUntil([view, settled] { return view->myPlayer->money == settled; }));
    EXPECT_EQ(session->user->ag, settled);
    // The hold ends with the sequence and the next round's countdown plays.
    ASSERT_TRUE(stepUntil([this] { return session->listDelayEvt.front().timeDelay == 0.f; }));
    // Every seat's points, as the effects added them up, agree with its money.
    for (Player* seat : view->players)
        EXPECT_EQ(int64_t(seat->binhRound.total) * tableserver::BinhScript::kStake, seat->binhRound.moneyChange)
            << seat->name << " special " << seat->specialType << " foul " << seat->binhRound.foul << " rows "
            << seat->binhRound.rowPoints[0] << "," << seat->binhRound.rowPoints[1] << "," << seat->binhRound.rowPoints[2]
            << " bonus " << seat->binhRound.rowBonus[0] + seat->binhRound.rowBonus[1] + seat->binhRound.rowBonus[2]
            << " wins " << seat->listBinhWin.size() << " first " << (seat->listBinhWin.empty() ? 0 : seat->listBinhWin[0].score);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the settlement";
}

TEST(BinhScriptTest, ScriptedSeatsLayOutHandsThatAreNeverFoul) {
    std::mt19937 random(5);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<size_t>(i)] = i + 1;
    for (int deal = 0; deal < 15; ++deal) {
        std::shuffle(deck.begin(), deck.end(), random);
        const std::vector<int> dealt(deck.begin(), deck.begin() + 13);
        std::vector<int> hand = tableserver::BinhScript::arrangeValid(dealt);
        EXPECT_FALSE(tableserver::BinhScript::isFoul(hand)) << deal;
        std::sort(hand.begin(), hand.end());
        std::vector<int> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(hand, sorted) << deal;
    }
}
