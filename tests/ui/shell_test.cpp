// The screen controller on the engine clock: the start, the frame step's
// jobs, the table screens by game id, the money refresh and the reconnect.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "UiShellFixture.h"
#include "core/GameConfigManager.h"
#include "core/User.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EditBox.h"
#include "frontend/GameListView.h"
#include "engine/scene/Label.h"
#include "frontend/JoinTable.h"
#include "frontend/LoadingGame.h"
#include "frontend/LobbyView.h"
#include "platform/StringUtil.h"
#include "frontend/LoginView.h"
#include "platform/MySocketIO.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "progress/FreeChipView.h"
#include "progress/ProfileView.h"
#include "table/PlayerView.h"
#include "platform/StringUtil.h"
#include "ui/UiCallLog.h"
#include "wallet/DTView.h"
#include "wallet/NTView.h"

namespace {

using E = DispatchEnv;
// Runs the UI shell on a driven engine clock and checks what it leaves behind: nodes in the scene
// tree, values in the key-value store, session fields and captured log lines. A test starts the
// shell, opens screens through its show calls, then either steps the clock or calls the shell
// directly and reads the result. Log lines stand for work that has no node, such as downloads,
// logins and client starts. The log and the singletons are shared, so tests clear the log before
// counting, and the loops over start conditions restart the process for each case.
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// Index of the first captured log line containing text, or -1.
int lineOf(const std::string& text) {
    // A line's position in the captured log is its place in time, which lets a test compare two
    // results to prove which event came first.
    const std::vector<std::string> lines = engine::LogSink::getInstance().lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    // No real line has index -1, so callers can assert absence directly. Before comparing two
    // results, check that the earlier one is at least 0, or a missing line would pass as "came
    // first".
    return -1;
}

}  // namespace

// Calls init() directly instead of startShell(), so that the state before the first 0.1 s can
// still be seen.
TEST_F(UiShellTest, StartShowsTheLoginOverTheLoadingScreenKeptForTheRun) {
    ASSERT_TRUE(ui()->init());
    ASSERT_NE(ui()->rootNode, nullptr);
    EXPECT_EQ(ui()->rootNode->getParent(), running());
    EXPECT_EQ(ui()->rootNode->getLocalZOrder(), 10);
    // The default of -1 tells a missing key apart from a stored 0. A first start leaves 1 here;
    // the next test begins from that 1 and ends at 0.
    EXPECT_EQ(store()->getIntegerForKey("count_load_config", -1), 1);
    EXPECT_FALSE(store()->getBoolForKey("loadconfig", false));
    LoadingGame* loading = ui()->loadingGame;
    ASSERT_NE(loading, nullptr);

    // Nothing loads before 0.1 s; then the stored copies, then the download.
    driver().advance(0.05f);
    EXPECT_EQ(lineOf("startLoading"), -1);
    // The two steps of 0.05 s add up to the 0.1 s at which loading begins, so the log is checked
    // on both sides of that moment.
    driver().advance(0.05f);
    const int stored = lineOf("startLoading stored copies");
    const int download = lineOf("startLoading download");
    ASSERT_GE(stored, 0);
    EXPECT_GT(download, stored);
    // The shell node itself joins the scene at order 0, below rootNode at 10, which carries the
    // screens.
    EXPECT_EQ(ui()->getParent(), running());
    EXPECT_EQ(ui()->getLocalZOrder(), 0);
    EXPECT_EQ(session()->listDelayEvt.size(), 1u);

    // The loading screen shows the login screen when its stored copies are read.
    ui()->showLogin();
    ASSERT_NE(ui()->loginView, nullptr);
    // ElementsAre checks the order as well as the members: the loading screen comes first and the
    // login screen after it, so the login lies on top.
    EXPECT_THAT(ui()->rootNode->getChildren(), ::testing::ElementsAre(static_cast<engine::Node*>(loading),
                                                                      static_cast<engine::Node*>(ui()->loginView)));
    // The tree accounts for one reference. The second keeps the loading screen alive once it is
    // taken out of the tree, which the reconnect test at a table depends on.
    EXPECT_GE(loading->getReferenceCount(), 2u);
    EXPECT_TRUE(store()->getBoolForKey("sio_fromlogin", false));

    // The login answer's home screen takes the login screen away; the loading screen stays.
    ui()->showGameList();
    ASSERT_NE(ui()->gameListView, nullptr);
    EXPECT_EQ(ui()->gameListView->getName(), "gameListView");
    // The login screen is not only hidden: the shell's pointer to it reads null after the switch,
    // while the loading screen below keeps its parent.
    EXPECT_EQ(ui()->loginView, nullptr);
    EXPECT_EQ(loading->getParent(), ui()->rootNode.get());
}

