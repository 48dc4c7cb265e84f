// Table chat against the fake game server on 127.0.0.1: a "chattable" game
// packet shows its bubble, emote or thrown item once, with one landing
// sound; an unknown code draws nothing; the quick-chat panel's pick reaches
// the server as a game request. Waits on the reader thread are bounded
// wall-clock polls; game time moves only when the Director steps.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClientFlowTest.h"
#include "core/CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/EditBox.h"
#include "fakeserver/FakeGameServer.h"
#include "frontend/LoginView.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/QuickChat.h"
#include "table/rules/EmoteCodes.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace wire = fakeserver::packets;
using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::Frame;

namespace {

// One animation named "animation" whose root keys run from 0 to 1, so it plays for one second; the
// frame advances in the tests are chosen around that length.
const char* const kSkeleton =
    R"({"skeleton": {"width": 50, "height": 50},
        "animations": {"animation": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 1}]}}}}})";

}  // namespace

// Seats two players on a table built directly rather than through a join answer, then feeds it
// server packets. Each test reads the outcome from three places: the scene tree, the audio call
// log and the frames the fake server received.
class TableChatFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        // Emoticon numbers start at 1 and include the count, while item numbers start at 0 and
        // stop before it. The files must exist before a message asks for them.
        for (int n = 1; n <= EmoteCodes::kEmoticonCount; ++n)
            env->assets().write(EmoteCodes::emoticonSkeleton(n), kSkeleton);
        for (int n = 0; n < EmoteCodes::kItemCount; ++n)
            env->assets().write(EmoteCodes::itemLandingSkeleton(n), kSkeleton);
        loginWithProfile(R"({"evt":"0","auth":"tok-secret","data":"{\"AG\":1000,\"Username\":\"ann\"}"})");
        session->user->username = "ann";

        table = GameView::create();
        ui->rootNode->addChild(table);
        ui->gameView = table;
        seat("ann", {640, 100});
        seat("bob", {640, 800 - 100});
        // Cleared last, so the sound counts cover only what the test itself causes.
        engine::AudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        ui->gameView = nullptr;
        ClientFlowTest::TearDown();
    }

    // The position sets the flight of a thrown item: ann at y 100 and bob at y 700 share x 640, so
    // the path is 600 points long.
    void seat(const std::string& name, engine::Vec2 at) {
        Player* player = Player::create();
        player->name = name;
        PlayerView* view = PlayerView::create();
        view->setPosition(at);
        table->addChild(view);
        player->playerView = view;
        table->addPlayer(player);
    }
    void chattable(const std::string& json) { deliver(wire::gameTransport(7, 42, json)); }

    size_t count(const std::string& name) {
        return env->driver().findAll([&](engine::Node* n) { return n->getName() == name; }).size();
    }
    size_t effects() {
        size_t n = 0;
        // Matches only names that begin with "animation/", so other skeletons in the scene are not
        // counted.
        for (auto* anim : env->driver().findAllOf<engine::SkeletonAnimation>())
            if (anim->getName().rfind("animation/", 0) == 0) ++n;
        return n;
    }
    static size_t played(const std::string& file) {
        return engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, file);
    }
    // Game frames until one carries a "chattable" request; its JSON.
    std::string nextChatRequest() {
        // Skips up to 20 frames, since login traffic may come before the chat request. The first
        // missing frame ends the search, and an empty string means no request was found.
        for (int i = 0; i < 20; ++i) {
            Frame frame;
            if (!server.expectFrame(frame)) return "";
            wire::GameTransport game;
            if (frame.classId == 100 && wire::parseGameTransport(frame, game) &&
                game.gamedata.find("chattable") != std::string::npos)
                return game.gamedata;
        }
        return "";
    }

    GameView* table = nullptr;
};

TEST_F(TableChatFlowTest, OneMessageShowsOnce) {
    chattable(R"({"evt":"chattable","Name":"bob","NName":"","Data":"hello table","T":"*e4"})");
    EXPECT_EQ(count("ChatBubble"), 1u);
    EXPECT_EQ(effects(), 1u);
    env->driver().advance(5.f);
    EXPECT_EQ(count("ChatBubble"), 0u);
    EXPECT_EQ(effects(), 0u);

    chattable(R"({"evt":"chattable","Name":"bob","NName":"ann","Data":"","T":"*f2"})");
    env->driver().advance(1.5f);  // 600 points at 700 a second
    // The flight takes 600 / 700, about 0.86 seconds, and the one-second landing animation then
    // runs to about 1.86, so at 1.5 it is still on screen.
    EXPECT_EQ(effects(), 1u);
    EXPECT_EQ(played("sounds/action/rose.mp3"), 1u);
    env->driver().advance(3.f);
    EXPECT_EQ(played("sounds/action/rose.mp3"), 1u);
    EXPECT_EQ(count("ThrownItem"), 0u);
}

TEST_F(TableChatFlowTest, UnknownCodesDrawNothing) {
    // Numbers outside the range, an unknown letter, a path in place of a number, and a valid
    // number followed by extra text, which must not pass as "*e1".
    for (const char* code : {"*e13", "*f9", "*f../../x", "*zz", "*e1; rm"})
        chattable(std::string(R"({"evt":"chattable","Name":"bob","NName":"ann","Data":"","T":")") + code + "\"}");
    env->driver().advance(3.f);
    EXPECT_EQ(effects(), 0u);
    EXPECT_EQ(count("ThrownItem"), 0u);
    // The call log keeps its entries, so a landing that began and ended within the three seconds
    // would still show up here.
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT).empty());
}

TEST_F(TableChatFlowTest, QuickChatPickGoesToTheServer) {
    table->onChatClick(nullptr);
    ASSERT_NE(table->quickChat, nullptr);
    table->quickChat->onSendClick(nullptr);  // an empty box sends nothing
    table->quickChat->editBox->setText("good game");
    table->quickChat->onSendClick(nullptr);
    env->driver().advance(0.1f);
    const std::string request = nextChatRequest();
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse(request, doc)) << request;
    EXPECT_EQ(JsonUtil::getString(doc, "Name"), "ann");
    // Also proves the empty send was silent: its request would have come first, with an empty
    // text.
    EXPECT_EQ(JsonUtil::getString(doc, "Data"), "good game");
    // Nothing is drawn until the server's message comes back.
    EXPECT_EQ(count("ChatBubble"), 0u);
    // The client's own request is played back as the server's broadcast, so its fields must also
    // be readable as an incoming message.
    chattable(request);
    EXPECT_EQ(count("ChatBubble"), 1u);
}
