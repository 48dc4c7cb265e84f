#pragma once
// A real Vevi2 table screen on a stepped engine: pictures with real sizes
// for everything it builds, the screen opened as the UI shell opens it,
// seats from a snapshot, and game messages handed to the Vevi2 dispatcher.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../table/TestTableView.h"
#include "Vevi2Assets.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JsonUtil.h"
#include "ui/GameUIManager.h"

class Vevi2Fixture : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        writeVevi2Assets(env.core().assets());
        user()->username = "ann";
        user()->ag = 200000;
    }

    // The Vevi2 screen, opened as the UI shell opens it.
    Vevi2View* openVevi2() {
        session()->curGameId = 1001;
        view = Vevi2View::create();
        if (view == nullptr) return nullptr;
        env.show(view);
        ui()->gameView = view;
        return view;
    }

    // Hands one game message of game 1001 to the dispatcher.
    void msg(const std::string& json) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        Vevi2Data::vevi2Data(doc);
    }
    static std::string seatEntry(const std::string& name, long long money) {
        return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"isStart":true,"level":3})";
    }
    // A "stable" snapshot of the named seats (stake B, table 57).
    static std::string stable(const std::vector<std::string>& names, long long stake = 1000,
                              long long money = 200000) {
        std::vector<std::string> seats;
        for (const std::string& n : names) seats.push_back(seatEntry(n, money));
        return snapshot("stable", seats, stake, 57);
    }
    // Seats the named players; the local player "ann" among them when listed.
    void seatRing(const std::vector<std::string>& names, long long stake = 1000) { msg(stable(names, stake)); }
    // A "jtable" of a new player.
    static std::string jtable(const std::string& name, long long money) {
        return R"({"evt":"jtable","data":")" +
               escaped(R"({"N":")" + name + R"(","AG":)" + std::to_string(money) +
                       R"(,"FId":0,"Av":2,"VIP":1,"level":4,"isStart":true,"sIP":"1.2.3.4","id":77})") +
               R"("})";
    }

public:
    // A parsed document for the operations that take one.
    static rapidjson::Document doc(const std::string& json) {
        rapidjson::Document d;
        EXPECT_TRUE(JsonUtil::parse(json, d)) << json;
        return d;
    }

protected:
    Player* seatOf(const std::string& name) const { return view->getPlayer(name); }
    int slot(const std::string& name) const { return view->slotOf(seatOf(name)); }
    // The game requests of evt sent since the start, as JSON texts.
    static std::vector<std::string> sentOf(const std::string& evt) {
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at == std::string::npos) continue;
            rapidjson::Document d;
            const std::string json = line.substr(at + prefix.size());
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) out.push_back(json);
        }
        return out;
    }
    // The member key of the last request of evt, as text ("" when none).
    static std::string lastSent(const std::string& evt, const std::string& key) {
        const std::vector<std::string> all = sentOf(evt);
        if (all.empty()) return "";
        rapidjson::Document d;
        JsonUtil::parse(all.back(), d);
        const rapidjson::Value* v = JsonUtil::member(d, key);
        if (v == nullptr) return "";
        return v->IsString() ? std::string(v->GetString()) : JsonUtil::toString(*v);
    }
    static size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT))
            n += call.file.find(file) != std::string::npos ? 1 : 0;
        return n;
    }

    Vevi2View* view = nullptr;
};
