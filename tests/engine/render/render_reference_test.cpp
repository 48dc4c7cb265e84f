// Whole scenes against stored pictures (tests/engine/render/reference): cards
// turned, scaled, mirrored, tinted and faded; nine-slices, layers and shapes;
// labels with their effects; clips of every kind. A pixel may differ a little
// from its stored value, or lie within the range of the stored pixel's
// neighbours (pictures are placed on whole pixels and filtered for
// downscaling); a handful may stray a little further (glyphs placed a pixel
// apart), and the mean difference stays small.
//
// VEVI_RECORD_RENDER_REFERENCES=1 rewrites the stored pictures instead;
// VEVI_RENDER_REFERENCE_OUT=<folder> keeps both frames drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

using engine::Canvas;
using engine::ClippingNode;
using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Label;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Renderer;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Size of every canvas and stored picture here; compare relies on it for its indexing, so changing
// it means recording all the pictures again.
constexpr int kW = 240, kH = 160;

// A card: dark rim, a warm gradient, a coloured pip and a bar near the top.
Color4B card(int x, int y, int w, int h, int seed) {
    // The rim is tested first and so wins over the other parts. With x and y counted from the top
    // left, a 30 x 40 card gets its pip at x 7..14, y 7..12, and its bar on rows 27 and 28.
    if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) return Color4B(30, 30, 40, 255);
    // The products are taken before the remainder, so seed 3 gives red 60 + 150 = 210 and blue 200
    // - 120 = 80; each seed used here has its own pip colour.
    if (x > w / 5 && x < w / 2 && y > h / 6 && y < h / 3)
        return Color4B(uint8_t(60 + seed * 50 % 190), 30, uint8_t(200 - seed * 40 % 150), 255);
    if (y > h * 2 / 3 && y < h * 2 / 3 + 3) return Color4B(200, 40, 40, 255);
    // Green falls from left to right and blue rises downwards, so a mirrored or turned card
    // differs from an upright one over its whole face.
    return Color4B(240, uint8_t(230 - x * 50 / w), uint8_t(200 + y * 40 / h), 255);
}

