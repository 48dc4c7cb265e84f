/*
 * Routes each table message to one small handler that drives the open BoogyiView. handleBoogyiData
 * finds the view, looks up "evt" in a fixed table and calls the matching function, which either
 * reads fields straight from the message or first unpacks the payload under "data". The handlers
 * share state through the view: the table snapshots write gameState, and the dealing handlers
 * later read it to tell a watcher from a seated player. The result handler also touches the
 * delayed-event queue, which it must hold or release on each path.
 */
#include "games/boogyi/HandlerBoogyiData.h"

#include <string>
#include <unordered_map>

#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "games/boogyi/BoogyiView.h"
#include "platform/JsonUtil.h"
#include "table/ChatHistory.h"
#include "table/GameMessage.h"
#include "table/Player.h"
#include "table/TableEvents.h"
#include "table/rules/EmoteCodes.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, BoogyiView*);

constexpr float kFinishHold = 5.0f;
constexpr float kTipThanksDelay = 6.69f;

// On false the handlers return before changing the view. On true, out is the caller's local
// document and dies with the handler, so anything the view keeps from it must be copied.
bool dataDocument(const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    return gamemessage::data("boogyi", doc, out, wantArray);
}

// The seconds a round message carries as text in "data".
int dataSeconds(const rapidjson::Value& doc) { return StringUtil::stringToInt(JsonUtil::getString(doc, "data")); }

// A chat field: a text, a number read as its decimal text, or absent/null
// (empty). False for any other type.
bool chatText(const rapidjson::Value& message, const char* key, std::string& out) {
    // Clearing first is what makes an absent or null field come back as empty text with a true
    // result.
    out.clear();
    const rapidjson::Value* v = JsonUtil::member(message, key);
    if (v == nullptr || v->IsNull()) return true;
    if (v->IsString()) {
        out = JsonUtil::asString(v);
        return true;
    }
    // A numeric name such as 1205 becomes "1205", so it can be used for the seat lookup like a
    // textual one.
    if (v->IsNumber()) {
        out = JsonUtil::toString(*v);
        return true;
    }
    return false;
}

void ctable(const rapidjson::Value& doc, BoogyiView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Checked before anything is written, so a refused table leaves gameState and the info lines
    // as they were.
    if (!view->acceptsCreatedTable(data)) return;
    view->gameState = 0;
    view->handleCtable(data);
    view->setInfoTable();
    view->setInfoBanher(JsonUtil::getString(data, "ownerName"));
}

void rjtable(const rapidjson::Value& doc, BoogyiView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Set before handleRjtable so that call already runs with state 1; ctable and vtable keep the
    // same order.
    view->gameState = 1;
    view->handleRjtable(data);
    view->setInfoTable();
    view->setInfoBanher(JsonUtil::getString(data, "ownerName"));
}

// Unlike ctable, rjtable and vtable, this leaves gameState untouched, so the value set earlier
// stays in force.
void stable(const rapidjson::Value& doc, BoogyiView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->handleStable(data);
    view->setInfoTable();
    view->setInfoBanher(JsonUtil::getString(data, "ownerName"));
    view->writeWelcomeLine();
}

void jtable(const rapidjson::Value& doc, BoogyiView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->handleJtable(data);
    view->setInfoTable();
    // The chat log may not exist; the new player is still handled and only the join line is
    // skipped.
    if (view->chatHistory != nullptr)
        view->chatHistory->addAleftChat(view->fmt("txt_join_pok", {JsonUtil::getString(data, "N")}));
}

void vtable(const rapidjson::Value& doc, BoogyiView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // State 2 marks a watcher: dealcard acts only in this state, and lc refuses it.
    view->gameState = 2;
    view->handleVtable(data);
    view->setInfoTable();
    view->setInfoBanher(JsonUtil::getString(data, "ownerName"));
    view->writeWelcomeLine();
}

// Keeps "schat" a known event that changes nothing on the view.
void nothing(const rapidjson::Value&, BoogyiView*) {}

