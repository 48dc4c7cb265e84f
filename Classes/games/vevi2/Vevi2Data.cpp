/*
 * Routes each Vevi2 packet by its "evt" text to one handler, which reads the JSON fields and
 * drives the open Vevi2View. The view holds the state the handlers share: the round state, the
 * watcher flag, the banker's fields and the mark that a result has been seen. Snapshot handlers
 * unpack the packet's "data" first, while round handlers mostly read the packet itself. A "finish"
 * also changes the delayed queue before its handler runs, so that later packets wait for the
 * result.
 */
#include "games/vevi2/Vevi2Data.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "platform/JsonUtil.h"
#include "table/BoxBetMoney.h"
#include "table/GameMessage.h"
#include "table/Player.h"
#include "table/TableEvents.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

using Handler = void (*)(const rapidjson::Value&, Vevi2View*);

// Milliseconds to whole seconds, truncating, within the countdowns' range.
int seconds(const rapidjson::Value& doc, const char* key, int def = 0) {
    // A missing or non-numeric field returns def as it is, already in seconds and not clamped.
    // Callers pass the view's current value to keep a setting the packet omits.
    if (!JsonUtil::isNumber(doc, key)) return def;
    const int64_t ms = JsonUtil::getInt64(doc, key);
    const int out = Vevi2RoundRules::clampedSeconds(ms);
    // Negative times are tested in milliseconds: -500 would truncate to 0 seconds and go unnoticed
    // after the division.
    if (ms < 0 || ms / 1000 > Vevi2RoundRules::kMaxSeconds)
        engine::log("vevi2 time %s = %lld ms out of range, %d s used", key, static_cast<long long>(ms), out);
    return out;
}

// On false the handlers return before they touch the view, so a packet without usable data changes
// nothing. Only "uag" asks for an array.
bool dataDocument(const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    return gamemessage::data("vevi2", doc, out, wantArray);
}

// "Name" sent as a text or a number.
std::string nameOf(const rapidjson::Value& doc, const char* key) {
    // A number becomes its decimal text, 1001 giving "1001", so it compares with user names and
    // with the table id as text. The unsigned branch takes values above the int64 range; a missing
    // field or another type gives an empty name.
    const rapidjson::Value* v = JsonUtil::member(doc, key);
    if (v == nullptr) return std::string();
    if (v->IsString()) return JsonUtil::asString(v);
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    if (v->IsUint64()) return std::to_string(v->GetUint64());
    return std::string();
}

// A JSON null counts as absent. Only presence matters, so a "timeAction" of 0 still selects the
// timed branch in the callers.
bool hasNonNull(const rapidjson::Value& doc, const char* key) {
    const rapidjson::Value* v = JsonUtil::member(doc, key);
    return v != nullptr && !v->IsNull();
}

// The banker fields of a watcher's or a rejoin's snapshot.
void readBankerInfo(const rapidjson::Value& data, Vevi2View* view, int64_t& money) {
    // The banker's money goes out through the reference because it is only passed on to
    // setInfoBanher; the other fields stay on the view. Both callers run this before viewTable or
    // reconnectGame, which can then read them.
    const rapidjson::Value* info = JsonUtil::getObject(data, "bankerInfoTransfer");
    view->bankerName = JsonUtil::getString(info, "userName");
    view->bankerPot = JsonUtil::getInt64(info, "pot");
    view->gameRemain = JsonUtil::getInt(info, "gameRemain");
    view->isNoLimit = JsonUtil::getBool(info, "isNoLimit");
    money = JsonUtil::getInt64(info, "ag");
    view->waitTime = seconds(data, "waitTime", view->waitTime);
    view->bankerWaitTime = seconds(data, "bankerWaitTime", view->bankerWaitTime);
    engine::log("nameDe = %s", view->bankerName.c_str());
}

void inlineReady(const rapidjson::Value& doc, Vevi2View* view) {
    view->setReadyForPlayer(JsonUtil::getString(doc, "Name"));
}
void inlineTimeToStart(const rapidjson::Value& doc, Vevi2View* view) {
    view->setReadyGame(seconds(doc, "timeAction"));
}
void inlineTurnOver(const rapidjson::Value& doc, Vevi2View* view) {
    Player* seat = view->getPlayer(JsonUtil::getString(doc, "N"));
    if (seat == nullptr) return;
    seat->endTurn();
    const int slot = view->slotOf(seat);
    // The slot is checked for a negative value before the cast and against the list's size after
    // it, and an entry may itself be null.
    if (slot >= 0 && static_cast<size_t>(slot) < view->listAnimReadyCard.size() && view->listAnimReadyCard[slot])
        view->listAnimReadyCard[slot]->setVisible(false);
}
void inlineNewHost(const rapidjson::Value& doc, Vevi2View* view) {
    view->handleCCtable(JsonUtil::getString(doc, "Name"));
}
// Gives an event a row with no effect. The outcome equals that of an unlisted event, but the table
// shows the event is known.
void nothing(const rapidjson::Value&, Vevi2View*) {}

