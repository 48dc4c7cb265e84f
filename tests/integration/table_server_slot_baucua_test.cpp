// The local table server's scripted slot machine and Bau Cua tables against
// the real client: spins through the spin button answered by the server's
// cycle of results, and a Bau Cua round with a bet by a tap on a gate, the
// dice and the settled money. The server runs on its own thread on the
// test's game clock; every wait is a bounded poll while the Director steps.
#include <gtest/gtest.h>

#include "BauCuaScript.h"
#include "SlotScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/baucua/BauCuaView.h"
#include "games/slot/SlotView.h"
#include "invariants/TableInvariants.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

namespace {
// Only starts the login and returns without waiting for it, so both tests poll session->isLogin
// before they send anything else.
void login(GamePlayManager* session) {
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
}
}  // namespace

class TableServerSlotTest : public TableServerClientTest<tableserver::SlotScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        // The same 8818 has to go into curGameId and sendSelectGame in the test, and it names the
        // image folder there.
        startServer(8818, std::make_unique<tableserver::SlotScript>([](const std::string&) {}));
    }
    // Null while there is no game view or the view is of another type, so the polls test the
    // pointer before they read from it.
    SlotView* table() const { return dynamic_cast<SlotView*>(ui->gameView.get()); }
};

TEST_F(TableServerSlotTest, SpinsAreAnsweredAndSettled) {
    env->assets().write("img/game/slot/8818/btn_spin.png", assettest::makePng(180, 180));
    env->assets().write("img/game/slot/8818/bkg_table.png", assettest::makePng(1200, 650));
    env->assets().write("img/game/slot/8818/footer.png", assettest::makePng(1500, 160));
    login(session);
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 8818;
    // Nothing waits between the two requests; the poll for a ready table below covers both.
    SocketSend::sendSelectGame(8818);
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->isReady; }));
    SlotView* view = table();
    EXPECT_EQ(view->listPayLine.size(), 20u);
    for (int spin = 1; spin <= 4; ++spin) {
        ASSERT_TRUE(stepUntil([view] { return view->isFinish && !view->isSpinning; })) << spin;
        // The press goes in as raw touches with no result to check. The wait for the server's
        // count is what proves that it reached the button.
        const engine::Vec2 at = engine::testing::Driver::worldCenter(view->btnSpin.get());
        env->driver().touchDown(at);
        env->driver().touchUp(at);
        // One press must yield one answer: in the third pass the count has to be seen at 3.
        ASSERT_TRUE(stepUntil([this, spin] { return script->spinsAnswered.load() == spin; })) << spin;
        // The end of the spin and the new balance must hold in the same step. The server's figure
        // is read afresh on each poll.
        ASSERT_TRUE(stepUntil([view, this] {
            return !view->isSpinning && session->user->ag == script->playerMoney.load();
        })) << spin;
        EXPECT_GE(session->user->ag, 0);
        // isFinish is waited for separately from isSpinning, so that the invariants are checked on
        // a settled table.
        ASSERT_TRUE(stepUntil([view] { return view->isFinish; })) << spin;
        EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>()) << spin;
    }
    EXPECT_EQ(missingTexts(), std::vector<std::string>());
}

class TableServerBauCuaTest : public TableServerClientTest<tableserver::BauCuaScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        startServer(8803, std::make_unique<tableserver::BauCuaScript>(22, [](const std::string&) {}));
    }
    BauCuaView* table() const { return dynamic_cast<BauCuaView*>(ui->gameView.get()); }
};

TEST_F(TableServerBauCuaTest, ARoundWithABetOnAGate) {
    // Drives the session's time update every 0.1 s on the scene; the slot test runs without it.
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    env->assets().write("img/game/koprok/win1.png", assettest::makePng(100, 80));
    login(session);
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 8803;
    SocketSend::sendSelectGame(8803);
    SocketSend::sendJoinTable(0);
    // On failure 99 is printed if there is no table at all, which tells that case from a wrong
    // number of players.
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 3; }))
        << (table() ? table()->players.size() : 99);
    BauCuaView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    ASSERT_TRUE(stepUntil([view] { return view->isCanBet; }));
    // The stake is set directly, without a chip button, and must be in place before the tap on the
    // gate.
    view->selectedBet = 1000;
    ASSERT_TRUE(env->driver().tap(view->listGate[0].get()));
    ASSERT_TRUE(stepUntil([this] { return script->betsTaken.load() == 1; }));
    // The server's count and the client's own chip are separate signs of the bet; both are awaited
    // before the total is read.
    ASSERT_TRUE(stepUntil([view] { return !view->listMyChip.empty(); }));
    EXPECT_EQ(view->myTotalBet, 1000);
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    ASSERT_TRUE(stepUntil([this] { return script->roundsFinished.load() == 1; }));
    // Read only after the round is counted as finished, then kept as a fixed target for the polls.
    const int64_t settled = script->playerMoneyAfterRound.load();
    ASSERT_TRUE(stepUntil([this, settled] { return session->user->ag == settled; }));
    // No further wait: once the user record holds the settled money, the seat, the history and the
    // emptied table must already agree.
    EXPECT_EQ(view->myPlayer->money, settled);
    EXPECT_EQ(view->listHistory.size(), 1u);
    EXPECT_TRUE(view->listChipOnTable.empty());
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
}
