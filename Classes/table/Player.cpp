#include "table/Player.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "platform/SoundManager.h"
#include "table/Card.h"
#include "table/GameView.h"
#include "table/InfoUserView.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace {

// Seat-view operations the seat view does not offer yet: each is recorded
// in UiCallLog until the seat view carries it.
void viewCall(PlayerView* view, const std::string& call) {
    if (view != nullptr) UiCallLog::record("PlayerView::" + call);
}
std::string flag(bool value) { return value ? "true" : "false"; }

bool gameWithoutHost(int32_t gameId) { return gameId == 1001 || gameId == 8802 || gameId == 1004 || gameId == 8810; }

GameView* openTable() { return dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get()); }

void removeCards(std::vector<Card*>& cards) {
    for (Card* card : cards)
        if (card != nullptr) card->removeFromParent();
    cards.clear();
}

}  // namespace

Player* Player::create() {
    auto* player = new Player();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool Player::init() {
    if (!engine::Node::init()) return false;
    // Every game takes the plain seat view until its own seat view exists;
    // an unknown game keeps it for good.
    PlayerView* view = PlayerView::create();
    playerView = view;
    viewCall(view, "setEndTurnCallBack()");
    viewCall(view, "setTochCallBack()");
    return true;
}

void Player::updatePlayerView() {
    PlayerView* view = playerView;
    if (view == nullptr) return;
    viewCall(view, "setName(" + name + ")");
    view->setMoney(money);
    viewCall(view, "setStar(" + std::to_string(vip) + ")");
    viewCall(view, "setLevel(" + std::to_string(level) + ")");
    viewCall(view, "setReady(" + flag(isReady) + ")");
    viewCall(view, "setHost(" + flag(isHost) + ")");
    viewCall(view, "updatePlayerAvata(" + avatarUrl + ")");
    const int32_t builtIn = GameConfigManager::getInstance()->avatar_count;
    if (avatarId > 0 && avatarId < builtIn && avatarId != 999)
        viewCall(view, "avatar(" + std::to_string(avatarId) + ")");
    else
        viewCall(view, "avatar(" + avatarUrl + ")");
}

void Player::updateMoney() {
    if (playerView != nullptr) playerView->setMoney(money);
}

void Player::updateMoney(long long newMoney, bool effect) {
    if (playerView != nullptr) playerView->updateMoney(newMoney, money, effect);
    money = newMoney < 0 ? 0 : newMoney;
    updateMoney();
}

void Player::startTurn(float seconds) {
    viewCall(playerView, "startTurn(" + std::to_string(static_cast<int>(seconds)) + ")");
    isTurn = true;
}

void Player::endTurn() {
    isTurn = false;
    viewCall(playerView, "endTurn(false)");
}

void Player::updateVip() { UiCallLog::record("Player::updateVip(" + std::to_string(vip) + ")"); }

void Player::updateLevel() { UiCallLog::record("Player::updateLevel(" + std::to_string(level) + ")"); }

void Player::setReady(bool ready) {
    isReady = ready;
    viewCall(playerView, "setReady(" + flag(ready) + ")");
    viewCall(playerView, std::string("setTrangThai(") + (ready ? "1" : "0") + ")");
}

void Player::setHost(bool host) {
    if (gameWithoutHost(GamePlayManager::getInstance()->curGameId)) host = false;
    if (host) {
        isReady = true;
        viewCall(playerView, "setReady(true)");
        viewCall(playerView, "setTrangThai(0)");
    }
    isHost = host;
    viewCall(playerView, "setHost(" + flag(host) + ")");
}

void Player::setDealer(bool dealer, bool animate) {
    isDealer = dealer;
    viewCall(playerView, "setDealer(" + flag(dealer) + "," + flag(animate) + ")");
}

void Player::setTrangThai(int32_t code) { viewCall(playerView, "setTrangThai(" + std::to_string(code) + ")"); }

void Player::clearState() {
    specialType = 0;
    swapCount = 0;
    betMoney = 0;
    viewCall(playerView, "setPoint(0)");
    listCode.clear();
    isArranged = false;
    isWinAll = false;
    isFold = false;
    clearAllCard();
    setTrangThai(0);
}

void Player::clearAllCard() {
    for (std::vector<Card*>* cards :
         {&listCard, &listCard1, &listCard2, &listCard3, &listCard4, &listCard5, &listCard6, &listCard7})
        removeCards(*cards);
}

void Player::effectChangeMoney(long long amount) {
    if (amount == 0) return;
    const std::string text = (amount > 0 ? "+" : "") + std::to_string(amount);
    effectTextFly(text, amount < 0);
}

void Player::effectTextFly(const std::string& text, bool negative) {
    viewCall(playerView, "effectTextFly(" + text + "," + flag(negative) + ")");
}

void Player::infoUser() {
    GameView* table = openTable();
    if (table != nullptr && table->gameState == 2) return;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    if (InfoUserView* open = InfoUserView::instance) {
        open->removeFromParent();
        InfoUserView::instance = nullptr;
    }
    if (table == nullptr) return;
    if (InfoUserView* popup = InfoUserView::create(this)) table->addChild(popup, 300);
}

engine::Vec2 Player::getPosCardLastVector(const std::vector<Card*>& cards) {
    if (cards.empty() || cards.back() == nullptr) return engine::Vec2::ZERO;
    return cards.back()->getPosition();
}