TEST_F(UiShellTest, ASecondStartWaitsForTheDownloadChain) {
    // Seeds the value that a first start leaves behind. From 1 the counter goes back to 0 and
    // loadconfig becomes true, and this start then skips the stored copies and logs only the
    // download.
    store()->setIntegerForKey("count_load_config", 1);
    startShell();
    EXPECT_EQ(store()->getIntegerForKey("count_load_config", -1), 0);
    EXPECT_TRUE(store()->getBoolForKey("loadconfig", false));
    EXPECT_EQ(logCount("startLoading stored copies"), 0u);
    EXPECT_EQ(logCount("startLoading download"), 1u);
}

TEST_F(UiShellTest, DroppedTelemetryClientsRestartEveryFiveSeconds) {
    startShell();
    engine::LogSink::getInstance().clear();
    // 4.8 s stays just short of the five-second period. The 0.3 s that follows brings the total to
    // 5.1 s, enough for exactly one restart of each client.
    driver().advance(4.8f);
    EXPECT_EQ(logCount("ZRP SIO: START TRACKING EVENT"), 0u);
    EXPECT_EQ(logCount("SIO: START!"), 0u);
    driver().advance(0.3f);
    EXPECT_EQ(logCount("ZRP SIO: START TRACKING EVENT"), 1u);
    EXPECT_EQ(logCount("SIO: START!"), 2u);  // both clients
    // The timers begin again from zero when they fire, so after 5.1 s only the small remainder is
    // left. A timer that was not reset would read about 5.
    EXPECT_LT(ui()->timeReconnectSIO1, 0.3f);
    EXPECT_LT(ui()->timeReconnectSIO, 0.3f);

    // A client that is up keeps its timer at 0.
    ZRPSocketIO::getInstance()->isConnected = true;
    // One client is marked connected and the other merely connecting, because either state has to
    // hold back its restart. The 6 s below is longer than a full period, so a timer still running
    // would show.
    MySocketIO::getInstance()->isConnecting = true;
    engine::LogSink::getInstance().clear();
    driver().advance(6.f);
    EXPECT_EQ(logCount("SIO: START!"), 0u);
    EXPECT_EQ(ui()->timeReconnectSIO1, 0.f);
    EXPECT_EQ(ui()->timeReconnectSIO, 0.f);
    ZRPSocketIO::getInstance()->resetForTests();
}

