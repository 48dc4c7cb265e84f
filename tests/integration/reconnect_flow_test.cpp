// A Vevi2 round through the client, the fault proxy and the local table
// server: the link fails after the deal (reset, end of stream, garbage, a
// cut frame, both directions held) and the client comes back by itself to
// the same table, in the running round, with the money the server holds,
// then sees the round to its result. Game time and the server's clock move
// together while the Director steps (with the UI shell's frame step, so the
// watchdog and the tries run); the proxy's faults are ended on that clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PokdengScript.h"
#include "TableServerClientTest.h"
#include "Vevi2Script.h"
#include "core/User.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Button.h"
#include "faultproxy/FaultProxy.h"
#include "games/pokdeng/PokdengView.h"
#include "games/vevi2/Vevi2View.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

using faultproxy::Direction;

namespace {

enum class Fault { Reset, EndOfStream, Garbage, CutFrame, HoldBoth, HoldToClient, Refused, Unanswered };

struct FaultCase {
    Fault fault;
    const char* name;
    // Game seconds from the fault (its end, for the refused and unanswered
    // connects) to the client back at the table.
    float backWithin;
};

// Connects are refused or left unanswered this long after the link is reset.
constexpr float kConnectsFailFor = 10.f;

// Within about a second for a link that is seen to fail; for a silent one,
// the watchdog's 25 s plus a try.
const FaultCase kCases[] = {
    {Fault::Reset, "Reset", 3.f},
    {Fault::EndOfStream, "EndOfStream", 3.f},
    {Fault::Garbage, "Garbage", 3.f},
    {Fault::CutFrame, "CutFrame", 3.f},
    {Fault::HoldBoth, "HoldBoth", 25.f + 5.f},
    {Fault::HoldToClient, "HoldToClient", 25.f + 5.f},
    // The tries' waits run 1, 2, 4, 8, then 15 s.
    {Fault::Refused, "Refused", 15.f + 3.f},
    {Fault::Unanswered, "Unanswered", 15.f + 3.f},
};

std::string tail(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

}  // namespace

class ReconnectFlowTest : public TableServerClientTest<tableserver::Vevi2Script>,
                          public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        stepSleepMs = 4;
        for (const char* png :
             {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
              "img/popups/base/btn_purple.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_brown.png",
              "img/game/vevi2/slide_new/bg.png", "img/game/vevi2/slide_new/bg_bot.png",
              "img/game/vevi2/slide_new/bg_top.png", "img/game/vevi2/slide_new/slide.png",
              "img/game/vevi2/slide_new/box.png", "img/game/vevi2/slide_new/line.png",
              "img/game/vevi2/bg_time_select.png", "img/game/vevi2/icChipBet.png", "img/game/vevi2/bg_result_pos.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        startServer(1001, std::make_unique<tableserver::Vevi2Script>(15, [](const std::string&) {}));
        proxy = std::make_unique<faultproxy::FaultProxy>(tables->gamePort());
        ASSERT_TRUE(proxy->listening());
        LoginManager::serverPort = proxy->port();
        // The UI shell's frame step and the session's 0.1 s tick, as the shell runs them.
        scene->schedule([u = ui](float dt) { u->update(dt); }, "shell_frame");
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void TearDown() override {
        proxy.reset();
        TableServerClientTest::TearDown();
    }
    Vevi2View* table() const { return dynamic_cast<Vevi2View*>(ui->gameView.get()); }

    // Logs in, sits at a Vevi2 table, bets the stake and waits for the deal.
    void toTheDeal() {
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
        ASSERT_TRUE(stepUntil([view] { return !view->listBtnBet.empty() && shown(view->listBtnBet[0].get()); }));
        ASSERT_TRUE(env->driver().tap(view->listBtnBet[0].get()));
        ASSERT_TRUE(stepUntil([this] { return script->betsTaken.load() == 1; }));
        ASSERT_TRUE(stepUntil([view] { return view->myPlayer->listCard.size() == 2; }));
    }

    void fail(Fault fault) {
        switch (fault) {
            case Fault::Reset:
                proxy->reset();
                break;
            case Fault::EndOfStream:
                proxy->close();
                break;
            case Fault::Garbage: {
                // A first word that reads as 58 MB, then noise.
                std::vector<uint8_t> bytes = {0x03, 0x7A, 0x12, 0x34};
                bytes.resize(64, 0xAB);
                proxy->inject(Direction::ToClient, bytes);
                break;
            }
            case Fault::CutFrame:
                proxy->cutNextFrame(Direction::ToClient, 3);
                break;
            case Fault::HoldBoth:
                proxy->hold(Direction::Both);
                break;
            case Fault::HoldToClient:
                proxy->hold(Direction::ToClient);
                break;
            case Fault::Refused:
                proxy->refuseConnects(true);
                proxy->reset();
                break;
            case Fault::Unanswered:
                proxy->leaveConnectsUnanswered(true);
                proxy->reset();
                break;
        }
    }
    // Game time moves by seconds (the server's clock with it).
    void pass(float seconds) {
        stepUntil([] { return false; }, static_cast<int>(seconds / 0.05f));
    }

    std::unique_ptr<faultproxy::FaultProxy> proxy;
};

TEST_P(ReconnectFlowTest, BackAtTheSameTableInTheRunningRound) {
    const FaultCase& c = GetParam();
    toTheDeal();
    ASSERT_FALSE(HasFatalFailure());
    engine::TreePtr<Vevi2View> before = table();
    const int32_t tableId = session->tableId;
    const int links = proxy->accepted();

    fail(c.fault);
    if (c.fault == Fault::Refused || c.fault == Fault::Unanswered) {
        pass(kConnectsFailFor);
        // A refused try fails at once and the next follows; an unanswered one waits out its bound.
        EXPECT_GT(proxy->accepted(), links + (c.fault == Fault::Refused ? 2 : 0)) << "the client kept trying";
        EXPECT_EQ(table(), nullptr);
        proxy->refuseConnects(false);
        proxy->leaveConnectsUnanswered(false);
    }
    if (c.fault == Fault::HoldBoth || c.fault == Fault::HoldToClient) {
        // The link comes back when the client tries a new connection.
        ASSERT_TRUE(stepUntil([&] { return proxy->accepted() > links; }, 800));
        proxy->release();
    }
    const int maxSteps = static_cast<int>(c.backWithin / 0.05f);
    ASSERT_TRUE(stepUntil(
        [&] {
            return before.get() == nullptr && table() != nullptr && table()->isReconnected &&
                   table()->myPlayer != nullptr;
        },
        maxSteps))
        << "not back at the table within " << c.backWithin << " s of game time; links " << proxy->accepted() << " ("
        << links << " before), login screen " << (ui->loginView != nullptr) << ", table " << (table() != nullptr)
        << ", at a table " << (ui->gameView != nullptr) << "\n"
        << tail(env->driver().logLines());
    Vevi2View* view = table();
    EXPECT_TRUE(shown(view)) << "back at the table, not the home screen";
    EXPECT_EQ(session->tableId, tableId);
    EXPECT_EQ(view->players.size(), 7u);
    EXPECT_EQ(view->bankerName, "bob");
    // The money the server holds: the stake is out while the round runs.
    const bool settled = script->roundsFinished.load() > 0;
    const int64_t held = settled ? script->playerMoneyAfterRound.load() : 200000 - tableserver::Vevi2Script::kStake;
    EXPECT_EQ(session->user->ag, held);
    EXPECT_EQ(view->myPlayer->money, held);
    if (!settled) {
        EXPECT_EQ(view->myPlayer->listCard.size(), 2u) << "the player's hand comes back";
        EXPECT_EQ(view->listCardCode.size(), 2u);
    }

    // The round goes on to its result at this table.
    ASSERT_TRUE(stepUntil([&] {
        return script->roundsFinished.load() >= 1 && table() == view &&
               view->myPlayer->money == script->playerMoneyAfterRound.load();
    })) << "the result's money: "
        << view->myPlayer->money << " at the table, " << script->playerMoneyAfterRound.load() << " at the server";
    EXPECT_EQ(session->user->ag, script->playerMoneyAfterRound.load());
    EXPECT_EQ(proxy->openLinks(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReconnectFlowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A server away for longer than it keeps the seat: the client keeps trying
// and, once the server is back, logs in again by itself, without a tap; the
// seat is gone, so it is the home screen, with no spinner left up.
TEST_F(ReconnectFlowTest, AServerAwayForLongerThanTheSeatIsKeptIsLoggedIntoAgain) {
    toTheDeal();
    ASSERT_FALSE(HasFatalFailure());
    proxy->refuseConnects(true);
    proxy->reset();
    pass(65.f);
    EXPECT_EQ(table(), nullptr);
    proxy->refuseConnects(false);
    ASSERT_TRUE(
        stepUntil([this] { return session->isLogin && ui->loginView == nullptr && ui->gameListView != nullptr; },
                  static_cast<int>(20.f / 0.05f)))
        << "not logged in within 20 s of the server's return";
    EXPECT_EQ(ui->progressLayer, nullptr);
    EXPECT_EQ(session->user->gameid, 0);
}

namespace {

// The Pokdeng table through the proxy: the house dealer's round is rebuilt
// for the player ("rjtable").
class PokdengReconnectTest : public TableServerClientTest<tableserver::PokdengScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png : {"img/popups/base/bkg_popup_dark.png", "img/popups/base/btn_green.png",
                                "img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
                                "img/popups/base/btn_brown.png", "img/game/vevi2/icChipBet.png",
                                "img/game/pokdeng/ribbon.png", "img/game/pokdeng/bonus.png",
                                "img/game/vevi2/vevi8.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        startServer(8802, std::make_unique<tableserver::PokdengScript>(17, [](const std::string&) {}));
        proxy = std::make_unique<faultproxy::FaultProxy>(tables->gamePort());
        ASSERT_TRUE(proxy->listening());
        LoginManager::serverPort = proxy->port();
        scene->schedule([u = ui](float dt) { u->update(dt); }, "shell_frame");
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }
    void TearDown() override {
        proxy.reset();
        TableServerClientTest::TearDown();
    }
    PokdengView* table() const { return dynamic_cast<PokdengView*>(ui->gameView.get()); }
    std::unique_ptr<faultproxy::FaultProxy> proxy;
};

}  // namespace

TEST_F(PokdengReconnectTest, AResetAfterTheDealComesBackToTheRound) {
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
    engine::Node* bet = nullptr;
    ASSERT_TRUE(stepUntil([view, &bet] {
        bet = view->bkgBet ? view->bkgBet->getChildByName("pokdeng.bet0") : nullptr;
        return shown(bet);
    }));
    ASSERT_TRUE(env->driver().tap(bet));
    ASSERT_TRUE(stepUntil([this] { return script->betsTaken.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->myPlayer->listCard.size() == 2; }));
    engine::TreePtr<PokdengView> before = view;

    proxy->reset();
    ASSERT_TRUE(stepUntil([&] { return before.get() == nullptr && table() != nullptr && table()->myPlayer != nullptr; },
                          static_cast<int>(3.f / 0.05f)))
        << "not back at the table within 3 s of game time";
    view = table();
    EXPECT_EQ(view->players.size(), 5u);
    EXPECT_EQ(view->gameState, 1) << "the running round, rebuilt";
    if (script->roundsFinished.load() == 0) {
        EXPECT_EQ(view->myPlayer->listCard.size(), 2u) << "the player's hand comes back";
    }
    EXPECT_EQ(session->user->ag, view->myPlayer->money);
    ASSERT_TRUE(stepUntil([&] {
        return script->roundsFinished.load() >= 1 && table() == view &&
               session->user->ag == script->playerMoneyAfterRound.load();
    })) << "the round's result at this table";
    EXPECT_EQ(missingTexts(), std::vector<std::string>());
}
