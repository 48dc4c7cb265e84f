// Banners from the "banner" message through the popup chain, the banner
// views and the carousel, with their "actionBanner" events, against a local
// HTTP server for the pictures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Application.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WebView.h"
#include "frontend/GameListView.h"
#include "platform/JsonUtil.h"
#include "social/NotiView.h"
#include "table/GameView.h"
#include "ui/BannerView.h"
#include "ui/BannerViewManager.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/NTView.h"

namespace {

// "selectG2" requests sent for the game.
size_t selectGameSent(int gameId) {
    // The whole sent line is compared, so key order and spacing count: for 8802 it must be exactly
    // {"evt":"selectG2","gameid":8802}. A request with one more field would not be counted.
    const std::string wanted = R"({"evt":"selectG2","gameid":)" + std::to_string(gameId) + "}";
    size_t n = 0;
    for (const std::string& line : DispatchEnv::sent()) n += line == wanted ? 1 : 0;
    return n;
}

using mediatest::pump;
using mediatest::settle;
using ::testing::ElementsAre;

// Shortcuts that look the object up on each call. The scene must not be cached by a test, because
// one test here replaces the running scene halfway.
GameUIManager* ui() { return GameUIManager::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

// Records opened links.
class LinkRecorder : public engine::Application {
public:
    // The lifecycle hooks have nothing to do here. The links the tests compare are read back
    // through getOpenedURLs, which comes from the base class.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// "action:id" of every "actionBanner" event, oldest first.
std::vector<std::string> events() {
    // Events are read back from the log, not from a socket: the text after the marker is parsed as
    // JSON, and lines that do not parse or carry another event are skipped. A line ending in
    // {"event":"actionBanner","action":"close","id":"b1"} gives "close:b1". Nothing is cleared
    // between calls, so an expectation lists what was logged so far, not just the last step.
    std::vector<std::string> out;
    const std::string marker = "emitSIOWithMapData: ";
    for (const std::string& line : engine::LogSink::getInstance().lines()) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        rapidjson::Document doc;
        if (!JsonUtil::parse(line.substr(at + marker.size()), doc)) continue;
        if (JsonUtil::getString(doc, "event") != "actionBanner") continue;
        out.push_back(JsonUtil::getString(doc, "action") + ":" + JsonUtil::getString(doc, "id"));
    }
    return out;
}

// Popup banners on the running scene, in the scene's order.
std::vector<BannerView*> shownPopups() {
    // Only direct children of the scene are looked at, so banners held inside the carousel do not
    // count as popups. The pointers are plain ones: a test that needs a view after it leaves the
    // scene has to take a RefPtr first.
    std::vector<BannerView*> out;
    for (engine::Node* child : scene()->getChildren())
        if (auto* v = dynamic_cast<BannerView*>(child)) out.push_back(v);
    return out;
}

// Fixture for banners fed in as messages. A test builds the JSON with entry and button, hands it
// to the UI with message, steps the engine until the views have settled, then calls the click
// handlers and compares the views, the lists and the logged events.
class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.show(ui());  // the shell's timers run while it is on the scene
        // Before login a message is only recorded and no view is created, so tests that expect
        // banners need this flag. MessagesBeforeLoginAreKeptNotShown turns it off again.
        GamePlayManager::getInstance()->isLogin = true;
        // The sizes matter to the layout test: 500 x 300 is shown at scale 1, while 1874 x 1304 is
        // scaled down to 0.4.
        server.setPicture("/small.png", 500, 300);
        server.setPicture("/big.png", 1874, 1304);
        server.setPicture("/btn.png", 40, 20);
        // Two kinds of failure: here the request itself is answered with 404, while the next one
        // succeeds with bytes that are no picture and fails only when decoded.
        server.set("/missing.png", {404, "", "image/png"});
        server.set("/bad.png", {200, "garbage", "image/png"});
        mediatest::writeUiPictures(env.core().assets());
    }

