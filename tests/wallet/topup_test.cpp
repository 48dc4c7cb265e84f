// The top-up popup: channels and operator keys from the configuration, the
// VIP bonus, the store-only layout, and the payment exchanges against the
// local HTTP fixture server (prepaid code, phone payment with its one-time
// password, the web page), including answers that arrive after the close.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "WalletTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "frontend/ConfigKeys.h"
#include "httpfixture/FixtureHttpServer.h"
#include "platform/UrlUtil.h"
#include "ui/GameUIManager.h"
#include "wallet/NTView.h"

namespace {

using ::testing::ElementsAre;

GameConfigManager* config() { return GameConfigManager::getInstance(); }
GameUIManager* ui() { return GameUIManager::getInstance(); }
User* user() { return GamePlayManager::getInstance()->user; }

// The values resurface in the checks: amount and payType as price and t in the page address,
// productId in productIdIAP, and mDisplayAmount as the store channel's price text. price(1,
// 1000000) therefore yields "$1" and "chips_1".
std::shared_ptr<P1Item> price(int32_t amount, int64_t chip, int32_t payType = 3) {
    auto p = std::make_shared<P1Item>();
    p->amount = amount;
    p->chip = chip;
    p->localCurency = "Ks";
    p->mDisplayAmount = "$" + std::to_string(amount);
    p->productId = "chips_" + std::to_string(amount);
    p->payType = payType;
    return p;
}

// env is declared first, so it is built before the server and destroyed after it. The
// configuration is a shared singleton that SetUp fills; a test then changes the lists and flags it
// cares about before open() builds the popup from them.
class TopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server has to run before the templates below can be made from its address. A failed
        // start ends the test here instead of letting every wait run out.
        ASSERT_TRUE(server.start());
        StoreData p1;
        p1.name = "p1";
        p1.pp = {0, 2, 2};
        // The marks choose the payment key of each operator slot: with 2, 0, 1 the popup lists p1,
        // p6, p6 and the middle one is disabled. The phone payment tests swap in {1, 2, 2} to have
        // p6 first.
        p1.pp_mark = {2, 0, 1};
        config()->listStoreData = {p1};
        config()->listUseP = {"sms", "card", "code", "store"};
        config()->listItemPayment = {ItemPayment{ConfigKeys::channel(1), true}, ItemPayment{ConfigKeys::channel(4), true},
                                     ItemPayment{ConfigKeys::channel(5), true},
                                     ItemPayment{ConfigKeys::storeChannel(), true}};
        // Each operator list starts with a different amount, 1000 to 4000, so price=1000 in a
        // request shows that the first list was used. Index 4 holds the store prices.
        for (int i = 0; i < 4; ++i) {
            CardItem card;
            card.items = {price(1000 * (i + 1), 100000), price(5000, 600000)};
            config()->listCardItem[i] = {card};
        }
        CardItem store;
        store.items = {price(1, 1000000)};
        config()->listCardItem[4] = {store};
        config()->isPayP[0] = config()->isPayP[3] = config()->isPayP[4] = true;
        config()->isP7 = true;
        config()->isOpenP = true;  // payments shown: "pp_mark" and "u_p"
        // The templates are read when the player taps, so a test may replace one after open().
        // Pointing all four at the fixture server keeps them on the loopback host, where plain
        // http is accepted.
        config()->u_p = server.url("/page?uid=%uid%&price=%price%&t=%paytype%&s=%sessionid%&l=%logintype%");
        config()->u_ep = server.url("/code?uid=%uid%&code=%code%");
        config()->u_e2p_1 = server.url("/phone?uid=%uid%&price=%price%&tel=%tel%");
        config()->u_e2p_2 = server.url("/otp?tx=%txid%&otp=%otp%");
    }

    NTView* open() {
        NTView* view = NTView::create(EFFECT_NONE);
        env.show(view);
        env.driver().advance(1.f);
        return view;
    }
    void tapTab(NTView* view, const std::string& name) { env.tap(name, view->listViewTab); }
    engine::Node* firstPrice(NTView* view) { return env.find("ntPrice", view->listViewItem); }
    // Until the server saw the request and the client handled its answer
    // (a dialog more, the spinner closed, or an overlay changed).
    void wait(const std::string& path, int hits) {
        // These are snapshots to compare against, so wait() must be called before the answer has
        // been handled; a change already made would not be noticed. The hits argument is a running
        // total for the path, not the number for this call, which is why repeated sends pass 1,
        // then 2, and so on.
        const size_t dialogs = WalletEnv::openDialogs().size();
        const size_t closes = DispatchEnv::spinnerCloses();
        NTView* view = NTView::getInstance();
        // The overlay addresses are compared and never followed, since handling the answer may
        // destroy those nodes while the wait goes on.
        engine::Node* phone = view != nullptr ? view->nodePhone.get() : nullptr;
        engine::Node* otp = view != nullptr ? view->nodeOTP.get() : nullptr;
        env.waitHttp([&] {
            // The server counts a request before the client has dealt with the answer, so reaching
            // the count is necessary but does not end the wait.
            if (server.hits(path) < hits) return false;
            NTView* now = NTView::getInstance();
            return WalletEnv::openDialogs().size() != dialogs || DispatchEnv::spinnerCloses() != closes ||
                   (now != nullptr && (now->nodePhone.get() != phone || now->nodeOTP.get() != otp));
        });
        env.driver().frames(3);
    }

    WalletEnv env;
    testsupport::FixtureHttpServer server;
};

