// Start-up, first-run defaults, and the trips to the background and back.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "CoreTestEnv.h"
#include "core/AppDelegate.h"
#include "core/BuiltinConfig.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoadingGame.h"
#include "platform/JavaCall.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {

// Written as the asset text table by start(). The warning after an absence takes its message from
// low_network and its button from ok.
const char* kTexts = R"({"ConfigClient":{"low_network":"Network is slow","ok":"OK","poker_confirm":"Yes"}})";

// A port on 127.0.0.1 that takes connections into its backlog and never
// answers: the start's configuration downloads stay pending for the test.
class SilentPort {
public:
    // The address is zeroed, so bind gets port 0 and the system picks a free one, which
    // getsockname then reads back. accept is not called: the kernel completes connections by
    // itself, and a request sent over one stays unanswered. If a step fails, the port stays 0.
    SilentPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (_fd >= 0 && ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(_fd, 64) == 0 &&
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            _port = ntohs(addr.sin_port);
    }
    ~SilentPort() {
        if (_fd >= 0) ::close(_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

// Each test drives the real AppDelegate against the shared singletons, usually as start(), then
// trip(), then checks on the records, the captured commands and the dialogs in the scene.
class AppDelegateTest : public ::testing::Test {
protected:
    engine::KeyValueStore* kv() { return engine::KeyValueStore::getInstance(); }
    GameUIManager* ui() { return GameUIManager::getInstance(); }
    GamePlayManager* session() { return GamePlayManager::getInstance(); }
    GameConfigManager* config() { return GameConfigManager::getInstance(); }

    void start() {
        HostSettings::getInstance()->loadFromText(R"({"links_url":")" + silent.url() + R"(/links.json",)" +
                                                  R"("distribution_service":")" + silent.url() + "\"}");
        env.assets().write("config/text_en.json", kTexts);
        app.initGLContextAttrs();
        // A fatal assertion in a helper leaves only the helper; the test that called start() goes
        // on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        env.driver().advance(0.2f);
    }
    // Looks only at the direct children of the running scene, so a dialog placed deeper would not
    // be counted. It needs a running scene, hence a launch before it.
    std::vector<DialogUtil*> dialogs() {
        std::vector<DialogUtil*> out;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : scene->getChildren())
            if (auto* d = dynamic_cast<DialogUtil*>(child)) out.push_back(d);
        return out;
    }
    // A bare node is enough to stand for an open table: the code under test sees a game id and a
    // view that is not null. It needs the root node that start() creates.
    void openTable(int gameId) {
        session()->curGameId = gameId;
        engine::Node* table = engine::Node::create();
        ui()->rootNode->addChild(table);
        ui()->gameView = table;
    }
    // Background, the given absence, then foreground.
    void trip(int64_t awayMillis) {
        app.applicationDidEnterBackground();
        // Only the clock moves; no frame runs while the app is away. A negative value plays a
        // device clock that was set back.
        engine::Clock::advanceMillis(awayMillis);
        app.applicationWillEnterForeground();
    }

    // Members are built in this order and destroyed in reverse. The environment resets the
    // singletons before the delegate is constructed, and the delegate is gone before the engine
    // driver and the port are.
    SilentPort silent;
    CoreTestEnv env;
    AppDelegate app;
};

TEST_F(AppDelegateTest, FirstStart) {
    // start() loads a second settings text that does not name this address. The check of config_3
    // further down therefore also shows that the second load keeps members it does not mention.
    HostSettings::getInstance()->loadFromText(R"({"tracking_service":"https://10.9.9.9:81"})");
    start();

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getRequestedDesignSize().width, 1280.f);
    EXPECT_EQ(view->getRequestedDesignSize().height, 720.f);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"UI_VEVI", "UI_FULL", "LOGO_VEVI_FULL", "UI_GAMELIST_1"}));
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);

    EXPECT_TRUE(kv()->getBoolForKey("firstOpenApp", false));
    EXPECT_TRUE(kv()->getBoolForKey("loadconfig", false));
    EXPECT_EQ(kv()->getIntegerForKey("count_load_config", -1), 1);  // the UI shell counted this start
    EXPECT_EQ(kv()->getIntegerForKey("count_load_link", -1), 0);
    EXPECT_TRUE(kv()->getBoolForKey("alwayShowFormLogin", false));
    EXPECT_EQ(kv()->getIntegerForKey("checkava", 0), 1);
    EXPECT_FALSE(kv()->getBoolForKey("clickReconnectVrok", true));
    EXPECT_FALSE(kv()->getBoolForKey("DidEnterBackground", true));
    EXPECT_FALSE(kv()->getBoolForKey("AllowForBgCall", true));
    const auto docs = BuiltinConfig::documents(HostSettings::getInstance()->getHosts());
    // The seeded documents must match the ones built from the current hosts, key by key.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kv()->getStringForKey(BuiltinConfig::kKeys[i], ""), docs[i]);
    EXPECT_NE(kv()->getStringForKey("config_3", "").find("https://10.9.9.9:81/text_en.json"), std::string::npos);

    // Texts loaded, the UI shell started, the device asked for its details.
    EXPECT_EQ(ConfigLoader::getInstance()->CFS("ok"), "OK");
    ASSERT_NE(ui()->rootNode, nullptr);
    EXPECT_EQ(ui()->rootNode->getLocalZOrder(), 10);
    ASSERT_NE(ui()->loadingGame, nullptr);
    EXPECT_EQ(ui()->loadingGame->getParent(), ui()->rootNode);
    EXPECT_EQ(session()->listDelayEvt.size(), 1u);
    EXPECT_EQ(ui()->getParent(), engine::Director::getInstance()->getRunningScene());
    const std::vector<int> codes = env.commandCodes();
    // Then the loading screen's network check as the download starts.
    EXPECT_EQ(codes, (std::vector<int>{11, 16, 201, 1, 6636, 9}));
    EXPECT_EQ(env.commands().back(), R"({"functionName":9,"params":[]})");
    EXPECT_NE(ui()->timeStart, 0u);

    // The device's answer fills the configuration record on the main thread.
    JavaCall::handlerCallC(6636, "en;Pixel 7;Google");
    // Still empty right after the call: the answer is only queued, and the next step splits it at
    // the semicolons into language, model and brand.
    EXPECT_EQ(config()->model, "");
    env.driver().step();
    EXPECT_EQ(config()->languageDevice, "en");
    EXPECT_EQ(config()->model, "Pixel 7");
    EXPECT_EQ(config()->brand, "Google");
}