    // A banner entry as the sender writes it.
    std::string entry(const std::string& id, const std::string& picture, bool onList, bool isClose = true,
                      const std::string& buttons = "[]", const std::string& extra = "") {
        // The arguments are pasted into the JSON without escaping, so they must not contain
        // quotes. An empty picture stays an empty urlImg instead of becoming the server's root
        // address. The extra text follows the last value directly, so it has to start with its own
        // comma, as in ,"isShowGameView":true.
        return R"({"_id":"_)" + id + R"(","id":")" + id + R"(","title":"t","urlImg":")" +
               (picture.empty() ? "" : server.url(picture)) + R"(","isViewAgain":false,"isOnList":)" +
               (onList ? "true" : "false") + R"(,"isClose":)" + (isClose ? "true" : "false") +
               R"(,"arrButton":)" + buttons + extra + "}";
    }
    std::string button(const std::string& type, const std::string& link = "", int gameId = 0,
                       const std::string& picture = "/btn.png") {
        // The position is fixed at 0.5, 0.5, the middle of the picture, which the layout test
        // relies on. The link goes in unescaped, and the button picture is always taken from the
        // local server.
        return R"({"type":")" + type + R"(","urlBtn":")" + server.url(picture) + R"(","urlLink":")" + link +
               R"(","gameID":)" + std::to_string(gameId) + R"(,"pos":[0.5,0.5]})";
    }
    void message(const std::string& entries) {
        rapidjson::Document doc;
        // The entries are wrapped into an array here, so callers join them with commas only. A
        // failed ASSERT leaves just this helper, not the calling test, so broken JSON shows up as
        // a failure here and then usually as a wait that never ends well.
        ASSERT_TRUE(JsonUtil::parse("[" + entries + "]", doc));
        ui()->handleBannerSIO(doc);
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    // Waits until every created view has loaded or failed.
    bool loaded() {
        // True at once when no view exists, and true again between two links of the chain, because
        // a view is created only after the one before it has settled. Tests that expect several
        // views therefore first wait for the number of created views and call this afterwards.
        return pump(driver(), [] {
            for (const auto& v : ui()->listBannerCreated)
                if (!v->isLaidOut && !v->hasFailed) return false;
            return true;
        });
    }
    // Calls the click handler directly, without going through touch dispatch, so the result does
    // not depend on where the button lies or what covers it.
    void tapButton(BannerView* v, size_t i) { v->onClickButton(v->listBtn.at(i)); }

    // Members are built in this order and destroyed in reverse: the application exists before the
    // environment starts and outlives it, and the server, built last, goes first.
    LinkRecorder app;
    DispatchEnv env;
    mediatest::Server server;
};

TEST_F(BannerTest, PopupBannersShowOneAtATimeInOrder) {
    message(entry("b1", "/small.png", false) + "," + entry("b2", "/missing.png", false) + "," +
            entry("b3", "/bad.png", false) + "," + entry("b4", "", false) + "," + entry("b5", "/small.png", false));
    // This first wait can end while later entries have no view yet. The count of four is awaited
    // next, and then loading is awaited again for the views created in the meantime.
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 4u; }));
    ASSERT_TRUE(loaded());
    // No view for the empty picture; the failures are skipped without a gap.
    EXPECT_EQ(ui()->listBannerCreated.size(), 4u);
    ASSERT_EQ(shownPopups().size(), 1u);
    BannerView* first = shownPopups()[0];
    EXPECT_EQ(first->bannerData->id, "b1");
    EXPECT_EQ(first->getLocalZOrder(), 2147483646);
    EXPECT_EQ(first->getTag(), 111114);
    // The waiting list does not include the banner on screen. Of the five entries b1 is shown, b2
    // and b3 failed and b4 never got a view, which leaves b5 alone.
    ASSERT_EQ(ui()->listBannerPopup.size(), 1u);
    EXPECT_EQ(ui()->listBannerPopup[0]->bannerData->id, "b5");

    // Closing the first shows the next.
    first->onClose(first->btnClose);
    // The close needs some engine time. After half a second the first banner is off the scene and
    // the next one has taken its place.
    driver().advance(0.5f);
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "b5");
    EXPECT_THAT(events(), ElementsAre("close:b1"));
    EXPECT_TRUE(ui()->listBannerPopup.empty());
    ui()->showBanner(true);  // no effect
    EXPECT_EQ(ui()->listBannerCreated.size(), 4u);
}

TEST_F(BannerTest, ManyMessagesHoldOnlyTheViewsStillNeeded) {
    const std::string three =
        entry("b1", "/small.png", false) + "," + entry("b2", "/missing.png", false) + "," + entry("b3", "/small.png", false);
    for (int i = 0; i < 300; ++i) {
        message(three);
        ASSERT_TRUE(loaded()) << "message " << i;
        // At most the views of the last message and the one on screen.
        ASSERT_LE(ui()->listBannerCreated.size(), 4u) << "message " << i;
    }
    ASSERT_EQ(shownPopups().size(), 1u);
    // The extra reference keeps the view alive after it leaves the scene, so its count can still
    // be read. A count of 1 at the end then proves that no UI list holds it.
    engine::RefPtr<BannerView> closed(shownPopups()[0]);
    // A banner closed is let go at the next message.
    closed->onClose(closed->btnClose);
    driver().advance(0.5f);
    ASSERT_EQ(closed->getParent(), nullptr);
    // The picture is missing on purpose: this message only has to trigger the clean-up, without
    // putting another new banner on screen.
    message(entry("b9", "/missing.png", false));
    EXPECT_EQ(closed->getReferenceCount(), 1u);  // only this test holds it now
}

