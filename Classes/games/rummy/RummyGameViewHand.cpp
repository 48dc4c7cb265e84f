// The Rummy hand: the layout of the groups in one row, the grouping after
// the deal, the group boxes and the local points, the buttons a selection
// allows, regrouping and the touches (tap to select, drag along the row).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "games/rummy/BoxGroup.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/rules/RummyHand.h"
#include "platform/SoundManager.h"
#include "table/LogicManager.h"
#include "table/Player.h"

namespace {
// Places and edits the local hand through listGroup, whose cards read in order give every card its
// slot number, and slot number with hand size give its place on screen. Suit sorting, the group
// button, the add button and dragging change listGroup first and then pass through sortViewCard,
// which lays the row out and clears the selection. showEffectGroup follows once the cards have
// settled, because it reads their positions to place the boxes. A touch runs through began, moved
// and ended, sharing cardTouch and the start position; the distance from that start decides
// between a tap and a drag.
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
// Marks the move to a slot, so a new layout can replace that one action on a card whose other
// actions must go on.
constexpr int kMoveTag = 0x5280;
}  // namespace

float RummyGameView::cardWidth() const {
    // Measured once per screen, from the card sheet loaded for it.
    if (_cardWidth < 0.f) {
        // A negative width means not yet measured. If the probe can't be created, 0 is stored,
        // which counts as measured, so the probe is not repeated.
        engine::RefPtr<Card_India> probe(Card_India::create(Card::kDefaultScale));
        _cardWidth = probe ? probe->getContentSize(false).width : 0.f;
    }
    return _cardWidth;
}

// The step between slots is half the card's width at scale 1.3, so neighbours overlap by half: a
// width of 100 gives a step of 65. Both r and n count over the whole hand, not within a group.
engine::Vec2 RummyGameView::slotOf(size_t r, size_t n) const {
    const engine::Size w = window();
    return engine::Vec2(RummyHand::slotX(r, n, 0.55f * w.width, 1.3f * cardWidth() * 0.5f), 0.12f * w.height);
}

// Flattens the groups from left to right. The pointers own nothing, so the result is good only
// while other lists keep the cards alive.
std::vector<Card_India*> RummyGameView::handInOrder() const {
    std::vector<Card_India*> out;
    for (const auto& g : listGroup) out.insert(out.end(), g.begin(), g.end());
    return out;
}

// Keeps the group borders: the outer index is the same as in listGroup, and an empty group gives
// an empty list.
std::vector<std::vector<int>> RummyGameView::groupCodes() const {
    std::vector<std::vector<int>> out;
    for (const auto& g : listGroup) {
        std::vector<int> codes;
        for (Card_India* c : g) codes.push_back(c->encodeCard());
        out.push_back(std::move(codes));
    }
    return out;
}

// Renumbers the cards across the groups, sends each to its slot and ends the selection. With no
// groups it returns at once: done does not run and the buttons stay as they are. Callers that
// change listGroup must do it before this call.
void RummyGameView::sortViewCard(bool animate, std::function<void()> done, Card_India* keep) {
    if (listGroup.empty()) return;
    countCardSelect = 0;
    RummyHand::tidy(listGroup);
    // The row is centred for the size of the seat's list while r counts the cards in listGroup, so
    // both must hold the same cards or the row sits off centre.
    const size_t n = myPlayer != nullptr ? myPlayer->listCard.size() : handInOrder().size();
    size_t r = 0;
    const uint32_t round = roundSteps.round();
    for (size_t g = 0; g < listGroup.size(); ++g) {
        for (size_t i = 0; i < listGroup[g].size(); ++i, ++r) {
            Card_India* card = listGroup[g][i];
            const bool last = g + 1 == listGroup.size() && i + 1 == listGroup[g].size();
            // The slot number is stored in the z order: slot 3 gets 53. onTouchEnded subtracts 50
            // again to find where a raised card goes back to.
            card->setLocalZOrder(50 + static_cast<int>(r));
            // The right-most card is the one a tap at its centre reaches.
            card->setName(last ? "rummy.lastCard" : "rummy.handCard");
            card->isRaised = false;
            card->setOpacity(255);
            // Stopping the actions also cancels the callback of an earlier layout, so when two
            // layouts follow closely only the later one reaches its done step. The keep card is
            // spared, and loses just its tagged move below.
            if (card != keep) card->stopAllActions();
            const engine::Vec2 slot = slotOf(r, n);
            if (animate) {
                card->stopActionByTag(kMoveTag);
                // A card becomes touchable when its own move lands, since onTouchBegan skips cards
                // not in place. The last card carries done, and the captured round keeps done from
                // running if the round changed during the 0.2 seconds.
                engine::Action* move = engine::Sequence::create(
                    engine::MoveTo::create(0.2f, slot), engine::CallFunc::create([this, card, last, done, round] {
                        card->isInPlace = true;
                        if (last && done && roundSteps.isCurrent(round)) done();
                    }));
                move->setTag(kMoveTag);
                card->runAction(move);
            } else {
                card->setPosition(slot);
                card->isInPlace = true;
            }
        }
    }
    if (!animate && done) done();
    countCardSelect = 0;
    hideBtnAddInGroup();
    btnFinish->setVisible(false);
    btnDiscard->setVisible(false);
    btnGroup->setVisible(false);
}