// SetUp writes the pictures and loads the atlas, each test builds one scene from them, and check
// draws it and hands both frames to compare. Changing a picture made in SetUp changes the scenes
// that use it, so their stored pictures would have to be recorded again.
class ReferenceRenderTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Atlas 128 x 64: four 30 x 40 cards in a row, a turned one (40 x 30
        // stored as 30 x 40) and a half-transparent round chip.
        root.write("deck.png", rendertest::pngBytes(128, 64, [](int x, int y) {
            if (y < 40 && x < 124) {
                // Cards start every 31 pixels and are 30 wide, which leaves one transparent column
                // after each, so filtering at a card's right edge does not pick up its neighbour.
                const int i = x / 31, cx = x % 31;
                if (cx < 30) return card(cx, y, 30, 40, i);
                return Color4B(0, 0, 0, 0);
            }
            if (y >= 42 && y < 62 && x >= 2 && x < 22) {
                // The chip covers x 2..21 and y 42..61, so its centre falls between pixels at
                // (11.5, 51.5). It is opaque within 7 pixels of that and has alpha 140 from there
                // to 10.
                const float dx = x - 11.5f, dy = y - 51.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < 10) return Color4B(220, 40, 40, uint8_t(d < 7 ? 255 : 140));
            }
            return Color4B(0, 0, 0, 0);
        }));
        std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
        for (int i = 0; i < 3; ++i)
            plist += "<key>c" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" +
                     std::to_string(i * 31) + ",0},{30,40}}</string><key>rotated</key><false/></dict>";
        // The fourth card, at x 93 = 3 * 31, is listed by its drawn size of 40 x 30 although it
        // takes up 30 x 40 on the page.
        plist +=
            "<key>turned</key><dict><key>frame</key><string>{{93,0},{40,30}}</string><key>rotated</key><true/>"
            "</dict><key>chip</key><dict><key>frame</key><string>{{2,42},{20,20}}</string></dict>"
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
            "<string>deck.png</string></dict></dict></plist>";
        root.write("deck.plist", plist);
        // A fatal failure in SetUp makes the framework skip the test body, so no scene is built
        // without its frames.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("deck.plist"));
        // The rim is 6 wide, matching the centre rectangle given to the nine-slice panels. Its red
        // varies with x, which makes wrong stretching visible, and the centre's alpha of 220 lets
        // the backdrop show through.
        root.write("panel.png", rendertest::pngBytes(24, 24, [](int x, int y) {
            const bool rim = x < 6 || y < 6 || x >= 18 || y >= 18;
            return rim ? Color4B(uint8_t(90 + x * 4), 70, 160, 255) : Color4B(40, 40, 90, 220);
        }));
        // The colour changes in both directions, so a shifted or mirrored clip changes the result.
        // For x and y below 48, x ^ y is at most 63, so blue reaches 252 and does not wrap.
        root.write("avatar.png", rendertest::pngBytes(48, 48, [](int x, int y) {
            return Color4B(uint8_t(120 + x * 2), uint8_t(200 - y * 2), uint8_t((x ^ y) * 4), 255);
        }));
    }

    static Node* backdrop() {
        Node* scene = Node::create();
        scene->addChild(LayerColor::create(Color4B(20, 90, 50, 255), kW, kH), -100);
        return scene;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a missing
    // frame fails the test and comes back as null.
    static Sprite* frame(const std::string& name, float x, float y) {
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        EXPECT_NE(s, nullptr) << name;
        if (s) s->setPosition(x, y);
        return s;
    }

    static std::string referencePath(const std::string& name) {
        return std::string(VEVI_RENDER_REFERENCE_DIR) + "/" + name + ".png";
    }

    // Draws the scene twice (the second frame reads any caches the first
    // filled) and compares both with the stored picture.
    void check(const std::string& name, Node* scene) {
        Canvas first(kW, kH), second(kW, kH);
        Renderer::drawNode(scene, first);
        Renderer::drawNode(scene, second);
        // VEVI_RENDER_REFERENCE_OUT=<folder> keeps what was drawn, to look at.
        const char* out = std::getenv("VEVI_RENDER_REFERENCE_OUT");
        // Saved before recording or comparing, so the frames are there to look at even when a
        // check below fails.
        if (out && *out) {
            first.saveToFile(std::string(out) + "/" + name + "_1.png");
            second.saveToFile(std::string(out) + "/" + name + "_2.png");
        }
        const char* record = std::getenv("VEVI_RECORD_RENDER_REFERENCES");
        // Only the exact value "1" records. The first frame alone is stored and the comparison is
        // skipped, so a recording run says nothing about whether the drawing is right.
        if (record && std::string(record) == "1") {
            ASSERT_TRUE(first.saveToFile(referencePath(name)));
            return;
        }
        std::ifstream in(referencePath(name), std::ios::binary);
        ASSERT_TRUE(in.good()) << "no stored picture " << referencePath(name);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string png = bytes.str();
        std::vector<uint8_t> want;
        int w = 0, h = 0;
        ASSERT_TRUE(engine::ImageCodec::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size(), want,
                                               w, h));
        // The size must be settled before compare runs, because it finds pixels from kW and kH and
        // not from the decoded size.
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        // Each frame is held against the stored picture, not against the other, so an error shared
        // by both still shows. A fatal failure in compare returns from that call alone, and the
        // second frame is still checked.
        for (const Canvas* canvas : {&first, &second}) {
            SCOPED_TRACE(canvas == &first ? "first frame" : "second frame");
            compare(name, want, canvas->getPixels());
        }
    }

    // Judges every channel value in two stages: near the stored value is accepted, otherwise it is
    // measured against the range of the stored neighbours. The mean is kept over all values,
    // accepted or not.
    static void compare(const std::string& name, const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
        ASSERT_EQ(want.size(), got.size());
        constexpr int kNear = 24;          // off the stored pixel
        constexpr int kOutside = 10;       // past the neighbours' range
        constexpr int kMaxOutliers = 16;   // channel values past that
        constexpr int kWorstOutside = 48;  // and never further
        constexpr double kMeanMax = 2.5;   // mean difference per channel
        double sum = 0;
        int worst = 0, worstX = 0, worstY = 0, outliers = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // Reads the current channel of a stored pixel; it does no bounds check, so the
                    // caller must clamp the coordinates.
                    auto px = [&](int xx, int yy) { return int(want[(size_t(yy) * kW + size_t(xx)) * 4 + size_t(c)]); };
                    const int g = got[(size_t(y) * kW + size_t(x)) * 4 + size_t(c)];
                    const int d = std::abs(g - px(x, y));
                    sum += d;
                    if (d <= kNear) continue;
                    // The range covers the 3 x 3 block around the pixel, the pixel itself
                    // included, and is cut off at the picture's edges.
                    int lo = 255, hi = 0;
                    for (int yy = std::max(0, y - 1); yy <= std::min(kH - 1, y + 1); ++yy)
                        for (int xx = std::max(0, x - 1); xx <= std::min(kW - 1, x + 1); ++xx) {
                            lo = std::min(lo, px(xx, yy));
                            hi = std::max(hi, px(xx, yy));
                        }
                    // If the stored block spans 30..200 around a value of 40, a drawn 120 is far
                    // from 40 but within the range and scores 0, as happens when an edge moves by
                    // a pixel. A drawn 215 scores 15, which is past kOutside and counts as an
                    // outlier.
                    const int outside = g < lo ? lo - g : g > hi ? g - hi : 0;
                    if (outside > kOutside) {
                        // Counted per channel, so one bad pixel can use up four of the sixteen
                        // allowed.
                        ++outliers;
                        if (outside > worst) {
                            worst = outside;
                            worstX = x;
                            worstY = y;
                        }
                    }
                }
            }
        }
        // Averaged over 240 * 160 * 4 = 153600 values. This catches a slight change spread over
        // the whole picture: an error of 10 everywhere passes the per-value check but fails here.
        const double mean = sum / (double(kW) * kH * 4);
        // The three limits are separate non-fatal checks, so a bad picture reports its outliers,
        // worst point and mean together.
        EXPECT_LE(outliers, kMaxOutliers) << name;
        EXPECT_LE(worst, kWorstOutside) << name << ": worst past the neighbours at (" << worstX << ", " << worstY
                                        << ") from the top";
        EXPECT_LE(mean, kMeanMax) << name;
    }
};