TEST_F(BannerTest, MessagesBeforeLoginAreKeptNotShown) {
    GamePlayManager::getInstance()->isLogin = false;
    message(entry("b1", "/small.png", false) + "," + entry("c1", "/small.png", true));
    EXPECT_TRUE(ui()->listBannerCreated.empty());
    // The two records are split by isOnList: b1 goes to the popup list and c1 to the carousel
    // list. The next message replaces the popup record instead of adding to it, so the size stays
    // 1 while the id becomes b2.
    EXPECT_EQ(config()->listBannerPopup.size(), 1u);
    EXPECT_EQ(config()->listBannerList.size(), 1u);
    // A message without carousel banners keeps the carousel records.
    message(entry("b2", "/small.png", false));
    EXPECT_EQ(config()->listBannerList.size(), 1u);
    EXPECT_EQ(config()->listBannerPopup.size(), 1u);
    EXPECT_EQ(config()->listBannerPopup[0]->id, "b2");
    // Wrong shapes: logged and ignored.
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse(R"([3, "x", {"id":"b9","isOnList":true,"urlImg":5}])", doc));
    ui()->handleBannerSIO(doc);
    EXPECT_TRUE(DispatchEnv::logged("banner message: banner entry 0 is not an object (ignored)"));
    // The third entry is an object, so it is recorded even though its urlImg is a number. Being a
    // carousel entry it replaces c1, which is why the size is still 1 and the id is now b9.
    EXPECT_EQ(config()->listBannerList.size(), 1u);
    EXPECT_EQ(config()->listBannerList[0]->id, "b9");
}

TEST_F(BannerTest, ViewLayoutScaleAndOneFailureOnly) {
    message(entry("big", "/big.png", false, true, "[" + button("ok") + "]") + "," +
            entry("twice", "/missing.png", false, true, "[" + button("ok", "", 0, "/missing.png") + "]") + "," +
            entry("last", "/small.png", false));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 3u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 20);
    // The view whose button and picture both fail moved the chain once.
    EXPECT_EQ(ui()->listBannerCreated.size(), 3u);
    BannerView* big = ui()->listBannerCreated[0].get();
    // The content size is reported with the scale applied: 1874 x 0.4 gives a width of 749.6.
    EXPECT_NEAR(big->scaleX, 0.4f, 1e-5);
    EXPECT_NEAR(big->getContentSize().width, 1874.f * 0.4f, 0.01f);
    // The button sits at the picture's centre whatever the scale.
    EXPECT_FLOAT_EQ(big->listBtn[0]->getPositionX(), 937.f);
    EXPECT_FLOAT_EQ(big->listBtn[0]->getPositionY(), 652.f);
    EXPECT_NEAR(ui()->listBannerCreated[2]->scaleX, 1.f, 1e-6);
    EXPECT_TRUE(ui()->listBannerCreated[1]->hasFailed);
    // A failure reported after the layout is ignored.
    const size_t created = ui()->listBannerCreated.size();
    big->createTexture(server.url("/nothing.png"), "0", 1);
    EXPECT_EQ(ui()->listBannerCreated.size(), created);
}

