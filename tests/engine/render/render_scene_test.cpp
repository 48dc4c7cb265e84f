// The renderer against small known scenes: where pictures land under each
// transform, nine-slices, colour layers and shapes, opacity and colour
// cascade, draw order, progress timers, labels, skeleton stand-ins, and the
// labelled boxes of pictures that do not decode.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/Image.h"
#include "engine/render/StandInCaption.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::LayerColor;
using engine::Node;
using engine::Renderer;
using engine::Sprite;
using engine::Vec2;

namespace {

// Builds small node trees, draws them with Renderer::drawNode onto a Canvas and compares chosen
// pixels with colours worked out by hand. Pictures are generated in code and written through the
// fixture's root, so the expected colour of a pixel follows from the generator. Canvas positions
// are scene coordinates with y going up, while the picture generators count rows from the top.
// Table-driven tests make a new scene and canvas for each case, so one case leaves no pixels
// behind for the next. The caption test draws nothing and calls its function directly.
const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B WHITE(255, 255, 255, 255);
const Color4B BLACK(0, 0, 0, 255);

// Over an opaque background of `bg`.
Color4B over(const Color4B& c, const Color4B& bg) {
    // Adding 127 before the division rounds to the nearest value instead of down. White with alpha
    // 20 over black gives (255 * 20 + 127) / 255 = 20. The alpha of `bg` is ignored, which is
    // right only for an opaque background, and the result is opaque as well.
    auto mix = [&](int a, int b) { return static_cast<uint8_t>((a * c.a + b * (255 - c.a) + 127) / 255); };
    return Color4B(mix(c.r, bg.r), mix(c.g, bg.g), mix(c.b, bg.b), 255);
}

// 8 x 8 picture in four colours: top-left red, top-right green, bottom-left
// blue, bottom-right white.
Color4B quadrant(int x, int y) {
    // `y` is a picture row counted from the top, so y < 4 is the half that an upright sprite shows
    // at the higher canvas y.
    if (y < 4) return x < 4 ? RED : GREEN;
    return x < 4 ? BLUE : WHITE;
}

class SceneRenderTest : public rendertest::RenderTest {
protected:
    // A root with an opaque black background of the canvas's size.
    Node* blackRoot(int w, int h) {
        Node* root = Node::create();
        // Local z -100 keeps the background below children that a test pushes down, such as the
        // nest at -5 in the draw order test. It does not hold against a negative global z, which
        // sorts before any local z.
        root->addChild(LayerColor::create(BLACK, float(w), float(h)), -100);
        return root;
    }
    // Counts over the half-open range x0..x1 by y0..y1, so neighbouring cells can share a bound
    // without counting a pixel twice.
    int litPixels(const Canvas& canvas, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color4B c = at(canvas, x, y);
                // One channel above 100 is enough, so pure red text counts as much as white. Faint
                // marks, such as the skeleton's fill at 20, stay below the cut, and alpha is not
                // looked at.
                if (c.r > 100 || c.g > 100 || c.b > 100) ++lit;
            }
        return lit;
    }
};

