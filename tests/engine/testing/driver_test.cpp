/*
 * Checks the driver that runs the engine inside tests: how it turns seconds into frames, sends
 * touches and keys, searches the node tree, reads the log, and hands the engine's singletons over
 * clean. The tests build a driver, act through it, then look at the results, at the director's
 * frame counter or at the singletons themselves. Since those singletons are shared by the whole
 * process, a driver has to end before the next one starts, which the reset tests arrange with an
 * inner block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonDataCache.h"
#include "engine/testing/Driver.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

using namespace engine;
using engine::testing::Driver;

namespace {

struct AdvanceCase {
    float seconds;
    int frames;
};

class Advance : public ::testing::TestWithParam<AdvanceCase> {};

// The returned count and the director's own counter must agree. They can be compared directly
// because every case builds its own driver, whose counter starts at zero.
TEST_P(Advance, RoundsToWholeFramesOfOneSixtieth) {
    Driver driver;
    EXPECT_EQ(driver.advance(GetParam().seconds), GetParam().frames);
    EXPECT_EQ(driver.director()->getTotalFrames(), static_cast<unsigned>(GetParam().frames));
}

// 0.01 s is 0.6 of a frame and rounds up to 1, while 0.005 s is 0.3 of a frame and rounds down to
// 0. Negative and NaN times must run no frame. Cases are named by index because a test name may
// not hold the dot or minus sign of a float.
INSTANTIATE_TEST_SUITE_P(Driver, Advance,
                         ::testing::Values(AdvanceCase{0.1f, 6}, AdvanceCase{1.f, 60}, AdvanceCase{0.01f, 1},
                                           AdvanceCase{0.005f, 0}, AdvanceCase{0.f, 0}, AdvanceCase{-1.f, 0},
                                           AdvanceCase{std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Driver, StartsFromAFreshState) {
    {
        // A size other than the default, so that finding 1280 x 720 in the second driver shows the
        // size was set anew.
        Driver first(Size(2400.f, 1080.f));
        first.runEmptyScene()->schedule([](float) {}, "left over");
        MainThreadQueue::getInstance().post([] {});
        first.advance(1.f);
        log("from the first driver");
    }
    Driver driver;
    EXPECT_EQ(driver.scene(), nullptr);
    EXPECT_EQ(driver.director()->getScheduler() != nullptr, true);
    // The first driver moved the clock on by one second, so this holds only if the new driver sets
    // it back.
    EXPECT_EQ(Clock::nowMillis(), Driver::EPOCH_MILLIS);
    EXPECT_TRUE(Clock::isManual());
    EXPECT_EQ(MainThreadQueue::getInstance().pendingCount(), 0u);
    EXPECT_FALSE(driver.logContains("from the first driver"));
    EXPECT_EQ(driver.director()->getWinSize(), Size(1280.f, 720.f));
    EXPECT_EQ(driver.director()->getTotalFrames(), 0u);
}

// Member order matters: the scene is made by the driver, so it must come after it, and the call
// list comes first so that it outlives the driver whose listeners write to it.
class DriverInput : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Driver driver;
    Scene* scene = driver.runEmptyScene();

    // Registers a listener that writes each touch event into the call list with its position cut
    // to whole numbers. The small helper is captured by value because the callbacks run after this
    // method has returned.
    void record(int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        auto where = [](Touch* t) {
            return "(" + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                   std::to_string(static_cast<int>(t->getLocation().y)) + ")";
        };
        l->onTouchBegan = [this, where](Touch* t, Event*) {
            calls.push_back("began" + where(t));
            // Returning true claims the touch, so that its moves and its end are delivered to this
            // listener too.
            return true;
        };
        l->onTouchMoved = [this, where](Touch* t, Event*) { calls.push_back("moved" + where(t)); };
        l->onTouchEnded = [this, where](Touch* t, Event*) { calls.push_back("ended" + where(t)); };
        driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
};

// The parent's scale and offset make local and world coordinates differ, so a tap that ignored the
// parent would miss. The middle of the world box is ((120 + 200) / 2, (120 + 160) / 2) = (160,
// 140).
TEST_F(DriverInput, TapOnANodeTouchesTheCentreOfItsWorldBox) {
    record(1);
    Node* parent = Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setScale(2.f);
    Node* button = Node::create();
    button->setContentSize(Size(40.f, 20.f));
    button->setPosition(10.f, 10.f);
    parent->addChild(button);
    scene->addChild(parent);
    EXPECT_TRUE(driver.tap(button));
    // Box in the parent (10, 10)-(50, 30); doubled and moved: (120, 120)-(200, 160).
    EXPECT_EQ(calls, (std::vector<std::string>{"began(160,140)", "ended(160,140)"}));
    EXPECT_EQ(driver.director()->getTotalFrames(), 2u);
    // With no node there is nothing to touch, and the tap reports failure instead of crashing.
    EXPECT_FALSE(driver.tap(nullptr));
}

// Three steps over (30, 60) move by (10, 20) at a time, so the last move already lands on the end
// point and the release repeats it. One press, three moves and one release take five frames.
TEST_F(DriverInput, DragMovesAlongTheLine) {
    record(1);
    driver.drag(Vec2(0.f, 0.f), Vec2(30.f, 60.f), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"began(0,0)", "moved(10,20)", "moved(20,40)", "moved(30,60)",
                                               "ended(30,60)"}));
    EXPECT_EQ(driver.director()->getTotalFrames(), 5u);
}

TEST_F(DriverInput, PressKeyIsAPressThenARelease) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { calls.push_back("down"); };
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        calls.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back up" : "up");
    };
    driver.director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    driver.pressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "back up"}));
}

// Builds a scene with two children, "panel" and "back", that share tag 7, and a label inside the
// panel. The panel is added first but has the higher z, so insertion order and draw order give
// different answers.
class DriverFind : public ::testing::Test {
protected:
    Driver driver;
    Scene* scene = driver.runEmptyScene();
    Node* panel = nullptr;
    Label* title = nullptr;

    void SetUp() override {
        panel = Node::create();
        panel->setName("panel");
        panel->setTag(7);
        panel->setContentSize(Size(300.f, 200.f));
        panel->setPosition(10.f, 20.f);
        scene->addChild(panel, 2);
        title = Label::createWithSystemFont("Play now", "Arial", 20.f);
        title->setName("title");
        panel->addChild(title, 1, 9);
        Node* back = Node::create();
        back->setName("back");
        back->setTag(7);
        scene->addChild(back, 1);
    }
};

TEST_F(DriverFind, ByNameTagAndText) {
    EXPECT_EQ(driver.findByName("title"), title);
    EXPECT_EQ(driver.findByName("missing"), nullptr);
    EXPECT_EQ(driver.findByTag(9), title);
    // Depth first in draw order: "back" (z 1) comes before "panel" (z 2).
    EXPECT_EQ(driver.findByTag(7)->getName(), "back");
    EXPECT_EQ(driver.findByText("Play now"), title);
    // Text must match as a whole; a part of it finds nothing.
    EXPECT_EQ(driver.findByText("Play"), nullptr);
    EXPECT_EQ(driver.findByName("title", panel), title);
    // The second argument limits the search to that node's subtree, and "back" is the panel's
    // sibling.
    EXPECT_EQ(driver.findByName("back", panel), nullptr);
    EXPECT_EQ(driver.findAll([](Node* n) { return n->getTag() == 7; }).size(), 2u);
    EXPECT_EQ(driver.findAllOf<Label>().size(), 1u);
}

TEST_F(DriverFind, RegisteredTextGettersFindOtherKinds) {
    struct Badge : Node {
        std::string caption;
    };
    // The static initialiser runs once, so repeating the test in the same process does not
    // register the getter again. The getter captures nothing and so can outlive the test.
    static const bool registered = [] {  // the registry lives for the process
        Driver::addTextGetter([](const Node* n, std::string& out) {
            auto* b = dynamic_cast<const Badge*>(n);
            // False means the node is of another kind, which leaves it without text from this
            // getter.
            if (b == nullptr) return false;
            out = b->caption;
            return true;
        });
        return true;
    }();
    EXPECT_TRUE(registered);
    auto* badge = new Badge();
    // Gives up the reference from new to the autorelease pool; the scene then keeps the badge
    // alive as its child.
    badge->autorelease();
    scene->addChild(badge);
    EXPECT_EQ(driver.findByText("VIP"), nullptr);
    // The caption is set after a failed search to show that text is read at search time, not
    // remembered from when the node was added.
    badge->caption = "VIP";
    EXPECT_EQ(driver.findByText("VIP"), badge);
    std::string text;
    EXPECT_TRUE(Driver::textOf(badge, text));
    EXPECT_EQ(text, "VIP");
    EXPECT_FALSE(Driver::textOf(scene, text));
}

// Depth shows as two spaces per level. The leading line break in the searched text pins the indent
// to the start of a line, so a deeper node cannot match by accident. Four line ends stand for the
// scene, panel, title and back.
TEST_F(DriverFind, DumpTreeHasOneLinePerNode) {
    const std::string dump = driver.dumpTree();
    EXPECT_NE(dump.find("Scene name='' tag=-1 pos=(0,0) size=(1280,720) visible=1 z=0 gz=0\n"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n  Node name='panel' tag=7 pos=(10,20) size=(300,200) visible=1 z=2 gz=0\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n    Label name='title' tag=9 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("text='Play now'"), std::string::npos) << dump;
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 4);
}

TEST(DriverLog, ReadsTheLogSink) {
    Driver driver;
    log("hello %d", 5);
    logLine("second line");
    EXPECT_TRUE(driver.logContains("hello 5"));
    EXPECT_FALSE(driver.logContains("absent"));
    EXPECT_EQ(driver.logCount("line"), 1u);
    // Comparing the whole list also shows that a new driver leaves no lines of its own in the log.
    EXPECT_EQ(driver.logLines(), (std::vector<std::string>{"hello 5", "second line"}));
}

}  // namespace

namespace {

// What one test fills in must not reach the next one in the same binary.
TEST(DriverReset, LeavesNoCachesSearchPathsOrAudioToTheNextTest) {
    testsupport::TempDir root;
    root.write("img/card.png", assettest::makePng(40, 60));
    root.write("anim/seat.json", R"({"skeleton": {"width": 10, "height": 10}})");
    // The resource root outlasts a driver, so the test has to put it back itself at the end.
    const std::string savedRoot = FileUtils::getInstance()->getResourceRoot();
    // Declared outside the block so that the texture outlives the first driver, which shows that
    // its surface is dropped even while someone still owns it.
    RefPtr<Texture2D> held;
    {
        Driver first;
        FileUtils::getInstance()->setResourceRoot(root.path());
        // Lets "card.png" be found in the img folder, while the skeleton is named by its path from
        // the root.
        FileUtils::getInstance()->addSearchPath("img");
        held = TextureCache::getInstance()->addImage("card.png");
        ASSERT_TRUE(held);
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(held.get(), Rect(0, 0, 20, 30)),
                                                        "card_half");
        AudioEngine::getInstance()->playEffect("deal.mp3");
        SkeletonAnimation::createWithJsonFile("anim/seat.json", "");
        Scene* scene = first.runEmptyScene();
        scene->addChild(Sprite::create("card.png"));
        // Drawing the sprite is what fills the surface cache checked below.
        Renderer::renderToPixels(scene, 64, 64);
        // These checks prove that the caches were filled; without them the empty caches seen later
        // would prove nothing. The count is one although the image was asked for twice, since the
        // sprite shares the cached texture.
        ASSERT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
        ASSERT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("card_half"), nullptr);
        ASSERT_EQ(SkeletonDataCache::getInstance().size(), 1u);
        ASSERT_GT(TextureSurfaces::getInstance().size(), 0u);
    }
    Driver second;
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("card_half"), nullptr);
    EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
    EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), root.path() + "/");  // the root is the test's own
    EXPECT_TRUE(AudioEngine::getInstance()->getCalls().empty());
    EXPECT_EQ(SkeletonDataCache::getInstance().size(), 0u);
    EXPECT_EQ(TextureSurfaces::getInstance().size(), 0u);  // even for a texture still held
    FileUtils::getInstance()->setResourceRoot(savedRoot);
}

}  // namespace