void rtable(const rapidjson::Value& doc, BoogyiView* view) { view->setReadyForPlayer(JsonUtil::getString(doc, "Name")); }

void ltable(const rapidjson::Value& doc, BoogyiView* view) {
    view->handleLtable(JsonUtil::getString(doc, "Name"), JsonUtil::getString(doc, "message"),
                       JsonUtil::getInt(doc, "errorCode"));
}

// The owner's name comes from the message's own "Name" here, not from "ownerName" inside "data" as
// in the table snapshots.
void cctable(const rapidjson::Value& doc, BoogyiView* view) { view->setInfoBanher(JsonUtil::getString(doc, "Name")); }

// The first argument of setTimeStart tells the countdowns apart: 1 before the start, 2 for
// betting, 3 for arranging. Old cards are cleared before the first one begins.
void timeToStart(const rapidjson::Value& doc, BoogyiView* view) {
    view->clearAllCard();
    view->setTimeStart(1, dataSeconds(doc));
}

void stopCountdown(const rapidjson::Value&, BoogyiView* view) { view->handleStopCountDown(); }

void startBet(const rapidjson::Value& doc, BoogyiView* view) {
    view->beforeStartGame();
    view->setTimeStart(2, dataSeconds(doc));
}

void startSort(const rapidjson::Value& doc, BoogyiView* view) {
    // A second shorter; nothing left to count below zero.
    const int seconds = dataSeconds(doc);
    // A text of "20" counts from 19, while "1" and "0" both count from 0.
    view->setTimeStart(3, seconds > 0 ? seconds - 1 : 0);
}

// Only a watcher's table deals on this message; a seated player's deal starts from lc, which
// brings the actual cards.
void dealcard(const rapidjson::Value&, BoogyiView* view) {
    if (view->gameState == 2) view->chiabaiView();
}

void lc(const rapidjson::Value& doc, BoogyiView* view) {
    const rapidjson::Value* arr = JsonUtil::getArray(doc, "arr");
    if (arr == nullptr) {
        engine::log("boogyi lc dropped: no card list \"arr\"");
        return;
    }
    // "lc" with no local seat (a watcher) deals nothing.
    if (view->myPlayer == nullptr || view->gameState == 2) {
        engine::log("boogyi lc ignored: no local seat");
        return;
    }
    // The array still belongs to the incoming message, so it is valid only as long as that message
    // is.
    view->startGame(*arr);
}

void makeBet(const rapidjson::Value& doc, BoogyiView* view) {
    view->datCuoc(JsonUtil::getString(doc, "playerName"), JsonUtil::getInt64(doc, "amount"));
}

void sort(const rapidjson::Value&, BoogyiView* view) {
    // Arranging is over: an overlay not yet open stays closed.
    RoundSteps::cancel(view, BoogyiView::kSortOpenTag);
    // Cancelling the pending opening does not touch an overlay that is already up, so the
    // countdown, the overlay and the button are each reset as well.
    view->timeCountDown = 0;
    view->hideSortLayer();
    if (view->btnReSort != nullptr) view->btnReSort->setVisible(false);
}

// The hold is placed before any check, so each early return has to release it; a new exit added
// here must do the same. When the result is accepted, the hold is still in place as finishGame
// starts.
void finish(const rapidjson::Value& doc, BoogyiView* view) {
    // A reference to the manager's own list, not a copy, so hold and release act on the live
    // queue.
    std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
    DelayEvtQueue::hold(queue, kFinishHold);
    rapidjson::Document data;
    if (view->isResultTaken()) {
        // The same round's result again: shown once, and the next round's
        // messages are not held behind it.
        engine::log("boogyi finish dropped: this round's result was already shown");
        DelayEvtQueue::release(queue);
        return;
    }
    // This is the one handler that asks for an array: the result payload is a list, not an object.
    if (!dataDocument(doc, data, true)) {
        // The routing layer's hold is never released by a result that does
        // not come: clear it here.
        DelayEvtQueue::release(queue);
        return;
    }
    view->finishGame(data);
}