TEST_F(TopUpTest, AWebPaymentTemplateOfAnotherSchemeOpensNothing) {
    const std::pair<const char*, const char*> templates[] = {
        {"javascript:location='https://evil.example/?s=%sessionid%'", "web page refused: javascript:"},
        {"file:///data/data/app/shared_prefs/%uid%.xml", "web page refused: file:"},
        {"intent://pay/%uid%#Intent;scheme=evil;end", "web page refused: intent://pay"},
    };
    NTView* view = open();
    for (const auto& [templ, logged] : templates) {
        SCOPED_TRACE(templ);
        config()->u_p = templ;
        // Both templates are set, so the tap meets a refused one whichever of them it picks.
        config()->u_pp = templ;
        env.core().clearCommands();
        // Emptied in each round, so that the checks below speak about this template's tap and not
        // about a line or command left by an earlier one.
        engine::LogSink::getInstance().clear();
        env.tap(firstPrice(view));
        EXPECT_TRUE(env.core().commandCodes().empty());
        // The log names the scheme, and the host as well for the intent address, but stops there:
        // the file path and the tail of the intent must not appear.
        EXPECT_TRUE(DispatchEnv::logged(logged));
        EXPECT_FALSE(DispatchEnv::logged("shared_prefs"));
        EXPECT_FALSE(DispatchEnv::logged("evil;end"));
    }
}

TEST_F(TopUpTest, TheWebPaymentLineShowsThePagesOriginOnly) {
    config()->u_p = server.url("/pay/%uid%/%price%?s=%sessionid%");
    NTView* view = open();
    env.core().clearCommands();
    engine::LogSink::getInstance().clear();
    env.tap(firstPrice(view));
    ASSERT_EQ(env.core().commandCodes(), std::vector<int>{6957});
    // The expected origin is taken from the unfilled template, which works because its
    // placeholders sit in the path and the query. The test user's id is 77, so a fully logged
    // address would contain /pay/77.
    EXPECT_TRUE(DispatchEnv::logged("=========> link nap " + UrlUtil::originForLog(config()->u_p)));
    EXPECT_FALSE(DispatchEnv::logged("/pay/77"));
}