TEST_F(ReferenceRenderTest, CardsTurnedScaledMirroredTintedAndFaded) {
    Node* scene = backdrop();
    struct Card {
        const char* frame;
        float x, y, scale, rotation;
        bool flipX, flipY;
        Color3B tint;
        uint8_t opacity;
    };
    const Color3B white = Color3B::WHITE;
    // Covers plain placement on and off the pixel grid, shrinking, enlarging, turning both ways,
    // each mirroring, tints and opacity, with both upright frames and the one stored turned. Any
    // edit to a row changes the stored picture.
    const std::vector<Card> cards = {
        {"c0", 20, 130, 1, 0, false, false, white, 255},         {"c1", 55.5f, 130.25f, 1, 0, false, false, white, 255},
        {"c2", 95, 128, 0.6f, 0, false, false, white, 255},      {"c0", 130, 126, 0.6f, 17, false, false, white, 255},
        {"c1", 170, 126, 0.5f, -33, false, false, white, 255},   {"c2", 210, 125, 1.3f, 8, false, false, white, 255},
        {"turned", 30, 75, 1, 0, false, false, white, 255},      {"turned", 80, 75, 0.7f, 25, false, false, white, 255},
        {"c1", 125, 75, 1, 0, true, false, white, 255},          {"c2", 160, 75, 0.8f, 12, false, true, white, 255},
        {"c0", 205, 75, 1, -8, true, true, Color3B(160, 160, 255), 255},
        {"c1", 25, 25, 0.9f, 0, false, false, Color3B(255, 120, 120), 255},
        {"c2", 65, 25, 1, 40, false, false, white, 128},         {"c0", 105, 25, 0.35f, 0, false, false, white, 255},
        {"c1", 135, 25, 1.7f, 90, false, false, white, 200},
    };
    for (const Card& c : cards) {
        Sprite* s = frame(c.frame, c.x, c.y);
        if (!s) continue;
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        scene->addChild(s);
    }
    // Skewed, scaled unevenly, and a row of faded chips.
    Sprite* skewed = frame("c2", 190, 30);
    skewed->setSkewX(20);
    skewed->setScaleX(0.8f);
    skewed->setScaleY(0.6f);
    scene->addChild(skewed);
    // Opacity falls from 255 to 95 in steps of 40, and the fractional start and step put the chips
    // at different offsets from the pixel grid.
    for (int i = 0; i < 5; ++i) {
        Sprite* chip = frame("chip", 160.3f + i * 14.6f, 8.7f);
        chip->setOpacity(uint8_t(255 - i * 40));
        chip->setScale(0.8f);
        scene->addChild(chip);
    }
    check("cards", scene);
}

