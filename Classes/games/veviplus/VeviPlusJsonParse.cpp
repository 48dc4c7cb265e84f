/*
 * Turns each server message for the table into calls on the open game view. The "evt" name selects
 * a handler from a fixed table; the handler checks the fields it needs, converts times and scores,
 * and then calls the view or the shared HouseDealerRound helpers. No state is kept here: round
 * flags, the wait time and the game state live in the view. A round normally comes as
 * "startdealer", "bm" for bets, "lc" for the deal, "bc" for draws and "finish", and several
 * handlers rely on what the earlier ones left in the view.
 */
#include "games/veviplus/VeviPlusJsonParse.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRules.h"
#include "platform/JsonUtil.h"
#include "table/GameMessage.h"
#include "table/HouseDealerRound.h"
#include "table/Player.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, VeviPlusGameView*);
using gamemessage::Kind;
// Handlers return when this is false, before they change the view, so an incomplete message leaves
// the table as it was.
bool need(const rapidjson::Value& doc, gamemessage::Keys keys) { return gamemessage::need("veviplus", doc, keys); }

// Reads the message's inner data into out, which the caller must own for as long as it uses the
// values. wantArray chooses between a list and an object.
bool dataDocument(const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    return HouseDealerRound::data(VeviPlusGameView::houseGame(), doc, out, wantArray);
}

// An upper limit of one hour, so a huge time still fits an int after the conversion.
constexpr int kMaxSeconds = 3600;

// Milliseconds of key to whole seconds (truncating), within 0..kMaxSeconds.
int seconds(const rapidjson::Value& doc, const char* key, int def) {
    // A missing or non-numeric field gives def as it is, without the limits. Otherwise 12500 gives
    // 12, -500 gives 0 and 5000000 gives 3600.
    if (!JsonUtil::isNumber(doc, key)) return def;
    const int64_t s = JsonUtil::getInt64(doc, key) / 1000;
    return static_cast<int>(std::clamp<int64_t>(s, 0, kMaxSeconds));
}

// For events that are known but change nothing at this table.
void nothing(const rapidjson::Value&, VeviPlusGameView*) {}

void readyRow(const rapidjson::Value& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->setReadyForPlayer(JsonUtil::getString(doc, "Name"));
}
void newHostRow(const rapidjson::Value& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->handleCCtable(JsonUtil::getString(doc, "Name"));
}
// A time of 12000 starts the clock at 7, and 3000 starts it at 0.
void timeToStartRow(const rapidjson::Value& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"time", Kind::Number}})) return;
    // Five seconds less than the server's time, never below zero.
    view->setTimeStart(1, std::max(seconds(doc, "time", 0) - 5, 0));
}
void bankerTakeCardRow(const rapidjson::Value& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"time", Kind::Number}})) return;
    view->setTurnDealer(seconds(doc, "time", 0));
}

// Built on the first message and kept. The names are compared exactly, upper and lower case
// included.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &nothing},
        {"rjtable", &nothing},
        {"cc", &nothing},
        {"ctable", &VeviPlusJsonParse::handleVeviPlusCreateTable},
        {"stable", &VeviPlusJsonParse::handleVeviPlusReadyTable},
        {"jtable", &VeviPlusJsonParse::handleVeviPlusJoinTable},
        {"ltable", &VeviPlusJsonParse::handleVeviPlusLeaveTable},
        {"rtable", &readyRow},
        {"lc", &VeviPlusJsonParse::handleVeviPlusStartGame},
        {"bm", &VeviPlusJsonParse::handlerVeviPlusDatCuoc},
        {"bc", &VeviPlusJsonParse::handlerVeviPlusBocBai},
        {"finish", &VeviPlusJsonParse::handlerVeviPlusFinish},
        {"cctable", &newHostRow},
        {"chattable", &VeviPlusJsonParse::chatTableEvt},
        {"am", &VeviPlusJsonParse::handlerVeviPlusUpdateMony},
        {"uag", &VeviPlusJsonParse::handlerVeviPlusUAG},
        {"tip", &VeviPlusJsonParse::handlerVeviPlusTipDealer},
        {"startdealer", &VeviPlusJsonParse::handlerVeviPlusStartDealer},
        {"pokpok", &VeviPlusJsonParse::handlerVeviPlusPokPok},
        {"sgame", &VeviPlusJsonParse::handlerVeviPlusBeforeStart},
        {"timeout", &VeviPlusJsonParse::handleVeviPlusTimeOut},
        {"timeToStart", &timeToStartRow},
        {"bankerTakeCard", &bankerTakeCardRow},
    };
    return table;
}

}  // namespace

void VeviPlusJsonParse::handleVeviPlusData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("VeviPlusJsonParse: evt %s", evt.c_str());
    // The cast also gives nullptr when the open view belongs to another game, so a late message
    // cannot reach the wrong table.
    auto* view = dynamic_cast<VeviPlusGameView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER VEVIPLUS");
        // A result that no view will show is still handed on here before the message is dropped.
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    const auto row = handlers().find(evt);
    // An unknown event is ignored.
    if (row == handlers().end()) return;
    row->second(document, view);
}

void VeviPlusJsonParse::handleVeviPlusCreateTable(const Doc& doc, VeviPlusGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Asked before anything is touched, so a refused table leaves the running round alone.
    if (!view->acceptsCreatedTable(data)) return;
    view->endRoundInFlight();
    view->gameState = 0;
    view->handleCtable(data);
    // The current wait time serves as the default, so a message without one keeps it.
    view->waitTime = seconds(data, "waitTime", view->waitTime);
    view->writeJoinLine();
}

