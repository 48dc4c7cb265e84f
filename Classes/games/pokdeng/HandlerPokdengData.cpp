/*
 * Routes a decoded table message to the code that changes the Pokdeng screen. handlePokdengData
 * reads "evt", finds the live PokdengView and calls the matching row of handlers(), which checks
 * its input before it passes values to the view or to the shared HouseDealerRound code. Messages
 * that carry a table snapshot parse "data" into a local document, let the view take it over and
 * refresh the table info. gameState is the one round marker assigned here: 0 for "ctable", 1 for
 * "lc" and "rjtable", 2 for "vtable".
 */
#include "games/pokdeng/HandlerPokdengData.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "games/pokdeng/PokdengView.h"
#include "games/pokdeng/rules/PokdengRules.h"
#include "platform/JsonUtil.h"
#include "table/ChatHistory.h"
#include "table/BoxBetMoney.h"
#include "table/GameMessage.h"
#include "table/HouseDealerRound.h"
#include "table/Player.h"
#include "table/TableEvents.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, PokdengView*);
using gamemessage::Kind;
// Fixes the game name so that a handler lists only its own keys. On false the caller returns
// before it has touched the view, so a bad message leaves the table as it was.
bool need(const rapidjson::Value& doc, gamemessage::Keys keys) { return gamemessage::need("pokdeng", doc, keys); }

// The "data" text parsed into out; a list may also come as the array itself.
bool dataDocument(const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    // The parsed tree belongs to out, which the handlers keep as a local. The view must copy what
    // it wants to keep, because the values are gone when the handler returns.
    return HouseDealerRound::data(PokdengView::houseGame(), doc, out, wantArray);
}

// "Name" or "Data" as text: a string, or a number written in decimal.
bool textOrNumber(const rapidjson::Value& doc, const char* key, std::string& out) {
    const rapidjson::Value* v = JsonUtil::member(doc, key);
    if (v == nullptr) return false;
    // An empty string still counts as found: the result is true and out is empty. The explicit
    // length keeps a text that contains a zero byte whole.
    if (v->IsString()) {
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    // The signed test comes first and covers the usual numbers. Only values above
    // 9223372036854775807 fall through to the unsigned test; a fraction such as 1.5 passes neither
    // and gives false.
    if (v->IsInt64()) {
        out = std::to_string(v->GetInt64());
        return true;
    }
    if (v->IsUint64()) {
        out = std::to_string(v->GetUint64());
        return true;
    }
    return false;
}

int seconds(const rapidjson::Value& doc, const char* key) {
    // Milliseconds become whole seconds, rounded towards zero and held between 0 and one hour:
    // 15500 gives 15, 999 gives 0, -4000 gives 0. The clamp runs on 64 bits, before the cast, so a
    // huge value cannot wrap in the int.
    return static_cast<int>(std::clamp<int64_t>(JsonUtil::getInt64(doc, key) / 1000, 0, 3600));
}

// A small adapter: it gives a view method that wants just a name the signature the handler table
// needs. newHostRow does the same for "cctable".
void readyRow(const rapidjson::Value& doc, PokdengView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->setReadyForPlayer(JsonUtil::getString(doc, "Name"));
}
void newHostRow(const rapidjson::Value& doc, PokdengView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->handleCCtable(JsonUtil::getString(doc, "Name"));
}
// The chat log line only: the arrival path has already shown the chat over
// the table.
void chatRow(const rapidjson::Value& doc, PokdengView* view) { HandlerPokdengData::chatTableEvt(doc, view); }

// Built at the first dispatch and then reused. The match on "evt" is exact, including case. A row
// is called without a null test, so each one must point at a real function, and a new event needs
// a row here to be heard.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &HandlerPokdengData::handlePokdengViewTable},
        {"ctable", &HandlerPokdengData::handlePokdengCreateTable},
        {"stable", &HandlerPokdengData::handlePokdengReadyTable},
        {"jtable", &HandlerPokdengData::handlePokdengJoinTable},
        {"rjtable", &HandlerPokdengData::handlePokdengReconnect},
        {"ltable", &HandlerPokdengData::handlePokdengLeaveTable},
        {"rtable", &readyRow},
        {"lc", &HandlerPokdengData::handlePokdengStartGame},
        {"bm", &HandlerPokdengData::handlerPokdengDatCuoc},
        {"cc", &HandlerPokdengData::handlerPokdengChiaThem},
        {"bc", &HandlerPokdengData::handlerPokdengBocBai},
        {"finish", &HandlerPokdengData::handlerPokdengFinish},
        {"cctable", &newHostRow},
        {"chattable", &chatRow},
        {"am", &HandlerPokdengData::handlerPokdengUpdateMony},
        {"uag", &HandlerPokdengData::handlerPokdengUAG},
        {"tip", &HandlerPokdengData::handlerPokdengTipDealer},
        {"startdealer", &HandlerPokdengData::handlerPokdengStartDealer},
        {"pokpok", &HandlerPokdengData::handlerPokdengPokPok},
        {"sgame", &HandlerPokdengData::handlerPokdengBeforeStart},
        {"result_dealer", &HandlerPokdengData::handlePokdengChangeDealer},
        {"leave_dealer", &HandlerPokdengData::handlePokdengCancelDealer},
        {"timeout", &HandlerPokdengData::handlePokdengTimeOut},
    };
    return table;
}

}  // namespace

