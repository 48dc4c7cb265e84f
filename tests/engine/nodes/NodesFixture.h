/*
 * Empties the engine's singletons before and after each test, so that scenes, textures and sprite
 * frames do not carry over. A test writes its assets under root, puts nodes into the scene from
 * runScene() and moves time on with frames(). It can then ask logCount() how often a text was
 * logged since SetUp().
 */
#pragma once
// Shared set-up for the node tests: a fresh director, caches and log, asset
// files in a temporary resource root, and frame stepping.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

namespace nodestest {

using assettest::makePng;

class NodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(root.path());
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // Comes last, so messages from the resets above are not counted.
        engine::LogSink::getInstance().clear();
    }
    void TearDown() override {
        // The director goes first, so the scene lets go of its nodes before the caches they draw
        // from are emptied.
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->resetForTests();
    }

    // A running scene to add nodes to.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }
    void frames(int count) {
        // Fixed steps of 1/60 s, so frames(30) is half a second.
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
    }
    size_t logCount(const std::string& text) const { return engine::LogSink::getInstance().count(text); }

    testsupport::TempDir root;
};

}  // namespace nodestest
