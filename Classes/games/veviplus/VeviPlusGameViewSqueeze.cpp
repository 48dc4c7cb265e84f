// The Vevi Plus table's side of the card squeeze (the squeeze itself is the
// shared CardSqueeze): what it locks, what its buttons send, and the drawn
// card.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}
void setOn(engine::ui::Button* button, bool on) {
    if (button != nullptr) button->setEnabled(on);
}

// Opening the squeeze locks and closing it unlocks, so both must go through here. Unlocking a
// table that was not locked is normal, as onFinish closes the squeeze without asking whether one
// is open.
void lockTable(VeviPlusGameView* view, bool locked) {
    CardSqueeze::lockAvatars(view, locked);
    setOn(view->btnShare.get(), !locked);
    setOn(view->btnMenu.get(), !locked);
    setOn(view->btnTip.get(), !locked);
    setShown(view->chatHistory.get(), !locked);
}

// The local hand's faces on the table cards and its result on slot 0.
void showHandOnTable(VeviPlusGameView* view) {
    if (Player* me = view->myPlayer) {
        // The codes and the table cards can differ in number while a drawn card is on its way, so
        // only matching pairs get a face.
        const size_t n = std::min(view->listMyCard.size(), me->listCard.size());
        for (size_t i = 0; i < n; ++i)
            if (Card* card = me->listCard[i].get()) card->setTextureWithCode(view->listMyCard[i]);
    }
    // The card count is that of the known codes, which keeps score, rate and count of the same
    // hand together.
    view->setValueResult(0, view->myScore, view->myRate, static_cast<int>(view->listMyCard.size()));
}

}  // namespace

// Only the seconds are used. The cards come from listMyCard, so that must be complete before the
// call. The buttons' actions are set first, then the overlay is opened and the table locked.
void VeviPlusGameView::createNodeSelectCard(std::vector<int>, int, int, std::string, int seconds, std::string) {
    // An open squeeze is kept, not replaced. A caller wanting a new one has to close the old one
    // first, as the landing of the drawn card does.
    if (nodeSelectCard) {
        engine::log("veviplus squeeze already open");
        return;
    }
    // Asking for a card leaves the squeeze open with only the finish button. The card arrives
    // later through bocBai, and its landing opens the next squeeze.
    squeeze.hooks.onDraw = [this] {
        SocketSend::sendRecieveCard("1");
        if (myPlayer != nullptr) myPlayer->endTurn();
        SoundManager::playSFX("sounds/click.mp3");
        setShown(btnDraw.get(), false);
        setShown(btnNotDraw.get(), false);
        setShown(btnFinish.get(), true);
    };
    // Declining also ends the turn but needs nothing more from the server, so the squeeze closes
    // at once.
    squeeze.hooks.onNotDraw = [this] {
        SocketSend::sendRecieveCard("0");
        if (myPlayer != nullptr) myPlayer->endTurn();
        SoundManager::playSFX("sounds/click.mp3");
        hideNodeSelectCard("");
    };
    squeeze.hooks.onFinish = [this] {
        hideNodeSelectCard("");
        SoundManager::playSFX("sounds/click.mp3");
    };
    // Running out sends nothing; the server's own time-out decides.
    squeeze.hooks.onTimeUp = [this] { hideNodeSelectCard(""); };
    // The hand is written to the table again here, after the one time it was written on closing.
    squeeze.hooks.onMovedAfterClose = [this] { showHandOnTable(this); };
    squeeze.hooks.onUncovered = nullptr;
    // The overlay shows the last card under the one before it: it needs two or three codes.
    if (!squeeze.open(this, listMyCard, seconds, {text("txt_draw"), text("txt_not_draw"), text("txt_finish")})) {
        // Leaves before the table is locked; otherwise no squeeze would be there to unlock it
        // again.
        engine::log("veviplus squeeze not opened: %zu card codes", listMyCard.size());
        return;
    }
    nodeSelectCard->setName("veviplus.squeeze");
    // The rule panel would otherwise stay open together with the squeeze.
    setShown(nodeRule.get(), false);
    lockTable(this, true);
}

