#pragma once
// A real Vevi Plus table screen on a stepped engine: opened as the UI shell
// opens it, seats from a snapshot (the local "ann" first), the session's
// 0.1 s queue tick on the scene, messages handed to the dispatcher directly
// (msg) or through arrival and the hold (arrive), and readers of the game
// requests sent.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "VeviPlusAssets.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/VeviPlusJsonParse.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "protocol/Packets.h"
#include "support/JsonEscape.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

class VeviPlusTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }
    static float W() { return engine::Director::getInstance()->getVisibleSize().width; }
    static float H() { return engine::Director::getInstance()->getVisibleSize().height; }

    void SetUp() override {
        writeVeviPlusAssets(env.core().assets());
        session()->user->username = "ann";
        session()->user->ag = 200000;
        session()->curGameId = 1004;
        session()->listDelayEvt.assign(1, DELAYEVT(0.f));
        driver().scene()->schedule([s = session()](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        SocketReceive::installGamePacketHandler();
        view = VeviPlusGameView::create();
        ASSERT_NE(view, nullptr);
        env.show(view);
        GameUIManager::getInstance()->gameView = view;
    }
    // Rows of a table run in one test: the screen goes, the log starts again.
    void TearDown() override {
        GameUIManager::getInstance()->gameView = nullptr;
        if (view != nullptr) view->removeFromParent();
        view = nullptr;
        engine::LogSink::getInstance().clear();
    }

    // The message handed straight to the dispatcher.
    void msg(const std::string& json) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        VeviPlusJsonParse::handleVeviPlusData(doc);
    }
    // The message as the socket hands it over: arrival, hold, common fields.
    void arrive(const std::string& json) {
        com_cubeia_firebase_io_protocol::GameTransportPacket packet;
        packet.gamedata.assign(json.begin(), json.end());
        receiver.handlePacket(&packet);
    }
    static rapidjson::Document doc(const std::string& json) {
        rapidjson::Document d;
        EXPECT_TRUE(JsonUtil::parse(json, d)) << json;
        return d;
    }
    static std::string seatJson(const std::string& name, long long money) {
        return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) +
               R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
    }
    // A "stable" snapshot of the named seats at stake B.
    static std::string stable(const std::vector<std::string>& names, long long stake = 1000,
                              long long money = 200000) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ",") + seatJson(n, money);
        const std::string body = R"({"M":)" + std::to_string(stake) + R"(,"Id":57,"T":15,"waitTime":25000,"ArrP":[)" +
                                 list + "]}";
        return R"({"evt":"stable","data":")" + escaped(body) + R"("})";
    }
    // Seats the named players ("ann" first when listed).
    void seats(const std::vector<std::string>& list = {"ann", "bob", "cat", "dan", "eve"}, long long stake = 1000) {
        msg(stable(list, stake));
    }
    Player* seat(const std::string& name) const { return view->getPlayer(name); }
    int slot(const std::string& name) const { return view->slotOf(seat(name)); }

    // Game requests sent since the start, as JSON texts.
    static std::vector<std::string> sentJson() {
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
        }
        return out;
    }
    // How many requests of evt.
    static size_t sent(const std::string& evt) {
        size_t n = 0;
        for (const std::string& json : sentJson()) {
            rapidjson::Document d;
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) ++n;
        }
        return n;
    }
    // The member key of the last request of evt, as text ("" when none).
    static std::string lastSent(const std::string& evt, const std::string& key) {
        std::string last;
        for (const std::string& json : sentJson()) {
            rapidjson::Document d;
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) last = json;
        }
        if (last.empty()) return "";
        rapidjson::Document d;
        JsonUtil::parse(last, d);
        const rapidjson::Value* v = JsonUtil::member(d, key);
        if (v == nullptr) return "";
        return v->IsString() ? std::string(v->GetString()) : JsonUtil::toString(*v);
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }
    static size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& call :
             engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT))
            n += call.file.find(file) != std::string::npos ? 1 : 0;
        return n;
    }
    // Rows of the table chat whose text holds part.
    size_t chatRows(const std::string& part) {
        size_t n = 0;
        engine::Node* chat = view->chatHistory.get();
        if (chat == nullptr) return 0;
        for (engine::Node* node : driver().findAll(
                 [&](engine::Node* c) {
                     std::string t;
                     return engine::testing::Driver::textOf(c, t) && t.find(part) != std::string::npos;
                 },
                 chat))
            n += node != nullptr ? 1 : 0;
        return n;
    }

    DispatchEnv env;
    SocketReceive receiver;
    VeviPlusGameView* view = nullptr;
};