void RummyGameView::sortCardStart(float delay) {
    countCardSelect = 0;
    roundSteps.later(this, delay, kStepSort, [this] {
        if (myPlayer == nullptr || myPlayer->listCard.empty()) return;
        std::vector<Card_India*> hand;
        for (auto& c : myPlayer->listCard)
            if (auto* india = dynamic_cast<Card_India*>(c.get())) hand.push_back(india);
        // The hand is put into group order in the same call, so the loop below can refill the
        // seat's list from it. The vector holds plain pointers, so between clear and refill
        // another owner must hold the cards.
        listGroup = RummyHand::groupBySuit(hand, [](Card_India* c) { return c->encodeCard(); });
        // The seat's list follows the new order.
        myPlayer->listCard.clear();
        for (Card_India* c : hand) myPlayer->listCard.emplace_back(c);
        sortViewCard(true, nullptr, nullptr);
        // The slot moves take 0.2 seconds, so at 0.4 the cards stand still and the boxes can be
        // measured from them. The layout above gets no done step for this reason.
        showEffectGroup(0.4f);
    });
}

void RummyGameView::showEffectGroup(float delay) {
    roundSteps.later(this, delay, kStepBoxes, [this] { showEffectGroup(); });
}

// Scores the grouping and fits one box under each group. Box places come from the cards'
// positions, so layouts run this as their done step instead of calling it at the start.
void RummyGameView::showEffectGroup() {
    if (myPlayer == nullptr || myPlayer->listCard.empty()) return;
    // This also writes isEnoughSequence, which setInfoTypeCard reads further down, so the score
    // has to be taken before the boxes are filled.
    const int score = LogicManager::checkListGetScore(listGroup, isEnoughSequence, RummyHand::minSequences(players.size()));
    if (PlayerView_Rummy* view = seatView(myPlayer)) view->setScore(score);
    // Boxes are reused and their number only grows here; those beyond the current groups stay
    // hidden. Box j belongs to group j, and the add buttons rely on that pairing.
    while (listBoxGroup.size() < listGroup.size()) {
        BoxGroup* box = BoxGroup::create();
        if (box == nullptr) return;
        box->setName("rummy.box");
        addChild(box, 70);
        listBoxGroup.emplace_back(box);
    }
    for (auto& box : listBoxGroup)
        if (box != nullptr) box->setVisible(false);
    const engine::Size w = window();
    const float W1 = 1.3f * cardWidth();
    const float half = W1 / 2.f;
    float h = 0.f;
    {
        Card* first = myPlayer->listCard.front().get();
        h = first->getContentSize(false).height;
    }
    for (size_t j = 0; j < listGroup.size(); ++j) {
        const auto& group = listGroup[j];
        BoxGroup* box = listBoxGroup[j];
        if (box == nullptr || group.empty()) continue;
        const size_t m = group.size();
        const bool lastGroup = j + 1 == listGroup.size();
        box->setVectorCard(group);
        box->setInfoTypeCard(group, isEnoughSequence);
        box->setVisible(true);
        const int index = static_cast<int>(j);
        // The listener keeps an index, not the group, so it is set again on every pass.
        // onClickAddGroup checks the index, as the groups may have changed before the tap.
        box->setListenerBtnAdd([this, index] { onClickAddGroup(index); });
        // The last group shows its right-most card whole, while in other groups the next group
        // covers half of it. With W1 130 and half 65, three cards give 195, or 260 in the last
        // group.
        const float width = lastGroup ? static_cast<float>(m - 1) * half + W1 : static_cast<float>(m) * half;
        box->setBkgContentSize(engine::Size(width, 34.f));
        // The middle card is the start for the centre of the visible part. With centres 0, 65 and
        // 130 and W1 130, an inner group is visible from -65 to 130, so its centre is 65 - 32.5 =
        // 32.5; as the last group it reaches 195 and the centre is 65 itself.
        const float cx = group[m / 2]->getPositionX();
        // The card's target slot, not where a moving card is now.
        float x = cx;
        if (!lastGroup)
            x = (m % 2 == 1) ? cx - W1 / 4.f : cx - W1 / 2.f;
        else
            x = (m % 2 == 1) ? cx : cx - half / 2.f;
        // The slot height less half the scaled card height is the cards' bottom edge; 17 is half
        // the box height of 34, so the box rests on that edge.
        box->setPosition(engine::Vec2(x, 0.12f * w.height - 1.3f * h / 2.f + 17.f));
    }
}