// Unlocks the table, shows the local hand with its current score and closes the overlay. The text
// is ignored. It also runs with no squeeze open, in which case the hand is still shown.
void VeviPlusGameView::hideNodeSelectCard(std::string) {
    lockTable(this, false);
    showHandOnTable(this);
    squeeze.close();
}

// Closes a squeeze left from an earlier round. Closing writes that hand's result to slot 0, which
// is stale here, so the slot's label, picture and badge are hidden again. With no squeeze open,
// slot 0 is not touched.
void VeviPlusGameView::closeOldSqueeze() {
    if (!nodeSelectCard) return;
    hideNodeSelectCard("");
    for (const auto* list : {&listBgResult, &listVevi, &listBonus})
        if (!list->empty()) setShown(list->front().get(), false);
}

// Used when a new table state replaces the running round: cards still in flight must not open a
// squeeze on the new table.
void VeviPlusGameView::endRoundInFlight() {
    closeOldSqueeze();
    // After a result the round has moved on already and its clearing stays due.
    if (!clearPending) roundSteps.nextRound();
}

// Flies the third card to a seat. For others the landing only shrinks and fans the card; for the
// local player it also swaps the open squeeze for a new one that holds the drawn card. The unnamed
// flags have no effect, and a hand of three takes no more.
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
        // The callback holds its own pointer and tests it when the 0.35 s are over, because the
        // animation may be gone by then.
        engine::TreePtr<engine::SkeletonAnimation> dealer(dealerAnimation.get());
        runAction(engine::Sequence::create(engine::DelayTime::create(0.35f), engine::CallFunc::create([dealer] {
                                               if (dealer) dealer->setAnimation(0, "normal", false);
                                           })));
    }
    const bool mine = slot == 0 && seat == myPlayer;
    const float angle = VeviPlusRoundRules::drawAngle(index, count, mine);
    card->setPosition((dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2()) + engine::Vec2(20, -100));
    card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
    // Starts upside down and almost invisibly small, then turns and grows into its place.
    card->setRotation(180.f);
    card->setScale(0.35f * 0.001f, false);
    card->setOpacity(10);
    auto* move = engine::EaseIn::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, cardPos(slot)), engine::FadeIn::create(0.1f),
                              engine::ScaleTo::create(0.5f, mine ? scaleCardMe + 0.1f : 0.35f),
                              engine::RotateTo::create(0.5f, angle)),
        0.3f);
    const std::string name = seat->name;
    const uint32_t serial = roundSteps.round();
    engine::FiniteTimeAction* land = nullptr;
    if (!mine) {
        // The plain card pointer is valid in the callback because the action runs on that very
        // card.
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
            if (!roundSteps.isCurrent(serial)) return;
            // The drawn card comes under the covering card of a new squeeze.
            hideNodeSelectCard("");
            // What the first squeeze left, or a full wait when it ran out.
            const int seconds = timeSelectCard > 0 ? timeSelectCard : waitTime;
            // Opened with the first two codes only. The third is added afterwards, so that it can
            // lie under the covering card.
            createNodeSelectCard(listMyCard, myScore, myRate, cardType, seconds, "NORMAL");
            // Set only after the closing above, which shows the two-card hand. Set earlier, the
            // new score would appear there with a count of two.
            myScore = score;
            myRate = rate;
            if (nodeSelectCard) addCardForSlide(code);
            else listMyCard.push_back(code);
            showCards(name);
            SoundManager::playSFX("sounds/card_flip_1.mp3");
        });
    }
    // With the 0.1 s delay and the 0.5 s flight, the card lands after about 0.6 s.
    card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), move, land));
}

void VeviPlusGameView::addCardForSlide(int code) { squeeze.addCard(listMyCard, code); }

bool VeviPlusGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    return squeeze.touchBegan(touch->getLocation());
}

// The squeeze needs the number of codes because a hand of two and a hand of three uncover
// different cards.
void VeviPlusGameView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    squeeze.touchMoved(touch->getDelta(), static_cast<int>(listMyCard.size()));
}

void VeviPlusGameView::onTouchEnded(engine::Touch*, engine::Event*) {
    squeeze.touchEnded(static_cast<int>(listMyCard.size()));
}

// A cancelled touch is dropped and does not count as a release.
void VeviPlusGameView::onTouchCancelled(engine::Touch*, engine::Event*) {}