TEST_F(AppDelegateTest, LaterStartsKeepTheSeededValues) {
    start();
    // These values all differ from the seeded ones, so each check below can tell a kept value from
    // one that was seeded again.
    kv()->setStringForKey("config_1", "changed by a download");
    kv()->setIntegerForKey("count_load_link", 4);
    kv()->setBoolForKey("clickReconnectVrok", true);
    kv()->setBoolForKey("DidEnterBackground", true);
    kv()->setBoolForKey("AllowForBgCall", true);
    kv()->setBoolForKey("loadconfig", false);

    // A second seeding leaves the stored documents, the link counter and loadconfig alone, but
    // sets clickReconnectVrok back to false.
    AppDelegate::seedFirstRunDefaults();
    EXPECT_EQ(kv()->getStringForKey("config_1", ""), "changed by a download");
    EXPECT_EQ(kv()->getIntegerForKey("count_load_link", 0), 4);
    EXPECT_FALSE(kv()->getBoolForKey("loadconfig", true));
    EXPECT_FALSE(kv()->getBoolForKey("clickReconnectVrok", true));

    // The writable folder stays, so the store comes back with its values, while the host settings
    // return to their defaults. The launch below does without start() and so runs on those
    // defaults.
    env.restartProcess();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(kv()->getStringForKey("config_1", ""), "changed by a download");
    // Set to true before the restart, so it is the launch itself that clears it.
    EXPECT_FALSE(kv()->getBoolForKey("DidEnterBackground", true));
    EXPECT_FALSE(kv()->getBoolForKey("AllowForBgCall", true));
    // The second start of the UI shell resets its counter and asks for a load.
    EXPECT_EQ(kv()->getIntegerForKey("count_load_config", -1), 0);
    EXPECT_TRUE(kv()->getBoolForKey("loadconfig", false));

    // A flag left set by a process that died in the background changes nothing.
    kv()->setBoolForKey("DidEnterBackground", false);
    env.clearCommands();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(env.commands().empty());
}

