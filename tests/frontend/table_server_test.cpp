// The local table server of the demo against the real client: login, the
// lobby's levels after "selectG2", a level tap answered by a join, and the
// per-game script started by the join answer. The server runs on its own
// thread; the client's waits are bounded polls while the Director steps.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../integration/ClientFlowTest.h"
#include "FixtureHttpServer.h"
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

namespace {

// A plain socket to 127.0.0.1:port; -1 when it could not connect.
int connectLocal(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
    if (s >= 0) ::close(s);
    return -1;
}

// One GET; waits (bounded) for the server to close the connection.
void get(int port, const std::string& path) {
    const int s = connectLocal(port);
    ASSERT_GE(s, 0);
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(::send(s, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    char buf[512];
    for (int i = 0; i < 200; ++i) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0 && ::recv(s, buf, sizeof buf, 0) <= 0) break;
    }
    ::close(s);
}

}  // namespace

// The request records stay bounded however many distinct paths are asked
// for, and the tool reads only what is new since its last look.
TEST(FixtureRecords, StayBoundedAndAreReadFromACursor) {
    testsupport::FixtureHttpServer http;
    ASSERT_TRUE(http.start());
    http.setRecordLimits(3, 5);
    http.serve("/doc", "{}");
    size_t cursor = 0;
    get(http.port(), "/doc");
    EXPECT_EQ(http.requestsSince(cursor), std::vector<std::string>{"/doc"});
    EXPECT_TRUE(http.requestsSince(cursor).empty());
    for (int i = 0; i < 8; ++i) get(http.port(), "/p" + std::to_string(i));
    get(http.port(), "/doc");

    EXPECT_EQ(http.requestCount(), 10u);
    EXPECT_EQ(http.requests(), (std::vector<std::string>{"/p4", "/p5", "/p6", "/p7", "/doc"}));
    EXPECT_EQ(http.requestsSince(cursor), (std::vector<std::string>{"/p4", "/p5", "/p6", "/p7", "/doc"}));
    EXPECT_EQ(cursor, 10u);
    // Three paths are counted (the routed one and the first two others); a
    // routed path always.
    EXPECT_EQ(http.hits("/p1"), 1);
    EXPECT_EQ(http.hits("/p2"), 0);
    EXPECT_EQ(http.hits("/doc"), 2);
}

// A client that never answers pings leaves only a few waiting, and a new
// connection starts from none.
TEST(TableServerPings, UnansweredPingsStayFewAndEndWithTheConnection) {
    for (const bool reconnect : {false, true}) {
        SCOPED_TRACE(reconnect ? "a new connection" : "one silent client");
        tableserver::Options options;
        options.docsDir = VEVI_TABLE_SERVER_DOCS;
        options.pingEveryMillis = 1;
        std::mutex mutex;
        std::vector<std::string> lines;
        options.log = [&](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        };
        auto logged = [&](const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            return std::find(lines.begin(), lines.end(), text) != lines.end();
        };
        tableserver::TableServer tables(options);
        ASSERT_TRUE(tables.start());
        std::atomic<bool> stop{false};
        std::thread thread([&] { tables.runGame(stop); });
        const int first = connectLocal(tables.gamePort());
        EXPECT_GE(first, 0);
        // About 20 pings at one per 50 ms frame wait, none answered.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        int second = -1;
        if (reconnect) {
            second = connectLocal(tables.gamePort());
            EXPECT_GE(second, 0);
            for (int i = 0; i < 200 && !logged("a new connection replaces the current one"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stop.store(true);
        thread.join();
        EXPECT_TRUE(logged("client connected"));
        if (reconnect)
            EXPECT_LT(tables.pendingPings(), tableserver::TableServer::kMaxPendingPings);
        else
            EXPECT_EQ(tables.pendingPings(), tableserver::TableServer::kMaxPendingPings);
        for (int s : {first, second})
            if (s >= 0) ::close(s);
    }
}

namespace {

// Sends a quarter of a megabyte at the join and at every tick.
class FloodScript : public tableserver::GameScript {
public:
    void onJoined(tableserver::TableLink& table) override { onTick(table, 0); }
    void onTick(tableserver::TableLink& table, int64_t) override {
        table.sendGame(R"({"evt":"pad","data":")" + std::string(256 * 1024, 'x') + R"("})");
    }
};

}  // namespace

// A client that sits at a table and stops reading: the server's writes
// cannot wait for it for ever, so it is dropped and stop() still ends the
// server promptly.
TEST(TableServerPeer, AClientThatStopsReadingIsDroppedAndStopStillEndsTheServer) {
    tableserver::Options options;
    options.docsDir = VEVI_TABLE_SERVER_DOCS;
    std::mutex mutex;
    std::vector<std::string> lines;
    options.log = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    };
    auto logged = [&](const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    tableserver::TableServer tables(options);
    ASSERT_TRUE(tables.start());
    tables.setGameScript(0, std::make_unique<FloodScript>());  // no game selected: id 0
    std::atomic<bool> stop{false};
    std::atomic<bool> returned{false};
    std::thread thread([&] {
        tables.runGame(stop);
        returned.store(true);
    });
    const int client = connectLocal(tables.gamePort());
    ASSERT_GE(client, 0);
    const fakeserver::Bytes join = fakeserver::frame(30, fakeserver::Body().i32(7));
    ASSERT_EQ(::send(client, join.data(), join.size(), MSG_NOSIGNAL), static_cast<ssize_t>(join.size()));
    // It never reads. The server gives it up within a bounded wait.
    for (int i = 0; i < 1000 && !logged("client dropped"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(logged("client dropped"));
    stop.store(true);
    for (int i = 0; i < 300 && !returned.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(returned.load()) << "runGame did not return after stop";
    ::close(client);  // frees a server stuck in a write, so the thread can be joined
    thread.join();
}

// An HTTP client that asks for a large document and never reads the answer
// holds the (one-connection-at-a-time) fixture server only for a bounded
// time: the next client is served and stop() returns.
TEST(FixtureHttpPeer, AClientThatDoesNotReadItsAnswerIsLetGo) {
    testsupport::FixtureHttpServer http;
    ASSERT_TRUE(http.start());
    http.serve("/big", std::string(32u << 20, 'x'));
    http.serve("/doc", "{}");
    const int stalled = connectLocal(http.port());
    ASSERT_GE(stalled, 0);
    const std::string request = "GET /big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(::send(stalled, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    for (int i = 0; i < 200 && http.hits("/big") == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(http.hits("/big"), 1);

    std::atomic<bool> served{false};
    std::thread next([&] {
        get(http.port(), "/doc");
        served = http.hits("/doc") == 1;
    });
    for (int i = 0; i < 500 && !served.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(served.load()) << "the next client waited for the stalled one";
    ::close(stalled);  // frees a server stuck in its write, so the threads can end
    next.join();
    http.stop();
}