// One event name carries two messages. With "timeAction" it opens the betting round; without it,
// it is one player's bet, read from "playerName" and "chipBet".
void bmRow(const rapidjson::Value& doc, Vevi2View* view) {
    if (hasNonNull(doc, "timeAction")) Vevi2Data::handleVevi2StartDealer(doc, view);
    else Vevi2Data::handleVevi2DatCuoc(doc, view);
}
// Split like bmRow: with "timeAction" the packet starts the timed draw phase, without it, it
// reports one drawn card, just as "bac" does.
void bcRow(const rapidjson::Value& doc, Vevi2View* view) {
    if (hasNonNull(doc, "timeAction")) Vevi2Data::hanleVevi2SetupBoc(doc, view);
    else Vevi2Data::handleVevi2BocBai(doc, view);
}

const std::unordered_map<std::string, Handler>& handlers() {
    // Built on the first call and kept for the life of the program. Keys match exactly, including
    // case, as in "cVevi". A second row with the same key would be dropped silently, so a name
    // with two meanings needs a splitter such as bmRow.
    static const std::unordered_map<std::string, Handler> table = {
        {"vtable", &Vevi2Data::handleVevi2ViewTable},
        {"ctable", &Vevi2Data::handleVevi2CreateTable},
        {"stable", &Vevi2Data::handleVevi2ReadyTable},
        {"jtable", &Vevi2Data::handleVevi2JoinTable},
        {"rjtable", &Vevi2Data::handleVevi2Reconnect},
        {"ltable", &Vevi2Data::handleVevi2LeaveTable},
        {"banker_info", &Vevi2Data::handleVevi2Banher},
        {"cdco", &Vevi2Data::handleVevi2OptionBanher},
        {"bac", &Vevi2Data::handleVevi2BocBai},
        {"bc", &bcRow},
        {"cVevi", &Vevi2Data::handleVevi2VeviVevi},
        {"banker_old_update", &Vevi2Data::handleVevi2ChipToBanh},
        {"finish_opt1", &Vevi2Data::handleVevi2Check3Card},
        {"lc", &Vevi2Data::handleVevi2StartGame},
        {"bm", &bmRow},
        {"startdealer", &Vevi2Data::handleVevi2StartDealer},
        {"finish", &Vevi2Data::handleVevi2Finish},
        {"am", &Vevi2Data::handleVevi2UpdateMony},
        {"uag", &Vevi2Data::handleVevi2UAG},
        {"tip", &Vevi2Data::handleVevi2TipDealer},
        {"sgame", &Vevi2Data::handleVevi2BeforeStart},
        {"timeout", &Vevi2Data::handleVevi2TimeOut},
        {"rtable", &inlineReady},
        {"timeToStart", &inlineTimeToStart},
        {"cbc", &inlineTurnOver},
        {"cctable", &inlineNewHost},
        {"chattable", &nothing},
        {"cc", &nothing},
        {"result_dealer", &nothing},
        {"leave_dealer", &nothing},
    };
    return table;
}

}  // namespace

void Vevi2Data::vevi2Data(const rapidjson::Value& document) {
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("evt: %s", evt.c_str());
    // The cast gives null both when no game view is open and when the open one belongs to another
    // game.
    auto* view = dynamic_cast<Vevi2View*>(GameUIManager::getInstance()->gameView.get());
    if (view == nullptr) {
        engine::log("ERROR: GAME NULL IN PARSER VEVI2");
        // The arrival path has already added a hold for a "finish", and no result will run here to
        // end it.
        TableEvents::releaseDroppedFinish(document);
        return;
    }
    engine::log("\n\n*** evt VEVI2 DATA %s***\n\n", evt.c_str());
    const auto row = handlers().find(evt);
    if (row == handlers().end()) return;
    // This must come before the handler call. handleVevi2Finish sets isFinishSeen, so afterwards a
    // first result would look like a repeat and its hold would be released at once.
    if (evt == "finish") {
        std::vector<DELAYEVT>& queue = GamePlayManager::getInstance()->listDelayEvt;
        // A repeat starts no result, so nothing would end its hold: the
        // arrival path's hold goes at once.
        if (view->isFinishSeen) DelayEvtQueue::release(queue);
        // The result holds later packets: an assignment, replacing the hold
        // the arrival path added for every "finish".
        else DelayEvtQueue::hold(queue, 5.0f);
    }
    row->second(document, view);
}

