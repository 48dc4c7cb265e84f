// The lobby through the fake game server on 127.0.0.1: the "ltv" answer
// fills the levels, the lobby's controls send their requests, chat lines and
// an invitation arrive as service replies, and the server's join answer opens
// the table screen. Waits on the reader thread
// are bounded wall-clock polls; game time moves only when the Director steps.
#include <gtest/gtest.h>

#include <string>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "ui/DialogUtil.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Frame;

namespace {

std::string profileAnswer() {
    return R"({"evt":"0","auth":"tok","data":"{\"VIP\":12,\"AG\":5000,\"Username\":\"ann\"}"})";
}

std::string serviceData(const Frame& frame) {
    fakeserver::Fields f(frame.body);
    int32_t pid = 0, seq = 0;
    int8_t idtype = 0;
    std::string service, data;
    if (!f.i32(pid) || !f.i32(seq) || !f.str(service) || !f.i8(idtype) || !f.bytes(data)) return "";
    return data;
}

}  // namespace

class LobbyFlowTest : public ClientFlowTest {
protected:
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // One frame within a short wait, stepping the Director so queued requests go out.
    bool nextFrame(Frame& frame) {
        if (server.expectFrame(frame, 20)) return true;
        env->driver().advance(0.05f);
        return false;
    }
    // Pictures with real sizes, so the lobby's controls take taps.
    void writePictures() {
        const auto& a = env->assets();
        for (const char* p : {"img/lobbynew/0.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_orange.png",
                              "img/lobbynew/btn_search.png", "img/popups/createtable/btn_circle.png",
                              "img/popups/base/bkg_popup.png", "img/popups/base/bkg_popup_dark.png"})
            a.write(p, assettest::makePng(120, 80));
    }
    // Reads frames until a service request holding `part` (other frames are skipped).
    std::string awaitService(const std::string& part) {
        for (int i = 0; i < 200; ++i) {
            Frame frame;
            if (!nextFrame(frame)) continue;
            if (frame.classId != 101) continue;
            const std::string data = serviceData(frame);
            if (data.find(part) != std::string::npos) return data;
        }
        return "";
    }
    // Reads frames until a join request; its table id (-1 when none came).
    int awaitJoin() {
        for (int i = 0; i < 200; ++i) {
            Frame frame;
            if (!nextFrame(frame)) continue;
            if (frame.classId != 30) continue;
            fakeserver::Fields f(frame.body);
            int32_t table = -1;
            return f.i32(table) ? table : -1;
        }
        return -1;
    }
    LobbyView* openLobby() {
        writePictures();
        LobbyView* lobby = LobbyView::create();
        ui->gameListView->addChild(lobby);
        ui->lobbyView = lobby;
        session->setCurView(LOBBYVIEW);
        return lobby;
    }
    bool tapNamed(const std::string& name) {
        engine::Node* node = env->driver().findByName(name);
        return node != nullptr && env->driver().tap(node);
    }
};

TEST_F(LobbyFlowTest, LevelTapThenTheJoinAnswerOpensTheTable) {
    loginWithProfile(profileAnswer());
    ASSERT_NE(ui->gameListView, nullptr);
    LobbyView* lobby = openLobby();
    service(R"({"evt":"ltv","data":"[{\"mark\":100,\"minAgCon\":1000,\"room\":0},{\"mark\":500,\"minAgCon\":4000,\"room\":0},{\"mark\":9000,\"minAgCon\":900000,\"room\":1}]"})");
    ASSERT_EQ(GameConfigManager::getInstance()->listLtvData.size(), 3u);
    lobby->reloadListBet(0);  // what the home screen asks of a shown lobby
    ASSERT_EQ(lobby->listBet->getItems().size(), 1u);
    EXPECT_EQ(lobby->indexBest, 1);

    engine::Node* tile = env->driver().findByName("bet_1");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(env->driver().tap(tile));
    const std::string change = awaitService(R"("idevt":2,)");
    EXPECT_NE(change.find(R"("M":500,"idtable":0)"), std::string::npos) << change;

    // The server seats the player: its join answer opens the table screen.
    deliver(fakeserver::frame(31, Body().i32(57).i8(0).u8(0).i32(0)));
    ASSERT_NE(ui->gameView, nullptr);
    EXPECT_EQ(ui->gameView->getParent(), ui->rootNode.get());
    EXPECT_FALSE(ui->gameListView->isVisible());
}

TEST_F(LobbyFlowTest, PlayNowFindTableAndCreateTableReachTheServer) {
    loginWithProfile(profileAnswer());
    GameConfigManager::getInstance()->listLtvData.clear();
    LobbyView* lobby = openLobby();
    ASSERT_TRUE(tapNamed("btnLobbyPlayNow"));
    EXPECT_NE(awaitService(R"("evt":"searchT")").find(R"("gameid":8802)"), std::string::npos);

    lobby->edbFindTable->setText("77");
    ASSERT_TRUE(tapNamed("btnFindTable"));
    EXPECT_EQ(awaitJoin(), 77);

    ASSERT_TRUE(lobby->btnCreateTable->isEnabled());  // VIP 12 from the profile
    ui->closeProgressLayer();
    ASSERT_TRUE(env->driver().tap(lobby->btnCreateTable.get()));
    env->driver().advance(0.5f);
    ASSERT_TRUE(tapNamed("btnCreate"));
    EXPECT_NE(awaitService(R"("idevt":1,)").find(R"("M":100)"), std::string::npos);
}

TEST_F(LobbyFlowTest, RoomTabsChatAndAnAcceptedInvitation) {
    loginWithProfile(profileAnswer());
    LobbyView* lobby = openLobby();
    service(R"({"evt":"ltv","data":"[{\"mark\":100,\"room\":0},{\"mark\":200,\"room\":0},{\"mark\":9000,\"room\":1}]"})");
    lobby->reloadListBet(0);
    ASSERT_TRUE(tapNamed("btnRoomVip"));
    EXPECT_EQ(lobby->typeRoom, 1);
    EXPECT_EQ(lobby->listBet->getItems().size(), 1u);
    ASSERT_TRUE(tapNamed("btnRoomNormal"));
    EXPECT_EQ(lobby->typeRoom, 0);

    // The game chat's whole list shows tab 1; a new game line joins it.
    service(R"({"evt":"getChatGame","data":"[{\"Type\":2,\"Name\":\"kim\",\"Data\":\"hi\"}]"})");
    EXPECT_EQ(lobby->typeChat, 1);
    EXPECT_EQ(lobby->listChat->getItems().size(), 1u);
    service(R"({"evt":"16","T":2,"N":"lee","D":"yo"})");
    EXPECT_EQ(lobby->listChat->getItems().size(), 2u);

    // An invitation in the lobby; "ok" asks to join its table.
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en", R"({"ConfigClient":{"invite_join_game":"%s: table of %s, chips %s"}})");
    ConfigLoader::getInstance()->loadLookupData();
    service(R"({"evt":"ivp","N":"kim","AG":500,"TID":31,"AGU":7000})");
    ASSERT_NE(ui->dialogInvite, nullptr);
    EXPECT_EQ(ui->dialogInvite->getMessage(), "kim: table of 500, chips 7,000");
    ui->dialogInvite->onBtn1Click(nullptr);
    EXPECT_EQ(awaitJoin(), 31);
    deliver(fakeserver::frame(31, Body().i32(31).i8(1).u8(0).i32(0)));
    EXPECT_NE(ui->gameView, nullptr);
}