// Draws one tree twice, first onto a canvas and then into a file, so both ways out are checked
// against the same scene.
TEST_F(SceneRenderTest, KnownSceneLandsOnItsPixelsAndSavesAPngOfItsSize) {
    root.write("red.png", rendertest::pngBytes(10, 10, rendertest::solid(RED)));
    root.write("white.png", rendertest::pngBytes(4, 4, rendertest::solid(WHITE)));
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(BLUE, 64, 48));
    Sprite* red = Sprite::create("red.png");
    ASSERT_NE(red, nullptr);
    red->setPosition(20, 20);  // anchor in the middle: x and y 15..25
    scene->addChild(red);
    Sprite* tinted = Sprite::create("white.png");
    tinted->setAnchorPoint(Vec2(0, 0));
    tinted->setPosition(40, 30);
    // Four pixels times five make 20. The top edge at 50 lies beyond the canvas height of 48, so
    // the drawing also has to cope with a picture that runs over the edge.
    tinted->setScale(5);  // 40..60, 30..50
    tinted->setColor(Color3B(0, 255, 0));
    scene->addChild(tinted);

    Canvas canvas(64, 48);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 20, 20, RED);
    // 15 and 24 are the first and last pixels of the span 15..25, and 14 and 25 are the first ones
    // outside. A shift by a single pixel breaks one of these checks.
    EXPECT_PIXEL(canvas, 15, 15, RED);
    EXPECT_PIXEL(canvas, 24, 24, RED);
    EXPECT_PIXEL(canvas, 14, 20, BLUE);
    EXPECT_PIXEL(canvas, 25, 20, BLUE);
    // The tint multiplies the picture's colour, so a white picture takes on exactly the tint.
    EXPECT_PIXEL(canvas, 50, 40, GREEN);
    EXPECT_PIXEL(canvas, 39, 40, BLUE);
    EXPECT_PIXEL(canvas, 60, 40, BLUE);

    const std::string path = writable.file("scene.png");
    ASSERT_TRUE(Renderer::renderToFile(scene, 64, 48, path));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getFormat(), engine::Image::Format::PNG);
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getHeight(), 48);
    // The size and format above come from the header alone; the pixels are read only after this
    // call. The index below takes four bytes per pixel and rows from the top: 48 - 1 - 20 = 27.
    ASSERT_TRUE(image.decodePixels());
    // Row 27 from the top is scene y 20.
    const uint8_t* p = &image.getPixels()[(size_t(27) * 64 + 20) * 4];
    EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), RED);
}

// Each setup except the half scale one leaves the 8 x 8 picture covering 10..18 in both
// directions. The same four sample points therefore serve all cases, and only the colours found
// there change.
TEST_F(SceneRenderTest, TransformsMoveTheQuadrantsWhereTheyShould) {
    root.write("quad.png", rendertest::pngBytes(8, 8, quadrant));
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setup;
        // Colours seen at the quadrant centres of the box 10..18 (TL, TR, BL, BR).
        Color4B tl, tr, bl, br;
    };
    // The centre at 14 less half of 8 gives 10. Turning and mirroring about the centre leave the
    // box where it is, so a wrong pivot shows up as black at some sample point.
    auto placed = [](Sprite* s) {
        s->setAnchorPoint(Vec2(0.5f, 0.5f));
        s->setPosition(14, 14);
    };
    // The expected colours are in the order top-left, top-right, bottom-left, bottom-right. For
    // the clockwise quarter turn the blue bottom-left corner moves to the top-left and the red
    // top-left to the top-right, which gives BLUE, RED, WHITE, GREEN.
    const std::vector<Case> cases = {
        {"plain", placed, RED, GREEN, BLUE, WHITE},
        {"flipped x", [&](Sprite* s) { placed(s); s->setFlippedX(true); }, GREEN, RED, WHITE, BLUE},
        {"flipped y", [&](Sprite* s) { placed(s); s->setFlippedY(true); }, BLUE, WHITE, RED, GREEN},
        {"turned 90 clockwise", [&](Sprite* s) { placed(s); s->setRotation(90); }, BLUE, RED, WHITE, GREEN},
        {"turned 180", [&](Sprite* s) { placed(s); s->setRotation(180); }, WHITE, BLUE, GREEN, RED},
        {"negative x scale mirrors", [&](Sprite* s) { placed(s); s->setScaleX(-1); }, GREEN, RED, WHITE, BLUE},
        {"bottom-left anchor", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 0)); s->setPosition(10, 10); },
         RED, GREEN, BLUE, WHITE},
        {"top-right anchor", [](Sprite* s) { s->setAnchorPoint(Vec2(1, 1)); s->setPosition(18, 18); },
         RED, GREEN, BLUE, WHITE},
        {"half scale from the corner", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 0)); s->setPosition(10, 10);
                                                        // The picture now covers only 10..14. The middle of
                                                        // pixel (12, 12) is 2.5 of 4 across, or column 5 of
                                                        // 8, and just as far up, so it shows the green
                                                        // top-right quarter. The other three sample points
                                                        // lie outside and stay black.
                                                        s->setScale(0.5f); },
         BLACK, BLACK, GREEN, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scene = blackRoot(28, 28);
        Sprite* s = Sprite::create("quad.png");
        ASSERT_NE(s, nullptr);
        c.setup(s);
        scene->addChild(s);
        Canvas canvas(28, 28);
        Renderer::drawNode(scene, canvas);
        // Higher y is further up, so the two top colours are looked for at y 16 and the bottom
        // ones at y 12.
        EXPECT_PIXEL(canvas, 12, 16, c.tl);
        EXPECT_PIXEL(canvas, 16, 16, c.tr);
        EXPECT_PIXEL(canvas, 12, 12, c.bl);
        EXPECT_PIXEL(canvas, 16, 12, c.br);
    }
}

