// The session record: the queue tick with its replay handler, scene names,
// logout, the rewarded-video callback, the top-up screen and the tracking
// registration message.

#include <gtest/gtest.h>

#include <regex>

#include "CoreTestEnv.h"
#include "core/DelayEvtQueue.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ViewId.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoginView.h"
#include "platform/JsonUtil.h"
#include "platform/MySocketIO.h"
#include "ui/GameUIManager.h"
#include "wallet/NTView.h"

namespace {

// Drives the session record together with the UI shell, the configuration record, the tracking
// client and the key-value store. Queue tests fill listDelayEvt, tick it and watch what reaches
// the packet handler. Screen tests depend on whether a table is open, which openTable sets up by
// starting the shell, setting the game id and storing a node as gameView. Logout and the tracking
// message are linked through the stored sio_fromlogin mark. Much of the outcome is read back from
// the log sink, so it matters when that log is cleared.
class GamePlayManagerTest : public ::testing::Test {
protected:
    GamePlayManager* session() { return GamePlayManager::getInstance(); }
    GameUIManager* ui() { return GameUIManager::getInstance(); }

    // A running UI shell with an open table screen of a game.
    void openTable(int gameId) {
        // The shell must be started first, because it creates the root node that the table is
        // added to.
        startShell();
        session()->curGameId = gameId;
        table = engine::Node::create();
        ui()->rootNode->addChild(table);
        ui()->gameView = table;
    }
    void startShell() {
        // The check makes repeated calls harmless, so the shell is not initialised a second time
        // when it is already running.
        if (ui()->rootNode == nullptr) ui()->init();
    }