void Vevi2Data::handleVevi2ViewTable(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // A result still pending is settled before the snapshot replaces the table it refers to.
    view->settleResultNow();
    GameUIManager::getInstance()->showToast(view->text("txt_view_table"));
    view->handleVtable(data);
    view->gameState = 2;
    view->isWatching = true;
    int64_t money = 0;
    readBankerInfo(data, view, money);
    // The last argument turns the effect off: a snapshot shows a banker already in place.
    view->setInfoBanher(view->bankerName, view->bankerPot, view->gameRemain, money, false);
    view->viewTable(data);
    // A watcher cannot tip; handleVevi2ReadyTable enables the button again.
    if (view->btnTip) view->btnTip->setEnabled(false);
    if (!view->isJoinNoticeShown) view->writeJoinLine();
}

void Vevi2Data::handleVevi2CreateTable(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    // A refused snapshot leaves the view untouched, since no field has been set yet.
    if (!view->acceptsCreatedTable(data)) return;
    view->gameState = 0;
    view->isWatching = false;
    view->handleCtable(data);
    // The packet's flag has the opposite sense to the view's: "noLimited" true stores false.
    // readBankerInfo copies its "isNoLimit" unchanged.
    view->isNoLimit = !JsonUtil::getBool(data, "noLimited");
    view->waitTime = seconds(data, "waitTime", view->waitTime);
    view->bankerWaitTime = seconds(data, "bankerWaitTime", view->bankerWaitTime);
    engine::log("vao ctable");
    view->writeJoinLine();
}

void Vevi2Data::handleVevi2ReadyTable(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->waitTime = seconds(data, "waitTime", view->waitTime);
    view->bankerWaitTime = seconds(data, "bankerWaitTime", view->bankerWaitTime);
    view->isWatching = false;
    // A table snapshot ends the round in flight: its squeeze, its decision
    // buttons and its pending draw steps.
    view->endDrawPhase();
    if (view->squeeze.isOpen()) view->hideNodeSelectCard("");
    // Its bets go with it: a seat the snapshot no longer lists leaves none.
    for (const auto& box : view->listBoxBet)
        if (box != nullptr) box->setVisible(false);
    // The old bets are hidden first; in the reverse order the loop would also hide any box
    // handleStable had just shown.
    view->handleStable(data);
    // From here on handleVevi2Banher shows a banker without the effect while the local player is a
    // watcher.
    view->isStableReceived = true;
    if (view->btnTip) view->btnTip->setEnabled(true);
    if (!view->isJoinNoticeShown) view->writeJoinLine();
}

void Vevi2Data::handleVevi2JoinTable(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->handleJtable(data);
}

// Rebuilds a running round for a returning player. The seats come first through handleStable, then
// the banker, and reconnectGame last, once the state and wait times it may need are on the view.
void Vevi2Data::handleVevi2Reconnect(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, false)) return;
    view->settleResultNow();
    view->gameState = 1;
    view->isWatching = false;
    view->handleStable(data);
    int64_t money = 0;
    readBankerInfo(data, view, money);
    view->setInfoBanher(view->bankerName, view->bankerPot, view->gameRemain, money, false);
    view->reconnectGame(data);
}

void Vevi2Data::handleVevi2LeaveTable(const Doc& doc, Vevi2View* view) {
    const std::string name = nameOf(doc, "Name");
    const std::string message = hasNonNull(doc, "message") ? JsonUtil::getString(doc, "message") : std::string();
    const int errorCode = hasNonNull(doc, "errorCode") ? JsonUtil::getInt(doc, "errorCode") : 0;
    // Drops a packet without a name, one naming the local user and one naming the table itself: at
    // table 57, a "Name" of 57 or "57" is ignored.
    if (name.empty() || name == GamePlayManager::getInstance()->user->username ||
        name == std::to_string(view->tableId))
        return;
    view->handleLtable(name, message, errorCode);
}

void Vevi2Data::handleVevi2Banher(const Doc& doc, Vevi2View* view) {
    // The effect is skipped only when both hold: the local player is a watcher and a table
    // snapshot has arrived. A seated player sees it in either case.
    const bool effect = !(view->isWatcher() && view->isStableReceived);
    view->setInfoBanher(JsonUtil::getString(doc, "userName"), JsonUtil::getInt64(doc, "pot"),
                        JsonUtil::getInt(doc, "gameRemain"), JsonUtil::getInt64(doc, "ag"), effect);
    view->isBankerInfo = true;
    view->isOpenTable = true;
}

