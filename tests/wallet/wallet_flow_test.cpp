// The wallet against the fake game server: the requests as the server reads
// them and its replies as the client receives them.

#include <gtest/gtest.h>

#include "../integration/ClientFlowTest.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "platform/JsonUtil.h"
#include "wallet/FootballView.h"
#include "wallet/KetView.h"

namespace {

namespace wire = fakeserver::packets;

// Each test logs in, adds a view to the scene, reads the request that the view sent, and only then
// delivers the reply. serviceWith reads forward through the stream, so requests must be expected
// in the order they are sent.
class WalletFlowTest : public ClientFlowTest {
protected:
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // The next service request's JSON text; other frames are passed over.
    std::string nextService() {
        // The search gives up after 60 frames, and a frame whose body does not parse uses up one
        // of them. Both ways out of the loop record a failure and return an empty string.
        for (int i = 0; i < 60; ++i) {
            fakeserver::Frame frame;
            if (!server.expectFrame(frame)) break;
            if (frame.classId != 101) continue;
            fakeserver::Fields fields(frame.body);
            int32_t pid = 0, seq = 0;
            int8_t idtype = 0;
            std::string name, data;
            // The reads must follow the order of the fields in the frame, because each one
            // continues where the last stopped.
            if (fields.i32(pid) && fields.i32(seq) && fields.str(name) && fields.i8(idtype) && fields.bytes(data))
                return data;
        }
        ADD_FAILURE() << "no service request: " << server.failure();
        return "";
    }
    // Skips requests until one holds `part`.
    std::string serviceWith(const std::string& part) {
        for (int i = 0; i < 40; ++i) {
            const std::string json = nextService();
            // An empty text also ends the search, since nextService returns one when no more
            // requests come.
            if (json.empty() || json.find(part) != std::string::npos) return json;
        }
        // No failure is recorded here; the empty string fails the caller's comparison instead.
        return "";
    }
    void login() {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":4000,\"Username\":\"ann\"}"})");
        ASSERT_TRUE(session->isLogin);
    }
};

TEST_F(WalletFlowTest, SafeDepositRoundTrip) {
    login();
    session->user->ag = 4000;
    KetView* safe = KetView::create(EFFECT_NONE);
    scene->addChild(safe);
    EXPECT_EQ(serviceWith("\"idevt\":300"), R"({"idevt":300})");
    service(R"({"idevt":300,"chip":777})");
    EXPECT_EQ(safe->lbChipBank->getString(), "777");
    safe->onClickSendWithdrawal(nullptr);  // withdraw mode caps at the safe
    // The deposit of 2500 is more than the 777 in the safe but less than the 4000 in hand, so the
    // request shows which cap was applied.
    safe->isGuiTien = true;
    safe->editBoxTextChanged(safe->editMoney, "2500");
    safe->onConfirm();
    EXPECT_EQ(serviceWith("\"idevt\":301"), R"({"idevt":301,"chip":2500})");
    // The reply agrees with the amounts before it: 4000 - 2500 = 1500 in hand and 777 + 2500 =
    // 3277 in the safe.
    service(R"({"idevt":301,"status":true,"chipuser":1500,"chipbank":3277,"msg":""})");
    EXPECT_EQ(session->user->ag, 1500);
    EXPECT_EQ(safe->lbChipHandSend->getString(), "1,500");
    EXPECT_EQ(safe->lbChipBank->getString(), "3,277");
}

TEST_F(WalletFlowTest, FootballBetRoundTrip) {
    login();
    session->user->ag = 50000;
    FootballView* view = FootballView::create(EFFECT_NONE);
    scene->addChild(view);
    EXPECT_EQ(serviceWith("datafootball"), R"({"evt":"datafootball","type":1})");
    // The match list is a JSON array carried as a string inside the outer JSON, hence the escaped
    // quotes.
    service(R"({"evt":"datafootball","type":1,"data":"[{\"TeamA\":\"A\",\"TeamB\":\"B\",\"Win\":2,\"Lost\":1.5,\"MatchStatus\":1,\"Id\":5}]"})");
    ASSERT_EQ(view->listLive.size(), 1u);
    // The node is looked up by the match's Id, 5, and the same number must come back as ID in the
    // bet request.
    engine::Node* side = env->driver().findByName("5", view);
    ASSERT_NE(side, nullptr);
    view->onShowBet(side);
    view->editBet->setText("900");
    view->onConfirm(nullptr);
    EXPECT_EQ(serviceWith("betfootball"), R"({"evt":"betfootball","AG":900,"Bet":1,"ID":5})");
    // 50000 - 900 leaves the 49100 that the reply carries.
    service(R"({"evt":"betfootball","Cmd":"Bet placed","AG":49100})");
    EXPECT_EQ(session->user->ag, 49100);
}

}  // namespace