void HandlerPokdengData::handlePokdengData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("evt: %s", evt.c_str());
    // The cast gives null when no game view is open and also when the open one belongs to another
    // game. This is the one check of the view pointer: the handlers use it without testing again.
    auto* view = dynamic_cast<PokdengView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER POKDENG");
        // A message dropped here may be a finish that other code waits for, so the document is
        // handed to releaseDroppedFinish before it is let go.
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    engine::log("\n\n*** evt POKDENG DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    // An event without a row ends here with no change to the view; the log line above is its only
    // trace.
    if (row == handlers().end()) return;
    row->second(document, view);
}

void HandlerPokdengData::handlePokdengViewTable(const Doc& doc, PokdengView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    GameUIManager::getInstance()->showToast(view->text("txt_view_table"));
    // gameState changes only after handleVtable, so code inside that call still sees the previous
    // state. Create and reconnect set it before their table call.
    view->handleVtable(data);
    view->gameState = 2;
    view->setInfoTable();
    view->viewTable(data);
    view->playSound("VAO");
    view->writeJoinLine();
}

void HandlerPokdengData::handlePokdengCreateTable(const Doc& doc, PokdengView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Asked before gameState is reset: a refused table returns here, with the state of the current
    // one kept and no join line written.
    if (!view->acceptsCreatedTable(data)) return;
    view->gameState = 0;
    view->handleCtable(data);
    view->setInfoTable();
    engine::log("vao ctable");
    view->writeJoinLine();
}

void HandlerPokdengData::handlePokdengReadyTable(const Doc& doc, PokdengView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // A table snapshot ends the round's draw turn: nothing of it sends after.
    view->endTurnControls();
    // Its bets go with it: a seat the snapshot no longer lists leaves none.
    for (const auto& box : view->listBoxBet)
        if (box != nullptr) box->setVisible(false);
    // Runs after the bet boxes were hidden, so a box that the snapshot shows again stays visible.
    // The other order would hide the fresh bets too. gameState is not assigned in this handler.
    view->handleStable(data);
    view->setInfoTable();
    view->writeJoinLine();
}

void HandlerPokdengData::handlePokdengJoinTable(const Doc& doc, PokdengView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->handleJtable(data);
    // Between rounds a joiner may move the seats: the hands on show go along.
    if (!view->isSeatLayoutHeld()) view->placeHandsBesideSeats(false);
    view->playSound("VAO");
    view->setInfoTable();
    // The name is needed only for the chat line. Without a text "N" the joiner is still seated by
    // handleJtable, and just the line is left out.
    if (JsonUtil::isString(data, "N") && view->chatHistory != nullptr)
        view->chatHistory->addAleftChat(view->fmt("vevi2_player_jointable", {JsonUtil::getString(data, "N")}));
}

