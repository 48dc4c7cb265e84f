// The reconnect watchdog on the engine clock: its windows while no packet
// arrives, what stops it, and the reader's failure report.

#include <gtest/gtest.h>

#include <string>

#include "UiShellFixture.h"
#include "core/GameConfigManager.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "frontend/LoadingGame.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "support/ImageBytes.h"
#include "ui/ProgressLayer.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

using E = DispatchEnv;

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

// The "reconnecting" toast is on screen.
bool reconnectingToast() { return DispatchEnv::toast() == DispatchEnv::missing("reconnecting"); }

}  // namespace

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
        session()->timeWithoutPing.store(0.f);
        engine::LogSink::getInstance().clear();
    }

    static float seconds() { return session()->timeWithoutPing.load(); }
    // Frames until the timer reaches the seconds or stops (bounded).
    void runUntil(float target) {
        for (int i = 0; i < 20000 && seconds() >= 0.f && seconds() < target; ++i) driver().step();
    }
    static engine::Node* icon() { return running()->getChildByTag(GameUIManager::kTagNetworkIcon); }
    static bool reconnected() { return E::logged("time wihout ping3"); }
};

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

    runUntil(1000.f);
    EXPECT_TRUE(reconnected());
    EXPECT_TRUE(E::logged("vao reconnnect ne"));
    EXPECT_EQ(seconds(), -1.f);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(ui()->gameListView, nullptr);
    driver().advance(30.f);
    EXPECT_EQ(seconds(), -1.f);
}

TEST_F(WatchdogTest, NoToastWhenTheNetworkWasNeverSlow) {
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
    driver().advance(GameUIManager::kChangeServerWait - 0.5f);
    EXPECT_TRUE(session()->isChangeServer);
    EXPECT_FALSE(reconnected());
    driver().advance(1.f);
    EXPECT_FALSE(session()->isChangeServer);
    EXPECT_TRUE(reconnected());  // nothing came in during the whole wait
    EXPECT_EQ(logCount("server switch not done after 30 s"), 1u);

    // A later switch gets the whole wait again.
    session()->isChangeServer = true;
    session()->timeWithoutPing.store(0.f);
    driver().advance(GameUIManager::kChangeServerWait - 0.5f);
    EXPECT_TRUE(session()->isChangeServer);
}

TEST_F(WatchdogTest, AReadFailureIsNotHiddenByALaterPacket) {
    session()->timeWithoutPing.store(3.f);
    session()->reportReadFailure();         // the reader
    session()->timeWithoutPing.store(0.f);  // a packet queued before the failure, dispatched after it
    driver().step();
    EXPECT_TRUE(reconnected());
    EXPECT_NE(ui()->loginView, nullptr);
    EXPECT_EQ(seconds(), -1.f);
}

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
    driver().advance(10.f);
    EXPECT_FALSE(reconnected());
    EXPECT_GT(seconds(), 9.f);
}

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
    EXPECT_GE(loading->getReferenceCount(), 1u);
    // A later configuration reload still runs through it.
    GameConfigManager::getInstance()->time_loadcf = 1;
    engine::LogSink::getInstance().clear();
    driver().advance(1.1f);
    EXPECT_TRUE(E::logged("startLoading download"));
}
