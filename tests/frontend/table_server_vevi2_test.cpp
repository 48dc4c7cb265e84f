// The local table server's scripted Vevi2 rounds against the real client:
// the join seats the player at a full table, and one round is played through
// the client's own buttons and squeeze (the bet and the draw reach the
// server, the result with the player's money comes back). The server runs on
// its own thread on the test's game clock; every wait is a bounded poll while
// the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <rapidjson/document.h>

#include <thread>
#include <vector>

#include "../integration/TableServerClientTest.h"
#include "GameScripts.h"
#include "Vevi2Script.h"
#include "table/rules/CardValue.h"
#include "core/User.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/Player.h"

class TableServerVevi2Test : public TableServerClientTest<tableserver::Vevi2Script> {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        stepLimit = 800;
        stepSleepMs = 4;
        startServer(1001, std::make_unique<tableserver::Vevi2Script>(15, [](const std::string&) {}));
    }
    Vevi2View* table() const { return dynamic_cast<Vevi2View*>(ui->gameView.get()); }
    // Slides the squeeze's covering card off the hidden card.
    void uncover(Vevi2View* view) {
        ASSERT_TRUE(view->cardTopSelect);
        const engine::Vec2 from = engine::testing::Driver::worldCenter(view->cardTopSelect.get());
        env->driver().touchDown(from);
        for (int i = 1; i <= 6; ++i) env->driver().touchMove(from + engine::Vec2(70.f * i, 0));
        env->driver().touchUp(from + engine::Vec2(420, 0));
    }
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

namespace {

// The table as the script sees it, recording what it sends.
class RecordingLink : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { sent.push_back(json); }
    void sendService(const std::string& json) override { sent.push_back(json); }
    int32_t tableId() const override { return 101; }
    int32_t gameId() const override { return 1001; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 200000; }

    std::string name = "ann";
    std::vector<std::string> sent;
};

rapidjson::Document parsed(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    return doc;
}

std::string evtOf(const std::string& json) {
    rapidjson::Document doc = parsed(json);
    return doc.IsObject() && doc.HasMember("evt") && doc["evt"].IsString() ? doc["evt"].GetString() : "";
}

}  // namespace

// The script alone, on a clock stepped by hand: requests are checked against
// their phase, and an answer that comes after the player's turn does not act
// on the next round's turn.
TEST(Vevi2ScriptTest, RequestsAreTakenOnlyInTheirPhase) {
    tableserver::Vevi2Script script(15, [](const std::string&) {});
    RecordingLink link;
    int64_t now = 0;
    size_t seen = 0;
    // Ticks until the script sends evt (for the player when who is given); its JSON.
    auto until = [&](const std::string& evt, const std::string& who = "") -> std::string {
        for (int i = 0; i < 2000; ++i) {
            for (; seen < link.sent.size(); ++seen) {
                const std::string& json = link.sent[seen];
                EXPECT_FALSE(evtOf(json).empty()) << json;
                if (evtOf(json) == evt && (who.empty() || json.find("\"" + who + "\"") != std::string::npos))
                    return link.sent[seen++];
            }
            now += 50;
            script.onTick(link, now);
        }
        ADD_FAILURE() << "no \"" << evt << "\" " << who;
        return "";
    };

    script.onJoined(link);
    ASSERT_FALSE(link.sent.empty());
    rapidjson::Document table = parsed(parsed(link.sent[0])["data"].GetString());
    ASSERT_TRUE(table.IsObject());
    EXPECT_EQ(table["ArrP"].Size(), 7u);
    EXPECT_EQ(std::string(parsed(until("banker_info"))["userName"].GetString()), "bob");

    // Bets: none before the phase, none above the money, one echo.
    script.onGamePacket(link, R"({"M":1000,"evt":"bm"})");
    until("startdealer");
    script.onGamePacket(link, R"({"M":999999999,"evt":"bm"})");
    script.onGamePacket(link, R"({"M":2000,"evt":"bm"})");
    script.onGamePacket(link, R"({"M":3000,"evt":"bm"})");
    EXPECT_EQ(script.betsTaken.load(), 1);
    EXPECT_EQ(parsed(link.sent.back())["chipBet"].GetInt64(), 2000);

    // The turn: nothing before it or twice counts; a stand gets no card, and a
    // late answer (a retry after the turn) is not kept for later.
    until("lc");
    script.onGamePacket(link, R"({"evt":"ac","A":"x"})");
    until("timeout", "ann");
    const size_t turnAt = seen;
    script.onGamePacket(link, R"({"evt":"ac","A":"0"})");
    script.onGamePacket(link, R"({"evt":"ac","A":"1"})");
    EXPECT_EQ(script.drawAnswers.load(), 1);
    until("cbc", "ann");
    for (size_t i = turnAt; i < seen; ++i)
        EXPECT_FALSE(evtOf(link.sent[i]) == "bac" && link.sent[i].find("\"ann\"") != std::string::npos) << link.sent[i];
    script.onGamePacket(link, R"({"evt":"ac","A":"1"})");
    EXPECT_EQ(script.drawAnswers.load(), 1);
    until("finish");
    EXPECT_EQ(script.roundsFinished.load(), 1);

    // The next round: no bet (the minimum is placed), a draw answered with a card.
    until("startdealer");
    until("lc");
    EXPECT_EQ(script.betsTaken.load(), 2) << "the minimum bet is placed for a player who did not bet";
    until("timeout", "ann");
    script.onGamePacket(link, R"({"evt":"ac","A":"1"})");
    EXPECT_EQ(script.drawAnswers.load(), 2);
    rapidjson::Document card = parsed(until("bac", "ann"));
    EXPECT_GE(card["C"].GetInt(), 1);
    EXPECT_LE(card["C"].GetInt(), 52);

    // The result carries the money the script settled.
    rapidjson::Document result = parsed(until("finish"));
    int64_t ag = -1;
    for (const rapidjson::Value& e : result["declarePlayerTransferList"].GetArray())
        if (std::string(e["userName"].GetString()) == "ann") ag = e["ag"].GetInt64();
    EXPECT_EQ(ag, script.playerMoneyAfterRound.load());
    EXPECT_EQ(script.roundsFinished.load(), 2);
}

// A seat and the banker on equal points: the biggest card decides, so a
// seat marked the winner is always paid.
TEST(Vevi2ScriptTest, EqualPointsGoToTheBiggestCard) {
    using S = tableserver::Vevi2Script;
    const auto card = [](int suit, int rank) { return CardCodes::encode(suit, rank, RankConvention::AceHigh); };
    struct Row {
        std::vector<int> a, b;
        int sign;
        const char* what;
    };
    const Row rows[] = {
        {{card(1, 9), card(2, 13)}, {card(3, 4), card(4, 5)}, 1, "nine beats nine on the king"},
        {{card(1, 14), card(2, 6)}, {card(3, 13), card(4, 7)}, 1, "seven on an ace beats seven on a king"},
        {{card(1, 3), card(2, 4)}, {card(4, 3), card(3, 4)}, -1, "the same ranks: the higher suit"},
        {{card(1, 2), card(2, 3)}, {card(1, 9), card(2, 10)}, -1, "five loses to nine"},
    };
    for (const Row& r : rows) {
        const int order = S::compare(r.a, r.b);
        EXPECT_EQ((order > 0) - (order < 0), r.sign) << r.what;
        EXPECT_EQ(S::compare(r.b, r.a) > 0, r.sign < 0) << r.what;
    }
}
