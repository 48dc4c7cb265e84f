/*
 * Drives scene transitions frame by frame and checks when the outgoing and incoming scenes enter,
 * exit, swap visibility and get destroyed. Recording scenes append each lifecycle hook to a shared
 * log and count their own destructions, so one comparison covers both the order and the absence of
 * extra calls. A parameterised test holds every listed transition kind to the same contract, and
 * the plain fixture's tests cover what is particular to one kind or to an interrupted, refused or
 * first transition. The log and the death counter are globals that outlive a test, so both
 * fixtures reset them in SetUp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFadeBL.h"
#include "engine/scene/TransitionShrinkGrow.h"
#include "engine/testing/Driver.h"

using namespace engine;
using engine::testing::Driver;

namespace {

std::vector<std::string> g_log;
int g_deaths = 0;

struct Recording : Scene {
    static Recording* create(const std::string& name) {
        auto* s = new Recording();
        s->init();
        s->setName(name);
        // The caller gets no ownership: a scene lives on only if the director or a transition
        // keeps it, which lets the tests count deaths.
        s->autorelease();
        return s;
    }
    // Counts Recording scenes only; transitions and plain Scene objects never show up in g_deaths.
    ~Recording() override { ++g_deaths; }
    void onEnter() override {
        // Each hook logs before calling its base, so the log shows the order in which hooks begin
        // even if a base call sets off further hooks.
        g_log.push_back(getName() + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        g_log.push_back(getName() + ":enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        g_log.push_back(getName() + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        g_log.push_back(getName() + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        g_log.push_back(getName() + ":cleanup");
        Scene::cleanup();
    }
};

struct Kind {
    const char* name;
    // Takes the duration in seconds and the incoming scene.
    std::function<TransitionScene*(float, Scene*)> make;
};

class Transitions : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        g_log.clear();
        g_deaths = 0;
    }
    Driver driver;
    // Initialised from driver, so it has to stay declared after it.
    Director* d = driver.director();
};

TEST_P(Transitions, SwitchTheRunningSceneAfterTheDurationWithEnterAndExitInOrder) {
    Recording* a = Recording::create("a");
    d->runWithScene(a);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    Recording* b = Recording::create("b");
    // Drops the entries from starting scene a, so the lists below begin with the transition
    // itself.
    g_log.clear();

    TransitionScene* t = GetParam().make(0.5f, b);
    ASSERT_NE(t, nullptr);
    d->replaceScene(t);
    EXPECT_EQ(d->getRunningScene(), t);
    EXPECT_EQ(t->getOutScene(), a);
    // Both scenes are live from the start: b has entered but gets no enterDone yet, and a has been
    // told it is leaving but has not exited.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:exitStart", "b:enter"}));

    // Stops one frame short of the full duration, so the single step below must be the one that
    // ends the transition.
    driver.advance(0.5f - Driver::FRAME);
    EXPECT_EQ(d->getRunningScene(), t);
    EXPECT_GT(aTicks, 0);  // the outgoing scene still runs until the end
    driver.step();
    EXPECT_EQ(d->getRunningScene(), b);
    // At the end a exits before b is told it has arrived, and a's cleanup comes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:exitStart", "b:enter", "a:exit", "b:enterDone", "a:cleanup"}));
    EXPECT_EQ(g_deaths, 1);  // the outgoing scene went with the transition
    EXPECT_TRUE(b->isRunning() && b->isVisible());
    // Whatever a transition does to b's scale or anchor while it plays, b must be handed over with
    // these values.
    EXPECT_EQ(b->getScale(), 1.f);
    EXPECT_EQ(b->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // Covers a's own "tick" timer too, which must not outlive its scene.
    EXPECT_EQ(d->getScheduler()->timerCount(), 0u);
    EXPECT_TRUE(d->getEventDispatcher()->isEnabled());
}

// The last lambda turns Kind::name into the test name suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Director, Transitions,
    ::testing::Values(Kind{"fade", [](float t, Scene* s) -> TransitionScene* { return TransitionFade::create(t, s); }},
                      Kind{"fade_bl",
                           [](float t, Scene* s) -> TransitionScene* { return TransitionFadeBL::create(t, s); }},
                      Kind{"shrink_grow",
                           [](float t, Scene* s) -> TransitionScene* { return TransitionShrinkGrow::create(t, s); }}),
    [](const auto& info) { return std::string(info.param.name); });

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_deaths = 0;
    }
    Driver driver;
    Director* d = driver.director();
};

TEST_F(TransitionTest, FadeGoesThroughItsColour) {
    Recording* a = Recording::create("a");
    d->runWithScene(a);
    Recording* b = Recording::create("b");
    auto* fade = TransitionFade::create(1.f, b, Color3B::RED);
    auto* black = TransitionFade::create(1.f, b);
    EXPECT_EQ(black->getFadeColor(), Color3B::BLACK);
    d->replaceScene(fade);
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 0);
    EXPECT_EQ(fade->getFadeLayer()->getColor(), Color3B::RED);
    // A quarter of the way in, the layer is half opaque: 255 * 0.5 = 127.5, hence 128 with a
    // tolerance of 1. At 0.75 s it is back at the same value, but with b showing instead of a.
    driver.advance(0.25f);
    EXPECT_NEAR(fade->getFadeLayer()->getOpacity(), 128, 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    driver.advance(0.5f);
    EXPECT_NEAR(fade->getFadeLayer()->getOpacity(), 128, 1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    driver.advance(0.25f);
    EXPECT_EQ(d->getRunningScene(), b);
}

TEST_F(TransitionTest, FadeBLTilesGoFromBottomLeftToTopRight) {
    d->runWithScene(Recording::create("a"));
    auto* t = TransitionFadeBL::create(1.f, Recording::create("b"));
    d->replaceScene(t);
    // The outgoing scene is drawn on top, so a tile opacity of 1 still hides b and 0 reveals it.
    EXPECT_FALSE(t->isInSceneOnTop());
    EXPECT_EQ(t->tileOpacity(0, 0), 1.f);
    driver.advance(0.5f);
    EXPECT_LT(t->tileOpacity(0, 0), t->tileOpacity(TransitionFadeBL::GRID_COLUMNS - 1, TransitionFadeBL::GRID_ROWS - 1));
    EXPECT_EQ(t->tileOpacity(0, 0), 0.f);
    EXPECT_EQ(t->tileOpacity(99, 99), 1.f);  // clamped to the top-right tile
}

TEST_F(TransitionTest, InputIsOffDuringATransition) {
    Recording* a = Recording::create("a");
    d->runWithScene(a);
    Recording* b = Recording::create("b");
    int taps = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++taps;
        return true;
    };
    // The listener belongs to b, which has already entered when the first tap comes. The second
    // tap at the same point shows that only the running transition held the first one back.
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, b);
    d->replaceScene(TransitionShrinkGrow::create(0.2f, b));
    driver.tap(Vec2(640.f, 360.f));
    EXPECT_EQ(taps, 0);
    driver.advance(0.2f);
    EXPECT_EQ(d->getRunningScene(), b);
    driver.tap(Vec2(640.f, 360.f));
    EXPECT_EQ(taps, 1);
}

TEST_F(TransitionTest, ASceneAskedForMidwayCompletesTheTransitionFirst) {
    d->runWithScene(Recording::create("a"));
    Recording* b = Recording::create("b");
    d->replaceScene(TransitionFade::create(1.f, b));
    driver.advance(0.3f);
    g_log.clear();
    Recording* c = Recording::create("c");
    d->replaceScene(c);
    EXPECT_EQ(d->getRunningScene(), c);
    // The first three entries finish the a to b transition early; the rest is an ordinary
    // replacement of b by c. Both a and b are gone afterwards.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:exit", "b:enterDone", "a:cleanup", "b:exitStart", "b:exit",
                                               "b:cleanup", "c:enter", "c:enterDone"}));
    EXPECT_EQ(g_deaths, 2);
}

TEST_F(TransitionTest, ResetDuringATransitionExitsBothScenes) {
    Recording* a = Recording::create("a");
    d->runWithScene(a);
    d->replaceScene(TransitionFade::create(1.f, Recording::create("b")));
    driver.advance(0.2f);
    g_log.clear();
    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(g_deaths, 2);
    // Unlike the early finish above, b never gets enterDone here. a has no second exitStart,
    // having had it when the transition began, and cleanup waits until both scenes have exited.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:exit", "b:exitStart", "b:exit", "a:cleanup", "b:cleanup"}));
}

TEST_F(TransitionTest, BadTransitionsAreRefused) {
    EXPECT_EQ(TransitionFade::create(1.f, nullptr), nullptr);
    EXPECT_EQ(TransitionShrinkGrow::create(-1.f, Scene::create()), nullptr);
    Scene* s = Scene::create();
    // A transition cannot itself be the target of another transition.
    EXPECT_EQ(TransitionFadeBL::create(1.f, TransitionFade::create(1.f, s)), nullptr);
    Recording* a = Recording::create("a");
    d->runWithScene(a);
    d->replaceScene(TransitionFade::create(1.f, a));  // into the running scene: ignored
    EXPECT_EQ(d->getRunningScene(), a);
    d->replaceScene(TransitionFade::create(0.f, Scene::create()));  // zero length: the next frame
    driver.step();
    EXPECT_NE(d->getRunningScene(), a);
}

TEST_F(TransitionTest, FirstSceneMayArriveThroughATransition) {
    Recording* b = Recording::create("b");
    TransitionScene* t = TransitionFade::create(0.1f, b);
    d->runWithScene(t);
    // No scene ran before this one, yet the transition must still have an outgoing scene to work
    // with.
    ASSERT_NE(t->getOutScene(), nullptr);
    driver.advance(0.1f);
    EXPECT_EQ(d->getRunningScene(), b);
}

}  // namespace
