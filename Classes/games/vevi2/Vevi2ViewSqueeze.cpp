// Cards on the Vevi2 table and the card squeeze: the overlay, its buttons and
// countdown, the drawn card, and the touches that slide the covering card.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/ChatHistory.h"
#include "social/InvitePlayerView.h"
#include "table/InfoUserView.h"
#include "table/PlayerView.h"
#include "ui/Avatar.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}
void setOn(engine::ui::Button* button, bool on) {
    if (button != nullptr) button->setEnabled(on);
}

// Every seat's avatar takes taps, or not.
void lockAvatars(Vevi2View* view, bool locked) {
    for (Player* seat : view->players)
        if (seat->playerView && seat->playerView->avatar != nullptr) seat->playerView->avatar->setAvtTouchEnabled(!locked);
}

engine::ui::Button* squeezeButton(engine::Node* parent, const char* image, const std::string& label, engine::Vec2 at) {
    auto* button = engine::ui::Button::create(image);
    if (button == nullptr) return nullptr;
    const engine::Size w = window();
    const engine::Size own = button->getContentSize();
    const float width = 250.f / 1280.f * w.width;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, own.height * 1.3f));
    button->setPosition(at);
    parent->addChild(button, 3);
    Util::addButtonName(button, label, 35, "fonts/Zawgyi_One.ttf");
    return button;
}

}  // namespace

void Vevi2View::createNodeSelectCard(std::vector<int>, int, int, std::string cardType, int seconds, std::string) {
    const int n = static_cast<int>(listCardCode.size());
    if (n != 2 && n != 3) {
        engine::log("vevi2 squeeze not opened: %d card codes", n);
        return;
    }
    if (InfoUserView* info = InfoUserView::getInstance()) info->onClose(nullptr);
    if (invitePopup) {
        invitePopup->removeFromParent();
        invitePopup = nullptr;
    }
    setShown(nodeRule.get(), false);

    selectCardName = cardType;
    isSelectCardOpen = true;
    isCardSlid = false;
    timeSelectCard = seconds;
    auto* overlay = engine::Node::create();
    addChild(overlay, 1300);
    nodeSelectCard = overlay;

    lockAvatars(this, true);
    setShown(chatHistory.get(), false);
    setOn(btnMenu.get(), false);
    setOn(btnTip.get(), false);
    setOn(btnDraw.get(), false);
    setOn(btnNotDraw.get(), false);

    const engine::Size w = window();
    const engine::Size cover(2 * w.width, 2 * w.height);
    if (auto* shade = engine::ui::Button::create("img/bkg_black.png")) {
        shade->setScale9Enabled(true);
        shade->setContentSize(cover);
        shade->setPosition(engine::Vec2());
        shade->setEnabled(false);
        overlay->addChild(shade);
    }
    for (int i = 0; i < 2; ++i) {
        if (auto* shade = engine::Scale9Sprite::create("img/bkg_black.png")) {
            shade->setPreferredSize(cover);
            shade->setPosition(engine::Vec2());
            overlay->addChild(shade);
        }
    }

    // The countdown badge with its ring.
    engine::Label* seconds_ = nullptr;
    if (auto* badge = engine::Sprite::create("img/game/vevi2/bg_time_select.png")) {
        badge->setPosition(engine::Vec2(0.08f * w.width, 0.145f * w.height));
        badge->setScale(1.2f);
        overlay->addChild(badge, 2);
        bgTimeSelect = badge;
        const engine::Size size = badge->getContentSize();
        seconds_ = engine::Label::createWithTTF(std::to_string(seconds), "fonts/digital.ttf", 65);
        seconds_->enableBold();
        seconds_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        badge->addChild(seconds_);
        if (auto* ringPicture = engine::Sprite::create("img/game/vevi2/bord_select.png")) {
            auto* ring = engine::ProgressTimer::create(ringPicture);
            ring->setType(engine::ProgressTimer::Type::RADIAL);
            ring->setReverseDirection(true);
            ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            ring->setPosition(engine::Vec2(size.width / 2 - 18, size.height / 2 - 18));
            ring->setPercentage(100.f);
            badge->addChild(ring, -1);
            ring->runAction(engine::ProgressFromTo::create(static_cast<float>(std::max(seconds, 0)), 100.f, 0.f));
        }
    }

    // The large cards: the covering card last, over the card it hides.
    listCardSelect.clear();
    for (int i = 1; i <= n - 1; ++i) {
        const int code = listCardCode[static_cast<size_t>(n == 3 && i == 1 ? 0 : i)];
        Card* card = Card::create(Card::kDefaultScale);
        card->setScale(3.7f, false);
        card->setTextureWithCode(code);
        card->setPosition(engine::Vec2(w.width * Vevi2RoundRules::squeezeCardX(n, i), 0.63f * w.height));
        card->setCardSlideNormal();
        overlay->addChild(card);
        listCardSelect.emplace_back(card);
    }
    Card* top = Card::create(Card::kDefaultScale);
    top->setScale(3.7f, false);
    top->setTextureWithCode(listCardCode[static_cast<size_t>(n - 2)]);
    top->setPosition(engine::Vec2(w.width * Vevi2RoundRules::squeezeCoverX(n), 0.63f * w.height) - engine::Vec2(10, 10));
    overlay->addChild(top, 1);
    top->setCardSlideTop();
    cardTopSelect = top;
    listCardSelect.emplace_back(top);

    const float x0 = n < 3 ? 0.5f : 0.35f;
    if (auto* hand = engine::SkeletonAnimation::createWithJsonFile("animation/velmarosti/hand/hand.json",
                                                                   "animation/velmarosti/hand/hand.atlas")) {
        hand->setAnimation(0, "animation", true);
        hand->setPosition(engine::Vec2(w.width * (x0 + 0.28f * static_cast<float>(n - 2)), 0.34f * w.height));
        overlay->addChild(hand, 2);
        animHand = hand;
    }

    btnSelectDraw = squeezeButton(overlay, "img/popups/base/btn_green.png", text("txt_draw"),
                                  engine::Vec2(0.37f * w.width, 0.11f * w.height));
    btnSelectNotDraw = squeezeButton(overlay, "img/popups/base/btn_orange.png", text("txt_not_draw"),
                                     engine::Vec2(0.63f * w.width, 0.11f * w.height));
    btnSelectFinish = squeezeButton(overlay, "img/popups/base/btn_purple.png", text("txt_finish"),
                                    engine::Vec2(0.5f * w.width, 0.11f * w.height));
    if (btnSelectFinish && btnSelectNotDraw) btnSelectFinish->setContentSize(btnSelectNotDraw->getContentSize());
    setShown(btnSelectFinish.get(), false);
    if (btnSelectDraw) btnSelectDraw->addClickEventListener([this](engine::Ref*) { onSelectDraw(); });
    if (btnSelectNotDraw) btnSelectNotDraw->addClickEventListener([this](engine::Ref*) { onSelectNotDraw(); });
    if (btnSelectFinish) btnSelectFinish->addClickEventListener([this](engine::Ref*) { onSelectFinish(); });
    if (isLocalBanker()) {
        // The banker decides with the table's option buttons.
        setShown(btnSelectDraw.get(), false);
        setShown(btnSelectNotDraw.get(), false);
        setShown(btnSelectFinish.get(), false);
    }

    // The countdown is an action on the overlay: closing the overlay ends it.
    engine::TreePtr<engine::Label> label(seconds_);
    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, label] {
            if (timeSelectCard > 0) --timeSelectCard;
            if (label) label->setString(std::to_string(timeSelectCard));
            if (timeSelectCard < 1) hideNodeSelectCard(selectCardName);
        }))));
}