void Vevi2Data::handleVevi2OptionBanher(const Doc& doc, Vevi2View* view) {
    // The old countdown goes in both cases. A packet without "timeAction" closes the banker's
    // choice by hiding its three buttons; one with it opens a new choice.
    if (view->nodeCountdown) view->nodeCountdown->removeAllChildren();
    if (!hasNonNull(doc, "timeAction")) {
        for (auto* b : {view->btnCompare.get(), view->btnDraw.get(), view->btnNotDraw.get()})
            if (b != nullptr) b->setVisible(false);
        return;
    }
    std::vector<std::pair<int, bool>> transfers;
    const rapidjson::Value* list = JsonUtil::getArray(doc, "optTransfers");
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* item = JsonUtil::at(list, i);
        transfers.emplace_back(JsonUtil::getInt(item, "opt"), JsonUtil::getBool(item, "isDisable"));
    }
    // The list of option and disabled pairs is reduced to one flag for each of the three buttons,
    // so the view needs no option numbers.
    const Vevi2RoundRules::Options o = Vevi2RoundRules::bankerOptions(transfers);
    view->setOptionBanher(seconds(doc, "timeAction"), o.compareDisabled, o.drawDisabled, o.standDisabled);
}

void Vevi2Data::handleVevi2BocBai(const Doc& doc, Vevi2View* view) {
    const std::string name = JsonUtil::getString(doc, "N");
    std::string cardType;
    // The card type is passed on for the local player only; for another seat the view gets an
    // empty text even if the packet has one.
    if (name == GamePlayManager::getInstance()->user->username && JsonUtil::isString(doc, "cardType"))
        cardType = JsonUtil::getString(doc, "cardType");
    view->bocBai(name, JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "C"), JsonUtil::getInt(doc, "score"),
                 cardType);
}

void Vevi2Data::hanleVevi2SetupBoc(const Doc& doc, Vevi2View* view) {
    // The running countdown is stopped and its nodes removed before setupBoc receives the new
    // time, so the two cannot overlap.
    view->timeCountdown = -1;
    if (view->nodeCountdown) view->nodeCountdown->removeAllChildren();
    static const rapidjson::Value kNone;
    // Read with member, not getArray: a value of any type reaches setupBoc, which must check it.
    // An absent field arrives as JSON null.
    const rapidjson::Value* names = JsonUtil::member(doc, "names");
    view->setupBoc(seconds(doc, "timeAction"), names != nullptr ? *names : kNone);
}

void Vevi2Data::handleVevi2VeviVevi(const Doc& doc, Vevi2View* view) {
    static const rapidjson::Value kNone;
    // A missing card list is passed as JSON null, because the view takes a reference and a null
    // pointer must not be dereferenced.
    const rapidjson::Value* cards = JsonUtil::getArray(doc, "arr");
    view->addPlayerVevi(JsonUtil::getString(doc, "userName"), JsonUtil::getInt(doc, "score"),
                        JsonUtil::getInt(doc, "rate"), cards != nullptr ? *cards : kNone);
}

void Vevi2Data::handleVevi2ChipToBanh(const Doc& doc, Vevi2View* view) {
    // The banker of the term that ended; the next term's "banker_info" may
    // be shown before the payout runs.
    const std::string named = JsonUtil::getString(doc, "userName");
    // payChipToBanh takes no arguments, so the old banker's name, money and pot and the isPayBank
    // mark have to be stored before the call.
    view->oldBankerName = named.empty() ? view->bankerName : named;
    view->agOldBanker = JsonUtil::getInt64(doc, "ag");
    view->potPayBank = JsonUtil::getInt64(doc, "pot");
    view->isPayBank = true;
    view->payChipToBanh();
}

void Vevi2Data::handleVevi2Check3Card(const Doc& doc, Vevi2View* view) {
    view->setStateNotice(1);
    if (view->animNotice) view->animNotice->setVisible(true);
    static const rapidjson::Value kNone;
    const rapidjson::Value* list = JsonUtil::getArray(doc, "declarePlayerTransferList");
    view->check3Card(list != nullptr ? *list : kNone);
}

void Vevi2Data::handleVevi2StartGame(const Doc& doc, Vevi2View* view) {
    // Cards of his own: the server has dealt the local player in.
    view->isWatching = false;
    view->gameState = 1;
    // The round opened at "startdealer": its bets stand at its places.
    view->handleBeforeStartGame(false);
    static const rapidjson::Value kNone;
    const rapidjson::Value* cards = JsonUtil::getArray(doc, "arr");
    view->startGame(cards != nullptr ? *cards : kNone, JsonUtil::getInt(doc, "rate"), JsonUtil::getInt(doc, "score"),
                    JsonUtil::getString(doc, "cardType"));
}

