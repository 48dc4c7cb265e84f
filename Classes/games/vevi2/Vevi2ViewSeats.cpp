// Joining and leaving the Vevi2 table, the change-table action, the rule
// panel, and rebuilding a running round after a rejoin or for a watcher.
#include <algorithm>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/vevi2/Vevi2View.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "messages/SocketSend.h"
#include "table/BoxBetMoney.h"
#include "table/RulePanel.h"
#include "ui/GameUIManager.h"

namespace {

// About three minutes of 0.3 s retries: longer than any round.
constexpr int32_t kLeaveRetryCap = 600;

void playClick() { SoundManager::playSFX("sounds/click.mp3"); }

// The cast gives null when the open screen is another game or there is none, so a dialog button
// pressed after this table has closed does nothing.
Vevi2View* openTable() { return dynamic_cast<Vevi2View*>(GameUIManager::getInstance()->gameView.get()); }

}  // namespace

// Cancels the joiner's pending leave, frees a seat if the table is full, then lets the base class
// seat the player. The sweep also drops null entries from listPlayerLeave.
void Vevi2View::handleJtable(const rapidjson::Value& document) {
    const std::string name = JsonUtil::getString(document, "N");
    // Back before the round ended: no longer removed at its end.
    listPlayerLeave.erase(std::remove_if(listPlayerLeave.begin(), listPlayerLeave.end(),
                                         [&](const engine::RefPtr<Player>& p) { return p.get() == nullptr || p->name == name; }),
                          listPlayerLeave.end());
    // A full table seats a newcomer in the place of a seat that left this round.
    if (getPlayer(name) == nullptr && players.size() >= getViewPos().size()) {
        // One newcomer needs one place, so the loop stops at the first entry it can free. It
        // passes over the local player and entries whose name now belongs to a different Player
        // object.
        for (auto it = listPlayerLeave.begin(); it != listPlayerLeave.end(); ++it) {
            Player* seat = it->get();
            if (seat == nullptr || seat == myPlayer || getPlayer(seat->name) != seat) continue;
            // This reference keeps the player alive once erase drops the list's own; the name is
            // still needed to remove the seat. The erase also invalidates the iterator, hence the
            // break.
            const engine::RefPtr<Player> left = *it;
            listPlayerLeave.erase(it);
            left->clearAllCard();
            removePlayer(left->name, true);
            break;
        }
    }
    // Runs after the seat above is freed, so that the base class finds a place at a full table.
    GameView::handleJtable(document);
    // Seated by the server: a watcher no longer.
    if (isWatching && name == GamePlayManager::getInstance()->user->username) {
        isWatching = false;
        if (gameState == 2) gameState = 0;
    }
    // Seats may have changed hands above, so the marks are placed again from the new seating.
    placeBankerMarks();
}

// A player who leaves while the hand is still open keeps the seat and goes into listPlayerLeave,
// so cards and bets stay on the table. Once the hand is over the seat is removed at once. An
// unknown name is ignored.
void Vevi2View::handleLtable(const std::string& name, const std::string&, int32_t) {
    if (isHandOver) {
        removePlayer(name, false);
        placeBankerMarks();
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const bool listed = std::any_of(listPlayerLeave.begin(), listPlayerLeave.end(),
                                    [&](const engine::RefPtr<Player>& p) { return p.get() == seat; });
    // A repeated leave message for the same seat must not add a second entry.
    if (!listed) listPlayerLeave.emplace_back(seat);
}

// Polls itself every 0.3 s while gameState is 1, up to the retry cap, then schedules the real
// close. Once isLeaving is set, further calls return at once, so the close is scheduled a single
// time.
void Vevi2View::leave() {
    if (isLeaving) return;
    if (gameState == 1 && leaveRetries < kLeaveRetryCap) {
        ++leaveRetries;
        // Replaces a retry that is still waiting, so several calls leave one timer running,
        // although each of them counts as a try.
        stopActionByTag(kLeaveTag);
        engine::Action* retry = runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                                   engine::CallFunc::create([this]() { leave(); })));
        if (retry != nullptr) retry->setTag(kLeaveTag);
        return;
    }
    if (gameState == 1) engine::log("leave: the round did not end after %d tries; the table closes", leaveRetries);
    isLeaving = true;
    // With no hand played the table closes after 0.2 s, otherwise after 4.5 s.
    const float pause = countHandPlayed < 1 ? 0.2f : 4.5f;
    stopActionByTag(kLeaveTag);
    engine::Action* close = runAction(engine::Sequence::create(engine::DelayTime::create(pause),
                                                               engine::CallFunc::create([this]() {
                                                                   // Keeps the view alive until the callback returns,
                                                                   // even if the base leave drops the last other
                                                                   // reference to it.
                                                                   const engine::RefPtr<Vevi2View> keep(this);
                                                                   // The server let us go: nothing holds the screen.
                                                                   gameState = 0;
                                                                   // Names the base version on purpose: this class's
                                                                   // leave() would return immediately because isLeaving
                                                                   // is already true.
                                                                   GameView::leave();
                                                               })));
    if (close != nullptr) close->setTag(kLeaveTag);
}

// A banker has to confirm first; other players toggle the leave request directly. The dialog
// callbacks look the table up again through openTable() instead of capturing this, since the
// dialog can outlast the view.
void Vevi2View::onBackClick(engine::Ref*) {
    if (!isLocalBanker()) {
        soldBackGame();
        return;
    }
    GameUIManager::getInstance()->showWarningDialog(
        text("vevi2_warning_leave"), text("ok"),
        [] {
            if (Vevi2View* table = openTable()) table->soldBackGame();
        },
        1, text("label_cancel"),
        [] {
            if (Vevi2View* table = openTable()) table->hideGroupMenu();
        },
        "", {}, 0);
}