TEST_F(TopUpTest, OperatorKeysTabsAndTheWebPage) {
    NTView* view = open();
    EXPECT_THAT(config()->listItemPopup, ElementsAre("p1", "p6", "p6"));
    EXPECT_THAT(config()->listItemPopupEnable, ElementsAre(true, false, true));
    ASSERT_EQ(view->listButtonTab.size(), 4u);
    EXPECT_EQ(view->currentPay, "p1");  // the text-message channel with the first key
    EXPECT_EQ(view->listViewItem->getItems().size(), 2u);

    // The page address takes l from the first two letters of this text, FB from FBxyz, and s from
    // the token stored next. The token holds a space and an ampersand because an unescaped
    // ampersand would end the s value early. The key spellings must match the ones the popup
    // reads.
    engine::KeyValueStore::getInstance()->setStringForKey("sesstionID", "FBxyz");
    engine::KeyValueStore::getInstance()->setStringForKey("accestoken", "tok en&1");
    env.core().clearCommands();
    env.tap(firstPrice(view));
    ASSERT_EQ(env.core().commandCodes(), std::vector<int>{6957});
    EXPECT_NE(env.core().commands()[0].find("uid=77&price=1000&t=3&s=tok%20en%261&l=FB"), std::string::npos)
        << env.core().commands()[0];
    EXPECT_FALSE(DispatchEnv::logged("tok en"));
    EXPECT_FALSE(DispatchEnv::logged("price=1000"));

    tapTab(view, ConfigKeys::channel(5));
    EXPECT_EQ(view->currentPay, "easyp");
    EXPECT_TRUE(view->nodeInput->isVisible());
    tapTab(view, ConfigKeys::storeChannel());
    EXPECT_EQ(view->currentPay, "i");
    EXPECT_FALSE(view->bgNote->isVisible());
    env.core().clearCommands();
    env.tap(firstPrice(view));
    // On the store channel a tap records the product and starts with command 8, where the
    // text-message channel sent 6957 with the page address.
    EXPECT_EQ(config()->productIdIAP, "chips_1");
    ASSERT_FALSE(env.core().commandCodes().empty());
    EXPECT_EQ(env.core().commandCodes()[0], 8);
}

TEST_F(TopUpTest, ShortOrUnknownOperatorListsAndMissingBonus) {
    // One mark for three slots is too short to use: all three keys become p6, and building the
    // popup also turns isPayP[0] off. With isP7 cleared as well no channel is left, so the item
    // list is not even created.
    config()->listStoreData[0].pp_mark = {2};
    config()->isPayP[3] = config()->isPayP[4] = false;
    config()->isP7 = false;
    NTView* view = open();
    EXPECT_THAT(config()->listItemPopup, ElementsAre("p6", "p6", "p6"));
    EXPECT_FALSE(config()->isPayP[0]);
    EXPECT_FALSE(view->isShowLayout);  // only the header and balance
    EXPECT_EQ(view->listViewItem, nullptr);
}

TEST_F(TopUpTest, OperatorValuesOutsideTheRangeLeaveNoPaymentMethod) {
    WalletEnv& fresh = env;
    // Marks outside the known values give no key at all. currentPay stays empty while the price
    // list is still drawn, so a price can be tapped and must then send no command and open no
    // overlay.
    config()->listStoreData[0].pp_mark = {5, 7, 9};
    config()->isPayP[0] = true;
    BenefitItem bonus;
    bonus.des_en = " % Bonus Payment";
    bonus.vipBonus = {0, 5, 10, 20};
    config()->listBenefitItem = {bonus};
    // The level is an index into vipBonus. 9 lies past its four entries, so the bonus has to
    // become 0 instead of being read from beyond the end.
    user()->vip = 9;  // past the bonus list
    NTView* again = NTView::create(EFFECT_NONE);
    fresh.show(again);
    EXPECT_TRUE(config()->listItemPopup.empty());
    EXPECT_EQ(again->currentPay, "");
    EXPECT_EQ(again->bonusVip, 0);
    fresh.core().clearCommands();
    fresh.tap(fresh.find("ntPrice", again->listViewItem));
    EXPECT_TRUE(fresh.core().commands().empty());
    EXPECT_EQ(fresh.findAll("ntOtp").size() + fresh.findAll("ntPhone").size(), 0u);
}

