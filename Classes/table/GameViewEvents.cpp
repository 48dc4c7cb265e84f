// The shared table events: snapshots, joins, hosts, leaving players, money
// sent by the server, and the start and end of a round.
#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

// This game has its own table line and seat layout, and in handleStable and handleCtable it gets
// no host.
constexpr int32_t kBohn = 8807;

int32_t currentGame() { return GamePlayManager::getInstance()->curGameId; }
User* user() { return GamePlayManager::getInstance()->user; }

// Up to 999 as it is, then whole thousands "K", then whole millions "M".
std::string shortStake(int64_t stake) {
    // Division cuts the rest off: 1500 reads "1K", 999999 reads "999K" and 2750000 reads "2M".
    if (stake <= 999) return std::to_string(stake);
    if (stake <= 999999) return std::to_string(stake / 1000) + "K";
    return std::to_string(stake / 1000000) + "M";
}

using money::addSaturated;

void hideReadyAndStart(GameView* table) {
    if (table->btnReady != nullptr) table->btnReady->setVisible(false);
    if (table->btnStart != nullptr) table->btnStart->setVisible(false);
}

// The seat list of a snapshot; null (logged) when "ArrP" is not an array.
const rapidjson::Value* seatList(const rapidjson::Value& document, const char* evt) {
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    if (list == nullptr) engine::log("%s ignored: \"ArrP\" is not a list of seats", evt);
    return list;
}

// Whether a seat list names name.
bool listsName(const rapidjson::Value& list, const std::string& name) {
    // Entries that validEntry would refuse cannot match here and are skipped without a log line,
    // because the loops that seat the players log them.
    for (size_t i = 0; i < JsonUtil::size(&list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(&list, i);
        if (entry != nullptr && entry->IsObject() && JsonUtil::isString(*entry, "N") &&
            JsonUtil::getString(*entry, "N") == name)
            return true;
    }
    return false;
}

// The scheduler key of the pending end-of-round reset.
constexpr int kEndOfRoundResetTag = 0x6e6452;

// The gate for seat entries: an object with a non-empty text "N". The name is what getPlayer and
// the duplicate tests go by, so an entry without one cannot be seated.
bool validEntry(const rapidjson::Value* entry) {
    if (entry != nullptr && entry->IsObject() && JsonUtil::isString(*entry, "N") &&
        !JsonUtil::getString(*entry, "N").empty())
        return true;
    engine::log("seat entry ignored: not an object with a name \"N\"");
    return false;
}

// The name of a "ctable"'s first seat entry, the table's creator; empty
// (not logged: handleCtable logs a bad entry) when there is none.
std::string creatorName(const rapidjson::Value& document) {
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    const rapidjson::Value* entry = list != nullptr ? JsonUtil::at(list, 0) : nullptr;
    if (entry == nullptr || !entry->IsObject() || !JsonUtil::isString(*entry, "N")) return std::string();
    return JsonUtil::getString(*entry, "N");
}

// "AG" when it is a whole number that fits; otherwise the money stays as it
// was (logged).
void readMoney(Player* seat, const rapidjson::Value& entry) {
    // An entry without "AG" is no error: the seat keeps its money and nothing is logged.
    if (!JsonUtil::has(entry, "AG")) return;
    if (!JsonUtil::isNumber(entry, "AG")) {
        engine::log("seat money of %s ignored: \"AG\" is not a number", seat->name.c_str());
        return;
    }
    // Refuses numbers such as 12.5, or beyond the signed 64-bit range, instead of cutting them to
    // fit.
    if (!entry["AG"].IsInt64()) {
        engine::log("seat money of %s ignored: \"AG\" is not a whole number in range", seat->name.c_str());
        return;
    }
    const int64_t money = JsonUtil::getInt64(entry, "AG");
    // A seat never holds (or shows) less than nothing.
    if (money < 0) engine::log("seat money of %s below 0: shown as 0", seat->name.c_str());
    seat->money = money < 0 ? 0 : money;
}

}  // namespace