TEST_F(BannerTest, PopupButtonActions) {
    GameListView* home = env.openHome();
    // The id is listed twice so that a start made once per list entry would send two requests. The
    // check further down expects exactly one.
    GamePlayManager::getInstance()->listGameIdShown = {8802, 8802};
    // With money and the game on the server in use, "playnow" selects it there.
    GamePlayManager::getInstance()->user->ag = 1000;
    GamePlayManager::getInstance()->curGameIp = "10.0.0.1";
    ServerIP server8802;
    server8802.id = 8802;
    server8802.ip = "10.0.0.1";
    GameConfigManager::getInstance()->ip_list = {server8802};
    message(entry("u1", "/small.png", false, true, "[" + button("update", "https://shop.test/a") + "]") + "," +
            entry("u2", "/small.png", false, false, "[" + button("update", "market://details?id=x") + "]") + "," +
            entry("w1", "/small.png", false) + "," +
            entry("p1", "/small.png", false, true, "[" + button("playnow", "", 9999) + "]") + "," +
            entry("p2", "/small.png", false, true, "[" + button("playnow", "", 8802) + "]") + "," +
            entry("l1", "/small.png", false, true, "[" + button("openlink", "javascript:alert(1)") + "]"));
    // Six views in message order: u1, u2, w1, p1, p2, l1. The indices 3 to 5 used below depend on
    // this order.
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 6u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 10);

    // "update" with isClose: the link opens, the banner stays.
    ASSERT_EQ(shownPopups().size(), 1u);
    tapButton(shownPopups()[0], 0);
    EXPECT_THAT(app.getOpenedURLs(), ElementsAre("https://shop.test/a"));
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "u1");
    shownPopups()[0]->onClose(shownPopups()[0]->btnClose);
    driver().advance(0.5f);

    // "update" without isClose: closes and drops the waiting popups.
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "u2");
    tapButton(shownPopups()[0], 0);
    EXPECT_THAT(app.getOpenedURLs(), ElementsAre("https://shop.test/a", "market://details?id=x"));
    EXPECT_TRUE(shownPopups().empty());
    EXPECT_TRUE(ui()->listBannerPopup.empty());
    // A banner closed by its own button logs the click but no "close", as u2 shows. Each popup
    // that was still waiting logs "notshow" in queue order.
    EXPECT_THAT(events(), ElementsAre("click:u1", "close:u1", "click:u2", "notshow:w1", "notshow:p1", "notshow:p2",
                                      "notshow:l1"));
    // Longer than the 2 s after which a next popup may follow, so a show that was still scheduled
    // would be noticed here.
    driver().advance(2.5f);
    EXPECT_TRUE(shownPopups().empty());

    // "playnow" of an unlisted game: the next popup at once; a listed game
    // starts once even when listed twice.
    ui()->listBannerPopup.clear();
    // The queue was dropped by u2, so it is rebuilt by hand from the views still held as created:
    // p1, p2 and l1. The showing flag is cleared as well, to start from the state with no popup on
    // screen.
    for (size_t i = 3; i < 6; ++i) ui()->listBannerPopup.push_back(ui()->listBannerCreated[i]);
    ui()->isShowingBanner = false;
    ui()->showAllBannerView();
    ASSERT_EQ(shownPopups().size(), 1u);
    // This is p1, whose game 9999 is not in the shown list. No time is stepped before the next
    // check, so p2 has to appear within the tap itself.
    tapButton(shownPopups()[0], 0);
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "p2");
    tapButton(shownPopups()[0], 0);
    EXPECT_EQ(selectGameSent(8802), 1u);
    EXPECT_TRUE(GamePlayManager::getInstance()->isPlayFromBanner);
    EXPECT_TRUE(shownPopups().empty());
    // Starting the game left no popup on screen and l1 still queued, so the chain is set going
    // again by hand.
    ui()->isShowingBanner = false;
    ui()->showAllBannerView();

    // "openlink" to another scheme: not opened; the next popup after 2 s.
    ASSERT_EQ(shownPopups().size(), 1u);
    tapButton(shownPopups()[0], 0);
    // Still the two links opened by the "update" buttons; the refused one adds nothing.
    EXPECT_EQ(app.getOpenedURLs().size(), 2u);
    EXPECT_TRUE(DispatchEnv::logged("banner link refused: javascript:"));
    (void)home;
}

TEST_F(BannerTest, PlayNowWithoutAHomeScreenStartsNothing) {
    // As after a reconnect: the banner stays on the scene, the home is gone.
    GamePlayManager::getInstance()->listGameIdShown = {8802};
    // The game is listed, so this is not the unlisted case of p1 in PopupButtonActions. Both the
    // flag and the request have to stay untouched.
    message(entry("p1", "/small.png", false, true, "[" + button("playnow", "", 8802) + "]"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    tapButton(shownPopups()[0], 0);
    EXPECT_FALSE(GamePlayManager::getInstance()->isPlayFromBanner);
    EXPECT_EQ(selectGameSent(8802), 0u);
}

TEST_F(BannerTest, AMessageMidChainReplacesTheChain) {
    for (const char* p : {"/o1.png", "/o2.png", "/n1.png", "/n2.png"}) server.setPicture(p, 500, 300);
    message(entry("old1", "/o1.png", false) + "," + entry("old2", "/o2.png", false));
    message(entry("new1", "/n1.png", false) + "," + entry("new2", "/n2.png", false));
    // Both messages arrive before any picture has loaded. By then old1 has its view, so it counts
    // among the three, while old2 was still waiting for its turn and never gets one. Old1 finishes
    // loading but is neither shown nor queued.
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 3u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 10);
    std::vector<std::string> created;
    for (const auto& v : ui()->listBannerCreated) created.push_back(v->bannerData->id);
    EXPECT_THAT(created, ElementsAre("old1", "new1", "new2"));
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "new1");
    ASSERT_EQ(ui()->listBannerPopup.size(), 1u);
    EXPECT_EQ(ui()->listBannerPopup[0]->bannerData->id, "new2");
}

TEST_F(BannerTest, APopupTakenOffScreenOtherwiseLetsTheNextShow) {
    message(entry("s1", "/small.png", false));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    shownPopups()[0]->removeFromParent();  // not through its close
    // Checked without a step in between: the flag has to drop during the removal itself, otherwise
    // s2 would find a banner still marked as showing and wait.
    EXPECT_FALSE(ui()->isShowingBanner);
    message(entry("s2", "/small.png", false));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "s2");
    // A scene change takes it with the old scene.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The scene change gets one step to take effect before the flag is read.
    driver().step();
    EXPECT_FALSE(ui()->isShowingBanner);
}

