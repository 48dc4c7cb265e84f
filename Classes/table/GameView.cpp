#include "table/GameView.h"

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

GameView* GameView::create() {
    auto* view = new GameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GameView::~GameView() {
    for (Player* player : players) player->release();
}

Player* GameView::getPlayer(const std::string& name) const {
    for (Player* player : players)
        if (player->name == name) return player;
    return nullptr;
}

void GameView::addPlayer(Player* player) {
    if (player == nullptr) return;
    player->retain();
    players.push_back(player);
}

void GameView::handleChatTable(const rapidjson::Value& message) {
    UiCallLog::record("GameView::handleChatTable(" + JsonUtil::getString(message, "Data") + ")");
}

void GameView::leave() {
    if (gameState == 1) {
        scheduleOnce([this](float) { leave(); }, 0.5f, "leave_retry");
        return;
    }
    GameUIManager* ui = GameUIManager::getInstance();
    sendLeaveTracking();
    if (ui->gameView == this) ui->gameView = nullptr;
    retain();  // lives to the end of this call
    removeFromParent();
    ui->showGameList();
    release();
}

void GameView::sendLeaveTracking() {
    GameUIManager* ui = GameUIManager::getInstance();
    rapidjson::Document record;
    if (!ui->leavePacketJson.empty() && JsonUtil::parse(ui->leavePacketJson, record) && record.IsObject())
        ZRPSocketIO::getInstance()->emitSIOWithValue(record, "LeavePacket", false);
    ui->leavePacketJson.clear();
}
