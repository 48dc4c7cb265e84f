// Arranging the local hand: picks, taps and drags of groups of up to five
// cards between the thirteen slots, the automatic arrangement, the row
// swap, submit, withdraw and declare, the server's echoes and the row
// flashes.
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhGameView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"

namespace {

// Turns touches and button clicks into a new order of the local hand. A touch gathers picks, each
// move of a drag works out target slots, and the release exchanges cards; the arrange and swap
// buttons reorder the hand directly. A changed hand then goes through setZoderSortCard, splitChi,
// updateTextBinh and showEffectCard, in that order. listPickIndex, listPickPos and listTargetIndex
// carry the state between the touch callbacks until cleanMarkCard empties them. Submit, withdraw
// and declare go out to the server, and the echo handlers close or reopen the panel.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void click() { SoundManager::playSFX("sounds/click.mp3"); }

}  // namespace

// ---- touches ----

bool BinhGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::log("ON TOUCH BEGAN");
    if (gameState != 1) return false;
    isMoved = isTouchPicked = isDragging = false;
    if (!isSorting || myPlayer == nullptr || touch == nullptr) return false;
    const engine::Vec2 p = touch->getLocation();
    const int n = static_cast<int>(std::min(myPlayer->listCard.size(), listCardSort.size()));
    // Scans from the last slot down because setZoderSortCard puts higher slots on top: where two
    // slots overlap, the card lying on top gets the touch.
    for (int i = n - 1; i >= 0; --i) {
        Card* slot = at(listCardSort, i);
        Card* card = handCard(i);
        if (slot == nullptr || card == nullptr) continue;
        // A card still gliding has a running action and is passed over; otherwise listPickPos
        // would store a position halfway to its slot.
        if (!slot->getBoundingBox().containsPoint(p) || card->getNumberOfRunningActions() > 0) continue;
        indexTouch = i;
        // The finger's place within the slot. onTouchMoved subtracts it, so the card keeps its
        // spot under the finger instead of jumping to it.
        touchOffset = p - slot->getPosition();
        // Already picked: nothing changes yet. onTouchEnded drops the pick if the finger lifts
        // without a drag, while a drag moves the whole group.
        if (contains(listPickIndex, i)) {
            isTouchPicked = true;
            return true;
        }
        // With kMaxPicks cards picked, one more starts a new group: the old picks lose their dark
        // tint, border, ghost and raised z-order before the new card goes in.
        if (listPickIndex.size() >= static_cast<size_t>(kMaxPicks)) {
            for (int picked : listPickIndex) {
                if (Card* c = handCard(picked)) {
                    c->setDark(false);
                    c->setLocalZOrder(kZSlotCard + picked);
                }
                setShown(at(listBorderCard, picked), false);
                if (Card* ghost = at(listCardSort, picked)) ghost->setOpacity(0);
            }
            listPickIndex.clear();
            listPickPos.clear();
        }
        // Both lists take the new entry at the same place, since moveBack pairs index and position
        // by their place in the lists.
        const size_t place = BinhRules::pickInsertPosition(listPickIndex.data(), listPickIndex.size(), i);
        listPickIndex.insert(listPickIndex.begin() + static_cast<std::ptrdiff_t>(place), i);
        listPickPos.insert(listPickPos.begin() + static_cast<std::ptrdiff_t>(place), card->getPosition());
        card->setLocalZOrder(kZPicked);
        card->setDark(true);
        setShown(at(listBorderCard, i), true);
        // The slot's own card serves as a ghost: it takes the picked card's face at opacity 100
        // and marks where that card came from. Opacity 0 hides it again.
        slot->setTextureWithCode(card->code);
        slot->setOpacity(100);
        engine::log("began so la bai da chon la: %lu", static_cast<unsigned long>(listPickIndex.size()));
        return true;
    }
    return false;
}

