/*
 * Turns each incoming Rummy message into calls on the game view. The entry point takes the current
 * view from GameUIManager, and dispatch looks up the message's "evt" in a fixed table to pick a
 * handler. A handler that finds a required key missing or of the wrong kind returns before it
 * calls the view, so a malformed message leaves the round as it was. The handlers keep no state of
 * their own: the round lives in the view, and delays go to GamePlayManager.
 */
#include "games/rummy/RummyJsonParser.h"

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "games/rummy/RummyGameView.h"
#include "platform/JsonUtil.h"
#include "table/GameMessage.h"
#include "table/TableBalance.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Doc = rapidjson::Value;
using Handler = void (*)(const Doc&, RummyGameView*);
using gamemessage::Kind;

bool need(const Doc& doc, gamemessage::Keys keys) { return gamemessage::need("rummy", doc, keys); }
bool dataDocument(const Doc& doc, rapidjson::Document& out, bool wantArray = false) {
    return gamemessage::data("rummy", doc, out, wantArray);
}

// A text that may be null or missing: the empty text then.
std::string optionalText(const Doc& doc, const char* key) {
    return JsonUtil::isString(doc, key) ? JsonUtil::getString(doc, key) : std::string();
}
// Seconds that may be null or missing: 20 then; clamped to a sane range.
int optionalSeconds(const Doc& doc, const char* key) {
    if (!JsonUtil::isNumber(doc, key)) return 20;
    // Read as 64 bits and clamped before narrowing, so a huge value becomes 3600 instead of
    // wrapping: 5000 gives 3600 and -3 gives 0.
    const int64_t v = JsonUtil::getInt64(doc, key);
    return static_cast<int>(v < 0 ? 0 : (v > 3600 ? 3600 : v));
}
// An integer carried as text ("data": "12"); false when it is not one.
bool integerText(const Doc& doc, const char* key, int& out) {
    if (JsonUtil::isNumber(doc, key)) {
        out = JsonUtil::getInt(doc, key);
        return true;
    }
    if (!JsonUtil::isString(doc, key)) return false;
    const std::string text = JsonUtil::getString(doc, key);
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" passes, "12a" stops at the "a" and fails. The empty
    // text needs its own test, because strtol then leaves end on the terminator just as a full
    // match does.
    if (text.empty() || end == nullptr || *end != '\0') return false;
    // Only the text form is clamped, to 100000 either way, before it is narrowed to int.
    out = static_cast<int>(v < -100000 ? -100000 : (v > 100000 ? 100000 : v));
    return true;
}
// An empty array succeeds with no codes. On failure out may already hold the codes before the bad
// one, so callers drop the message instead of using it.
bool codeList(const Doc& doc, const char* key, std::vector<int>& out) {
    const Doc* arr = JsonUtil::getArray(doc, key);
    if (arr == nullptr) return false;
    for (const auto& v : arr->GetArray()) {
        if (!v.IsInt()) return false;
        out.push_back(v.GetInt());
    }
    return true;
}
void hold(float seconds) { GamePlayManager::getInstance()->listDelayEvt.emplace_back(seconds); }

// "pri" is read from the outer message, not from the unpacked data, which is why the table
// handlers pass doc here. Other values leave the view as it is.
void privateMark(const Doc& doc, RummyGameView* view) {
    if (JsonUtil::getInt(doc, "pri") == 1) view->setTablePrivate();
}