TEST_F(ReferenceRenderTest, NineSlicesLayersShapesAndARing) {
    Node* scene = backdrop();
    for (int i = 0; i < 3; ++i) {
        // The centre rectangle leaves the 6 pixel rim as fixed borders. The panels grow from 70 x
        // 30 to 75 x 36 and 80 x 42, so only the parts between the corners should stretch.
        auto* panel = engine::Scale9Sprite::create("panel.png", Rect(0, 0, 24, 24), Rect(6, 6, 12, 12));
        panel->setPreferredSize(Size(70.f + i * 5, 30.f + i * 6));
        panel->setPosition(45.f + i * 75, 130);
        if (i == 1) panel->setRotation(10);
        if (i == 2) panel->setOpacity(150);
        scene->addChild(panel);
    }
    // Left at the origin with alpha 60, so the backdrop has to be blended with it and not
    // replaced.
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 60), 60, 40));
    LayerColor* turned = LayerColor::create(Color4B(250, 200, 0, 180), 40, 20);
    turned->setPosition(80, 60);
    turned->setRotation(-20);
    scene->addChild(turned);
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidCircle(Vec2(170, 60), 18, 0, 32, Color4F(0, 0.6f, 1, 0.7f));
    shapes->drawSegment(Vec2(10, 90), Vec2(120, 100), 2, Color4F(1, 1, 1, 1));
    scene->addChild(shapes);
    // The ring uses a sprite as its picture and shows 62 percent of it, at 0.7 of 48 pixels, or
    // 33.6 across.
    auto* ring = engine::ProgressTimer::create(Sprite::create("avatar.png"));
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setPercentage(62);
    ring->setScale(0.7f);
    ring->setPosition(210, 40);
    scene->addChild(ring);
    check("panels", scene);
}

TEST_F(ReferenceRenderTest, LabelsWithTheirEffectsAlignmentAndBoxes) {
    Node* scene = backdrop();
    // Returns the label so that effects can be chained onto the call; they are set after the label
    // joins the scene but before the first draw in check.
    auto add = [&](Label* label, float x, float y) {
        label->setPosition(x, y);
        scene->addChild(label);
        return label;
    };
    add(Label::createWithSystemFont("Player 1", "", 16), 50, 145);
    add(Label::createWithSystemFont("1,250,000", "", 18), 160, 145)->setTextColor(Color4B(255, 220, 80, 255));
    add(Label::createWithSystemFont("15", "", 26), 30, 110)->enableOutline(Color4B::BLACK, 2);
    // Scene y grows upwards, so an offset of (2, -2) puts the shadow to the right and below.
    add(Label::createWithSystemFont("Pot 12,500", "", 20), 120, 110)->enableShadow(Color4B(0, 0, 0, 160), Size(2, -2));
    // The 110 x 40 box is wider than its text needs, so that both alignments have room to act.
    Label* boxed = add(Label::createWithSystemFont("two lines\nright aligned", "", 14, Size(110, 40),
                                                   engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER),
                       70, 60);
    boxed->setTextColor(Color4B(200, 255, 200, 255));
    Label* turned = add(Label::createWithSystemFont("Turned", "", 18), 180, 60);
    turned->setRotation(-25);
    turned->enableOutline(Color4B(80, 0, 0, 255), 1);
    add(Label::createWithSystemFont("faded", "", 20), 60, 20)->setOpacity(120);
    Label* tinted = add(Label::createWithSystemFont("tinted x1.5", "", 14), 170, 20);
    // Tints the whole label with setColor, whereas the box above changes the text's own colour;
    // the two settings are separate.
    tinted->setColor(Color3B(255, 160, 160));
    tinted->setScale(1.5f);
    check("labels", scene);
}

