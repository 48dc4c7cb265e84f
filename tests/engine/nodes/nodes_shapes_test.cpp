/*
 * Builds drawing, clipping and progress nodes and checks the state they report, without comparing
 * drawn pixels. The draw-node test stores shapes and then puts point and bounds questions to them.
 * The clipping tests hang a stencil on a node in a running scene, change the stencil or the
 * inversion, and ask which points still show. The progress test feeds odd values to the setters
 * and reads back what was kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using engine::ClippingNode;
using engine::Color4F;
using engine::DrawNode;
using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class ShapesTest : public nodestest::NodesTest {};

TEST_F(ShapesTest, DrawNodeKeepsShapesAndKnowsItsFilledArea) {
    DrawNode* draw = DrawNode::create();
    draw->drawDot(Vec2(10, 10), 5, Color4F::RED);
    // The last number before the colour is a radius: the segment covers x from 98 to 102, so the
    // probe at 101.5 hits and the one at 103 misses.
    draw->drawSegment(Vec2(100, 0), Vec2(100, 50), 2, Color4F::GREEN);
    draw->drawTriangle(Vec2(200, 0), Vec2(260, 0), Vec2(200, 60), Color4F::BLUE);
    draw->drawRect(Vec2(300, 0), Vec2(340, 40), Color4F::WHITE);  // outline only
    draw->drawSolidCircle(Vec2(400, 100), 10, 0, 32, 2.f, 1.f, Color4F::WHITE);
    draw->drawLine(Vec2(0, 200), Vec2(50, 200), Color4F::WHITE);
    draw->drawPolygon(nullptr, 3, Color4F::WHITE, 1, Color4F::WHITE);  // ignored
    // Seven draw calls leave six primitives, because the polygon without points adds none. Order
    // is kept, so index 3 is the fourth call, the outlined rectangle.
    ASSERT_EQ(draw->getPrimitives().size(), 6u);
    EXPECT_EQ(draw->getPrimitives()[3].type, engine::DrawPrimitive::Type::POLYGON);
    EXPECT_FALSE(draw->getPrimitives()[3].filled);
    EXPECT_EQ(draw->getPrimitives()[3].points.size(), 4u);
    // Shapes leave the content size at zero; their extent is asked for through getShapesBounds
    // instead.
    EXPECT_EQ(draw->getContentSize(), Size(0, 0));

    struct Probe {
        const char* what;
        Vec2 point;
        bool inside;
    };
    // Each point sits just inside or outside a shape's edge. The dot has radius 5, so (16, 10) is
    // 6 away. In the triangle x - 200 plus y may reach 60: (210, 10) gives 20 and (250, 50) gives
    // 100. The circle is doubled in x, so it spans 380 to 420 across but 90 to 110 up.
    const std::vector<Probe> probes = {
        {"dot centre", Vec2(10, 10), true},
        {"outside the dot", Vec2(16, 10), false},
        {"on the thick segment", Vec2(101.5f, 25), true},
        {"beside the segment", Vec2(103, 25), false},
        {"in the triangle", Vec2(210, 10), true},
        {"past the hypotenuse", Vec2(250, 50), false},
        {"inside an outline", Vec2(320, 20), false},
        {"in the stretched circle", Vec2(418, 100), true},
        {"above the stretched circle", Vec2(400, 112), false},
        {"on a hairline", Vec2(25, 200), false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(draw->containsPoint(p.point), p.inside);
    }
    const Rect bounds = draw->getShapesBounds();
    EXPECT_FLOAT_EQ(bounds.getMinX(), -0.5f);  // the hairline's half width
    // The rightmost shape is the stretched circle: 400 + 10 * 2 = 420.
    EXPECT_FLOAT_EQ(bounds.getMaxX(), 420);
    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());
    EXPECT_EQ(draw->getShapesBounds(), Rect::ZERO);
}

TEST_F(ShapesTest, ClippingMasksOnlyWithAVisibleStencil) {
    engine::Scene* scene = runScene();
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(200, 200);
    scene->addChild(clip);
    engine::Node* child = engine::Node::create();
    clip->addChild(child);

    // The stencil is placed relative to the clipping node at (200, 200), so it covers 200 to 300
    // on both axes. The first point lies in its middle, the second 50 past its right edge.
    const Vec2 in(250, 250), out(350, 250);
    struct Case {
        const char* what;
        bool stencilVisible;
        bool inverted;
        bool masking;
        bool showsIn;
        bool showsOut;
    };
    // Inversion swaps the two answers while the stencil is visible. With a hidden stencil it has
    // no effect, and both points show.
    const std::vector<Case> cases = {
        {"plain", true, false, true, true, false},
        {"inverted", true, true, true, false, true},
        {"hidden stencil masks nothing", false, false, false, true, true},
        {"hidden stencil, inverted", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set for each case, so a case does not depend on what the one before it
        // left behind.
        stencil->setVisible(c.stencilVisible);
        clip->setInverted(c.inverted);
        EXPECT_EQ(clip->isMasking(), c.masking);
        EXPECT_EQ(clip->containsPoint(in), c.showsIn);
        EXPECT_EQ(clip->containsPoint(out), c.showsOut);
        // The same question asked from a node below the clipping node must agree with the clipping
        // node's own answer.
        EXPECT_EQ(ClippingNode::isPointVisibleThroughClipping(child, out), c.showsOut);
    }

    // Without a stencil nothing is masked; a sprite stencil masks by its box.
    clip->setInverted(false);
    clip->setStencil(nullptr);
    EXPECT_FALSE(clip->isMasking());
    EXPECT_TRUE(clip->containsPoint(out));
    engine::Sprite* box = engine::Sprite::create();
    box->setContentSize(Size(40, 40));
    box->setAnchorPoint(Vec2::ZERO);
    // With a zero anchor the 40 x 40 box starts at (150, 0) inside the clipping node, which is 350
    // to 390 by 200 to 240 in the scene. So (360, 220) shows and the earlier inner point no longer
    // does.
    box->setPosition(150, 0);
    clip->setStencil(box);
    EXPECT_TRUE(clip->containsPoint(Vec2(360, 220)));
    EXPECT_FALSE(clip->containsPoint(in));
    // Values above 1 are cut to 1.
    clip->setAlphaThreshold(7.f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.f);
}

TEST_F(ShapesTest, StencilIsRetainedAndRunsWithTheClippingNode) {
    engine::Scene* scene = runScene();
    engine::Node* stencil = engine::Node::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_EQ(stencil->getReferenceCount(), 2u);  // the pool and the clipping node
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    // The stencil was handed to create and not to addChild, yet it starts running when its
    // clipping node enters the running scene.
    EXPECT_TRUE(stencil->isRunning());
    // The half-second move must be complete after the 30 frames, which shows that a stencil's own
    // actions are stepped too.
    stencil->runAction(engine::MoveBy::create(0.5f, Vec2(30, 0)));
    frames(30);
    EXPECT_NEAR(stencil->getPositionX(), 30, 1e-3);
    // Holds the stencil past the removal below. Without this reference its count would drop to
    // zero and the checks after it would read a destroyed node.
    engine::RefPtr<engine::Node> keep(stencil);
    clip->removeFromParent();  // the last reference to the clipping node
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
}

TEST_F(ShapesTest, ProgressTimerClampsAndTolerateMissingSprite) {
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    // A null sprite still gives a usable timer of zero size, and the problem is reported in one
    // log line.
    EXPECT_EQ(logCount("ProgressTimer"), 1u);

    engine::Sprite* ring = engine::Sprite::create();
    // The sprite has no texture; the rect alone gives it the size that the timer then takes over.
    ring->setTextureRect(Rect(0, 0, 80, 60));
    ProgressTimer* timer = ProgressTimer::create(ring);
    EXPECT_EQ(timer->getContentSize(), Size(80, 60));
    EXPECT_EQ(timer->getSprite(), ring);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Pairs of the value set and the value kept. Finite values are clamped to 0 to 100, so 150
    // becomes 100, but NaN and infinity both become 0: infinity is not treated as a very large
    // percentage.
    const std::vector<std::pair<float, float>> percentages = {
        {-5.f, 0.f}, {0.f, 0.f}, {42.5f, 42.5f}, {100.f, 100.f}, {150.f, 100.f}, {NAN, 0.f}, {INFINITY, 0.f}};
    for (const auto& p : percentages) {
        timer->setPercentage(p.first);
        EXPECT_FLOAT_EQ(timer->getPercentage(), p.second) << p.first;
    }
    // Each axis is clamped to 0 to 1 separately: -1 becomes 0 and 2 becomes 1.
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    timer->setBarChangeRate(Vec2(0, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(0, 0.5f));
    timer->setReverseProgress(true);
    EXPECT_TRUE(timer->isReverseDirection());
    // The colour is set on the timer and must arrive at the sprite it shows.
    timer->setColor(engine::Color3B::GREEN);
    EXPECT_EQ(ring->getColor(), engine::Color3B::GREEN);
}

}  // namespace
