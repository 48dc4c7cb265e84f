/*
 * Turns short JSON texts into table events, passes them to the shared router with the opened
 * screen, and reads back what the game sent in reply. A test calls open first, since event passes
 * the table pointer along and viewOf reads through it, and both find it null before then. After
 * that, sit or snapshot fills the seats and event plays the messages. Replies are not captured by
 * the screen: game requests are picked out of the log, service requests out of the environment's
 * sent list.
 */
#pragma once
// A minimal table screen for the table tests (counts its rules openings),
// and a fixture: a fresh process's state, pictures with real sizes, the
// screen opened as the UI shell opens it, and helpers that hand table
// events to it and read what was sent.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/testing/Driver.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/Card.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

class TestTableView : public GameView {
public:
    // Builds in two steps: a screen whose init fails is deleted here and null comes back. A good
    // one is autoreleased, so the caller does not own it and has to put it into a scene to keep it
    // alive.
    static TestTableView* create() {
        auto* view = new TestTableView();
        if (!view->init()) {
            delete view;
            return nullptr;
        }
        view->autorelease();
        return view;
    }
    // Only counts the call, so a test can check that the rules were asked for without a popup
    // covering the table.
    void showRule() override { ++rulesShown; }
    int rulesShown = 0;
};

class TableTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    static User* user() { return session()->user; }
    static GameUIManager* ui() { return GameUIManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }
    static float W() { return engine::Director::getInstance()->getVisibleSize().width; }
    static float H() { return engine::Director::getInstance()->getVisibleSize().height; }

    // Writes the pictures before any screen exists, but opens none: each test picks its game id
    // through open.
    void SetUp() override {
        const auto& assets = env.core().assets();
        assets.write("img/game/table_casino.png", assettest::makePng(600, 500));
        assets.write("img/game/bkg_ingame.jpg", assettest::makeJpeg(64, 64));
        assets.write("img/popups/base/bkg_title_popup_full.png", assettest::makePng(100, 60));
        assets.write("img/popups/base/icon_back.png", assettest::makePng(30, 30));
        assets.write("img/popups/base/btn_blue.png", assettest::makePng(180, 70));
        assets.write("img/popups/base/btn_green.png", assettest::makePng(180, 70));
        assets.write("img/game/btn_camera.png", assettest::makePng(60, 50));
        assets.write("img/game/btn_chat_quick.png", assettest::makePng(40, 50));
        assets.write("img/game/ic_auto_exit.png", assettest::makePng(40, 40));
        assets.write("img/bkg_black.png", assettest::makePng(8, 8));
        assets.write("img/popups/base/bkg_popup.png", assettest::makePng(100, 100));
        assets.write("img/popups/setting/btn_checkbox_on.png", assettest::makePng(40, 40));
        assets.write("img/popups/setting/btn_checkbox_off.png", assettest::makePng(40, 40));
        user()->username = "me";
    }

    // The screen of the game, opened as the UI shell opens it.
    TestTableView* open(int gameId) {
        // The game id is set before the screen is created, so code that runs during init already
        // sees the right game.
        session()->curGameId = gameId;
        table = TestTableView::create();
        env.show(table);
        ui()->gameView = table;
        return table;
    }

    // Hands one game message to the shared router.
    void event(const std::string& json) {
        rapidjson::Document doc;
        // A failed ASSERT leaves only this helper, not the test: text that does not parse never
        // reaches the router, and the test body goes on.
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        // The router must also report the event as handled, so an event name it does not know
        // fails here.
        EXPECT_TRUE(TableEvents::handle(table, doc)) << json;
    }
    // The extra members are pasted in as raw JSON and must start with a comma: seat("bob", 500,
    // R"(,"x":1)") gives {"N":"bob","AG":500,"x":1}. The name is not escaped.
    static std::string seat(const std::string& name, long long money = 1000, const std::string& more = "") {
        return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + more + "}";
    }
    // A snapshot event: the body goes into the "data" text.
    static std::string snapshot(const std::string& evt, const std::vector<std::string>& seats, long long stake = 100,
                                int tableId = 12, const char* timeKey = "T") {
        std::string list;
        // Commas go only between seats, so an empty list gives a valid "ArrP":[].
        for (const std::string& s : seats) list += (list.empty() ? "" : ",") + s;
        const std::string body = R"({"M":)" + std::to_string(stake) + R"(,"Id":)" + std::to_string(tableId) +
                                 R"(,")" + timeKey + R"(":15,"ArrP":[)" + list + "]}";
        // The body travels as a string holding JSON, not as a nested object, so its quotes must be
        // escaped before it is wrapped.
        return R"({"evt":")" + evt + R"(","data":")" + escaped(body) + R"("})";
    }
    // Seats the named players (in server order) with a snapshot.
    void sit(const std::vector<std::string>& names) {
        std::vector<std::string> seats;
        for (const std::string& n : names) seats.push_back(seat(n));
        event(snapshot("stable", seats));
    }
    // Game requests sent since the start, by their "evt".
    static std::vector<std::string> gameSent() {
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at == std::string::npos) continue;
            // Lines whose payload does not parse are skipped, so a broken request shows up as a
            // missing entry rather than a failure.
            rapidjson::Document doc;
            if (JsonUtil::parse(line.substr(at + prefix.size()), doc))
                out.push_back(JsonUtil::getString(doc, "evt"));
        }
        return out;
    }
    // Reads the whole log again on each call, so clearing the log also resets this count.
    static size_t sentCount(const std::string& evt) {
        size_t n = 0;
        for (const std::string& e : gameSent()) n += e == evt ? 1 : 0;
        return n;
    }
    static size_t serviceSent(const std::string& evt) {
        size_t n = 0;
        for (const std::string& json : DispatchEnv::sent()) n += replyKind(json) == evt ? 1 : 0;
        return n;
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }
    // Null means either that nobody of that name is seated or that the seat has no view; the
    // pointer returned does not own the view.
    PlayerView* viewOf(const std::string& name) const {
        Player* p = table->getPlayer(name);
        return p != nullptr ? p->playerView.get() : nullptr;
    }

    DispatchEnv env;
    // Null until open runs, and replaced by each further open.
    TestTableView* table = nullptr;
};
