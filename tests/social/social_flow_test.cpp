// The social popups end to end: notices pushed by the npm socket.io server
// on 127.0.0.1, and the mailbox and private chat against the fake game
// server (requests on the wire, replies back through the receive handling).

#include <gtest/gtest.h>

#include <string>

#include "ClientFlowTest.h"
#include "TelemetryTestEnv.h"
#include "core/DataPopupManager.h"
#include "core/User.h"
#include "engine/assets/FileUtils.h"
#include "engine/ui/ListView.h"
#include "social/ChatFriendView.h"
#include "social/MailView.h"
#include "social/NotiView.h"
#include "social/SocialRules.h"
#include "support/ImageBytes.h"

namespace {

using fakeserver::Frame;
namespace wire = fakeserver::packets;

class NoticeSioTest : public telemetrytest::TelemetrySioTest {};

TEST_F(NoticeSioTest, PushedNewsIsKeptAndShown) {
    GameConfigManager* config = GameConfigManager::getInstance();
    config->gamenotification = true;
    config->isBn = true;
    GameUIManager* ui = GameUIManager::getInstance();
    ui->isReloadNoti = true;
    env.driver().runEmptyScene();
    if (ui->getParent() == nullptr) env.driver().scene()->addChild(ui);
    const std::string url = "https://cdn.test/pushed.png";
    engine::FileUtils::getInstance()->writeDataToFile(
        assettest::makePng(300, 200),
        engine::FileUtils::getInstance()->getWritablePath() + SocialRules::noticePictureName(url));
    ASSERT_TRUE(connectTracking()) << server().transcript();
    const std::string news = R"({"event":"news","data":[{"type":20,"_id":"p1","url":")" + url +
                             R"(","arrButton":[]},{"type":99,"arrButton":[],"url":"x"}]})";
    serverSends(MySocketIO::getInstance()->sioClient, "event", siotest::jsonQuote(news));
    ASSERT_TRUE(pump([config] { return !config->listNotiViewData.empty(); })) << server().transcript();
    EXPECT_EQ(config->listNotiViewData.size(), 1u);
    EXPECT_EQ(config->listNotiViewData[0].id, "p1");
    env.driver().advance(0.6f);
    EXPECT_TRUE(ui->isShowingNoti);
    if (NotiView* shown = NotiView::getInstance()) shown->removeThis();
    ui->listNotiView.clear();
    ui->listNotiViewShown.clear();
    ui->removeFromParent();
}

class SocialFlowTest : public ClientFlowTest {
protected:
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // Reads frames until a service request holding `part`.
    std::string awaitService(const std::string& part) {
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
            if (!f.i32(pid) || !f.i32(seq) || !f.str(name) || !f.i8(idtype) || !f.bytes(data)) continue;
            if (data.find(part) != std::string::npos) return data;
        }
        return "";
    }
};

TEST_F(SocialFlowTest, MailboxAndPrivateChatOverTheWire) {
    loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":3,\"AG\":5000,\"Username\":\"ann\"}"})");
    ASSERT_NE(ui->gameListView, nullptr);
    ui->addPopupMail(0);
    ASSERT_NE(MailView::getInstance(), nullptr);
    EXPECT_NE(awaitService(R"("evt":"15","T":10)"), "");
    service(
        R"({"evt":"20","data":"[{\"Id\":3,\"From\":\"admin\",\"Msg\":\"Welcome\",\"Time\":1700000000000},{\"Id\":4,\"From\":\"notadmin\"}]"})");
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
    EXPECT_EQ(chat->listViewMess->getItems().size(), 3u);  // a separator and two bubbles
    service(
        R"({"evt":"message","data":"{\"fromname\":\"dan\",\"toname\":\"ann\",\"msg\":\"again\",\"timemsg\":1700000002000}"})");
    EXPECT_EQ(chat->listViewMess->getItems().size(), 4u);
    service(R"({"evt":"message","data":"{\"fromname\":\"eve\",\"toname\":\"ann\",\"msg\":\"other\"}"})");
    EXPECT_EQ(chat->listViewMess->getItems().size(), 4u);
}

}  // namespace
