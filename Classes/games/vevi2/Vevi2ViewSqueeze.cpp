// Cards on the Vevi2 table and the table's side of the card squeeze (the
// squeeze itself is the shared CardSqueeze): what it locks, what its buttons
// send, the banker's first look, and the drawn card.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"

namespace {

// Null is accepted because some nodes are built late; nodeRule, for one, does not exist until
// showRule has been called.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}
void setOn(engine::ui::Button* button, bool on) {
    if (button != nullptr) button->setEnabled(on);
}

}  // namespace

// Opens the squeeze on the codes in listCardCode, not on the vector passed in; of the parameters,
// cardType and seconds are used. The hooks are set before open() so the squeeze can call back from
// its start.
void Vevi2View::createNodeSelectCard(std::vector<int>, int, int, std::string cardType, int seconds, std::string) {
    squeeze.hooks.onDraw = [this] { onSelectDraw(); };
    squeeze.hooks.onNotDraw = [this] { onSelectNotDraw(); };
    squeeze.hooks.onFinish = [this] { onSelectFinish(); };
    // Running out of time closes the squeeze without sending a draw or stand choice from here.
    squeeze.hooks.onTimeUp = [this] { hideNodeSelectCard(selectCardName); };
    squeeze.hooks.onMovedAfterClose = [this] { showHandOnTable(""); };
    // The banker's first look closes by itself once uncovered.
    squeeze.hooks.onUncovered = [this] {
        if (!isLocalBanker() || !isBankerFirstLook || !nodeSelectCard) return;
        nodeSelectCard->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f), engine::CallFunc::create([this] { hideNodeSelectCard(""); })));
    };
    // The table's own draw and stand buttons are "btnDraw" and "btnNotDraw".
    squeeze.names = {"btnSelectDraw", "btnSelectNotDraw", "btnSelectFinish"};
    // A failed open returns before anything is locked, so there is nothing to restore.
    if (!squeeze.open(this, listCardCode, seconds, {text("txt_draw"), text("txt_not_draw"), text("txt_finish")})) {
        engine::log("vevi2 squeeze not opened: %zu card codes", listCardCode.size());
        return;
    }
    setShown(nodeRule.get(), false);
    // Kept for the button and time-up handlers, which pass it back to hideNodeSelectCard for the
    // result label.
    selectCardName = cardType;

    // The locks from here on are undone in hideNodeSelectCard; a control added to one place needs
    // its counterpart in the other. The rule panel hidden above is not shown again there.
    CardSqueeze::lockAvatars(this, true);
    setShown(chatHistory.get(), false);
    setOn(btnMenu.get(), false);
    setOn(btnTip.get(), false);
    setOn(btnDraw.get(), false);
    setOn(btnNotDraw.get(), false);
    if (isLocalBanker()) {
        // The banker decides with the table's option buttons.
        setShown(btnSelectDraw.get(), false);
        setShown(btnSelectNotDraw.get(), false);
        setShown(btnSelectFinish.get(), false);
    }
}

// Sends the draw choice and leaves the squeeze open with the finish button alone. The drawn card
// comes later through addCardForPlayer, which replaces this squeeze with a new one.
void Vevi2View::onSelectDraw() {
    if (!nodeSelectCard || isWatcher()) return;
    SocketSend::sendRecieveCard("1");
    if (myPlayer != nullptr) myPlayer->endTurn();
    SoundManager::playSFX("sounds/click.mp3");
    setShown(btnSelectDraw.get(), false);
    setShown(btnSelectNotDraw.get(), false);
    setShown(btnSelectFinish.get(), true);
}

// Standing needs no further card, so the squeeze closes at once, unlike after a draw.
void Vevi2View::onSelectNotDraw() {
    if (!nodeSelectCard || isWatcher()) return;
    SocketSend::sendRecieveCard("0");
    if (myPlayer != nullptr) myPlayer->endTurn();
    SoundManager::playSFX("sounds/click.mp3");
    hideNodeSelectCard(selectCardName);
}

// The finish request goes out for a local banker; for other players finishing is purely a matter
// of the screen.
void Vevi2View::onSelectFinish() {
    if (!nodeSelectCard) return;
    hideNodeSelectCard(selectCardName);
    if (isLocalBanker()) SocketSend::sendFinishVevi2Request();
    SoundManager::playSFX("sounds/click.mp3");
}

// Turns up the local player's table cards and refreshes the result at slot 0. The shorter length
// is used because a card in flight is already in listCard but not yet in listCardCode: with three
// cards and two codes, the third card is left untouched.
void Vevi2View::showHandOnTable(const std::string& cardType) {
    if (myPlayer == nullptr) return;
    const size_t n = std::min(listCardCode.size(), myPlayer->listCard.size());
    for (size_t i = 0; i < n; ++i)
        if (Card* card = myPlayer->listCard[i].get()) card->setTextureWithCode(listCardCode[i]);
    setValueResult(0, myScore, myRate, static_cast<int>(listCardCode.size()), cardType);
}

