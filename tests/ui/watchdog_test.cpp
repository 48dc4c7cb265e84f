// The reconnect watchdog on the engine clock: its windows while no packet
// arrives, what stops it, and the reader's failure report.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiShellFixture.h"
#include "core/GameConfigManager.h"
#include "engine/scene/TreePtr.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "frontend/LoadingGame.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "support/ImageBytes.h"
#include "ui/ProgressLayer.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

using E = DispatchEnv;

// Builds a sprite sheet description with four 40 by 30 frames side by side, at x = 0, 40, 80 and
// 120, which is why SetUp pairs it with a 160 by 30 picture. The frames are neither rotated nor
// trimmed, so the icon test can work out its position from 40 and 30.
std::string networkSheet() {
    std::string frames;
    for (int i = 0; i < 4; ++i)
        frames += "<key>network/network_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                  std::to_string(i * 40) +
                  ",0},{40,30}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceSize</key><string>{40,30}</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>network.png</string></dict></dict></plist>";
}

// A game host for the tries: refused (port 1), or a listener that takes the
// connection into its backlog and never answers.
class TryHost {
public:
    // Keeps the old port for the destructor, then sets port 1 before anything can go wrong: a host
    // that should refuse, or a listener that fails to open, leaves the tries with port 1. The
    // object must outlive all frames that may start a try.
    explicit TryHost(bool listening) : _port(LoginManager::serverPort) {
        GamePlayManager::getInstance()->curGameIp = "127.0.0.1";
        GamePlayManager::getInstance()->isLoggingIn = false;  // the first try logs in for real
        LoginManager::serverPort = 1;
        if (!listening) return;
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the address is zero, so bind lets the system pick a free one and getsockname
        // reads it back into the same struct. The chain stops at the first call that fails, and
        // the port is taken over only when all of them succeeded.
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(_fd, 8) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no listener";
        else
            LoginManager::serverPort = ntohs(address.sin_port);
    }
    // Ends the client side first: an open connection or a queued request would otherwise carry
    // over into the next test or table case. The port is put back to its former value, while the
    // game address is simply cleared. A refusing host has no descriptor to close.
    ~TryHost() {
        Socket* socket = Socket::getInstance();
        socket->commonSocket->closeSocket();
        socket->emptyRequestQueue();
        if (_fd >= 0) ::close(_fd);
        LoginManager::serverPort = _port;
        GamePlayManager::getInstance()->curGameIp.clear();
    }

private:
    int _fd = -1;
    int _port;
};

// The "reconnecting" toast is on screen.
bool reconnectingToast() { return DispatchEnv::toast() == DispatchEnv::missing("reconnecting"); }

}  // namespace

// Fixture that leaves the game list on screen with the timer at zero. Tests then write a time
// straight into timeWithoutPing to jump close to a window, step frames and look at the flags, the
// scene and the log.
class WatchdogTest : public UiShellTest {
protected:
    void SetUp() override {
        UiShellTest::SetUp();
        env.core().assets().write("animation/network/network.plist", networkSheet());
        env.core().assets().write("animation/network/network.png", assettest::makePng(160, 30));
        env.core().assets().write("img/common/tip_board.png", assettest::makePng(20, 20));
        ui()->resetForTests();  // a new process: the sheets are read with the files in place
        startShell();
        ui()->showGameList();  // no login screen: the timer runs
        // Comes last because starting the shell may already have moved the timer or written to the
        // log, and several checks below depend on what was logged.
        session()->timeWithoutPing.store(0.f);
        engine::LogSink::getInstance().clear();
    }

    // Seconds since the last packet; a negative value means the timer is stopped.
    static float seconds() { return session()->timeWithoutPing.load(); }
    // Frames until the timer reaches the seconds or stops (bounded).
    void runUntil(float target) {
        // The cap is about 333 s at 60 frames a second. A timer that turns negative ends the loop
        // too, so a target far out of reach, such as 1000, means "run until the reconnect stops
        // the timer". With a frozen timer the loop just uses up its frames.
        for (int i = 0; i < 20000 && seconds() >= 0.f && seconds() < target; ++i) driver().step();
    }
    static engine::Node* icon() { return running()->getChildByTag(GameUIManager::kTagNetworkIcon); }
    // The reconnect is recognised by its log line, so the text has to match the logged one letter
    // for letter, odd spelling included.
    static bool reconnected() { return E::logged("time wihout ping3"); }
};

