/*
 * Routes one Bohn message to a single handler, picked by matching its evt text against the rows of
 * a constant table. The entry point first finds the open table screen, so a handler receives a
 * view that is not null. Most handlers check or unpack the message and then call the view; some
 * events carry their fields at the top level, others in JSON text under "data" that has to be
 * parsed first. A failed check ends the handler before the view is touched.
 */
#include "games/bohn/BohnJsonParser.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "games/bohn/BohnGameView.h"
#include "games/bohn/rules/BohnRules.h"
#include "platform/JsonUtil.h"
#include "table/GameMessage.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Doc = rapidjson::Value;
using Handler = void (*)(const Doc&, BohnGameView*);
using gamemessage::Kind;
bool need(const Doc& doc, gamemessage::Keys keys) { return gamemessage::need("bohn", doc, keys); }

// The caller owns out, and the values handed to the view live in it, so it has to stay in scope
// until the view call returns.
bool dataDocument(const Doc& doc, rapidjson::Document& out, bool wantArray) {
    return gamemessage::data("bohn", doc, out, wantArray);
}

// The whole-number codes of a card list; false (logged) for another kind of
// entry or a length outside 1..max.
bool codes(const Doc& doc, const char* key, size_t max, std::vector<int>& out) {
    const rapidjson::Value* list = JsonUtil::getArray(doc, key);
    const size_t n = JsonUtil::size(list);
    if (list == nullptr || n == 0 || n > max) {
        engine::log("bohn %s dropped: \"%s\" is not a list of 1 to %zu cards", JsonUtil::getString(doc, "evt").c_str(),
                    key, max);
        return false;
    }
    out.clear();
    for (size_t i = 0; i < n; ++i) {
        const rapidjson::Value* v = JsonUtil::at(list, i);
        // IsInt tests the stored type, so 5.0 is refused although its value is whole.
        if (v == nullptr || !v->IsInt()) {
            engine::log("bohn %s dropped: a card of \"%s\" is not a whole number",
                        JsonUtil::getString(doc, "evt").c_str(), key);
            return false;
        }
        out.push_back(v->GetInt());
    }
    return true;
}

// Has the same effect as an evt without a row; its rows mark events that are known and need no
// action.
void nothing(const Doc&, BohnGameView*) {}

// The parsed result is thrown away, so a bad "data" text shows up in the log at most and the view
// is not called.
void parsedThenNothing(const Doc& doc, BohnGameView*) {
    rapidjson::Document data;
    dataDocument(doc, data, false);
}

