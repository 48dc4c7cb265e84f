// The local table server's scripted Show games against the real client: the
// join seats the player at a table of four, and one game is played through
// the client's own betting panel (a call, checks, a call of a raise, the
// swap), the result with the player's money coming back. The server runs on
// its own thread on the test's game clock; every wait is a bounded poll while
// the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../games/show/ShowAssets.h"
#include "ShowScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "messages/SocketSend.h"
#include "table/Player.h"
#include "table/PlayerView.h"

class TableServerShowTest : public TableServerClientTest<tableserver::ShowScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        startServer(8808, std::make_unique<tableserver::ShowScript>(17, [](const std::string&) {}), 500000);
    }
    ShowView* table() const { return dynamic_cast<ShowView*>(ui->gameView.get()); }
};

TEST_F(TableServerShowTest, OneScriptedGameThroughTheBettingPanel) {
    writeShowAssets(env->assets());
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    // The statuses the server sends are matched against these texts.
    loadShowTexts();
    session->curGameId = 8808;
    SocketSend::sendSelectGame(8808);
    ASSERT_TRUE(stepUntil([] { return !GameConfigManager::getInstance()->listLtvData.empty(); }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 4; }));
    ShowView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->money, 200000) << "the buy-in: 200 x the stake";

    // Every turn of the player is answered with the panel's middle button
    // (call or check), the swap is taken, until the game ends.
    NodeBet* panel = view->nodeBet.get();
    bool swapped = false;
    for (int turn = 0; turn < 12 && script->gamesFinished.load() == 0; ++turn) {
        ASSERT_TRUE(stepUntil([&] {
            return script->gamesFinished.load() > 0 ||
                   (view->myPlayer->isTurn && (shown(panel->btnCall) || shown(panel->btnCheck))) ||
                   (!swapped && view->btnSwap != nullptr && shown(view->btnSwap));
        }));
        if (script->gamesFinished.load() > 0) break;
        if (!swapped && view->btnSwap != nullptr && shown(view->btnSwap)) {
            ASSERT_TRUE(env->driver().tap(view->btnSwap.get()));
            swapped = true;
            ASSERT_TRUE(stepUntil([this] { return script->swapAnswers.load() == 1; }));
            continue;
        }
        const int before = script->actionsTaken.load();
        EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "turn " << turn;
        ASSERT_TRUE(env->driver().tap(shown(panel->btnCall) ? panel->btnCall.get() : panel->btnCheck.get()));
        ASSERT_TRUE(stepUntil([&] { return script->actionsTaken.load() > before; }));
        // The server's answer ends the player's turn.
        ASSERT_TRUE(stepUntil([&] { return !view->myPlayer->isTurn; }, 100));
    }
    ASSERT_TRUE(stepUntil([this] { return script->gamesFinished.load() == 1; }));
    EXPECT_GE(script->actionsTaken.load(), 4);
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(stepUntil([&] { return view->listBgTypeCard[0]->isVisible(); }, 100)) << "the player's hand type";
    EXPECT_EQ(view->myPlayer->listCard.size(), 5u);
    // The pile lands by 5.7 s + 2 s per pile after the result.
    const int64_t settled = script->playerMoneyAfterGame.load();
    ASSERT_TRUE(stepUntil([&] { return view->myPlayer->playerView->getShownMoney() == settled; }, 240));
    EXPECT_EQ(session->user->ag, settled);
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the result";
}

TEST(ShowScriptTest, HandKindsAndOrder) {
    using S = tableserver::ShowScript;
    // Codes 1..52 run two..ace per suit: 1 is the two of the first suit.
    struct Row {
        std::vector<int> codes;
        int kind;
    };
    const Row rows[] = {
        {{1, 2, 3, 4, 5}, 8},    {{1, 14, 27, 40, 2}, 7}, {{1, 14, 27, 2, 15}, 6}, {{1, 3, 5, 7, 9}, 5},
        {{1, 15, 3, 17, 5}, 4},  {{13, 1, 2, 3, 17}, 4},  {{1, 14, 27, 3, 5}, 3},  {{1, 14, 2, 15, 5}, 2},
        {{1, 14, 2, 16, 31}, 1}, {{1, 16, 5, 33, 22}, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(S::handKind(r.codes), r.kind) << S::kindName(r.kind);
    EXPECT_STREQ(S::kindName(8), "TPS");
    EXPECT_GT(S::compareHands({13, 26, 2, 3, 4}, {12, 25, 2, 3, 4}), 0) << "aces over kings";
    EXPECT_GT(S::compareHands({1, 2, 3, 4, 5}, {13, 26, 39, 52, 1}), 0) << "a straight flush over four aces";
    EXPECT_EQ(S::compareHands({1, 15, 3, 4, 5}, {14, 2, 16, 17, 18}), 0);
}

namespace {

// A table link that keeps what the script sends.
class SentLink : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { games.push_back(json); }
    void sendService(const std::string&) override {}
    int32_t tableId() const override { return 1; }
    int32_t gameId() const override { return 8808; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 500000; }
    std::vector<std::string> games;
    std::string name = "ann";
};

}  // namespace

TEST(ShowScriptTest, ARaiseOfAnyChipAmountStaysWithinThePlayersMoney) {
    for (const long long chip : {9223372036854775807LL, -9223372036854775807LL, 0LL}) {
        SentLink link;
        tableserver::ShowScript script(17, [](const std::string&) {});
        script.onJoined(link);
        int64_t now = 0;
        auto until = [&](auto done) {
            for (int i = 0; i < 2000 && !done(); ++i) script.onTick(link, now += 50);
            return done();
        };
        ASSERT_TRUE(until([&] {
            return !link.games.empty() && link.games.back().find(R"("nextName":"ann")") != std::string::npos;
        })) << chip;
        script.onGamePacket(link, R"({"evt":"pRaise","chip":)" + std::to_string(chip) + "}");
        ASSERT_TRUE(until([&] { return script.actionsTaken.load() == 1; })) << chip;
        const std::string& answer = link.games.back();
        EXPECT_NE(answer.find(R"("userName":"ann")"), std::string::npos) << answer;
        EXPECT_EQ(answer.find(R"("chipStack":-)"), std::string::npos) << answer;
    }
}
