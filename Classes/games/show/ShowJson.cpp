/*
 * Turns one game message into calls on the open table screen, by looking its evt up in a fixed
 * table of functions. Each handler first checks the keys or unpacks the nested data, then sets
 * gameState where the event changes it, and last calls the view. The view is passed in by the
 * dispatcher, which stops early when the open screen is not a ShowView. The end of a game is the
 * one event shown late: it holds the delayed-event queue, keeps its results as text and shows them
 * in a timed step.
 */
#include "games/show/ShowJson.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/ChatHistory.h"
#include "table/GameMessage.h"
#include "table/Player.h"
#include "table/RoundSteps.h"
#include "table/TableEvents.h"
#include "table/rules/EmoteCodes.h"
#include "ui/GameUIManager.h"

namespace {

using Doc = rapidjson::Value;
using Handler = void (*)(const Doc&, ShowView*);
using gamemessage::Kind;
bool need(const Doc& doc, gamemessage::Keys keys) { return gamemessage::need("show", doc, keys); }
// The handlers unpack into a Document of their own that dies when they return, so a view method
// that defers work must copy what it needs from it.
bool data(const Doc& doc, rapidjson::Document& out) { return gamemessage::data("show", doc, out, false); }

std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }
const std::string& me() { return GamePlayManager::getInstance()->user->username; }

void vtable(const Doc& doc, ShowView* view) {
    rapidjson::Document d;
    if (!data(doc, d)) return;
    // The state is written before the view handles the message, so code run by handleVtable
    // already reads 2. The other handlers that set gameState keep the same order.
    view->gameState = 2;
    GameUIManager::getInstance()->showToast(text("txt_view_table"));
    view->handleVtable(d);
    view->writeJoinLine();
}

void ctable(const Doc& doc, ShowView* view) {
    rapidjson::Document d;
    if (!data(doc, d)) return;
    // A refused table returns before gameState is touched, so the current game keeps its state.
    if (!view->acceptsCreatedTable(d)) return;
    view->gameState = 0;
    view->handleCtable(d);
}

void stable(const Doc& doc, ShowView* view) {
    rapidjson::Document d;
    if (!data(doc, d)) return;
    view->handleStable(d);
    view->writeJoinLine();
}

void cctable(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->handleCCtable(JsonUtil::getString(doc, "Name"));
}

void jtable(const Doc& doc, ShowView* view) {
    rapidjson::Document d;
    if (!data(doc, d)) return;
    view->handleJtable(d);
}

// Only Name is required. A message or errorCode that is absent or of another type becomes an empty
// text or 0, and the leave is still handled.
void ltable(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    const std::string message = JsonUtil::isString(doc, "message") ? JsonUtil::getString(doc, "message") : "";
    const int errorCode = JsonUtil::isNumber(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    view->handleLtable(JsonUtil::getString(doc, "Name"), message, errorCode);
}

void rtable(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"Name", Kind::Text}})) return;
    view->setReadyForPlayer(JsonUtil::getString(doc, "Name"));
}

void lc(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"arr", Kind::Array}})) return;
    view->gameState = 1;
    // The order matters: the preparation runs with gameState already 1 and before startGame
    // receives the new seats.
    view->handleBeforeStartGame();
    view->startGame(*JsonUtil::getArray(doc, "arr"), JsonUtil::getString(doc, "cardType"));
}

// Each path settles the delayed-event queue: a malformed or repeated message releases it, and an
// accepted one holds it until the end of the game has had its time on screen.
void finish(const Doc& doc, ShowView* view) {
    std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
    if (!need(doc, {{"declarePacketsTrans", Kind::Array}})) {
        DelayEvtQueue::release(queue);
        return;
    }
    // Two tests are needed because the result comes late: the pending tag covers the 1.2 s before
    // the step runs, the flag the time after it.
    if (view->isFinishShown || RoundSteps::pending(view, ShowView::kFinishDelayTag)) {
        // This game's end is on screen or on its way: a repeat holds nothing.
        engine::log("show finish ignored: this game's end is already shown");
        DelayEvtQueue::release(queue);
        return;
    }
    // The hold is placed now and not inside the step, so the wait before the result falls within
    // it.
    DelayEvtQueue::hold(queue, 13.0f);
    // The message belongs to the caller and may be gone when the step runs, so the results travel
    // as text captured by value and are parsed again there.
    const std::string compact = JsonUtil::toString(doc["declarePacketsTrans"]);
    engine::log("str finish1 = %s", compact.c_str());
    // A step of this game: a snapshot or a new game before it runs drops it.
    view->roundSteps.later(view, 1.2f, ShowView::kFinishDelayTag, [view, compact] {
        rapidjson::Document results;
        if (!JsonUtil::parse(compact, results)) return;
        view->handleFinishGame(3.0f);
        view->finishGame(results);
    });
}

