// The card squeeze of the Vevi Plus table: the overlay with its buttons and
// countdown, the drawn card, and the touches that slide the covering card.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "social/InvitePlayerView.h"
#include "table/ChatHistory.h"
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

void lockTable(VeviPlusGameView* view, bool locked) {
    for (Player* seat : view->players)
        if (seat->playerView && seat->playerView->avatar != nullptr)
            seat->playerView->avatar->setAvtTouchEnabled(!locked);
    setOn(view->btnShare.get(), !locked);
    setOn(view->btnMenu.get(), !locked);
    setOn(view->btnTip.get(), !locked);
    setShown(view->chatHistory.get(), !locked);
}

engine::ui::Button* squeezeButton(engine::Node* parent, const char* image, const std::string& label, engine::Vec2 at) {
    auto* button = engine::ui::Button::create(image);
    if (button == nullptr) return nullptr;
    const engine::Size own = button->getContentSize();
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(250.f / 1280.f * window().width, own.height * 1.3f));
    button->setPosition(at);
    parent->addChild(button, 3);
    if (engine::Label* name = Util::addButtonName(button, label, 35, "fonts/Zawgyi_One.ttf")) name->enableBold();
    return button;
}

Card* bigCard(int code) {
    Card* card = Card::create(Card::kDefaultScale);
    card->setScale(3.7f, false);
    card->setTextureWithCode(code);
    return card;
}

}  // namespace