void BinhGameView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::log("ON TOUCH MOVED");
    const size_t n = listPickIndex.size();
    engine::log("size movePos = %d", static_cast<int>(n));
    if (n == 0 || touch == nullptr) return;
    Card* touched = handCard(indexTouch);
    if (touched == nullptr) return;
    // How far the touched card lags behind the finger. It is measured from the card's present
    // position, so small moves add up: 3 units away from rest nothing moves, at 6 the drag starts
    // with a shift of 6. Once dragging, the threshold of 5 no longer applies.
    const engine::Vec2 d = (touch->getLocation() - touched->getPosition()) - touchOffset;
    if (!isDragging && d.length() < 5.f) return;
    isMoved = isDragging = true;
    for (int picked : listPickIndex)
        if (Card* c = handCard(picked)) c->setPosition(c->getPosition() + d);
    // Targets and marks are rebuilt on every move. A group that hovers no slot, or a row too small
    // for it, ends up without targets and goes back on release.
    listTargetIndex.clear();
    if (myPlayer != nullptr)
        for (const auto& c : myPlayer->listCard)
            if (c) c->setDark(false);
    for (const auto& border : listBorderCard) setShown(border.get(), false);
    const engine::Vec2 centre = getCenterMovingCard();
    int drop = -1;
    for (int s = static_cast<int>(listCardSort.size()) - 1; s >= 0; --s) {
        Card* slot = at(listCardSort, s);
        if (slot != nullptr && slot->getBoundingBox().containsPoint(centre)) {
            drop = s;
            break;
        }
    }
    if (drop < 0) return;
    if (BinhRules::rowCapacity(drop) < static_cast<int>(n)) return;
    listTargetIndex = getListPickCard(listPickIndex, indexTouch, drop);
    for (int t : listTargetIndex)
        if (!contains(listPickIndex, t))
            if (Card* c = handCard(t)) c->setDark(true);
}

void BinhGameView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::log("ON TOUCH END");
    if (!isMoved) {
        if (isTouchPicked) {
            if (Card* c = handCard(indexTouch)) {
                c->setDark(false);
                c->setLocalZOrder(kZSlotCard + indexTouch);
            }
            if (Card* ghost = at(listCardSort, indexTouch)) ghost->setOpacity(0);
            setShown(at(listBorderCard, indexTouch), false);
            const auto it = std::find(listPickIndex.begin(), listPickIndex.end(), indexTouch);
            if (it != listPickIndex.end()) {
                const auto k = it - listPickIndex.begin();
                listPickIndex.erase(it);
                if (static_cast<size_t>(k) < listPickPos.size()) listPickPos.erase(listPickPos.begin() + k);
            }
            engine::log("ended so la bai da chon la: %lu", static_cast<unsigned long>(listPickIndex.size()));
        }
        // Unpicking may have brightened a card of a foul row; updateTextBinh darkens it again.
        updateTextBinh();
        return;
    }
    if (!isDragging) return;
    if (!listTargetIndex.empty() && listTargetIndex.size() == listPickIndex.size()) {
        // Done after the targets were chosen, so lower ranks take the earlier targets. Only
        // listPickIndex is sorted and no longer matches listPickPos; this path does not call
        // moveBack, and cleanMarkCard empties both lists.
        sortMovingCard();
        for (size_t j = 0; j < listPickIndex.size(); ++j) {
            const int b = listPickIndex[j];
            const int t = listTargetIndex[j];
            Card* card = handCard(b);
            if (card == nullptr) continue;
            setShown(at(listBorderCard, b), false);
            if (Card* ghost = at(listCardSort, b)) ghost->setOpacity(0);
            card->setDark(false);
            card->setLocalZOrder(kZSlotCard + t);
            moveCardToSlot(card, t, 0.15f, false);
        }
        // Cards pushed out of target slots fill the slots the picks left. Both lists are equally
        // long, as picks and targets are: picks 0 and 1 onto targets 1 and 2 displace card 2 and
        // vacate slot 0, so card 2 goes to slot 0.
        std::vector<int> displaced, vacated;
        for (int t : listTargetIndex)
            if (!contains(listPickIndex, t)) displaced.push_back(t);
        for (int b : listPickIndex)
            if (!contains(listTargetIndex, b)) vacated.push_back(b);
        for (size_t m = 0; m < displaced.size() && m < vacated.size(); ++m) {
            Card* card = handCard(displaced[m]);
            if (card == nullptr) continue;
            card->setLocalZOrder(kZSlotCard + vacated[m]);
            moveCardToSlot(card, vacated[m], 0.15f, false);
        }
        // The new slots exist only as z-orders until this call sorts the hand by them. splitChi
        // has to follow it, because the marks and flashes below read the rows.
        reorderHandByZ();
        setZoderSortCard();
        splitChi(myPlayer);
    } else {
        moveBack();
    }
    isAuto = false;
    // Comes before updateTextBinh, because it brightens every card and would wipe the dark marks
    // of a foul row.
    cleanMarkCard();
    updateTextBinh();
    showEffectCard();
}