// Reached through bmRow when the packet has no "timeAction".
void Vevi2Data::handleVevi2DatCuoc(const Doc& doc, Vevi2View* view) {
    view->datCuoc(JsonUtil::getString(doc, "playerName"), JsonUtil::getInt64(doc, "chipBet"), false);
}

// Serves both "startdealer" and the timed form of "bm"; the whole packet is handed over, so the
// view reads the fields.
void Vevi2Data::handleVevi2StartDealer(const Doc& doc, Vevi2View* view) { view->beforeStartGame(doc); }

void Vevi2Data::handleVevi2Finish(const Doc& doc, Vevi2View* view) {
    // A repeated result would schedule a second payout. Its queue hold has already been released
    // in vevi2Data.
    if (view->isFinishSeen) {
        engine::log("vevi2 finish ignored: this round has had its result");
        return;
    }
    if (view->nodeCountdown) view->nodeCountdown->removeAllChildren();
    view->endDrawPhase();
    // Marked in the round the result moved the table to.
    view->isFinishSeen = true;
    view->hideNodeSelectCard(view->selectCardName);
    // Read once, so that the notice and the delay given to scheduleFinish agree on whether hands
    // were compared.
    const bool compared = view->isCompareRound1;
    if (compared) {
        view->setStateNotice(2);
        if (view->animNotice) view->animNotice->setVisible(true);
    }
    // The list outlives this packet: the screen keeps its own copy.
    auto list = std::make_shared<rapidjson::Document>(rapidjson::kArrayType);
    // A deep copy into the list's own allocator, independent of the packet's memory. Without a
    // list the array stays empty, yet the finish is still scheduled so that the round can end.
    if (const rapidjson::Value* entries = JsonUtil::getArray(doc, "declarePlayerTransferList"))
        list->CopyFrom(*entries, list->GetAllocator());
    else
        engine::log("vevi2 finish without a result list");
    view->potFinish = JsonUtil::getInt64(doc, "pot");
    view->scheduleFinish(list, Vevi2RoundRules::finishDelay(compared));
}

void Vevi2Data::handleVevi2UpdateMony(const Doc& doc, Vevi2View* view) {
    Player* seat = view->getPlayer(JsonUtil::getString(doc, "N"));
    if (seat == nullptr) return;
    // "M" is a change, not a balance: 1000 with -300 gives 700. The sum saturates instead of
    // overflowing. handleVevi2UAG, in contrast, sets the balance outright.
    seat->updateMoney(money::addSaturated(seat->money, JsonUtil::getInt64(doc, "M")), false);
}

void Vevi2Data::handleVevi2UAG(const Doc& doc, Vevi2View* view) {
    rapidjson::Document data;
    if (!dataDocument(doc, data, true)) return;
    for (size_t i = 0; i < JsonUtil::size(data); ++i) {
        const rapidjson::Value* item = JsonUtil::at(data, i);
        Player* seat = view->getPlayer(JsonUtil::getString(item, "N"));
        // A name with no seat is skipped and the remaining entries are still applied.
        if (seat == nullptr) continue;
        const int64_t amount = JsonUtil::getInt64(item, "AG");
        seat->updateMoney(amount, false);
        engine::log("so tien uag la : %lld", static_cast<long long>(amount));
    }
}

void Vevi2Data::handleVevi2TipDealer(const Doc& doc, Vevi2View* view) {
    // Two messages share this event: without "data" it is a tip, with the giver in "N" and the
    // amount in "AGTip"; with it, "data" is a text to show and no tip is played.
    const rapidjson::Value* data = JsonUtil::member(doc, "data");
    if (data == nullptr || data->IsNull()) {
        view->tipDealer(JsonUtil::getString(doc, "N"), JsonUtil::getInt(doc, "AGTip"));
        return;
    }
    GameUIManager::getInstance()->showToast(JsonUtil::asString(data));
}

void Vevi2Data::handleVevi2BeforeStart(const Doc&, Vevi2View* view) {
    if (view->btnStart) view->btnStart->setVisible(false);
}

void Vevi2Data::handleVevi2TimeOut(const Doc& doc, Vevi2View* view) {
    // "T" is in milliseconds like the other times; if it is missing, the turn is scheduled with 0
    // seconds.
    view->scheduleTurn(JsonUtil::getString(doc, "NN"), seconds(doc, "T"));
}