// Follows one silence through its windows: the slow mark after about 1 s, the icon at 15 s, the
// toast at 20 s and the reconnect at 25 s. Each limit is checked from both sides, with one run
// that stops just short of it and one that goes just past it, so the length of a frame does not
// matter.
TEST_F(WatchdogTest, WindowsWhileNoPacketArrives) {
    runUntil(0.9f);
    EXPECT_FALSE(session()->isSlowNetwork);
    runUntil(1.5f);
    EXPECT_TRUE(session()->isSlowNetwork);
    runUntil(14.9f);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_FALSE(reconnectingToast());

    runUntil(15.5f);
    engine::Node* shown = icon();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 1000000);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The icon is placed 0.7 of its frame size from the top right corner: 28 units in from the
    // right edge and 21 down from the top.
    EXPECT_FLOAT_EQ(shown->getPositionX(), visible.width - 0.7f * 40.f);
    EXPECT_FLOAT_EQ(shown->getPositionY(), visible.height - 0.7f * 30.f);
    EXPECT_EQ(shown->getNumberOfRunningActions(), 1u);
    ASSERT_EQ(shown->getChildren().size(), 1u);
    auto* board = dynamic_cast<engine::Scale9Sprite*>(shown->getChildren()[0]);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), -1);
    EXPECT_EQ(board->getContentSize().width, 100.f);
    EXPECT_EQ(board->getContentSize().height, 100.f);
    EXPECT_EQ(board->getColor(), engine::Color3B(153, 102, 102));
    runUntil(19.9f);
    EXPECT_EQ(icon(), shown);  // built once

    EXPECT_FALSE(reconnectingToast());
    runUntil(20.5f);
    EXPECT_TRUE(reconnectingToast());
    // Shown again every frame: after more than a toast's 1.5 s rise, the one
    // on screen still starts from the centre.
    runUntil(24.9f);
    EXPECT_TRUE(reconnectingToast());
    engine::Node* toast = running()->getChildByTag(GameUIManager::kTagToast);
    ASSERT_NE(toast, nullptr);
    EXPECT_LT(toast->getPositionY(), visible.height / 2.f + 1.f);
    EXPECT_FALSE(reconnected());

    // The timer never gets to 1000: the reconnect sets it to -1, which ends the run.
    runUntil(1000.f);
    EXPECT_TRUE(reconnected());
    EXPECT_TRUE(E::logged("vao reconnnect ne"));
    EXPECT_EQ(seconds(), -1.f);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(ui()->gameListView, nullptr);
    // 30 s is longer than the whole 25 s sequence, so a timer that started again by itself on the
    // login screen would show here.
    driver().advance(30.f);
    EXPECT_EQ(seconds(), -1.f);
}

TEST_F(WatchdogTest, NoToastWhenTheNetworkWasNeverSlow) {
    // Jumps over the moment at which the slow mark is set. The toast needs that mark as well as
    // the time, so the run through the 20 s limit shows nothing.
    session()->timeWithoutPing.store(19.9f);
    runUntil(24.9f);
    EXPECT_FALSE(session()->isSlowNetwork);
    EXPECT_FALSE(reconnectingToast());
    EXPECT_FALSE(reconnected());
}

TEST_F(WatchdogTest, APacketRemovesTheIconAndRestartsTheTimer) {
    runUntil(17.f);
    ASSERT_NE(icon(), nullptr);
    SocketReceive receiver;
    fb::PingPacket ping(1);
    receiver.handlePacket(&ping);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_EQ(seconds(), 0.f);
    runUntil(14.9f);
    EXPECT_EQ(icon(), nullptr);
    runUntil(15.5f);
    EXPECT_NE(icon(), nullptr);
}

// Two separate reasons to stand still: a negative timer stays as it is, and a running one keeps
// its 3 s while the login screen shows. Both get 30 s of frames, enough to pass the reconnect
// limit if they counted.
TEST_F(WatchdogTest, LoginScreenOrAStoppedTimerFreezesIt) {
    session()->timeWithoutPing.store(-1.f);
    driver().advance(30.f);
    EXPECT_EQ(seconds(), -1.f);

    session()->timeWithoutPing.store(3.f);
    ui()->showLogin();
    driver().advance(30.f);
    EXPECT_EQ(seconds(), 3.f);
    EXPECT_FALSE(reconnected());
}

