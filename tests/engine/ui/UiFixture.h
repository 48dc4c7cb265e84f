/*
 * Puts the engine into a known state around each widget test. FileUtils, the two caches and the
 * log are shared by the whole process, so SetUp empties them, writes pictures of fixed sizes into
 * a temporary directory and starts an empty scene; TearDown empties the engine again. Tests load
 * the pictures by bare name, and their expected sizes follow from the numbers given here. The log
 * is cleared last, so its counts cover the test body alone. Recorder stands apart from the fixture
 * and keeps event strings in arrival order for comparing whole sequences.
 */
#pragma once
// Shared set-up for the widget tests: a Driver with a running empty scene,
// picture files in a temporary resource root, and event recorders.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

namespace uitest {

using assettest::makePng;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(root.path());
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        png("btn.png", 100, 40);
        png("btn_pressed.png", 100, 40);
        png("btn_disabled.png", 100, 40);
        png("big.png", 300, 200);
        png("ball.png", 20, 30);
        png("bar.png", 200, 10);
        scene = driver.runEmptyScene();
        engine::LogSink::getInstance().clear();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->resetForTests();
    }

    void png(const std::string& name, uint32_t w, uint32_t h) { root.write(name, makePng(w, h)); }
    // An atlas "atlas.plist" over "atlas.png" with the named frames of w x h.
    void atlas(const std::vector<std::string>& names, int w, int h) {
        // Frames lie side by side from x = 0. Two names at 60 x 24 give the rectangles
        // {{0,0},{60,24}} and {{60,0},{60,24}}, and x ends at 120, the width of the picture.
        std::string frames;
        int x = 0;
        for (const std::string& n : names) {
            frames += "<key>" + n + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{" +
                      std::to_string(w) + "," + std::to_string(h) + "}}</string><key>offset</key><string>{0,0}"
                      "</string><key>sourceSize</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
                      "}</string></dict>";
            x += w;
        }
        root.write("atlas.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>"
                                  "<key>format</key><integer>1</integer></dict></dict></plist>");
        png("atlas.png", static_cast<uint32_t>(x), static_cast<uint32_t>(h));
        // Both files must be on disk before this call. A failed ASSERT leaves this helper but not
        // the test that called it.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    }
    size_t logCount(const std::string& text) const { return engine::LogSink::getInstance().count(text); }

    engine::testing::Driver driver;
    testsupport::TempDir root;
    engine::Scene* scene = nullptr;
};

// Collects events as short strings, in order.
struct Recorder {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
    // Compares whole strings: "changed:hi" is not counted for an event "changed:hi!".
    size_t count(const std::string& e) const {
        size_t n = 0;
        for (const std::string& x : events) n += x == e ? 1 : 0;
        return n;
    }
    void clear() { events.clear(); }
};

}  // namespace uitest