TEST_F(BannerTest, TopUpButtonOpensTheShopUnlessItIsOpen) {
    GameListView* home = env.openHome();
    ui()->addPopupNT();
    engine::TreePtr<NTView> open = NTView::getInstance();
    message(entry("m1", "/small.png", false, true, "[" + button("pm") + "]") + "," + entry("w1", "/small.png", false));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    tapButton(shownPopups()[0], 0);
    EXPECT_TRUE(shownPopups().empty());
    EXPECT_TRUE(ui()->listBannerPopup.empty());  // the waiting popups are dropped
    EXPECT_EQ(NTView::getInstance(), open);      // the open shop is kept

    // The open shop has to go first, or the second tap would again only keep it and never reach
    // the code that opens one.
    open->removeFromParent();
    message(entry("m2", "/small.png", false, true, "[" + button("pm") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    tapButton(shownPopups()[0], 0);
    ASSERT_NE(NTView::getInstance(), nullptr);
    EXPECT_EQ(NTView::getInstance()->getParent(), home);
    EXPECT_EQ(GamePlayManager::getInstance()->curView, 2);
    // Neither top-up tap logs a "close". Only w1 was waiting at the first tap, so there is a
    // single "notshow", and m2 had nothing behind it.
    EXPECT_THAT(events(), ElementsAre("click:m1", "notshow:w1", "click:m2"));
}

TEST_F(BannerTest, PopupLeavesWhenATableOpensUnlessAllowed) {
    // The two entries differ in isShowGameView, which only t2 carries. When the table opens, t1 is
    // taken away and t2 moves up in its place.
    message(entry("t1", "/small.png", false) + "," +
            entry("t2", "/small.png", false, true, "[]", R"(,"isShowGameView":true)"));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 2u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 5);
    ASSERT_EQ(shownPopups().size(), 1u);
    env.openTable();
    driver().frames(3);
    ASSERT_EQ(shownPopups().size(), 1u);
    EXPECT_EQ(shownPopups()[0]->bannerData->id, "t2");
    // A few more frames, to see that t2 is not removed a moment later by the same per-frame check.
    driver().frames(3);
    EXPECT_EQ(shownPopups().size(), 1u);
}

TEST_F(BannerTest, ForceEndsTheApp) {
    message(entry("f1", "/small.png", false, true, "[" + button("force") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    tapButton(shownPopups()[0], 0);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// Adds the carousel to the banner fixture. The messages carry isOnList entries, whose loaded views
// collect in listBannerView until open builds a carousel from them.
class CarouselTest : public BannerTest {
protected:
    BannerViewManager* open() {
        // The flags are set by hand because the carousel is created directly here. It gets the
        // same z order and tag as a popup banner, and half a second to finish opening. The
        // returned pointer is not kept alive, so it must not be used once the carousel has closed.
        ui()->isShowBannerList = true;
        ui()->isShowingBanner = true;
        BannerViewManager* c = BannerViewManager::create();
        scene()->addChild(c, 2147483646, 111114);
        driver().advance(0.5f);
        return c;
    }
    engine::Vec2 insideBanner(BannerViewManager* c) {
        // A point a quarter banner width right of the banner's centre.
        BannerView* v = c->listBanner[static_cast<size_t>(c->curIndex)].get();
        // The banner's position is relative to the carousel, so it is converted to world
        // coordinates for the touch driver. For a 500 wide banner the point lies 125 right of the
        // centre, and swipes of 51 to either side end at 74 or 176, still inside the half width of
        // 250.
        const engine::Vec2 centre = v->getPosition();
        return c->convertToWorldSpace(engine::Vec2(centre.x + v->getContentSize().width / 4.f, centre.y));
    }
};

TEST_F(CarouselTest, LoadsInTheBackgroundAndCountsFailures) {
    GameListView* home = env.openHome();
    message(entry("c1", "/small.png", true) + "," + entry("c2", "/missing.png", true) + "," +
            entry("c3", "/small.png", true));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 3u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 5);
    // The failed view counts as created too: c1, c2 and c3 make 3, c2 makes 1 failure, and 3 - 1 =
    // 2 views are left for the carousel.
    EXPECT_EQ(ui()->countBannerCreated, 3);
    EXPECT_EQ(ui()->countBannerFailed, 1);
    EXPECT_EQ(static_cast<int>(ui()->listBannerView.size()), ui()->countBannerCreated - ui()->countBannerFailed);
    EXPECT_GE(home->getCheckBtnBannerCount(), 3 + 2);
    EXPECT_TRUE(shownPopups().empty());
    // A later carousel message keeps the index: entries below it stay as they were.
    message(entry("c4", "/small.png", true));
    settle(driver(), 10);
    // The index stands at 3, and c4 is entry 0 of its message, so no view is made for it. The
    // carousel keeps c1 and c3.
    EXPECT_EQ(ui()->countBannerCreated, 3);
    // Loaded views wait in the carousel's list; none is held as created any more.
    EXPECT_TRUE(ui()->listBannerCreated.empty());
    EXPECT_EQ(ui()->listBannerView.size(), 2u);
}

TEST_F(CarouselTest, AMessageMidChainLeavesTheCountsWhole) {
    GameListView* home = env.openHome();
    message(entry("c1", "/missing.png", true) + "," + entry("c2", "/small.png", true));
    // The replacing message keeps the index: its first entry is below it.
    message(entry("d1", "/small.png", true) + "," + entry("d2", "/small.png", true) + "," +
            entry("d3", "/small.png", true));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerCreated.size() == 3u; }));
    ASSERT_TRUE(loaded());
    settle(driver(), 10);
    EXPECT_EQ(ui()->countBannerFailed, 0);  // the old view's failure is not counted
    std::vector<std::string> shown;
    for (const auto& v : ui()->listBannerView) shown.push_back(v->bannerData->id);
    // When the second message came, c1 had already moved the index to 1, so d1 at index 0 is
    // passed over and creation goes on with d2 and d3.
    EXPECT_THAT(shown, ElementsAre("d2", "d3"));
    // Two views and no counted failure mean a created count of 2, although three views were made.
    // The replaced view of c1 is in neither count; otherwise the difference would no longer match
    // the list.
    EXPECT_EQ(static_cast<int>(ui()->listBannerView.size()), ui()->countBannerCreated - ui()->countBannerFailed);

    // Views still loading at a logout settle without touching the new session.
    server.setPicture("/late.png", 500, 300);
    GamePlayManager::getInstance()->forceLogout();
    GamePlayManager::getInstance()->isLogin = true;
    message(entry("e1", "/late.png", true) + "," + entry("e2", "/late.png", true));
    // One, for e1 alone: the logout before it set the count back to zero, and e2 is not created
    // until e1 has settled. The second logout therefore hits a download in flight.
    ASSERT_EQ(ui()->countBannerCreated, 1);
    GamePlayManager::getInstance()->forceLogout();
    ASSERT_TRUE(loaded());
    settle(driver(), 10);
    EXPECT_TRUE(ui()->listBannerView.empty());
    EXPECT_EQ(ui()->countBannerCreated, 0);
    (void)home;
}

