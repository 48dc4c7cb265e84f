// Render targets (drawing, the sprite that shows them, saving with its
// later callback) and the screen capture after a frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using engine::Canvas;
using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::RenderTexture;
using engine::Renderer;

namespace {

// Checks how drawings leave the renderer as pictures: through a RenderTexture that is drawn into,
// shown and saved, and through captures of the running scene. The tests advance time with the
// fixture's frames(), and the order matters: a capture's file appears in the frame that renders
// it, a saved target's file at once, and the callbacks of both on a later frame. Results are read
// back from the written files, whose rows run from the top, unlike scene coordinates.
const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B GREEN(0, 255, 0, 255);

class RenderTextureTest : public rendertest::RenderTest {
protected:
    // Autoreleased; the fixture's frames or the test's end drain it.
    engine::Image& read(const std::string& path) {
        // Use up the returned image before the next frames() call, which may free it.
        engine::Image* image = engine::Image::create();
        // EXPECT is needed here, since ASSERT works only in functions that return void.
        EXPECT_TRUE(image->initWithImageFile(path)) << path;
        return *image;
    }
};

TEST_F(RenderTextureTest, DrawsBetweenBeginAndEndAndItsSpriteShowsTheResultUpright) {
    RenderTexture* target = RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    // The clear colour is opaque blue, so whatever the layer leaves uncovered can be told from an
    // empty target.
    target->beginWithClear(0, 0, 1, 1);
    LayerColor* corner = LayerColor::create(RED, 8, 8);  // bottom-left quarter
    target->visit(corner);
    target->end();
    // getPixel counts rows from the top: 16 - 1 - 2 = 13.
    EXPECT_EQ(target->getPixel(2, 13), RED);  // row 13 from the top = y 2
    EXPECT_EQ(target->getPixel(12, 2), BLUE);

    // Shown through its sprite (centred on the node's position).
    Node* scene = Node::create();
    // Centred on (8, 8), the 16 x 16 sprite covers the canvas exactly, so target and canvas
    // coordinates agree. An upside-down picture would show blue at (2, 2).
    target->setPosition(8, 8);
    scene->addChild(target);
    Canvas canvas(16, 16);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 2, 2, RED);
    EXPECT_PIXEL(canvas, 12, 12, BLUE);

    // begin() keeps the earlier drawing; a later end() refreshes the sprite.
    target->begin();
    LayerColor* top = LayerColor::create(GREEN, 16, 4);
    // The strip covers y 12..16 and leaves the red corner alone, so both drawings can be seen
    // afterwards.
    top->setPosition(0, 12);
    target->visit(top);
    target->end();
    Canvas again(16, 16);
    Renderer::drawNode(scene, again);
    EXPECT_PIXEL(again, 2, 2, RED);
    EXPECT_PIXEL(again, 8, 14, GREEN);

    target->visit(corner);  // outside begin/end
    EXPECT_EQ(logCount("visit outside begin/end"), 1u);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, SaveCallbacksComeOnALaterFrameInTheOrderAsked) {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    RenderTexture* target = RenderTexture::create(8, 6);
    ASSERT_NE(target, nullptr);
    target->beginWithClear(1, 0, 0, 0.5f);
    target->end();

    std::vector<std::string> calls;
    auto record = [&](const std::string& tag) {
        // The tag is captured by value because record() has returned by the time the callback
        // runs. `calls` can be a reference, as it outlives the frames.
        return [&calls, tag](RenderTexture* rt, const std::string& path, bool ok) {
            calls.push_back(tag + (ok ? " ok " : " failed ") + path + (rt ? "" : " no target"));
        };
    };
    const std::string writablePath = engine::FileUtils::getInstance()->getWritablePath();
    // Plain names land under the writable path, while the full path of the third is used as given.
    EXPECT_TRUE(target->saveToFile("first.png", record("first")));
    EXPECT_TRUE(target->saveToFile("second.jpg", false, record("second")));
    EXPECT_TRUE(target->saveToFile(writable.file("sub/third.png"), record("third"), false));
    // An empty name fails at once through the return value, yet its callback still comes later, in
    // its turn.
    EXPECT_FALSE(target->saveToFile("", record("empty")));
    EXPECT_TRUE(calls.empty()) << "callbacks wait for a later frame";
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writablePath + "first.png")) << "written at once";

    frames(1);  // the frame drains the autorelease pool too: the target must live on
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "first ok " + writablePath + "first.png");
    EXPECT_EQ(calls[1], "second ok " + writablePath + "second.jpg");
    EXPECT_EQ(calls[2], "third ok " + writable.file("sub/third.png"));
    EXPECT_EQ(calls[3], "empty failed ");

    engine::Image& first = read(writablePath + "first.png");
    EXPECT_EQ(first.getFormat(), engine::Image::Format::PNG);
    EXPECT_EQ(first.getWidth(), 8);
    EXPECT_EQ(first.getHeight(), 6);
    ASSERT_TRUE(first.decodePixels());
    // The colour stays full red, not darkened by the half alpha, which is stored as about 128; the
    // tolerance of 2 allows for rounding.
    EXPECT_TRUE(rendertest::near(Color4B(first.getPixels()[0], first.getPixels()[1], first.getPixels()[2],
                                         first.getPixels()[3]),
                                 Color4B(255, 0, 0, 128), 2));
    EXPECT_EQ(read(writablePath + "second.jpg").getFormat(), engine::Image::Format::JPEG);
    // Without alpha: PNG colour type 2 (RGB) in the header.
    const std::string third = engine::FileUtils::getInstance()->getDataFromFile(writable.file("sub/third.png"));
    // The colour type is byte 25 of a PNG: 8 bytes of signature, 8 of chunk length and type, 8 of
    // width and height, and 1 of bit depth come before it.
    ASSERT_GT(third.size(), 26u);
    EXPECT_EQ(third[25], 2);
}

