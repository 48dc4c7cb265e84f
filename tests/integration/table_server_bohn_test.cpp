// The local table server's scripted Bohn rounds against the real client: the
// join seats the player at a table of four; one round is played through the
// client's own buttons (an offer, an acceptance, the third card), and the
// finish with the player's money comes back. The server runs on its own
// thread on the test's game clock; every wait is a bounded poll while the
// Director steps.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BohnScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/bohn/BohnGameView.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerBohnTest : public TableServerClientTest<tableserver::BohnScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        startServer(8807, std::make_unique<tableserver::BohnScript>(18, [](const std::string&) {}));
    }
    BohnGameView* table() const { return dynamic_cast<BohnGameView*>(ui->gameView.get()); }
    engine::ui::Button* betButton(const std::string& name, int multiplier) {
        auto it = table()->betButtons.find(name);
        return it == table()->betButtons.end() ? nullptr : it->second[static_cast<size_t>(multiplier - 1)].get();
    }
};

TEST_F(TableServerBohnTest, OneScriptedRoundWithAnOfferAnAcceptanceAndTheThirdCard) {
    for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
                            "img/game/girl.png", "img/game/bohn/bgScore.png", "img/game/bohn/bet10.png",
                            "img/game/bohn/bet20.png", "img/game/bohn/bgBetChip.png", "img/game/box_bet_bg.png"})
        env->assets().write(png, assettest::makePng(60, 40));
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = 8807;
    SocketSend::sendSelectGame(8807);
    ASSERT_TRUE(stepUntil([] { return GameConfigManager::getInstance()->listLtvData.size() == 4; }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 4; }));
    BohnGameView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->name, "ann");

    // Betting: bob's offer to the player pulses; an offer of our own to dan.
    ASSERT_TRUE(stepUntil([this] { return shown(betButton("dan", 2)); }));
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the betting";
    ASSERT_TRUE(env->driver().tap(betButton("dan", 2)));
    ASSERT_TRUE(stepUntil([this] { return script->offersTaken.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->recvBetAmount.count("bob") != 0; }));
    ASSERT_TRUE(env->driver().tap(betButton("bob", 1)));
    ASSERT_TRUE(stepUntil([this] { return script->acceptsTaken.load() == 1; }));
    ASSERT_TRUE(stepUntil([view] { return view->moneyRun["ann"] == 3000; }));
    EXPECT_EQ(view->myPlayer->money, 200000 - 1000 - 3000);

    // The deal and the third-card choice (unless the deal was Vevi).
    ASSERT_TRUE(stepUntil([view] { return view->myPlayer->listCard.size() == 2 && view->canDrawCard == 1 ?
                                             shown(view->nodeDrawCard.get()) : view->canDrawCard == 0; }));
    if (view->canDrawCard == 1) {
        ASSERT_TRUE(env->driver().tap(view->nodeDrawCard->getChildByName("bohn.drawCard")));
        ASSERT_TRUE(stepUntil([this] { return script->drawAnswers.load() == 1; }));
        ASSERT_TRUE(stepUntil([view] { return view->myPlayer->listCard.size() == 3; }));
    }

    // The finish: the money the server settled shows on the player's seat.
    ASSERT_TRUE(stepUntil([this] { return script->roundsFinished.load() == 1; }));
    EXPECT_EQ(missingTexts(), std::vector<std::string>()) << "the result";
    const int64_t settled = script->playerMoneyAfterRound.load();
    ASSERT_TRUE(stepUntil([this, settled] { return session->user->ag == settled; }));
    ASSERT_TRUE(stepUntil([view, settled] { return view->myPlayer->money == settled && !view->isShowingResult; }))
        << view->myPlayer->money;
    EXPECT_TRUE(view->myPlayer->listCard.empty()) << "the table is reset";
}

TEST(BohnScriptTest, ScoresAndStrength) {
    using S = tableserver::BohnScript;
    // Codes 1..52 run two..ace per suit.
    EXPECT_EQ(S::score({13, 6}), 8);      // ace + 7
    EXPECT_EQ(S::score({9, 12}), 0);      // ten + king
    EXPECT_EQ(S::score({8, 21, 1}), 0);   // 9 + 9 + 2
    EXPECT_EQ(S::score({2, 3, 1}), 9);    // 3 + 4 + 2
    EXPECT_GT(S::strength({13, 6}), S::strength({2, 3, 1}));  // a Vevi 8 beats a three-card 9
    EXPECT_LT(S::strength({13, 6}), S::strength({7, 13}));    // and loses to a Vevi 9
}

namespace {

class RecordingLink : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { sent.push_back(json); }
    void sendService(const std::string&) override {}
    int32_t tableId() const override { return 71; }
    int32_t gameId() const override { return 8807; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 200000; }
    // How many messages sent so far hold every one of the parts.
    size_t count(const std::vector<std::string>& parts) const {
        return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [&](const std::string& json) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& p) { return json.find(p) != std::string::npos; });
        }));
    }
    std::vector<std::string> sent;
    std::string name = "ann";
};

}  // namespace

// The player's offers repeated to one seat make one bet a round: the list of
// bets and the money moved do not grow with every request.
TEST(BohnScriptTest, ARepeatedOfferToOneSeatMakesOneBet) {
    tableserver::BohnScript script{18, [](const std::string&) {}};
    RecordingLink link;
    script.onJoined(link);
    int64_t now = 0;
    for (; now < 60000 && link.count({"\"start_bet\""}) == 0; now += 50) script.onTick(link, now);
    ASSERT_EQ(link.count({"\"start_bet\""}), 1u);
    for (int i = 0; i < 5; ++i) script.onGamePacket(link, R"({"evt":"make_bet","recvBet":"dan","amount":1})");
    EXPECT_EQ(script.offersTaken.load(), 1);
    EXPECT_EQ(link.count({"\"make_bet\"", "\"makeBet\":\"ann\"", "\"recvBet\":\"dan\""}), 1u);
    EXPECT_EQ(link.count({"accept_bet", "\\\"makeBet\\\":\\\"ann\\\""}), 1u);
}