TEST_F(CarouselTest, DotsArrowsSwipesAndEvents) {
    message(entry("c1", "/small.png", true) + "," + entry("c2", "/small.png", true) + "," +
            entry("c3", "/small.png", true));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerView.size() == 3u; }));
    BannerViewManager* c = open();
    ASSERT_EQ(c->listDot.size(), 3u);
    const float barCentre = c->dotBar->getContentSize().width / 2.f;
    const float dotW = c->listDot[0]->getContentSize().width;
    ASSERT_GT(dotW, 0.f);
    // Dots stand 1.5 dot widths apart and are centred on the bar, so dot i of n lies at (i - (n -
    // 1) / 2) x 1.5 widths. For three dots that is -1.5, 0 and 1.5.
    EXPECT_FLOAT_EQ(c->listDot[0]->getPositionX() - barCentre, -1.5f * dotW);
    EXPECT_FLOAT_EQ(c->listDot[1]->getPositionX() - barCentre, 0.f);
    EXPECT_FLOAT_EQ(c->listDot[2]->getPositionX() - barCentre, 1.5f * dotW);
    EXPECT_TRUE(c->arrowLeft->isVisible());

    // Back from the first shows the third; back and forth sends each "view" once.
    c->onClickArrow(true);
    driver().advance(0.5f);
    EXPECT_EQ(c->curIndex, 2);
    EXPECT_TRUE(c->listBanner[2]->isVisible());
    EXPECT_FALSE(c->listBanner[0]->isVisible());
    c->onClickArrow(false);
    driver().advance(0.5f);
    EXPECT_EQ(c->curIndex, 0);
    // Opening reported c1 and the step back reported c3. The return to c1 adds nothing, because
    // each banner is reported once until the next message.
    EXPECT_THAT(events(), ElementsAre("view:c1", "view:c3"));

    // Swipes of 50 do not move; 51 do.
    const engine::Vec2 p = insideBanner(c);
    // The distance must exceed 50. A drag to the left goes to the next banner and one to the right
    // to the previous, so the index runs 0, 0, 1, 0.
    driver().touchDown(p);
    driver().touchUp(engine::Vec2(p.x - 50.f, p.y));
    driver().step();
    EXPECT_EQ(c->curIndex, 0);
    driver().touchDown(p);
    driver().touchUp(engine::Vec2(p.x - 51.f, p.y));
    driver().advance(0.5f);
    EXPECT_EQ(c->curIndex, 1);
    driver().touchDown(p);
    driver().touchUp(engine::Vec2(p.x + 51.f, p.y));
    driver().advance(0.5f);
    EXPECT_EQ(c->curIndex, 0);
    // Those taps began inside a banner: the backdrop did not close it.
    EXPECT_EQ(BannerViewManager::getInstance(), c);

    // A new message empties the sent lists: "view" is sent again.
    message(entry("c9", "", false));
    c->onClickArrow(false);
    driver().advance(0.5f);
    EXPECT_EQ(events().back(), "view:c2");
    // A backdrop tap outside the banners closes the carousel.
    driver().tap(engine::Vec2(20.f, 20.f));
    driver().advance(0.5f);
    EXPECT_EQ(BannerViewManager::getInstance(), nullptr);
    EXPECT_FALSE(config()->isBannerOnList);
    EXPECT_FALSE(ui()->isShowBannerList);
    EXPECT_EQ(ui()->listBannerView.size(), 3u);
    // The views come back without the carousel's buttons.
    for (const auto& v : ui()->listBannerView) EXPECT_EQ(driver().findByName("carouselClose", v.get()), nullptr);
}