// Keeps the stake and table id both on the screen and in the session, then writes the info line.
// Without the label the values are still stored. Table 12 with a stake of 5000 shows the id 12 and
// the bet "5K".
void GameView::setGameConfig(int64_t newStake, int32_t newTableId, int32_t turnTime) {
    tableId = newTableId;
    timeTurn = turnTime;
    stake = newStake;
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curTableId = newTableId;
    session->curStake = newStake;
    const std::string v = shortStake(newStake);
    const std::string id = std::to_string(newTableId);
    const std::string text = currentGame() == kBohn ? "Table:  " + id + "     " + "Stake: " + v
                                                    : "ID:   " + id + "      " + "Bet:  " + v;
    if (lbTableInfo != nullptr) lbTableInfo->setString(text);
}

// Copies an entry into the seat; a refused entry returns false and leaves the seat as it was.
// Money is the exception among the fields, as a missing or bad "AG" keeps the old amount. The view
// is not redrawn here, so callers follow with updatePlayerView.
bool GameView::fillPlayer(Player* seat, const rapidjson::Value& entry) {
    if (!validEntry(&entry)) return false;
    const int64_t facebookId = JsonUtil::getInt64(entry, "FId");
    const int32_t av = JsonUtil::getInt(entry, "Av");
    // A signed 64-bit number takes up to 20 characters with its sign, so 24 bytes also hold the
    // terminator.
    char fid[24];
    std::snprintf(fid, sizeof fid, "%lld", static_cast<long long>(facebookId));
    // The Facebook picture needs a positive id and an "Av" of 0 or 999. Id 55 with "Av" 3 gives
    // built-in avatar 3; with "Av" 0 it gives the Facebook picture.
    seat->avatarUrl = facebookId <= 0 || (av != 0 && av != 999) ? Util::buildAvatar(av) : Util::buildFBAvatar(fid);
    readMoney(seat, entry);
    seat->vip = JsonUtil::getInt(entry, "VIP");
    seat->level = JsonUtil::getInt(entry, "level");
    seat->avatarId = av;
    seat->isReady = JsonUtil::getBool(entry, "isStart");
    seat->ipAddress = JsonUtil::getString(entry, "sIP");
    seat->name = JsonUtil::getString(entry, "N");
    seat->userId = JsonUtil::getInt64(entry, "id");
    return true;
}

// Copies the money first, even for a seat without a view, so it must run after the seat's money is
// read. Label places follow the info bar's width: on a bar 200 wide the name stands at x 60, the
// money at 100 and the star at 178.
void GameView::applyBohnLayout(Player* seat) {
    seat->moneyBohn = seat->money;
    PlayerView* view = seat->playerView;
    if (view == nullptr || view->infoBar == nullptr) return;
    const float w = view->infoBar->getContentSize().width;
    if (view->nameLabel != nullptr) view->nameLabel->setPosition(engine::Vec2(0.3f * w, 37));
    if (view->moneyLabel != nullptr) view->moneyLabel->setPosition(engine::Vec2(w / 2, 11));
    if (view->starLabel != nullptr) view->starLabel->setPosition(engine::Vec2(w - 22, 37));
}

// For newly created seats: a seat already at the table has its view in the scene and itself in the
// list, so callers test for that first.
void GameView::seatPlayer(Player* seat) {
    if (PlayerView* view = seat->playerView) addChild(view, 0);
    addPlayer(seat);
}

// Makes listed the table's seats and takes over one reference for each. Callers must have retained
// every seat in it: a seat in both lists loses its old reference here and lives on by the new one.
// If the local seat is not listed, myPlayer becomes null rather than point to a released seat.
void GameView::replaceSeats(std::vector<Player*> listed) {
    // Seats the snapshot no longer lists leave the table with their views.
    for (Player* old : players) {
        if (std::find(listed.begin(), listed.end(), old) == listed.end()) {
            if (PlayerView* view = old->playerView) view->removeFromParent();
            if (old == myPlayer) myPlayer = nullptr;
        }
        old->release();
    }
    players = std::move(listed);
}