void BinhGameView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::log("ON TOUCH CANCELLED");
    onTouchEnded(touch, event);
}

// Only starts the glide; the hand list and the z-order are the caller's job. A slot without a
// stored position is ignored, and actions already running on the card are not stopped.
void BinhGameView::moveCardToSlot(Card* card, int slot, float seconds, bool cubic) {
    if (card == nullptr || slot < 0 || static_cast<size_t>(slot) >= listSortPos.size()) return;
    auto* move = engine::MoveTo::create(seconds, listSortPos[static_cast<size_t>(slot)]);
    if (cubic)
        card->runAction(engine::EaseCubicInOut::create(move));
    else
        card->runAction(engine::EaseIn::create(move, 2.f));
}

// Puts each card at the index its z-order names, kZSlotCard + index, by swapping it in from
// further back. It relies on no two cards sharing a z-order; where no later card has the wanted
// value, that place stays as it is.
void BinhGameView::reorderHandByZ() {
    if (myPlayer == nullptr) return;
    CardList& hand = myPlayer->listCard;
    for (size_t n = 0; n + 1 < hand.size(); ++n) {
        const int want = kZSlotCard + static_cast<int>(n);
        if (hand[n] && hand[n]->getLocalZOrder() == want) continue;
        for (size_t m = n + 1; m < hand.size(); ++m)
            if (hand[m] && hand[m]->getLocalZOrder() == want) {
                std::swap(hand[n], hand[m]);
                break;
            }
    }
}

// Besides asking BinhRules for the target slots it shows their borders, which is why onTouchMoved
// hides all borders first. The buffer holds kMaxPicks entries, and a longer pick list gives an
// empty result.
std::vector<int> BinhGameView::getListPickCard(const std::vector<int>& picked, int touched, int slot) {
    int out[kMaxPicks] = {};
    const size_t n = picked.size() > static_cast<size_t>(kMaxPicks)
                         ? 0
                         : BinhRules::getListPickCard(picked.data(), picked.size(), touched, slot, out);
    std::vector<int> result(out, out + n);
    for (int s : result) setShown(at(listBorderCard, s), true);
    return result;
}

// The mean position of the picked cards, not the finger, decides which slot a drag hovers. Missing
// cards are left out, and with none the zero vector comes back.
engine::Vec2 BinhGameView::getCenterMovingCard() const {
    engine::Vec2 sum;
    int n = 0;
    for (int picked : listPickIndex)
        if (Card* c = handCard(picked)) {
            sum = sum + c->getPosition();
            ++n;
        }
    return n > 0 ? sum * (1.f / static_cast<float>(n)) : sum;
}

// Orders the picks by ascending rank: picks 2 and 5 holding ranks 9 and 4 become 5, 2, so the 4
// lands on the first target. A missing card counts as 0.
void BinhGameView::sortMovingCard() {
    // Stable: cards of equal rank keep their pick order.
    std::stable_sort(listPickIndex.begin(), listPickIndex.end(), [this](int a, int b) {
        const Card* ca = handCard(a);
        const Card* cb = handCard(b);
        return (ca ? ca->rank : 0) < (cb ? cb->rank : 0);
    });
}

// Sets the picks straight back to the places stored when they were picked, without a glide. It has
// to run before cleanMarkCard, which empties the lists it reads.
void BinhGameView::moveBack() {
    for (size_t j = 0; j < listPickIndex.size() && j < listPickPos.size(); ++j)
        if (Card* c = handCard(listPickIndex[j])) {
            c->setPosition(listPickPos[j]);
            c->setLocalZOrder(kZSlotCard + listPickIndex[j]);
        }
}