TEST_F(SceneRenderTest, AtlasFramesIncludingRotatedOnesShowTheirPicture) {
    // 16 x 8 atlas: frame "plain" = the quadrant picture at (0, 0); frame
    // "turned" = an 8 x 4 picture (left red, right green) stored a quarter
    // turn clockwise in the 4 x 8 region at (8, 0): red on top, green below.
    root.write("atlas.png", rendertest::pngBytes(16, 8, [](int x, int y) {
        if (x < 8) return quadrant(x, y);
        if (x < 12) return y < 4 ? RED : GREEN;
        // Columns 12 to 15 belong to no frame. They are black, so a frame read with the wrong
        // width would pick up black.
        return BLACK;
    }));
    // The size of a rotated frame is given upright: {8,4} for a region that is 4 wide and 8 high
    // in the atlas. Offsets of zero and source sizes equal to the frame sizes mean that nothing
    // was trimmed, so no shift enters the positions below.
    root.write("atlas.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>plain</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>"
               "<key>turned</key><dict><key>frame</key><string>{{8,0},{8,4}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{8,4}</string></dict>"
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
               "<string>atlas.png</string></dict></dict></plist>");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    Node* scene = blackRoot(32, 16);
    Sprite* plain = Sprite::createWithSpriteFrameName("plain");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(turned, nullptr);
    // The sprite reports the upright size; layout code must not see the quarter turn in the atlas.
    EXPECT_EQ(turned->getContentSize(), engine::Size(8, 4));
    plain->setAnchorPoint(Vec2(0, 0));
    turned->setAnchorPoint(Vec2(0, 0));
    turned->setPosition(16, 0);
    scene->addChild(plain);
    scene->addChild(turned);
    Canvas canvas(32, 16);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 2, 6, RED);
    EXPECT_PIXEL(canvas, 6, 2, WHITE);
    // The turned frame covers x 16..24 and y 0..4. One sample lies in its left half and one in its
    // right half, and (20, 6) is above it, where a picture left standing on end or placed too high
    // could show.
    EXPECT_PIXEL(canvas, 18, 2, RED);
    EXPECT_PIXEL(canvas, 22, 2, GREEN);
    EXPECT_PIXEL(canvas, 20, 6, BLACK);
}

TEST_F(SceneRenderTest, NineSliceKeepsItsCapsAndStretchesTheCentre) {
    // 9 x 9: a red border three pixels wide around a green centre.
    root.write("frame.png", rendertest::pngBytes(9, 9, [](int x, int y) {
        return (x >= 3 && x < 6 && y >= 3 && y < 6) ? GREEN : RED;
    }));
    // `at7x10` is the colour at pixel (7, 10), the sample that tells the two ways of stretching
    // apart.
    struct Case {
        const char* name;
        bool sliced;
        Color4B at7x10;
    };
    for (const Case& c : std::vector<Case>{{"sliced", true, GREEN}, {"stretched whole", false, RED}}) {
        SCOPED_TRACE(c.name);
        // The first rectangle takes the whole picture and the second marks the green centre, which
        // leaves caps of three pixels on each side.
        auto* frame = engine::Scale9Sprite::create("frame.png", engine::Rect(0, 0, 9, 9), engine::Rect(3, 3, 3, 3));
        ASSERT_NE(frame, nullptr);
        frame->setScale9Enabled(c.sliced);
        // Sliced, the caps stay three wide and the centre spans x 3..27, so x 7 is green.
        // Stretched whole, the width grows by 30 / 9 and the border becomes 10 wide, so x 7 is
        // still red. Height does not decide it: the stretched border is 7 high there, and y 10 is
        // past it.
        frame->setPreferredSize(engine::Size(30, 21));
        frame->setAnchorPoint(Vec2(0, 0));
        Node* scene = blackRoot(40, 30);
        scene->addChild(frame);
        Canvas canvas(40, 30);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 1, 1, RED);
        EXPECT_PIXEL(canvas, 15, 1, RED);
        EXPECT_PIXEL(canvas, 28, 19, RED);
        EXPECT_PIXEL(canvas, 15, 10, GREEN);
        EXPECT_PIXEL(canvas, 7, 10, c.at7x10);
        EXPECT_PIXEL(canvas, 31, 10, BLACK);
    }
}