void VeviPlusGameView::createNodeSelectCard(std::vector<int>, int, int, std::string, int seconds, std::string) {
    // The overlay shows the last card under the one before it: it needs two or three codes.
    const int n = static_cast<int>(listMyCard.size());
    if (n < 2 || n > 3) {
        engine::log("veviplus squeeze not opened: %d card codes", n);
        return;
    }
    if (nodeSelectCard) {
        engine::log("veviplus squeeze already open");
        return;
    }
    if (InfoUserView* info = InfoUserView::getInstance()) info->onClose(nullptr);
    if (invitePopup) {
        invitePopup->removeFromParent();
        invitePopup = nullptr;
    }
    setShown(nodeRule.get(), false);

    isSlideCard = true;
    isOpenCard = false;
    ++squeezeSerial;
    timeSelectCard = std::max(seconds, 0);
    auto* overlay = engine::Node::create();
    overlay->setName("veviplus.squeeze");
    addChild(overlay, 1300);
    nodeSelectCard = overlay;
    lockTable(this, true);

    const engine::Size w = window();
    const engine::Size cover(2 * w.width, 2 * w.height);
    if (auto* shade = engine::ui::Button::create("img/bkg_black.png")) {
        shade->setScale9Enabled(true);
        shade->setContentSize(cover);
        shade->setEnabled(false);
        overlay->addChild(shade);
    }
    for (int i = 0; i < 2; ++i) {
        if (auto* shade = engine::Scale9Sprite::create("img/bkg_black.png")) {
            shade->setPreferredSize(cover);
            overlay->addChild(shade);
        }
    }

    // The countdown disc with its ring.
    engine::TreePtr<engine::Label> number;
    if (auto* disc = engine::Scale9Sprite::create("img/game/vevi2/bg_time_select.png")) {
        disc->setPosition(engine::Vec2(0.08f * w.width, 0.145f * w.height));
        overlay->addChild(disc, 2);
        bgTimeSelect = disc;
        const engine::Size size = disc->getContentSize();
        auto* label = engine::Label::createWithTTF(std::to_string(timeSelectCard), "fonts/digital.ttf", 65);
        label->enableBold();
        label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        disc->addChild(label);
        number = label;
        if (auto* ringPicture = engine::Sprite::create("img/game/vevi2/bord_select.png")) {
            auto* ring = engine::ProgressTimer::create(ringPicture);
            ring->setType(engine::ProgressTimer::Type::RADIAL);
            ring->setReverseDirection(true);
            ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            ring->setPosition(engine::Vec2(size.width / 2 - 18, size.height / 2 - 18));
            ring->setPercentage(100.f);
            disc->addChild(ring, -1);
            ring->runAction(engine::ProgressFromTo::create(static_cast<float>(timeSelectCard), 100.f, 0.f));
        }
        disc->setScale(1.2f);
    }

    // The large cards: with three codes the first lies open on the left and
    // the second covers the third.
    listCardSelect.clear();
    const float x0 = VeviPlusRoundRules::squeezeX0(n);
    for (int i = 1; i <= n - 1; ++i) {
        Card* card = bigCard(listMyCard[static_cast<size_t>(n == 3 && i == 1 ? 0 : i)]);
        card->setPosition(engine::Vec2(w.width * VeviPlusRoundRules::squeezeCardX(n, i), 0.63f * w.height));
        overlay->addChild(card);
        card->setCardSlideNormal();
        listCardSelect.emplace_back(card);
    }
    Card* top = bigCard(listMyCard[static_cast<size_t>(n - 2)]);
    top->setPosition(engine::Vec2(w.width * VeviPlusRoundRules::squeezeCoverX(n) - 10, 0.63f * w.height - 10));
    overlay->addChild(top, 1);
    top->setCardSlideTop();
    cardTop = top;
    listCardSelect.emplace_back(top);

    if (auto* hand = engine::SkeletonAnimation::createWithJsonFile("animation/velmarosti/hand/hand.json",
                                                                   "animation/velmarosti/hand/hand.atlas")) {
        hand->setAnimation(0, "animation", true);
        hand->setPosition(engine::Vec2(w.width * (static_cast<float>(n - 2) * 0.28f + x0), 0.34f * w.height));
        overlay->addChild(hand, 2);
        handAnimation = hand;
    }

    btnDraw = squeezeButton(overlay, "img/popups/base/btn_green.png", text("txt_draw"),
                            engine::Vec2(0.37f * w.width, 0.11f * w.height));
    btnNotDraw = squeezeButton(overlay, "img/popups/base/btn_orange.png", text("txt_not_draw"),
                               engine::Vec2(0.63f * w.width, 0.11f * w.height));
    btnFinish = squeezeButton(overlay, "img/popups/base/btn_purple.png", text("txt_finish"),
                              engine::Vec2(0.5f * w.width, 0.11f * w.height));
    if (btnDraw) btnDraw->setName("btnDraw");
    if (btnNotDraw) btnNotDraw->setName("btnNotDraw");
    if (btnFinish) {
        btnFinish->setName("btnFinish");
        if (btnNotDraw) btnFinish->setContentSize(btnNotDraw->getContentSize());
        btnFinish->setVisible(false);
    }
    if (btnDraw)
        btnDraw->addClickEventListener([this](engine::Ref*) {
            if (!nodeSelectCard) return;
            SocketSend::sendRecieveCard("1");
            if (myPlayer != nullptr) myPlayer->endTurn();
            SoundManager::playSFX("sounds/click.mp3");
            setShown(btnDraw.get(), false);
            setShown(btnNotDraw.get(), false);
            setShown(btnFinish.get(), true);
        });
    if (btnNotDraw)
        btnNotDraw->addClickEventListener([this](engine::Ref*) {
            if (!nodeSelectCard) return;
            SocketSend::sendRecieveCard("0");
            if (myPlayer != nullptr) myPlayer->endTurn();
            SoundManager::playSFX("sounds/click.mp3");
            hideNodeSelectCard("");
        });
    if (btnFinish)
        btnFinish->addClickEventListener([this](engine::Ref*) {
            if (!nodeSelectCard) return;
            hideNodeSelectCard("");
            SoundManager::playSFX("sounds/click.mp3");
        });

    // The countdown is an action on the overlay: closing the overlay ends it.
    // Running out sends nothing; the server's own time-out decides.
    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, number] {
            timeSelectCard = std::max(timeSelectCard - 1, 0);
            if (number) number->setString(std::to_string(timeSelectCard));
            if (timeSelectCard < 1) hideNodeSelectCard("");
        }))));
}

