// The payment chooser, the web payment page and the phone payment with its
// one-time password, against a local HTTP server standing in for the
// payment endpoints.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/base/Log.h"
#include "frontend/GameListView.h"
#include "frontend/LoginView.h"
#include "progress/MissionView.h"
#include "ui/GameUIManager.h"

namespace {

using mediatest::pump;
using mediatest::settle;
using ::testing::ElementsAre;

GameUIManager* ui() { return GameUIManager::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

// The real popups run against a local server whose answer depends on what was typed. The full path
// is chooser, phone number, one-time password, then a request for the player's money;
// showInputText and showOTP enter it halfway. Nothing arrives until the driver runs, so a test has
// to pump or settle after each send.
class PaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        mediatest::writeUiPictures(env.core().assets());
        GamePlayManager::getInstance()->user->pid = 77;
        config()->isCloseP = true;  // payment not shown to the player: "pp" and "u_pp"
        StoreData p1;
        p1.name = "p1";
        // These values give phone payment, web page and a disabled entry. The marked list differs
        // on purpose: if it were read instead, the chooser would show three "p1" entries.
        p1.pp = {1, 2, 0};
        p1.pp_mark = {2, 2, 2};
        config()->listStoreData = {p1};
        // All three addresses point at the test server, which makes its host a payment host for
        // the rules that guard login values and phone numbers.
        config()->u_pp = server.url("/page?uid=%uid%&price=%price%&t=%paytype%&dm=%dm%&s=%sessionid%&l=%logintype%&u=%userid%");
        config()->u_e2p_1 = server.url("/phone?uid=%uid%&price=%price%&tel=%tel%");
        config()->u_e2p_2 = server.url("/otp?tx=%txid%&otp=%otp%");
        server.set("/phone", {200, "", "application/json"});
        server.set("/otp", {200, "", "application/json"});
        // One handler serves both endpoints, looking at "tel" when it is present and at "otp"
        // otherwise.
        server.byQuery([](const mediatest::Server::Params& params, const mediatest::Server::Answer& a) {
            mediatest::Server::Answer out = a;
            auto value = [&](const char* key) {
                auto it = params.find(key);
                return it == params.end() ? std::string() : it->second;
            };
            const std::string v = params.count("tel") ? value("tel") : value("otp");
            // The comparison uses the decoded value, space included. Text that matches no branch
            // keeps the default answer, status 200 with an empty body.
            if (v == "0912 345" || v == "1234") out.body = R"({"status":"200","txid":"T/1","detail":"done"})";
            else if (v == "500") out.body = R"({"status":"500","detail":"busy"})";
            else if (v == "bad") out.body = "<html>";
            else if (v == "gone") out.status = 503;
            return out;
        });
    }
    engine::Node* child(const std::string& name) { return env.core().driver().findByName(name, scene()); }
    // Passing a popup as root keeps the search inside it. The result is null if nothing is found
    // or the node isn't a button.
    engine::ui::Button* button(const std::string& name, engine::Node* root = nullptr) {
        return dynamic_cast<engine::ui::Button*>(env.core().driver().findByName(name, root ? root : scene()));
    }
    // A failed ASSERT leaves only this helper, so the test itself goes on after it.
    void type(engine::Node* popup, const std::string& text) {
        auto* edit = dynamic_cast<engine::ui::EditBox*>(env.core().driver().findByName("paymentInput", popup));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }
    // Only taps the button. The request and its answer need further frames from the caller.
    void send(engine::Node* popup) { ASSERT_TRUE(env.core().driver().tap(button("paymentSend", popup))); }
    // Counts the requests that reached the server, whether they were accepted or not.
    size_t answered() { return server.targets().size(); }

    DispatchEnv env;
    mediatest::Server server;
};