// The period comes from time_loadcf. With 2 s, a run of 4.1 s reloads at 2 and 4; with 3 s, a run
// of 8.9 s reloads at 3 and 6 and ends before 9. A period of 0 turns the reload off.
TEST_F(UiShellTest, ConfigurationReloadEveryTimeLoadcfSeconds) {
    const struct {
        int64_t timeLoadcf;
        float seconds;
        size_t reloads;
    } cases[] = {{2, 1.9f, 0}, {2, 4.1f, 2}, {3, 8.9f, 2}, {0, 10.f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time_loadcf " + std::to_string(c.timeLoadcf) + " over " + std::to_string(c.seconds));
        // Each case needs a fresh process, so that no timer or counter carries over. The session
        // flag and the period are set after the restart and before the shell starts.
        env.core().restartProcess();
        session()->isLoggingIn = true;
        GameConfigManager::getInstance()->time_loadcf = c.timeLoadcf;
        startShell();
        // The start logs a download of its own. Without this clear, each count would be one too
        // high.
        engine::LogSink::getInstance().clear();
        driver().advance(c.seconds);
        EXPECT_EQ(logCount("startLoading download"), c.reloads);
        if (c.timeLoadcf == 0) {
            // With the reload off the timer does not even accumulate: it still reads 0 after 10 s.
            EXPECT_EQ(ui()->timeLoadConfig, 0.f);
        }
    }
}

TEST_F(UiShellTest, TappedNotificationIsActedOnByTheShownScreen) {
    enum Screen { Login, Home, None };
    enum Opens { Nothing, AutoLogin, FreeChips, GiftCode };
    const struct {
        // On the home screen kind 1 opens the free chips and kind 2 the gift code entry. On the
        // login screen both kinds lead to the automatic login instead.
        int kind;
        Screen screen;
        Opens opens;
        // Only the home screen uses the id up and sets it to -1. With the login screen or no
        // screen the kind stays in place after the frame.
        int idAfter;  // idClickNotification after the frame
    } cases[] = {
        {1, Login, AutoLogin, 1}, {2, Login, AutoLogin, 2}, {1, Home, FreeChips, -1},
        {2, Home, GiftCode, -1},  {1, None, Nothing, 1},    {2, None, Nothing, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " screen " + std::to_string(c.screen));
        env.core().restartProcess();
        session()->isLoggingIn = true;
        UiCallLog::clear();
        startShell();
        // This stored code must turn up in the entry box of the gift code popup, which is checked
        // further down.
        store()->setStringForKey("giftcodenoti", "GIFT-42");
        if (c.screen == Login) ui()->showLogin();
        if (c.screen == Home) ui()->showGameList();
        ui()->idClickNotification = c.kind;
        // Both ids are set to the same kind because they end differently: the in-app one is back
        // at -1 after one frame in each case, the other follows idAfter.
        ui()->idClickNotificationInApp = c.kind;
        // The login screen's own start ran the automatic login once already.
        const size_t autoLogins = logCount("auto login kind");
        driver().step();
        EXPECT_EQ(ui()->idClickNotificationInApp, -1);
        EXPECT_EQ(ui()->idClickNotification, c.idAfter);
        EXPECT_EQ(logCount("auto login kind") - autoLogins, c.opens == AutoLogin ? 1u : 0u);
        FreeChipView* chips = FreeChipView::instance;
        JoinTable* entry = JoinTable::instance;
        // Comparing both popups with the expected case also catches the wrong popup opening, or
        // both opening at once.
        EXPECT_EQ(chips != nullptr, c.opens == FreeChips);
        EXPECT_EQ(entry != nullptr, c.opens == GiftCode);
        if (chips != nullptr) {
            EXPECT_EQ(chips->getParent(), static_cast<engine::Node*>(ui()->gameListView.get()));
        }
        if (entry != nullptr) {
            EXPECT_EQ(entry->getParent(), static_cast<engine::Node*>(ui()->gameListView.get()));
            EXPECT_TRUE(entry->isGiftCode());
            ASSERT_NE(entry->edtCode, nullptr);
            EXPECT_EQ(entry->edtCode->getText(), "GIFT-42");
            EXPECT_EQ(session()->curView, 36);
        }
        // Consumed: the next frames open nothing more.
        driver().advance(0.1f);
        EXPECT_EQ(logCount("auto login kind") - autoLogins, c.opens == AutoLogin ? 1u : 0u);
        // The same instance as before means that the later frames neither closed the popup nor
        // replaced it with a new one.
        EXPECT_EQ(FreeChipView::instance.get(), chips);
        EXPECT_EQ(JoinTable::instance.get(), entry);
        if (ui()->gameListView != nullptr) {
            EXPECT_EQ(popuptest::popupsOn(ui()->gameListView).size(), c.opens == Nothing ? 0u : 1u);
        }
    }
}

TEST_F(UiShellTest, ShowGameOpensTheTableOfEachGameId) {
    startShell();
    ui()->showGameList();
    GameListView* home = ui()->gameListView;
    for (int gameId : {1001, 1004, 8044, 8802, 8803, 8807, 8808, 8810, 8818, 8819}) {
        SCOPED_TRACE(gameId);
        TrackingManager::resetForTests();  // the event goes once per process
        session()->curGameId = gameId;
        ui()->showGame();
        ASSERT_NE(ui()->gameView, nullptr);
        EXPECT_NE(dynamic_cast<GameView*>(ui()->gameView.get()), nullptr);
        EXPECT_EQ(ui()->gameView->getParent(), ui()->rootNode.get());
        // The home screen is hidden, not removed: it is the same node, still under rootNode, so it
        // can be shown again without being rebuilt.
        EXPECT_FALSE(home->isVisible());
        EXPECT_EQ(home->getParent(), ui()->rootNode.get());
        EXPECT_EQ(session()->curView, gameId);
        EXPECT_TRUE(E::logged("ANDROID_JoinTable_" + std::to_string(gameId)));
        // Leaving the table, as the table foundation does it.
        ui()->gameView->removeFromParent();
        home->setVisible(true);
    }

    // The tracking state is reset here as well, so the missing join event below is due to the
    // unknown id and not to the rule of one event per process.
    TrackingManager::resetForTests();
    session()->curGameId = 9999;
    // A marker value: the last table left 8819 in curView, and reading 3 at the end proves that an
    // unknown id does not change the current view.
    session()->setCurView(3);
    engine::LogSink::getInstance().clear();
    ui()->showGame();
    EXPECT_EQ(ui()->gameView, nullptr);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(E::logged("CREATE VIEW GAME DI NHE_---------KO CON LAU MOI VAO DC "));
    EXPECT_TRUE(E::logged("autoExit"));
    EXPECT_FALSE(E::logged("JoinTable_"));
    EXPECT_EQ(session()->curView, 3);
}

// The seat starts with 1000 and the gain is 250. Four game ids add it to the seat, giving 1250,
// and copy the user's vip as well; the other four leave both alone. The home screen's label is
// refreshed for all eight.
TEST_F(UiShellTest, UpdateMoneyRefreshesScreensPopupsAndTheSeat) {
    const struct {
        int gameId;
        int64_t seatAfter;
        bool vipCopied;
    } cases[] = {{8802, 1250, true},  {8803, 1250, true},  {8818, 1250, true},  {8819, 1250, true},
                 {8808, 1000, false}, {8810, 1000, false}, {1001, 1000, false}, {8044, 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameId);
        env.core().restartProcess();
        session()->isLoggingIn = true;
        UiCallLog::clear();
        startShell();
        ui()->showGameList();
        Player* seat = openTableWithSeat(c.gameId, 1000);
        session()->user->vip = 4;
        // A text no refresh would produce, so the final check fails if updateMoney() leaves the
        // label untouched, even for the games whose seat does not change.
        ui()->gameListView->lbMoney->setString("stale");
        ui()->updateMoney(250);
        EXPECT_EQ(seat->money, c.seatAfter);
        EXPECT_EQ(seat->vip, c.vipCopied ? 4 : 0);
        ASSERT_NE(seat->playerView, nullptr);
        EXPECT_EQ(seat->playerView->starLabel->getString(), c.vipCopied ? "V.4" : "");
        // The label shows the user's own balance, ag, and not the amount passed in. That argument
        // only matters to the seat.
        EXPECT_EQ(ui()->gameListView->lbMoney->getString(), StringUtil::formatNumber(session()->user->ag, 3));
    }
}

TEST_F(UiShellTest, UpdateMoneyWithoutScreensRefreshesOnlyTheOpenPopups) {
    startShell();
    UiCallLog::clear();
    ui()->updateMoney(10);
    // With neither a screen nor a popup open the call must pass over the null pointers and refresh
    // nothing.
    EXPECT_TRUE(UiCallLog::calls().empty());

    env.show(ProfileView::create(EFFECT_NONE));
    env.show(NTView::create(EFFECT_NONE));
    DTView* cashOut = DTView::create(EFFECT_NONE);
    env.show(cashOut);
    cashOut->setPopupFull(true, false);
    ASSERT_NE(cashOut->lbMoney, nullptr);
    // The balance changes after the popups are open, so the label has to be rewritten. It must
    // then show 1,234,567 and not the 10 passed in.
    session()->user->ag = 1234567;
    ui()->updateMoney(10);
    // The expected list fixes number and order: the profile first, then NTView. DTView records no
    // call here, so its refresh is read from its label.
    EXPECT_THAT(UiCallLog::calls(), ::testing::ElementsAre("ProfileView::updateMoney()", "NTView::updateMoneyNT()"));
    EXPECT_EQ(cashOut->lbMoney->getString(), "1,234,567");

    // With the home screen and the lobby both refresh first (a new home
    // screen forgets the popups, which open again).
    ui()->showGameList();
    env.show(ProfileView::create(EFFECT_NONE));
    env.show(NTView::create(EFFECT_NONE));
    UiCallLog::clear();
    LobbyView* lobby = LobbyView::create();
    ui()->gameListView->addChild(lobby);
    ui()->lobbyView = lobby;
    ui()->updateMoney(10);
    const std::vector<std::string> calls = UiCallLog::calls();
    ASSERT_GE(calls.size(), 2u);
    // Only the last two calls are compared, since calls recorded for the screens may stand before
    // them. The size check above keeps end() - 2 inside the vector.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
                ::testing::ElementsAre("ProfileView::updateMoney()", "NTView::updateMoneyNT()"));
    EXPECT_EQ(lobby->lbMoney->getString(), StringUtil::formatNumber(session()->user->ag, 3));
}

