// The reward popups against the fake game server: the login profile fills the
// calendar, the home screen opens it, the claim travels to the server and its
// answer credits the chips; the free-chips popup asks for the gold mails,
// lists the server's answer and sends the claim of a row.
#include <gtest/gtest.h>

#include <string>

#include "ClientFlowTest.h"
#include "core/User.h"
#include "engine/ui/ListView.h"
#include "progress/DailyBonus.h"
#include "progress/FreeChipView.h"
#include "support/ImageBytes.h"

namespace wire = fakeserver::packets;
using fakeserver::Frame;

namespace {

std::string serviceData(const Frame& frame) {
    fakeserver::Fields f(frame.body);
    int32_t pid = 0, seq = 0;
    int8_t idtype = 0;
    std::string service, data;
    if (!f.i32(pid) || !f.i32(seq) || !f.str(service) || !f.i8(idtype) || !f.bytes(data)) return "";
    return data;
}

}  // namespace

class ProgressFlowTest : public ClientFlowTest {
protected:
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // Reads frames, stepping the Director, until a service request holding part.
    std::string awaitService(const std::string& part) {
        for (int i = 0; i < 200; ++i) {
            Frame frame;
            if (!server.expectFrame(frame, 20)) {
                env->driver().advance(0.05f);
                continue;
            }
            if (frame.classId != 101) continue;
            const std::string data = serviceData(frame);
            if (data.find(part) != std::string::npos) return data;
        }
        return "";
    }
    void writePictures() {
        for (const char* p : {"img/popups/base/bkg_popup.png", "img/popups/base/bkg_popup_dark.png",
                              "img/popups/base/btn_blue_dark.png", "img/popups/base/btn_blue.png",
                              "img/popups/shop/icon_item_shop.png", "img/popups/freechip/7.png"})
            env->assets().write(p, assettest::makePng(160, 90));
    }
};

TEST_F(ProgressFlowTest, DailyBonusClaimReachesTheServerAndItsAnswerCredits) {
    writePictures();
    loginWithProfile(
        R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":5000,\"Username\":\"ann\",\"OD\":10,\"PD\":1,\"ListDP\":\"1000;2000;3000;300;4000;5000;500;6000;7000;700\"}"})");
    ASSERT_NE(ui->gameListView, nullptr);
    User* user = session->user;
    ASSERT_EQ(user->listDP.size(), 10u);
    EXPECT_EQ(DailyBonus::getInstance(), nullptr);
    env->driver().advance(2.5f);  // the home screen offers the pending bonus 2 s after it is built
    DailyBonus* popup = DailyBonus::getInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(env->driver().tap(env->driver().findByName("btnReceive", popup)));
    EXPECT_EQ(awaitService("\"dp\""), R"({"evt":"dp","day":10})");
    env->driver().advance(0.6f);  // the close effect
    EXPECT_EQ(DailyBonus::getInstance(), nullptr);
    const int64_t before = user->ag;
    service(R"({"evt":"dp","AG":1500})");
    EXPECT_EQ(user->ag, before + 1500);
    EXPECT_EQ(user->pd, 0);
}

TEST_F(ProgressFlowTest, FreeChipsListTheServersGoldMailsAndClaimOne) {
    writePictures();
    loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":5000,\"Username\":\"ann\",\"NM\":300}"})");
    ui->addPopupFreeChip();
    env->driver().advance(0.5f);
    FreeChipView* popup = FreeChipView::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(awaitService("\"T\":12"), R"({"evt":"15","T":12,"P":0})");
    service(
        R"({"evt":"22","data":"[{\"Id\":31,\"AG\":9000,\"Msg\":\"for you\"},{\"Id\":32,\"AG\":100,\"Msg\":\"more\"}]"})");
    ASSERT_EQ(popup->listView->getItems().size(), 2u);
    env->driver().advance(0.7f);  // the rows unfold
    ASSERT_TRUE(env->driver().tap(popup->listView->getItems()[1]->getChildByName("btnReceive")));
    EXPECT_EQ(awaitService("\"Arr\""), R"({"evt":"15","T":2,"Arr":[32]})");
    EXPECT_EQ(popup->listView->getItems().size(), 1u);
    EXPECT_EQ(session->user->countMailGold, 2);
}
