// Game selection on the home screen against the fake game server: from the
// login answer to the home screen, a tapped tile selecting its game on the
// server in use and opening the lobby, a game in progress, a server switch
// with and without waiting for the logout answer, a game missing from the
// server list, and the play-now games that wait for their bet levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../integration/ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "frontend/LobbyView.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "table/GameView.h"
#include "ui/ProgressLayer.h"

namespace wire = fakeserver::packets;
using fakeserver::Frame;

namespace {

// The JSON text a service frame carries; "" when it is none.
std::string serviceJson(const Frame& frame) {
    fakeserver::Fields f(frame.body);
    int32_t pid = 0, seq = 0;
    int8_t idtype = 0;
    std::string service, data;
    if (frame.classId != 101 || !f.i32(pid) || !f.i32(seq) || !f.str(service) || !f.i8(idtype) || !f.bytes(data))
        return "";
    return data;
}

std::string evtOf(const std::string& json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc)) return "?";
    return JsonUtil::getString(doc, "evt");
}

ServerIP entry(int32_t id, const std::string& ip) {
    ServerIP e;
    e.id = id;
    e.ip = ip;
    return e;
}

}  // namespace

class GameSelectTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (int id : {1001, 8802, 8044, 8803}) env->assets().write("img/logo/" + std::to_string(id) + ".png", assettest::makePng(200, 150));
        env->assets().write("config/text_en.json", R"({"ConfigClient":{"1001":"Vevi two",
          "txt_game_unavailable":"Not available","has_mail_out_of_money":"No money","txt_shop":"Shop",
          "txt_free_chip":"Free chips","label_cancel":"Cancel"}})");
        ConfigLoader::getInstance()->loadLookupData();
        GameConfigManager* config = GameConfigManager::getInstance();
        config->listGame = {8802, 1001, 8044, 8803};
        config->ip_list = {entry(1001, "127.0.0.1"), entry(8802, "127.0.0.1"), entry(8044, "127.0.0.1"),
                           entry(8803, "127.0.0.1")};
    }

    // Logs in with the profile and reads the requests that follow the answer.
    void loginToHome(const std::string& profileData) {
        loginWithProfile(R"({"evt":"0","auth":"t","data":")" + profileData + "\"}");
        drain();
        ASSERT_NE(ui->gameListView, nullptr);
        ASSERT_EQ(ui->loginView, nullptr);
        env->driver().advance(2.5f);  // past the home screen's start-up check
        drain();
    }

    // Every service request the server receives until it goes quiet.
    std::vector<std::string> drain(int quietMillis = 150) {
        std::vector<std::string> out;
        for (int i = 0; i < 60; ++i) {
            Frame frame;
            if (!server.expectFrame(frame, quietMillis)) break;
            const std::string json = serviceJson(frame);
            if (!json.empty()) out.push_back(json);
        }
        return out;
    }
    std::vector<std::string> kinds(const std::vector<std::string>& requests) {
        std::vector<std::string> out;
        for (const std::string& r : requests) out.push_back(evtOf(r));
        return out;
    }

    GameListView* home() { return ui->gameListView; }
    engine::ui::Button* tile(int gameId) {
        return dynamic_cast<engine::ui::Button*>(env->driver().findByName("game_" + std::to_string(gameId), home()));
    }
};