// Works as a toggle: a second press withdraws the request. The same message is sent both ways, and
// the local flag changes without waiting for a reply. Outside gameState 1 a new request shows no
// toast.
void Vevi2View::soldBackGame() {
    isLeaveRegistered = !isLeaveRegistered;
    hideGroupMenu();
    if (autoExitIcon != nullptr) autoExitIcon->setVisible(isLeaveRegistered);
    SocketSend::sendBackGame();
    if (!isLeaveRegistered)
        GameUIManager::getInstance()->showToast(text("minidice_unsign_leave_table"));
    else if (gameState == 1)
        GameUIManager::getInstance()->showToast(text("minidice_sign_leave_table"));
}

// Changing table goes through the ordinary leave path with isChangeTable set beforehand. It is
// refused when a leave is already registered, because another pass through soldBackGame would
// withdraw that leave.
void Vevi2View::onDoiBanClick(engine::Ref*) {
    if (GameUIManager::getInstance()->gameView == nullptr) return;
    GamePlayManager* session = GamePlayManager::getInstance();
    if (gameState == 1 || isOpenTable || isLeaveRegistered) {
        playClick();
        hideGroupMenu();
        GameUIManager::getInstance()->showToast(text("txt_intable"));
        session->isChangeTable = false;
        return;
    }
    session->isChangeTable = true;
    onBackClick(nullptr);
}

// The panel is built on first use and kept for later openings. If the build fails, nodeRule stays
// null and the next call tries again.
void Vevi2View::showRule() {
    if (nodeRule == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/vevi2/bg_rule_vevi.png";
        nodeRule = RulePanel::build(this, style, [this] { hideRule(); });
        if (nodeRule == nullptr) return;
    }
    RulePanel::open(nodeRule.get());
}

void Vevi2View::hideRule() {
    if (nodeRule == nullptr) return;
    playClick();
    RulePanel::close(nodeRule.get());
}

void Vevi2View::playSound(std::string) {}

// Replaces what the table shows with the hands and bets of a snapshot. Malformed entries and codes
// are logged and skipped, so one bad item does not lose the rest. ownCodes says whether the local
// player's codes also go into listCardCode.
void Vevi2View::rebuildRound(const rapidjson::Value& document, bool ownCodes) {
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    if (list == nullptr) {
        engine::log("round not rebuilt: \"ArrP\" is not a list");
        return;
    }
    // The rebuilt hands replace whatever the table still shows: the open
    // squeeze, the card nodes and the steps of the round in flight.
    endDrawPhase();
    isFinishSeen = false;
    // Closing the squeeze still writes to the player's old cards through showHandOnTable, so it
    // has to come before those cards are removed.
    hideNodeSelectCard("");
    if (nodeCard) nodeCard->removeAllChildren();
    // The bets on show go too: a seat the snapshot no longer lists leaves none.
    for (const auto& box : listBoxBet)
        if (box != nullptr) box->setValue(0);
    // createVectorCardForPlayer clears just the seat it deals to; this also empties seats the
    // snapshot leaves out.
    for (Player* seat : players) seat->listCard.clear();
    const std::string& me = GamePlayManager::getInstance()->user->username;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (entry == nullptr || !entry->IsObject() || !JsonUtil::isString(*entry, "N")) {
            engine::log("round entry %zu skipped: not an object with a name", i);
            continue;
        }
        const std::string name = JsonUtil::getString(*entry, "N");
        datCuoc(name, JsonUtil::getInt64(*entry, "AGC"), true);
        std::vector<int> codes;
        const rapidjson::Value* arr = JsonUtil::getArray(*entry, "Arr");
        for (size_t k = 0; k < JsonUtil::size(arr); ++k) {
            const rapidjson::Value* code = JsonUtil::at(arr, k);
            if (code == nullptr || !code->IsInt()) {
                engine::log("card %zu of %s skipped: not a card code", k, name.c_str());
                continue;
            }
            codes.push_back(code->GetInt());
        }
        // One positive code is enough to lay the whole hand out large: codes 0 and 17 give true, 0
        // and 0 give false.
        const bool showLarge = std::any_of(codes.begin(), codes.end(), [](int c) { return c > 0; });
        // The codes are appended, so the caller must have emptied listCardCode or the hand would
        // hold its cards twice.
        if (ownCodes && name == me) listCardCode.insert(listCardCode.end(), codes.begin(), codes.end());
        createVectorCardForPlayer(name, codes, JsonUtil::getInt(*entry, "score"), JsonUtil::getInt(*entry, "rate"),
                                  JsonUtil::getString(*entry, "cardType"), showLarge);
    }
}

// Sets gameState to 1, which makes leave() wait for the round, and empties listCardCode before the
// rebuild fills it.
void Vevi2View::reconnectGame(const rapidjson::Value& document) {
    gameState = 1;
    isDrawTime = true;
    isReconnected = true;
    listCardCode.clear();
    rebuildRound(document, true);
}

// A watcher has no hand of their own, so listCardCode is not filled, and gameState is left as it
// was.
void Vevi2View::viewTable(const rapidjson::Value& document) {
    isDrawTime = true;
    rebuildRound(document, false);
}