// Builds the seats of a "vtable" or "rjtable" in the server's order, without changing players.
// Seats already at the table are used again with fresh data, others are created and their views
// added. Each seat returned carries a reference, so the result must go to replaceSeats.
std::vector<Player*> GameView::listedSeats(const rapidjson::Value& list, const char* what, bool skipLocal) {
    const std::string& me = user()->username;
    std::vector<Player*> listed;  // each held once
    // The local seat comes on top of the list (skipLocal) or is kept a place
    // when the list names it further on.
    const size_t reserved = skipLocal || listsName(list, me) ? 1 : 0;
    bool localListed = false;
    for (size_t i = 0; i < JsonUtil::size(&list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(&list, i);
        if (!validEntry(entry)) continue;
        const std::string name = JsonUtil::getString(*entry, "N");
        if (skipLocal && name == me) {
            engine::log("%s: local seat in the list ignored", what);
            continue;
        }
        // The first entry for a name wins; a second would put the same seat in the list twice.
        if (std::any_of(listed.begin(), listed.end(), [&](Player* p) { return p->name == name; })) {
            engine::log("%s: second entry for %s ignored", what, name.c_str());
            continue;
        }
        // The local seat skips the room test. For others the count leaves the local seat out, as
        // reserved stands for it: with the local one and two others listed, it is 3 - 1 = 2.
        if (name == me) {
            localListed = true;
        } else if (!snapshotHasRoom(listed.size() - (localListed ? 1 : 0), reserved, name, what)) {
            continue;
        }
        Player* seat = getPlayer(name);
        if (seat == nullptr) {
            seat = Player::create();
            if (seat == nullptr) continue;
            if (PlayerView* view = seat->playerView) addChild(view, 0);
        }
        fillPlayer(seat, *entry);
        seat->setReady(true);
        seat->updatePlayerView();
        // The reference that replaceSeats takes over; it must be held before the old list is
        // released.
        seat->retain();
        listed.push_back(seat);
    }
    return listed;
}

// Rebuilds the table from a snapshot outside a round. It collects the seats first and changes
// players afterwards, so that old seats can still be found by name and kept. The state and table
// values are set even when the seat list is then refused.
void GameView::handleStable(const rapidjson::Value& document) {
    gameState = 0;
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"), JsonUtil::getInt(document, "T"));
    const rapidjson::Value* list = seatList(document, "stable");
    if (list == nullptr) return;
    const std::string& me = user()->username;
    std::vector<Player*> listed;  // each held once
    // More seats than places: the extras are left out, the local one never.
    const size_t reserved = listsName(*list, me) ? 1 : 0;
    bool localListed = false;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (!validEntry(entry)) continue;
        const std::string name = JsonUtil::getString(*entry, "N");
        if (std::any_of(listed.begin(), listed.end(), [&](Player* p) { return p->name == name; })) {
            engine::log("stable: second entry for %s ignored", name.c_str());
            continue;
        }
        if (name == me) {
            localListed = true;
        } else if (!snapshotHasRoom(listed.size() - (localListed ? 1 : 0), reserved, name, "stable")) {
            continue;
        }
        Player* seat = getPlayer(name);
        // Unlike in listedSeats, a seat already at the table takes just its money from the entry
        // and keeps the rest of its data; a new one is filled completely.
        if (seat != nullptr) {
            readMoney(seat, *entry);
        } else {
            seat = Player::create();
            if (seat == nullptr) continue;
            if (PlayerView* view = seat->playerView) addChild(view, 0);
            fillPlayer(seat, *entry);
        }
        seat->retain();
        listed.push_back(seat);
    }
    // The local seat is picked out here because listed is moved away below, and replaceSeats may
    // set myPlayer to null.
    Player* local = nullptr;
    for (Player* seat : listed) {
        seat->updatePlayerView();
        if (seat->name == me) local = seat;
    }
    // The snapshot lays the seats out afresh: cards of the round on show
    // (of seats kept, gone or left before) would stand at places it gives
    // to others. What the snapshot deals comes after.
    clearAllCard();
    // This and the clearing above come before replaceSeats: clearAllCard walks players, which must
    // still hold the old seats, including those about to go.
    dropLeftSeats();
    replaceSeats(std::move(listed));
    if (local != nullptr) myPlayer = local;
    if (currentGame() == kBohn) {
        for (Player* seat : players) applyBohnLayout(seat);
    } else if (!players.empty()) {
        // The host is the first seat in the server's order, so this comes before the sort.
        players.front()->setHost(true);
    }
    sortVectorPlayers();
    relayout();
    checkShowButtonReady();
}