TEST_F(PaymentTest, ChooserButtonsFollowTheChannelList) {
    ui()->showPopup("5000");
    ASSERT_NE(child("paymentChooser"), nullptr);
    // This is the largest 32-bit int, so no sibling can be given a higher order.
    EXPECT_EQ(child("paymentChooser")->getLocalZOrder(), 2147483647);
    EXPECT_THAT(config()->listItemPopup, ElementsAre("p6", "p1", "p6"));
    EXPECT_TRUE(button("operator0")->isEnabled());   // right: phone payment
    EXPECT_TRUE(button("operator1")->isEnabled());   // middle: web page
    EXPECT_FALSE(button("operator2")->isEnabled());  // left
    // The entries run from right to left, so index 0 of the list is the rightmost button.
    EXPECT_GT(button("operator0")->getPositionX(), button("operator2")->getPositionX());

    // The web page: login values only for the payment host, encoded.
    engine::KeyValueStore::getInstance()->setStringForKey("sesstionID", "FBxyz");
    // The first two letters of the session id give the login type. For "FB" the access token is
    // sent as the session value, encoded as "tok%20en%261"; for "GU" in the next test it is the
    // session id itself.
    engine::KeyValueStore::getInstance()->setStringForKey("accestoken", "tok en&1");
    // Leaves the page opening as the only command, so the index 0 below is certain.
    env.core().clearCommands();
    ASSERT_TRUE(env.core().driver().tap(button("operator1")));
    EXPECT_EQ(child("paymentChooser"), nullptr);
    ASSERT_EQ(env.core().commandCodes(), std::vector<int>{6957});
    EXPECT_NE(env.core().commands()[0].find("uid=77&price=5000&t=1&dm=0&s=tok%20en%261&l=FB&u=77"),
              std::string::npos)
        << env.core().commands()[0];
    // The opened address carries the token, so it must not reach the log in plain or in encoded
    // form.
    EXPECT_FALSE(DispatchEnv::logged("tok en"));
    EXPECT_FALSE(DispatchEnv::logged("tok%20en"));

    // Two values: all disabled, the "p1" flag cleared; a reopen shows the new list.
    config()->isPayP[0] = true;
    // The flag was set to true just before, so the check shows that opening the chooser clears it.
    config()->listStoreData[0].pp = {1, 2};
    ui()->showPopup("10");
    EXPECT_FALSE(config()->isPayP[0]);
    for (const char* name : {"operator0", "operator1", "operator2"}) EXPECT_FALSE(button(name)->isEnabled()) << name;
    ASSERT_TRUE(env.core().driver().tap(button("paymentChooserClose")));
    // The values 2, 2, 1 map to "p1", "p1", "p6". An entry list kept from the previous opening
    // would fail here.
    config()->listStoreData[0].pp = {2, 2, 1};
    config()->isShowWebViewPay = true;
    ui()->showPopup("10");
    EXPECT_THAT(config()->listItemPopup, ElementsAre("p1", "p1", "p6"));
    EXPECT_TRUE(button("operator2")->isEnabled());
    ASSERT_TRUE(env.core().driver().tap(button("paymentChooserClose")));
    // Closing the chooser has to reset this flag as well as remove the popup.
    EXPECT_FALSE(config()->isShowWebViewPay);
    EXPECT_EQ(child("paymentChooser"), nullptr);
}

// On a foreign host the login placeholders are replaced with nothing rather than left standing, so
// the page opens without the player's session. The second address is on the payment host and gets
// the real values.
TEST_F(PaymentTest, LoginPlaceholdersStayOffOtherHosts) {
    engine::KeyValueStore::getInstance()->setStringForKey("sesstionID", "GUabc");
    env.core().clearCommands();
    ui()->openWebViewNew("https://other.test/p?s=%sessionid%&l=%logintype%&u=%userid%");
    ui()->openWebViewNew(server.url("/page?s=%sessionid%&l=%logintype%"));
    ASSERT_EQ(env.core().commands().size(), 2u);
    EXPECT_NE(env.core().commands()[0].find("p?s=&l=&u="), std::string::npos) << env.core().commands()[0];
    EXPECT_NE(env.core().commands()[1].find("page?s=GUabc&l=GU"), std::string::npos) << env.core().commands()[1];
}

