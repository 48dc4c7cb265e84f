// A table through the fake game server on 127.0.0.1: the join answer opens
// the table screen, the shared table events fill and change its seats, and
// the leave answer closes it once the round is over. Waits on the reader
// thread are bounded wall-clock polls; game time moves only when the
// Director steps.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ClientFlowTest.h"
#include "core/CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "fakeserver/FakeGameServer.h"
#include "frontend/GameListView.h"
#include "frontend/LoginView.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "network/SocketReceive.h"
#include "support/JsonEscape.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::Frame;

namespace {

constexpr int kTable = 57;

std::string profileAnswer(const std::string& name) {
    return R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":1000,\"Username\":\")" + name + R"(\"}"})";
}
Bytes joinAnswer(int32_t tableId, int8_t seat, uint8_t status, int32_t code) {
    return fakeserver::frame(31, Body().i32(tableId).i8(seat).u8(status).i32(code));
}
Bytes leaveAnswer(int32_t tableId, uint8_t status, int32_t code) {
    return fakeserver::frame(37, Body().i32(tableId).u8(status).i32(code));
}
std::string seat(const std::string& name, long long money = 500) {
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"FId":0,"Av":1})";
}
std::string stable(const std::string& seats) {
    return R"({"evt":"stable","data":")" + escaped(R"({"M":1000,"Id":57,"T":15,"ArrP":[)" + seats + "]}") +
           R"("})";
}

}  // namespace

class TableFlowTest : public ClientFlowTest {
protected:
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    void login() {
        loginWithProfile(profileAnswer("ann"));
        ASSERT_TRUE(session->isLogin);
        ASSERT_EQ(session->user->username, "ann");
    }
    GameView* table() const { return dynamic_cast<GameView*>(ui->gameView.get()); }
    engine::Vec2 placeOf(const std::string& name) const {
        Player* p = table()->getPlayer(name);
        return p != nullptr && p->playerView != nullptr ? p->playerView->getPosition() : engine::Vec2(-1.f, -1.f);
    }

};

TEST_F(TableFlowTest, JoinSeatsLeaveAndClose) {
    login();
    ASSERT_NE(ui->gameListView, nullptr);
    // A refused join opens nothing.
    deliver(joinAnswer(kTable, 2, 1, -6));
    EXPECT_EQ(table(), nullptr);
    // Seat 99 is not one the screen indexes: the table opens all the same.
    deliver(joinAnswer(kTable, 99, 0, 0));
    GameView* screen = table();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), ui->rootNode.get());
    // A second join answer while a table is open changes nothing.
    deliver(joinAnswer(kTable + 1, 1, 0, 0));
    EXPECT_EQ(table(), screen);

    game(stable(seat("bob") + "," + seat("ann", 800)));
    ASSERT_EQ(screen->players.size(), 2u);
    ASSERT_EQ(screen->myPlayer, screen->getPlayer("ann"));
    const std::vector<engine::Vec2> ring = screen->getViewPos();
    EXPECT_EQ(placeOf("ann"), ring[0]);  // the local player at the bottom
    EXPECT_EQ(placeOf("bob"), ring[4]);
    EXPECT_EQ(screen->lbTableInfo.get() != nullptr, true);

    game(R"({"evt":"jtable","data":")" + escaped(seat("cid")) + R"("})");
    ASSERT_EQ(screen->players.size(), 3u);
    game(R"({"evt":"ltable","Name":"bob"})");
    EXPECT_EQ(screen->getPlayer("bob"), nullptr);
    EXPECT_EQ(placeOf("ann"), ring[0]);
    env->driver().advance(0.5f);
    EXPECT_EQ(placeOf("cid"), ring[4]);

    // A later snapshot drops "cid": the seat and its view go.
    engine::TreePtr<PlayerView> cid = screen->getPlayer("cid")->playerView;
    game(stable(seat("ann", 800) + "," + seat("dan")));
    EXPECT_EQ(screen->getPlayer("cid"), nullptr);
    EXPECT_EQ(cid.get(), nullptr);
    EXPECT_EQ(placeOf("ann"), ring[0]);
    game(R"({"evt":"rtable","Name":"dan"})");
    EXPECT_TRUE(screen->getPlayer("dan")->isReady);
    // Bad input is logged and ignored.
    game(stable(R"({"N":"dan","AG":"much"})" + std::string(",") + seat("ann", 800)));
    EXPECT_EQ(screen->getPlayer("dan")->money, 500);
    EXPECT_TRUE(env->driver().logContains("\"AG\" is not a number"));

    // The leave answer during a round keeps the screen until the round ends.
    screen->gameState = 1;
    engine::TreePtr<GameView> watch = screen;
    deliver(leaveAnswer(kTable, 0, 0));
    env->driver().advance(1.0f);
    ASSERT_NE(watch.get(), nullptr);
    screen->handleFinishGame(0.5f);
    env->driver().advance(0.5f);
    env->driver().advance(0.5f);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(ui->gameListView->isVisible());
    EXPECT_EQ(session->user->ag, 800);
}

TEST_F(TableFlowTest, BackAndChangeTableSendTheirRequests) {
    login();
    deliver(joinAnswer(kTable, 0, 0, 0));
    GameView* screen = table();
    ASSERT_NE(screen, nullptr);
    game(stable(seat("ann") + "," + seat("bob")));
    // Change table outside a round: one "autoExit" for the table.
    screen->onDoiBanClick(nullptr);
    EXPECT_TRUE(session->isChangeTable);
    int exits = 0;
    for (int i = 0; i < 50; ++i) {
        Frame frame;
        if (!server.expectFrame(frame, 100)) break;
        wire::GameTransport packet;
        if (frame.classId == 100 && wire::parseGameTransport(frame, packet) &&
            packet.gamedata.find("\"autoExit\"") != std::string::npos)
            ++exits;
    }
    EXPECT_EQ(exits, 1);
    deliver(leaveAnswer(kTable, 0, 0));
    env->driver().advance(0.2f);
    EXPECT_EQ(table(), nullptr);
}
