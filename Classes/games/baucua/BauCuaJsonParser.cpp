/*
 * Routes each Bau Cua game message to the handler named by its "evt" and turns its fields into
 * calls on the current BauCuaView. Handlers with required keys or a "data" text check them before
 * they touch the view, so a message that fails the check changes nothing. They also look after the
 * round flags: three of the table snapshots clear isStartSeen and isFinishSeen, and a startgame
 * that repeats during betting is stopped by the first of them.
 */
#include "games/baucua/BauCuaJsonParser.h"

#include <string>
#include <unordered_map>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "games/baucua/BauCuaView.h"
#include "games/baucua/rules/BauCuaRules.h"
#include "platform/JsonUtil.h"
#include "table/GameMessage.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, BauCuaView*);
using gamemessage::Kind;
constexpr const char* kGame = "baucua";
bool need(const rapidjson::Value& doc, gamemessage::Keys keys) { return gamemessage::need(kGame, doc, keys); }

const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &BauCuaJsonParser::handleVtable},   {"rjtable", &BauCuaJsonParser::handleRjtable},
        {"ctable", &BauCuaJsonParser::handleCtable},   {"stable", &BauCuaJsonParser::handleStable},
        {"cctable", &BauCuaJsonParser::handleCCtable}, {"jtable", &BauCuaJsonParser::handleJtable},
        {"ltable", &BauCuaJsonParser::handleLtable},   {"bet", &BauCuaJsonParser::handleBet},
        {"unbet", &BauCuaJsonParser::handleUnbet},     {"startgame", &BauCuaJsonParser::handleStartGame},
        {"finish", &BauCuaJsonParser::handleFinish},   {"am", &BauCuaJsonParser::handleMoney},
        {"tip", &BauCuaJsonParser::handleTip},
    };
    return table;
}

}  // namespace

void BauCuaJsonParser::handleBauCuaGameData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    auto* view = dynamic_cast<BauCuaView*>(GameUIManager::getInstance()->gameView.get());
    // The cast gives null both with no view open and with another game's view. A finish dropped
    // here never reaches gameEnd, whose last step ends the hold on the event queue, so TableEvents
    // is given the message instead.
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER BAU CUA");
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    const auto row = handlers().find(evt);
    if (row == handlers().end()) return;
    row->second(document, view);
}

void BauCuaJsonParser::handleVtable(const Doc& doc, BauCuaView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->isFinishSeen = false;  // the snapshot is the round as it stands
    view->isStartSeen = false;
    view->gameState = 2;
    view->handleVtable(data);
}

void BauCuaJsonParser::handleRjtable(const Doc& doc, BauCuaView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->isFinishSeen = false;  // the snapshot is the round as it stands
    view->isStartSeen = false;
    view->handleRjtable(data);
}

void BauCuaJsonParser::handleCtable(const Doc& doc, BauCuaView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    // The view may refuse the table; the check comes before gameState is reset, so a refused one
    // leaves the round alone.
    if (!view->acceptsCreatedTable(data)) return;
    view->gameState = 0;
    view->handleCtable(data);
}

void BauCuaJsonParser::handleStable(const Doc& doc, BauCuaView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->isFinishSeen = false;  // the snapshot is the round as it stands
    view->isStartSeen = false;
    view->handleStable(data);
    // Joining during betting: timeTurn, read after the view has taken the snapshot, is counted in
    // full, since no opening steps are played here, whereas startgame takes 6 s off. The start
    // time must be set before the countdown runs.
    if (view->timeTurn > 0) {
        view->setTimeStart(view->timeTurn);
        view->startCountDown();
        view->updatebetmoney();
        // The round's betting time runs: its start has been seen.
        view->isStartSeen = true;
    }
}

void BauCuaJsonParser::handleCCtable(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->handleCCtable(JsonUtil::getString(doc, "Name"));
}

void BauCuaJsonParser::handleJtable(const Doc& doc, BauCuaView* view) {
    rapidjson::Document data;
    if (!gamemessage::data(kGame, doc, data, false)) return;
    view->handleJtable(data);
}

void BauCuaJsonParser::handleLtable(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->handleLtable(JsonUtil::getString(doc, "Name"), JsonUtil::getString(doc, "message"),
                       JsonUtil::getInt(doc, "errorCode"));
}

void BauCuaJsonParser::handleBet(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"Num", Kind::Text}, {"M", Kind::Text}})) return;
    // A bet for a name with no seat is dropped. Num and M are lists in text form, split here and
    // joined into gate and amount pairs in onBet.
    Player* seat = view->getPlayer(JsonUtil::getString(doc, "N"));
    if (seat == nullptr) return;
    view->onBet(seat, BauCuaRules::splitList(JsonUtil::getString(doc, "Num")),
                BauCuaRules::splitList(JsonUtil::getString(doc, "M")));
}

void BauCuaJsonParser::handleUnbet(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"N", Kind::Text}})) return;
    view->unBet(JsonUtil::getString(doc, "N"));
}

void BauCuaJsonParser::handleStartGame(const Doc& doc, BauCuaView* view) {
    if (view->isStartSeen) {
        // A repeat while the round's betting runs would wipe its bets.
        engine::log("baucua startgame ignored: this round has started");
        return;
    }
    view->gameState = 1;
    // Without a numeric time 23 is used. Six seconds come off for the opening steps, so 23 counts
    // from 17 and 30 from 24.
    view->timeTurn = JsonUtil::isNumber(doc, "time") ? JsonUtil::getInt(doc, "time") : 23;
    view->setTimeStart(view->timeTurn - 6);
    view->gameStart();
}

void BauCuaJsonParser::handleFinish(const Doc& doc, BauCuaView* view) {
    GamePlayManager* session = GamePlayManager::getInstance();
    // The 20 s hold goes on the queue's front entry, and an empty queue gets an entry first
    // because front() needs one. It is set before gameEnd, which on a repeated finish either keeps
    // or releases it.
    if (session->listDelayEvt.empty()) session->listDelayEvt.emplace_back(0.f);
    session->listDelayEvt.front().timeDelay = 20.f;
    view->gameEnd(doc);
}

void BauCuaJsonParser::handleMoney(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"M", Kind::Integer}})) return;
    view->congTienAm(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "M"));
}

void BauCuaJsonParser::handleTip(const Doc& doc, BauCuaView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"AGTip", Kind::Integer}})) return;
    view->tipDealer(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "AGTip"));
}