void RummyGameView::hideBtnAddInGroup() {
    for (auto& box : listBoxGroup)
        if (box != nullptr) box->setVisibleButtonAdd(false);
}

// Rebuilds the button state from the selection after every tap, draw or discard. The watcher test
// comes before the first use of myPlayer.
void RummyGameView::checkShowButton() {
    setVisibleButotn();
    if (isWatcher() || isDropped(myPlayer)) return;
    hideBtnAddInGroup();
    if (countCardSelect > 0)
        for (size_t j = 0; j < listBoxGroup.size() && j < listGroup.size(); ++j)
            if (listBoxGroup[j] != nullptr) listBoxGroup[j]->setVisibleButtonAdd(true);
    // A player who must declare can still regroup, but gets no discard or finish button, hence the
    // early return.
    if (isMustDeclare) {
        showButtonDeclare();
        btnGroup->setVisible(countCardSelect > 1);
        return;
    }
    // More than 13 cards means a card was drawn and one has to go. One selected card can be
    // discarded or used to finish; two can be discarded only when their codes are equal; with 13
    // cards or fewer only grouping is offered.
    if (myPlayer->listCard.size() > static_cast<size_t>(RummyHand::kHandSize)) {
        btnDrop->setVisible(false);
        setVisibleButotn();
        if (countCardSelect == 1) {
            btnFinish->setVisible(true);
            btnDiscard->setVisible(true);
        } else if (countCardSelect > 1) {
            btnGroup->setVisible(true);
            if (countCardSelect == 2) {
                std::vector<int> picked;
                for (Card_India* c : handInOrder())
                    if (c->isRaised) picked.push_back(c->encodeCard());
                if (picked.size() == 2 && picked[0] == picked[1]) btnDiscard->setVisible(true);
            }
        }
    } else {
        btnGroup->setVisible(countCardSelect > 1);
    }
}

// Corrects the counter itself, not just the label, so a stock draw at 0 does not leave it
// negative.
void RummyGameView::setCardNoc() {
    if (sizeNoc < 0) sizeNoc = 0;
    if (lbNoc != nullptr) lbNoc->setString(std::to_string(sizeNoc));
}

void RummyGameView::onClickGroupCard() {
    SoundManager::playSFX("sounds/click.mp3");
    if (isWatcher() || isDropped(myPlayer) || isDeclaredDone) return;
    btnGroup->setVisible(false);
    std::vector<Card_India*> picked;
    std::vector<Card_India*> rest;
    for (auto& c : myPlayer->listCard) {
        auto* card = dynamic_cast<Card_India*>(c.get());
        if (card == nullptr) continue;
        card->setTag(0);
        if (card->isRaised) {
            card->setTag(kTagRegroup);
            picked.push_back(card);
        } else {
            rest.push_back(card);
        }
    }
    if (picked.empty()) return;
    // The seat's list gets the picked cards first and the rest after, both in their old order. The
    // screen follows listGroup, which makeGroup changes separately below.
    myPlayer->listCard.clear();
    for (Card_India* c : picked) myPlayer->listCard.emplace_back(c);
    for (Card_India* c : rest) myPlayer->listCard.emplace_back(c);
    for (Card_India* c : picked) c->setTag(0);
    RummyHand::makeGroup(listGroup, picked);
    sortViewCard(true, [this] { showEffectGroup(); }, nullptr);
}

