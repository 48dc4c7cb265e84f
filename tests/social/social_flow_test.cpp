// The social popups end to end: notices pushed by the npm socket.io server
// on 127.0.0.1, and the mailbox and private chat against the fake game
// server (requests on the wire, replies back through the receive handling).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "TelemetryTestEnv.h"
#include "core/DataPopupManager.h"
#include "core/User.h"
#include "engine/assets/FileUtils.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SocketIO.h"
#include "engine/ui/ListView.h"
#include "social/ChatFriendView.h"
#include "social/MailView.h"
#include "social/NotiView.h"
#include "social/SocialRules.h"
#include "support/ImageBytes.h"

namespace {

using fakeserver::Frame;
namespace wire = fakeserver::packets;

// Gives these tests a suite name of their own on the plain server, where the test itself pushes
// the news.
class NoticeSioTest : public telemetrytest::TelemetrySioTest {};

// Notices on, the shell in a fresh scene; reloadNoti as the login left it.
GameUIManager* shellShowingNotices(engine::testing::Driver& driver, bool reloadNoti) {
    // The manager is a singleton that outlives the scene, so a test calling this has to take it
    // out again with removeFromParent() at its end.
    GameConfigManager* config = GameConfigManager::getInstance();
    config->gamenotification = true;
    config->isBn = true;
    GameUIManager* ui = GameUIManager::getInstance();
    ui->isReloadNoti = reloadNoti;
    driver.runEmptyScene();
    // The parent check keeps a manager that already hangs in a scene from being added twice. It
    // comes after runEmptyScene() so that the node lands in the new scene.
    if (ui->getParent() == nullptr) driver.scene()->addChild(ui);
    return ui;
}

TEST_F(NoticeSioTest, PushedNewsIsKeptAndShown) {
    GameConfigManager* config = GameConfigManager::getInstance();
    GameUIManager* ui = shellShowingNotices(env.driver(), true);
    const std::string url = "https://cdn.test/pushed.png";
    // The picture is stored under its cache name beforehand, so the made-up host never has to
    // answer.
    engine::FileUtils::getInstance()->writeDataToFile(
        assettest::makePng(300, 200),
        engine::FileUtils::getInstance()->getWritablePath() + SocialRules::noticePictureName(url));
    ASSERT_TRUE(connectTracking()) << server().transcript();
    // The second element is well formed apart from its type 99, so the expected size of 1 shows
    // the type filter at work.
    const std::string news = R"({"event":"news","data":[{"type":20,"_id":"p1","url":")" + url +
                             R"(","arrButton":[]},{"type":99,"arrButton":[],"url":"x"}]})";
    // The event carries the news as one JSON string, not as an object, hence the extra quoting.
    serverSends(MySocketIO::getInstance()->sioClient, "event", siotest::jsonQuote(news));
    ASSERT_TRUE(pump([config] { return !config->listNotiViewData.empty(); })) << server().transcript();
    EXPECT_EQ(config->listNotiViewData.size(), 1u);
    EXPECT_EQ(config->listNotiViewData[0].id, "p1");
    env.driver().advance(0.6f);
    EXPECT_TRUE(ui->isShowingNoti);
    // The shared managers keep their state after the test, so the view, both lists and the parent
    // link are cleared here.
    if (NotiView* shown = NotiView::getInstance()) shown->removeThis();
    ui->listNotiView.clear();
    ui->listNotiViewShown.clear();
    ui->removeFromParent();
}

// The social demo's socket.io server (sio_server.js --news).
class DemoNoticeSioTest : public telemetrytest::TelemetrySioTest {
protected:
    // Runs once for the suite. If the server cannot be used at all, the error stays empty and
    // SetUp reports no failure; a failed start is kept for SetUp to report.
    static void SetUpTestSuite() {
        if (!siotest::SioTestServer::whyUnavailable().empty()) return;
        std::string error;
        if (!server().start({"--news"}, error)) demoStartError_ = error;
    }
    void SetUp() override {
        TelemetrySioTest::SetUp();
        ASSERT_TRUE(demoStartError_.empty()) << demoStartError_;
    }
    static inline std::string demoStartError_;
};