TEST_F(TopUpTest, VipBonusAndStoreOnlyLayout) {
    BenefitItem bonus;
    bonus.des_en = " % Bonus Payment";
    bonus.vipBonus = {0, 5, 10, 20};
    config()->listBenefitItem = {bonus};
    // Level 3 picks the fourth entry, 20 percent, so the store's 1000000 chips are shown as
    // 1,200,000.
    user()->vip = 3;
    // isP7 stays true from SetUp, which leaves the store as the sole channel; clearing it too
    // would give the header-only popup of the short-list test.
    config()->isPayP[0] = config()->isPayP[3] = config()->isPayP[4] = false;
    NTView* view = open();
    EXPECT_EQ(view->currentPay, "i");
    EXPECT_FALSE(view->bgLeft->isVisible());
    EXPECT_NE(env.driver().findByText("1,200,000", view->listViewItem), nullptr);
    EXPECT_NE(env.driver().findByText("$1", view->listViewItem), nullptr);  // store price text
}

TEST_F(TopUpTest, PrepaidCodeAnswers) {
    NTView* view = open();
    tapTab(view, ConfigKeys::channel(5));
    env.tap("ntCodeSend", view);  // empty code
    EXPECT_EQ(DispatchEnv::dialogs().back(), DispatchEnv::missing("error_empty"));
    env.pressDialog();
    EXPECT_EQ(server.hits("/code"), 0);

    struct Case {
        int status;
        const char* body;
        const char* dialog;  // "" for none
        // True just for the text "00". The number 0 shows its message but pays nothing, a failed
        // HTTP status gives a fixed message, and a body that is not JSON gives no dialog at all;
        // in that case the closing spinner is what wait() notices.
        bool paid;
    } cases[] = {{200, R"({"status":"01","msg":"used"})", "used", false},
                 {500, "", "Not Invalid!", false},
                 {200, "<html>", "", false},
                 {200, R"({"status":0,"msg":"x"})", "x", false},  // "status" compared as text
                 {200, R"({"status":"00","msg":"thanks"})", "thanks", true}};
    int hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.serve("/code", c.body, c.status);
        env.newRequests();
        view->editCode->setText("AB &1");
        env.tap("ntCodeSend", view);
        // The box empties as soon as the request is out, before its answer, so each case has to
        // fill it again.
        EXPECT_EQ(view->editCode->getText(), "");
        wait("/code", ++hits);
        EXPECT_NE(server.lastQuery("/code").find("uid=77&code=AB%20%261"), std::string::npos);
        if (*c.dialog != '\0') {
            EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{c.dialog});
            env.pressDialog();
        } else {
            EXPECT_TRUE(WalletEnv::openDialogs().empty());
        }
        EXPECT_EQ(view->isPaid, c.paid);
        EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), c.paid ? 1u : 0u);
    }
    EXPECT_FALSE(DispatchEnv::logged("AB &1"));
    EXPECT_FALSE(DispatchEnv::logged("AB%20"));

    // Closing after a confirmed payment of an offer asks for the offers.
    config()->isBuyOffer = true;
    config()->isShowWebViewPay = true;
    // isPaid is still set from the last case, so closing asks for the balance once more, and
    // isBuyOffer adds the payPkg request. Both configuration flags are then reset, so they do not
    // carry over to the next popup.
    view->onBack({});
    const std::vector<std::string> sent = env.newRequests();
    EXPECT_EQ(countWith(sent, R"({"evt":"uag"})"), 1u);
    EXPECT_EQ(countWith(sent, R"({"evt":"payPkg"})"), 1u);
    EXPECT_FALSE(config()->isBuyOffer);
    EXPECT_FALSE(config()->isShowWebViewPay);
    EXPECT_EQ(NTView::getInstance(), nullptr);
}

