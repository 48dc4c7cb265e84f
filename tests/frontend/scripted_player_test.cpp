// The desktop host's scripted player: waits for shown nodes, taps through
// the event dispatcher, lets game time pass, and ends the app when the
// script is done or a required step times out.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../host/ScriptedPlayer.h"
#include "../core/CoreTestEnv.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

namespace {

struct PlayerFixture : ::testing::Test {
    void SetUp() override {
        env.assets().write("b.png", assettest::makePng(100, 60));
        env.driver().runEmptyScene();
    }
    engine::ui::Button* button(const std::string& name, int* clicks) {
        engine::ui::Button* b = engine::ui::Button::create("b.png");
        b->setName(name);
        b->setPosition(engine::Vec2(300.f, 300.f));
        b->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        env.driver().scene()->addChild(b);
        return b;
    }
    // Frames as the host runs them: the player first, then the Director.
    int run(ScriptedPlayer& player, int frames) {
        int n = 0;
        for (; n < frames && !engine::Director::getInstance()->isEnded(); ++n) {
            player.beforeFrame(1.f / 60.f);
            env.driver().step();
        }
        return n;
    }
    CoreTestEnv env;
};

}  // namespace

TEST_F(PlayerFixture, WaitsTapsAfterTheDelayAndEndsWhenDone) {
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(R"({"steps":[{"wait":"late"},{"tap":"go","delay":0.5}]})", ""));
    int clicks = 0;
    run(player, 30);
    EXPECT_TRUE(player.active());  // "late" is not there yet
    engine::ui::Button* late = button("late", &clicks);
    late->setVisible(false);
    run(player, 10);
    EXPECT_TRUE(player.active());  // hidden counts as not shown
    late->setVisible(true);
    button("go", &clicks);
    const int frames = run(player, 120);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(player.timedOut);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_GE(frames, 30);  // the half second of game time passed first
}

TEST_F(PlayerFixture, OptionalStepsAreSkippedAndRequiredOnesEndTheRun) {
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(
        R"({"steps":[{"tap":"missing","timeout":0.2,"optional":true},{"wait":"never","timeout":0.5},{"wait":"x"}]})", ""));
    const int frames = run(player, 200);
    EXPECT_TRUE(player.timedOut);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(player.loadText(R"([1,2])", ""));
}

// A skipped optional step writes no shot (no draw offered is no failure); a
// required step's time-out leaves its shot.
TEST_F(PlayerFixture, OnlyARequiredStepsTimeOutWritesAShot) {
    testsupport::TempDir shots;
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(
        R"({"steps":[{"tap":"draw","timeout":0.2,"optional":true,"shot":"12_draw"},{"wait":"never","timeout":0.2}]})",
        shots.path()));
    run(player, 60);
    ASSERT_TRUE(player.timedOut);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(shots.path()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"timeout_1_never.png"});
}

TEST_F(PlayerFixture, DragsFromTheNodeCentreInEvenMovesAndReleasesAtTheEnd) {
    int clicks = 0;
    engine::ui::Button* target = button("card", &clicks);
    target->setTouchEnabled(false);  // the drag goes to the listener below
    std::vector<engine::Vec2> points;
    int ended = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&points](engine::Touch* t, engine::Event*) {
        points.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&points](engine::Touch* t, engine::Event*) { points.push_back(t->getLocation()); };
    listener->onTouchEnded = [&ended](engine::Touch*, engine::Event*) { ++ended; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);

    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(R"({"steps":[{"drag":"card","by":[120,-60],"duration":0.2},{"wait":"card"}]})", ""));
    run(player, 60);
    EXPECT_FALSE(player.timedOut);
    EXPECT_TRUE(player.finished());
    ASSERT_GE(points.size(), 12u) << "a press and one move a frame over 0.2 s";
    EXPECT_NEAR(points.front().x, 300.f, 0.5f);
    EXPECT_NEAR(points.front().y, 300.f, 0.5f);
    EXPECT_NEAR(points.back().x, 420.f, 0.5f);
    EXPECT_NEAR(points.back().y, 240.f, 0.5f);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LE(points[i].x - points[i - 1].x, 12.f) << "even steps";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PlayerFixture, TapsAWidgetOnlyOnceItIsEnabled) {
    int clicks = 0;
    engine::ui::Button* go = button("go", &clicks);
    go->setEnabled(false);
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(R"({"steps":[{"tap":"go"},{"wait":"go"}]})", ""));
    run(player, 30);
    EXPECT_TRUE(player.active());
    EXPECT_EQ(clicks, 0);
    go->setEnabled(true);
    run(player, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(player.finished());
}

// A step waits for its text to be shown, then for the scene's actions to end.
TEST_F(PlayerFixture, WaitsForALabelsTextAndForTheSceneToSettle) {
    engine::Label* money = engine::Label::createWithTTF("0", "fonts/none.ttf", 20.f);
    money->setName("money");
    env.driver().scene()->addChild(money);
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(R"({"steps":[{"wait":"money","text":"1,000","settle":0.25},{"wait":"money"}]})", ""));
    run(player, 30);
    EXPECT_TRUE(player.active());  // the text is not there yet
    money->setString("+1,000");
    money->setVisible(false);
    run(player, 30);
    EXPECT_TRUE(player.active());  // a hidden label counts as not shown
    money->setVisible(true);
    money->runAction(engine::MoveBy::create(1.f, engine::Vec2(100.f, 0.f)));
    run(player, 50);
    EXPECT_TRUE(player.active());  // the flight is still running
    const int frames = run(player, 120);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.timedOut);
    EXPECT_GE(frames, 10 + 15);  // the rest of the flight, then a quarter second of stillness
}

// A scene that never settles does not hold the run past the step's time-out.
TEST_F(PlayerFixture, ASceneThatNeverSettlesGoesOnAtTheTimeOut) {
    engine::Node* spinner = engine::Node::create();
    spinner->setName("spinner");
    env.driver().scene()->addChild(spinner);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
    ScriptedPlayer player;
    ASSERT_TRUE(player.loadText(R"({"steps":[{"wait":"spinner","settle":0.2,"timeout":0.5},{"wait":"spinner"}]})", ""));
    run(player, 60);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.timedOut);
}