void ctable(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    if (dataDocument(doc, data, false)) view->handleCtable(data);
}
void stable(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    if (dataDocument(doc, data, false)) view->handleStable(data);
}
void jtable(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    if (dataDocument(doc, data, false)) view->handleJtable(data);
}
void vtable(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    if (dataDocument(doc, data, false)) view->handleVtable(data);
}
void timeToStart(const Doc& doc, BohnGameView* view) {
    view->handleTimeToStart(JsonUtil::getString(doc, "data"));
}
void rtable(const Doc& doc, BohnGameView* view) {
    if (need(doc, {{"Name", Kind::Text}})) view->setReadyForPlayer(JsonUtil::getString(doc, "Name"));
}
// Only the name is required. A message or errorCode that is absent or of another type becomes ""
// or 0, so the view still hears of the event.
void ltable(const Doc& doc, BohnGameView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    const std::string message = JsonUtil::isString(doc, "message") ? JsonUtil::getString(doc, "message") : "";
    const int errorCode = JsonUtil::isNumber(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    view->handleLtable(JsonUtil::getString(doc, "Name"), message, errorCode);
}
void lc(const Doc& doc, BohnGameView* view) {
    std::vector<int> arr;
    // The limit is 3 although a deal has two cards: lists of one or three pass here and get the
    // clearer log line below, while empty or longer ones stop in codes().
    if (!codes(doc, "arr", 3, arr)) return;
    if (arr.size() != 2) {
        engine::log("bohn lc dropped: a deal is two cards");
        return;
    }
    view->handleChiabai(arr, JsonUtil::getInt(doc, "deckCount"), JsonUtil::getString(doc, "nextTurn"));
}
void startBet(const Doc& doc, BohnGameView* view) {
    view->handleBeforeStartGame();
    view->handleStartBet(JsonUtil::getString(doc, "data"));
}
// Reads the names and amount from the message itself, whereas acceptBet finds the same keys inside
// the parsed "data".
void makeBet(const Doc& doc, BohnGameView* view) {
    if (!need(doc, {{"makeBet", Kind::Text}, {"recvBet", Kind::Text}, {"amount", Kind::Integer}})) return;
    // Kept at 64 bits until it is checked: cut to 32 bits, 4294967297 would turn into 1 and pass
    // as a valid multiplier.
    const int64_t amount = JsonUtil::getInt64(doc, "amount");
    if (!bohn::validMultiplier(amount)) {
        engine::log("bohn make_bet dropped: amount %lld is not 1 or 2", static_cast<long long>(amount));
        return;
    }
    view->handleMakeBet(JsonUtil::getString(doc, "makeBet"), JsonUtil::getString(doc, "recvBet"), amount);
}
void acceptBet(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    if (!need(data, {{"makeBet", Kind::Text}, {"recvBet", Kind::Text}, {"amount", Kind::Integer}})) return;
    const int64_t amount = JsonUtil::getInt64(data, "amount");
    if (!bohn::validMultiplier(amount)) {
        engine::log("bohn accept_bet dropped: amount %lld is not 1 or 2", static_cast<long long>(amount));
        return;
    }
    view->handleAcceptBet(JsonUtil::getString(data, "makeBet"), JsonUtil::getString(data, "recvBet"), amount);
}
// The "data" text is parsed only to prove that it holds an array; the view is given the raw text.
// The betResolve list sits in the outer message, not in "data".
void finish(const Doc& doc, BohnGameView* view) {
    rapidjson::Document data;
    const bool ok = dataDocument(doc, data, true);
    const rapidjson::Value* resolve = JsonUtil::getArray(doc, "betResolve");
    if (!ok) {
        // The arrival path held later packets for this result; none comes.
        DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
        return;
    }
    // Stands in for a missing betResolve, so the view gets an empty list. It is static, so the
    // reference stays valid after this call.
    static const rapidjson::Value kEmpty(rapidjson::kArrayType);
    view->handeOnFinish(JsonUtil::getString(doc, "data"), JsonUtil::getString(doc, "winnerName"),
                        JsonUtil::getInt64(doc, "potWin"), resolve != nullptr ? *resolve : kEmpty);
}
// Unlike lc, takes one to three cards. The name check runs first, and the cards are not looked at
// if it fails.
void hasVevi(const Doc& doc, BohnGameView* view) {
    std::vector<int> arr;
    if (!need(doc, {{"nextTurn", Kind::Text}}) || !codes(doc, "arr", 3, arr)) return;
    view->handleHasVevi(arr, JsonUtil::getString(doc, "nextTurn"));
}
void drawCard(const Doc& doc, BohnGameView* view) { view->handleCheckDrawThirdCard(JsonUtil::getString(doc, "data")); }
void bc(const Doc& doc, BohnGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"C", Kind::Integer}})) return;
    const int64_t code = JsonUtil::getInt64(doc, "C");
    // Bounds the value before the cast to int, where 4294967301 could otherwise come out as 5. The
    // range is wider than the card codes 1 to 52, so the view can still receive numbers that are
    // no card.
    if (code > 1000 || code < -1000) {
        engine::log("bohn bc dropped: card %lld", static_cast<long long>(code));
        return;
    }
    view->handleShowThirdCard(JsonUtil::getString(doc, "N"), static_cast<int>(code));
}
void stopCountdown(const Doc&, BohnGameView* view) { view->handleStopCountDown(); }
void am(const Doc& doc, BohnGameView* view) {
    if (need(doc, {{"N", Kind::Text}, {"M", Kind::Integer}}))
        view->handleCongTienAm(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "M"));
}

// A new event needs a function with the Handler signature and a row in the table below.
struct Row {
    const char* evt;
    Handler handler;
};

// Tested in this order; the first match wins.
constexpr Row kRows[] = {
    {"ctable", &ctable},
    {"rjtable", &parsedThenNothing},
    {"stable", &stable},
    {"jtable", &jtable},
    {"vtable", &vtable},
    {"timeToStart", &timeToStart},
    {"schat", &nothing},
    {"rtable", &rtable},
    {"ltable", &ltable},
    {"cctable", &nothing},
    {"lc", &lc},
    {"start_bet", &startBet},
    {"make_bet", &makeBet},
    {"accept_bet", &acceptBet},
    {"finish", &finish},
    {"has_Vevi", &hasVevi},
    {"draw_card", &drawCard},
    {"bc", &bc},
    {"stop_countdown", &stopCountdown},
    {"am", &am},
};

}  // namespace

void BohnJsonParser::handleBohnGameData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    // The cast gives null both when no view is open and when the open one belongs to another game.
    auto* view = dynamic_cast<BohnGameView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER BOHN");
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    engine::log("\n\n*** evt BOHN GAME DATA %s***\n\n", evt.c_str());
    // The comparison is exact and case-sensitive, as in "has_Vevi". An evt without a row, or an
    // empty one, falls out of the loop with only the log line above.
    for (const Row& row : kRows) {
        if (evt == row.evt) {
            row.handler(document, view);
            return;
        }
    }
}
