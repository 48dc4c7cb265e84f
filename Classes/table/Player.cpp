#include "table/Player.h"

#include "table/PlayerView.h"
#include "ui/UiCallLog.h"

Player* Player::create() {
    auto* player = new Player();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

void Player::updateMoney() {
    if (playerView != nullptr) playerView->setMoney(money);
}

void Player::updateMoney(long long newMoney, bool effect) {
    if (playerView != nullptr) playerView->updateMoney(newMoney, money, effect);
    money = newMoney < 0 ? 0 : newMoney;
    updateMoney();
}

void Player::updateLevel() { UiCallLog::record("Player::updateLevel(" + std::to_string(level) + ")"); }

void Player::updateVip() { UiCallLog::record("Player::updateVip(" + std::to_string(vip) + ")"); }