// The chat log line only: the arrival path has already shown the chat over
// the table.
void chattable(const Doc& doc, ShowView* view) { ShowJson::chatTableEvt(doc, view); }

void am(const Doc& doc, ShowView*) {
    if (!need(doc, {{"N", Kind::Text}, {"M", Kind::Integer}})) return;
    // Only the local user gets the toast; a message that names someone else ends here.
    if (JsonUtil::getString(doc, "N") != me()) return;
    GameUIManager::getInstance()->showToast(
        StringUtil::formatValues(text("nhan_ag_tu_server"), {StringUtil::formatNumber(JsonUtil::getInt64(doc, "M"))}));
}

void rjtable(const Doc& doc, ShowView* view) {
    rapidjson::Document d;
    if (!data(doc, d)) return;
    view->gameState = 1;
    view->handleRjtable(d);
}

void showCard(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"userName", Kind::Text}, {"idCard", Kind::Integer}})) return;
    view->setIdFirstCard(JsonUtil::getString(doc, "userName"), JsonUtil::getInt(doc, "idCard"));
}

// All nine keys must be present with the right type, since they describe one action together; if
// one fails, the bet, the pot and the next turn all stay as they were.
void cab(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"userName", Kind::Text},
                    {"chipBet", Kind::Integer},
                    {"totalChipBet", Kind::Integer},
                    {"chipStack", Kind::Integer},
                    {"pot", Kind::Integer},
                    {"status", Kind::Text},
                    {"nextName", Kind::Text},
                    {"timeAction", Kind::Integer},
                    {"chipForCall", Kind::Integer}}))
        return;
    const int64_t ms = JsonUtil::getInt64(doc, "timeAction");
    // Milliseconds become whole seconds, with the fraction dropped: 15999 gives 15 and 999 gives
    // 0. The clamp comes before the cast, so a huge value such as 10000000 ends as 3600 and can't
    // overflow the int.
    const int seconds = static_cast<int>(std::clamp<int64_t>(ms / 1000, -3600, 3600));
    view->setOption(JsonUtil::getString(doc, "userName"), JsonUtil::getInt64(doc, "chipBet"),
                    JsonUtil::getInt64(doc, "totalChipBet"), JsonUtil::getInt64(doc, "chipStack"),
                    JsonUtil::getInt64(doc, "pot"), JsonUtil::getString(doc, "status"),
                    JsonUtil::getString(doc, "nextName"), seconds, JsonUtil::getInt64(doc, "chipForCall"));
}

void bc(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"N", Kind::Text}, {"C", Kind::Integer}})) return;
    view->addCard(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "C"));
}

void bm(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"userName", Kind::Text}, {"m", Kind::Integer}})) return;
    // The first bet is only recorded here, name and amount together; this handler draws nothing
    // and calls no view method.
    view->firstBetName = JsonUtil::getString(doc, "userName");
    view->firstBetChip = JsonUtil::getInt64(doc, "m");
}

void buyin(const Doc& doc, ShowView* view) {
    if (!need(doc, {{"userName", Kind::Text}, {"chip", Kind::Integer}, {"ag", Kind::Integer}})) return;
    view->bringMoreChip(JsonUtil::getString(doc, "userName"), JsonUtil::getInt64(doc, "chip"),
                        JsonUtil::getInt64(doc, "ag"));
}