void VeviPlusGameView::hideNodeSelectCard(std::string) {
    lockTable(this, false);
    if (myPlayer != nullptr) {
        const size_t n = std::min(listMyCard.size(), myPlayer->listCard.size());
        for (size_t i = 0; i < n; ++i)
            if (Card* card = myPlayer->listCard[i].get()) card->setTextureWithCode(listMyCard[i]);
    }
    setValueResult(0, myScore, myRate, static_cast<int>(listMyCard.size()));
    // Closed in one place: the overlay goes, and nothing keeps pointing into it.
    if (engine::Node* overlay = nodeSelectCard.get()) {
        overlay->stopAllActions();
        overlay->removeAllChildren();
        overlay->removeFromParent();
    }
    nodeSelectCard = nullptr;
    cardTop = nullptr;
    bgTimeSelect = nullptr;
    handAnimation = nullptr;
    btnDraw = nullptr;
    btnNotDraw = nullptr;
    btnFinish = nullptr;
    listCardSelect.clear();
    isSlideCard = false;
    isOpenCard = false;
}

void VeviPlusGameView::closeOldSqueeze() {
    if (!nodeSelectCard) return;
    hideNodeSelectCard("");
    for (const auto* list : {&listBgResult, &listVevi, &listBonus})
        if (!list->empty()) setShown(list->front().get(), false);
}

void VeviPlusGameView::addCardForPlayer(Player* seat, int code, bool, int index, int count, int score, int rate,
                                        std::string cardType, bool) {
    if (seat == nullptr || seat->listCard.size() >= 3) return;
    const int slot = slotOf(seat);
    if (slot < 0 || !nodeCard) return;
    Card* card = Card::create(Card::kDefaultScale);
    seat->listCard.emplace_back(card);
    nodeCard->addChild(card);
    if (dealerAnimation) {
        dealerAnimation->setAnimation(0, "chiabai", true);
        engine::TreePtr<engine::SkeletonAnimation> dealer(dealerAnimation.get());
        runAction(engine::Sequence::create(engine::DelayTime::create(0.35f), engine::CallFunc::create([dealer] {
                                               if (dealer) dealer->setAnimation(0, "normal", false);
                                           })));
    }
    const bool mine = slot == 0 && seat == myPlayer;
    const float angle = VeviPlusRoundRules::drawAngle(index, count, mine);
    card->setPosition((dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2()) + engine::Vec2(20, -100));
    card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
    card->setRotation(180.f);
    card->setScale(0.35f * 0.001f, false);
    card->setOpacity(10);
    auto* move = engine::EaseIn::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, cardPos(slot)), engine::FadeIn::create(0.1f),
                              engine::ScaleTo::create(0.5f, mine ? scaleCardMe + 0.1f : 0.35f),
                              engine::RotateTo::create(0.5f, angle)),
        0.3f);
    const std::string name = seat->name;
    const uint32_t serial = roundSerial;
    engine::FiniteTimeAction* land = nullptr;
    if (!mine) {
        land = engine::CallFunc::create([this, card, name] {
            card->runAction(engine::ScaleTo::create(0.1f, scaleCardOther));
            SoundManager::playSFX("sounds/card_flip_1.mp3");
            showCards(name);
        });
    } else {
        land = engine::CallFunc::create([this, card, angle, code, score, rate, cardType, name, serial] {
            card->runAction(engine::ScaleTo::create(0.1f, scaleCardMe));
            card->setRotation(angle);
            // Once the round has ended the card only lands.
            if (roundSerial != serial) return;
            // The drawn card comes under the covering card of a new squeeze.
            hideNodeSelectCard("");
            createNodeSelectCard(listMyCard, myScore, myRate, cardType, timeSelectCard, "NORMAL");
            myScore = score;
            myRate = rate;
            if (nodeSelectCard) addCardForSlide(code);
            else listMyCard.push_back(code);
            showCards(name);
            SoundManager::playSFX("sounds/card_flip_1.mp3");
        });
    }
    card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), move, land));
}