TEST_F(GameSelectTest, TileOnTheServerInUseOpensTheLobby) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    ASSERT_NE(tile(1001), nullptr);
    ASSERT_TRUE(env->driver().tap(tile(1001)));
    const std::vector<std::string> sent = drain();
    ASSERT_EQ(kinds(sent), (std::vector<std::string>{"selectG2", "getChatGame"}));
    EXPECT_EQ(sent[0], R"({"evt":"selectG2","gameid":1001})");
    EXPECT_NE(sent[1].find("1001"), std::string::npos);
    EXPECT_EQ(session->curGameId, 1001);
    EXPECT_TRUE(home()->isGameSelected);
    LobbyView* lobby = ui->lobbyView;
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getParent(), home()->lobbyNode.get());
    EXPECT_TRUE(home()->lobbyNode->isVisible());
    EXPECT_FALSE(home()->mainNode->isVisible());
    EXPECT_TRUE(session->isInLobby);
    EXPECT_EQ(session->curView, LOBBYVIEW);
    ASSERT_NE(ui->progressLayer, nullptr);
    EXPECT_FALSE(ui->progressLayer->isAutoHide());

    // Back to the list and in again: the same lobby, shown a second time.
    ui->closeProgressLayer();
    home()->onGameList();
    EXPECT_FALSE(home()->lobbyNode->isVisible());
    EXPECT_TRUE(home()->mainNode->isVisible());
    EXPECT_FALSE(lobby->isVisible());
    ASSERT_TRUE(env->driver().tap(tile(1001)));
    drain();
    EXPECT_EQ(ui->lobbyView.get(), lobby);
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_EQ(home()->countLobbyShown, 2);
}

TEST_F(GameSelectTest, AGameInProgressIsOnlySelectedAgain) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\",\"gameid\":8802})");
    session->curGameId = 8044;
    ASSERT_TRUE(env->driver().tap(tile(1001)));
    EXPECT_EQ(drain(), (std::vector<std::string>{R"({"evt":"selectG2","gameid":8802})"}));
    EXPECT_EQ(session->curGameId, 8044);
    EXPECT_EQ(ui->lobbyView, nullptr);
    EXPECT_EQ(ui->progressLayer, nullptr);
    // The home content stays: tiles, bars and the lobby layer as they were.
    EXPECT_TRUE(home()->mainNode->isVisible());
    EXPECT_FALSE(home()->lobbyNode->isVisible());

    // The server takes the player to the table; leaving it shows the home content.
    session->curGameId = 8802;
    ui->showGame();
    auto* table = dynamic_cast<GameView*>(ui->gameView.get());
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(home()->isVisible());
    table->leave();
    ASSERT_TRUE(home()->isVisible());
    EXPECT_TRUE(home()->mainNode->isVisible());
    EXPECT_FALSE(home()->lobbyNode->isVisible());
    EXPECT_FALSE(session->isInLobby);
}

TEST_F(GameSelectTest, LeavingATableShowsTheLobbyOrTheHomeContent) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    auto throughATable = [this] {
        const int selected = session->curGameId;
        session->curGameId = 8802;  // a table whose leave goes at once
        ui->showGame();
        session->curGameId = selected;
        auto* table = dynamic_cast<GameView*>(ui->gameView.get());
        ASSERT_NE(table, nullptr);
        table->leave();
        ASSERT_TRUE(home()->isVisible());
    };
    // From the lobby: back to the lobby.
    ASSERT_TRUE(env->driver().tap(tile(1001)));
    drain();
    ui->closeProgressLayer();
    throughATable();
    EXPECT_TRUE(home()->lobbyNode->isVisible());
    EXPECT_FALSE(home()->mainNode->isVisible());
    EXPECT_TRUE(ui->lobbyView->isVisible());
    // A home screen left with neither layer shown gets its home content back.
    home()->onGameList();
    home()->mainNode->setVisible(false);
    home()->lobbyNode->setVisible(true);
    throughATable();
    EXPECT_TRUE(home()->mainNode->isVisible());
    EXPECT_FALSE(home()->lobbyNode->isVisible());
}

TEST_F(GameSelectTest, AFailedLoginOnTheNewServerEndsTheSwitch) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    GameConfigManager::getInstance()->using_logout = false;
    session->curGameIp = "10.255.0.1";
    ASSERT_TRUE(env->driver().tap(tile(8044)));
    EXPECT_EQ(kinds(drain()), (std::vector<std::string>{"logout"}));
    Frame login;
    ASSERT_TRUE(acceptLogin(&login)) << server.failure();
    drain();
    ASSERT_TRUE(session->isChangeServer);
    deliver(wire::loginResponse("ann", 0, 1, -1, "Refused", ""));
    EXPECT_FALSE(session->isChangeServer);
}

