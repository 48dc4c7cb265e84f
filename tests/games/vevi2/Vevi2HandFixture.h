#pragma once
// A real Vevi2 table screen for the hand tests: opened as the UI shell opens
// it, seven seats from a snapshot (the local "ann" in slot 0, banker "bob"),
// the session's 0.1 s queue tick on the scene, messages handed to the
// dispatcher directly (msg) or through arrival and the hold (arrive), and
// readers of the game requests sent.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/vevi2/Vevi2View.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "protocol/Packets.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

class Vevi2HandTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }
    static float W() { return engine::Director::getInstance()->getVisibleSize().width; }
    static float H() { return engine::Director::getInstance()->getVisibleSize().height; }

    void SetUp() override {
        const auto& assets = env.core().assets();
        for (const char* png : {"img/bkg_black.png", "img/popups/base/btn_green.png", "img/popups/base/btn_orange.png",
                                "img/popups/base/btn_purple.png", "img/popups/base/btn_blue.png",
                                "img/game/vevi2/bg_time_select.png", "img/game/vevi2/bord_select.png",
                                "img/game/vevi2/icChipBet.png", "img/game/vevi2/bg_result_pos.png",
                                "img/game/vevi2/vevi8.png", "img/game/vevi2/vevi9.png", "img/game/vevi2/x2.png",
                                "img/game/vevi2/lose.png", "img/game/pokdeng/bonus.png", "img/game/icon_tip.png",
                                "img/game/vevi2/tick_bg.png", "img/game/vevi2/tick_ic.png"})
            assets.write(png, assettest::makePng(60, 40));
        assets.write("img/game/vevi2/table.jpg", assettest::makeJpeg(64, 64));
        session()->user->username = "ann";
        session()->curGameId = 1001;
        session()->listDelayEvt.assign(1, DELAYEVT(0.f));
        driver().scene()->schedule([s = session()](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        SocketReceive::installGamePacketHandler();
        view = Vevi2View::create();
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
        Vevi2Data::vevi2Data(doc);
    }
    // The message as the socket hands it over: arrival, hold, common fields.
    void arrive(const std::string& json) {
        com_cubeia_firebase_io_protocol::GameTransportPacket packet;
        packet.gamedata.assign(json.begin(), json.end());
        receiver.handlePacket(&packet);
    }
    static std::string seatJson(const std::string& name, long long money) {
        return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"level":3,"isStart":true})";
    }
    static std::string stable(const std::vector<std::string>& names, long long money = 200000) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ",") + seatJson(n, money);
        const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,"ArrP":[)" +
                                 list + "]}";
        return R"({"evt":"stable","data":")" + escaped(body) + R"("})";
    }
    // Seven seats, "bob" the banker with a pot, betting open.
    void sevenSeats(const std::string& banker = "bob") {
        msg(stable(names));
        msg(R"({"evt":"banker_info","userName":")" + banker + R"(","pot":500000,"gameRemain":3,"ag":400000})");
    }
    // The deal of [12, 40] to every seat, run until the cards have landed.
    void deal(const std::string& arr = "[12,40]", int score = 5) {
        msg(R"({"evt":"lc","arr":)" + arr + R"(,"rate":1,"score":)" + std::to_string(score) + R"(,"cardType":""})");
        driver().advance(2.5f);
    }
    Player* seat(const std::string& name) const { return view->getPlayer(name); }
    // The bet phase with bob the banker, run past its first second, and a
    // bet of 1000 from every other seat.
    void bets(long long ms = 15000) {
        msg(R"({"evt":"startdealer","timeAction":)" + std::to_string(ms) + R"(,"dealerName":"bob"})");
        driver().advance(1.1f);
        for (const char* n : {"ann", "cat", "dan", "eve", "fay", "gus"})
            msg(std::string(R"({"evt":"bm","playerName":")") + n + R"(","chipBet":1000})");
    }
    // One entry of a result or comparison list.
    static std::string entry(const std::string& name, long long win, long long ag, bool status,
                             const std::string& arr = "[1,2]", int score = 3) {
        return R"({"userName":")" + name + R"(","arr":)" + arr + R"(,"rate":1,"score":)" + std::to_string(score) +
               R"(,"cardType":"","chipWin":)" + std::to_string(win) + R"(,"ag":)" + std::to_string(ag) +
               R"(,"winStatus":)" + (status ? "true" : "false") + R"(,"level":4})";
    }
    // A rejoin snapshot of the seven seats, each holding the codes of arr.
    std::string rejoin(const std::string& arr) const {
        std::string list;
        for (const std::string& n : names)
            list += std::string(list.empty() ? "" : ",") + R"({"N":")" + n +
                    R"(","AG":200000,"level":3,"AGC":1000,"Arr":)" + arr + R"(,"score":0,"rate":0,"cardType":""})";
        const std::string body = R"({"M":1000,"Id":57,"T":15,"waitTime":12000,"bankerWaitTime":12000,)"
                                 R"("bankerInfoTransfer":{"userName":"bob","pot":497000,"gameRemain":2,)"
                                 R"("isNoLimit":false,"ag":400000},"ArrP":[)" +
                                 list + "]}";
        return R"({"evt":"rjtable","data":")" + escaped(body) + R"("})";
    }
    size_t cardNodes() const { return view->nodeCard ? view->nodeCard->getChildren().size() : 0; }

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
    // How many requests of evt (and, when given, with key equal to value).
    static size_t sent(const std::string& evt, const char* key = nullptr, const std::string& value = "") {
        size_t n = 0;
        for (const std::string& json : sentJson()) {
            rapidjson::Document doc;
            if (!JsonUtil::parse(json, doc) || JsonUtil::getString(doc, "evt") != evt) continue;
            if (key == nullptr || JsonUtil::getString(doc, key) == value) ++n;
        }
        return n;
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }
    // Rows of the table chat whose text holds part.
    size_t chatRows(const std::string& part) {
        size_t n = 0;
        for (engine::Node* node : driver().findAll(
                 [&](engine::Node* c) {
                     std::string text;
                     return engine::testing::Driver::textOf(c, text) && text.find(part) != std::string::npos;
                 },
                 view->chatHistory.get()))
            n += node != nullptr ? 1 : 0;
        return n;
    }

    const std::vector<std::string> names{"ann", "bob", "cat", "dan", "eve", "fay", "gus"};
    DispatchEnv env;
    SocketReceive receiver;
    Vevi2View* view = nullptr;
};
