// Clipping nodes as drawn: the stencil's coverage, inversion, the alpha
// threshold, nesting, and a stencil that masks nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using engine::Canvas;
using engine::ClippingNode;
using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::LayerColor;
using engine::Node;
using engine::Renderer;
using engine::Vec2;

namespace {

const Color4B WHITE(255, 255, 255, 255);
const Color4B BLACK(0, 0, 0, 255);

// Tests put a white layer behind a stencil on a black background, so a white pixel means the clip
// let it through and a black one means it was masked.
class ClippingRenderTest : public rendertest::RenderTest {
protected:
    // Black background; a clipping node holding a white layer over the whole
    // 40 x 40 canvas.
    Node* sceneWith(ClippingNode* clip) {
        Node* scene = Node::create();
        scene->addChild(LayerColor::create(BLACK, 40, 40));
        // The clip stays at the origin unless a test moves it, so its layer covers the canvas and
        // any black left over is the work of the stencil.
        clip->addChild(LayerColor::create(WHITE, 40, 40));
        scene->addChild(clip);
        return scene;
    }
    // The corners are in the clipping node's own coordinates, since the node returned is used as
    // its stencil.
    static DrawNode* square(float x0, float y0, float x1, float y1) {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), Color4F::WHITE);
        return d;
    }
};

TEST_F(ClippingRenderTest, StencilCoverageInvertedOrNot) {
    struct Case {
        const char* name;
        bool inverted;
        Color4B inside, outside;
    };
    // The same four points serve both cases with the expected colours swapped; (29, 29) sits just
    // within the far corner of the 10..30 square.
    for (const Case& c : std::vector<Case>{{"plain", false, WHITE, BLACK}, {"inverted", true, BLACK, WHITE}}) {
        SCOPED_TRACE(c.name);
        ClippingNode* clip = ClippingNode::create(square(10, 10, 30, 30));
        clip->setInverted(c.inverted);
        Node* scene = sceneWith(clip);
        Canvas canvas(40, 40);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 15, 15, c.inside);
        EXPECT_PIXEL(canvas, 29, 29, c.inside);
        EXPECT_PIXEL(canvas, 5, 5, c.outside);
        EXPECT_PIXEL(canvas, 35, 20, c.outside);
    }
}

TEST_F(ClippingRenderTest, AlphaThresholdDecidesWhichPixelsOfAPictureCount) {
    // 20 x 20 stencil picture: opaque left half, alpha 100 right half.
    root.write("stencil.png", rendertest::pngBytes(20, 20, [](int x, int) {
        // Alpha 100 is about 0.39 of full, above a threshold of 0 and below 0.5, so the right half
        // is the part that the threshold decides.
        return x < 10 ? Color4B(255, 255, 255, 255) : Color4B(255, 255, 255, 100);
    }));
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        Color4B left, right, outside;
    };
    // A threshold of 1 is not a comparison that no pixel can pass: it turns the alpha test off and
    // the picture's full rectangle counts. With 0.5 inverted, the faint half counts as outside the
    // stencil and so shows white together with the surroundings.
    const std::vector<Case> cases = {
        {"threshold 1 takes the whole picture rectangle", 1.f, false, WHITE, WHITE, BLACK},
        {"threshold 0 takes every drawn pixel", 0.f, false, WHITE, WHITE, BLACK},
        {"threshold 0.5 drops the faint half", 0.5f, false, WHITE, BLACK, BLACK},
        {"inverted threshold 0.5", 0.5f, true, BLACK, WHITE, WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* stencil = engine::Sprite::create("stencil.png");
        ASSERT_NE(stencil, nullptr);
        // Centred here, the picture spans 10..30 both ways, so x 13 falls in the opaque half, x 26
        // in the faint half and (5, 5) outside it.
        stencil->setPosition(20, 20);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        Node* scene = sceneWith(clip);
        Canvas canvas(40, 40);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 13, 20, c.left);
        EXPECT_PIXEL(canvas, 26, 20, c.right);
        EXPECT_PIXEL(canvas, 5, 5, c.outside);
    }
}

TEST_F(ClippingRenderTest, NestedClipsCombineAndAHiddenStencilMasksNothing) {
    ClippingNode* outer = ClippingNode::create(square(0, 0, 20, 40));  // left half
    ClippingNode* inner = ClippingNode::create(square(0, 0, 40, 20));  // bottom half
    inner->addChild(LayerColor::create(WHITE, 40, 40));
    outer->addChild(inner);
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(BLACK, 40, 40));
    scene->addChild(outer);
    Canvas canvas(40, 40);
    Renderer::drawNode(scene, canvas);
    // Only the overlap, 0..20 both ways, may show. The points (30, 10) and (10, 30) each lie in
    // one stencil but not the other, so a clip that replaced its parent's instead of combining
    // with it would fail.
    EXPECT_PIXEL(canvas, 10, 10, WHITE);
    EXPECT_PIXEL(canvas, 30, 10, BLACK);
    EXPECT_PIXEL(canvas, 10, 30, BLACK);
    EXPECT_PIXEL(canvas, 30, 30, BLACK);

    DrawNode* hidden = square(10, 10, 20, 20);
    hidden->setVisible(false);
    // With nothing drawn in the stencil, the content shows in full whether or not the clip is
    // inverted. The two points lie outside and inside the hidden square's area, so neither its
    // shape nor its inverse may appear.
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        ClippingNode* clip = ClippingNode::create(hidden);
        clip->setInverted(inverted);
        Node* open = sceneWith(clip);
        Canvas all(40, 40);
        Renderer::drawNode(open, all);
        EXPECT_PIXEL(all, 5, 5, WHITE);
        EXPECT_PIXEL(all, 15, 15, WHITE);
    }
}

TEST_F(ClippingRenderTest, TheStencilFollowsTheClippingNodesTransform) {
    ClippingNode* clip = ClippingNode::create(square(0, 0, 10, 10));
    clip->setPosition(20, 5);
    clip->setScale(2);  // stencil covers 20..40 x 5..25 on the canvas
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(BLACK, 40, 40));
    clip->addChild(LayerColor::create(WHITE, 40, 40));  // 20..100 x 5..85 on the canvas
    scene->addChild(clip);
    Canvas canvas(40, 40);
    Renderer::drawNode(scene, canvas);
    // The point (30, 30) lies within the moved white layer but above the stencil's top at 25, so
    // its black comes from the clipping and not from the layer ending there.
    EXPECT_PIXEL(canvas, 30, 15, WHITE);
    EXPECT_PIXEL(canvas, 15, 15, BLACK);
    EXPECT_PIXEL(canvas, 30, 30, BLACK);
}

}  // namespace