TEST_F(CarouselTest, TwoAndOneBanners) {
    message(entry("c1", "/small.png", true) + "," + entry("c2", "/small.png", true));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerView.size() == 2u; }));
    BannerViewManager* c = open();
    const float barCentre = c->dotBar->getContentSize().width / 2.f;
    const float dotW = c->listDot[0]->getContentSize().width;
    // The same spacing with two dots: (0 - 0.5) x 1.5 = -0.75 and (1 - 0.5) x 1.5 = 0.75.
    EXPECT_FLOAT_EQ(c->listDot[0]->getPositionX() - barCentre, -0.75f * dotW);
    EXPECT_FLOAT_EQ(c->listDot[1]->getPositionX() - barCentre, 0.75f * dotW);
    c->onClose();
    driver().advance(0.5f);
    // Done after the close has finished, when the views are back in the list. Cutting it to one
    // leaves a carousel with nowhere to move, so the arrows and the single dot, which still
    // exists, are hidden.
    ui()->listBannerView.resize(1);
    c = open();
    EXPECT_FALSE(c->arrowLeft->isVisible());
    EXPECT_FALSE(c->arrowRight->isVisible());
    EXPECT_FALSE(c->listDot[0]->isVisible());
}

TEST_F(CarouselTest, ButtonsUpdateAndLinks) {
    message(entry("k1", "/small.png", true, true, "[" + button("update", "https://shop.test/u") + "]") + "," +
            entry("k2", "/small.png", true, false, "[" + button("openlink", "file:///etc/passwd") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerView.size() == 2u; }));
    settle(driver(), 10);
    BannerViewManager* c = open();
    // In the carousel, buttons are separate nodes found by name under the banner. The lambda reads
    // c when called, so it can only be used while this carousel is open.
    auto overlay = [&](size_t i) {
        return driver().findByName("carouselButton", c->listBanner[i].get());
    };
    ASSERT_NE(overlay(0), nullptr);
    c->onClickButton(overlay(0));
    EXPECT_THAT(app.getOpenedURLs(), ElementsAre("https://shop.test/u"));
    EXPECT_EQ(BannerViewManager::getInstance(), c);  // isClose: stays
    c->onClickArrow(false);
    driver().advance(0.5f);
    c->onClickButton(overlay(1));
    // The refused link still runs the rest of the button: the click is logged and, as k2 has
    // isClose false, the carousel closes.
    EXPECT_EQ(app.getOpenedURLs().size(), 1u);  // file: never opened
    driver().advance(0.5f);
    EXPECT_EQ(BannerViewManager::getInstance(), nullptr);
    EXPECT_THAT(events(), ElementsAre("view:k1", "click:k1", "view:k2", "click:k2"));
}