TEST_F(TopUpTest, PhonePaymentWithOneTimePassword) {
    // With p6 as the current key a price opens the phone overlay, where p1 opened the web page.
    config()->listStoreData[0].pp_mark = {1, 2, 2};  // first key "p6"
    NTView* view = open();
    EXPECT_EQ(view->currentPay, "p6");
    env.tap(firstPrice(view));
    ASSERT_NE(view->nodePhone, nullptr);
    env.tap("ntOverlaySend", view->nodePhone);  // empty number: nothing
    env.driver().frames(5);
    EXPECT_EQ(server.hits("/phone"), 0);

    // The HTTP exchange succeeds and the refusal is in the body, so the decision rests on the
    // body's "status". The overlay stays open and keeps the number, which lets the second send go
    // out without typing it again.
    server.serve("/phone", R"({"status":"500","detail":"busy"})");
    view->editPhone->setText("0912 345&");
    env.tap("ntOverlaySend", view->nodePhone);
    wait("/phone", 1);
    EXPECT_EQ(DispatchEnv::dialogs().back(), "busy");
    env.pressDialog();
    EXPECT_NE(view->nodePhone, nullptr);
    EXPECT_NE(server.lastQuery("/phone").find("price=1000&tel=0912%20345%26"), std::string::npos);

    // The txid of this answer has to reach the password request. Its slash checks the escaping on
    // the way, T/1 becoming T%2F1.
    server.serve("/phone", R"({"status":"200","txid":"T/1","detail":"sent"})");
    env.tap("ntOverlaySend", view->nodePhone);
    wait("/phone", 2);
    EXPECT_EQ(view->nodePhone, nullptr);
    ASSERT_NE(view->nodeOTP, nullptr);

    server.serve("/otp", R"({"status":200,"detail":"number"})");  // not text: refused
    view->editOTP->setText("1234");
    env.tap("ntOverlaySend", view->nodeOTP);
    wait("/otp", 1);
    EXPECT_NE(view->nodeOTP, nullptr);
    EXPECT_FALSE(view->isPaid);
    env.pressDialog();
    EXPECT_NE(server.lastQuery("/otp").find("tx=T%2F1&otp=1234"), std::string::npos);

    server.serve("/otp", R"({"status":"200","detail":"paid"})");
    env.newRequests();
    env.tap("ntOverlaySend", view->nodeOTP);
    wait("/otp", 2);
    EXPECT_EQ(view->nodeOTP, nullptr);
    EXPECT_TRUE(view->isPaid);
    EXPECT_EQ(DispatchEnv::dialogs().back(), "paid");
    EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), 1u);
    // The number is looked for both as typed and escaped, because a logged request address would
    // hold the escaped form.
    for (const char* secret : {"0912 345", "0912%20345", "1234", "T/1"}) EXPECT_FALSE(DispatchEnv::logged(secret)) << secret;
}

// An answer whose popup closed or was replaced still ends its request: the
// spinner closes, a payment sends "uag", the message shows. Only the gone
// popup's own state is left alone.
TEST_F(TopUpTest, AnAnswerWhosePopupIsGoneStillEndsItsRequest) {
    env.openHome();
    server.serve("/code", R"({"status":"00","msg":"late"})");
    // The popup can go away in two ways during a request: the player closes it, or addPopupNT()
    // puts a new one in its place. Both rounds use the same server, so the second waits for a
    // total of 2 hits.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "closed");
        ui()->addPopupNT();
        NTView* view = NTView::getInstance();
        ASSERT_NE(view, nullptr);
        env.driver().advance(1.f);
        tapTab(view, ConfigKeys::channel(5));
        view->editCode->setText("C1");
        // No frame after the tap: the answer cannot come in before the close.
        ASSERT_TRUE(env.driver().tap(env.find("ntCodeSend", view)));
        ASSERT_NE(ui()->progressLayer, nullptr);
        if (replaced) {
            // Held while compared, so a new popup cannot take the old one's address.
            engine::RefPtr<NTView> before(view);
            ui()->addPopupNT();  // the configuration reload reopens the popup
            ASSERT_NE(NTView::getInstance(), before.get());
            // Dropping this reference before the wait stops the test itself from keeping the old
            // popup alive, which is the situation the answer has to cope with.
            before.reset();
        } else {
            view->onBack({});  // closing with its slide-out
            ASSERT_TRUE(view->isClosing());
        }
        // Requests sent while the popup was opened and closed are cleared, so the single "uag"
        // counted below comes from the answer.
        env.newRequests();
        wait("/code", replaced ? 2 : 1);
        EXPECT_EQ(ui()->progressLayer, nullptr);
        EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), 1u);
        EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"late"});
        env.pressDialog();
        if (NTView* fresh = NTView::getInstance()) {
            EXPECT_FALSE(fresh->isPaid);  // paid in the popup that was replaced
            fresh->onBack({});
        }
        env.driver().advance(21.f);  // no "low_network" warning from a spinner left up
        EXPECT_TRUE(WalletEnv::openDialogs().empty());
    }

    // The one-time-password answer after the player closed the overlay and the popup.
    config()->listStoreData[0].pp_mark = {1, 2, 2};
    server.serve("/phone", R"({"status":"200","txid":"T1","detail":"sent"})");
    server.serve("/otp", R"({"status":"200","detail":"paid"})");
    NTView* view = open();
    env.tap(firstPrice(view));
    view->editPhone->setText("0912");
    env.tap("ntOverlaySend", view->nodePhone);
    wait("/phone", 1);
    ASSERT_NE(view->nodeOTP, nullptr);
    view->editOTP->setText("1234");
    ASSERT_TRUE(env.driver().tap(env.find("ntOverlaySend", view->nodeOTP)));
    view->nodeOTP->removeFromParent();  // the overlay's close, then the popup's
    view->onBack({});
    env.newRequests();
    wait("/otp", 1);
    EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), 1u);
    EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"paid"});
}