// The table handlers share one order: unpack the data, let the view apply it, refresh the info,
// then mark a private table. gameState is set before handleVtable so that the snapshot is applied
// under the new state.
void viewTable(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data)) return;
    view->gameState = 2;
    view->handleVtable(data);
    view->setInfo();
    privateMark(doc, view);
}
void createTable(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data)) return;
    // A refused table returns before gameState is touched, so the view stays with the table it
    // has.
    if (!view->acceptsCreatedTable(data)) return;
    view->gameState = 0;
    view->handleCtable(data);
    view->setInfo();
    privateMark(doc, view);
}
void tableState(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data)) return;
    view->handleStable(data);
    view->setInfo();
    privateMark(doc, view);
}
void joinTable(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data)) return;
    view->handleJtable(data);
    view->setInfo();
    privateMark(doc, view);
}
void rejoinTable(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data)) return;
    // The delay is added before the view starts to rebuild, as deal does before it hands out
    // cards.
    hold(0.5f);
    view->handleRjtable(data);
    view->setInfo();
    privateMark(doc, view);
}
void shared(const Doc& doc, RummyGameView* view) { TableEvents::handle(view, doc); }
void timeToStart(const Doc& doc, RummyGameView* view) {
    int seconds = 0;
    if (!integerText(doc, "data", seconds)) {
        gamemessage::dropped("rummy", doc, "\"data\" is not an integer");
        return;
    }
    // A round still on screen ended without its "finish".
    if (view->isDealt) view->endRoundOnScreen();
    view->showWaittingInfo(view->text("rummy_starting_new_round"), seconds);
}
void deal(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"arr", Kind::Array}, {"Dealer", Kind::Text}, {"nextTurn", Kind::Text}})) return;
    // The codes serve only to check the message and to see whether the local seat got cards;
    // chiabai reads the hand from doc itself.
    std::vector<int> codes;
    if (!codeList(doc, "arr", codes)) {
        gamemessage::dropped("rummy", doc, "\"arr\" holds a non-integer");
        return;
    }
    // A repeated deal stops here, before it can add a delay or reset a round in play.
    if (view->isDealt) {
        engine::log("rummy lc ignored: the round is already dealt");
        return;
    }
    // A result still showing is ended before the new round is prepared, or its pending reset would
    // clear the fresh cards.
    view->closeLastResult();
    hold(1.0f);
    // A deal that gives the local seat no cards leaves it out of the round.
    if (!codes.empty()) view->gameState = 1;
    view->handleBeforeStartGame();
    view->chiabai(doc);
}
void discard(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"C", Kind::Array}})) return;
    std::vector<int> codes;
    if (!codeList(doc, "C", codes)) {
        gamemessage::dropped("rummy", doc, "\"C\" holds a non-integer");
        return;
    }
    // "NN" and "T" may be absent; the view then gets an empty next name and 20 seconds.
    view->danhBai(JsonUtil::getString(doc, "N"), codes, optionalText(doc, "NN"), optionalSeconds(doc, "T"));
}
void draw(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"C", Kind::Integer}})) return;
    // Draw and take share layBai and differ only in the last argument, true here and false for
    // "ac".
    view->layBai(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "C"), true);
}
void take(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"C", Kind::Integer}})) return;
    view->layBai(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "C"), false);
}
void confirmDeclare(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"user", Kind::Text}})) return;
    view->onDeclareMsgThisPlayer(JsonUtil::getString(doc, "user"), optionalText(doc, "nextUser"));
}
void drop(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"N", Kind::Text}})) return;
    // Only "N" is required. The balance goes through tablebalance::read rather than a plain
    // integer read.
    view->upbai(JsonUtil::getString(doc, "N"), optionalText(doc, "NN"), tablebalance::read(doc, "TotalAG"),
                JsonUtil::getInt64(doc, "agLose"), optionalSeconds(doc, "T"));
}
void mustDeclare(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"data", Kind::Text}})) return;
    view->showMsgDeclare(JsonUtil::getString(doc, "data"));
}
void nextTurn(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"data", Kind::Text}})) return;
    // onTurn is not given a name, so turnName must be set before the call.
    view->turnName = JsonUtil::getString(doc, "data");
    view->onTurn(nullptr, 20);
}
void declared(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"data", Kind::Text}})) return;
    view->showDeclare(JsonUtil::getString(doc, "data"), -1);
}
void roundWinner(const Doc& doc, RummyGameView* view) {
    if (!need(doc, {{"data", Kind::Text}})) return;
    view->winner(JsonUtil::getString(doc, "data"), JsonUtil::isNumber(doc, "time") ? JsonUtil::getInt(doc, "time") : 0);
}
void finish(const Doc& doc, RummyGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, true)) {
        // A finish that cannot be read is still reported, as it is when there is no Rummy view, so
        // it does not vanish silently.
        TableEvents::releaseDroppedFinish(doc);
        return;
    }
    // The parsed array only proves that the data is well formed; finishGame receives the original
    // text.
    view->finishGame(JsonUtil::getString(doc, "data"));
}
void nothing(const Doc&, RummyGameView*) {}
void chat(const Doc&, RummyGameView*) {
    // The arrival path has already shown the chat over the table.
}
void autoExit(const Doc& doc, RummyGameView* view) {
    int flag = 0;
    if (!integerText(doc, "data", flag)) {
        gamemessage::dropped("rummy", doc, "\"data\" is not an integer");
        return;
    }
    // 1 or "1" gives true, any other integer false.
    view->showBack(flag == 1);
}

// Built once, on first use. Names are matched exactly, case included, so a new event needs a row
// here or dispatch passes over it.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &viewTable},
        {"ctable", &createTable},
        {"stable", &tableState},
        {"cctable", &shared},
        {"jtable", &joinTable},
        {"rjtable", &rejoinTable},
        {"ltable", &shared},
        {"ltableingame", &shared},
        {"rtable", &shared},
        {"timeToStart", &timeToStart},
        {"lc", &deal},
        {"dc", &discard},
        {"bc", &draw},
        {"cfd", &confirmDeclare},
        {"ac", &take},
        {"bd", &drop},
        {"nd", &mustDeclare},
        {"NN", &nextTurn},
        {"declare", &declared},
        {"winner", &roundWinner},
        {"finish", &finish},
        {"tip", &nothing},
        {"chattable", &chat},
        {"am", &shared},
        {"autoExit", &autoExit},
    };
    return table;
}

}  // namespace

void RummyJsonParser::handleRummyGameData(const rapidjson::Value& document) {
    // The cast gives null both when no view is open and when the open one belongs to another game,
    // so one test covers the two.
    auto* view = dynamic_cast<RummyGameView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER RUMMY");
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    dispatch(document, view);
}

void RummyJsonParser::dispatch(const rapidjson::Value& document, RummyGameView* view) {
    if (view == nullptr || !document.IsObject()) return;
    const std::string evt = JsonUtil::getString(document, "evt");
    // Logged before the lookup, so events without a handler show up in the log too.
    engine::log("\n\n*** evt RUMMY GAME DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    if (row == handlers().end()) return;
    row->second(document, view);
}