TEST_F(UiShellTest, SeatMoneySaturatesOnAHugeGain) {
    startShell();
    // Adding 100 to a seat 5 below the maximum would overflow a signed 64-bit value, which is
    // undefined in C++. The sum must stop at INT64_MAX. Game 8802 is used because its seat takes
    // the gain.
    Player* seat = openTableWithSeat(8802, INT64_MAX - 5);
    ui()->updateMoney(100);
    EXPECT_EQ(seat->money, INT64_MAX);
}

TEST_F(UiShellTest, ReconnectIsIgnoredAfterALogoutAndOnAFailedLogin) {
    startShell();
    ui()->showGameList();
    engine::Node* home = ui()->gameListView;
    session()->isUserLogout = true;
    ui()->reconnectGame();
    EXPECT_EQ(ui()->gameListView.get(), home);
    EXPECT_FALSE(E::logged("vao reconnnect ne"));
    // Cleared again so that the next part depends on isLoginError alone.
    session()->isUserLogout = false;

    ui()->showLogin();
    LoginView* login = ui()->loginView;
    ui()->isLoginError = true;
    engine::LogSink::getInstance().clear();
    ui()->reconnectGame();
    // An empty log is a stronger check than one missing line: after a failed login the call must
    // return before it logs anything at all.
    EXPECT_TRUE(engine::LogSink::getInstance().lines().empty());
    EXPECT_EQ(ui()->loginView.get(), login);

    // On the login screen a reconnect only logs in again, here with no host to reach.
    ui()->isLoginError = false;
    session()->curGameIp.clear();
    ui()->reconnectGame();
    EXPECT_TRUE(E::logged("no game server known"));
    EXPECT_FALSE(E::logged("vao reconnnect ne"));
    EXPECT_EQ(ui()->loginView.get(), login);
}