void VeviPlusGameView::addCardForSlide(int code) {
    if (!nodeSelectCard) return;
    isSlideCard = true;
    if (handAnimation) handAnimation->setOpacity(0);
    setShown(btnFinish.get(), true);
    setShown(btnDraw.get(), false);
    setShown(btnNotDraw.get(), false);
    const engine::Size w = window();
    for (size_t j = 0; j < listCardSelect.size(); ++j) {
        Card* card = listCardSelect[j].get();
        card->setPosition(engine::Vec2(w.width * (0.3f * static_cast<float>(j) + 0.35f), 0.63f * w.height));
        card->setCardSlideTop();
    }
    listMyCard.push_back(code);
    Card* fresh = Card::create(Card::kDefaultScale);
    fresh->setScale(3.7f, false);
    fresh->setPosition(engine::Vec2(0.65f * w.width, 900));
    nodeSelectCard->addChild(fresh);
    listCardSelect.emplace_back(fresh);
    // The card's own action: it ends with the overlay, so the card is there.
    fresh->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(0.5f, engine::Vec2(0.65f * w.width, 0.63f * w.height)), 1.5f),
        engine::CallFunc::create([this, fresh, code, w] {
            fresh->setTextureWithCode(code);
            fresh->setCardSlideNormal();
            // Uncovered during the arrival: the cards are spread already.
            if (isOpenCard) return;
            if (cardTop) cardTop->setPosition(cardTop->getPosition() - engine::Vec2(10, 10));
            if (handAnimation) {
                handAnimation->setPosition(engine::Vec2(0.66f * w.width, 0.34f * w.height));
                handAnimation->setOpacity(255);
            }
            if (listCardSelect.size() >= 3) std::swap(listCardSelect[1], listCardSelect[2]);
        })));
}

bool VeviPlusGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!nodeSelectCard || !cardTop) return false;
    posTouchBegan = touch->getLocation();
    if (!cardTop->isTouched(cardTop->convertToNodeSpace(posTouchBegan))) return false;
    touchSqueeze = squeezeSerial;
    isOpenCard = false;
    if (handAnimation) handAnimation->setOpacity(0);
    return true;
}

void VeviPlusGameView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!nodeSelectCard || !cardTop) {
        // Closed during the drag: the table cards show their faces.
        if (myPlayer != nullptr) {
            const size_t n = std::min(listMyCard.size(), myPlayer->listCard.size());
            for (size_t i = 0; i < n; ++i)
                if (Card* card = myPlayer->listCard[i].get()) card->setTextureWithCode(listMyCard[i]);
        }
        setValueResult(0, myScore, myRate, static_cast<int>(listMyCard.size()));
        return;
    }
    if (isOpenCard || touchSqueeze != squeezeSerial) return;
    const engine::Vec2 to = cardTop->getPosition() + touch->getDelta();
    cardTop->setPosition(to);
    posTouchBegan = to;
    if (!VeviPlusRoundRules::squeezeUncovered(static_cast<int>(listMyCard.size()), to.x, to.y)) return;
    SoundManager::playSFX("sounds/card_flip_1.mp3");
    const engine::Size w = window();
    const int cards = static_cast<int>(listCardSelect.size());
    for (int j = 0; j < cards; ++j) {
        Card* card = listCardSelect[static_cast<size_t>(j)].get();
        const engine::Vec2 spread(w.width * VeviPlusRoundRules::squeezeSpreadX(cards, j), 0.63f * w.height);
        card->runAction(engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, spread), 1.5f),
                                                 engine::CallFunc::create([card] { card->setCardSlideTop(); })));
    }
    isOpenCard = true;
    isSlideCard = false;
}

void VeviPlusGameView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!nodeSelectCard || !cardTop || !isSlideCard || touchSqueeze != squeezeSerial) return;
    const engine::Size w = window();
    const int n = static_cast<int>(listMyCard.size());
    const engine::Vec2 home(w.width * VeviPlusRoundRules::squeezeReturnX(n) - 10, 0.63f * w.height - 10);
    cardTop->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5f, home), 1.5f));
}

void VeviPlusGameView::onTouchCancelled(engine::Touch*, engine::Event*) {}