void Vevi2View::onSelectDraw() {
    if (!nodeSelectCard) return;
    SocketSend::sendRecieveCard("1");
    if (myPlayer != nullptr) myPlayer->endTurn();
    SoundManager::playSFX("sounds/click.mp3");
    setShown(btnSelectDraw.get(), false);
    setShown(btnSelectNotDraw.get(), false);
    setShown(btnSelectFinish.get(), true);
}

void Vevi2View::onSelectNotDraw() {
    if (!nodeSelectCard) return;
    SocketSend::sendRecieveCard("0");
    if (myPlayer != nullptr) myPlayer->endTurn();
    SoundManager::playSFX("sounds/click.mp3");
    hideNodeSelectCard(selectCardName);
}

void Vevi2View::onSelectFinish() {
    if (!nodeSelectCard) return;
    hideNodeSelectCard(selectCardName);
    if (isLocalBanker()) SocketSend::sendFinishVevi2Request();
    SoundManager::playSFX("sounds/click.mp3");
}

void Vevi2View::hideNodeSelectCard(std::string cardType) {
    lockAvatars(this, false);
    setShown(chatHistory.get(), true);
    setOn(btnMenu.get(), true);
    // A watcher's tip stays off (set by the watch snapshot).
    setOn(btnTip.get(), !isWatcher());
    setOn(btnDraw.get(), true);
    setOn(btnNotDraw.get(), true);
    if (myPlayer != nullptr) {
        const size_t n = std::min(listCardCode.size(), myPlayer->listCard.size());
        for (size_t i = 0; i < n; ++i)
            if (Card* card = myPlayer->listCard[i].get()) card->setTextureWithCode(listCardCode[i]);
        setValueResult(0, myScore, myRate, static_cast<int>(listCardCode.size()), cardType);
    }
    // Closed once: the overlay goes, and nothing keeps pointing into it.
    if (engine::Node* overlay = nodeSelectCard.get()) {
        overlay->stopAllActions();
        overlay->removeAllChildren();
        overlay->removeFromParent();
    }
    nodeSelectCard = nullptr;
    cardTopSelect = nullptr;
    bgTimeSelect = nullptr;
    animHand = nullptr;
    btnSelectDraw = nullptr;
    btnSelectNotDraw = nullptr;
    btnSelectFinish = nullptr;
    listCardSelect.clear();
    isSelectCardOpen = false;
    isCardSlid = false;
}