TEST_F(SceneRenderTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    struct Case {
        const char* name;
        bool cascadeOpacity;
        bool cascadeColour;
        Color4B expected;
    };
    // The layer is white at full opacity, so the results can be read off directly: opacity 128
    // over black gives 128 in each channel, the red tint leaves only the red channel, and both
    // together give (128, 0, 0).
    const std::vector<Case> cases = {
        {"no cascade", false, false, WHITE},
        {"opacity cascades", true, false, Color4B(128, 128, 128, 255)},
        {"colour cascades", false, true, Color4B(255, 0, 0, 255)},
        {"both cascade", true, true, Color4B(128, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scene = blackRoot(20, 20);
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        parent->setCascadeColorEnabled(c.cascadeColour);
        // Both values are set in every case, and a plain node draws nothing itself. What reaches
        // the layer therefore depends on the parent's two flags alone.
        parent->setOpacity(128);
        parent->setColor(Color3B(255, 0, 0));
        Node* middle = Node::create();  // cascades on to the grandchild
        // With the middle node always passing values on, a missing effect can only come from the
        // parent's flag.
        middle->setCascadeOpacityEnabled(true);
        middle->setCascadeColorEnabled(true);
        parent->addChild(middle);
        middle->addChild(LayerColor::create(WHITE, 10, 10));
        scene->addChild(parent);
        Canvas canvas(20, 20);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 5, 5, c.expected);
        EXPECT_PIXEL(canvas, 15, 15, BLACK);
    }
}

TEST_F(SceneRenderTest, DrawOrderIsGlobalZThenLocalZThenArrival) {
    struct Case {
        const char* name;
        std::function<void(LayerColor* r, LayerColor* g, LayerColor* b, Node* nest)> setup;
        Color4B top;
    };
    // Without any setup the order is red, then green inside its nest, then blue, so blue ends on
    // top. Each setup changes z values, and `top` is the layer that must be drawn last.
    const std::vector<Case> cases = {
        {"later arrival on top", [](LayerColor*, LayerColor*, LayerColor*, Node*) {}, BLUE},
        {"higher local z on top", [](LayerColor* r, LayerColor*, LayerColor*, Node*) { r->setLocalZOrder(3); },
         RED},
        {"negative local z under the parent's later children",
         [](LayerColor*, LayerColor*, LayerColor* b, Node*) { b->setLocalZOrder(-1); }, GREEN},
        {"global z beats local z",
         [](LayerColor* r, LayerColor*, LayerColor* b, Node*) {
             // Local z alone would put blue on top with 5; red's global z of 1 is compared first
             // and wins.
             b->setLocalZOrder(5);
             r->setGlobalZOrder(1);
         },
         RED},
        {"global z lifts a node out of a low parent",
         [](LayerColor*, LayerColor* g, LayerColor*, Node* nest) {
             // At -5 the nest and its green layer would go under both siblings. The global z of 2
             // is the layer's own, so it is sorted apart from its parent.
             nest->setLocalZOrder(-5);
             g->setGlobalZOrder(2);
         },
         GREEN},
        {"negative global z goes under everything",
         [](LayerColor*, LayerColor* g, LayerColor* b, Node*) {
             // Both fall below everything at global z 0, the black background included, which
             // leaves red as the last one drawn.
             b->setGlobalZOrder(-1);
             g->setGlobalZOrder(-1);
         },
         RED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scene = blackRoot(10, 10);
        LayerColor* r = LayerColor::create(RED, 10, 10);
        Node* nest = Node::create();
        LayerColor* g = LayerColor::create(GREEN, 10, 10);
        LayerColor* b = LayerColor::create(BLUE, 10, 10);
        scene->addChild(r);
        scene->addChild(nest);
        nest->addChild(g);
        scene->addChild(b);
        // The setup runs after the nodes have been added, so the draw has to respect z values
        // changed later and not just those given to addChild.
        c.setup(r, g, b, nest);
        Canvas canvas(10, 10);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 5, 5, c.top);
    }
}

TEST_F(SceneRenderTest, ShapesOfADrawNodeFillWhereTheyLie) {
    Node* scene = blackRoot(60, 40);
    auto* draw = engine::DrawNode::create();
    draw->drawDot(Vec2(10, 10), 5, Color4F::RED);
    draw->drawSolidRect(Vec2(20, 0), Vec2(30, 10), Color4F::GREEN);
    draw->drawRect(Vec2(35, 0), Vec2(55, 20), Color4F::BLUE);
    draw->drawSegment(Vec2(0, 30), Vec2(50, 30), 3, Color4F(1, 1, 1, 0.5f));
    // Moves every shape by (2, 2), so the samples below are the shape coordinates plus two. The
    // dot's centre is at (12, 12), and (12, 19) is 7 away from it, outside the radius of 5.
    draw->setPosition(2, 2);
    scene->addChild(draw);
    Canvas canvas(60, 40);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 12, 12, RED);
    EXPECT_PIXEL(canvas, 12, 19, BLACK);
    EXPECT_PIXEL(canvas, 27, 7, GREEN);
    EXPECT_PIXEL(canvas, 47, 12, BLACK);  // inside an outline
    // Only a lower bound is asked for, since a thin line need not cover its pixel fully.
    EXPECT_TRUE(at(canvas, 37, 12).b > 100);  // on the outline
    // The segment's centre line lies at y 32 after the move, and half opaque white over black
    // comes to 128.
    EXPECT_PIXEL(canvas, 27, 32, Color4B(128, 128, 128, 255));
}