// Here the document itself is the seat entry. A name already at the table has its data refreshed;
// a new one is seated if there is room. The layout is held before the new seat is added, so that
// the others keep their places.
void GameView::handleJtable(const rapidjson::Value& document) {
    if (!validEntry(&document)) return;
    Player* seat = getPlayer(JsonUtil::getString(document, "N"));
    const bool known = seat != nullptr;
    if (!known && !hasRoomForNewSeat(JsonUtil::getString(document, "N"))) return;
    // A seat joining during a round takes a free place; the others stay.
    if (!known && keepsPlacesForSeatChange()) holdSeatLayout();
    if (!known) seat = Player::create();
    if (seat == nullptr) return;
    fillPlayer(seat, document);
    seat->updatePlayerView();
    // Seated after fillPlayer, so the seat already has its name when it enters the list.
    if (!known) seatPlayer(seat);
    if (currentGame() == kBohn) applyBohnLayout(seat);
    checkShowButtonReady();
    updateViewPostions();
}

// False when the creator's name is missing, whereas acceptsCreatedTable lets such a document
// through.
bool GameView::seatsLocalCreator(const rapidjson::Value& document) const {
    const std::string name = creatorName(document);
    return !name.empty() && name == user()->username;
}

bool GameView::acceptsCreatedTable(const rapidjson::Value& document) const {
    const std::string name = creatorName(document);
    // A document without a usable creator name passes, so that handleCtable can still take the
    // table values and log the bad entry itself.
    if (name.empty() || name == user()->username) return true;
    // The table's creator is the local player: another name would take the
    // local seat's place and controls.
    engine::log("ctable ignored: the created seat %s is not the local player", name.c_str());
    return false;
}

// Seats the local player at a table just created. It reads just the first entry and does not
// replace the seat list, so seats already there stay.
void GameView::handleCtable(const rapidjson::Value& document) {
    if (!acceptsCreatedTable(document)) return;
    gameState = 0;
    // The turn time comes under "Time" here and in "vtable" and "rjtable", but under "T" in
    // "stable".
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"),
                  JsonUtil::getInt(document, "Time"));
    const rapidjson::Value* list = seatList(document, "ctable");
    if (list == nullptr) return;
    const rapidjson::Value* entry = JsonUtil::at(list, 0);
    if (!validEntry(entry)) return;
    Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
    const bool known = seat != nullptr;
    if (!known) seat = Player::create();
    if (seat == nullptr) return;
    fillPlayer(seat, *entry);
    if (currentGame() != kBohn) seat->setHost(true);
    if (!known) seatPlayer(seat);
    seat->updatePlayerView();
    if (currentGame() == kBohn) applyBohnLayout(seat);
    // No name test is needed: the entry has a name, and acceptsCreatedTable let it pass because it
    // is the local player's.
    myPlayer = seat;
    // The seats are laid out afresh, as by a snapshot: cards of a round on
    // show would stand at places it gives to others.
    clearAllCard();
    dropLeftSeats();
    relayout();
}