TEST_F(UiShellTest, ReconnectAtATableRebuildsTheScreensAndKeepsTheDialogs) {
    startShell();
    ui()->showGameList();
    GameListView* home = ui()->gameListView;
    LobbyView* lobby = LobbyView::create();
    home->addChild(lobby);
    ui()->lobbyView = lobby;
    home->addChild(FreeChipView::create(EFFECT_NONE));
    openTableWithSeat(8802, 100);
    engine::Node* table = ui()->gameView;
    ui()->showConfirmDialog("server says bye", false);
    ui()->dialogInvite = ui()->showWarningDialog("join me", "ok", nullptr, 1, "no", nullptr, "", nullptr, 0);
    ASSERT_EQ(ui()->listDialog.size(), 2u);
    // Taken before the reconnect, because listDialog is emptied by it. The pointers stay valid as
    // long as the scene keeps the dialogs as children.
    engine::Node* confirm = ui()->listDialog[0].get();
    engine::Node* invite = ui()->listDialog[1].get();
    // With a host known the reconnect passes the "no game server known" exit that the previous
    // test takes.
    session()->curGameIp = "127.0.0.1";

    ui()->reconnectGame();
    EXPECT_TRUE(E::logged("vao reconnnect ne"));
    EXPECT_FALSE(E::logged("no game server known"));
    // Read before the next frame step on purpose. The table has left the tree, and its memory may
    // go when that step drains the autorelease pool.
    EXPECT_EQ(table->getParent(), nullptr);
    EXPECT_EQ(ui()->gameView, nullptr);
    EXPECT_EQ(ui()->gameListView, nullptr);
    EXPECT_EQ(ui()->lobbyView, nullptr);
    EXPECT_EQ(ui()->dialogInvite, nullptr);
    EXPECT_EQ(FreeChipView::instance, nullptr);
    // The shell forgets the dialogs but does not close them: the list is empty while both still
    // have the running scene as parent.
    EXPECT_TRUE(ui()->listDialog.empty());
    EXPECT_EQ(confirm->getParent(), running());
    EXPECT_EQ(invite->getParent(), running());
    EXPECT_TRUE(session()->isReconnected);
    ASSERT_NE(ui()->loginView, nullptr);
    EXPECT_THAT(ui()->rootNode->getChildren(), ::testing::ElementsAre(static_cast<engine::Node*>(ui()->loginView)));
    // Off the tree, yet still reachable through the shell's pointer, which holds a reference of
    // its own.
    EXPECT_EQ(ui()->loadingGame->getParent(), nullptr);
    driver().step();  // the dropped screens go; the dialogs and the loading screen stay
    EXPECT_EQ(confirm->getParent(), running());
    EXPECT_GE(ui()->loadingGame->getReferenceCount(), 1u);
}

