/*
 * Keeps one seat's data in step with the widget that shows it. Setters such as setReady and
 * setDealer store the value here, then pass it to playerView, and skip that second step when the
 * view is gone. Control also comes back: init hooks the view's end-of-turn and touch events to
 * endTurn and infoUser, and the destructor takes the hooks off. Code that writes the members
 * directly calls updatePlayerView to show them, and clearState readies the seat for another hand.
 */
#include "table/Player.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "games/baucua/BauCuaPlayerView.h"
#include "games/boogyi/Player_Boogyi.h"
#include "games/binh/BinhPlayerView.h"
#include "games/vevi2/Player_Vevi2.h"
#include "games/show/PlayerView_Show.h"
#include "games/veviplus/VeviPlusPlayerView.h"
#include "games/pokdeng/Player_Pokdeng.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "platform/SoundManager.h"
#include "table/Card.h"
#include "table/GameView.h"
#include "table/InfoUserView.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"

namespace {

// setHost stores false for these four ids whatever it is given. PlayerView::setHost has a
// different list of its own, for the icon.
bool gameWithoutHost(int32_t gameId) { return gameId == 1001 || gameId == 8802 || gameId == 1004 || gameId == 8810; }

// Cards leave their parent while the caller's list is already empty, so code reached from a
// removal cannot find a half-cleared list. Null entries are skipped.
void removeCards(Player::CardList& cards) {
    // Cleared first: releasing the last reference may free a card.
    Player::CardList held;
    held.swap(cards);
    for (const engine::RefPtr<Card>& card : held)
        if (card) card->removeFromParent();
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

Player::~Player() {
    // Both callbacks hold a raw pointer to this seat, so a turn timer or touch after its death
    // would call into freed memory.
    if (PlayerView* view = playerView) {
        view->setTochCallBack(nullptr);
        view->setEndTurnCallBack(nullptr);
    }
}

bool Player::init() {
    if (!engine::Node::init()) return false;
    // Every game takes the plain seat view until its own seat view exists;
    // an unknown game keeps it for good.
    const int32_t game = GamePlayManager::getInstance()->curGameId;
    // The id is read once, so curGameId must be set before a seat is created; a later change does
    // not swap the view.
    PlayerView* view = game == 1001   ? static_cast<PlayerView*>(Player_Vevi2::create())
                       : game == 1004 ? static_cast<PlayerView*>(VeviPlusPlayerView::create())
                       : game == 8802 ? static_cast<PlayerView*>(Player_Pokdeng::create())
                       : game == 8808 ? static_cast<PlayerView*>(PlayerView_Show::create())
                       : game == 8810 ? static_cast<PlayerView*>(Player_Boogyi::create())
                       : game == 8044 ? static_cast<PlayerView*>(BinhPlayerView::create())
                       : game == 8819 ? static_cast<PlayerView*>(PlayerView_Rummy::create())
                       : game == 8803 ? static_cast<PlayerView*>(BauCuaPlayerView::create())
                                      : PlayerView::create();
    if (view == nullptr) return false;
    playerView = view;
    // The destructor unhooks both should the view outlive the seat.
    view->setEndTurnCallBack([this]() { endTurn(); });
    view->setTochCallBack([this]() { infoUser(); });
    return true;
}

void Player::updatePlayerView() {
    PlayerView* view = playerView;
    if (view == nullptr) return;
    view->setName(name);
    view->setMoney(money);
    view->setStar(vip);
    view->setLevel(level);
    view->setReady(isReady);
    view->setHost(isHost);
    view->updatePlayerAvata(avatarUrl);
    if (view->avatar == nullptr) return;
    // Mid-pulse the avatar is larger than at rest: the resting scale stays.
    if (!view->turnPulseRunning()) view->avatarScale = view->avatar->getScale();
    const int32_t builtIn = GameConfigManager::getInstance()->avatar_count;
    // With an avatar_count of 20, ids 1 to 19 use a built-in picture, while 0, negative ids and 20
    // upward fall back to avatarUrl. 999 falls back however large the count is.
    if (avatarId > 0 && avatarId < builtIn && avatarId != 999)
        GameUIManager::getInstance()->buildAvatarWithID(view->avatar, avatarId);
    else
        GameUIManager::getInstance()->buildAvatar(view->avatar, avatarUrl);
}

void Player::updateMoney() {
    if (playerView != nullptr) playerView->setMoney(money);
}

void Player::updateMoney(long long newMoney, bool effect) {
    // The view goes first because it needs the old money. From 500 to -20 the base view counts
    // down to 0, and money is then stored as 0 too.
    if (playerView != nullptr) playerView->updateMoney(newMoney, money, effect);
    money = newMoney < 0 ? 0 : newMoney;
    updateMoney();
}

void Player::startTurn(float seconds) {
    if (playerView != nullptr) playerView->startTurn(seconds);
    isTurn = true;
}

void Player::endTurn() {
    isTurn = false;
    // Passing false keeps the view from calling back here, which would recurse without end.
    if (playerView != nullptr) playerView->endTurn(false);
}

void Player::updateVip() {
    if (playerView != nullptr) playerView->setStar(vip);
}

void Player::updateLevel() {
    if (playerView != nullptr) playerView->setLevel(level);
}

void Player::setReady(bool ready) {
    isReady = ready;
    if (PlayerView* view = playerView) {
        view->setReady(ready);
        view->setTrangThai(ready ? 1 : 0);
    }
}

// A host counts as ready but gets state code 0, where setReady(true) sends 1. Losing the host role
// leaves isReady as it was.
void Player::setHost(bool host) {
    if (gameWithoutHost(GamePlayManager::getInstance()->curGameId)) host = false;
    if (host) {
        isReady = true;
        if (PlayerView* view = playerView) {
            view->setReady(true);
            view->setTrangThai(0);
        }
    }
    isHost = host;
    if (playerView != nullptr) playerView->setHost(host);
}

void Player::setDealer(bool dealer, bool animate) {
    isDealer = dealer;
    if (playerView != nullptr) playerView->setDealer(dealer, animate);
}

void Player::setTrangThai(int32_t code) {
    if (playerView != nullptr) playerView->setTrangThai(code);
}

void Player::clearState() {
    specialType = 0;
    swapCount = 0;
    betMoney = 0;
    if (playerView != nullptr) playerView->setPoint(0);
    listCode.clear();
    isArranged = false;
    isWinAll = false;
    isFold = false;
    listBinhWin.clear();
    binhRound = BinhRound();
    clearAllCard();
    setTrangThai(0);
}

void Player::clearAllCard() {
    for (CardList* cards :
         {&listCard, &listCard1, &listCard2, &listCard3, &listCard4, &listCard5, &listCard6, &listCard7})
        removeCards(*cards);
}

void Player::effectChangeMoney(long long amount) {
    if (amount == 0) return;
    const std::string text = (amount > 0 ? "+" : "") + std::to_string(amount);
    effectTextFly(text, amount < 0);
}

void Player::effectTextFly(const std::string& text, bool negative) {
    if (playerView != nullptr) playerView->effectTextFly(text, negative);
}

void Player::infoUser() {
    GameView* table = GameView::current();
    if (table != nullptr && table->gameState == 2) return;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    // At most one popup stays open: the old one goes before a new one is made, and goes even when
    // there is no table to carry another.
    if (InfoUserView* open = InfoUserView::instance) {
        open->removeFromParent();
        InfoUserView::instance = nullptr;
    }
    if (table == nullptr) return;
    if (InfoUserView* popup = InfoUserView::create(this)) table->addChild(popup, 300);
}

engine::Vec2 Player::getPosCardLastVector(const CardList& cards) {
    // ZERO also stands for a null last card, so a caller cannot tell either case from a card lying
    // at the origin.
    if (cards.empty() || !cards.back()) return engine::Vec2::ZERO;
    return cards.back()->getPosition();
}
