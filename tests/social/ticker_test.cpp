// The system-message ticker: queue order, the standing text's repeat, the
// replay on other screens, the immediate hide, and the configuration flag.

#include <gtest/gtest.h>

#include <string>

#include "../messages/DispatchTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ViewId.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "social/SystemMessage.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

namespace {

// The ticker is one shared instance, so its queue and standing text outlive a test unless they are
// reset.
SystemMessage* ticker() { return SystemMessage::getInstance(); }

class TickerTest : public ::testing::Test {
protected:
    // Each test starts with alerts enabled, on the game list and with an empty ticker; tests that
    // need another view or the flag off change it afterwards.
    void SetUp() override {
        env.core().assets().write("img/common/bg_noti.png", assettest::makePng(40, 20));
        GameConfigManager::getInstance()->is_bl_salert = true;
        GamePlayManager::getInstance()->curView = GAMELISTVIEW;
        ticker()->resetForTests();
    }
    void TearDown() override { ticker()->resetForTests(); }
    std::string shown() { return ticker()->label != nullptr ? ticker()->label->getString() : ""; }
    bool barVisible() { return ticker()->bar != nullptr && ticker()->bar->isVisible(); }
    // Seconds of one pass of a text: 0.1 s wait, the move, 0.2 s wait.
    float pass() { return 0.1f + (390.f + ticker()->label->getContentSize().width) / 200.f + 0.2f; }
    engine::testing::Driver& driver() { return env.core().driver(); }
    DispatchEnv env;
};

TEST_F(TickerTest, AlertsOnTheGameListFollowOneAnother) {
    DispatchEnv::dispatch(R"({"evt":"salert","data":"first"})");
    DispatchEnv::dispatch(R"({"evt":"salert","data":"second"})");
    DispatchEnv::dispatch(R"({"evt":"salert","data":""})");
    // The empty alert is not queued, and the text on screen still counts: it stays at the head of
    // the queue during its pass.
    EXPECT_EQ(ticker()->listNoti.size(), 2u);
    EXPECT_EQ(shown(), "first");
    EXPECT_TRUE(barVisible());
    EXPECT_EQ(ticker()->bar->getPositionY(), 0.78f * 720.f);  // home place
    // pass() measures the label as it is now, so it must be called while the text to wait for is
    // showing. A label 110 wide takes 0.1 + 500 / 200 + 0.2 = 2.8 seconds.
    driver().advance(pass() + 0.05f);
    EXPECT_EQ(shown(), "second");
    // The longer margin after the last text gives the bar time to disappear.
    driver().advance(pass() + 0.6f);
    EXPECT_TRUE(ticker()->listNoti.empty());
    EXPECT_FALSE(barVisible());
    EXPECT_FALSE(ticker()->isShowing);
}

TEST_F(TickerTest, TheStandingTextRepeatsAndSaoffChangesNothing) {
    DispatchEnv::dispatch(R"({"evt":"SAON","Cmd":"Go"})");
    DispatchEnv::dispatch(R"({"evt":"SAOFF"})");
    EXPECT_EQ(ticker()->standingText, "Go");
    // Several passes show that the text restarts each time and that SAOFF did not merely delay its
    // end.
    for (int i = 0; i < 3; ++i) {
        driver().advance(pass() + 0.05f);
        EXPECT_EQ(shown(), "Go");
        EXPECT_TRUE(ticker()->isShowing) << "pass " << i;
    }
}

TEST_F(TickerTest, OnATableTheHeadReplaysBeforeTheQueueMovesOn) {
    env.openTable();
    // Away from the game list the bar sits elsewhere and a finished text stays queued.
    GamePlayManager::getInstance()->curView = 8802;
    DispatchEnv::dispatch(R"({"evt":"salert","data":"one"})");
    EXPECT_FLOAT_EQ(ticker()->bar->getPositionY(), 720.f - 22.5f);  // top edge
    driver().advance(pass() + 0.6f);
    EXPECT_FALSE(ticker()->isShowing);
    DispatchEnv::dispatch(R"({"evt":"salert","data":"two"})");
    EXPECT_EQ(shown(), "one");  // replayed first
    // Two entries prove that "one" was not removed when its first pass ended.
    ASSERT_EQ(ticker()->listNoti.size(), 2u);
}

TEST_F(TickerTest, AReplayAfterAFadeIsSeenAgain) {
    GamePlayManager::getInstance()->curView = 3;  // the mailbox
    DispatchEnv::dispatch(R"({"evt":"salert","data":"one"})");
    driver().advance(pass() + 0.6f);
    EXPECT_FALSE(barVisible());
    DispatchEnv::dispatch(R"({"evt":"SAON","Cmd":"two"})");
    // A pass lasts at least 0.1 + 390 / 200 + 0.2 = 2.25 seconds, so one second falls inside it.
    driver().advance(1.f);
    EXPECT_TRUE(barVisible());
    EXPECT_EQ(ticker()->bar->getDisplayedOpacity(), 255);
    // The text shows through its window, not only the bar.
    for (engine::Node* n = ticker()->label; n != nullptr && n != ticker(); n = n->getParent())
        EXPECT_EQ(n->getDisplayedOpacity(), 255) << n->getName();
}

TEST_F(TickerTest, HideAtOnceAndTheFlagOff) {
    DispatchEnv::dispatch(R"({"evt":"salert","data":"mid-scroll"})");
    driver().advance(0.5f);
    // No time is advanced after this call, so the checks below fail if the bar only starts to
    // fade.
    ticker()->hide(true);
    EXPECT_FALSE(barVisible());
    EXPECT_FALSE(ticker()->isShowing);
    // Empties the queue first; otherwise the alert cut off above could still be in it at the final
    // check.
    ticker()->resetForTests();
    GameConfigManager::getInstance()->is_bl_salert = false;
    DispatchEnv::dispatch(R"({"evt":"salert","data":"x"})");
    DispatchEnv::dispatch(R"({"evt":"SAON","Cmd":"y"})");
    EXPECT_TRUE(ticker()->listNoti.empty());
}

}  // namespace