// "showwebview" opens web links only, from a popup banner and the carousel.
TEST_F(CarouselTest, WebViewButtonsOpenWebLinksOnly) {
    // Counts web views placed directly on the running scene; each comparison adds 0 or 1.
    auto webViews = [] {
        size_t n = 0;
        for (engine::Node* child : scene()->getChildren()) n += dynamic_cast<engine::ui::WebView*>(child) != nullptr;
        return n;
    };
    message(entry("w1", "/small.png", false, true, "[" + button("showwebview", "javascript:alert(1)") + "]") + "," +
            entry("w2", "/small.png", false, true, "[" + button("showwebview", "https://page.test/a") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    // Loading the banners may have issued platform commands, so the list is emptied and the checks
    // see only what the taps cause: none for the refused link, one for the web page.
    env.core().clearCommands();
    tapButton(shownPopups()[0], 0);
    EXPECT_TRUE(env.core().commands().empty());
    EXPECT_TRUE(DispatchEnv::logged("web page refused: javascript:"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    tapButton(shownPopups()[0], 0);
    EXPECT_EQ(env.core().commands().size(), 1u);

    message(entry("k1", "/small.png", true, true, "[" + button("showwebview", "file:///etc/passwd") + "]") + "," +
            entry("k2", "/small.png", true, true, "[" + button("showwebview", "http://page.test/b") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerView.size() == 2u; }));
    settle(driver(), 10);
    BannerViewManager* c = open();
    c->onClickButton(driver().findByName("carouselButton", c->listBanner[0].get()));
    // Zero although w2 opened a page before: that one is not a web view child of the scene. The
    // single one found at the end therefore belongs to k2.
    EXPECT_EQ(webViews(), 0u);
    driver().advance(0.5f);
    // A new carousel starts at the first banner, so one step forward is needed to reach k2. The
    // old pointer is replaced because that carousel is not used any further.
    c = open();
    c->onClickArrow(false);
    driver().advance(0.5f);
    c->onClickButton(driver().findByName("carouselButton", c->listBanner[1].get()));
    EXPECT_EQ(webViews(), 1u);
}

TEST_F(CarouselTest, TopUpButtonOpensTheShop) {
    GameListView* home = env.openHome();
    message(entry("s1", "/small.png", true, true, "[" + button("pm") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return ui()->listBannerView.size() == 1u; }));
    settle(driver(), 10);
    BannerViewManager* c = open();
    engine::Node* overlay = driver().findByName("carouselButton", c->listBanner[0].get());
    ASSERT_NE(overlay, nullptr);
    c->onClickButton(overlay);
    ASSERT_NE(NTView::getInstance(), nullptr);
    EXPECT_EQ(NTView::getInstance()->getParent(), home);
    // Kept to compare identity later: the second tap must leave this same shop in place, not open
    // another one.
    engine::TreePtr<NTView> shop = NTView::getInstance();
    driver().advance(0.5f);
    EXPECT_EQ(BannerViewManager::getInstance(), nullptr);

    // With the shop open, a second tap keeps it.
    c = open();
    c->onClickButton(driver().findByName("carouselButton", c->listBanner[0].get()));
    EXPECT_EQ(NTView::getInstance(), shop);
}

TEST_F(BannerTest, NoticeQueuedDuringATableShowsAfterIt) {
    ui()->isReloadNoti = true;
    GameView* table = env.openTable();
    ui()->listNotiView.emplace_back(NotiView::create());
    ui()->showAllNotiView();
    // The wait under the table is longer than the 1.1 s given after it closes, so it is the table
    // and not a lack of time that holds the notice back.
    driver().advance(1.5f);
    EXPECT_FALSE(ui()->isShowingNoti);
    table->removeFromParent();
    driver().advance(1.1f);
    EXPECT_TRUE(ui()->isShowingNoti);
    EXPECT_TRUE(ui()->listNotiView.empty());
}

}  // namespace

namespace {

TEST_F(BannerTest, OfferPicturesFromTheCheckedFormatter) {
    // A downloaded template: only its two integer placeholders are filled.
    config()->url_img_oto = server.url("/oto_%d_%d.png?x=%s%n");
    server.setPicture("/oto_2_3.png", 12, 6);
    int called = 0;
    EXPECT_FALSE(ui()->checkBannerExist("2_up3"));
    ui()->downloadBannerSaveClient("2_up3", 2, 3, [&] { ++called; });
    EXPECT_EQ(config()->pathImgOto, engine::FileUtils::getInstance()->getWritablePath());
    ASSERT_TRUE(pump(driver(), [&] { return called == 1; }));
    EXPECT_TRUE(ui()->checkBannerExist("2_up3"));
    // The picture is registered by its path alone, while the recorded target includes the query,
    // which shows that the rest of the template came through unchanged.
    EXPECT_EQ(server.targets().back(), "/oto_2_3.png?x=%s%n");
    // A failed download leaves no file and calls nothing.
    ui()->downloadBannerSaveClient("1_up1", 1, 1, [&] { ++called; });
    // One request per download, so the second has been sent once two targets are recorded. Its
    // picture was never registered on the server. The extra steps give a wrong callback the time
    // to show up.
    ASSERT_TRUE(pump(driver(), [&] { return server.targets().size() == 2u; }));
    settle(driver(), 10);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ui()->checkBannerExist("1_up1"));
    // A name that would leave the folder is refused.
    EXPECT_FALSE(ui()->checkBannerExist("../x"));
}

}  // namespace

namespace {

// Late answers of a view that closed or was replaced.
TEST_F(BannerTest, ButtonPictureAfterTheBannerClosedIsIgnored) {
    message(entry("late", "/small.png", false, true, "[" + button("ok") + "]"));
    ASSERT_TRUE(pump(driver(), [] { return shownPopups().size() == 1u; }));
    ASSERT_TRUE(loaded());
    // Holds the view past its close, since the calls below are made on it after it has left the
    // scene.
    engine::RefPtr<BannerView> v = shownPopups()[0];
    v->onClose(v->btnClose);
    driver().advance(0.6f);
    ASSERT_TRUE(shownPopups().empty());
    EXPECT_TRUE(v->spriteBg == nullptr);
    // The list keeps its length after the close and only its entry is emptied, so a late answer
    // can still index it but finds null. The text "0" below names this same first button.
    EXPECT_TRUE(v->listBtn[0] == nullptr);
    // What a late download of the button picture calls.
    v->createTexture(server.url("/btn.png"), "0", 1);
    v->onFinishLoadButton(v->buttonTextures[0].get(), "0");
    EXPECT_TRUE(v->spriteBtn == nullptr);
}

}  // namespace