void RummyGameView::onClickAddGroup(int index) {
    engine::log("Dang chon thang thu:   %d", index);
    if (isWatcher() || isDropped(myPlayer) || isDeclaredDone || index < 0 ||
        static_cast<size_t>(index) >= listGroup.size() || listGroup[static_cast<size_t>(index)].empty())
        return;
    hideBtnAddInGroup();
    std::vector<Card_India*> picked;
    for (auto& c : myPlayer->listCard)
        if (auto* card = dynamic_cast<Card_India*>(c.get()); card != nullptr && card->isRaised) picked.push_back(card);
    if (picked.empty()) return;
    // The seat's list: the picked cards go in at the place of the target
    // group's last card.
    const std::vector<Card_India*> target = listGroup[static_cast<size_t>(index)];
    Player::CardList others;
    for (auto& c : myPlayer->listCard)
        if (std::find(picked.begin(), picked.end(), c.get()) == picked.end()) others.push_back(c);
    // 0 for a group the picked cards emptied; the group's size less one for
    // a last card the list does not hold.
    size_t remaining = 0;
    for (Card_India* c : target)
        if (std::find(picked.begin(), picked.end(), c) == picked.end()) ++remaining;
    // With others D A B E, target group A B C and picked C X, the last unpicked target card is B
    // at index 2. The picked cards go in there and push it right: D A C X B E.
    size_t p = 0;
    for (auto it = target.rbegin(); it != target.rend(); ++it) {
        if (std::find(picked.begin(), picked.end(), *it) != picked.end()) continue;
        p = remaining - 1;
        for (size_t k = 0; k < others.size(); ++k)
            if (others[k].get() == *it) p = k;
        break;
    }
    // Adding j keeps the picked cards in order, and the limit keeps the insert position within the
    // list when p lies past its end.
    for (size_t j = 0; j < picked.size(); ++j)
        others.insert(others.begin() + static_cast<std::ptrdiff_t>(std::min(p + j, others.size())),
                      engine::RefPtr<Card>(picked[j]));
    myPlayer->listCard = std::move(others);
    RummyHand::addToGroup(listGroup, static_cast<size_t>(index), picked);
    btnGroup->setVisible(false);
    sortViewCard(true, [this] { showEffectGroup(); }, nullptr);
}

bool RummyGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    _touchAccepted = false;
    cardTouch = nullptr;
    if (isWatcher() || isDropped(myPlayer) || isDeclaredDone || touch == nullptr) return false;
    posTouchBegan = touch->getLocation();
    // Searches from the right end, because cards overlap and the one further right lies on top:
    // the first hit is the card the player sees under the finger.
    for (size_t g = listGroup.size(); g-- > 0;) {
        for (size_t i = listGroup[g].size(); i-- > 0;) {
            Card_India* card = listGroup[g][i];
            if (!card->isInPlace || card->getParent() == nullptr) continue;
            if (!card->getBoundingBox().containsPoint(card->getParent()->convertToNodeSpace(posTouchBegan))) continue;
            cardTouch = card;
            // Position and z order are saved before the drag alters them. Drag offsets are
            // measured from this position, and a tap restores from both.
            posCardTouch = card->getPosition();
            zOrderCardTouch = card->getLocalZOrder();
            _touchAccepted = true;
            return true;
        }
    }
    return false;
}