TEST_F(WatchdogTest, TheSpinnerFreezesItUntilItCloses) {
    // With the slow mark set and 24 s on the timer, the toast is due on the very next frame and
    // the reconnect 1 s later. Their absence over 25 s can therefore only come from the spinner.
    session()->isSlowNetwork = true;
    session()->timeWithoutPing.store(24.f);
    ui()->showProgressLayer(false, 0.f);
    ASSERT_NE(ui()->progressLayer, nullptr);
    driver().advance(25.f);  // past the spinner's own slow-network warning too
    EXPECT_NE(ui()->progressLayer, nullptr);
    EXPECT_EQ(seconds(), 24.f);
    EXPECT_FALSE(reconnectingToast());
    EXPECT_FALSE(reconnected());

    ui()->closeProgressLayer();
    driver().step();
    EXPECT_GT(seconds(), 24.f);
    EXPECT_TRUE(reconnectingToast());
    runUntil(1000.f);
    EXPECT_TRUE(reconnected());
}

// Unlike the spinner, a server switch lets the time run and only holds back what the windows do.
// After 26 s the reconnect limit has passed, so the first frame without the flag reconnects at
// once, without going through the mark, icon and toast first.
TEST_F(WatchdogTest, ServerSwitchHoldsItUntilTheFlagClears) {
    session()->isChangeServer = true;
    driver().advance(26.f);
    EXPECT_GT(seconds(), 25.f);  // the timer still grows
    EXPECT_FALSE(session()->isSlowNetwork);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_FALSE(reconnectingToast());
    EXPECT_FALSE(reconnected());

    session()->isChangeServer = false;
    driver().step();
    EXPECT_TRUE(reconnected());
    EXPECT_EQ(seconds(), -1.f);
}

TEST_F(WatchdogTest, AServerSwitchThatNeverLogsInIsGivenUp) {
    session()->isChangeServer = true;
    // Stops half a second before the wait ends and then goes half a second past it. By then the
    // timer is also beyond 25 s, so giving up the switch is followed by the reconnect within the
    // same second.
    driver().advance(GameUIManager::kChangeServerWait - 0.5f);
    EXPECT_TRUE(session()->isChangeServer);
    EXPECT_FALSE(reconnected());
    driver().advance(1.f);
    EXPECT_FALSE(session()->isChangeServer);
    EXPECT_TRUE(reconnected());  // nothing came in during the whole wait
    EXPECT_EQ(logCount("server switch not done after 30 s"), 1u);

    // A later switch gets the whole wait again.
    session()->isChangeServer = true;
    // Restarts the timer that the reconnect left at -1. If the time of the first switch were still
    // counted, the flag would be cleared long before this second wait is over.
    session()->timeWithoutPing.store(0.f);
    driver().advance(GameUIManager::kChangeServerWait - 0.5f);
    EXPECT_TRUE(session()->isChangeServer);
}

TEST_F(WatchdogTest, AReadFailureIsNotHiddenByALaterPacket) {
    // 3 s is far below the reconnect limit, and the later store of 0 wipes even that. The
    // reconnect on the next frame can only come from the failure report, which has to be kept
    // apart from the timer.
    session()->timeWithoutPing.store(3.f);
    session()->reportReadFailure();         // the reader
    session()->timeWithoutPing.store(0.f);  // a packet queued before the failure, dispatched after it
    driver().step();
    EXPECT_TRUE(reconnected());
    EXPECT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(seconds(), -1.f);
}

// The switch flag outranks a reported failure, but the report is kept rather than dropped: one
// frame after the flag clears, the reconnect comes although the timer is only at about 1 s.
TEST_F(WatchdogTest, AReadFailureWaitsOutAServerSwitch) {
    session()->isChangeServer = true;
    session()->reportReadFailure();
    session()->timeWithoutPing.store(0.f);
    driver().advance(1.f);
    EXPECT_FALSE(reconnected());
    session()->isChangeServer = false;
    driver().step();
    EXPECT_TRUE(reconnected());
}

TEST_F(WatchdogTest, ANewConnectionDropsAnOldFailure) {
    session()->reportReadFailure();
    session()->clearReadFailure();  // what the socket does on connect
    session()->timeWithoutPing.store(0.f);
    // A failure still pending would reconnect on the first of these frames. 10 s also stays below
    // the icon's limit, so the timer is expected to do nothing but grow.
    driver().advance(10.f);
    EXPECT_FALSE(reconnected());
    EXPECT_GT(seconds(), 9.f);
}

// Past the 25 s limit with no game address, the reconnect still runs and brings the login screen,
// but it stops before any login is tried.
TEST_F(WatchdogTest, NeverConnectsWithoutAGameHost) {
    session()->isLoggingIn = false;
    session()->curGameIp.clear();
    session()->timeWithoutPing.store(25.5f);
    driver().step();
    EXPECT_TRUE(reconnected());
    EXPECT_TRUE(E::logged("no game server known"));
    EXPECT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(session()->loginCount, 0);  // no login attempt
    EXPECT_FALSE(E::logged("User Login"));
}

