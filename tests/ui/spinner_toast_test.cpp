// The toast and the waiting spinner: one toast at a time rising from the
// centre; one spinner at a time, its auto-hide, its single slow-network
// warning and that warning's buttons, and the touches it takes.

#include <gtest/gtest.h>

#include <string>

#include "PopupTestSupport.h"
#include "core/ConfigLoader.h"
#include "engine/base/Log.h"
#include "network/LoginManager.h"
#include "ui/ProgressLayer.h"

namespace {

using E = DispatchEnv;
using namespace popuptest;

// Checks the toast and the waiting spinner by moving a driven clock and reading the scene, the
// shell's listDialog and the captured log. Timed tests stop just before a deadline and again just
// after it. A spinner with auto-hide closes itself when its time-out ends; one without it stays
// and raises a slow-network warning after 20 s, whose buttons either close it or log in again.
// Line counts run from the last clear of the log, so some tests clear it once their setup is done.
size_t shown(const std::string& line) { return engine::LogSink::getInstance().count(line); }

TEST(Toast, RisesFromTheCentreAndGoes) {
    E env;
    ui()->showToast("first");
    engine::Node* first = scene()->getChildByTag(8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 111113);
    EXPECT_EQ(E::toast(), "first");
    EXPECT_EQ(first->getPosition(), engine::Vec2(640.f, 360.f));
    env.core().driver().advance(0.75f);
    EXPECT_GT(first->getPositionY(), 360.f);

    ui()->showToast("second");  // the first goes at once
    engine::Node* second = scene()->getChildByTag(8);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(E::toast(), "second");
    size_t toasts = 0;
    for (engine::Node* child : scene()->getChildren()) toasts += child->getTag() == 8 ? 1 : 0;
    // getChildByTag() returns a single node and would hide a leftover toast, so the children with
    // the tag are counted one by one.
    EXPECT_EQ(toasts, 1u);
    EXPECT_EQ(second->getPosition(), engine::Vec2(640.f, 360.f));
    // The toast is still there at 1.45 s and gone at 1.55 s, which brackets its lifetime. By then
    // it has risen about 50 units, from 360 to 410.
    env.core().driver().advance(1.45f);
    ASSERT_EQ(scene()->getChildByTag(8), second);
    EXPECT_NEAR(second->getPositionY(), 410.f, 2.f);
    env.core().driver().advance(0.1f);
    EXPECT_EQ(scene()->getChildByTag(8), nullptr);
}

TEST(Toast, LongTextWrapsInsideItsBackground) {
    E env;
    ui()->showToast(std::string(200, 'x'));
    engine::Node* toast = scene()->getChildByTag(8);
    ASSERT_NE(toast, nullptr);
    auto* label = dynamic_cast<engine::Label*>(toast->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    // The limit is 0.7 of the 1280 width, or 896. Text of 200 characters has to wrap to stay
    // within it, and the background then takes 1.2 times the label's size in both directions.
    EXPECT_LE(label->getContentSize().width, 1280.f * 0.7f);
    EXPECT_FLOAT_EQ(toast->getContentSize().width, label->getContentSize().width * 1.2f);
    EXPECT_FLOAT_EQ(toast->getContentSize().height, label->getContentSize().height * 1.2f);
}

TEST(Spinner, OneAtATime) {
    E env;
    ui()->showProgressLayer(true, 5.f);
    ProgressLayer* spinner = ui()->progressLayer;
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getParent(), scene());
    EXPECT_EQ(spinner->getLocalZOrder(), 111115);
    // Asks for other settings on purpose. The checks below show that the first spinner keeps its
    // auto-hide and its 5 s, so an ignored request changes nothing.
    ui()->showProgressLayer(false, 30.f);  // ignored
    EXPECT_EQ(ui()->progressLayer, spinner);
    EXPECT_TRUE(spinner->isAutoHide());
    EXPECT_FLOAT_EQ(spinner->getTimeOut(), 5.f);
    // The line is logged for each request, the ignored one included. The count of 2 therefore says
    // nothing about spinners, and the next check counts the nodes.
    EXPECT_EQ(shown("show cai xoay xoay o day"), 2u);
    EXPECT_EQ(env.core().driver().findAllOf<ProgressLayer>().size(), 1u);

    ui()->closeProgressLayer();
    EXPECT_EQ(ui()->progressLayer, nullptr);
    EXPECT_TRUE(env.core().driver().findAllOf<ProgressLayer>().empty());
    EXPECT_EQ(shown("dong cai xoay xoay o day"), 1u);
    ui()->closeProgressLayer();  // nothing to close
    EXPECT_EQ(shown("dong cai xoay xoay o day"), 2u);

    // Taken off the scene by anything else, the spinner is forgotten too.
    ui()->showProgressLayer(true, 5.f);
    ASSERT_NE(ui()->progressLayer, nullptr);
    scene()->removeAllChildren();
    // The pointer has to clear itself here. If it kept the removed spinner, the one-at-a-time rule
    // would ignore the next request.
    EXPECT_EQ(ui()->progressLayer, nullptr);
    ui()->showProgressLayer(true, 5.f);
    EXPECT_NE(ui()->progressLayer, nullptr);
}

TEST(Spinner, AutoHideClosesAfterItsTimeWithoutAWarning) {
    E env;
    ui()->showProgressLayer(true, 5.f);
    env.core().driver().advance(4.9f);
    ASSERT_NE(ui()->progressLayer, nullptr);
    // 4.9 s and 0.15 s make 5.05 s, just past the time-out.
    env.core().driver().advance(0.15f);
    EXPECT_EQ(ui()->progressLayer, nullptr);
    EXPECT_TRUE(env.core().driver().findAllOf<ProgressLayer>().empty());
    // Runs past the 20 s mark as well, to show that a spinner that closed itself leaves no warning
    // pending.
    env.core().driver().advance(20.f);
    EXPECT_TRUE(ui()->listDialog.empty());
}

TEST(Spinner, SlowNetworkWarningOnceAfterTwentySeconds) {
    E env;
    // The 3 s passed here has no effect without auto-hide: the warning still waits for 20 s,
    // checked at 19.9 s and 20.05 s.
    ui()->showProgressLayer(false, 3.f);
    env.core().driver().advance(19.9f);
    EXPECT_TRUE(ui()->listDialog.empty());
    env.core().driver().advance(0.15f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    DialogUtil* warning = ui()->listDialog[0].get();
    EXPECT_EQ(warning->getMessage(), E::missing("low_network"));
    // One above the spinner's 111115, so the warning lies over it and its buttons can be reached.
    EXPECT_EQ(warning->getLocalZOrder(), 111116);
    EXPECT_EQ(warning->getButtonCount(), 2);
    EXPECT_EQ(warning->getButtonText(1), E::missing("ok"));
    EXPECT_EQ(warning->getButtonText(2), E::missing("label_cancel"));
    EXPECT_NE(ui()->progressLayer, nullptr);  // the spinner stays behind it
    // -1 marks a spinner that has given its warning. Its time no longer counts up, so the further
    // 30 s below bring no second dialog.
    EXPECT_FLOAT_EQ(ui()->progressLayer->getElapsed(), -1.f);
    env.core().driver().advance(30.f);
    EXPECT_EQ(ui()->listDialog.size(), 1u);
    EXPECT_NE(ui()->progressLayer, nullptr);
}

TEST(Spinner, WarningCancelOnlyCloses) {
    E env;
    ui()->showProgressLayer(false, 0.f);
    env.core().driver().advance(20.1f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    // Drops the line logged when the spinner opened, so the count of 0 below means that cancelling
    // did not start another one.
    engine::LogSink::getInstance().clear();
    ui()->listDialog[0]->onBtn2Click(nullptr);
    EXPECT_EQ(ui()->progressLayer, nullptr);
    EXPECT_TRUE(E::sent().empty());
    EXPECT_EQ(shown("show cai xoay xoay o day"), 0u);
}

TEST(Spinner, WarningOkReconnectsThenCloses) {
    E env;
    session()->curGameIp = "127.0.0.1";
    // serverPort is static and shared with other tests, so its value is saved here and put back at
    // the end.
    const int port = LoginManager::serverPort;
    LoginManager::serverPort = 1;  // nothing listens there
    ui()->showProgressLayer(false, 0.f);
    env.core().driver().advance(20.1f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    session()->isLoggingIn = true;
    engine::LogSink::getInstance().clear();
    ui()->listDialog[0]->onBtn1Click(nullptr);
    // The old spinner goes first, so the new login's spinner shows (and
    // carries the reconnect message); the warning went with the old one.
    ASSERT_NE(ui()->progressLayer, nullptr);
    EXPECT_EQ(env.core().driver().findAllOf<ProgressLayer>().size(), 1u);
    EXPECT_FALSE(ui()->progressLayer->getMessage().empty());
    // A null warning shows that this is the new login's spinner and not the old one, which had
    // raised its own.
    EXPECT_EQ(ui()->progressLayer->getWarning(), nullptr);
    // A new login began: its connect (refused here, so no request follows).
    EXPECT_TRUE(E::logged("connect to ip"));
    ui()->closeProgressLayer();
    // The refused connection can leave a retry waiting. It is stopped before the port is restored,
    // so it cannot run on against the real setting.
    ui()->stopReconnectRetry();
    LoginManager::serverPort = port;
    session()->curGameIp.clear();
}

// With no text table at all the recovery texts are built in, so the warning
// is still shown and the spinner never holds the screen without a way out.
TEST(Spinner, WarningWithoutAnyTextTable) {
    E env;
    ConfigLoader::getInstance()->resetForTests();
    for (const char* key : {"low_network", "reconnecting", "reconnect_failed", "ok", "label_cancel"})
        EXPECT_FALSE(ConfigLoader::getInstance()->CFS(key).empty()) << key;
    // The built-in texts cover only the recovery keys above; another key stays empty when no table
    // is loaded.
    EXPECT_TRUE(ConfigLoader::getInstance()->CFS("poker_confirm").empty());
    ui()->showProgressLayer(false, 0.f);
    env.core().driver().advance(20.1f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    ASSERT_NE(ui()->progressLayer, nullptr);
    EXPECT_EQ(ui()->progressLayer->getWarning(), ui()->listDialog[0].get());
    EXPECT_EQ(ui()->listDialog[0]->getMessage(), ConfigLoader::builtInText("low_network"));
}

TEST(Spinner, AnswerBeforeTheTimeOutPreventsBoth) {
    for (bool autoHide : {true, false}) {
        SCOPED_TRACE(autoHide);
        E env;
        ui()->showProgressLayer(autoHide, 5.f);
        // 2 s comes before both deadlines, the 5 s auto-hide and the 20 s warning. The 25 s that
        // follow pass both, so a timer outliving its spinner would show up as a dialog or a close
        // line.
        env.core().driver().advance(2.f);
        ui()->closeProgressLayer();
        engine::LogSink::getInstance().clear();
        env.core().driver().advance(25.f);
        EXPECT_TRUE(ui()->listDialog.empty());
        EXPECT_EQ(shown("dong cai xoay xoay o day"), 0u);
    }
}

TEST(Spinner, AnOldSpinnersWarningLeavesANewerSpinnerAlone) {
    E env;
    ui()->showProgressLayer(false, 0.f);
    env.core().driver().advance(20.1f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    ui()->closeProgressLayer();
    ui()->showProgressLayer(false, 0.f);
    ProgressLayer* newer = ui()->progressLayer;
    // Presses the old warning's button while a second spinner is up. The warning may close only
    // the spinner that raised it, not whichever one the shell holds now.
    ui()->listDialog[0]->onBtn2Click(nullptr);
    EXPECT_EQ(ui()->progressLayer, newer);
}

TEST(Spinner, TakesEveryTouchButItsWarningsButtonsWork) {
    E env;
    writePictures(env);
    int below = 0;
    countingButton(scene(), engine::Vec2(640.f, 360.f), &below);
    // One button lies in the centre and one near a corner, both counting into the same variable,
    // so a spinner that blocked only the middle of the screen would be caught.
    countingButton(scene(), engine::Vec2(60.f, 60.f), &below);
    ui()->showProgressLayer(false, 0.f);
    env.core().driver().advance(1.f);
    env.core().driver().tap(engine::Vec2(640.f, 360.f));
    env.core().driver().tap(engine::Vec2(60.f, 60.f));
    EXPECT_EQ(below, 0);
    env.core().driver().advance(19.5f);
    ASSERT_EQ(ui()->listDialog.size(), 1u);
    DialogUtil* warning = ui()->listDialog[0].get();
    // A real tap rather than a direct onBtn2Click(), so it has to get past the spinner's touch
    // blocking to reach the dialog.
    env.core().driver().tap(warning->getButton(2));
    EXPECT_EQ(ui()->progressLayer, nullptr);
    // Still 0 after the tap on the warning, so that touch did not fall through to a button below.
    EXPECT_EQ(below, 0);
}

}  // namespace