// Also called when no squeeze may be open, as in rebuildRound, so it restores the controls
// unconditionally. The hand is put on the table before the squeeze itself closes.
void Vevi2View::hideNodeSelectCard(std::string cardType) {
    CardSqueeze::lockAvatars(this, false);
    setShown(chatHistory.get(), true);
    setOn(btnMenu.get(), true);
    // A watcher's tip stays off (set by the watch snapshot).
    setOn(btnTip.get(), !isWatcher());
    setOn(btnDraw.get(), true);
    setOn(btnNotDraw.get(), true);
    showHandOnTable(cardType);
    squeeze.close();
}

void Vevi2View::addCardForSlide(int code) { squeeze.addCard(listCardCode, code); }

// Lays out a whole hand at once, without flight. For the local seat it also stores the score and
// rate that showHandOnTable reads later. Clearing listCard does not take the old nodes off
// nodeCard; rebuildRound empties that first.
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

// Adds one card, up to three per seat. Without animation it is placed in its final state straight
// away; with animation it flies from the dealer and the landing callback completes the work.
void Vevi2View::addCardForPlayer(Player* seat, int code, bool showLarge, int index, int count, int score, int rate,
                                 std::string cardType, bool animate) {
    if (seat == nullptr || seat->listCard.size() >= 3) return;
    const int slot = slotOf(seat);
    if (slot < 0 || !nodeCard) return;
    Card* card = Card::create(Card::kDefaultScale);
    // Listed before it lands, so the limit of three also counts cards still in flight.
    seat->listCard.emplace_back(card);
    nodeCard->addChild(card);
    const bool mine = seat == myPlayer;
    const float scale = mine ? scaleCardMine : (showLarge ? scaleCardOther : scaleCardDeal);
    // Cards sit 20 apart. For index 0, 1 and 2 the x offsets are 0, 20 and 40 for the local
    // player, -5, 15 and 35 for a large hand, and -20, 0 and 20 for a small one.
    const engine::Vec2 rest = mine ? cardPos(0) + engine::Vec2(20.f * index, 0)
                              : showLarge ? seatPos(slot) - engine::Vec2(5.f - 20.f * index, 45)
                                          : cardPos(slot) - engine::Vec2(20.f - 20.f * index, 5);
    const float angle = Vevi2RoundRules::fanAngle(index, count);
    const std::string name = seat->name;
    // Remembered now and compared on landing, to tell whether the round has moved on during the
    // flight.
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
    // Another player's card flies to the small layout even when showLarge is set; the landing
    // callback then moves the hand to the large one.
    const engine::Vec2 target = mine ? rest : cardPos(slot) - engine::Vec2(20.f - 20.f * index, 5);
    auto* flight = engine::EaseIn::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::FadeIn::create(0.1f),
                              engine::ScaleTo::create(0.5f, mine ? 1.25f : 0.5f), engine::RotateTo::create(0.5f, angle)),
        0.3f);
    // Captures the name, not the Player pointer, because the seat may be emptied during the
    // flight; the holder is looked up again on landing.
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
                // The cards dealt earlier may still lie in the small layout, so the whole hand is
                // moved, not just the card that landed.
                for (size_t j = 0; j < holder->listCard.size(); ++j)
                    if (Card* c = holder->listCard[j].get())
                        c->setPosition(seatPos(at) - engine::Vec2(5.f - 20.f * static_cast<float>(j), 45));
            }
            showCards(name);
            if (!stale && !bankerName.empty() && name == bankerName) setOptionBanher(10, false, false, false);
            return;
        }
        card->setRotation(angle);
        // A late card must not open a squeeze or change the score and codes, which by now may
        // belong to a newer round.
        if (stale) {
            showCards(name);
            return;
        }
        // The drawn card comes under the covering card of a new squeeze.
        hideNodeSelectCard("");
        // What the first squeeze left, or a full wait when it ran out.
        const int seconds = isLocalBanker() ? bankerWaitTime : timeSelectCard > 0 ? timeSelectCard : waitTime;
        createNodeSelectCard(listCardCode, myScore, myRate, cardType, seconds, "NORMAL");
        // Stored after hideNodeSelectCard has refreshed the label with the old score, so that the
        // new total does not give the drawn card away.
        myScore = score;
        myRate = rate;
        // If the squeeze did not open, the code is still recorded, so showHandOnTable can turn the
        // card up.
        if (nodeSelectCard) addCardForSlide(code);
        else listCardCode.push_back(code);
        showCards(name);
        SoundManager::playSFX("sounds/card_flip_1.mp3");
    });
    card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), flight, land));
}

bool Vevi2View::onTouchBegan(engine::Touch* touch, engine::Event*) { return squeeze.touchBegan(touch->getLocation()); }

void Vevi2View::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // The count is read at each event because a drawn card can raise it while a finger is down.
    squeeze.touchMoved(touch->getDelta(), static_cast<int>(listCardCode.size()));
}

void Vevi2View::onTouchEnded(engine::Touch*, engine::Event*) {
    squeeze.touchEnded(static_cast<int>(listCardCode.size()));
}

void Vevi2View::onTouchCancelled(engine::Touch*, engine::Event*) {}
