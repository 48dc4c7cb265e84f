#pragma once
// A table screen with seats for the chat, emote and info-popup tests: the
// service test environment, an open GameView, seats with views placed where
// a test asks, the emoticon and landing skeletons and item pictures in the
// assets, and readers for what was drawn, played and sent.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "../support/ImageBytes.h"
#include "SeatTestSupport.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/EmoteCodes.h"
#include "ui/GameUIManager.h"

class ChatTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        GamePlayManager::getInstance()->isLoggingIn = true;
        GamePlayManager::getInstance()->user->username = "me";
        const std::string skeleton =
            R"({"skeleton": {"width": 50, "height": 50}, "animations": {"animation": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 1}]}}}}})";
        for (int n = 1; n <= EmoteCodes::kEmoticonCount; ++n)
            env.core().assets().write(EmoteCodes::emoticonSkeleton(n), skeleton);
        for (int n = 0; n < EmoteCodes::kItemCount; ++n) {
            env.core().assets().write(EmoteCodes::itemLandingSkeleton(n), skeleton);
            env.core().assets().write(EmoteCodes::itemFlyingPicture(n), assettest::makePng(20, 20));
            env.core().assets().write(EmoteCodes::itemIcon(n), assettest::makePng(20, 20));
        }
        engine::AudioEngine::getInstance()->clearCalls();
        table = env.openTable();
    }
    void TearDown() override { GameUIManager::getInstance()->gameView = nullptr; }

    engine::testing::Driver& driver() { return env.core().driver(); }

    // A seat with a view at the point of the table screen.
    Player* seat(const std::string& name, engine::Vec2 at) { return seattest::seatAt(table, name, at); }

    void chat(const std::string& json) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        table->handleChatTable(doc);
    }

    std::vector<engine::Node*> named(const std::string& name) {
        return env.core().driver().findAll([&](engine::Node* n) { return n->getName() == name; });
    }
    std::vector<engine::Node*> bubbles() { return named("ChatBubble"); }
    // Every skeleton on screen made from one of the known emote files.
    std::vector<engine::SkeletonAnimation*> effects() {
        std::vector<engine::SkeletonAnimation*> out;
        for (auto* anim : env.core().driver().findAllOf<engine::SkeletonAnimation>())
            if (anim->getName().rfind("animation/", 0) == 0) out.push_back(anim);
        return out;
    }
    static size_t played(const std::string& file) {
        return engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, file);
    }
    // Game requests sent since the start (JSON texts, oldest first).
    static std::vector<std::string> sentGame() {
        std::vector<std::string> out;
        const std::string prefix = "====> SEND GAME DATA ====> ";
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
        }
        return out;
    }
    static std::string field(const std::string& json, const char* key) {
        rapidjson::Document doc;
        if (!JsonUtil::parse(json, doc)) return "<bad json>";
        return JsonUtil::getString(doc, key, "<none>");
    }

    DispatchEnv env;
    GameView* table = nullptr;
};