TEST_F(RenderTextureTest, ScreenCaptureHappensAfterTheFrameAndCallsBackOnTheNext) {
    auto* scene = engine::Scene::create();
    LayerColor* layer = LayerColor::create(RED);
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);

    std::vector<std::string> calls;
    engine::captureScreen(
        [&](bool ok, const std::string& path) { calls.push_back(std::string(ok ? "ok " : "failed ") + path); },
        "shot.png");
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "shot.png";
    // Asking only queues the capture; nothing is written until a frame has been drawn.
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 1u);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));

    // The frame that renders: the layer turns green in its updates, so the
    // picture shows the frame's own state.
    layer->scheduleOnce([layer](float) { layer->setColor(engine::Color3B(0, 255, 0)); }, 0.f, "turn");
    // This frame runs the update, draws and writes the file. The callback waits for the next one.
    frames(1);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path));
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "ok " + path);
    engine::Image& shot = read(path);
    EXPECT_EQ(shot.getWidth(), 1280);
    EXPECT_EQ(shot.getHeight(), 720);
    ASSERT_TRUE(shot.decodePixels());
    const uint8_t* p = &shot.getPixels()[(size_t(360) * 1280 + 640) * 4];
    EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), GREEN);

    // Asked from inside a frame: drawn in that frame.
    layer->scheduleOnce(
        [&](float) {
            engine::captureScreen([&](bool ok, const std::string&) { calls.push_back(ok ? "inner ok" : "inner"); },
                                  "inner.png");
        },
        0.f, "inner");
    frames(1);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() +
                                                              "inner.png"));
    frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "inner ok");
    EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0u);
}

TEST_F(RenderTextureTest, AScreenCaptureHasTheWindowsPixelsNotTheDesignPoints) {
    auto* view = engine::GLView::create("capture");
    view->setFrameSize(1920, 1080);
    // The height decides the scale: 1080 / 720 = 1.5, and 1280 * 1.5 fills the 1920 exactly, so no
    // offset enters the positions below.
    view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director::getInstance()->setOpenGLView(view);
    auto* scene = engine::Scene::create();
    // The left half of the design, and a square at its top right corner.
    scene->addChild(LayerColor::create(RED, 640, 720));
    LayerColor* corner = LayerColor::create(GREEN, 100, 100);
    corner->setPosition(1180, 620);
    scene->addChild(corner);
    engine::Director::getInstance()->runWithScene(scene);
    // A capture may go without a callback; the file shows the result.
    engine::captureScreen(nullptr, "big.png");
    frames(1);
    engine::Image& shot = read(engine::FileUtils::getInstance()->getWritablePath() + "big.png");
    ASSERT_EQ(shot.getWidth(), 1920);
    ASSERT_EQ(shot.getHeight(), 1080);
    ASSERT_TRUE(shot.decodePixels());
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot.getPixels()[(size_t(y) * 1920 + size_t(x)) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // The red half ends at 640 * 1.5 = 960, between these two samples.
    EXPECT_EQ(pixel(955, 540), RED);
    EXPECT_EQ(pixel(965, 540), Color4B(0, 0, 0, 255));
    // The square of 100 points becomes 150 pixels, so 70 in from the corner is inside it and 160
    // is outside.
    EXPECT_EQ(pixel(1919 - 70, 70), GREEN);
    EXPECT_EQ(pixel(1919 - 160, 160), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, ACaptureWithoutASceneFails) {
    std::vector<bool> results;
    engine::captureScreen([&](bool ok, const std::string&) { results.push_back(ok); }, "none.png");
    // One frame for the attempt and one for the callback, which must come even though there was
    // nothing to draw.
    frames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
}

}  // namespace
