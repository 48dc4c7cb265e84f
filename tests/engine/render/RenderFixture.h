/*
 * Turns a per-pixel function into raw, PNG or JPEG data and gives renderer tests a base class that
 * clears the engine's singletons before and after each test. A test writes its encoded pictures
 * into the temporary root, steps the director with frames, and reads the result back from a
 * canvas. EXPECT_PIXEL ties the rest together: it fetches a pixel with at, compares it with near,
 * and prints both colours with describe when they differ.
 */
#pragma once
// Shared set-up for the renderer tests: a fresh director and caches, a
// temporary resource root and writable folder, real pictures written there,
// and pixel probes in scene coordinates (y up).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace rendertest {

using PixelFn = std::function<engine::Color4B(int x, int y)>;

// RGBA pixels of a picture, row y from the top.
inline std::vector<uint8_t> makePixels(int w, int h, const PixelFn& fn) {
    // The factors are widened to size_t before multiplying, so the byte count is not worked out in
    // int.
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = fn(x, y);
            // Rows follow one another without padding. In a picture 5 wide, pixel (2, 1) starts at
            // byte (1 * 5 + 2) * 4 = 28.
            uint8_t* p = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return out;
}

inline std::string pngBytes(int w, int h, const PixelFn& fn) {
    std::string out;
    const std::vector<uint8_t> px = makePixels(w, h, fn);
    // A failed encode marks the calling test as failed but does not stop it; the string is
    // returned as it stands.
    EXPECT_TRUE(engine::ImageCodec::encodePng(px.data(), w, h, true, out));
    return out;
}

inline std::string jpegBytes(int w, int h, const PixelFn& fn) {
    std::string out;
    const std::vector<uint8_t> px = makePixels(w, h, fn);
    // JPEG stores no alpha, so the alpha given by fn is lost here.
    EXPECT_TRUE(engine::ImageCodec::encodeJpeg(px.data(), w, h, 95, out));
    return out;
}

inline PixelFn solid(engine::Color4B c) {
    // The colour is captured by copy, so the function stays valid after the argument is gone.
    return [c](int, int) { return c; };
}

// Colours compared with a tolerance (blending and JPEG round a little).
inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    // Each channel, alpha included, must be within the tolerance by itself; differences are not
    // added up. With 3, channel values 250 and 253 match and 250 and 254 do not.
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

inline std::string describe(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(root.path());
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::MainThreadQueue::getInstance().clear();
        engine::ScreenCapture::cancelPending();
        // The log is cleared last, so lines written by the resets above do not show up in
        // logCount.
        engine::LogSink::getInstance().clear();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance().clear();
        engine::ScreenCapture::cancelPending();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Renderer::purgeCaches();
        // FileUtils still points at the two folders below. They are members of this object and are
        // destroyed after TearDown, so the paths are dropped first.
        engine::FileUtils::getInstance()->resetForTests();
    }

    void frames(int count) {
        // Each step is a fixed sixtieth of a second whatever the real time, so 60 frames make one
        // second.
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
    }
    size_t logCount(const std::string& text) const { return engine::LogSink::getInstance().count(text); }

    // Pixel at scene point (x, y), y up from the canvas's bottom.
    static engine::Color4B at(const engine::Canvas& canvas, int x, int y) {
        // Canvas rows count from the top. On a canvas 100 high, y = 0 reads row 99 and y = 99
        // reads row 0.
        return canvas.getPixel(x, canvas.getHeight() - 1 - y);
    }

    testsupport::TempDir root;
    testsupport::TempDir writable;
};

// The macro calls at without qualification, so it works inside tests whose fixture derives from
// RenderTest. On failure x, y and colour are evaluated a second time for the message; pass
// expressions without side effects.
#define EXPECT_PIXEL(canvas, x, y, colour)                                                           \
    do {                                                                                              \
        const engine::Color4B got_ = at((canvas), (x), (y));                                          \
        EXPECT_TRUE(rendertest::near(got_, (colour)))                                                 \
            << "at (" << (x) << ", " << (y) << "): got " << rendertest::describe(got_) << ", want " \
            << rendertest::describe(colour);                                                          \
    } while (0)

}  // namespace rendertest