void Vevi2View::addCardForSlide(int code) {
    if (!nodeSelectCard) return;
    isSelectCardOpen = true;
    if (animHand) animHand->setOpacity(0);
    setShown(btnSelectFinish.get(), true);
    setShown(btnSelectDraw.get(), false);
    setShown(btnSelectNotDraw.get(), false);
    const engine::Size w = window();
    for (size_t j = 0; j < listCardSelect.size(); ++j) {
        Card* card = listCardSelect[j].get();
        card->setPosition(engine::Vec2(w.width * (0.3f * static_cast<float>(j) + 0.35f), 0.63f * w.height));
        card->setCardSlideTop();
    }
    listCardCode.push_back(code);
    Card* fresh = Card::create(Card::kDefaultScale);
    fresh->setScale(3.7f, false);
    fresh->setPosition(engine::Vec2(0.65f * w.width, 900));
    nodeSelectCard->addChild(fresh);
    listCardSelect.emplace_back(fresh);
    fresh->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(0.5f, engine::Vec2(0.65f * w.width, 0.63f * w.height)), 1.5f),
        engine::CallFunc::create([this, fresh, code, w] {
            fresh->setTextureWithCode(code);
            if (cardTopSelect) cardTopSelect->setPosition(cardTopSelect->getPosition() - engine::Vec2(10, 10));
            if (animHand) {
                animHand->setPosition(engine::Vec2(0.66f * w.width, 0.34f * w.height));
                animHand->setOpacity(255);
            }
            fresh->setCardSlideNormal();
            // The new card comes before the covering card.
            if (listCardSelect.size() >= 3) std::swap(listCardSelect[1], listCardSelect[2]);
        })));
}

void Vevi2View::createVectorCardForPlayer(std::string name, std::vector<int> codes, int score, int rate,
                                          std::string cardType, bool showLarge) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    if (seat == myPlayer) {
        myScore = score;
        myRate = rate;
    }
    seat->listCard.clear();
    const int n = static_cast<int>(codes.size());
    for (int i = 0; i < n; ++i)
        addCardForPlayer(seat, codes[static_cast<size_t>(i)], showLarge, i, n, score, rate, cardType, false);
}