TEST_F(WatchdogTest, LoadingScreenAloneTooLongGivesTheLoginScreen) {
    // Drops the shell that SetUp started, so that the loading screen is the only one the watchdog
    // finds.
    env.core().restartProcess();
    session()->isLoggingIn = true;
    startShell();  // only the loading screen
    LoadingGame* loading = ui()->loadingGame;
    runUntil(1000.f);
    EXPECT_TRUE(reconnected());
    ASSERT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(loading->getParent(), nullptr);
    driver().step();
    EXPECT_EQ(ui()->loadingGame, loading);
    // The interface still points to the loading screen after it left the scene, so something other
    // than the scene must hold a reference. Without one, the reload below would run through a dead
    // object.
    EXPECT_GE(loading->getReferenceCount(), 1u);
    // A later configuration reload still runs through it.
    GameConfigManager::getInstance()->time_loadcf = 1;
    engine::LogSink::getInstance().clear();
    driver().advance(1.1f);
    EXPECT_TRUE(E::logged("startLoading download"));
}

// The times (engine seconds from now) at which the shell starts a new try.
std::vector<float> tryTimes(engine::testing::Driver& driver, float seconds) {
    std::vector<float> times;
    // Tries logged before the call are not counted. The function steps the engine itself, so the
    // time has passed for the caller too when it returns.
    size_t seen = engine::LogSink::getInstance().count("reconnect: trying again");
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 1; i <= frames; ++i) {
        driver.step();
        const size_t now = engine::LogSink::getInstance().count("reconnect: trying again");
        // A rise of the count seen on frame 90 gives 1.5 s. Several tries within one frame would
        // be entered as one.
        if (now != seen) times.push_back(static_cast<float>(i) / 60.f);
        seen = now;
    }
    return times;
}

TEST_F(WatchdogTest, AFailedReconnectIsTriedAgainWithGrowingWaits) {
    TryHost host(false);
    session()->timeWithoutPing.store(25.5f);
    driver().step();
    ASSERT_TRUE(reconnected());
    ASSERT_NE(ui()->progressLayer, nullptr);
    ProgressLayer* spinner = ui()->progressLayer;
    EXPECT_FALSE(spinner->getMessage().empty());

    const std::vector<float> times = tryTimes(driver(), 61.f);
    ASSERT_EQ(times.size(), 7u);
    // The sums are 1, 3, 7, 15, 30, 45 and 60 s, so seven tries fit into 61 s and the next would
    // come at 75. The watchdog's own reconnect is the first try, hence "i + 2" in the message.
    const float waits[] = {1.f, 2.f, 4.f, 8.f, 15.f, 15.f, 15.f};
    float last = 0.f;
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - last, waits[i], 0.1f) << "try " << i + 2;
        last = times[i];
    }
    EXPECT_GE(session()->loginCount, 7);
    // One spinner all along, with its message; its warning came at 20 s and
    // the tries went on under it.
    EXPECT_EQ(ui()->progressLayer, spinner);
    EXPECT_EQ(driver().findAllOf<ProgressLayer>().size(), 1u);
    EXPECT_FALSE(spinner->getMessage().empty());
    ASSERT_NE(spinner->getWarning(), nullptr);
    DialogUtil* warning = spinner->getWarning();

    // The login answer ends the tries; the spinner goes with its warning.
    SocketReceive receiver;
    fb::LoginResponsePacket answer;
    answer.pid = 42;
    answer.status = 0;
    receiver.handlePacket(&answer);
    EXPECT_EQ(ui()->progressLayer, nullptr);
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_FALSE(ui()->reconnectRetry.isActive());
    // 40 s is well over the longest wait of 15 s, so an empty list means that the tries have ended
    // and are not merely between two waits.
    EXPECT_TRUE(tryTimes(driver(), 40.f).empty());
}

// The system completes the connection from the listener's backlog although no one accepts it. The
// try thus looks connected but gets no answer, and only the time bound can end it.
TEST_F(WatchdogTest, ATryWithoutALoginAnswerIsBounded) {
    TryHost host(true);
    session()->timeWithoutPing.store(25.5f);
    driver().step();
    ASSERT_TRUE(reconnected());
    driver().step();  // the connect's result comes back to the main thread
    EXPECT_TRUE(Socket::getInstance()->isConnected.load());
    EXPECT_EQ(session()->loginCount, 1);
    driver().advance(ReconnectRetry::kTryBound - 0.2f);
    EXPECT_EQ(logCount("reconnect: try failed"), 0u);
    // About 0.2 s of the bound is left, then comes the first wait of 1 s, so the second try falls
    // at roughly 1.2 s, inside these 1.5 s.
    const std::vector<float> times = tryTimes(driver(), 1.5f);
    EXPECT_EQ(logCount("reconnect: try failed"), 1u);
    ASSERT_EQ(times.size(), 1u);  // 1 s after the failed one
    EXPECT_EQ(session()->loginCount, 2);
    EXPECT_TRUE(Socket::getInstance()->isConnected.load());
}

