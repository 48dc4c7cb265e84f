// The renderer's caches: atlas frames past their page, a byte budget that
// holds with many frames in use, copies that go with their picture, and
// labels redrawn when their text or look changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::LayerColor;
using engine::Node;
using engine::Renderer;
using engine::Sprite;
using engine::Vec2;

namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B YELLOW(255, 255, 0, 255);
const Color4B BLACK(0, 0, 0, 255);

// The rectangle is written as "{{x,y},{w,h}}", with x and y counted from the page's top left
// corner and w and h being the size of the frame as drawn. A turned frame takes up h x w on the
// page, so {{14,0},{8,4}} occupies 4 columns and 8 rows there.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "</dict>";
}

// Takes frames as a run of joined frameEntry results. Nothing is escaped, so frame and texture
// names must hold no XML special characters.
std::string atlasPlist(const std::string& texture, const std::string& frames) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>" +
           texture + "</string></dict></dict></plist>";
}

// The caches are reached through static Renderer calls, so what one test draws would still be
// there for the next one; the fixture clears them between tests and holds the helpers for
// comparing canvases.
class CacheRenderTest : public rendertest::RenderTest {
protected:
    void TearDown() override {
        Renderer::resetCaches();
        RenderTest::TearDown();
    }
    // Largest difference of one channel between two canvases of one size.
    static int maxDifference(const Canvas& a, const Canvas& b) {
        // Canvases of different size score 255 at once, so a mismatch cannot pass as a small
        // difference; the loop then covers only the shorter length.
        const std::vector<uint8_t> pa = a.getPixels(), pb = b.getPixels();
        int worst = pa.size() == pb.size() ? 0 : 255;
        // The bytes are promoted to int before the subtraction, so 10 against 250 gives -240 and
        // counts as 240 instead of wrapping.
        for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
        return worst;
    }
    static Node* blackRoot(int w, int h) {
        Node* root = Node::create();
        // The order of -100 keeps the background behind whatever a test adds later with the
        // default order.
        root->addChild(LayerColor::create(BLACK, float(w), float(h)), -100);
        return root;
    }
};

TEST_F(CacheRenderTest, AFramePastItsPageDrawsClampedAndLogsOncePerName) {
    // 16 x 8 page: red left half; at x 8..13 yellow rows 0..3 and green rows
    // 4..7; blue columns 14..15.
    root.write("page.png", rendertest::pngBytes(16, 8, [](int x, int y) {
        if (x < 8) return RED;
        if (x < 14) return y < 4 ? YELLOW : GREEN;
        return BLUE;
    }));
    // "over": 6 x 8 from (8, 4), of which the page holds the top 4 rows.
    // "turned": 8 x 4 stored turned in the 4 x 8 region at (14, 0), of which
    // the page holds 2 columns: the bottom half of the frame.
    root.write("page.plist", atlasPlist("page.png", frameEntry("inside", "{{0,0},{8,8}}", false) +
                                                        frameEntry("over", "{{8,4},{6,8}}", false) +
                                                        frameEntry("turned", "{{14,0},{8,4}}", true)));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("page.plist"));
    // "over" needs rows 4..11 of a page with rows 0..7, and "turned" needs columns 14..17 of a
    // page with columns 0..15, so both are reported and "inside" is not.
    EXPECT_EQ(logCount("reaches past its 16 x 8 page"), 2u);
    EXPECT_EQ(logCount("\"over\""), 1u);
    EXPECT_EQ(logCount("\"turned\""), 1u);
    EXPECT_EQ(logCount("\"inside\""), 0u);

    struct Probe {
        int x, y;
        Color4B want;
    };
    struct Case {
        const char* frame;
        float scale;
        std::vector<Probe> probes;  // scene points of the sprite at (0, 0), anchor (0, 0)
    };
    // The part missing from the page must stay empty, not be filled by stretching the rest. "over"
    // has its top 4 rows, so scene y 4..7 is green and y 0..3 shows the background; at scale 2 the
    // split moves to y 8. "turned" keeps its bottom half, y 0..1. The probe at x 7 lies beyond the
    // 6 wide frame.
    const std::vector<Case> cases = {
        {"over", 1, {{1, 5, GREEN}, {4, 7, GREEN}, {1, 2, BLACK}, {4, 0, BLACK}, {7, 5, BLACK}}},
        {"over", 2, {{2, 10, GREEN}, {9, 14, GREEN}, {2, 4, BLACK}, {9, 1, BLACK}}},
        {"turned", 1, {{1, 0, BLUE}, {6, 1, BLUE}, {1, 3, BLACK}, {6, 2, BLACK}}},
        {"inside", 1, {{1, 1, RED}, {6, 6, RED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " x" + std::to_string(c.scale));
        Node* scene = blackRoot(32, 32);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScale(c.scale);
        scene->addChild(sprite);
        // Direct, then through a copy, then from the cache.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            // A new canvas for each frame keeps a correct earlier drawing from hiding a wrong
            // later one.
            Canvas canvas(32, 32);
            Renderer::drawNode(scene, canvas);
            for (const Probe& p : c.probes) EXPECT_PIXEL(canvas, p.x, p.y, p.want);
        }
    }
    // Creating and drawing the sprites must add no messages, so the count is still the two from
    // loading.
    EXPECT_EQ(logCount("reaches past its"), 2u);
}

