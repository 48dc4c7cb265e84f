/*
 * Hands one parsed game message to the open Binh table: handleBinhGameData finds the view, looks
 * the "evt" text up in a table of functions and calls the match with the whole message and the
 * view. A handler then checks or parses what it needs and passes plain values or the parsed
 * payload on to the view. Handlers keep nothing between messages; what lasts sits in the view and
 * in the shared delay queue, whose hold "finish" sets. To support another event, add a function
 * with the Handler signature and a row in handlers().
 */
#include "games/binh/BinhJsonParser.h"

#include <string>
#include <unordered_map>

#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "games/binh/BinhGameView.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "table/GameMessage.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, BinhGameView*);

constexpr float kFinishHold = 50.0f;

void dropped(const rapidjson::Value& doc, const char* why) { gamemessage::dropped("binh", doc, why); }

// wantArray names the shape the caller can use: lc and finish ask for an array, the other callers
// for an object. The caller must return on false, as out then holds nothing to read.
bool data(const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    return gamemessage::data("binh", doc, out, wantArray);
}

// The outer "Name" text; false (logged) when it is missing or not a text.
bool name(const rapidjson::Value& doc, std::string& out) {
    if (!JsonUtil::isString(doc, "Name")) {
        dropped(doc, "\"Name\" missing or not a text");
        return false;
    }
    out = JsonUtil::getString(doc, "Name");
    return true;
}

// hasResult is read after handleVtable, so the test sees whatever that call left in the view. With
// a result on show, the hand is not set up and no countdown starts.
void vtable(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (!data(doc, d, false)) return;
    view->handleVtable(d);
    if (view->hasResult) return;
    view->initPlayerCard();
    view->countDown(JsonUtil::getInt(d, "T"));
}

void rjtable(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (!data(doc, d, false)) return;
    view->handleRjtable(d);
    if (view->hasResult) return;
    view->initPlayerCard();
    // The value is widened to 64 bits before the subtraction, so a "T" near the lowest int cannot
    // overflow. A "T" of 60 counts down from 55.
    view->countDown(static_cast<int64_t>(JsonUtil::getInt(d, "T")) - 5);
    // Null stands for the sender because no button was tapped; the step comes last, after
    // initPlayerCard has run.
    view->onXepLaiClick(nullptr);
}

void ctable(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (data(doc, d, false)) view->handleCtable(d);
}

void stable(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (data(doc, d, false)) view->handleStable(d);
}

void jtable(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (data(doc, d, false)) view->handleJtable(d);
}

void rtable(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (name(doc, n)) view->setReadyForPlayer(n);
}

void cctable(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (name(doc, n)) view->handleCCtable(n);
}

// Only "Name" is required here. A missing "message" becomes an empty text and a missing
// "errorCode" becomes 0, so a plain leave still reaches the view.
void ltable(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (!name(doc, n)) return;
    const std::string message = JsonUtil::isString(doc, "message") ? JsonUtil::getString(doc, "message") : "";
    const int errorCode = JsonUtil::isNumber(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    view->handleLtable(n, message, errorCode);
    // The view may be gone when the local player left.
    if (GameUIManager::getInstance()->gameView.get() != view) return;
    if (view->players.size() <= 1) view->stopCountDownStart();
}

void countdowntostart(const rapidjson::Value& doc, BinhGameView* view) {
    if (!JsonUtil::isString(doc, "data")) {
        dropped(doc, "\"data\" missing or not a text");
        return;
    }
    // "data" is a bare number sent as text here, such as "10", so it is converted directly instead
    // of going through the JSON parse that data() does.
    view->countDownStart(StringUtil::stringToInt(JsonUtil::getString(doc, "data")));
}

void lc(const rapidjson::Value& doc, BinhGameView* view) {
    rapidjson::Document d;
    if (!data(doc, d, true)) return;
    view->gameState = 1;
    view->handleBeforeStartGame();
    // The turn time comes from the outer message, since the parsed payload is an array and has no
    // keys. It is stored before startGame, so that call can already use it.
    view->timeTurn = JsonUtil::getInt(doc, "T");
    view->startGame(d);
}

void finish(const rapidjson::Value& doc, BinhGameView* view) {
    std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
    rapidjson::Document d;
    if (!data(doc, d, true)) {
        // No result plays from this one: the hold its arrival set ends now,
        // or with the result already playing.
        DelayEvtQueue::hold(queue, view->getActionByTag(BinhGameView::kResultTag) != nullptr ? kFinishHold : 0.f);
        return;
    }
    // The hold is set before finishGame runs. The other way round, it would overwrite any change
    // finishGame itself makes to the queue's hold.
    DelayEvtQueue::hold(queue, kFinishHold);
    view->finishGame(d);
}

// The chat bubble is shown on arrival already: nothing more here.
void chattable(const rapidjson::Value&, BinhGameView*) {}

// The keys here are "N" and "M", so name() does not fit. The amount is read as 64 bits, because
// sums above 2147483647 would not fit an int.
void am(const rapidjson::Value& doc, BinhGameView* view) {
    if (!JsonUtil::isString(doc, "N") || !JsonUtil::isNumber(doc, "M")) {
        dropped(doc, "\"N\" or \"M\" missing or of another type");
        return;
    }
    view->congTienAm(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "M"));
}

void declare(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (name(doc, n)) view->declareResponse(n);
}

void fsc(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (name(doc, n)) view->soBaiResponse(n);
}

void ufsc(const rapidjson::Value& doc, BinhGameView* view) {
    std::string n;
    if (name(doc, n)) view->xepLaiResponse(n);
}

// Built once, on the first message, and then shared. Names must match exactly, including case.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &vtable},   {"rjtable", &rjtable}, {"ctable", &ctable},
        {"stable", &stable},   {"jtable", &jtable},   {"rtable", &rtable},
        {"cctable", &cctable}, {"ltable", &ltable},   {"countdowntostart", &countdowntostart},
        {"lc", &lc},           {"finish", &finish},   {"chattable", &chattable},
        {"am", &am},           {"declare", &declare}, {"fsc", &fsc},
        {"ufsc", &ufsc},
    };
    return table;
}

}  // namespace

void BinhJsonParser::handleBinhGameData(const rapidjson::Value& document) {
    // The cast gives null both when no game view is open and when the open one belongs to another
    // game. Either way no handler runs, and the message goes to releaseDroppedFinish instead.
    auto* view = dynamic_cast<BinhGameView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER BINH");
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("\n\n*** evt BINH GAME DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    // An unknown event ends here without an error; the log line above has already shown its name.
    if (row == handlers().end()) return;
    row->second(document, view);
}