void Vevi2View::addCardForPlayer(Player* seat, int code, bool showLarge, int index, int count, int score, int rate,
                                 std::string cardType, bool animate) {
    if (seat == nullptr || seat->listCard.size() >= 3) return;
    const int slot = slotOf(seat);
    if (slot < 0 || !nodeCard) return;
    Card* card = Card::create(Card::kDefaultScale);
    seat->listCard.emplace_back(card);
    nodeCard->addChild(card);
    const bool mine = seat == myPlayer;
    const float scale = mine ? scaleCardMine : (showLarge ? scaleCardOther : scaleCardDeal);
    const engine::Vec2 rest = mine ? cardPos(0) + engine::Vec2(20.f * index, 0)
                              : showLarge ? seatPos(slot) - engine::Vec2(5.f - 20.f * index, 45)
                                          : cardPos(slot) - engine::Vec2(20.f - 20.f * index, 5);
    const float angle = Vevi2RoundRules::fanAngle(index, count);
    const std::string name = seat->name;
    const uint32_t serial = roundSteps.round();
    if (!animate) {
        card->setTextureWithCode(code);
        card->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        card->setRotation(angle);
        card->setPosition(rest);
        card->setScale(scale, false);
        showCards(name);
        if (showLarge) setValueResult(slot, score, rate, count, cardType);
        return;
    }
    if (dealerAnim) {
        dealerAnim->setAnimation(0, "chiabai", true);
        engine::TreePtr<engine::SkeletonAnimation> dealer(dealerAnim.get());
        runAction(engine::Sequence::create(engine::DelayTime::create(0.35f), engine::CallFunc::create([dealer] {
                                               if (dealer) dealer->setAnimation(0, "normal", false);
                                           })));
    }
    card->setPosition((dealerAnim ? dealerAnim->getPosition() : engine::Vec2()) + engine::Vec2(20, -100));
    card->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    card->setRotation(180.f);
    card->setScale(0.5f * 0.001f, false);
    card->setOpacity(10);
    const engine::Vec2 target = mine ? rest : cardPos(slot) - engine::Vec2(20.f - 20.f * index, 5);
    auto* flight = engine::EaseIn::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::FadeIn::create(0.1f),
                              engine::ScaleTo::create(0.5f, mine ? 1.25f : 0.5f), engine::RotateTo::create(0.5f, angle)),
        0.3f);
    auto* land = engine::CallFunc::create([this, card, name, mine, scale, showLarge, angle, code, score, rate,
                                           cardType, serial] {
        // Once the round has ended or been rebuilt the card only lands.
        const bool stale = !roundSteps.isCurrent(serial);
        Player* holder = getPlayer(name);
        card->setScale(scale, false);
        if (!mine) {
            SoundManager::playSFX("sounds/card_flip_1.mp3");
            if (holder != nullptr && showLarge) {
                const int at = slotOf(holder);
                for (size_t j = 0; j < holder->listCard.size(); ++j)
                    if (Card* c = holder->listCard[j].get())
                        c->setPosition(seatPos(at) - engine::Vec2(5.f - 20.f * static_cast<float>(j), 45));
            }
            showCards(name);
            if (!stale && !bankerName.empty() && name == bankerName) setOptionBanher(10, false, false, false);
            return;
        }
        card->setRotation(angle);
        if (stale) {
            showCards(name);
            return;
        }
        // The drawn card comes under the covering card of a new squeeze.
        hideNodeSelectCard("");
        // What the first squeeze left, or a full wait when it ran out.
        const int seconds = isLocalBanker() ? bankerWaitTime : timeSelectCard > 0 ? timeSelectCard : waitTime;
        createNodeSelectCard(listCardCode, myScore, myRate, cardType, seconds, "NORMAL");
        myScore = score;
        myRate = rate;
        if (nodeSelectCard) addCardForSlide(code);
        else listCardCode.push_back(code);
        showCards(name);
        SoundManager::playSFX("sounds/card_flip_1.mp3");
    });
    card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), flight, land));
}

bool Vevi2View::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!nodeSelectCard || !cardTopSelect) return false;
    posCardSlide = touch->getLocation();
    if (!cardTopSelect->isTouched(cardTopSelect->convertToNodeSpace(posCardSlide))) return false;
    isCardSlid = false;
    if (animHand) animHand->setOpacity(0);
    return true;
}

void Vevi2View::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!nodeSelectCard || !cardTopSelect) {
        // Closed during the drag: the table cards show their faces.
        if (myPlayer != nullptr) {
            const size_t n = std::min(listCardCode.size(), myPlayer->listCard.size());
            for (size_t i = 0; i < n; ++i)
                if (Card* card = myPlayer->listCard[i].get()) card->setTextureWithCode(listCardCode[i]);
        }
        setValueResult(0, myScore, myRate, static_cast<int>(listCardCode.size()), "");
        return;
    }
    if (isCardSlid) return;
    const engine::Vec2 at = cardTopSelect->getPosition() + touch->getDelta();
    cardTopSelect->setPosition(at);
    posCardSlide = at;
    if (!Vevi2RoundRules::squeezeUncovered(static_cast<int>(listCardCode.size()), at.x, at.y)) return;
    SoundManager::playSFX("sounds/card_flip_1.mp3");
    const engine::Size w = window();
    const int cards = static_cast<int>(listCardSelect.size());
    for (int j = 0; j < cards; ++j) {
        Card* card = listCardSelect[static_cast<size_t>(j)].get();
        const engine::Vec2 to(w.width * Vevi2RoundRules::squeezeSpreadX(cards, j), 0.63f * w.height);
        card->runAction(engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, to), 1.5f),
                                                 engine::CallFunc::create([card] { card->setCardSlideTop(); })));
    }
    isCardSlid = true;
    isSelectCardOpen = false;
    if (isLocalBanker() && isBankerFirstLook) {
        nodeSelectCard->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { hideNodeSelectCard(""); })));
    }
}

void Vevi2View::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!isSelectCardOpen || !nodeSelectCard || !cardTopSelect) return;
    const engine::Size w = window();
    const int n = static_cast<int>(listCardCode.size());
    const engine::Vec2 home(w.width * Vevi2RoundRules::squeezeReturnX(n) - 10, 0.63f * w.height - 10);
    cardTopSelect->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5f, home), 1.5f));
}

void Vevi2View::onTouchCancelled(engine::Touch*, engine::Event*) {}