TEST_F(UiShellTest, TheFrameStepLetsGoOfWhatLeftTheScreen) {
    startShell();
    ui()->showConfirmDialog("one", false);
    ui()->showConfirmDialog("two", false);
    // This extra reference keeps the removed dialog alive, so its entry can leave the list only
    // because the step noticed that it is off the screen.
    engine::RefPtr<DialogUtil> gone = ui()->listDialog[0];
    gone->removeFromParent();
    engine::Node* screen = engine::Node::create();
    ui()->rootNode->addChild(screen);
    Avatar* avatar = Avatar::create();
    screen->addChild(avatar);
    ui()->buildAvatar(avatar, "http://127.0.0.1:1/pic.png");
    engine::RefPtr<Avatar> held(avatar);
    ASSERT_EQ(ui()->listAvatar.size(), 1u);
    // Removes the avatar's parent, not the avatar. The avatar still has a parent of its own, so
    // the clean-up has to ask whether it is on the running scene, not whether getParent() is null.
    screen->removeFromParent();
    driver().step();
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    EXPECT_EQ(ui()->listDialog[0]->getMessage(), "two");
    EXPECT_TRUE(ui()->listAvatar.empty());
}

TEST_F(UiShellTest, ForcedLogoutShowsTheMessageOnly) {
    startShell();
    // An empty message must not open a blank dialog; only the call with a text adds one, with a
    // single button.
    ui()->forceLogOut("");
    EXPECT_TRUE(ui()->listDialog.empty());
    ui()->forceLogOut("Logged in elsewhere");
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    EXPECT_EQ(ui()->listDialog[0]->getMessage(), "Logged in elsewhere");
    EXPECT_EQ(ui()->listDialog[0]->getButtonCount(), 1);
}

namespace {

// Dialogs kept over a reconnect (a tapped button, a countdown running out)
// never build a home screen without a session over the login screen.
TEST_F(UiShellTest, DialogsKeptOverAReconnectOpenNothingOnTheLoginScreen) {
    startShell();
    ui()->showGameList();
    session()->isLogin = true;
    session()->curGameIp = "127.0.0.1";
    // This count and the two flags below set up the mail notice. The assertion on the dialog stops
    // the test if it did not open.
    session()->user->countMailGold = 1;
    GameConfigManager::getInstance()->gamenotificationMail = true;
    GameConfigManager::getInstance()->isShowMailNoti = false;
    ui()->showDialogNotiMail();
    // Holds the dialog over the reconnect, so that its button can still be pressed afterwards.
    engine::RefPtr<DialogUtil> gold(ui()->dialogMail.get());
    ASSERT_TRUE(gold.get() != nullptr);
    ui()->showWarningDialogHaveDelayTime("t", "stay", nullptr, 1, "open", [] { ui()->addRunningPopup(POPUP_KET); },
                                         "", nullptr, 2.f, 0);
    ui()->reconnectGame();
    ASSERT_NE(ui()->loginView, nullptr);
    engine::Node* login = ui()->loginView;

    gold->onBtn1Click(nullptr);
    // 3 s is longer than the dialog's 2 s delay, so the countdown runs out while the login screen
    // is showing.
    driver().advance(3.f);  // the countdown presses its button
    ui()->addRunningPopup(POPUP_NT);  // a kept banner's top-up button
    EXPECT_EQ(ui()->loginView.get(), login);
    EXPECT_EQ(ui()->gameListView, nullptr);
    // Three attempts were made: the mail dialog's button, the countdown and the direct call. One
    // refusal logged for each proves that they reached the check and did not just do nothing.
    EXPECT_GE(logCount("addRunningPopup: no home screen"), 3u);

    // Logged out with no screen at all: still nothing.
    ui()->loginView->removeFromParent();
    session()->isLogin = false;
    ui()->addRunningPopup(POPUP_KET);
    EXPECT_EQ(ui()->gameListView, nullptr);
}

}  // namespace
