// The local table server's scripted Rummy games against the real client: the
// join seats the player at a table of three, and one round is played with
// the client's own controls (a draw and a discard of the drawn card at each
// of his turns) until bob finishes and wins; the countdown declares the
// player's groups and the result pays the winner. The server runs on its own
// thread on the test's game clock; every wait is a bounded poll while the
// Director steps. The points the script counts are checked on their own.
#include <gtest/gtest.h>

#include "RummyScript.h"
#include "TableServerClientTest.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/RummyGameView.h"
#include "invariants/TableInvariants.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "games/rummy/rules/RummyHand.h"
#include "table/Player.h"
#include "table/rules/CardValue.h"
#include "table/rules/MeldRules.h"

class TableServerRummyTest : public TableServerClientTest<tableserver::RummyScript> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_blue_dark.png",
              "img/game/rummy/btn_group.png", "img/bkg_black.png", "img/popups/base/bkg_popup.png"})
            env->assets().write(png, assettest::makePng(120, 60));
        startServer(RummyGameView::kGameId, std::make_unique<tableserver::RummyScript>(23, [](const std::string&) {}),
                    500000);
    }
    RummyGameView* table() const { return dynamic_cast<RummyGameView*>(ui->gameView.get()); }
};

TEST_F(TableServerRummyTest, OneScriptedRoundWithTheTableControls) {
    scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    session->curGameId = RummyGameView::kGameId;
    SocketSend::sendSelectGame(RummyGameView::kGameId);
    ASSERT_TRUE(stepUntil([] { return !GameConfigManager::getInstance()->listLtvData.empty(); }));
    SocketSend::sendJoinTable(0);
    ASSERT_TRUE(stepUntil([this] { return table() != nullptr && table()->players.size() == 3; }));
    RummyGameView* view = table();
    ASSERT_NE(view->myPlayer, nullptr);

    // At each of his turns the player draws and discards the drawn card.
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(stepUntil([&] { return shown(view->btnNewCard.get()) && !view->listGroup.empty(); }, 2400))
            << "turn " << turn;
        const int draws = script->draws.load();
        ASSERT_TRUE(env->driver().tap(view->btnNewCard.get()));
        ASSERT_TRUE(stepUntil([&] { return script->draws.load() > draws && view->myPlayer->listCard.size() == 14; }));
        ASSERT_TRUE(stepUntil([&] { return view->handInOrder().back()->isInPlace; }));
        Card_India* drawn = view->handInOrder().back();
        const int code = drawn->encodeCard();
        const engine::Size s = drawn->getContentSize(true);
        env->driver().tap(drawn->getParent()->convertToWorldSpace(drawn->getPosition() +
                                                                  engine::Vec2(0.3f * s.width, 0.3f * s.height)));
        ASSERT_TRUE(stepUntil([&] { return shown(view->btnDiscard.get()); }));
        const int discards = script->discards.load();
        ASSERT_TRUE(env->driver().tap(view->btnDiscard.get()));
        ASSERT_TRUE(stepUntil([&] { return script->discards.load() > discards; }));
        ASSERT_TRUE(stepUntil([&] { return view->myPlayer->listCard.size() == 13; }));
        EXPECT_FALSE(view->listCardDiscard.empty());
        EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), code);
        EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    }
    // bob finishes; the player's countdown declares his groups.
    ASSERT_TRUE(stepUntil([&] { return view->isMustDeclare; }, 2400));
    ASSERT_TRUE(stepUntil([&] { return script->declarations.load() == 1; }, 600));
    ASSERT_TRUE(stepUntil([&] { return script->roundsFinished.load() == 1; }));
    ASSERT_TRUE(stepUntil([&] { return view->scoreBoard != nullptr && view->scoreBoard->isVisible(); }, 400));
    ASSERT_EQ(view->listPlayerWin.size(), 3u);
    EXPECT_EQ(view->listPlayerWin[0].name, "ann");
    EXPECT_LT(view->listPlayerWin[0].money, 0);
    EXPECT_EQ(session->user->ag, view->listPlayerWin[0].ag);
    // The winner's groups are a valid show by the client's own rules.
    const PlayerWin* bob = nullptr;
    for (const PlayerWin& row : view->listPlayerWin)
        if (row.name == "bob") bob = &row;
    ASSERT_NE(bob, nullptr);
    EXPECT_GT(bob->money, 0);
    std::vector<std::vector<CardValue>> values;
    for (const std::vector<int>& group : bob->arrCard) {
        values.emplace_back();
        for (int code : group) values.back().push_back(CardCodes::decodeRummy(code));
    }
    const std::vector<CardSpan> spans(values.begin(), values.end());
    bool valid = false;
    EXPECT_EQ(MeldRules::checkListGetScore(spans, valid, RummyHand::minSequences(3)), 0);
    EXPECT_TRUE(valid);
    EXPECT_EQ(missingTexts(), std::vector<std::string>());
}

TEST(RummyScriptTest, PointsOfGroups) {
    using S = tableserver::RummyScript;
    struct Row {
        std::vector<std::vector<int>> groups;
        int points;
    };
    const Row rows[] = {
        {{{1, 2, 3}}, 0},                                  // a run of spades
        {{{1, 14, 27}}, 0},                                // a set of twos
        {{{1, 60, 3}}, 0},                                 // a run with a joker in its gap
        {{{13, 1, 2}}, 0},                                 // the ace low
        {{{1, 2}, {12}}, 2 + 3 + 10},                      // loose cards
        {{{12, 25, 38, 51, 11, 24, 37, 50, 10}}, 80},  // capped
        {{{60, 61}}, 0},                                   // loose jokers count nothing
    };
    for (const Row& r : rows) EXPECT_EQ(S::points(r.groups), r.points);
}