TEST_F(SceneRenderTest, ProgressTimersShowTheirShare) {
    root.write("white.png", rendertest::pngBytes(20, 20, rendertest::solid(WHITE)));
    using Type = engine::ProgressTimer::Type;
    struct Case {
        const char* name;
        Type type;
        float percent;
        bool reverse;
        Vec2 midpoint;
        Vec2 rate;
        // Quadrant centres TL, TR, BL, BR lit?
        bool tl, tr, bl, br;
    };
    // A radial timer sweeps from the top centre: 25 percent clockwise covers the top-right
    // quarter, reversed it covers the top-left, and 75 percent leaves only the top-left dark. A
    // bar grows away from its midpoint along the axes where the rate is 1, so midpoint (0, 0) with
    // rate (1, 0) at 50 percent lights x 0..10 over the full height.
    const std::vector<Case> cases = {
        {"radial quarter clockwise", Type::RADIAL, 25, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, true, false,
         false},
        {"radial quarter reversed", Type::RADIAL, 25, true, Vec2(0.5f, 0.5f), Vec2(1, 1), true, false, false,
         false},
        {"radial three quarters", Type::RADIAL, 75, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, true, true, true},
        {"radial empty", Type::RADIAL, 0, false, Vec2(0.5f, 0.5f), Vec2(1, 1), false, false, false, false},
        {"bar from the left, half", Type::BAR, 50, false, Vec2(0, 0), Vec2(1, 0), true, false, true, false},
        {"bar from the top, half", Type::BAR, 50, false, Vec2(0, 1), Vec2(0, 1), true, true, false, false},
        {"bar full", Type::BAR, 100, false, Vec2(0, 0), Vec2(1, 0), true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* scene = blackRoot(20, 20);
        auto* timer = engine::ProgressTimer::create(Sprite::create("white.png"));
        ASSERT_NE(timer, nullptr);
        timer->setType(c.type);
        timer->setReverseDirection(c.reverse);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        timer->setAnchorPoint(Vec2(0, 0));
        scene->addChild(timer);
        Canvas canvas(20, 20);
        Renderer::drawNode(scene, canvas);
        // The samples are the quarter centres of the 20 x 20 picture. None lies on a sweep or bar
        // edge, so edge smoothing does not affect them.
        EXPECT_PIXEL(canvas, 5, 15, c.tl ? WHITE : BLACK);
        EXPECT_PIXEL(canvas, 15, 15, c.tr ? WHITE : BLACK);
        EXPECT_PIXEL(canvas, 5, 5, c.bl ? WHITE : BLACK);
        EXPECT_PIXEL(canvas, 15, 5, c.br ? WHITE : BLACK);
    }
}

TEST_F(SceneRenderTest, LabelsDrawInsideTheirBoxWithTheirColour) {
    Node* scene = blackRoot(200, 60);
    engine::Label* label = engine::Label::createWithSystemFont("HELLO", "", 30);
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    scene->addChild(label);
    const engine::Size box = label->getContentSize();  // 5 x 18 wide, 36 high
    Canvas canvas(200, 60);
    Renderer::drawNode(scene, canvas);
    int red = 0, other = 0, outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color4B c = at(canvas, x, y);
            // With the box of 90 x 36 this is x 10..100 and y 10..46, upper bounds left out.
            const bool inBox = x >= 10 && x < 10 + int(box.width) && y >= 10 && y < 10 + int(box.height);
            // The background is black, so more than 40 in any channel means that a glyph ran out
            // of its box.
            if (!inBox && (c.r > 40 || c.g > 40 || c.b > 40)) ++outside;
            if (inBox && c.r > 128 && c.g < 40) ++red;
            // Smoothed edges of red text on black vary only in the red channel. Noticeable green
            // would mean that the text colour was not applied.
            if (inBox && c.g > 60) ++other;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(outside, 0);

    // A hidden letter takes its glyph away; the rest stays.
    Canvas before(200, 60);
    Renderer::drawNode(scene, before);
    // The first cell is one advance of 18 wide, x 10..28, and the full 36 high. The count before
    // hiding guards the zero expected afterwards, which an empty cell would meet in any case.
    const int firstCell = litPixels(before, 10, 10, 28, 46);
    ASSERT_NE(label->getLetter(0), nullptr);
    label->getLetter(0)->setVisible(false);
    Canvas after(200, 60);
    Renderer::drawNode(scene, after);
    EXPECT_GT(firstCell, 20);
    EXPECT_EQ(litPixels(after, 10, 10, 28, 46), 0);
    // The four remaining cells, x 28..100, must keep their glyphs and not move up into the gap.
    EXPECT_GT(litPixels(after, 28, 10, 100, 46), 50);
}

TEST_F(SceneRenderTest, ALabelWhoseFontFileIsMissingUsesTheFallbackAndLogsOnce) {
    Node* scene = blackRoot(120, 40);
    auto* label = engine::Label::createWithTTF("abc", "fonts/render_test_missing.ttf", 24);
    label->setAnchorPoint(Vec2(0, 0));
    scene->addChild(label);
    Canvas canvas(120, 40);
    Renderer::drawNode(scene, canvas);
    // The second draw is there for the log check: the scene still uses the same missing font, and
    // the message may appear only once.
    Renderer::drawNode(scene, canvas);
    EXPECT_GT(litPixels(canvas, 0, 0, 120, 40), 30);
    EXPECT_EQ(logCount("cannot load font \"fonts/render_test_missing.ttf\""), 1u);
}

TEST_F(SceneRenderTest, SkeletonStandInIsAQuietBoxNamingWhatItPlaysInItsCorner) {
    root.write("anim/skel.json",
               R"({"skeleton":{"width":60,"height":40},"animations":{"idle":{},"win":{"bones":{}}}})");
    auto* skeleton = engine::SkeletonAnimation::createWithJsonFile("anim/skel.json", "anim/skel.atlas");
    ASSERT_NE(skeleton, nullptr);
    // The caption names the animation being played, so one has to be set before drawing.
    skeleton->setAnimation(0, "idle", true);
    Node* scene = blackRoot(80, 60);
    skeleton->setPosition(10, 10);
    scene->addChild(skeleton);
    Canvas canvas(80, 60);
    Renderer::drawNode(scene, canvas);
    // A faint fill over the bounds, nothing outside; no caption across the middle.
    const Color4B fill = over(Color4B(255, 255, 255, 20), BLACK);
    // These points lie clear of the caption's corner, which would otherwise change the colour
    // found.
    for (auto [x, y] : {std::pair{40, 30}, std::pair{40, 20}, std::pair{65, 45}, std::pair{20, 15}})
        EXPECT_PIXEL(canvas, x, y, fill);
    EXPECT_PIXEL(canvas, 5, 5, BLACK);
    EXPECT_PIXEL(canvas, 75, 55, BLACK);
    // The caption: faint, but above the fill, in the top-left corner only.
    auto captionPixels = [&canvas, &fill](int x0, int y0, int x1, int y1) {
        int n = 0;
        // The fill is 20, so a pixel counts as caption from 33 upwards. Together with the last
        // check, whose cut is 100, this holds the caption between visible and bright.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(canvas, x, y).r > fill.r + 12 ? 1 : 0;
        return n;
    };
    // This area lies just under the box's top edge at y 50, on the left side.
    EXPECT_GT(captionPixels(12, 36, 50, 49), 5);
    EXPECT_EQ(captionPixels(14, 14, 66, 34), 0);
    EXPECT_EQ(litPixels(canvas, 0, 0, 80, 60), 0);  // nothing bright anywhere
}

TEST(SkeletonCaptionTest, TheAnimationOrTheFileItComesFrom) {
    struct Case {
        const char* animation;
        const char* file;
        const char* caption;
    };
    // An animation name that says something is used as it is. For "animation" or an empty name the
    // file decides: animation/thang/win.json gives "win", and a file called skeleton gives way to
    // its folder, so animation/maubinh/win/skeleton.json gives "win" too. Without a folder
    // "skeleton" remains, and without a file the animation's name does.
    const Case cases[] = {
        {"win", "animation/thang/win.json", "win"},
        {"waiting", "animation/maubinh/win/skeleton.json", "waiting"},
        {"animation", "animation/thang/win.json", "win"},
        {"animation", "animation/maubinh/win/skeleton.json", "win"},
        {"", "animation/lose/lose.json", "lose"},
        {"animation", "skeleton.json", "skeleton"},
        {"animation", "", "animation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::painter::skeletonCaption(c.animation, c.file), c.caption) << c.animation << " " << c.file;
}

// A JPEG with the right structure whose tables and scan are nonsense: the
// header reads, the decoder refuses it.
std::string bogusJpeg(int w, int h) {
    // JPEG stores numbers with the high byte first, so 40 becomes the bytes 0 and 40. The braces
    // build the string from single characters, which keeps zero bytes.
    auto be16 = [](int v) { return std::string{char(v >> 8), char(v & 0xFF)}; };
    // A segment's length counts its own two bytes but not the marker, hence the + 2: a body of 65
    // bytes is announced as 67.
    auto segment = [&](int marker, const std::string& body) {
        return std::string{char(0xFF), char(marker)} + be16(int(body.size()) + 2) + body;
    };
    // The frame header holds 8 bits per sample, then the height before the width, then three
    // components. This is the part that has to be right for the picture's size to be read.
    std::string frame = std::string(1, char(8)) + be16(h) + be16(w) + char(3);
    for (int c = 1; c <= 3; ++c) frame += std::string{char(c), char(0x11), char(0)};
    // The explicit length of 10 is needed because the scan header contains zero bytes, and a plain
    // C string would end at the first one.
    return std::string{char(0xFF), char(0xD8)} + segment(0xDB, std::string(65, '\x01')) + segment(0xC0, frame) +
           segment(0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 10)) +
           std::string("\x12\x34\x56\x78", 4) + std::string{char(0xFF), char(0xD9)};
}

TEST_F(SceneRenderTest, PicturesThatDoNotDecodeDrawAsLabelledBoxesAndLogOnce) {
    std::string png = rendertest::pngBytes(40, 40, rendertest::solid(GREEN));
    // Keep the structure (and checksums of IHDR) but spoil the compressed data.
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // `idat` points at the chunk's type, so its data starts at + 4. Starting at + 6 leaves the two
    // bytes of the zlib header alone and overwrites up to eight bytes of the compressed stream.
    // The second condition keeps a short file from being overrun.
    for (size_t i = idat + 6; i < idat + 14 && i < png.size(); ++i) png[i] = char(0x5A);
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"corrupt PNG", "bad_render.png", png},
        {"corrupt JPEG", "bad_render.jpg", bogusJpeg(40, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.write(c.file, c.bytes);
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr) << "the header reads, so the sprite exists";
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(4, 4);
        Node* scene = blackRoot(60, 60);
        scene->addChild(sprite);
        Canvas canvas(60, 60);
        Renderer::drawNode(scene, canvas);
        // Drawing again checks that the failure is remembered and not logged for each frame.
        Renderer::drawNode(scene, canvas);
        // The sprite covers 4..44 in both directions. The fill is see-through and has to be
        // blended with the black behind it, while the border at x 4 is compared as it is.
        EXPECT_PIXEL(canvas, 12, 40, over(Renderer::MISSING_FILL, BLACK));
        EXPECT_PIXEL(canvas, 4, 20, Renderer::MISSING_BORDER);
        EXPECT_PIXEL(canvas, 50, 50, BLACK);
        size_t logged = 0;
        // The message alone would not do, as both cases run in one test and may leave their lines
        // in the same log; the file name separates them.
        for (const std::string& line : engine::LogSink::getInstance().lines())
            if (line.find("cannot decode") != std::string::npos && line.find(c.file) != std::string::npos) ++logged;
        EXPECT_EQ(logged, 1u);
    }

    // A nine-slice of a missing picture is a labelled box of its size.
    auto* missing = engine::Scale9Sprite::create("render_missing_frame.png");
    ASSERT_NE(missing, nullptr);
    // No picture exists to give a size, so the box takes the preferred one: its left border is at
    // x 0, and (20, 20) is outside.
    missing->setPreferredSize(engine::Size(16, 16));
    missing->setAnchorPoint(Vec2(0, 0));
    Node* scene = blackRoot(24, 24);
    scene->addChild(missing);
    Canvas canvas(24, 24);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 0, 8, Renderer::MISSING_BORDER);
    EXPECT_PIXEL(canvas, 20, 20, BLACK);
}