void VeviPlusJsonParse::handleVeviPlusReadyTable(const Doc& doc, VeviPlusGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Must come before clearTable: closing a squeeze writes to slot 0, which the clearing then
    // wipes, and clearPending is still needed to tell whether the round has already moved on.
    view->endRoundInFlight();
    // The table as it stands: the round on show ends with its bets.
    view->clearTable();
    view->handleStable(data);
    view->waitTime = seconds(data, "waitTime", view->waitTime);
    if (view->btnTip != nullptr) view->btnTip->setEnabled(true);
    // The join line is written only if it is not there yet, since this message can come more than
    // once.
    if (!view->isShowTextJoin) view->writeJoinLine();
}

void VeviPlusJsonParse::handleVeviPlusJoinTable(const Doc& doc, VeviPlusGameView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->handleJtable(data);
}

// Only the name is required. Without a message or an error code the view gets an empty text and 0.
void VeviPlusJsonParse::handleVeviPlusLeaveTable(const Doc& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    const std::string message = JsonUtil::isString(doc, "message") ? JsonUtil::getString(doc, "message") : "";
    const int errorCode = JsonUtil::isNumber(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    view->handleLtable(JsonUtil::getString(doc, "Name"), message, errorCode);
}

void VeviPlusJsonParse::handleVeviPlusStartGame(const Doc& doc, VeviPlusGameView* view) {
    // This check is what allows the array pointer to be dereferenced below.
    if (!need(doc, {{"arr", Kind::Array}, {"rate", Kind::Number}, {"score", Kind::Number}})) return;
    view->timeCountDown = seconds(doc, "T", 0);
    view->gameState = 1;
    // The round opened at "startdealer": its bets stand at its places.
    view->handleBeforeStartGame(false);
    view->startGame(*JsonUtil::getArray(doc, "arr"), JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "score"));
}

// The amount is read as 64 bits, the width datCuoc works with.
void VeviPlusJsonParse::handlerVeviPlusDatCuoc(const Doc& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"AG", Kind::Number}})) return;
    view->datCuoc(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "AG"));
}

void VeviPlusJsonParse::handlerVeviPlusChiaThem(const Doc&, VeviPlusGameView*) {}

// The score is mapped here because bocBai passes it on to the hand's result unchanged.
void VeviPlusJsonParse::handlerVeviPlusBocBai(const Doc& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"rate", Kind::Number}, {"C", Kind::Number}, {"score", Kind::Number}})) return;
    view->bocBai(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "C"),
                 tinhDiem2(JsonUtil::getInt(doc, "score")));
}

void VeviPlusJsonParse::handlerVeviPlusFinish(const Doc& doc, VeviPlusGameView* view) {
    // isFinishSeen belongs to the view and is reset by beforeStartGame and startGame, so it covers
    // a single round.
    HouseDealerRound::finish(VeviPlusGameView::houseGame(), doc, view, view->isFinishSeen,
                             [view](const rapidjson::Value& rows) { view->onFinish(rows); });
}

void VeviPlusJsonParse::handlerVeviPlusUpdateMony(const Doc& doc, VeviPlusGameView* view) {
    HouseDealerRound::addMoney(VeviPlusGameView::houseGame(), doc, view);
}

void VeviPlusJsonParse::handlerVeviPlusUAG(const Doc& doc, VeviPlusGameView* view) {
    HouseDealerRound::setMoneys(VeviPlusGameView::houseGame(), doc, view);
}

void VeviPlusJsonParse::handlerVeviPlusTipDealer(const Doc& doc, VeviPlusGameView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"AGTip", Kind::Number}})) return;
    // A 64-bit amount: a large tip is not cut short.
    view->tipDealer(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "AGTip"));
}

// Nothing is checked here; beforeStartGame reads only "T" and never goes below zero seconds.
void VeviPlusJsonParse::handlerVeviPlusStartDealer(const Doc& doc, VeviPlusGameView* view) {
    view->beforeStartGame(doc);
}

// Only stores the pok hands in the view by name; no card is turned over here. Dereferencing "arr"
// relies on forEachPok handing over items that have that list.
void VeviPlusJsonParse::handlerVeviPlusPokPok(const Doc& doc, VeviPlusGameView* view) {
    HouseDealerRound::forEachPok(VeviPlusGameView::houseGame(), doc, [view](const rapidjson::Value& item) {
        view->addPlayerVevi(JsonUtil::getString(item, "N"), JsonUtil::getInt(item, "score"),
                            JsonUtil::getInt(item, "rate"), *JsonUtil::getArray(item, "arr"));
    });
}

void VeviPlusJsonParse::handlerVeviPlusBeforeStart(const Doc&, VeviPlusGameView* view) {
    if (view->btnStart != nullptr) view->btnStart->setVisible(false);
}

// The server's time-out starts the draw phase. Repeats are harmless, as the view starts its clock
// once a deal.
void VeviPlusJsonParse::handleVeviPlusTimeOut(const Doc&, VeviPlusGameView* view) { view->setTurnReceiveCard(); }

void VeviPlusJsonParse::chatTableEvt(const Doc&, VeviPlusGameView*) {}