// Follows one notice through three gates: it is listed, its picture arrives and the view is
// queued, and it shows only after isReloadNoti is raised.
TEST_F(DemoNoticeSioTest, GreetingNoticeWaitsForTheReloadThatTheLoginAsksFor) {
    GameConfigManager* config = GameConfigManager::getInstance();
    GameUIManager* ui = shellShowingNotices(env.driver(), false);

    // The greeting lists the notice; its pictures come from the same server.
    ASSERT_TRUE(connectTracking()) << server().transcript();
    ASSERT_TRUE(pump([config] { return !config->listNotiViewData.empty(); })) << server().transcript();
    ASSERT_EQ(config->listNotiViewData.size(), 1u);
    EXPECT_EQ(config->listNotiViewData[0].url, server().url("http", "/notice.png"));
    ASSERT_EQ(config->listNotiViewData[0].listButton.size(), 1u);
    // The view joins the queue after its picture has been fetched from the server, which is why
    // this wait comes after the one for the list.
    ASSERT_TRUE(pump([ui] { return ui->listNotiView.size() == 1; }, 5000)) << "the notice picture never arrived";
    // These 1.5 seconds are longer than the 1.1 that suffice below, so the notice is held back by
    // the flag and not by too short a wait.
    env.driver().advance(1.5f);
    EXPECT_FALSE(ui->isShowingNoti) << "shown before the home screen was rebuilt";

    // A behaviour client's login record is answered with a configuration reload.
    std::vector<std::string> heard;
    engine::RefPtr<engine::network::SIOClient> peer(engine::network::SocketIO::connect(url(), nullptr));
    // The handler writes to the local `heard` by reference, so it is removed before the test
    // returns.
    peer->on("event", [&heard](engine::network::SIOClient*, const std::string& text) { heard.push_back(text); });
    // Waiting for the greeting makes sure the second connection is up before the login record is
    // emitted.
    ASSERT_TRUE(pump([&heard] { return !heard.empty(); })) << server().transcript();
    peer->emit("event", R"({"event":"login","id":42})");
    // Searches everything heard so far, as the greeting comes first and the reload need not be the
    // latest text.
    const auto reload = [&heard] {
        for (const std::string& text : heard)
            if (text.find(R"("event":"getcf")") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(pump(reload)) << server().transcript();

    // The rebuilt home screen lets the queued notice show.
    ui->isReloadNoti = true;
    env.driver().advance(1.1f);
    EXPECT_TRUE(ui->isShowingNoti);
    peer->on("event", nullptr);
    peer->disconnect();
    if (NotiView* shown = NotiView::getInstance()) shown->removeThis();
    ui->listNotiView.clear();
    ui->listNotiViewShown.clear();
    // Puts the flag back down, since the manager carries it into later tests.
    ui->isReloadNoti = false;
    ui->removeFromParent();
}

class SocialFlowTest : public ClientFlowTest {
protected:
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // Reads frames until a service request holding `part`.
    std::string awaitService(const std::string& part) {
        // Each empty read advances the client by 0.05 s so that it can send, which allows at most
        // 10 s of game time over 200 tries. Frames that do not match are consumed, so requests
        // have to be awaited in the order they are sent.
        for (int i = 0; i < 200; ++i) {
            Frame frame;
            if (!server.expectFrame(frame, 20)) {
                env->driver().advance(0.05f);
                continue;
            }
            if (frame.classId != 101) continue;
            fakeserver::Fields f(frame.body);
            int32_t pid = 0, seq = 0;
            int8_t idtype = 0;
            std::string name, data;
            // The fields are read in wire order and the chain stops at the first one that fails,
            // so a malformed frame is skipped. Callers see a failed wait as an empty string.
            if (!f.i32(pid) || !f.i32(seq) || !f.str(name) || !f.i8(idtype) || !f.bytes(data)) continue;
            if (data.find(part) != std::string::npos) return data;
        }
        return "";
    }
};

TEST_F(SocialFlowTest, MailboxAndPrivateChatOverTheWire) {
    // `data` is JSON inside a JSON string, as in the other replies here. The name "ann" matters
    // later: it marks which side of the chat is the player's.
    loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":3,\"AG\":5000,\"Username\":\"ann\"}"})");
    ASSERT_NE(ui->gameListView, nullptr);
    ui->addPopupMail(0);
    ASSERT_NE(MailView::getInstance(), nullptr);
    EXPECT_NE(awaitService(R"("evt":"15","T":10)"), "");
    service(
        R"({"evt":"20","data":"[{\"Id\":3,\"From\":\"admin\",\"Msg\":\"Welcome\",\"Time\":1700000000000},{\"Id\":4,\"From\":\"notadmin\"}]"})");
    // Two mails come in and one row results: the entry from "notadmin" is left out.
    ASSERT_EQ(MailView::getInstance()->rows.size(), 1u);
    EXPECT_EQ(MailView::getInstance()->rows[0].record->msg, "Welcome");

    FriendData dan;
    dan.friendId = "77";
    dan.friendName = "Dan";
    ui->addPopupChatFriend(dan);
    EXPECT_NE(awaitService(R"("evt":"messagedetail","Id":"77")"), "");
    service(
        R"({"evt":"messagedetail","data":"{\"lsMessage\":[{\"fromname\":\"dan\",\"toname\":\"ann\",\"msg\":\"hi\",\"timemsg\":1700000000000},{\"fromname\":\"ann\",\"toname\":\"dan\",\"msg\":\"yo\",\"timemsg\":1700000001000}]}"})");
    ChatFriendView* chat = ChatFriendView::getInstance();
    ASSERT_NE(chat, nullptr);
    // The friend was opened as "Dan" and the messages say "dan", so names are matched without
    // regard to case.
    EXPECT_EQ(chat->listViewMess->getItems().size(), 3u);  // a separator and two bubbles
    service(
        R"({"evt":"message","data":"{\"fromname\":\"dan\",\"toname\":\"ann\",\"msg\":\"again\",\"timemsg\":1700000002000}"})");
    // This message is one second after the last, so it adds a bubble but no further separator: 3
    // becomes 4.
    EXPECT_EQ(chat->listViewMess->getItems().size(), 4u);
    service(R"({"evt":"message","data":"{\"fromname\":\"eve\",\"toname\":\"ann\",\"msg\":\"other\"}"})");
    // A message from "eve" does not belong to the open chat and must leave its list at 4.
    EXPECT_EQ(chat->listViewMess->getItems().size(), 4u);
}

}  // namespace