// Enters a running table as a watcher, which is what state 2 stands for. The local seat is filled
// from the user record, not from the server's list, where an entry with his name is ignored.
void GameView::handleVtable(const rapidjson::Value& document) {
    gameState = 2;
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"),
                  JsonUtil::getInt(document, "Time"));
    const rapidjson::Value* list = seatList(document, "vtable");
    if (list == nullptr) return;
    std::vector<Player*> listed = listedSeats(*list, "vtable", true);
    // The one local seat, kept when already present.
    User* me = user();
    Player* local = getPlayer(me->username);
    if (local == nullptr) {
        local = Player::create();
        if (local == nullptr) {
            // The listed seats already carry references, so they must go to replaceSeats even when
            // there is no local seat.
            replaceSeats(std::move(listed));
            relayout();
            return;
        }
        if (PlayerView* view = local->playerView) addChild(view, 0);
    }
    local->avatarUrl = me->avatarUrl;
    local->money = me->ag < 0 ? 0 : me->ag;
    local->vip = me->vip;
    local->level = me->levelUser;
    local->avatarId = me->avatarId;
    local->isReady = false;
    local->ipAddress = "0.0.0.0";
    local->name = me->username;
    local->userId = me->pid;
    local->updatePlayerView();
    // Joins the listed seats in holding one reference for replaceSeats to take over.
    local->retain();
    if (currentGame() == kBohn) {
        // The place matters because the front seat becomes host below: in this game that is the
        // local seat, in others the first listed one, or the local seat if no other was listed.
        listed.insert(listed.begin(), local);
    } else {
        listed.push_back(local);
    }
    replaceSeats(std::move(listed));
    if (currentGame() == kBohn)
        for (Player* seat : players) applyBohnLayout(seat);
    myPlayer = local;
    // The list cannot be empty here, since the local seat was just put in.
    players.front()->setHost(true);
    relayout();
    hideReadyAndStart(this);
}

// Restores a round in progress, with state 1. Unlike "vtable", it expects the local player in the
// server's list and makes no seat for him.
void GameView::handleRjtable(const rapidjson::Value& document) {
    gameState = 1;
    setGameConfig(JsonUtil::getInt64(document, "M"), JsonUtil::getInt(document, "Id"),
                  JsonUtil::getInt(document, "Time"));
    const rapidjson::Value* list = seatList(document, "rjtable");
    if (list == nullptr) return;
    std::vector<Player*> listed = listedSeats(*list, "rjtable", false);
    // A list with entries but no usable seat would clear the table, so the present seats stay. A
    // truly empty list passes and does clear it.
    if (listed.empty() && JsonUtil::size(list) > 0) {
        engine::log("rjtable ignored: no valid seat in the list");
        return;
    }
    replaceSeats(std::move(listed));
    // Looked up after replaceSeats, so the search runs over the new seats.
    if (Player* local = getPlayer(user()->username)) myPlayer = local;
    if (!players.empty()) players.front()->setHost(true);
    relayout();
    hideReadyAndStart(this);
}

// An unknown name leaves the present host in place; a known one takes the flag from the other
// seats in the same pass.
void GameView::handleCCtable(const std::string& name) {
    Player* host = getPlayer(name);
    if (host == nullptr) return;
    for (Player* seat : players) seat->setHost(seat == host);
    checkShowButtonReady();
}

// Another player's seat is removed at once. When the local player leaves, his seat is not touched:
// the reason goes to the session and recordLeavePacket gets the table id.
void GameView::handleLtable(const std::string& name, const std::string&, int32_t errorCode) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (name != session->user->username) {
        removePlayer(name, false);
        return;
    }
    session->isEnoughAg = true;
    session->leaveReason = errorCode;
    recordLeavePacket(tableId);
}

void GameView::handleLtableInGame(const std::string& name, int64_t money, int64_t) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (name != session->user->username) {
        removePlayer(name, true);
        return;
    }
    // money is the new total, not a difference, and goes to both the seat and the user record.
    if (myPlayer != nullptr) myPlayer->updateMoney(money, false);
    // The user record, like the seat, never holds negative money.
    session->user->ag = money < 0 ? 0 : money;
}

// Adds amount to a player's money after 2 s. The seat is looked up by name when the time is up
// instead of being held meanwhile, as the player may have left by then; in that case nothing
// changes.
void GameView::congTienAm(const std::string& name, int64_t amount) {
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this, name, amount] {
        Player* seat = getPlayer(name);
        if (seat == nullptr) return;
        seat->updateMoney(addSaturated(seat->money, amount), false);
        if (seat != myPlayer) return;
        const std::string format = ConfigLoader::getInstance()->CFS("nhan_ag_tu_server");
        GameUIManager::getInstance()->showToast(StringUtil::formatText(format, {StringUtil::formatNumber(amount)}));
        // The user record keeps its own balance apart from the seat, so a change for the local
        // player is added to both.
        User* me = user();
        me->ag = addSaturated(me->ag, amount);
    })));
}