// Two limits are pinned down from both sides: the warning needs more than 60 s, the logout 1800 s
// or more. At 1800 s both happen.
TEST_F(AppDelegateTest, ReturnAfterAnAbsence) {
    struct Case {
        const char* name;
        int64_t awayMillis;
        bool warning;
        bool loggedOut;
    };
    const Case cases[] = {
        {"59 s: resumes silently", 59000, false, false},
        {"exactly 60 s: still silent", 60000, false, false},
        {"61 s: the low-network warning", 61000, true, false},
        {"1799 s: warning, no logout", 1799000, true, false},
        {"1800 s: logout, then the warning", 1800000, true, true},
        {"a clock set backwards counts as no absence", -5000000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the records, the scene and the dialogs of the row before; otherwise a warning or
        // logout from it would count in this one.
        env.restartProcess();
        start();
        trip(c.awayMillis);

        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_FALSE(engine::Director::getInstance()->isAnimationStopped());
        EXPECT_FALSE(kv()->getBoolForKey("DidEnterBackground", true));
        // Whole seconds, never below zero: 59000 ms gives 59, and -5000000 ms gives 0.
        EXPECT_EQ(session()->timeBgElapsed, c.awayMillis > 0 ? c.awayMillis / 1000 : 0);
        EXPECT_EQ(session()->isUserLogout, c.loggedOut);
        // A normal start shows the loading screen, so a login view here can only come from the
        // logout.
        EXPECT_EQ(ui()->loginView != nullptr, c.loggedOut);
        EXPECT_EQ(config()->isReconnectAfterBg, c.warning);
        EXPECT_EQ(kv()->getBoolForKey("clickReconnectVrok", false), c.warning);
        auto shown = dialogs();
        ASSERT_EQ(shown.size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_EQ(shown[0]->getMessage(), "Network is slow");
            EXPECT_EQ(shown[0]->getButtonCount(), 1);
            EXPECT_EQ(shown[0]->getButtonText(1), "OK");
            EXPECT_EQ(shown[0]->getLocalZOrder(), GameUIManager::kZDialog);
            EXPECT_EQ(shown[0]->getTag(), 0);
        }
    }
}

TEST_F(AppDelegateTest, TheWarningButtonReconnects) {
    start();
    // 120 s lies between the two limits: a warning, but no logout that would change what the
    // button does.
    trip(120000);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(session()->isReconnected);
    shown[0]->onBtn1Click(nullptr);
    EXPECT_TRUE(session()->isReconnected);  // the screens were rebuilt for a new login
    EXPECT_TRUE(dialogs().empty());
}

// After an absence long enough for the logout, the warning's button still
// logs in again: that logout was the app's own, not the player's.
TEST_F(AppDelegateTest, TheWarningButtonAfterTheBackgroundLogoutLogsInAgain) {
    start();
    // Set in this test and in the next one alike, so their different outcomes come from who logged
    // out and not from a missing address.
    session()->curGameIp = "127.0.0.1";
    trip(1800000);
    ASSERT_TRUE(session()->isUserLogout);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->onBtn1Click(nullptr);
    EXPECT_FALSE(session()->isUserLogout);
    // An active retry is the sign that a login was attempted; nothing answers it in this test.
    EXPECT_TRUE(ui()->reconnectRetry.isActive()) << "no login was tried";
    EXPECT_NE(ui()->loginView, nullptr);
}

// A player who had logged out himself stays logged out: the warning's button
// after a long absence tries no login with his stored account.
TEST_F(AppDelegateTest, TheWarningButtonKeepsThePlayersOwnLogout) {
    start();
    session()->curGameIp = "127.0.0.1";
    session()->logout(false);
    // The flag reads true here just as it does after the app's own logout, so the button's handler
    // has to tell the two cases apart by something more than this flag.
    ASSERT_TRUE(session()->isUserLogout);
    trip(1800000);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->onBtn1Click(nullptr);
    EXPECT_TRUE(session()->isUserLogout);
    EXPECT_FALSE(ui()->reconnectRetry.isActive()) << "a login was tried";
    EXPECT_FALSE(session()->isLoggingIn);
}

TEST_F(AppDelegateTest, ATableReconnectsAtOnceExceptBauCua) {
    struct Case {
        int gameId;
        int64_t awayMillis;
        bool reconnects;
    };
    // With a table open the 60 s limit does not decide: 1001 reconnects after only 2 s, while 8803
    // does not even after 61 s.
    const Case cases[] = {{1001, 2000, true}, {8044, 61000, true}, {8803, 2000, false}, {8803, 61000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        env.restartProcess();
        start();
        openTable(c.gameId);
        trip(c.awayMillis);
        EXPECT_EQ(session()->isReconnected, c.reconnects);
        // Reconnecting takes the table down, so the view that openTable() set must be null in
        // exactly those rows.
        EXPECT_EQ(ui()->gameView == nullptr, c.reconnects);
    }
}

TEST_F(AppDelegateTest, BackgroundStepsAndThePlatformScreenFlag) {
    start();
    const int64_t before = engine::Clock::nowMillis();
    env.clearCommands();
    // The start leaves this flag false. It has to be true for the session to store the time of
    // leaving, as the second half of the test shows.
    kv()->setBoolForKey("AllowForBgCall", true);
    app.applicationDidEnterBackground();
    // Equality is exact because the test's clock stands still between the two lines.
    EXPECT_EQ(config()->timeEnterBg, before);
    EXPECT_EQ(session()->time_when_enter_bg, before);
    EXPECT_TRUE(config()->isEnterBackground);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(engine::Director::getInstance()->isAnimationStopped());
    EXPECT_TRUE(kv()->getBoolForKey("DidEnterBackground", false));
    // The same code 108 goes out both ways, with "0" on leaving and "1" on coming back.
    EXPECT_EQ(env.commands(), (std::vector<std::string>{R"({"functionName":108,"params":["0"]})"}));

    env.clearCommands();
    kv()->setIntegerForKey("idClickNotificationInApp", 2);
    engine::Clock::advanceMillis(1000);
    app.applicationWillEnterForeground();
    // Compared as a whole list, so 108 must come first and the other two must follow in this
    // order.
    EXPECT_EQ(env.commandCodes(), (std::vector<int>{108, 140317, 567}));
    EXPECT_EQ(env.commands().front(), R"({"functionName":108,"params":["1"]})");
    EXPECT_EQ(ui()->idClickNotificationInApp, 2);
    EXPECT_EQ(session()->time_when_enter_bg, 0);

    // A platform screen that cleared the flag zeroes the stored time; the
    // absence is still measured from the configuration record.
    kv()->setBoolForKey("AllowForBgCall", false);
    app.applicationDidEnterBackground();
    EXPECT_EQ(session()->time_when_enter_bg, 0);
    engine::Clock::advanceMillis(61000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(session()->timeBgElapsed, 61);
    // The first return, after 1 s, is below the limit and adds no dialog, so the single one
    // belongs to this trip of 61 s.
    EXPECT_EQ(dialogs().size(), 1u);
}

// The way back to the game never depends on a downloaded text.
TEST_F(AppDelegateTest, NoTextTableStillShowsTheWarningWithItsBuiltInText) {
    // Launches by hand because start() would write the text table that this test needs to be
    // absent.
    app.initGLContextAttrs();
    ASSERT_TRUE(app.applicationDidFinishLaunching());  // no asset table, nothing downloaded
    trip(61000);
    EXPECT_TRUE(config()->isReconnectAfterBg);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getMessage(), ConfigLoader::builtInText("low_network"));
    EXPECT_EQ(shown[0]->getButtonText(1), ConfigLoader::builtInText("ok"));
}

TEST_F(AppDelegateTest, AMissingWarningTextNamesItsKey) {
    // Here a table is loaded but lacks one key. The message then names the missing key instead of
    // using the built-in text, while the button still takes its text from the table.
    env.assets().write("config/text_en.json", R"({"ConfigClient":{"ok":"OK"}})");
    app.initGLContextAttrs();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    trip(61000);
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getMessage(), "Config key: low_network is Missing");
    EXPECT_EQ(shown[0]->getButtonText(1), "OK");
}

TEST_F(AppDelegateTest, AForegroundWithoutABackgroundDoesNothing) {
    start();
    openTable(1001);
    env.clearCommands();
    // 5000 s is far beyond the logout limit, and table 1001 would reconnect after any real trip.
    // That nothing happens is therefore due only to the background step that never took place.
    engine::Clock::advanceMillis(5000000);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(env.commands().empty());
    EXPECT_EQ(session()->timeBgElapsed, 0);
    EXPECT_FALSE(session()->isUserLogout);
    EXPECT_FALSE(session()->isReconnected);
    EXPECT_NE(ui()->gameView, nullptr);
    EXPECT_TRUE(dialogs().empty());
}

}  // namespace