// A late code answer closes only the spinner its request opened, not one
// that a later request put up after that spinner had gone.
TEST_F(TopUpTest, ALateCodeAnswerLeavesALaterSpinnerUp) {
    env.openHome();
    server.serve("/code", R"({"status":"01","msg":"late"})");
    NTView* view = open();
    tapTab(view, ConfigKeys::channel(5));
    view->editCode->setText("C1");
    ASSERT_TRUE(env.driver().tap(env.find("ntCodeSend", view)));
    ASSERT_NE(ui()->progressLayer, nullptr);
    view->onBack({});
    ui()->closeProgressLayer();            // closed by another answer meanwhile
    ui()->showProgressLayer(false, 20.f);  // and another request's spinner is up
    // The later spinner is expected to stay up, so no spinner close can end this wait; the "late"
    // dialog does.
    wait("/code", 1);
    EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"late"});
    EXPECT_NE(ui()->progressLayer, nullptr);
    ui()->closeProgressLayer();
}

// A code answer that comes back on the login screen of a reconnect shows its
// message and sends no "uag": the next login brings the balance.
TEST_F(TopUpTest, ACodeAnswerOnTheLoginScreenSendsNoBalanceRequest) {
    env.attachShell();
    ui()->showGameList();
    server.serve("/code", R"({"status":"00","msg":"late"})");
    ui()->addPopupNT();
    NTView* view = NTView::getInstance();
    ASSERT_NE(view, nullptr);
    env.driver().advance(1.f);
    tapTab(view, ConfigKeys::channel(5));
    view->editCode->setText("C1");
    ASSERT_TRUE(env.driver().tap(env.find("ntCodeSend", view)));
    ui()->reconnectGame();
    ASSERT_NE(ui()->loginView, nullptr);
    env.newRequests();
    wait("/code", 1);
    EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"late"});
    EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), 0u);
    // The spinner and the reconnect retry are stopped by hand, so that neither is left running
    // after the test.
    ui()->closeProgressLayer();
    ui()->stopReconnectRetry();
}

// An overlay's send does nothing while its request is out, as in the
// shell's own phone payment: a double tap pays and asks for the money once.
TEST_F(TopUpTest, AnOverlaySendTappedTwiceSendsOnce) {
    config()->listStoreData[0].pp_mark = {1, 2, 2};
    server.serve("/phone", R"({"status":"200","txid":"T1","detail":"sent"})");
    server.serve("/otp", R"({"status":"200","detail":"paid"})");
    NTView* view = open();
    env.tap(firstPrice(view));
    view->editPhone->setText("0912");
    env.tap("ntOverlaySend", view->nodePhone);
    wait("/phone", 1);
    ASSERT_NE(view->nodeOTP, nullptr);
    view->editOTP->setText("1234");
    engine::Node* send = env.find("ntOverlaySend", view->nodeOTP);
    env.newRequests();
    // Driver taps run no frame, so the second one lands while the first request is still waiting.
    // The pending count must then be 1, and not 2.
    ASSERT_TRUE(env.driver().tap(send));
    ASSERT_TRUE(env.driver().tap(send));
    // No frame yet, so no answer has come back: what is out was sent.
    EXPECT_EQ(engine::network::HttpClient::getInstance()->getPendingCount(), 1u);
    wait("/otp", 1);
    EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"uag"})"), 1u);
    EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"paid"});
}

