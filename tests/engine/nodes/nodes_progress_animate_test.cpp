/*
 * Drives progress and sprite animation actions through whole frames and checks what the target
 * shows at chosen times. The fixture cuts one image into four sprite frames: sprites start on
 * frame 0, and animations play frames 1 to 3. shownFrame() can therefore tell an untouched or
 * restored sprite from one that is being animated. Actions advance when the director steps, so the
 * expected values follow from the number of frames and their length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NodesFixture.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using engine::Animate;
using engine::Animation;
using engine::ProgressTimer;
using engine::Rect;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

class ProgressAnimateTest : public nodestest::NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        root.write("img/strip.png", nodestest::makePng(40, 10));
        engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage("img/strip.png");
        for (int i = 0; i < 4; ++i) {
            // Four squares side by side, starting at x = 0, 10, 20 and 30 in the 40 by 10 image.
            SpriteFrame* f = SpriteFrame::createWithTexture(strip, Rect(10.f * i, 0, 10, 10));
            // The fixture keeps its own reference, because these frames are used long after the
            // frame pool would have freed them.
            f->retain();
            frame[i] = f;
        }
        scene = runScene();
    }
    void TearDown() override {
        // The scene and the caches are emptied first, and the fixture's references are dropped
        // last. frame is not cleared, so it must not be used after this.
        NodesTest::TearDown();
        for (SpriteFrame* f : frame) f->release();
    }
    // frame[0] is the sprite's own; the animation runs frames 1 to 3.
    Sprite* spriteShowingFirst() {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame[0]);
        scene->addChild(sprite);
        return sprite;
    }
    Animation* threeFrames(float delay) {
        return Animation::createWithSpriteFrames({frame[1], frame[2], frame[3]}, delay);
    }
    int shownFrame(Sprite* sprite) const {
        for (int i = 0; i < 4; ++i) {
            if (sprite->isFrameDisplayed(frame[i])) return i;
        }
        // Matches no index, so a sprite showing something else fails each comparison.
        return -1;
    }

    SpriteFrame* frame[4] = {};
    engine::Scene* scene = nullptr;
};

TEST_F(ProgressAnimateTest, ProgressToRunsFromTheCurrentValueOverFrames) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("img/strip.png"));
    scene->addChild(timer);
    timer->setPercentage(100);
    // Only the target is given; the start is the value the timer has when the action begins, here
    // 100. Half of the second therefore ends at 50.
    timer->runAction(engine::ProgressTo::create(1.f, 0.f));
    frames(30);
    EXPECT_NEAR(timer->getPercentage(), 50.f, 1e-3);
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // Targets beyond the range still end clamped.
    timer->runAction(engine::ProgressTo::create(0.5f, 250.f));
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);

    engine::ProgressFromTo* fromTo = engine::ProgressFromTo::create(0.5f, 20.f, 80.f);
    // Made before the first action runs and held by a RefPtr, because it is not used until 30
    // frames later and nothing else keeps it alive until then.
    engine::RefPtr<engine::ProgressFromTo> back(fromTo->reverse());
    timer->runAction(fromTo);
    frames(15);
    EXPECT_NEAR(timer->getPercentage(), 50.f, 1e-3);
    frames(15);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80.f);
    timer->runAction(back.get());
    frames(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20.f);

    // On another kind of node it only keeps time.
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(engine::ProgressTo::create(0.1f, 10.f));
    // 10 frames are more than the 6 that 0.1 s takes. The wrong target is met on several of them
    // but logged once.
    frames(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(logCount("not a progress timer"), 1u);
}

TEST_F(ProgressAnimateTest, AnimateStepsFramesAndRestoresTheOriginal) {
    struct Case {
        const char* what;
        bool restore;
        int endFrame;
    };
    for (const Case& c : {Case{"restores by default", true, 0}, Case{"keeps the last frame", false, 3}}) {
        SCOPED_TRACE(c.what);
        Sprite* sprite = spriteShowingFirst();
        Animation* animation = threeFrames(0.1f);
        // Read before it is overwritten, so the default itself is tested.
        EXPECT_TRUE(animation->getRestoreOriginalFrame());
        animation->setRestoreOriginalFrame(c.restore);
        EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
        sprite->runAction(Animate::create(animation));
        // Starting the action does not change the sprite yet; the first animation frame appears
        // with the first step.
        EXPECT_EQ(shownFrame(sprite), 0);
        frames(1);
        EXPECT_EQ(shownFrame(sprite), 1);
        frames(5);  // 0.1 s
        EXPECT_EQ(shownFrame(sprite), 2);
        frames(6);  // 0.2 s
        EXPECT_EQ(shownFrame(sprite), 3);
        // 17 frames in all, one short of the 18 that make 0.3 s, so the last frame is still on
        // show whatever the restore flag says.
        frames(5);  // just before the end
        EXPECT_EQ(shownFrame(sprite), 3);
        frames(1);  // 0.3 s: done
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shownFrame(sprite), c.endFrame);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(10, 10));
    }
}

TEST_F(ProgressAnimateTest, AnimateLoopsRepeatsAndEarlyStops) {
    // Two loops play the frames twice in double the time.
    Sprite* looped = spriteShowingFirst();
    Animation* twice = threeFrames(0.1f);
    twice->setLoops(2);
    auto* animate = Animate::create(twice);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    looped->runAction(animate);
    frames(19);  // 0.3167 s: second pass, first frame
    EXPECT_EQ(shownFrame(looped), 1);
    // 37 frames are about 0.617 s, just past the 0.6 s of both passes, so the original frame is
    // back.
    frames(18);
    EXPECT_EQ(shownFrame(looped), 0);

    // Inside RepeatForever the original frame comes back at each pass's end
    // (steps of 1/8 s land exactly on the 0.75 s pass).
    Sprite* forever = spriteShowingFirst();
    forever->runAction(engine::RepeatForever::create(Animate::create(threeFrames(0.25f))));
    // 0.125 and 0.25 are exact in binary, so the steps meet the frame changes without rounding
    // error, which steps of 1/60 s could not promise.
    auto step = [] { engine::Director::getInstance()->mainLoop(0.125f); };
    // Each frame lasts two steps: 0.125 s shows frame 1, 0.25 s and 0.375 s frame 2, 0.5 s and
    // 0.625 s frame 3. The sixth step ends the pass at 0.75 s and shows the original, and the
    // seventh is back on frame 1.
    const std::vector<int> expected = {1, 2, 2, 3, 3, 0, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i) {
        step();
        EXPECT_EQ(shownFrame(forever), expected[i]) << "step " << i + 1;
    }

    // Stopping early restores too; a sprite removed mid-animation is fine.
    forever->stopAllActions();
    EXPECT_EQ(shownFrame(forever), 0);
    Sprite* doomed = spriteShowingFirst();
    doomed->runAction(Animate::create(threeFrames(0.1f)));
    frames(3);
    // The animation has run 3 of its 18 frames. The frames that follow must not reach the sprite,
    // which may be freed by then.
    doomed->removeFromParent();
    frames(3);

    // Reverse plays the frames backwards; a null animation is an empty one.
    Sprite* backwards = spriteShowingFirst();
    backwards->runAction(Animate::create(threeFrames(0.1f))->reverse());
    frames(1);
    // The reversed order is 3, 2, 1, so the first step shows frame 3.
    EXPECT_EQ(shownFrame(backwards), 3);
    Animate* empty = Animate::create(nullptr);
    ASSERT_NE(empty, nullptr);
    // There are no frames to show and no time to fill, so it is enough that the step gets through.
    backwards->runAction(empty);
    frames(1);
}

}  // namespace