// The message has two shapes. With a non-null data it is a notice: a string is shown as a toast,
// another type is ignored, and no tip is played. Otherwise it is a tip and needs N and AGTip.
void tip(const Doc& doc, ShowView* view) {
    if (JsonUtil::has(doc, "data") && !doc["data"].IsNull()) {
        if (JsonUtil::isString(doc, "data")) GameUIManager::getInstance()->showToast(JsonUtil::getString(doc, "data"));
        return;
    }
    if (!need(doc, {{"N", Kind::Text}, {"AGTip", Kind::Integer}})) return;
    const std::string name = JsonUtil::getString(doc, "N");
    view->tipDealer(name, JsonUtil::getInt64(doc, "AGTip"));
    // This follows tipDealer, so the bet panel gets the seat money as that call left it. It
    // applies only to the local player during a running game, when gameState is 1.
    if (name == me() && view->gameState == 1 && view->nodeBet != nullptr) {
        if (Player* seat = view->getPlayer(name)) view->nodeBet->setValue(view->stake, seat->money);
    }
    SoundManager::playSFX("sounds/tip.mp3");
    if (view->animDealer != nullptr) {
        // The delayed call keeps its own copy of the pointer and tests it again when it runs, as
        // the dealer node may have left the screen by then.
        engine::TreePtr<engine::SkeletonAnimation> dealer = view->animDealer;
        dealer->setAnimation(0, "tip", true);
        // Not a step of the game: a tip's animation outlives its round.
        engine::Action* once = engine::Sequence::create(engine::DelayTime::create(1.2f), engine::CallFunc::create([dealer] {
                                                            if (dealer != nullptr) dealer->setAnimation(0, "tip", false);
                                                        }));
        once->setTag(ShowView::kTipTag);
        // Stopping the earlier timer first lets a new tip restart the 1.2 s. With tips at 0 s and
        // 1.0 s the looping animation ends at 2.2 s, not at 1.2 s. The new action isn't running
        // yet, so the stop can't hit it.
        view->stopActionByTag(ShowView::kTipTag);
        view->runAction(once);
    }
}

const std::unordered_map<std::string, Handler>& handlers() {
    // Built once, on the first lookup. The keys must equal evt exactly, case included; a new event
    // needs its function and a row here.
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &vtable},
        {"ctable", &ctable},
        {"stable", &stable},
        {"cctable", &cctable},
        {"jtable", &jtable},
        {"ltable", &ltable},
        {"rtable", &rtable},
        {"lc", &lc},
        {"finish", &finish},
        {"chattable", &chattable},
        {"am", &am},
        {"rjtable", &rjtable},
        {"show_card", &showCard},
        {"cab", &cab},
        {"bc", &bc},
        {"bm", &bm},
        {"buyin", &buyin},
        {"tip", &tip},
    };
    return table;
}

// A chat field as text: a string, or a number's decimal text; false for
// anything else.
bool chatField(const Doc& doc, const char* key, std::string& out) {
    // An absent or null field counts as success and leaves out unchanged, so the caller must pass
    // a string that starts empty.
    if (!JsonUtil::has(doc, key) || doc[key].IsNull()) return true;
    const Doc& v = doc[key];
    if (v.IsString()) {
        out = v.GetString();
        return true;
    }
    if (v.IsInt64()) {
        out = std::to_string(v.GetInt64());
        return true;
    }
    // Reached only by whole numbers above the signed 64-bit maximum, such as 9223372036854775808;
    // smaller ones took the branch before. Fractions and booleans fall through to false.
    if (v.IsUint64()) {
        out = std::to_string(v.GetUint64());
        return true;
    }
    return false;
}

}  // namespace

void ShowJson::handleShowGameData(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    // The cast gives null both when no game screen is open and when the open one belongs to
    // another game, so neither case reaches a handler.
    auto* view = dynamic_cast<ShowView*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER XITO");
        // A dropped finish would otherwise never reach the handler that settles the queue.
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    engine::log("\n\n*** evt XI TO GAME DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    // An event without a row is ignored; the log line above is its only trace.
    if (row == handlers().end()) return;
    row->second(document, view);
}

void ShowJson::chatTableEvt(const rapidjson::Value& doc, ShowView* view) {
    if (view == nullptr || !JsonUtil::has(doc, "Name")) return;
    std::string sender, nname, data;
    // Name needs its own check because chatField accepts null, which would leave the sender empty.
    // A fractional number passes here but is refused by chatField.
    if (!doc["Name"].IsString() && !doc["Name"].IsNumber()) return;
    if (!chatField(doc, "Name", sender) || !chatField(doc, "NName", nname) || !chatField(doc, "Data", data)) return;
    Player* seat = view->getPlayer(sender);
    // Only a seated sender gets a chat line.
    if (seat == nullptr || view->chatHistory == nullptr) return;
    // Empty Data means the message carries an emote code in T instead of text; a code without a
    // positive emoticon number adds nothing.
    if (data.empty()) {
        const std::string code = JsonUtil::getString(doc, "T");
        if (EmoteCodes::emoticonNumber(code) > 0) view->chatHistory->addEmojiChat(code, seat->name);
    } else {
        view->chatHistory->addTextChat(data, seat->name, false);
    }
}