    CoreTestEnv env;
    engine::Node* table = nullptr;
};

TEST_F(GamePlayManagerTest, TickReplaysThroughTheHandlerOnePerTick) {
    std::vector<std::string> handled;
    session()->setGamePacketHandler([&](const std::string& text) { handled.push_back(text); });
    // The 0.05 s hold is shorter than one 0.1 s tick, so the first tick ends it and replays "a" at
    // once. The second replays "b" and the third finds nothing left.
    DELAYEVT held(0.05f);
    held.listEvt = {"a", "b"};
    session()->listDelayEvt = {held};
    session()->scheduleUpdateTime(0.1f);
    EXPECT_EQ(handled, (std::vector<std::string>{"a"}));
    session()->scheduleUpdateTime(0.1f);
    session()->scheduleUpdateTime(0.1f);
    EXPECT_EQ(handled, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GamePlayManagerTest, HandlerThatResetsTheQueueMidReplay) {
    int calls = 0;
    // The queue is reset while scheduleUpdateTime is still delivering from it. The packet's text
    // must therefore be out of the queue before the handler is called, and no reference to an
    // entry may be used after it returns.
    session()->setGamePacketHandler([&](const std::string& text) {
        ++calls;
        EXPECT_EQ(text, "destroys the table");
        DelayEvtQueue::reset(session()->listDelayEvt);  // the table screen went away
    });
    DELAYEVT held(0.f);
    held.listEvt = {"destroys the table", "never replayed"};
    DELAYEVT later(0.f);
    later.listEvt = {"later"};
    session()->listDelayEvt = {held, later};
    session()->scheduleUpdateTime(0.1f);
    // The reset leaves one empty entry. Both the second held packet and the "later" entry are
    // gone, so the next tick makes no call and the count stays at 1.
    ASSERT_EQ(session()->listDelayEvt.size(), 1u);
    EXPECT_TRUE(session()->listDelayEvt.front().listEvt.empty());
    session()->scheduleUpdateTime(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GamePlayManagerTest, TheShellStartsTheTickAfterATenthOfASecond) {
    startShell();
    // Starting the shell does not fill the queue. An entry appears once the tick has run, and
    // until then front() must not be touched.
    EXPECT_TRUE(session()->listDelayEvt.empty());
    int handled = 0;
    session()->setGamePacketHandler([&](const std::string&) { ++handled; });
    env.driver().advance(0.1f);
    env.driver().step();
    ASSERT_EQ(session()->listDelayEvt.size(), 1u);
    // The first 0.2 s leaves about 0.05 s of this hold, so nothing is replayed. The next 0.2 s
    // uses up the rest and the packet goes out.
    session()->listDelayEvt.front().timeDelay = 0.25f;
    session()->listDelayEvt.front().listEvt = {"x"};
    env.driver().advance(0.2f);
    EXPECT_EQ(handled, 0);
    env.driver().advance(0.2f);
    EXPECT_EQ(handled, 1);
}

// The reader's report of a failed read outlives every main-thread write of
// the no-packet timer and is taken once.
TEST_F(GamePlayManagerTest, AReadFailureIsTakenOnceWhateverTheTimerSays) {
    GamePlayManager* s = session();
    EXPECT_FALSE(s->takeReadFailure());
    s->reportReadFailure();
    // A report does two things: it puts 1000 into the timer and sets a separate mark.
    // takeReadFailure goes by the mark, which is why overwriting the timer below does not lose the
    // failure.
    EXPECT_EQ(s->timeWithoutPing.load(), 1000.f);
    // The frame step's plain read-add-store and a dispatched packet both overwrite the 1000.
    s->timeWithoutPing.store(3.f + 1.f / 60);
    s->timeWithoutPing.store(0.f);
    EXPECT_TRUE(s->takeReadFailure());
    EXPECT_FALSE(s->takeReadFailure());

    s->reportReadFailure();
    // A failure that belongs to the old connection must not be taken as one of the new connection,
    // so clearing drops it before anyone has taken it.
    s->clearReadFailure();  // a new connection
    EXPECT_FALSE(s->takeReadFailure());
    s->reportReadFailure();
    s->resetForTests();
    EXPECT_FALSE(s->takeReadFailure());

    // The frame step adds to a running timer only.
    s->timeWithoutPing.store(2.f);
    s->addTimeWithoutPing(0.5f);
    EXPECT_EQ(s->timeWithoutPing.load(), 2.5f);
    // A negative value means the timer is stopped. If the step were added anyway, -1 would creep
    // up to zero and the timer would start running by itself.
    s->timeWithoutPing.store(-1.f);
    s->addTimeWithoutPing(0.5f);
    EXPECT_EQ(s->timeWithoutPing.load(), -1.f);
}

TEST_F(GamePlayManagerTest, SceneNames) {
    struct Case {
        int view;
        const char* name;
    };
    // The view id is stored in every case, but some ids have no name and give an empty string,
    // among them the bare 10.
    const Case cases[] = {{LOGINVIEW, "LOGINVIEW"}, {MAILVIEW, "MAILVIEW"},      {NAPVIEW, "NAPVIEW"},
                          {FREECHIPVIEW, ""},       {HUVIEW, ""},                {FOOTBALLVIEW, ""},
                          {10, ""},                 {KETVIEW, "KETVIEW"},        {FRIENDPROFILEVIEW, "FRIENDPROFILEVIEW"}};
    for (const Case& c : cases) {
        session()->setCurView(c.view);
        EXPECT_EQ(session()->curView, c.view);
        EXPECT_EQ(session()->getCurrentSceneName(), c.name) << c.view;
    }
    // Two zero ids on a first-run login screen are not a table.
    session()->curGameId = 0;
    session()->setCurView(LOGINVIEW);
    EXPECT_EQ(session()->getCurrentSceneName(), "LOGINVIEW");
}

TEST_F(GamePlayManagerTest, InsideATableTheViewIsTheGame) {
    openTable(1001);
    // While a table is open the requested view is discarded and the game id is stored instead. The
    // scene name is then built from that id.
    session()->setCurView(MAILVIEW);
    EXPECT_EQ(session()->curView, 1001);
    EXPECT_EQ(session()->getCurrentSceneName(), "GAMEVIEW_1001");
}

TEST_F(GamePlayManagerTest, LogoutAndForcedLogout) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "player");
        // Each round begins with a restarted process, so flags left by the player's logout cannot
        // satisfy the checks of the forced one.
        env.restartProcess();
        openTable(1001);
        ui()->countBannerShown = 3;
        ui()->countBannerCreated = 2;
        // False is stored first, and false is also the default passed when reading it back, so a
        // true below can come only from the logout.
        engine::KeyValueStore::getInstance()->setBoolForKey("alwayShowFormLogin", false);
        if (forced) session()->forceLogout();
        else session()->logout(true);

        EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("alwayShowFormLogin", false));
        EXPECT_NE(ui()->loginView, nullptr);
        EXPECT_EQ(ui()->gameView, nullptr);
        EXPECT_EQ(table->getParent(), nullptr);
        // This mark is used up by sioFireEvenConnectHandle, which then reports the login scene;
        // RegistrationMessage shows that half.
        EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("sio_fromlogin", false));
        EXPECT_EQ(ui()->countBannerShown, 0);
        EXPECT_EQ(ui()->countBannerCreated, 0);
        // These flags separate the two paths: both are true after the player's own logout and
        // false after a forced one.
        EXPECT_EQ(session()->isUserLogout, !forced);
        EXPECT_EQ(GameConfigManager::getInstance()->isReconnectAfterBg, !forced);
        EXPECT_EQ(engine::LogSink::getInstance().contains("Thoat tai khoan!"), !forced);

        // After a player's logout the UI shell's reconnect does nothing.
        engine::LogSink::getInstance().clear();
        ui()->reconnectGame();
        // A reconnect can show itself in different ways depending on what is known about the
        // server, so a log line of either kind or a counted login is accepted as proof.
        const bool asked = engine::LogSink::getInstance().contains("reconnect asked") ||
                           engine::LogSink::getInstance().contains("no game server known") ||
                           session()->loginCount > 0;
        EXPECT_EQ(asked, forced);
    }
}