void BinhGameView::cleanMarkCard() {
    if (myPlayer != nullptr)
        for (const auto& c : myPlayer->listCard)
            if (c) c->setDark(false);
    for (const auto& border : listBorderCard) setShown(border.get(), false);
    for (const auto& slot : listCardSort)
        if (slot) slot->setOpacity(0);
    listPickIndex.clear();
    listTargetIndex.clear();
    listPickPos.clear();
}

// ---- buttons ----

void BinhGameView::onXepBaiClick(engine::Ref*) {
    isAuto = false;
    click();
    cleanMarkCard();
    if (myPlayer == nullptr || myPlayer->listCard.size() != static_cast<size_t>(kHand)) return;
    const std::vector<CardValue> hand = valuesOf(myPlayer->listCard);
    std::array<int, BinhRules::kHandSize> order{};
    // order[i] is the old index of the card that goes to slot i: an order beginning with 4 puts
    // old card 4 in slot 0. On failure the hand keeps its order.
    if (!BinhRules::autoArrange(CardSpan(hand), BinhRules::shuffleBackKinds(rng), order)) return;
    CardList arranged;
    for (int from : order) arranged.push_back(myPlayer->listCard[static_cast<size_t>(from)]);
    myPlayer->listCard = arranged;
    for (size_t i = 0; i < arranged.size(); ++i) {
        if (!arranged[i]) continue;
        // Ends a glide still running from an earlier change, which would compete with the new one
        // over the card's position.
        arranged[i]->stopAllActions();
        moveCardToSlot(arranged[i].get(), static_cast<int>(i), 0.2f, true);
    }
    setZoderSortCard();
    splitChi(myPlayer);
    updateTextBinh();
    showEffectCard();
}

void BinhGameView::onDoiChiClick(engine::Ref*) {
    click();
    isAuto = false;
    cleanMarkCard();
    if (myPlayer == nullptr || myPlayer->listCard.size() != static_cast<size_t>(kHand)) return;
    CardList& hand = myPlayer->listCard;
    // Exchanges the middle row (3 to 7) with the back row (8 to 12). The glides start before the
    // swap, while each index still names the old card: for i = 0, card 3 heads for slot 8 and card
    // 8 for slot 3.
    for (size_t i = 0; i < 5; ++i) {
        moveCardToSlot(hand[3 + i].get(), static_cast<int>(8 + i), 0.2f, true);
        moveCardToSlot(hand[8 + i].get(), static_cast<int>(3 + i), 0.2f, true);
        std::swap(hand[3 + i], hand[8 + i]);
    }
    // Locked for 0.3 seconds, longer than the 0.2 second glides, so the button cannot start a
    // second swap while the cards still move.
    if (btnDoiChi) {
        btnDoiChi->setTouchEnabled(false);
        roundSteps.later(this, 0.3f, kRowSwapTag, [this] {
            if (btnDoiChi) btnDoiChi->setTouchEnabled(true);
        });
    }
    setZoderSortCard();
    splitChi(myPlayer);
    updateTextBinh();
    showEffectCard();
}

void BinhGameView::onSoBaiClick(engine::Ref*) {
    isAuto = false;
    click();
    sendArrangement(false);
}

void BinhGameView::onXepLaiClick(engine::Ref*) {
    isAuto = false;
    click();
    if (!isArrangingHere()) {
        engine::log("binh ufsc not sent: no arranging of mine in this round");
        return;
    }
    SocketSend::sendXepLaiBinh();
}

void BinhGameView::onDeclareClick(engine::Ref*) {
    isAuto = false;
    click();
    sendArrangement(true);
}

// ---- echoes ----