TEST_F(PaymentTest, PhonePaymentWithItsOneTimePassword) {
    ui()->showPopup("5000");
    ASSERT_TRUE(env.core().driver().tap(button("operator0")));
    engine::Node* phone = child("paymentPhone");
    ASSERT_NE(phone, nullptr);

    // Empty input: nothing sent.
    send(phone);
    // To show that nothing was sent, the driver has to run for a while, or a stray request could
    // still be on its way.
    settle(env.core().driver(), 10);
    EXPECT_EQ(answered(), 0u);

    // Refused, empty, not JSON, failed status: the popup stays.
    type(phone, "500");
    send(phone);
    // Each round waits for its dialog before the next text is typed, because a tap during a
    // running request is ignored.
    ASSERT_TRUE(pump(env.core().driver(), [&] { return DispatchEnv::dialogs().size() == 1u; }));
    server.set("/phone", {200, "", "application/json"});
    // The server knows no such value, so its answer stays empty and is shown as "Error!".
    type(phone, "empty");
    send(phone);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return DispatchEnv::dialogs().size() == 2u; }));
    type(phone, "bad");
    send(phone);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return DispatchEnv::dialogs().size() == 3u; }));
    type(phone, "gone");
    send(phone);
    // A failed status shows no dialog, so this round waits for the fourth request instead. The
    // settling afterwards gives an unwanted fourth dialog time to appear.
    ASSERT_TRUE(pump(env.core().driver(), [&] { return answered() == 4u; }));
    settle(env.core().driver(), 10);
    EXPECT_THAT(DispatchEnv::dialogs(), ElementsAre("busy", "Error!", "Error!"));
    // Comparing the pointer shows that the same popup survived all four failures and wasn't closed
    // and reopened.
    EXPECT_EQ(child("paymentPhone"), phone);

    // Accepted: the password popup replaces the number popup.
    type(phone, "0912 345");
    send(phone);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return child("paymentOtp") != nullptr; }));
    EXPECT_EQ(child("paymentPhone"), nullptr);
    // The price is the one given to showPopup, carried through the chooser into the request.
    EXPECT_EQ(server.targets().back(), "/phone?uid=77&price=5000&tel=0912%20345");

    engine::Node* otp = child("paymentOtp");
    send(otp);
    settle(env.core().driver(), 10);
    // Five are the four failures and the accepted number; the empty password added none.
    EXPECT_EQ(answered(), 5u);
    type(otp, "1234");
    send(otp);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return child("paymentOtp") == nullptr; }));
    // The id "T/1" came with the answer to the phone number and goes back encoded. A raw slash
    // here would mean that it skipped the encoding.
    EXPECT_EQ(server.targets().back(), "/otp?tx=T%2F1&otp=1234");
    EXPECT_EQ(DispatchEnv::dialogs().back(), "done");
    const auto sent = DispatchEnv::sent();
    ASSERT_FALSE(sent.empty());
    // After the confirmation the client asks the game server for the new amount of money, and this
    // has to be its last message.
    EXPECT_NE(sent.back().find("\"uag\""), std::string::npos) << sent.back();
}

TEST_F(PaymentTest, PhoneNumbersGoOnlyToPaymentHosts) {
    // Names under .invalid never resolve, so a request that slipped through couldn't reach a real
    // host.
    config()->u_e2p_1 = "http://phone.example.invalid/p?tel=%tel%";
    ui()->showInputText("5");
    engine::Node* phone = child("paymentPhone");
    ASSERT_NE(phone, nullptr);
    type(phone, "0912");
    send(phone);
    settle(env.core().driver(), 10);
    EXPECT_EQ(answered(), 0u);
    // The test server would see nothing in either case, so this log line is the real proof that
    // the request was held back. It names the host but must not contain the typed number.
    EXPECT_TRUE(DispatchEnv::logged("payment request not sent: http://phone.example.invalid is not"));
    EXPECT_FALSE(DispatchEnv::logged("0912"));
}

TEST_F(PaymentTest, VerifiedPhoneNumber) {
    GameListView* home = env.openHome();
    ui()->addPopupMission();
    // This pointer turns null when its node is destroyed. A raw pointer would dangle by the time
    // the closed popup is checked.
    engine::TreePtr<MissionView> missions = MissionView::getInstance();
    ASSERT_NE(missions, nullptr);
    // Both "error" and an empty string count as failure. Each shows the same text, and neither
    // sends a message.
    ui()->showResultVerifyNumber("error");
    ui()->showResultVerifyNumber("");
    EXPECT_THAT(DispatchEnv::dialogs(),
                ElementsAre(DispatchEnv::missing("txt_verify_error"), DispatchEnv::missing("txt_verify_error")));
    EXPECT_TRUE(DispatchEnv::sent().empty());
    EXPECT_FALSE(missions->isClosing());  // a failed verification leaves the missions open

    ui()->showResultVerifyNumber("0912345");
    EXPECT_EQ(config()->phoneNumber, "0912345");
    const auto sent = DispatchEnv::sent();
    // The money request goes out first and the verified number second, and the checks below depend
    // on that order.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("\"uag\""), std::string::npos);
    EXPECT_NE(sent[1].find("\"mobile\""), std::string::npos) << sent[1];
    // The missions popup closes with its slide-out, then leaves the home screen.
    EXPECT_TRUE(missions->isClosing());
    // Half a second covers the slide-out, after which the popup has to be gone from the tree and
    // from getInstance.
    env.core().driver().advance(0.5f);
    EXPECT_EQ(missions, nullptr);
    EXPECT_EQ(MissionView::getInstance(), nullptr);
    EXPECT_TRUE(env.core().driver().findAllOf<MissionView>().empty());
    EXPECT_EQ(ui()->gameListView, home);

    // Without the missions popup the answer is handled the same.
    ui()->showResultVerifyNumber("0999");
    EXPECT_EQ(config()->phoneNumber, "0999");
    // The log of sent messages isn't cleared in between, so four means two more for the second
    // number.
    EXPECT_EQ(DispatchEnv::sent().size(), 4u);
}

}  // namespace