TEST_F(GameSelectTest, AnotherServerWithoutWaitingForTheLogoutAnswer) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    GameConfigManager::getInstance()->using_logout = false;
    session->curGameIp = "10.255.0.1";  // the connection in use counts as another host
    ASSERT_TRUE(env->driver().tap(tile(8044)));
    EXPECT_EQ(kinds(drain()), (std::vector<std::string>{"logout"}));
    // The blocking login to the new host, then the selection goes there.
    Frame login;
    ASSERT_TRUE(acceptLogin(&login)) << server.failure();
    EXPECT_EQ(drain(), (std::vector<std::string>{R"({"evt":"selectG2","gameid":8044})",
                                                 R"({"evt":"getChatGame","GameId":8044})"}));
    EXPECT_TRUE(session->isChangeServer);
    EXPECT_EQ(session->curGameIp, "127.0.0.1");
    EXPECT_EQ(session->curGameId, 8044);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("curGameId"), 8044);
}

TEST_F(GameSelectTest, AnotherServerWaitsForTheLogoutAnswer) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    GameConfigManager::getInstance()->using_logout = true;
    session->curGameIp = "10.255.0.1";
    ASSERT_TRUE(env->driver().tap(tile(8044)));
    EXPECT_EQ(kinds(drain()), (std::vector<std::string>{"logout", "selectG2", "getChatGame"}));
    EXPECT_FALSE(server.accept(150));  // no login yet
    deliver(wire::serviceTransport(42, 0, "svc", 0, R"({"evt":"logout"})"));
    Frame login;
    ASSERT_TRUE(acceptLogin(&login)) << server.failure();
}

TEST_F(GameSelectTest, AGameMissingFromTheServerListIsRefused) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    GameConfigManager::getInstance()->ip_list = {entry(1001, "127.0.0.1")};
    session->curGameIp = "";  // even an empty host in use is never taken for the game's
    const size_t dialogs = ui->listDialog.size();
    ASSERT_TRUE(env->driver().tap(tile(8044)));
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(server.accept(150));
    ASSERT_EQ(ui->listDialog.size(), dialogs + 1);
    EXPECT_EQ(ui->listDialog.back()->getMessage(), "Not available");
    EXPECT_TRUE(env->driver().logContains("no server for game 8044"));
    EXPECT_FALSE(session->isChangeServer);
    EXPECT_EQ(session->curGameId, 8802);
    EXPECT_TRUE(home()->mainNode->isVisible());
    EXPECT_EQ(ui->progressLayer, nullptr);
}