TEST_F(CacheRenderTest, ManyFramesBeyondTheBudgetStillDrawRightAndTheCacheStaysWithinIt) {
    // 120 frames of 16 x 16 in distinct colours on a 192 x 160 page, each
    // drawn turned and shrunk (a copy apiece), twice the budget's worth.
    constexpr int kFrames = 120, kCols = 12;
    // Green alone falls from 255 to 17 in steps of two, which makes every frame's colour distinct;
    // blue jumps between 220 and 40 so that side by side frames differ clearly.
    auto colour = [](int i) { return Color4B(uint8_t(20 + i * 2), uint8_t(255 - i * 2), uint8_t(i % 2 ? 40 : 220), 255); };
    root.write("many.png", rendertest::pngBytes(kCols * 16, (kFrames / kCols) * 16, [&](int x, int y) {
        // Inverse of the rectangles written below: pixel (40, 20) is in row 1, column 2, so it
        // belongs to frame 14, whose rectangle starts at (32, 16).
        return colour((y / 16) * kCols + x / 16);
    }));
    std::string frames;
    for (int i = 0; i < kFrames; ++i)
        frames += frameEntry("f" + std::to_string(i),
                             "{{" + std::to_string((i % kCols) * 16) + "," + std::to_string((i / kCols) * 16) +
                                 "},{16,16}}",
                             false);
    root.write("many.plist", atlasPlist("many.png", frames));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("many.plist"));
    constexpr size_t kBudget = 160 * 1024;
    // Set before the first draw, so the limit already applies while the copies are being made.
    Renderer::setCacheBudget(kBudget);
    Node* scene = blackRoot(360, 240);
    for (int i = 0; i < kFrames; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName("f" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        // A grid of 15 columns and 8 rows. A sprite is 14.4 wide after scaling, about 20.4 across
        // its diagonal, so with steps of 22 and 26 no sprite can cover the centre of another at
        // any angle.
        s->setPosition(15.f + (i % 15) * 22.f, 15.f + (i / 15) * 26.f);
        s->setRotation(float(10 + i % 7));
        s->setScale(0.9f);
        scene->addChild(s);
    }
    size_t peak = 0;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Canvas canvas(360, 240);
        Renderer::drawNode(scene, canvas);
        peak = std::max(peak, Renderer::getCacheBytes());
        // Checked after each frame while all the sprites are still in the scene, so the limit has
        // to hold with every picture in use.
        EXPECT_LE(Renderer::getCacheBytes(), kBudget);
        // Each centre must show its own frame's colour, which would expose a copy handed to the
        // wrong sprite as well as a sprite left out.
        for (int i = 0; i < kFrames; ++i) EXPECT_PIXEL(canvas, 15 + (i % 15) * 22, 15 + (i / 15) * 26, colour(i));
    }
    // A cache that stored nothing would pass the limit check too, so at some point it must hold
    // more than half the budget, 81920 bytes.
    EXPECT_GT(peak, kBudget / 2);
}