void buyin(const rapidjson::Value& doc, BoogyiView* view) {
    view->bringMoreChip(JsonUtil::getString(doc, "userName"), JsonUtil::getInt64(doc, "chip"),
                        JsonUtil::getInt64(doc, "ag"));
}

void am(const rapidjson::Value& doc, BoogyiView* view) {
    view->congTienAm(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "M"));
}

void chattable(const rapidjson::Value& doc, BoogyiView* view) { HandlerBoogyiData::chatTableEvt(doc, view); }

// The tip is shown at once and the thanks follow after the delay. The lambda copies name because
// the local is gone by the time it runs.
void tip(const rapidjson::Value& doc, BoogyiView* view) {
    const std::string name = JsonUtil::getString(doc, "N");
    view->tipDealer(name, JsonUtil::getInt64(doc, "AGTip"));
    engine::Action* thanks = engine::Sequence::create(engine::DelayTime::create(kTipThanksDelay),
                                                      engine::CallFunc::create([view, name] { view->tipTip(name); }));
    // The tag lets other code find or stop the pending thanks on the view.
    thanks->setTag(BoogyiView::kTipTag);
    view->runAction(thanks);
}

// Built once on the first call and shared afterwards. Keys must match "evt" exactly, including
// case and the mix of "timeToStart" and "start_bet" styles; a new message needs its function and a
// row here.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"ctable", &ctable},
        {"rjtable", &rjtable},
        {"stable", &stable},
        {"jtable", &jtable},
        {"vtable", &vtable},
        {"schat", &nothing},
        {"rtable", &rtable},
        {"ltable", &ltable},
        {"cctable", &cctable},
        {"timeToStart", &timeToStart},
        {"stop_countdown", &stopCountdown},
        {"start_bet", &startBet},
        {"start_sort", &startSort},
        {"dealcard", &dealcard},
        {"lc", &lc},
        {"make_bet", &makeBet},
        {"sort", &sort},
        {"finish", &finish},
        {"buyin", &buyin},
        {"am", &am},
        {"chattable", &chattable},
        {"tip", &tip},
    };
    return table;
}

}  // namespace

void HandlerBoogyiData::handleBoogyiData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("evt: %s", evt.c_str());
    // The cast gives null both when no game view is open and when the open one belongs to another
    // game.
    auto* view = dynamic_cast<BoogyiView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER Boogyi");
        // The finish handler is not reached on this path, so a hold made for its message has to be
        // dealt with here.
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    engine::log("\n\n*** evt Boogyi DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    // An event without a row is skipped after the log lines above, leaving the view unchanged.
    if (row == handlers().end()) return;
    row->second(document, view);
}

void HandlerBoogyiData::chatTableEvt(const rapidjson::Value& message, BoogyiView* view) {
    if (view == nullptr || view->chatHistory == nullptr) return;
    std::string sender, target, data;
    const rapidjson::Value* name = JsonUtil::member(message, "Name");
    // chatText would accept a missing name as empty, so the sender's presence and type are
    // required here first.
    if (name == nullptr || !(name->IsString() || name->IsNumber())) return;
    // target is read only for its type: an "NName" that is, say, an object drops the whole line.
    if (!chatText(message, "NName", target) || !chatText(message, "Name", sender) ||
        !chatText(message, "Data", data))
        return;
    Player* seat = view->getPlayer(sender);
    // Chat of players who are not seated writes no line.
    if (seat == nullptr) return;
    // Text wins over an emote: "T" is looked at only when "Data" is empty. Both kinds of line
    // carry the seat's name, not the sender text from the message.
    if (!data.empty()) {
        view->chatHistory->addTextChat(data, seat->name, false);
        return;
    }
    const std::string code = JsonUtil::getString(message, "T");
    const int n = EmoteCodes::emoticonNumber(code);
    // Turning the number back into a code and comparing admits only the exact spelling, not
    // another text that happens to yield a number in range.
    if (n >= 1 && n <= EmoteCodes::kEmoticonCount && code == EmoteCodes::emoticonCode(n))
        view->chatHistory->addEmojiChat(code, seat->name);
}
