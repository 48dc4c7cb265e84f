// Leaving the table, the back and change-table entries and the invite entry.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "frontend/GameListView.h"
#include "messages/InviteData.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/Tracking.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "social/InvitePlayerView.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace {
// Takes the player from the table back to the home screen and handles the back, change-table and
// invite taps. A back tap during a round only flips a flag; outside a round it sends a request
// over the socket, while leave() does the actual closing. leave() waits as long as gameState is 1,
// then returns the money, switches screens, sends the tracking and removes the table, in that
// order. The record made by recordLeavePacket waits in GameUIManager until sendLeaveTracking uses
// it.
void playClick() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

// Three minutes of 0.5 s tries: longer than any round. A round whose end
// never comes lets the player go then, as its end would.
constexpr int32_t kLeaveRetryCap = 360;
}  // namespace

// Closes the table, or puts that off while gameState is 1. Each try books the next one 0.5 s
// later, so 360 tries take 180 s; the call after that sets gameState to 0 and goes on.
void GameView::leave() {
    if (gameState == 1 && _leaveRetries < kLeaveRetryCap) {
        // The screen stays until the round is over.
        ++_leaveRetries;
        scheduleOnce([this](float) { leave(); }, 0.5f, "leave_retry");
        sendKickNotEnoughChip(stake);
        return;
    }
    if (gameState == 1) {
        engine::log("leave: the round did not end after %d tries; the table closes", _leaveRetries);
        gameState = 0;
    }
    // Everything the steps need is read now; the screen leaves the scene
    // last, so nothing below runs on a freed screen.
    const engine::RefPtr<GameView> keep(this);
    const int64_t tableStake = stake;
    GameUIManager* ui = GameUIManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    if (myPlayer != nullptr) {
        Tracking::sendLeaveTable(myPlayer->money, static_cast<int>(tableStake));
        // The seat money goes back to the user record before the home screen
        // reads it (the destructor does the same once the screen is freed).
        if (ui->gameListView != nullptr) session->user->ag = myPlayer->money;
    }
    // Cleared only if the manager still points at this screen, so another table registered
    // meanwhile stays in place.
    if (ui->gameView.get() == this) ui->gameView = nullptr;
    if (GameListView* home = ui->gameListView)
        home->setVisible(true);
    else
        ui->showGameList();
    session->setCurView(LOBBYVIEW);
    GameConfigManager::getInstance()->resetStateNT();
    // Read again because showGameList may have set gameListView since the first look.
    if (GameListView* home = ui->gameListView) home->updateListBet();
    if (SoundManager::isMusicTurnOn()) SoundManager::setTurnOnMusic();
    if (GameListView* home = ui->gameListView) home->showPopupWhenLostAllChip();
    sendLeaveTracking();
    // Runs after the seat money is copied to the user record, because the check reads user->ag.
    sendKickNotEnoughChip(tableStake);
    // Drops a leave_retry that is still waiting, which would otherwise run leave() a second time.
    unscheduleAllCallbacks();
    removeFromParent();
}

// Sends the event for each configured level whose mark equals the stake and whose ag is above the
// player's money. For a level with mark 100 and ag 5000, money of 4999 sends it and money of 5000
// does not.
void GameView::sendKickNotEnoughChip(int64_t tableStake) {
    if (!TrackingManager::isTracking(KickNotEnoughChip_, false, "")) return;
    const int64_t money = GamePlayManager::getInstance()->user->ag;
    for (const LtvData& level : GameConfigManager::getInstance()->listLtvData)
        if (level.mark == tableStake && level.ag > money) TrackingManager::SendTracking(KickNotEnoughChip_, "");
}

// Stores the record as text, such as {"tableid":7,"curGameID":8818,"stake":100,"reason":0},
// replacing one that was not sent yet. The stake comes from the session, not from this screen.
void GameView::recordLeavePacket(int32_t tableId) {
    GamePlayManager* session = GamePlayManager::getInstance();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("tableid");
    w.Int(tableId);
    w.Key("curGameID");
    w.Int(session->curGameId);
    w.Key("stake");
    w.Int64(session->curStake);
    w.Key("reason");
    w.Int(session->leaveReason);
    w.EndObject();
    GameUIManager::getInstance()->leavePacketJson.assign(buffer.GetString(), buffer.GetSize());
}

// Sends the stored record at most once: the text is cleared after the attempt, even when it does
// not parse to an object.
void GameView::sendLeaveTracking() {
    GameUIManager* ui = GameUIManager::getInstance();
    engine::log("Data Leave: %s", ui->leavePacketJson.c_str());
    if (ui->leavePacketJson.empty()) return;
    rapidjson::Document record;
    if (JsonUtil::parse(ui->leavePacketJson, record) && record.IsObject())
        ZRPSocketIO::getInstance()->emitSIOWithValue(record, "LeavePacket", false);
    ui->leavePacketJson.clear();
}

// Flips isLeaveAfterRound on every tap, so a second tap during a round takes the request back; the
// icon and the toast follow the new value.
void GameView::onBackClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickBack_, "");
    playClick();
    isLeaveAfterRound = !isLeaveAfterRound;
    hideGroupMenu();
    // Either hide call returns at once for a menu that was never built.
    if (GamePlayManager::getInstance()->curGameId == 8818) hideGroupMenuSlot();
    if (gameState == 1) {
        if (autoExitIcon != nullptr) autoExitIcon->setVisible(isLeaveAfterRound);
        GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS(
            isLeaveAfterRound ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
        return;
    }
    SocketSend::sendBackGame();
}

void GameView::onDoiBanClick(engine::Ref* sender) {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (gameState == 1) {
        playClick();
        hideGroupMenu();
        GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS("txt_intable"));
        session->isChangeTable = false;
        return;
    }
    // Set before onBackClick, which sends the request. That call also plays the click and hides
    // the menu, so neither is done here.
    session->isChangeTable = true;
    onBackClick(sender);
}

void GameView::onInviteClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickInvite, "");
    playClick();
    InvitePlayerView* popup = InvitePlayerView::instance;
    if (popup == nullptr) popup = InvitePlayerView::create(EFFECT_SCALE);
    if (popup != nullptr) {
        if (popup->getParent() != this) {
            // Leaving the old parent may drop the last reference to the popup; this one keeps it
            // alive until addChild takes it.
            const engine::RefPtr<InvitePlayerView> moving(popup);
            if (popup->getParent() != nullptr) popup->removeFromParent();
            addChild(popup, 300);
            InvitePlayerView::instance = popup;
        }
        invitePopup = popup;
        // Emptied before the request below, so entries from an earlier opening do not mix with the
        // new ones.
        popup->listInvite.clear();
    }
    SocketSend::sendInvitesListRequest(stake);
    hideGroupMenu();
}
