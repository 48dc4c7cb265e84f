/*
 * Tests the frame loop and what depends on it: the design size worked out from the frame, the
 * order of steps within a frame, the moment new timers start to count, the paused, stopped and
 * ended states, scene changes, a plain colour layer and the application hooks. A Driver sets the
 * engine up and runs frames by hand with a fixed step, so times and frame counts can be checked
 * exactly. Callbacks placed in the queue, input, timers, actions and render hook write to logs or
 * counters, which are compared once the frames have run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/Driver.h"

using namespace engine;
using engine::testing::Driver;

namespace {

// One frame size in pixels and the design size expected from it. The height stays 720 and the
// width is 720 times the frame's aspect: 2400 x 1080 gives 720 * 2400 / 1080 = 1600, and 1024 x
// 768 gives 960.
struct PolicyCase {
    const char* name;
    Size frame;
    Size win;
};

class FixedHeight : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(FixedHeight, WinWidthFollowsTheFrameAspect) {
    const PolicyCase& c = GetParam();
    // The sizes must come out the same with and without a view, so code that asks for the window
    // size does not depend on a view being there. Each pass has its own Driver, destroyed before
    // the next one is made.
    for (bool withView : {true, false}) {
        Driver driver(c.frame, withView);
        Director* d = driver.director();
        EXPECT_EQ(d->getOpenGLView() != nullptr, withView);
        EXPECT_EQ(d->getWinSize(), c.win);
        EXPECT_EQ(d->getVisibleSize(), c.win);
        EXPECT_EQ(d->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_EQ(Scene::create()->getContentSize(), c.win);
    }
    Driver driver(c.frame);
    GLView* view = driver.director()->getOpenGLView();
    EXPECT_EQ(view->getViewName(), "engine-test");
    EXPECT_EQ(view->getFrameSize(), c.frame);
    // The frame's top-left pixel is the design's top-left point; its bottom-right the far corner.
    EXPECT_TRUE(view->frameToDesign(Vec2(0.f, 0.f)).fuzzyEquals(Vec2(0.f, 720.f), 1e-3f));
    // Frame coordinates grow downwards and design coordinates upwards, so the conversion flips y
    // as well as scaling: the frame's full height maps to design y 0.
    EXPECT_TRUE(view->frameToDesign(Vec2(c.frame.width, c.frame.height)).fuzzyEquals(Vec2(c.win.width, 0.f), 1e-3f));
}

// The case name becomes the last part of the test's name, so it must be unique in the list and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Director, FixedHeight,
                         ::testing::Values(PolicyCase{"hd", {1280, 720}, {1280, 720}},
                                           PolicyCase{"full_hd", {1920, 1080}, {1280, 720}},
                                           PolicyCase{"wide_phone", {2400, 1080}, {1600, 720}},
                                           PolicyCase{"four_by_three", {1024, 768}, {960, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GLView, OtherPoliciesAndBadSizes) {
    Driver driver(Size(1024.f, 768.f));
    GLView* view = driver.director()->getOpenGLView();
    // NO_BORDER takes the larger of the scales 1024 / 1280 = 0.8 and 768 / 720 = 1.0667, so the
    // frame is filled and the design's sides are cut. The visible width is 1024 / 1.0667 = 960,
    // and the origin is half of what is lost: (1280 - 960) / 2 = 160.
    view->setDesignResolutionSize(1280.f, 720.f, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280.f, 720.f));
    EXPECT_TRUE(Vec2(view->getVisibleSize()).fuzzyEquals(Vec2(960.f, 720.f), 1e-3f));
    EXPECT_TRUE(view->getVisibleOrigin().fuzzyEquals(Vec2(160.f, 0.f), 1e-3f));
    // SHOW_ALL takes the smaller scale, 0.8, at which the whole design fits, so nothing is cut
    // from the visible size.
    view->setDesignResolutionSize(1280.f, 720.f, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getVisibleSize(), Size(1280.f, 720.f));
    // FIXED_WIDTH keeps 1280 and derives the height from the scale 0.8: 768 / 0.8 = 960.
    view->setDesignResolutionSize(1280.f, 720.f, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280.f, 960.f));

    // A zero, NaN or negative size is ignored as a whole: the valid half of the pair is not taken
    // either, and the sizes set earlier stay in force.
    view->setFrameSize(0.f, 768.f);
    view->setFrameSize(std::numeric_limits<float>::quiet_NaN(), 1.f);
    view->setDesignResolutionSize(-1.f, 720.f, ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(view->getFrameSize(), Size(1024.f, 768.f));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1280.f, 960.f));
}

TEST(Director, FrameStepsRunInOrder) {
    Driver driver;
    Scene* scene = driver.runEmptyScene();
    Director* d = driver.director();
    std::vector<std::string> order;
    // Logs its own destruction. The render hook leaves one in the autorelease pool, so "drain" in
    // the log marks the moment the pool is emptied.
    struct Marker : Ref {
        explicit Marker(std::vector<std::string>* o) : out(o) {}
        ~Marker() override { out->push_back("drain"); }
        std::vector<std::string>* out;
    };
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed; the log needs no more than the call itself.
    listener->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("input");
        return false;
    };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    scene->scheduleUpdate();  // Node::update does nothing; a timer marks the step
    // The address of the log serves as the target that identifies this update. The arguments after
    // it are priority 0 and not paused.
    d->getScheduler()->scheduleUpdate([&](float) { order.push_back("update"); }, &order, 0, false);
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    scene->runAction(CallFunc::create([&] { order.push_back("action"); }));
    d->setRenderHook([&](Scene* s) {
        EXPECT_EQ(s, scene);
        order.push_back("render");
        (new Marker(&order))->autorelease();
    });
    // Posted last but expected first: the log follows the frame's own order of steps, not the
    // order in which the work was set up.
    MainThreadQueue::getInstance().post([&] { order.push_back("queue"); });
    d->getEventDispatcher()->queueTouchBegan(0, Vec2(1.f, 1.f));
    driver.step();
    EXPECT_EQ(order,
              (std::vector<std::string>{"queue", "input", "update", "timer", "action", "render", "drain"}));
    // Queued input is handled by a frame, so one more step is run to take in the end of the touch.
    d->getEventDispatcher()->queueTouchEnded(0, Vec2(1.f, 1.f));
    driver.step();
}

TEST(Director, TimersStartedDuringAFrameCountFromTheNextWhereverStarted) {
    struct Case {
        const char* from;
        // Arranges for arm() to run during the next frame and runs that frame.
        std::function<void(Driver&, Scene*, const std::function<void()>&)> startFrom;
    };
    // The starting points lie before, inside and after the timer step of a frame. Without a common
    // rule, a timer armed from the queue could run in the same frame while one armed from an
    // action waited for the next.
    const Case cases[] = {
        {"the main-thread queue",
         [](Driver& driver, Scene*, const std::function<void()>& arm) {
             MainThreadQueue::getInstance().post(arm);
             driver.step();
         }},
        {"input",
         [](Driver& driver, Scene* scene, const std::function<void()>& arm) {
             auto* listener = EventListenerTouchOneByOne::create();
             listener->onTouchBegan = [arm](Touch*, Event*) {
                 arm();
                 return true;
             };
             driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
             driver.touchDown(Vec2(5.f, 5.f));
         }},
        {"an action callback",
         [](Driver& driver, Scene* scene, const std::function<void()>& arm) {
             scene->runAction(CallFunc::create(arm));
             driver.step();
         }},
        {"a timer",
         [](Driver& driver, Scene* scene, const std::function<void()>& arm) {
             // A zero delay makes the starter due in the very next frame, the one run by the step
             // below.
             scene->scheduleOnce([arm](float) { arm(); }, 0.f, "starter");
             driver.step();
         }},
        {"a per-frame update",
         [](Driver& driver, Scene* scene, const std::function<void()>& arm) {
             driver.director()->getScheduler()->scheduleUpdate(
                 [scene, arm](float) {
                     arm();
                     // Without this the update would arm the timers again in each later frame, and
                     // the check that arming happened once would fail.
                     Director::getInstance()->getScheduler()->unscheduleUpdate(scene);
                 },
                 scene, 0, false);
             driver.step();
         }},
    };
    for (const Case& c : cases) {
        Driver driver;
        Scene* scene = driver.runEmptyScene();
        Director* d = driver.director();
        // Lets some frames pass first, so the expected frame numbers are relative to armedIn and
        // do not rest on a fresh counter.
        driver.frames(2);
        unsigned int armedIn = 0;
        std::vector<std::pair<unsigned int, float>> everyFrame;
        std::vector<unsigned int> once;
        int armed = 0;
        c.startFrom(driver, scene, [&] {
            ++armed;
            armedIn = d->getTotalFrames();  // the frame running now
            scene->schedule([&](float dt) { everyFrame.emplace_back(d->getTotalFrames(), dt); }, "every");
            // A delay of two frames must end in frame armedIn + 2. If the arming frame counted
            // too, it would fire one frame early.
            scene->scheduleOnce([&](float) { once.push_back(d->getTotalFrames()); }, 2 * Driver::FRAME, "once");
        });
        // Gives frames armedIn + 1 to armedIn + 3, hence three entries from the repeating timer. A
        // fourth entry would mean that it also ran in the frame that armed it.
        driver.frames(3);
        ASSERT_EQ(armed, 1) << c.from;
        ASSERT_FALSE(everyFrame.empty()) << c.from;
        EXPECT_EQ(everyFrame.front().first, armedIn + 1) << c.from;
        // The first call gets one whole frame of time, not zero and not time from before the timer
        // was armed.
        EXPECT_FLOAT_EQ(everyFrame.front().second, Driver::FRAME) << c.from;
        EXPECT_EQ(everyFrame.size(), 3u) << c.from;
        EXPECT_EQ(once, (std::vector<unsigned int>{armedIn + 2})) << c.from;
        // Ends the touch that the input case began.
        driver.touchUp(Vec2(5.f, 5.f));
    }
}

TEST(Director, ClockAdvancesWithFrames) {
    Driver driver;
    EXPECT_EQ(Clock::nowMillis(), Driver::EPOCH_MILLIS);
    // 0.1 s is six frames of 1/60 s and must read as exactly 100 ms. A clock that rounded each
    // frame to whole milliseconds would read 96 or 102 here, and drift by seconds over the minute
    // below.
    driver.advance(0.1f);
    EXPECT_EQ(Clock::nowMillis(), Driver::EPOCH_MILLIS + 100);
    driver.advance(60.f - 0.1f);
    EXPECT_EQ(Clock::nowMillis(), Driver::EPOCH_MILLIS + 60000);
    EXPECT_EQ(driver.director()->getTotalFrames(), 3600u);
    EXPECT_FLOAT_EQ(driver.director()->getDeltaTime(), Driver::FRAME);
}

// Shared set-up for the director's states: one counter each for timers, touches and queued work,
// so a test can see which steps of a frame still run. The driver is declared first because the
// initialisers of d and scene call it, and members are initialised in declaration order.
class DirectorStates : public ::testing::Test {
protected:
    Driver driver;
    Director* d = driver.director();
    Scene* scene = driver.runEmptyScene();
    int ticks = 0;
    int taps = 0;
    int queued = 0;

    void SetUp() override {
        scene->schedule([this](float) { ++ticks; }, "tick");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++taps;
            return true;
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
    // Gives the queue and the input one piece of work each. The tap takes two frames, one for the
    // touch going down and one for its end, so a caller sees the frame count rise by two if frames
    // are counted at all.
    void oneOfEach() {
        MainThreadQueue::getInstance().post([this] { ++queued; });
        driver.tap(Vec2(10.f, 10.f));
    }
};

TEST_F(DirectorStates, PausedRunsQueueAndInputButNotTimersOrActions) {
    // 60 points in one second is one point per frame, so the position shows how many frames the
    // action has run.
    scene->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    d->pause();
    oneOfEach();
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scene->getPositionX(), 0.f);
    EXPECT_EQ(d->getTotalFrames(), 2u);
    // Time goes on while paused: two frames are 33.3 ms, read as 33.
    EXPECT_EQ(Clock::nowMillis(), Driver::EPOCH_MILLIS + 33);
    d->resume();
    // The timer and the action go on from where they stood. One frame gives one tick and one
    // point, with no catching up for the paused frames.
    driver.step();
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(scene->getPositionX(), 1.f, 1e-3f);
}

TEST_F(DirectorStates, StoppedRunsOnlyTheQueueAndDropsInput) {
    d->stopAnimation();
    EXPECT_TRUE(d->isAnimationStopped());
    oneOfEach();
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(d->getTotalFrames(), 0u);
    // The tap was thrown away, not held back; otherwise it would arrive in the first frame after
    // the restart and taps would become 1.
    EXPECT_EQ(d->getEventDispatcher()->getQueuedInputCount(), 0u);
    d->startAnimation();
    driver.step();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(d->getTotalFrames(), 1u);
}

TEST_F(DirectorStates, StoppingCancelsTouchesInProgress) {
    int cancelled = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The touch has to be claimed first, or this listener would have nothing to be cancelled.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
    d->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    driver.touchDown(Vec2(5.f, 5.f));
    d->stopAnimation();
    driver.step();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(d->getEventDispatcher()->getActiveTouchCount(), 0u);
    d->startAnimation();
    driver.touchUp(Vec2(5.f, 5.f));  // the late end of a cancelled touch is ignored
    EXPECT_EQ(cancelled, 1);
}

TEST_F(DirectorStates, EndDropsEverythingUntilReset) {
    // Called outside a frame, so the scene, timers and listeners are already gone at the checks
    // below, before another step runs.
    d->end();
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(d->getEventDispatcher()->getListenerCount(), 0u);
    driver.step();
    EXPECT_EQ(d->getTotalFrames(), 0u);
    // While ended, a new scene is refused and the step above is not counted. It takes reset() to
    // make frames count again.
    d->replaceScene(Scene::create());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    d->reset();
    EXPECT_FALSE(d->isEnded());
    driver.step();
    EXPECT_EQ(d->getTotalFrames(), 1u);
}

TEST_F(DirectorStates, EndFromInsideAFrameFinishesTheFrame) {
    // The timer belongs to the scene that end() lets go, so the call comes from inside something
    // that is about to be dropped. After the step the scene is gone and the tick of that same
    // frame has been counted.
    scene->schedule([this](float) { d->end(); }, "ender");
    driver.step();
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(d->getRunningScene(), nullptr);
}

// A scene that logs its enter and exit calls under its name and counts its destruction. It keeps
// plain pointers to the log and the counter, so both must outlive it, and the counter may not be
// null because the destructor writes to it unchecked.
struct Recording : Scene {
    static Recording* create(const std::string& name, std::vector<std::string>* log, int* deaths) {
        auto* s = new Recording();
        s->init();
        s->setName(name);
        s->_log = log;
        s->_deaths = deaths;
        // The pool holds the first reference, so the scene lives on only if the director takes it
        // before the pool is emptied.
        s->autorelease();
        return s;
    }
    ~Recording() override { ++*_deaths; }
    void onEnter() override {
        _log->push_back(getName() + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back(getName() + ":enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _log->push_back(getName() + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        _log->push_back(getName() + ":exit");
        Scene::onExit();
    }
    std::vector<std::string>* _log = nullptr;
    int* _deaths = nullptr;
};

TEST(Director, ReplaceSceneOutsideAFrameSwitchesAtOnce) {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    int deaths = 0;
    Driver driver;
    Director* d = driver.director();
    Recording* a = Recording::create("a", &log, &deaths);
    d->runWithScene(a);
    EXPECT_EQ(d->getRunningScene(), a);
    Recording* b = Recording::create("b", &log, &deaths);
    // The old scene goes through both exit calls before the new one enters, so the two are never
    // entered at the same time.
    d->replaceScene(b);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:enterDone", "a:exitStart", "a:exit", "b:enter",
                                             "b:enterDone"}));
    // Scene a was dropped at the switch, but the pool still held it; this frame empties the pool
    // and destroys it.
    driver.step();
    EXPECT_EQ(deaths, 1);
    d->replaceScene(b);  // the running scene itself: ignored
    d->replaceScene(nullptr);
    EXPECT_EQ(d->getRunningScene(), b);
}

TEST(Director, ReplaceSceneFromACallbackWaitsForTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    int deaths = 0;
    Driver driver;
    Director* d = driver.director();
    Recording* a = Recording::create("a", &log, &deaths);
    d->runWithScene(a);
    Scene* seenByLaterTimer = nullptr;
    Node* node = Node::create();
    a->addChild(node);
    // Both timers are due in the same frame and run in the order they were scheduled. The second
    // one therefore looks after the change was requested, and must still find a running, since a
    // owns the node whose timers are being run.
    node->scheduleOnce([&](float) { d->replaceScene(Recording::create("b", &log, &deaths)); }, 0.f, "go");
    node->scheduleOnce([&](float) { seenByLaterTimer = d->getRunningScene(); }, 0.f, "look");
    driver.step();
    EXPECT_EQ(seenByLaterTimer, a);
    ASSERT_NE(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getRunningScene()->getName(), "b");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log.back(), "b:enterDone");
}

TEST(Director, ResetRestoresDefaults) {
    // This frame gives a design size of 1600 x 720, so the 1280 x 720 expected after the reset can
    // only be the default coming back.
    Driver driver(Size(2400.f, 1080.f));
    Director* d = driver.director();
    driver.runEmptyScene();
    d->pause();
    d->setRenderHook([](Scene*) {});
    driver.step();
    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getOpenGLView(), nullptr);
    EXPECT_FALSE(d->isPaused());
    EXPECT_EQ(d->getTotalFrames(), 0u);
    EXPECT_EQ(d->getWinSize(), Size(1280.f, 720.f));
    EXPECT_FLOAT_EQ(d->getAnimationInterval(), 1.f / 60.f);
}

TEST(LayerColor, ColourOpacityAndSize) {
    Driver driver(Size(2400.f, 1080.f));
    // Without arguments the layer takes the window size, here 720 * 2400 / 1080 = 1600 wide, and
    // is fully transparent.
    LayerColor* plain = LayerColor::create();
    EXPECT_EQ(plain->getContentSize(), Size(1600.f, 720.f));
    EXPECT_EQ(plain->getDisplayedColor4B(), Color4B(0, 0, 0, 0));
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());

    // The fourth component becomes the layer's opacity, while the colour keeps the other three.
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 40), 100.f, 50.f);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 40);
    EXPECT_EQ(layer->getContentSize(), Size(100.f, 50.f));
    layer->changeWidth(300.f);
    layer->changeHeight(-5.f);  // taken as 0
    EXPECT_EQ(layer->getContentSize(), Size(300.f, 0.f));
    layer->changeWidthAndHeight(7.f, 8.f);
    EXPECT_EQ(layer->getContentSize(), Size(7.f, 8.f));
    // The layer ignores its anchor for positioning, so its lower-left corner lands on (5, 5) and
    // the box starts there.
    layer->setPosition(5.f, 5.f);
    EXPECT_EQ(layer->getBoundingBox(), Rect(5.f, 5.f, 7.f, 8.f));
}

// Logs the life-cycle hooks. Going to the background both stops and pauses the director, and
// coming back undoes the two in reverse order; leaving one of them set would keep timers and
// actions from running.
class TestApp : public Application {
public:
    void initGLContextAttrs() override { GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8}); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance()->stopAnimation();
        Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->resume();
        Director::getInstance()->startAnimation();
    }
    std::vector<std::string> calls;
};

TEST(Application, OneInstanceAndLifeCycleHooks) {
    Driver driver;
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The instance is registered by construction and cleared by destruction, so the inner
        // scope is what lets the last check see null again.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        // Other values are put in first, so the 24 and 8 read below must come from the hook.
        GLView::setGLContextAttrs(GLContextAttrs{1, 1, 1, 1, 1, 1});
        app.initGLContextAttrs();
        EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
        EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        app.applicationDidEnterBackground();
        EXPECT_TRUE(driver.director()->isAnimationStopped());
        app.applicationWillEnterForeground();
        EXPECT_FALSE(driver.director()->isAnimationStopped());
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
        EXPECT_TRUE(app.openURL("https://example.invalid/"));
        // An empty address is refused and leaves no entry, so the list holds just the first one.
        EXPECT_FALSE(app.openURL(""));
        EXPECT_EQ(app.getOpenedURLs().size(), 1u);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