TEST_F(ReferenceRenderTest, ClipsOfEveryKind) {
    Node* scene = backdrop();
    // Places the avatar centred on the clip's origin, from -24 to 24, so most stencils here are
    // smaller and their edges show. The stencil uses the same coordinates, and the clip is
    // returned for further changes, which move stencil and avatar together.
    auto clipped = [&](Node* stencil, float x, float y) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(x, y);
        Sprite* avatar = Sprite::create("avatar.png");
        clip->addChild(avatar);
        scene->addChild(clip);
        return clip;
    };
    auto rect = [](float x0, float y0, float x1, float y1) {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect(Vec2(x0, y0), Vec2(x1, y1), Color4F::WHITE);
        return d;
    };
    clipped(rect(-18, -18, 18, 18), 30, 130);           // a drawn rectangle
    // Its edges land at x 64.5 and 94.5, y 117.75 and 146.75, so each of the four falls between
    // whole pixels.
    clipped(rect(-15.5f, -12.25f, 14.5f, 16.75f), 80, 130);  // off the pixel grid
    // A layer starts at its origin instead of being centred, so this stencil reveals only the
    // upper right part of the avatar.
    clipped(LayerColor::create(Color4B(255, 255, 255, 255), 30, 20), 130, 130);
    Sprite* shape = Sprite::createWithSpriteFrameName("c0");
    clipped(shape, 180, 130);                            // a sprite's rectangle
    clipped(rect(-18, -18, 18, 18), 220, 130)->setRotation(30);  // turned: not a rectangle on screen
    // Leaves a frame 10 pixels wide: the avatar reaches 24 from the centre and the hole 14.
    clipped(rect(-14, -14, 14, 14), 30, 75)->setInverted(true);
    DrawNode* circle = DrawNode::create();
    circle->drawSolidCircle(Vec2(0, 0), 18, 0, 32, Color4F::WHITE);
    clipped(circle, 80, 75);
    // Nested rectangles, and a rectangle inside a circle.
    ClippingNode* outer = ClippingNode::create(rect(-20, -20, 10, 20));
    outer->setPosition(130, 75);
    ClippingNode* inner = ClippingNode::create(rect(-10, -25, 25, 8));
    inner->addChild(Sprite::create("avatar.png"));
    outer->addChild(inner);
    scene->addChild(outer);
    DrawNode* round = DrawNode::create();
    round->drawSolidCircle(Vec2(0, 0), 20, 0, 32, Color4F::WHITE);
    ClippingNode* roundOuter = ClippingNode::create(round);
    roundOuter->setPosition(180, 75);
    // Reaches past the circle except on the left, where it cuts at x -12; the result has one
    // straight side and is round elsewhere.
    ClippingNode* square = ClippingNode::create(rect(-12, -30, 30, 30));
    square->addChild(Sprite::create("avatar.png"));
    roundOuter->addChild(square);
    scene->addChild(roundOuter);
    // A picture stencil with an alpha threshold, and a clipping layout.
    ClippingNode* chipClip = clipped(Sprite::createWithSpriteFrameName("chip"), 220, 75);
    // The chip's outer band has alpha 140, about 0.55, so it still passes the threshold and only
    // the transparent corners are dropped.
    chipClip->setAlphaThreshold(0.5f);
    chipClip->setScale(1.8f);
    auto* layout = engine::ui::Layout::create();
    layout->setClippingEnabled(true);
    layout->setContentSize(Size(60, 30));
    layout->setPosition(Vec2(20, 10));
    Sprite* big = Sprite::create("avatar.png");
    // The avatar is centred in the 60 x 30 layout and is 48 high, so it sticks out by 9 at the top
    // and bottom and is cut there, but fits sideways.
    big->setPosition(30, 15);
    layout->addChild(big);
    scene->addChild(layout);
    Label* text = Label::createWithSystemFont("clipped text", "", 16);
    ClippingNode* textClip = clipped(rect(-30, -6, 30, 6), 150, 25);
    // Added after the avatar that clipped put in, so the text is drawn over it, and both are cut
    // to the same strip 12 pixels high.
    textClip->addChild(text);
    check("clips", scene);
}

}  // namespace