// Each case starts from a fresh reconnect with tries running, does one thing and then watches
// whether tries still come. A failed ASSERT inside an action leaves only that action; the loop
// carries on with the checks after it.
TEST_F(WatchdogTest, WhatEndsOrHoldsTheTries) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool triesGoOn;
    };
    const Case cases[] = {
        {"logout", [] { session()->isUserLogout = true; }, false},
        {"stop waiting on the spinner's warning",
         [this] {
             // The spinner's warning comes at 20 s, so its buttons can be pressed only after this.
             driver().advance(20.1f);
             ProgressLayer* spinner = ui()->progressLayer;
             ASSERT_NE(spinner, nullptr);
             ASSERT_NE(spinner->getWarning(), nullptr);
             spinner->getWarning()->onBtn2Click(nullptr);
             EXPECT_EQ(ui()->progressLayer, nullptr);
         },
         false},
        {"refused login",
         [] {
             SocketReceive receiver;
             fb::LoginResponsePacket answer;
             answer.status = 1;
             answer.message = "no";
             receiver.handlePacket(&answer);
         },
         false},
        {"reconnect now from the warning",
         [this] {
             driver().advance(20.1f);
             ProgressLayer* spinner = ui()->progressLayer;
             ASSERT_NE(spinner, nullptr);
             ASSERT_NE(spinner->getWarning(), nullptr);
             // Cleared when the old spinner leaves the tree (its address may
             // be reused by the new one, so it is not compared).
             engine::TreePtr<ProgressLayer> old(spinner);
             spinner->getWarning()->onBtn1Click(nullptr);
             // The new try's spinner replaces the old one.
             EXPECT_NE(ui()->progressLayer, nullptr);
             EXPECT_EQ(old.get(), nullptr);
             EXPECT_EQ(driver().findAllOf<ProgressLayer>().size(), 1u);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TryHost host(false);
        // The case before may have ended on the login screen, where the timer stands still, so the
        // game list has to be back before the watchdog can fire again.
        ui()->showGameList();
        ui()->isLoginError = false;
        session()->isUserLogout = false;
        session()->timeWithoutPing.store(25.5f);
        driver().step();
        ASSERT_TRUE(ui()->reconnectRetry.isActive());
        c.act();
        // 16 s is just over the longest wait, so tries that go on must show at least one.
        EXPECT_EQ(!tryTimes(driver(), 16.f).empty(), c.triesGoOn);
        // A case whose tries go on leaves a spinner and a running retry behind. The spinner would
        // freeze the watchdog in the next case.
        ui()->closeProgressLayer();
        ui()->stopReconnectRetry();
        session()->isUserLogout = false;
    }
}

TEST_F(WatchdogTest, TheTriesWaitWhileTheAppIsInTheBackground) {
    TryHost host(false);
    session()->timeWithoutPing.store(25.5f);
    driver().step();
    Socket::setDidEnterBackground(true);
    // 30 s in the foreground would hold tries at 1, 3, 7 and 15 s. The result is kept and the
    // shared background flag cleared before anything is checked; after that, a try has to come
    // within 2 s.
    const bool none = tryTimes(driver(), 30.f).empty();
    Socket::setDidEnterBackground(false);
    EXPECT_TRUE(none);
    EXPECT_FALSE(tryTimes(driver(), 2.f).empty());
}

TEST_F(WatchdogTest, TheToastWindowChecksTheNetworkOnceASecond) {
    session()->isSlowNetwork = true;
    // From 19.95 to 25 there are about 5 s, so one check a second gives 5 or 6 commands, while one
    // on each frame would give about 300. The commands are cleared first so that those of the
    // start do not count.
    session()->timeWithoutPing.store(19.95f);
    env.core().clearCommands();
    runUntil(25.f);
    const std::vector<int> codes = env.core().commandCodes();
    const auto checks = std::count(codes.begin(), codes.end(), 9);
    EXPECT_GE(checks, 5);
    EXPECT_LE(checks, 6);
    EXPECT_TRUE(reconnectingToast());
}
