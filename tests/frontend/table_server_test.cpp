// The local table server of the demo against the real client: login, the
// lobby's levels after "selectG2", a level tap answered by a join, and the
// per-game script started by the join answer. The server runs on its own
// thread; the client's waits are bounded polls while the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../integration/ClientFlowTest.h"
#include "TableServer.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "messages/SocketSend.h"
#include "support/ImageBytes.h"
#include "table/GameView.h"

namespace {

// Records the join and plays one packet: another seat arrives.
class RecordingScript : public tableserver::GameScript {
public:
    void onJoined(tableserver::TableLink& table) override {
        joinedTable.store(table.tableId());
        table.sendGame(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":)" + std::to_string(table.tableId()) +
                       R"(,\"T\":15,\"ArrP\":[{\"N\":\"player\",\"AG\":5000000},{\"N\":\"bot\",\"AG\":10}]}"})");
    }
    std::atomic<int> joinedTable{0};
};

}  // namespace

class TableServerTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        tableserver::Options options;
        options.docsDir = VEVI_TABLE_SERVER_DOCS;
        options.log = [](const std::string&) {};
        tables = std::make_unique<tableserver::TableServer>(options);
        ASSERT_TRUE(tables->start());
        auto owned = std::make_unique<RecordingScript>();
        script = owned.get();
        tables->setGameScript(8802, std::move(owned));
        LoginManager::serverPort = tables->gamePort();
        thread = std::thread([this] { tables->runGame(stop); });
    }
    void TearDown() override {
        stop.store(true);
        if (thread.joinable()) thread.join();
        ClientFlowTest::TearDown();
    }
    template <class Done>
    bool stepUntil(Done done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            env->driver().advance(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::unique_ptr<tableserver::TableServer> tables;
    RecordingScript* script = nullptr;
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST_F(TableServerTest, LoginLobbyLevelsAndTheJoinStartTheGameScript) {
    for (const char* p : {"img/lobbynew/0.png", "img/lobbynew/1.png", "img/popups/base/btn_blue.png"})
        env->assets().write(p, assettest::makePng(120, 80));
    session->userName = "ann";
    session->password = "pw";
    LoginManager::loginGame("127.0.0.1");
    ASSERT_TRUE(stepUntil([this] { return session->isLogin; }));
    EXPECT_EQ(session->user->ag, 5000000);
    ASSERT_NE(ui->gameListView, nullptr);

    LobbyView* lobby = LobbyView::create();
    ui->gameListView->addChild(lobby);
    ui->lobbyView = lobby;
    session->setCurView(LOBBYVIEW);
    SocketSend::sendSelectGame(8802);
    ASSERT_TRUE(stepUntil([] { return GameConfigManager::getInstance()->listLtvData.size() == 4; }));
    lobby->reloadListBet(0);
    EXPECT_EQ(lobby->listBet->getItems().size(), 2u);  // three normal levels
    EXPECT_EQ(lobby->indexBest, 2);

    engine::Node* tile = env->driver().findByName("bet_0");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(env->driver().tap(tile));
    ASSERT_TRUE(stepUntil([this] { return ui->gameView != nullptr; }));
    EXPECT_GT(script->joinedTable.load(), 0);
    auto* table = dynamic_cast<GameView*>(ui->gameView.get());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([table] { return table->players.size() == 2; }));
}