TEST_F(SceneRenderTest, JpegPicturesDecode) {
    root.write("photo.jpg", rendertest::jpegBytes(16, 16, [](int x, int) { return x < 8 ? RED : BLUE; }));
    Sprite* sprite = Sprite::create("photo.jpg");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Vec2(0, 0));
    Canvas canvas(16, 16);
    Renderer::drawNode(sprite, canvas);
    // JPEG loses detail, so the colours are compared with a tolerance of 12, at columns well away
    // from the colour edge at x 8.
    EXPECT_TRUE(rendertest::near(at(canvas, 2, 8), RED, 12)) << rendertest::describe(at(canvas, 2, 8));
    EXPECT_TRUE(rendertest::near(at(canvas, 13, 8), BLUE, 12)) << rendertest::describe(at(canvas, 13, 8));
}

TEST_F(SceneRenderTest, InvisibleSubtreesAndTheRootsAncestorsDoNotCount) {
    Node* far = Node::create();
    far->setPosition(500, 500);  // an ancestor's offset is not applied
    Node* root = Node::create();
    far->addChild(root);
    LayerColor* shown = LayerColor::create(RED, 5, 5);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    // The hidden layer is larger than the red one and added with it, so if it were drawn it would
    // turn (7, 7) green.
    hidden->addChild(LayerColor::create(GREEN, 10, 10));
    root->addChild(shown);
    root->addChild(hidden);
    Canvas canvas(10, 10);
    Renderer::drawNode(root, canvas);
    EXPECT_PIXEL(canvas, 2, 2, RED);
    // There is no background here: a new canvas is fully transparent, and untouched pixels stay
    // so.
    EXPECT_PIXEL(canvas, 7, 7, Color4B(0, 0, 0, 0));
}

}  // namespace