void HandlerPokdengData::handlePokdengReconnect(const Doc& doc, PokdengView* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // Set before the snapshot is applied, so handleStable and reconnectGame both run with the
    // round marked as 1. It shares handleStable with the "stable" event, but the round is then
    // resumed by reconnectGame and no join line is written.
    view->gameState = 1;
    view->handleStable(data);
    view->setInfoTable();
    view->reconnectGame(data);
}

void HandlerPokdengData::handlePokdengLeaveTable(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    const std::string name = JsonUtil::getString(doc, "Name");
    // "message" and "errorCode" are optional: when one is missing or of another type it falls back
    // to empty text or 0 and the leave still goes through.
    const std::string message = JsonUtil::isString(doc, "message") ? JsonUtil::getString(doc, "message") : "";
    const int errorCode = JsonUtil::isNumber(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    engine::log("ten thang out: %s", name.c_str());
    const User* user = GamePlayManager::getInstance()->user;
    // Two names mean that this player's own table view is concerned: the user's name, or the table
    // number as text, for example "512" when tableId is 512. Then handleLtable does the whole job,
    // and the chat line, card hiding and sound meant for others are skipped.
    if ((user != nullptr && name == user->username) || name == std::to_string(view->tableId)) {
        view->handleLtable(name, message, errorCode);
        return;
    }
    if (view->chatHistory != nullptr)
        view->chatHistory->addAleftChat(view->fmt("vevi2_player_leavetable", {name}));
    // The cards are hidden while the seat can still be looked up by name, before handleLtable
    // deals with the departure. The dealer's name is left out of the lookup.
    if (name != PokdengView::kDealerName)
        if (Player* seat = view->getPlayer(name))
            for (auto& card : seat->listCard)
                if (card) card->setVisible(false);
    view->handleLtable(name, message, errorCode);
    // Between rounds the seats close up: the hands on show go with them.
    if (!view->isSeatLayoutHeld()) view->placeHandsBesideSeats(false);
    view->playSound("RA");
}

void HandlerPokdengData::handlePokdengStartGame(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"arr", Kind::Array}, {"rate", Kind::Number}, {"score", Kind::Number}})) return;
    view->gameState = 1;
    // The round opened at "startdealer": its bets stand at its places.
    view->handleBeforeStartGame(false);
    // Must follow handleBeforeStartGame, which prepares the table for the hands dealt here. The
    // score goes on as received, while handlerPokdengBocBai puts its score through tinhDiem.
    view->startGame(*JsonUtil::getArray(doc, "arr"), JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "score"));
}

void HandlerPokdengData::handlerPokdengDatCuoc(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"AG", Kind::Number}})) return;
    // The amount stays 64 bits wide: bet levels reach 5000000000, which an int cannot hold.
    view->datCuoc(JsonUtil::getString(doc, "N"), JsonUtil::getInt64(doc, "AG"));
}

void HandlerPokdengData::handlerPokdengChiaThem(const Doc&, PokdengView*) {}

void HandlerPokdengData::handlerPokdengBocBai(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"rate", Kind::Number}, {"C", Kind::Number}, {"score", Kind::Number}})) return;
    view->bocBai(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "C"),
                 tinhDiem(JsonUtil::getInt(doc, "score")));
}

void HandlerPokdengData::handlerPokdengFinish(const Doc& doc, PokdengView* view) {
    // The document goes to the shared round code unchecked by need(). This game supplies its
    // description, the isFinishSeen flag and the callback through which the result rows reach
    // onFinish.
    HouseDealerRound::finish(PokdengView::houseGame(), doc, view, view->isFinishSeen,
                             [view](const rapidjson::Value& rows) { view->onFinish(rows); });
}