TEST_F(GamePlayManagerTest, RewardedVideoCallback) {
    // tm_mon counts from 0 and tm_year from 1900, so 10 prints as 11 and 124 as 2024. The order is
    // hour, minute, second, day, month, year, zero-padded: 07 05 09 03 11 2024.
    std::tm t{};
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_mday = 3;
    t.tm_mon = 10;
    t.tm_year = 124;
    EXPECT_EQ(GamePlayManager::formatAdmobTime(t), "07050903112024");

    // Sent messages are recovered from the log: rfind at position 0 tests for the prefix, and 30
    // is that prefix's length, leaving the JSON text alone.
    auto sentLines = [] {
        std::vector<std::string> out;
        for (const std::string& l : engine::LogSink::getInstance().lines())
            if (l.rfind("====> SEND SERVICE DATA ====> ", 0) == 0) out.push_back(l.substr(30));
        return out;
    };
    engine::KeyValueStore::getInstance()->setBoolForKey("showVideo", true);

    // Code 7 is logged but sends nothing, whereas code 10 below sends the reward message and
    // switches showVideo off.
    session()->handleCallbackAdmob(7);
    EXPECT_TRUE(sentLines().empty());
    EXPECT_TRUE(engine::LogSink::getInstance().contains("Admob Callback: 7, Time = "));

    session()->handleCallbackAdmob(10);
    const auto sent = sentLines();
    // The log is not cleared between the calls, so a size of 1 covers both of them.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(std::regex_match(sent[0], std::regex(R"(\{"evt":"promotion_video","result":"RewardVideo--\d{14}"\})")))
        << sent[0];
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("showVideo", true));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("Gui evt promotion_video"));
}