void GameView::updateReadyStatus() {
    // The host counts as ready, so his view is not darkened whatever his own flag says.
    for (Player* seat : players)
        if (PlayerView* view = seat->playerView) view->setDark(!(seat->isHost || seat->isReady));
}

// Frees the held layout and updates the positions. Unlike handleBeforeStartGame, it does not hold
// the layout again.
void GameView::beginRoundLayout() {
    dropLeftSeats();
    _seatLayout.release();
    updateViewPostions();
}

// Clears what the last round left and fixes the seats for the new one. The hold comes last, so
// that it keeps the places just updated. Watchers, in state 2, send no tracking events.
void GameView::handleBeforeStartGame(bool newRound) {
    if (gameState != 2) {
        TrackingManager::SendTracking(PlayGame_, "");
        TrackingManager::SendTracking(UserActive, "");
    }
    // A reset still waiting from the last round would otherwise fire during this one, end the
    // running turn and set the state back to 0.
    stopAllActionsByTag(kEndOfRoundResetTag);
    hideReadyAndStart(this);
    for (Player* seat : players) seat->clearState();
    // Seats that left with cards kept them until now: they go, with them.
    dropLeftSeats();
    // A round that ended without its result left its layout held.
    if (newRound) _seatLayout.release();
    updateViewPostions();
    holdSeatLayout();
}

// Closes a round: seat states are cleared now, and endOfRoundReset follows after delay seconds.
// The same delay is added to the first entry of the session's event queue.
void GameView::handleFinishGame(float delay) {
    GamePlayManager* session = GamePlayManager::getInstance();
    session->user->gameid = 0;
    for (Player* seat : players) seat->setTrangThai(0);
    // front() needs an entry, so an empty queue gets one of 0 s; with a delay of 3 it then waits 3
    // s.
    if (session->listDelayEvt.empty()) session->listDelayEvt.emplace_back(0.f);
    session->listDelayEvt.front().timeDelay += delay;
    // One pending reset: a later finish replaces it, a round start cancels it.
    stopAllActionsByTag(kEndOfRoundResetTag);
    engine::Action* reset = engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::CallFunc::create([this] { endOfRoundReset(); }));
    reset->setTag(kEndOfRoundResetTag);
    runAction(reset);
}

// Makes the table ready for the next round. Except in game 8810, the host alone stays ready and
// the others have to ready up again. The queued events are released last, when flags, state and
// buttons are already reset.
void GameView::endOfRoundReset() {
    const int32_t gameId = currentGame();
    for (Player* seat : players) {
        if (gameId != 8810) seat->setReady(seat->isHost);
        seat->endTurn();
    }
    // A watcher stays one until the server deals him in.
    if (gameState != 2) gameState = 0;
    if (isLeaveAfterRound && gameId != 8044) SocketSend::sendBackGame();
    checkShowButtonReady();
    GamePlayManager* session = GamePlayManager::getInstance();
    // Asks for the upgrade once at least two games are counted and the user's vip is still 0.
    if (session->countGamePlayed >= 2 && session->user->vip == 0) SocketSend::upVip();
    DelayEvtQueue::release(session->listDelayEvt);
}

// Ends the turn of every seat before looking the name up, so an unknown name still stops the
// running turn. The callback goes to the seat's view and is dropped if there is none.
void GameView::setTurn(const std::string& name, std::function<void()> callback, int32_t seconds) {
    for (Player* seat : players) seat->endTurn();
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    seat->startTurn(static_cast<float>(seconds));
    if (callback && seat->playerView != nullptr) seat->playerView->setEndTurnCallBack(std::move(callback));
    seat->setTrangThai(0);
}

// Lets go of the seats that left while holding cards, one reference each. The list is swapped out
// first, so leftPlayers is already empty while the seats are being released. Cards go before the
// release, which may destroy the seat.
void GameView::dropLeftSeats() {
    std::vector<Player*> gone;
    gone.swap(leftPlayers);
    for (Player* seat : gone) {
        seat->clearAllCard();
        seat->release();
    }
}

// Covers the seats in players; the cards of those in leftPlayers go with dropLeftSeats, which is
// why the snapshot code calls both.
void GameView::clearAllCard() {
    for (Player* seat : players) seat->clearAllCard();
}