namespace {

// Counts direct children of the scene. The child() helper returns a single node and couldn't
// reveal a second popup of the same name.
size_t named(const std::string& name) {
    size_t n = 0;
    for (engine::Node* c : scene()->getChildren())
        if (c->getName() == name) ++n;
    return n;
}

// A second tap while the request is out sends nothing; answers for a popup
// that closed, or that a reconnect left over the login screen, open nothing.
TEST_F(PaymentTest, SendTappedTwiceSendsOnceAndLateAnswersOpenNothing) {
    engine::testing::Driver& d = env.core().driver();
    ui()->showInputText("5000");
    engine::Node* phone = child("paymentPhone");
    type(phone, "0912 345");
    send(phone);
    // No frame runs between the two taps, so the first request is still out when the second one
    // comes.
    send(phone);
    ASSERT_TRUE(pump(d, [&] { return child("paymentOtp") != nullptr; }));
    // Waiting on after the popup has appeared gives a second request or a second popup time to
    // show itself.
    settle(d, 10);
    EXPECT_EQ(server.hits("/phone"), 1u);
    EXPECT_EQ(named("paymentOtp"), 1u);

    engine::Node* otp = child("paymentOtp");
    type(otp, "1234");
    send(otp);
    send(otp);
    ASSERT_TRUE(pump(d, [&] { return child("paymentOtp") == nullptr; }));
    settle(d, 10);
    EXPECT_EQ(server.hits("/otp"), 1u);
    size_t uag = 0;
    // Each comparison adds 1 for a message that contains the key, so a confirmation handled twice
    // would give 2.
    for (const std::string& s : DispatchEnv::sent()) uag += s.find("\"uag\"") != std::string::npos;
    EXPECT_EQ(uag, 1u);

    // The popup closed before the answer.
    ui()->showInputText("5000");
    phone = child("paymentPhone");
    type(phone, "0912 345");
    send(phone);
    // The popup goes away after the tap but before any answer. The request still reaches the
    // server, so its completion runs without a popup to work on.
    phone->removeFromParent();
    // The hit count carries on from the first part of the test, so 2 means one new request. It
    // rises when the request arrives, and the settling then lets the answer reach the client.
    ASSERT_TRUE(pump(d, [&] { return server.hits("/phone") == 2u; }));
    settle(d, 20);
    EXPECT_EQ(child("paymentOtp"), nullptr);

    // A reconnect put the login screen up before the answer.
    ui()->showInputText("5000");
    phone = child("paymentPhone");
    type(phone, "0912 345");
    send(phone);
    LoginView* login = LoginView::create();
    scene()->addChild(login);
    // Having a login view set in the manager is how the code can tell that the player is back at
    // login. The phone popup itself is still open here.
    ui()->loginView = login;
    ASSERT_TRUE(pump(d, [&] { return server.hits("/phone") == 3u; }));
    settle(d, 20);
    EXPECT_EQ(child("paymentOtp"), nullptr);
    // The manager is shared, so it is put back to having no login view before the test ends.
    ui()->loginView = nullptr;
}

// A confirmed password whose popup closed still asks for the money and shows
// the server's message, by the same rule as the top-up popup.
TEST_F(PaymentTest, AConfirmedPasswordWhosePopupClosedStillEndsItsRequest) {
    engine::testing::Driver& d = env.core().driver();
    // Opens the password popup directly with a transaction id, without the phone step.
    ui()->showOTP("T/1");
    engine::Node* otp = child("paymentOtp");
    type(otp, "1234");
    send(otp);
    // Unlike a late answer to a phone number, this one must not be dropped, since the payment has
    // gone through. Its handling therefore can't rely on the popup still being there.
    otp->removeFromParent();
    ASSERT_TRUE(pump(d, [&] { return DispatchEnv::dialogs().size() == 1u; }));
    EXPECT_THAT(DispatchEnv::dialogs(), ElementsAre("done"));
    size_t uag = 0;
    for (const std::string& s : DispatchEnv::sent()) uag += s.find("\"uag\"") != std::string::npos;
    EXPECT_EQ(uag, 1u);
}

}  // namespace
