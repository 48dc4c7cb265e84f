#pragma once
// A real Vevi2 table screen on a stepped engine: pictures with real sizes
// for everything it builds, the screen opened as the UI shell opens it,
// seats from a snapshot, and game messages handed to the Vevi2 dispatcher.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../table/TestTableView.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "ui/GameUIManager.h"

class Vevi2Fixture : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        const auto& assets = env.core().assets();
        assets.write("img/game/vevi2/table.jpg", assettest::makeJpeg(64, 64));
        assets.write("img/game/pot.png", assettest::makePng(260, 50));
        assets.write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
        assets.write("img/game/bkg_thanhbar.png", assettest::makePng(200, 50));
        assets.write("img/game/box_bet_bg.png", assettest::makePng(120, 40));
        assets.write("img/game/boxbet_chip.png", assettest::makePng(30, 30));
        for (const char* png :
             {"img/game/icon_tip.png", "img/game/vevi2/bg_dealer.png", "img/game/vevi2/bg_result_pos.png",
              "img/game/pokdeng/bonus.png", "img/game/vevi2/vevi8.png", "img/game/vevi2/lose.png",
              "img/game/vevi2/bg_count_vevi2.png", "img/game/maubinh/start_time.png",
              "img/game/vevi2/bg_rule_vevi.png", "img/game/vevi2/slide_new/box.png",
              "img/game/vevi2/slide_new/line.png", "img/game/vevi2/slide_new/slide.png"})
            assets.write(png, assettest::makePng(60, 40));
        for (const char* button : {"img/popups/base/btn_orange.png", "img/popups/base/btn_brown.png"})
            assets.write(button, assettest::makePng(180, 70));
        assets.write("img/game/vevi2/slide_new/bg.png", assettest::makePng(140, 600));
        assets.write("img/game/vevi2/slide_new/bg_bot.png", assettest::makePng(400, 30));
        assets.write("img/game/vevi2/slide_new/bg_top.png", assettest::makePng(400, 30));
        writeSkeletons();
        user()->username = "ann";
        user()->ag = 200000;
    }

    // The table's skeletons with the animation names it plays.
    void writeSkeletons() {
        const std::pair<const char*, std::vector<std::string>> files[] = {
            {"dealer/dealer_vevi", {"normal", "chiabai"}},
            {"start/skeleton", {"start_eng", "start_myr"}},
            {"notice/skeleton",
             {"compare1round_eng", "compare1round_myr", "compare2round_eng", "compare2round_myr", "banker3games_eng",
              "banker3games_myr", "banker2games_eng", "banker2games_myr", "banker1games_eng", "banker1games_myr"}},
            {"dealerwin/bankerwin", {"animation"}},
            {"dealer/skeleton", {"animation"}},
            {"ready_bet/slap", {"waiting"}},
            {"ready_card/slap", {"waiting"}},
            {"light/skeleton", {"animation"}},
            {"hand/hand", {"animation"}},
        };
        const auto& assets = env.core().assets();
        for (const auto& [file, names] : files) {
            std::string json = R"({"skeleton":{"width":200,"height":120},"animations":{)";
            for (size_t i = 0; i < names.size(); ++i) json += (i > 0 ? "," : "") + ("\"" + names[i] + "\":{}");
            json += "}}";
            const std::string base = std::string("animation/velmarosti/") + file;
            assets.write(base + ".json", json);
            assets.write(base + ".atlas", "");
        }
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