// A code the client refuses to send stays in the box and the failure shows.
TEST_F(TopUpTest, ACodeThatCannotGoOutStaysInTheBox) {
    // The host is neither loopback nor reached over https, so the client turns the request down at
    // once. The box is emptied only for a request that went out, which spares the player typing
    // the code again.
    config()->u_ep = "http://203.0.113.9/code?uid=%uid%&code=%code%";
    NTView* view = open();
    tapTab(view, ConfigKeys::channel(5));
    view->editCode->setText("C1");
    env.tap("ntCodeSend", view);
    EXPECT_EQ(view->editCode->getText(), "C1");
    EXPECT_EQ(WalletEnv::openDialogs(), std::vector<std::string>{"Not Invalid!"});
    EXPECT_EQ(ui()->progressLayer, nullptr);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TopUpTest, MerchantAgentsOpenOnlyWebLinksAndDial) {
    config()->listUseP.push_back("agents");
    config()->listItemPayment.push_back(ItemPayment{ConfigKeys::agencyChannel(), true});
    config()->is_bl_fb = true;
    // Each agent has one usable contact: the first a phone number and a link that is not a web
    // address, the second a web link and an empty number. The four taps below therefore yield one
    // opened link and one call.
    config()->listDTInfoA = {DTInfoA{"1", "A", "0912", "intent://x"}, DTInfoA{"2", "B", "", "https://m.example/b"}};
    NTView* view = open();
    const std::string pay = view->currentPay;
    tapTab(view, ConfigKeys::agencyChannel());
    EXPECT_EQ(view->currentPay, pay);  // the merchant channel keeps the payment method
    env.driver().advance(1.f);         // the sixth row would start at 0.9 s
    std::vector<engine::Node*> messages = env.findAll("agentMessage", view->listViewItem);
    std::vector<engine::Node*> calls = env.findAll("agentCall", view->listViewItem);
    ASSERT_EQ(messages.size(), 2u);
    LinkRecorder links;
    env.core().clearCommands();
    env.tap(messages[0]);
    env.tap(messages[1]);
    env.tap(calls[1]);
    EXPECT_EQ(links.getOpenedURLs(), std::vector<std::string>{"https://m.example/b"});
    EXPECT_TRUE(env.core().commands().empty());
    env.tap(calls[0]);
    EXPECT_EQ(env.core().commandCodes(), std::vector<int>{69});
}

TEST_F(TopUpTest, PaymentRequestsGoOnlyToPaymentHosts) {
    config()->u_ep = "http://203.0.113.9/code?uid=%uid%&code=%code%";  // plain http, not loopback
    NTView* view = open();
    tapTab(view, ConfigKeys::channel(5));
    view->editCode->setText("C1");
    env.tap("ntCodeSend", view);
    env.driver().advance(0.5f);
    EXPECT_TRUE(DispatchEnv::logged("payment request not sent"));
    EXPECT_EQ(server.requestCount(), 0u);

    // A template that puts the code in the path: the refusal names the host only.
    config()->u_ep = "http://203.0.113.9/code/%code%";
    view->editCode->setText("PIN8642");
    env.tap("ntCodeSend", view);
    env.driver().advance(0.5f);
    // The blank after the host is part of the check: had the path been logged too, a slash would
    // stand in its place.
    EXPECT_TRUE(DispatchEnv::logged("payment request not sent: http://203.0.113.9 "));
    EXPECT_FALSE(DispatchEnv::logged("PIN8642"));
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