// An echo acts only in the round whose arranging it answers: one held over
// the result (or replayed after it) would reopen or close a panel between
// rounds, or mark a seat of the next one.
void BinhGameView::soBaiResponse(const std::string& name) {
    if (!isArrangingRound()) {
        engine::log("binh fsc echo for %s outside its round: skipped", name.c_str());
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("binh fsc echo for %s, who is not seated: skipped", name.c_str());
        return;
    }
    // Undoes a group still picked or in mid-drag before the panel closes. With the picks emptied,
    // onTouchMoved returns at once for a finger still down.
    if (seat == myPlayer) {
        moveBack();
        cleanMarkCard();
        hideSortLayer();
        return;
    }
    for (const auto& c : seat->listCard)
        if (c)
            c->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 0.65f),
                                                  engine::ScaleTo::create(0.3f, 0.6f)));
    seat->isArranged = true;
    const int slot = slotOf(seat);
    setShown(at(listSpriteReady, slot), true);
    setShown(at(listSpriteArranging, slot), false);
}

void BinhGameView::xepLaiResponse(const std::string& name) {
    if (!isArrangingRound()) {
        engine::log("binh ufsc echo for %s outside its round: skipped", name.c_str());
        return;
    }
    if (myPlayer != nullptr && name == myPlayer->name) {
        if (isArrangingHere()) initSortLayer();
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("binh ufsc echo for %s, who is not seated: skipped", name.c_str());
        return;
    }
    seat->isArranged = false;
    const int slot = slotOf(seat);
    setShown(at(listSpriteReady, slot), false);
    setShown(at(listSpriteArranging, slot), true);
}

void BinhGameView::declareResponse(const std::string& name) {
    if (!isArrangingRound()) {
        engine::log("binh declare echo for %s outside its round: skipped", name.c_str());
        return;
    }
    if (myPlayer == nullptr || name != myPlayer->name) return;
    moveBack();
    cleanMarkCard();
    hideSortLayer();
}

// ---- row flashes ----

void BinhGameView::showEffectCard() {
    if (myPlayer == nullptr) return;
    const std::vector<CardValue> f = valuesOf(myPlayer->listCard1);
    const std::vector<CardValue> m = valuesOf(myPlayer->listCard2);
    const std::vector<CardValue> b = valuesOf(myPlayer->listCard3);
    if (!BinhRules::rowsRise(CardSpan(f), CardSpan(m), CardSpan(b))) return;
    showEffectAtChi(1, BinhRules::getMauBinhRank(CardSpan(f)));
    showEffectAtChi(2, BinhRules::getMauBinhRank(CardSpan(m)));
    showEffectAtChi(3, BinhRules::getMauBinhRank(CardSpan(b)));
}

// Row 1 is the front here. The bar rises towards the back: a pair is enough in front, the middle
// needs three of a kind and the back a flush. The comparisons rely on the kinds being numbered by
// strength.
void BinhGameView::showEffectAtChi(int row, MauBinhRank kind) {
    engine::SkeletonAnimation* flash = nullptr;
    if (row == 1 && kind > BinhRules::HIGH_CARD) flash = animFlashChi1.get();
    if (row == 2 && kind > BinhRules::TWO_PAIRS) flash = animFlashChi2.get();
    if (row == 3 && kind > BinhRules::STRAIGHT) flash = animFlashChi3.get();
    if (flash == nullptr) return;
    flash->setVisible(true);
    flash->setAnimation(0, "animation", false);
}

// ---- the rules on the cards as they stand ----

std::vector<CardValue> BinhGameView::valuesOf(const CardList& cards) {
    std::vector<CardValue> out;
    out.reserve(cards.size());
    // A missing card becomes a default CardValue instead of being left out, so entry i of the
    // result still stands for card i.
    for (const auto& c : cards) out.push_back(c ? CardCodes::decode(c->code, RankConvention::AceHigh) : CardValue{});
    return out;
}

BinhGameView::MauBinhRank BinhGameView::getMauBinhRank(const CardList& row) {
    const std::vector<CardValue> v = valuesOf(row);
    return BinhRules::getMauBinhRank(CardSpan(v));
}

int BinhGameView::checkMauBinh() const {
    if (myPlayer == nullptr) return 0;
    const std::vector<CardValue> v = valuesOf(myPlayer->listCard);
    return BinhRules::checkMauBinh(CardSpan(v));
}

int BinhGameView::compareRank(const CardList& a, const CardList& b) {
    const std::vector<CardValue> va = valuesOf(a), vb = valuesOf(b);
    return BinhRules::compareRank(CardSpan(va), CardSpan(vb));
}