void RummyGameView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_touchAccepted || cardTouch == nullptr || isWatcher() || isDropped(myPlayer) || isDeclaredDone ||
        touch == nullptr)
        return;
    // The order is rebuilt on each move, since the previous one may have slid the card past a
    // neighbour or a discard may have removed it.
    RummyHand::eraseEmpty(listGroup);
    listCardSort = handInOrder();
    const size_t n = listCardSort.size();
    size_t k = 0;
    while (k < n && listCardSort[k] != cardTouch) ++k;
    if (k == n) return;  // the card has left the hand
    const engine::Size w = window();
    const float step = 1.3f * cardWidth() * 0.5f;
    const float e = (n % 2 == 0) ? 0.5f : 0.f;
    // The card may go one step beyond either end of the row: with 13 cards from -7 to +7 steps
    // around the centre, with 14 from -7.5 to +7.5, where e adds the half step of an even row.
    const float lo = 0.55f * w.width + (-static_cast<float>(n / 2) - 1.f + e) * step;
    const float hi = 0.55f * w.width + (static_cast<float>(n - n / 2) + e) * step;
    const engine::Vec2 location = touch->getLocation();
    const float x = std::clamp(posCardTouch.x + (location.x - posTouchBegan.x), lo, hi);
    cardTouch->setPosition(engine::Vec2(x, 0.12f * w.height));
    // Same threshold as in onTouchEnded, so a touch that still counts as a tap does not look
    // lifted. Z order 70 is above the 50 to 63 of a 14-card hand.
    if (location.distance(posTouchBegan) > 0.25f * cardWidth()) {
        cardTouch->setLocalZOrder(70);
        cardTouch->setOpacity(200);
    }
    // One neighbour is passed per event. It moves a step into the gap, and listGroup changes at
    // once, so the final layout finds the order already right.
    if (k + 1 < n && listCardSort[k + 1]->getPositionX() < x) {
        Card_India* right = listCardSort[k + 1];
        right->setPositionX(right->getPositionX() - step);
        // Both groups are looked up before slidePast edits them. Boxes and score are rebuilt only
        // if the two cards stood in different groups.
        size_t gi = 0, ci = 0, gj = 0, cj = 0;
        RummyHand::find(listGroup, cardTouch, gi, ci);
        RummyHand::find(listGroup, right, gj, cj);
        RummyHand::slidePast(listGroup, cardTouch, +1);
        if (gi != gj) showEffectGroup();
    } else if (k >= 1 && listCardSort[k - 1]->getPositionX() > x) {
        Card_India* left = listCardSort[k - 1];
        left->setPositionX(left->getPositionX() + step);
        size_t gi = 0, ci = 0, gj = 0, cj = 0;
        RummyHand::find(listGroup, cardTouch, gi, ci);
        RummyHand::find(listGroup, left, gj, cj);
        RummyHand::slidePast(listGroup, cardTouch, -1);
        if (gi != gj) showEffectGroup();
    }
}

void RummyGameView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_touchAccepted || cardTouch == nullptr || isWatcher() || isDropped(myPlayer) || isDeclaredDone ||
        touch == nullptr)
        return;
    _touchAccepted = false;
    Card_India* card = cardTouch;
    cardTouch = nullptr;
    const std::vector<Card_India*> hand = handInOrder();
    // A discard may have taken the card out of the hand during the touch; it must not be moved or
    // counted as selected then.
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return;
    const engine::Size w = window();
    const float d = touch->getLocation().distance(posTouchBegan);
    if (d <= 0.25f * cardWidth()) {
        const int n = static_cast<int>(myPlayer->listCard.size());
        if (card->isRaised) {
            // A raised card returns to the slot in its saved z order: 53 gives slot 3. If that
            // lies outside the hand, it drops straight down from where the touch began.
            const int r = zOrderCardTouch - 50;
            const engine::Vec2 to = (r >= 0 && r < n) ? slotOf(static_cast<size_t>(r), static_cast<size_t>(n))
                                                      : engine::Vec2(posCardTouch.x, 0.12f * w.height);
            card->runAction(engine::MoveTo::create(0.1f, to));
            card->isRaised = false;
            countCardSelect = std::max(0, countCardSelect - 1);
        } else {
            card->runAction(engine::MoveTo::create(0.1f, engine::Vec2(posCardTouch.x, 0.12f * w.height + 30.f)));
            card->isRaised = true;
            countCardSelect = std::min(n, countCardSelect + 1);
        }
        card->setOpacity(255);
        card->setLocalZOrder(zOrderCardTouch);
        checkShowButton();
        return;
    }
    // A drag snaps into place without animation, so done runs inside this call. The layout also
    // lowers raised cards and ends the selection.
    sortViewCard(false, [this] { showEffectGroup(); }, nullptr);
}

// A cancelled touch is settled like a finished one, so a dragged card is not left between slots.
void RummyGameView::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
