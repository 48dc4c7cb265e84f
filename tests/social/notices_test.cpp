// Notices pushed as "news": what the filters keep, the display chain with
// cached pictures, the typed buttons and their counters, and the list of
// built views, which must not grow with every home-screen rebuild.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "../ui/PopupTestSupport.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ViewId.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "social/HandleParseNoti.h"
#include "social/HandlePushNoti.h"
#include "social/NotiView.h"
#include "social/SocialRules.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

namespace {

// Records opened links.
class LinkRecorder : public engine::Application {
public:
    // The overrides do just enough to make the class concrete. The opened links are kept by the
    // base class and read with getOpenedURLs().
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

GameConfigManager* config() { return GameConfigManager::getInstance(); }
GameUIManager* ui() { return GameUIManager::getInstance(); }

// A notice of type 20 whose picture and buttons are cached already.
std::string notice(const std::string& id, const std::string& buttons, const std::string& extra = "") {
    return R"({"type":20,"_id":")" + id + R"(","url":"https://cdn.test/)" + id + R"(.png","arrButton":[)" + buttons +
           "]" + extra + "}";
}
std::string button(const std::string& type, const std::string& extra = "") {
    // As in notice(), `extra` needs a leading comma. Nothing is escaped, so a type or extra
    // holding a bare quote would break the JSON.
    return R"({"type":")" + type + R"(","btn":"https://cdn.test/b.png","pos":[0.1,-0.3])" + extra + "}";
}
std::string news(const std::string& items) { return R"({"event":"news","data":[)" + items + "]}"; }

class NoticeTest : public ::testing::Test {
protected:
    // Both notice pictures and the button picture are on disk before a test sends anything, so a
    // view can be queued within handle() without a download.
    void SetUp() override {
        popuptest::writePictures(env);
        env.attachShell();
        config()->gamenotification = true;
        config()->isBn = true;
        // While this flag is false a queued notice stays off the screen, so it has to be up for
        // the display tests.
        ui()->isReloadNoti = true;
        GamePlayManager::getInstance()->curView = GAMELISTVIEW;
        for (const char* url : {"https://cdn.test/n1.png", "https://cdn.test/n2.png", "https://cdn.test/b.png"})
            cache(url);
    }
    // Empties both view lists and lowers the flag, so a notice left queued or showing at the end
    // of one test does not hold back or add to those of the next.
    void TearDown() override {
        ui()->listNotiView.clear();
        ui()->listNotiViewShown.clear();
        ui()->isShowingNoti = false;
    }
    void cache(const std::string& url) {
        // The name comes from SocialRules, not from a literal here, so that the cached file
        // follows the naming rule if it changes.
        const std::string path =
            engine::FileUtils::getInstance()->getWritablePath() + SocialRules::noticePictureName(url);
        engine::FileUtils::getInstance()->writeDataToFile(assettest::makePng(400, 300), path);
    }
    // Looks at direct children of the running scene, so a view that is built but still queued is
    // not counted. The result is a separate vector, which lets callers remove views from the scene
    // while looping over it.
    std::vector<NotiView*> onScreen() {
        std::vector<NotiView*> out;
        for (engine::Node* child : env.core().driver().scene()->getChildren())
            if (auto* v = dynamic_cast<NotiView*>(child)) out.push_back(v);
        return out;
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    DispatchEnv env;
};

// Each row sends one message and counts the stored notices. Two outcomes need telling apart: a
// filtered element is skipped and the scan goes on, while a malformed one ends the scan and keeps
// what came before it.
TEST_F(NoticeTest, TheFiltersDecideWhatIsKept) {
    struct Case {
        const char* name;
        std::string text;
        size_t kept;
        int prov1;
    };
    const std::string sms = SocialRules::kSmsType;
    // With prov [3,5], provider 5 keeps the notice and provider 4 loses it. In the arrButton row
    // n1 is stored, the bare {"type":20} stops the scan and n2 is never reached, hence 1. The
    // leading 7 stops it before n1, hence 0.
    const Case cases[] = {
        {"type 21 skipped, the next kept", news(R"({"type":21,"arrButton":[],"url":"u"},)" + notice("n1", "")), 1, 0},
        {"empty prov is for everybody", news(notice("n1", "", R"(,"prov":[])")), 1, 0},
        {"prov names the provider", news(notice("n1", "", R"(,"prov":[3,5])")), 1, 5},
        {"prov names another provider", news(notice("n1", "", R"(,"prov":[3,5])")), 0, 4},
        {"no arrButton ends the scan", news(notice("n1", "") + R"(,{"type":20},)" + notice("n2", "")), 1, 0},
        {"null data", R"({"event":"news","data":null})", 0, 0},
        {"data not a list", R"({"event":"news","data":{"type":20}})", 0, 0},
        {"a type of the wrong kind", news(R"({"type":"20","arrButton":[],"url":"u"})"), 0, 0},
        {"no url", news(R"({"type":20,"arrButton":[]})"), 0, 0},
        {"an element that is no object", news(R"(7,)" + notice("n1", "")), 0, 0},
        {"notify", R"({"event":"notify","data":"x"})", 0, 0},
        {"not JSON", "{news", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A message that is not handled as news may leave the old list in place, so without this a
        // row expecting 0 could count the notices of the row before.
        config()->listNotiViewData.clear();
        config()->isBn = false;  // only the list here
        config()->prov1 = c.prov1;
        HandleParseNoti::handle(c.text);
        EXPECT_EQ(config()->listNotiViewData.size(), c.kept);
    }
    // A text-message button is dropped while its channel is off; the notice stays.
    config()->isPayP[0] = false;
    HandleParseNoti::handle(news(notice("n1", button(sms) + "," + button("OK"))));
    ASSERT_EQ(config()->listNotiViewData.size(), 1u);
    ASSERT_EQ(config()->listNotiViewData[0].listButton.size(), 1u);
    // The type is stored as it was sent. Case is ignored later, when the button is clicked.
    EXPECT_EQ(config()->listNotiViewData[0].listButton[0].type, "OK");
    // Notices switched off: the old list stays.
    config()->gamenotification = false;
    HandleParseNoti::handle(news(""));
    EXPECT_EQ(config()->listNotiViewData.size(), 1u);
}

TEST_F(NoticeTest, CachedNoticesQueueInOrderAndShowOneAtATime) {
    HandleParseNoti::handle(news(notice("n1", button("ok")) + "," + notice("n2", button("ok"))));
    // Both views are queued during handle() since their pictures are cached. Showing them is a
    // separate, timed step, so the screen is still empty on the next line.
    ASSERT_EQ(ui()->listNotiView.size(), 2u);
    EXPECT_TRUE(onScreen().empty());
    driver().advance(0.6f);
    ASSERT_EQ(onScreen().size(), 1u);
    EXPECT_EQ(onScreen()[0]->index, 0);
    EXPECT_EQ(onScreen()[0]->getName(), "bannerView");
    EXPECT_TRUE(ui()->isShowingNoti);

    // The close control builds the second notice again; the older view of it shows.
    NotiView* first = onScreen()[0];
    // The search is limited to the subtree of `first`. The tap takes that view off the screen, so
    // the pointer is not used afterwards.
    ASSERT_TRUE(driver().tap(driver().findByName("btnCloseNoti", first)));
    EXPECT_TRUE(onScreen().empty());
    driver().advance(1.6f);
    ASSERT_EQ(onScreen().size(), 1u);
    EXPECT_EQ(onScreen()[0]->index, 1);
    // Three views were built, n1 once and n2 twice, but the records go by notice: two entries,
    // with the second build of n2 raising its `views` to 2.
    EXPECT_EQ(config()->listViewBanner.size(), 2u);
    EXPECT_EQ(config()->listViewBanner[1].views, 2);  // built twice
}

TEST_F(NoticeTest, ButtonsActByTypeAndCountClicks) {
    LinkRecorder recorder;
    engine::Application* app = &recorder;
    struct Case {
        const char* name;
        std::string button;
        bool closes;
        std::string opened;  // URL opened outside, "" for none
    };
    // Only the row with isClose false leaves the notice up; the others close it even where isClose
    // is absent or the link is refused. For the unknown host %sessionid% is replaced by nothing,
    // so the opened address ends in "?s=".
    const Case cases[] = {
        {"ok in any case", button("oK"), true, ""},
        {"update without close stays", button("UPDATE", R"(,"urllink":"https://store.test/app","isClose":false)"),
         false, "https://store.test/app"},
        {"update with close", button("update", R"(,"urllink":"market://details?id=x","isClose":true)"), true,
         "market://details?id=x"},
        {"a link of another scheme is not opened", button("OPENLINK", R"x(,"urllink":"javascript:alert(1)")x"), true,
         ""},
        {"a session value never leaves for an unknown host",
         button("OPENLINK", R"(,"urllink":"https://evil.test/?s=%sessionid%")"), true, "https://evil.test/?s="},
        {"an unknown type only closes", button("FLY"), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of opened links grows over the rows, so each row compares against its own
        // starting size.
        const size_t openedBefore = app->getOpenedURLs().size();
        // Every row sends the same id "n1". Clearing the records and the shown ids gives each row
        // a notice that counts as new and whose counters sit at index 0.
        config()->listViewBanner.clear();
        config()->listNotiIdShown.clear();
        HandleParseNoti::handle(news(notice("n1", c.button)));
        driver().advance(0.6f);
        ASSERT_EQ(onScreen().size(), 1u);
        NotiView* view = onScreen()[0];
        // Buttons are tagged by their position in arrButton, so tag 0 is the single button of this
        // notice.
        auto* item = dynamic_cast<engine::MenuItemSprite*>(view->buttonLayer->getChildByTag(0));
        ASSERT_NE(item, nullptr);
        view->onClick(item);
        EXPECT_EQ(onScreen().empty(), c.closes);
        // A click is counted together with the closing: the UPDATE button that stays open leaves
        // the counter at 0 although its link was opened.
        EXPECT_EQ(config()->listViewBanner[0].clicks, c.closes ? 1 : 0);
        if (c.opened.empty()) {
            EXPECT_EQ(app->getOpenedURLs().size(), openedBefore);
        } else {
            ASSERT_EQ(app->getOpenedURLs().size(), openedBefore + 1);
            EXPECT_EQ(app->getOpenedURLs().back(), c.opened);
        }
        // A view that stayed open would still be on screen in the next row and break its count of
        // one.
        if (!c.closes) view->removeThis();
        ui()->listNotiView.clear();
    }
}

TEST_F(NoticeTest, WebViewButtonsOpenOnlyWebPages) {
    const struct {
        const char* link;
        bool opens;
    } cases[] = {{"file:///data/data/app/shared_prefs/a.xml", false},
                 {"javascript:alert(1)", false},
                 {"market://details?id=x", false},
                 {"https://pages.test/event", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        config()->listViewBanner.clear();
        config()->listNotiIdShown.clear();
        // The raw string opens the quote of urllink and the trailing "\"" closes it after the
        // link.
        HandleParseNoti::handle(
            news(notice("n1", button("SHOWWEBVIEW", std::string(R"(,"urllink":")") + c.link + "\""))));
        driver().advance(0.6f);
        ASSERT_EQ(onScreen().size(), 1u);
        NotiView* view = onScreen()[0];
        auto* item = dynamic_cast<engine::MenuItemSprite*>(view->buttonLayer->getChildByTag(0));
        ASSERT_NE(item, nullptr);
        // Drops the commands recorded while the notice was built and shown, so the count below
        // belongs to the click alone.
        env.core().clearCommands();
        view->onClick(item);
        const std::vector<int> codes = env.core().commandCodes();
        // Command 6957 is the sign that a page was opened: once for the https link, not at all for
        // the file, javascript and market ones.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 6957), c.opens ? 1 : 0);
        for (NotiView* v : onScreen()) v->removeThis();
        ui()->listNotiView.clear();
    }
}

// Twenty rounds of build, show and close follow the first build. The bounds at the end are small
// constants, so a list that kept one view per round would fail clearly.
TEST_F(NoticeTest, RebuildsOfTheHomeScreenDoNotPileUpViews) {
    HandleParseNoti::handle(news(notice("n1", button("ok"))));
    // The configuration reload builds the first notice again each time.
    for (int i = 0; i < 20; ++i) {
        HandleParseNoti::showNotiView(0);
        driver().advance(0.6f);
        // Closing through onBack matters here, as it is the step after which a finished view has
        // to leave the lists.
        for (NotiView* v : onScreen()) v->onBack(nullptr);
    }
    EXPECT_LE(ui()->listNotiViewShown.size(), 2u);
    EXPECT_LE(ui()->listNotiView.size(), 1u);
}

TEST_F(NoticeTest, ANoticeDroppedWhileBuiltLeavesTheShownOneAlone) {
    HandleParseNoti::handle(news(notice("n1", button("ok"))));
    driver().advance(0.6f);
    ASSERT_EQ(onScreen().size(), 1u);
    // A text-message notice is dropped in its build while that channel is off.
    config()->isPayP[0] = true;
    // The two switches act at different stages. With isPayP[0] true the button passes the parsing
    // filter, and p1 false then makes the build drop the whole notice.
    config()->p1 = false;
    HandleParseNoti::handle(news(notice("n2", button(SocialRules::kSmsType))));
    // The dropped build must not lower this flag, which belongs to n1. If it did, the n2 sent next
    // would appear beside n1 and the final count would be 2.
    EXPECT_TRUE(ui()->isShowingNoti);
    HandleParseNoti::handle(news(notice("n2", button("ok"))));
    driver().advance(2.6f);
    EXPECT_EQ(onScreen().size(), 1u);  // the next waits for the shown one to close
}

TEST_F(NoticeTest, OneMessageKeepsAFewDozenNotices) {
    std::string many;
    // All 500 elements share the id "n1", so the bound is on the number of elements and repeated
    // ids are not merged.
    for (int i = 0; i < 500; ++i) many += std::string(i ? "," : "") + notice("n1", button("ok"));
    HandleParseNoti::handle(news(many));
    EXPECT_EQ(config()->listNotiViewData.size(), HandleParseNoti::kMaxNotices);
    EXPECT_EQ(ui()->listNotiView.size(), HandleParseNoti::kMaxNotices);
    // An element that ends the scan still does so past the bound.
    ui()->listNotiView.clear();
    // The element without arrButton lies far beyond the bound. The stored list stays full, but a
    // scan that ended this way builds no view, which the queue emptied above makes visible.
    HandleParseNoti::handle(news(many + R"(,{"type":20})"));
    EXPECT_EQ(config()->listNotiViewData.size(), HandleParseNoti::kMaxNotices);
    EXPECT_TRUE(ui()->listNotiView.empty());
}

TEST_F(NoticeTest, StyleTwoPriceTagsStrikeOnlyLongValues) {
    struct Case {
        const char* value;
        const char* bonus;
        bool strike;
    };
    // Two conditions have to hold for a strike: a long value and a bonus other than zero. "abc"
    // fails the first, "+0 Chip" fails the second, and the 14-character value with "+5 Chip" meets
    // both.
    const Case cases[] = {
        {"abc", "+5 Chip", false}, {"1,000,000 Chip", "+5 Chip", true}, {"1,000,000 Chip", "+0 Chip", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HandleParseNoti::handle(news(notice("n1", button("", std::string(R"(,"styleButton":2,"ccost":100,"value":")") +
                                                                 c.value + R"(","bonus":")" + c.bonus + "\""))));
        // No time is advanced: the view exists as soon as handle() returns, and its buttons can be
        // inspected before it is shown.
        NotiView* view = NotiView::getInstance();
        ASSERT_NE(view, nullptr);
        engine::Node* item = view->buttonLayer->getChildByTag(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(driver().findByName("strike", item) != nullptr, c.strike);
        view->removeThis();
        ui()->listNotiView.clear();
    }
}

TEST_F(NoticeTest, PushHandOffsClaimGoldOnceAndNotOverAGiftCode) {
    engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
    auto sent = [] { return DispatchEnv::sent(); };
    HandlePushNoti::giftCodeFromPushNoti("CODE1");
    HandlePushNoti::bonusGoldFromPushNoti("5000");
    engine::LogSink::getInstance().clear();
    HandlePushNoti::getGold();
    EXPECT_TRUE(sent().empty());  // a gift code waits
    // An emptied key counts as no gift code, which lets the next getGold() go through.
    kv->setStringForKey("giftcodenoti", "");
    HandlePushNoti::getGold();
    HandlePushNoti::getGold();
    // Two calls yield one request, because the first one uses up the pending bonus.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0], R"({"evt":"getGold","ag":"5000"})");
    // The default is true, so a missing key fails too: the claim must have written false.
    EXPECT_FALSE(kv->getBoolForKey("clicknoti", true));
}

}  // namespace