TEST_F(GameSelectTest, PlayNowGamesGoToATableWhenTheirLevelsArrive) {
    const struct {
        const char* name;
        int vip;
        int gameId;
        bool fromBanner;
        bool playNow;
    } cases[] = {
        {"dice table", 3, 8803, false, true},
        {"VIP 0", 0, 8802, false, true},
        {"banner", 3, 8802, true, true},
        {"VIP 1 gets the lobby", 1, 8802, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginToHome(R"({\"VIP\":)" + std::to_string(c.vip) + R"(,\"AG\":5000,\"Username\":\"ann\"})");
        session->isPlayFromBanner = c.fromBanner;
        if (c.fromBanner)
            home()->onSelectGame(nullptr, c.gameId);
        else
            ASSERT_TRUE(env->driver().tap(tile(c.gameId)));
        drain();
        EXPECT_EQ(ui->lobbyView != nullptr, !c.playNow);
        EXPECT_EQ(home()->mainNode->isVisible(), c.playNow);
        deliver(wire::serviceTransport(42, 0, "svc", 0, R"({"evt":"ltv","data":"[{\"mark\":100,\"ag\":1000}]"})"));
        const std::vector<std::string> after = drain();
        const std::string playNow = R"({"gameid":)" + std::to_string(c.gameId) + R"(,"evt":"searchT"})";
        EXPECT_EQ(std::count(after.begin(), after.end(), playNow), c.playNow ? 1 : 0);
        EXPECT_FALSE(session->isPlayFromBanner);
        // The next round logs in afresh.
        if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
        server.close();
        if (LobbyView* lobby = ui->lobbyView) lobby->removeFromParent();
        ui->lobbyView = nullptr;
        ui->closeProgressLayer();
    }
}

TEST_F(GameSelectTest, APlayNowSelectionOutlivesAHomeRebuild) {
    loginToHome(R"({\"VIP\":0,\"AG\":5000,\"Username\":\"ann\"})");
    ASSERT_TRUE(env->driver().tap(tile(8802)));
    drain();
    // A store document rebuilds the home screen before the bet levels come.
    const engine::RefPtr<GameListView> before(home());  // kept alive, so a new screen has another address
    ui->showGameList();  // what the rebuild does once its wait is over
    ASSERT_NE(home(), nullptr);
    ASSERT_NE(home(), before.get());
    EXPECT_TRUE(home()->isGameSelected);
    deliver(wire::serviceTransport(42, 0, "svc", 0, R"({"evt":"ltv","data":"[{\"mark\":100,\"ag\":1000}]"})"));
    const std::vector<std::string> after = drain();
    EXPECT_EQ(std::count(after.begin(), after.end(), std::string(R"({"gameid":8802,"evt":"searchT"})")), 1);

    // A new login starts with nothing selected.
    ui->showLogin();
    ui->showGameList();
    EXPECT_FALSE(home()->isGameSelected);
}

TEST_F(GameSelectTest, OutOfMoneySelectsNothing) {
    loginToHome(R"({\"VIP\":2,\"AG\":0,\"Username\":\"ann\"})");
    GameConfigManager* config = GameConfigManager::getInstance();
    config->isHaveFreeGold = true;
    const size_t dialogs = ui->listDialog.size();
    ASSERT_TRUE(env->driver().tap(tile(1001)));
    EXPECT_TRUE(drain().empty());
    ASSERT_EQ(ui->listDialog.size(), dialogs + 1);
    EXPECT_EQ(ui->listDialog.back()->getButtonCount(), 2);
    EXPECT_EQ(ui->listDialog.back()->getButtonText(1), ConfigLoader::getInstance()->CFS("txt_free_chip"));
    EXPECT_EQ(ui->listDialog.back()->getButtonText(2), ConfigLoader::getInstance()->CFS("label_cancel"));
    EXPECT_EQ(ui->lobbyView, nullptr);
    // The football entry opens its popup even without money.
    home()->onSelectGame(nullptr, 1003);
    EXPECT_EQ(session->curView, 1003);
}

TEST_F(GameSelectTest, CachedBetLevelsShowBeforeTheServerAnswers) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    engine::KeyValueStore::getInstance()->setStringForKey("ltv_8802", R"([{"mark":100,"ag":1000},{"mark":500,"ag":5000}])");
    ASSERT_TRUE(env->driver().tap(tile(8802)));
    EXPECT_EQ(kinds(drain()), (std::vector<std::string>{"selectG2", "getChatGame"}));
    EXPECT_EQ(ui->progressLayer, nullptr);
    EXPECT_EQ(GameConfigManager::getInstance()->listLtvData.size(), 2u);
    EXPECT_NE(ui->lobbyView, nullptr);
}

TEST_F(GameSelectTest, GiftCodeGoesAsTyped) {
    loginToHome(R"({\"VIP\":2,\"AG\":5000,\"Username\":\"ann\"})");
    ui->addPopupJoinTable(1, "");
    JoinTable* popup = JoinTable::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->edtCode->setText(" Ab-1 ");
    popup->onSend();
    EXPECT_EQ(drain(), (std::vector<std::string>{R"({"evt":"GiftCode","C":" Ab-1 "})"}));
}