TEST_F(GamePlayManagerTest, TopUpScreen) {
    openTable(1001);
    session()->gotoNapGold(true);
    // getInstance reports the current view without creating one, so null proves that no top-up
    // screen was opened over the table.
    EXPECT_EQ(NTView::getInstance(), nullptr);

    ui()->gameView = nullptr;
    session()->gotoNapGold(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* view = dynamic_cast<NTView*>(scene->getChildByTag(4));
    ASSERT_NE(view, nullptr);
    // This is the largest signed 32-bit value, so no sibling can have a higher z-order.
    EXPECT_EQ(view->getLocalZOrder(), 2147483647);
    EXPECT_FLOAT_EQ(view->getPositionX(), engine::Director::getInstance()->getVisibleSize().width / 2);
    // One instance at a time.
    session()->gotoNapGold(false);
    int views = 0;
    // Children are counted by type because a lookup by tag returns a single node and would not
    // reveal a second view.
    for (engine::Node* child : scene->getChildren()) views += dynamic_cast<NTView*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(views, 1);
    // The scene's reference ends here, so view must not be used afterwards.
    view->removeFromParent();
    env.driver().step();  // the autorelease pool lets it go
    EXPECT_EQ(NTView::getInstance(), nullptr);
}

TEST_F(GamePlayManagerTest, OpenUrlGoesToTheEngine) {
    struct App : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
    // The app object above has to exist before this call, since it is the one that records the
    // opened address.
    session()->openUrl("https://example.invalid/page");
    EXPECT_EQ(app.getOpenedURLs(), (std::vector<std::string>{"https://example.invalid/page"}));
}

// Names come back in document order, so comparing the result checks the order of the members as
// well as their presence. Text that is not a JSON object gives an empty list, which makes the
// comparison fail instead of crashing.
std::vector<std::string> memberNames(const std::string& json) {
    rapidjson::Document doc;
    std::vector<std::string> names;
    if (!JsonUtil::parse(json, doc) || !doc.IsObject()) return names;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    return names;
}

TEST_F(GamePlayManagerTest, RegistrationMessage) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The token has a distinctive text so that the log can be searched for it: it must go out in
    // the message but never appear in the log.
    store->setStringForKey("onesignal_tokenid", "push-token-secret");
    store->setStringForKey("onesignal_playerid", "player-1");
    GameConfigManager::getInstance()->disId = "2700";
    // A server is named but not reached: what the client emits waits in its list.
    GameConfigManager::getInstance()->urlLogGame = "http://127.0.0.1:1/";
    MySocketIO::getInstance()->listPendingEmit.clear();

    // Before any login: no player members.
    store->setBoolForKey("sio_fromlogin", true);
    session()->sioFireEvenConnectHandle();
    ASSERT_EQ(MySocketIO::getInstance()->listPendingEmit.size(), 1u);
    // These names refer into the pending list and become invalid when it is cleared further down.
    // The second message is copied into a string of its own.
    const auto& [name, text] = MySocketIO::getInstance()->listPendingEmit[0];
    EXPECT_EQ(name, "reginfo");
    EXPECT_EQ(memberNames(text),
              (std::vector<std::string>{"disid", "bundle", "app_version", "operator", "did", "device_OS",
                                        "device_OS_version", "onesignal_projectid", "onesignal_playerid",
                                        "onesignal_tokenid", "scene_name", "provider"}));
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse(text, doc));
    EXPECT_EQ(JsonUtil::getString(doc, "scene_name"), "LOGIN_VIEW");
    EXPECT_EQ(JsonUtil::getString(doc, "provider"), "unknown");
    EXPECT_EQ(JsonUtil::getInt(doc, "operator"), 7000);
    EXPECT_EQ(JsonUtil::getString(doc, "onesignal_tokenid"), "push-token-secret");
    EXPECT_FALSE(store->getBoolForKey("sio_fromlogin", true));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("LOG TRACKING EVENT CONNECT"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("push-token-secret"));

    // Logged in at a table: the player members, and the game scene.
    openTable(8044);
    session()->user->username = "neo";
    session()->user->pid = 77;
    // The amount does not fit in 32 bits, so it must be written and read back as a 64-bit value to
    // survive.
    session()->user->ag = 123456789012LL;
    session()->curGameIp = "10.0.0.9";
    // The lobby is asked for while a table is open, so the game id takes its place and the scene
    // is reported as GAMEVIEW_8044.
    session()->setCurView(LOBBYVIEW);
    MySocketIO::getInstance()->listPendingEmit.clear();
    session()->sioFireEvenConnectHandle();
    ASSERT_EQ(MySocketIO::getInstance()->listPendingEmit.size(), 1u);
    const std::string second = MySocketIO::getInstance()->listPendingEmit[0].second;
    ASSERT_TRUE(JsonUtil::parse(second, doc));
    EXPECT_EQ(JsonUtil::getString(doc, "username"), "neo");
    EXPECT_EQ(JsonUtil::getInt64(doc, "userid"), 77);
    EXPECT_EQ(JsonUtil::getInt64(doc, "ag"), 123456789012LL);
    EXPECT_EQ(JsonUtil::getString(doc, "logged_in_game_host"), "10.0.0.9");
    EXPECT_EQ(JsonUtil::getInt(doc, "gameid"), 8044);
    EXPECT_EQ(JsonUtil::getString(doc, "scene_name"), "GAMEVIEW_8044");
    EXPECT_FALSE(engine::LogSink::getInstance().contains("push-token-secret"));
}

TEST_F(GamePlayManagerTest, TrackingNoticesReachTheNoticeHandler) {
    session()->sioevent(nullptr, "not json");
    EXPECT_TRUE(engine::LogSink::getInstance().contains("notice event is not a JSON object"));
    EXPECT_FALSE(session()->checkSIO());
    // Setting the client's flag by hand is enough for checkSIO to report true, so no connection is
    // needed here.
    MySocketIO::getInstance()->isConnected = true;
    EXPECT_TRUE(session()->checkSIO());
}

}  // namespace
