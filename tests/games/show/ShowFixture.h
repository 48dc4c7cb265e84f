/*
 * Drives the table screen from outside and observes what it sends back. SetUp prepares content and
 * session, then creates and shows the view; tests build JSON with seatJson, snapshot or cab and
 * pass it to msg, which parses it for ShowJson. Outgoing requests are not intercepted but read
 * back from the log, so sent and lastSent cover everything logged since the last TearDown.
 * TearDown and SetUp may also be called in the middle of a test to start again with a new table.
 */
#pragma once
// A real Show table screen on a stepped engine: opened as the UI shell opens
// it, seats from a snapshot (the local "ann" first), the session's 0.1 s
// queue tick on the scene, messages handed to the dispatcher, and readers of
// the game requests sent.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "ShowAssets.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowJson.h"
#include "games/show/ShowView.h"
#include "platform/JsonUtil.h"
#include "support/JsonEscape.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

class ShowTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }

    // The name "ann" has to be set before any snapshot arrives, since it is what marks her seat as
    // the local one. The delay queue is reset to a single entry with no wait, so messages are not
    // held back at the start.
    void SetUp() override {
        writeShowAssets(env.core().assets());
        loadShowTexts();
        session()->user->username = "ann";
        session()->user->ag = 500000;
        session()->curGameId = 8808;
        session()->listDelayEvt.assign(1, DELAYEVT(0.f));
        // The lambda keeps its own copy of the session pointer and runs every 0.1 s of engine
        // time, so queued steps move on only when a test advances the driver.
        driver().scene()->schedule([s = session()](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        view = ShowView::create();
        // A failure here leaves SetUp before a null view is shown. The test body is then skipped
        // but TearDown still runs, hence its null check.
        ASSERT_NE(view, nullptr);
        env.show(view);
        GameUIManager::getInstance()->gameView = view;
    }
    void TearDown() override {
        // The manager lets go of the view before it is removed, so it is never left pointing at a
        // removed screen.
        GameUIManager::getInstance()->gameView = nullptr;
        if (view != nullptr) view->removeFromParent();
        view = nullptr;
        // Requests are counted from the log, so old lines would add to the counts of the next
        // table.
        engine::LogSink::getInstance().clear();
    }

    void msg(const std::string& json) {
        rapidjson::Document doc;
        // On a parse failure this leaves only msg; the calling test is marked failed but goes on.
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        ShowJson::handleShowGameData(doc);
    }
    // The extra text goes in just before the closing brace, so it must begin with a comma, as in
    // ,"totalChipBet":3000. AG is fixed at 999999, unlike the chips passed in, so a screen that
    // took its money from the wrong field would show it.
    static std::string seatJson(const std::string& name, long long chips, const std::string& extra = "") {
        return R"({"N":")" + name + R"(","chipStack":)" + std::to_string(chips) +
               R"(,"AG":999999,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true)" + extra + "}";
    }
    // A snapshot evt ("stable", "rjtable", "vtable") of the named seats.
    static std::string snapshot(const char* evt, const std::vector<std::string>& entries, long long stake = 1000,
                                long long pot = 0) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        const std::string body = R"({"M":)" + std::to_string(stake) + R"(,"Id":57,"T":15,"Time":15,"pot":)" +
                                 std::to_string(pot) + R"(,"ArrP":[)" + list + "]}";
        // The body travels as a string inside the outer JSON, not as an object. Without the
        // escaping its first quote would end that string.
        return std::string(R"({"evt":")") + evt + R"(","data":")" + escaped(body) + R"("})";
    }
    void seats(const std::vector<std::string>& names = {"ann", "bob", "cat"}, long long chips = 100000) {
        std::vector<std::string> entries;
        for (const std::string& n : names) entries.push_back(seatJson(n, chips));
        msg(snapshot("stable", entries));
    }
    // Unlike a snapshot, the fields sit at the top level. Names and status are inserted unescaped,
    // so they must not contain quotes.
    static std::string cab(const std::string& name, long long bet, long long total, long long stack,
                           const std::string& status, const std::string& next, long long forCall = 0, int ms = 15000) {
        return R"({"evt":"cab","userName":")" + name + R"(","chipBet":)" + std::to_string(bet) + R"(,"totalChipBet":)" +
               std::to_string(total) + R"(,"chipStack":)" + std::to_string(stack) + R"(,"pot":0,"status":")" + status +
               R"(","nextName":")" + next + R"(","timeAction":)" + std::to_string(ms) + R"(,"chipForCall":)" +
               std::to_string(forCall) + "}";
    }
    Player* seat(const std::string& name) const { return view->getPlayer(name); }

    static std::vector<std::string> sentJson() {
        // Must match the text the sender logs, character for character. If that wording changes,
        // the list is empty and checks for zero requests pass without proving anything.
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
        }
        return out;
    }
    static size_t sent(const std::string& evt) {
        size_t n = 0;
        for (const std::string& json : sentJson()) {
            rapidjson::Document d;
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) ++n;
        }
        return n;
    }
    static std::string lastSent() {
        const std::vector<std::string> all = sentJson();
        return all.empty() ? "" : all.back();
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }

    DispatchEnv env;
    // Null outside SetUp and TearDown, which lets TearDown run twice without harm.
    ShowView* view = nullptr;
};