TEST_F(CacheRenderTest, CopiesGoWithTheirPictureAndANewPictureUnderTheSameNameDrawsItself) {
    // Each round reuses the file name "card.png". A copy surviving from the red round would show
    // up as red in the blue one.
    for (const Color4B& c : {RED, BLUE, GREEN}) {
        SCOPED_TRACE(rendertest::describe(c));
        root.write("card.png", rendertest::pngBytes(12, 12, rendertest::solid(c)));
        // The reference keeps the scene alive when the autorelease pool is drained below, because
        // it is drawn once more after that.
        engine::RefPtr<Node> scene(blackRoot(40, 40));
        Sprite* card = Sprite::create("card.png");
        ASSERT_NE(card, nullptr);
        card->setPosition(20, 20);
        card->setRotation(30);
        card->setScale(1.5f);
        scene->addChild(card);
        for (int frame = 0; frame < 3; ++frame) {
            Canvas canvas(40, 40);
            Renderer::drawNode(scene.get(), canvas);
            EXPECT_PIXEL(canvas, 20, 20, c);
        }
        // Shows that something was cached; without it the zero expected at the end would prove
        // nothing.
        EXPECT_GT(Renderer::getCacheBytes(), 0u);
        // Gone from the scene and the texture cache: its surfaces go after the
        // next frame.
        card->removeFromParent();
        // The scene and the texture cache both hold on to the picture, so both must let go before
        // its copies can be dropped.
        engine::TextureCache::getInstance()->removeAllTextures();
        frames(1);  // drains the autorelease pool
        Canvas empty(40, 40);
        Renderer::drawNode(scene.get(), empty);
        EXPECT_EQ(Renderer::getCacheBytes(), 0u);
    }
}

TEST_F(CacheRenderTest, ALabelIsRedrawnWhenItsTextOrLookChanges) {
    using Change = std::function<void(Label*)>;
    struct Case {
        const char* name;
        Change change;
    };
    const std::vector<Case> cases = {
        {"text", [](Label* l) { l->setString("Pot 90"); }},
        {"colour", [](Label* l) { l->setTextColor(Color4B(255, 0, 0, 255)); }},
        {"tint", [](Label* l) { l->setColor(Color3B(0, 255, 0)); }},
        {"outline", [](Label* l) { l->enableOutline(Color4B(0, 0, 255, 255), 2); }},
        {"shadow", [](Label* l) { l->enableShadow(Color4B(255, 0, 0, 255), engine::Size(3, -3)); }},
        {"size", [](Label* l) { l->setSystemFontSize(26); }},
        {"font", [](Label* l) { l->setSystemFontName("DejaVu Serif"); }},
        {"alignment", [](Label* l) { l->setHorizontalAlignment(engine::TextHAlignment::RIGHT); }},
        {"dimensions", [](Label* l) { l->setDimensions(80, 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without copies from the previous one, whose label has the same text and
        // size.
        Renderer::purgeCaches();
        Node* scene = blackRoot(160, 80);
        Label* label = Label::createWithSystemFont("Pot 12", "", 20, engine::Size(140, 40));
        label->setPosition(80, 40);
        scene->addChild(label);
        Canvas before(160, 80);
        // The opaque background covers the whole canvas, so repeated drawing leaves just the last
        // frame, by which time the label can come from the cache.
        for (int frame = 0; frame < 3; ++frame) Renderer::drawNode(scene, before);
        c.change(label);
        Canvas cached(160, 80);
        for (int frame = 0; frame < 3; ++frame) Renderer::drawNode(scene, cached);
        // The same label drawn afresh, without any cache.
        Renderer::purgeCaches();
        Canvas fresh(160, 80);
        Renderer::drawNode(scene, fresh);
        // The change has to be plainly visible. If it had no effect, a stale cached label would
        // match the fresh one and the next check would pass for the wrong reason.
        EXPECT_GT(maxDifference(cached, before), 100);
        EXPECT_LE(maxDifference(cached, fresh), 3);
    }
}

}  // namespace