void HandlerPokdengData::handlerPokdengUpdateMony(const Doc& doc, PokdengView* view) {
    HouseDealerRound::addMoney(PokdengView::houseGame(), doc, view);
}

void HandlerPokdengData::handlerPokdengUAG(const Doc& doc, PokdengView* view) {
    HouseDealerRound::setMoneys(PokdengView::houseGame(), doc, view);
}

void HandlerPokdengData::handlerPokdengTipDealer(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"AGTip", Kind::Number}})) return;
    // Copied out of the message because the delayed thanks below runs long after doc is gone. The
    // action runs on the view itself, so it does not outlive the view pointer it captured.
    const std::string name = JsonUtil::getString(doc, "N");
    // A 64-bit amount: a large tip is not cut short.
    view->tipDealer(name, JsonUtil::getInt64(doc, "AGTip"));
    // Not a step of the round: the dealer thanks the tipper whatever comes.
    engine::Action* thanks = engine::Sequence::create(engine::DelayTime::create(6.69f),
                                                      engine::CallFunc::create([view, name] { view->tipTip(name); }));
    thanks->setTag(PokdengView::kTipTag);
    view->runAction(thanks);
}

void HandlerPokdengData::handlerPokdengStartDealer(const Doc& doc, PokdengView* view) {
    // Only these two keys are checked, yet the whole message is passed on: beforeStartGame has to
    // check anything else it reads from it.
    if (!need(doc, {{"Dealer", Kind::Text}, {"T", Kind::Number}})) return;
    view->beforeStartGame(doc);
}

void HandlerPokdengData::handlerPokdengPokPok(const Doc& doc, PokdengView* view) {
    HouseDealerRound::forEachPok(PokdengView::houseGame(), doc,
                                 [view](const rapidjson::Value& entry) { view->pokDeng(entry); });
}

void HandlerPokdengData::handlerPokdengBeforeStart(const Doc&, PokdengView* view) {
    if (view->btnStart != nullptr) view->btnStart->setVisible(false);
}

void HandlerPokdengData::handlePokdengChangeDealer(const Doc&, PokdengView*) {}
void HandlerPokdengData::handlePokdengCancelDealer(const Doc&, PokdengView*) {}

void HandlerPokdengData::handlePokdengTimeOut(const Doc& doc, PokdengView* view) {
    if (!need(doc, {{"NN", Kind::Text}, {"T", Kind::Number}})) return;
    // "T" arrives in milliseconds and is turned into the whole seconds the turn timer takes, so
    // 15000 starts it at 15.
    view->setTurnReceiveCard(JsonUtil::getString(doc, "NN"), seconds(doc, "T"));
}

void HandlerPokdengData::chatTableEvt(const Doc& doc, PokdengView* view) {
    std::string sender;
    if (!textOrNumber(doc, "Name", sender)) return;
    std::string text;
    const rapidjson::Value* data = JsonUtil::member(doc, "Data");
    // A missing or null "Data" is allowed and leaves the text empty, which leads to the emoticon
    // below. A value of another type, such as true, drops the message.
    if (data != nullptr && !data->IsNull() && !textOrNumber(doc, "Data", text)) return;
    if (sender == PokdengView::kDealerName) return;
    Player* seat = view->getPlayer(sender);
    if (seat == nullptr || view->chatHistory == nullptr) return;
    // Text wins over an emoticon: "T" is looked at only when the text is empty, and it must be a
    // code that isEmoticon knows. The line carries the name stored on the seat, so a sender
    // without a seat writes nothing.
    if (!text.empty()) {
        view->chatHistory->addTextChat(text, seat->name, false);
        return;
    }
    const rapidjson::Value* code = JsonUtil::member(doc, "T");
    if (code != nullptr && code->IsString() && PokdengRules::isEmoticon(code->GetString(), code->GetStringLength()))
        view->chatHistory->addEmojiChat(code->GetString(), seat->name);
}
