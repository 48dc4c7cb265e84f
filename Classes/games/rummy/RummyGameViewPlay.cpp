// Rummy turns: the local player's draw, take, discard and finish requests
// with the checks made before sending, and every player's draws, takes,
// discards and drops as the server reports them, with the eaten-card rule
// and the lock marks.
#include <algorithm>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "games/rummy/BoxGroup.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/PlayerView_Rummy.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/rules/RummyHand.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/LogicManager.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/TableMoves.h"
#include "ui/Avatar.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {
// Keeps requests and results apart: the click handlers check the selection and send, while cards
// move only when layBai, danhBai or upbai handles a report. The draw and discard reports first ask
// moves whether that player may act, then record the step, so a repeated message changes nothing.
// danhBai passes its codes one by one to danhBai1, which moves the card from the hand to the pile
// and lets moveIntoPile animate it. The hand is held in several lists at once (handCards, the
// seat's listCard, the codes in handSaid and the plain pointers in listGroup), and they have to
// change together. takerName links the lock rule across draws, takes and discards.
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// The buttons have different types, so each is cast to Node to share one list. Missing ones are
// skipped.
void hideDrawControls(RummyGameView* v) {
    for (engine::Node* n : {static_cast<engine::Node*>(v->btnAnBai.get()), static_cast<engine::Node*>(v->btnBocBai.get()),
                            static_cast<engine::Node*>(v->btnNewCard.get()), static_cast<engine::Node*>(v->btnFaceUp.get())})
        if (n != nullptr) n->setVisible(false);
}

// Two cards match for the lock rule by rank, or when both are jokers.
bool matches(const Card_India* a, const Card_India* b) {
    return a->rank == b->rank || (a->isJoker() && b->isJoker());
}
}  // namespace

void RummyGameView::onClickBocBai() {
    SoundManager::playSFX("sounds/click.mp3");
    if (!sendOnce("bc")) return;
    SocketSend::sendBocBai();
}

void RummyGameView::onClickAnBai() {
    SoundManager::playSFX("sounds/click.mp3");
    if (listCardDiscard.empty() || !listCardDiscard.back()) return;
    // countAnBai grows in layBai when a take by the local player is reported, so a request that
    // was sent but not granted does not use up the limit.
    if (countAnBai < RummyHand::kMaxTakes) {
        if (sendOnce("ac")) SocketSend::sendAnBai_TaLa(listCardDiscard.back()->encodeCard());
        return;
    }
    GameUIManager::getInstance()->showToast(text("msg_warning_card_eat_count_3"));
}

void RummyGameView::onClickDanhBai() {
    SoundManager::playSFX("sounds/click.mp3");
    if (isWatcher()) return;
    std::vector<Card_India*> picked;
    std::vector<std::vector<Card_India*>> rest;
    // Only the chosen cards carry the discard tag, so a later broadcast
    // never moves a stale copy.
    for (auto& c : myPlayer->listCard) c->setTag(0);
    // Splits the hand into the raised cards and the groups as they would stand after the discard.
    // Groups left empty are dropped, and rest is what the score check below judges.
    for (const auto& group : listGroup) {
        std::vector<Card_India*> left;
        for (Card_India* card : group) {
            if (card->isRaised) {
                card->setTag(kTagChosen);
                picked.push_back(card);
            } else {
                left.push_back(card);
            }
        }
        if (!left.empty()) rest.push_back(std::move(left));
    }
    // A card taken from the pile this turn may not go straight back. layBai sets countTurn to 0
    // and marks the card as eaten once it has landed.
    const auto eatenNow = [](const Card_India* c) { return c->getIsEat() && c->countTurn == 0; };
    if (picked.empty()) {
        engine::log("Chưa chọn bài mà má!");
        return;
    }
    if (picked.size() > 2) {
        engine::log("Chỉ được đánh tối đa 2 con thôi má!");
        return;
    }
    // The eaten test comes before the comparison, so a pair with a freshly taken card gets that
    // message even if its codes are equal.
    if (picked.size() == 2) {
        if (eatenNow(picked[0]) || eatenNow(picked[1])) {
            GameUIManager::getInstance()->showToast(text("msg_warning_card_eat"));
        } else if (picked[0]->encodeCard() == picked[1]->encodeCard()) {
            if (sendOnce("dc")) SocketSend::sendDanhBai_Rummy({picked[0]->encodeCard(), picked[1]->encodeCard()});
        } else {
            GameUIManager::getInstance()->showToast(text("msg_warning_card_sample"));
        }
        return;
    }
    Card_India* card = picked.front();
    if (eatenNow(card)) {
        GameUIManager::getInstance()->showToast(text("msg_warning_card_eat"));
        return;
    }
    bool complete = false;
    // Judges the hand without the chosen card. If it has its sequences and scores 0, discarding
    // would give up a hand that is ready to finish, so the player is asked first; otherwise the
    // discard is sent at once.
    const int score = LogicManager::checkListGetScore(rest, complete, RummyHand::minSequences(players.size()));
    const int code = card->encodeCard();
    if (!complete || score != 0) {
        if (sendOnce("dc")) SocketSend::sendDanhBai_Rummy({code});
        return;
    }
    // One dialog at a time: a second tap while it is open neither sends nor opens another. Both of
    // its buttons clear the pointer, or later warnings would be blocked.
    if (discardDialog != nullptr) return;
    // The dialog belongs to this turn: the turn's or the round's change
    // closes it, and its OK sends only while the turn is still the local
    // player's and the hand still holds the card.
    engine::TreePtr<RummyGameView> self(this);
    discardDialog = GameUIManager::getInstance()->showWarningDialog(
        text("msg_warning_discard"), text("ok"),
        [self, code] {
            // The dialog may outlast the screen, so the view is fetched and tested first. It
            // captured the card's code instead of the card, which may be gone by then, and
            // handSaid answers whether that code is still held.
            RummyGameView* v = self.get();
            if (v == nullptr) return;
            v->discardDialog = nullptr;
            const bool held = std::find(v->handSaid.begin(), v->handSaid.end(), code) != v->handSaid.end();
            if (v->isWatcher() || !v->moves.mayDiscard(v->myPlayer->name) || !held) {
                engine::log("rummy discard not sent: its turn is over");
                return;
            }
            if (v->sendOnce("dc")) SocketSend::sendDanhBai_Rummy({code});
        },
        DIALOG_TYPE(1), text("huy"),
        [self] {
            if (RummyGameView* v = self.get()) v->discardDialog = nullptr;
        },
        "", nullptr, 0);
}

void RummyGameView::onClickFinish() {
    SoundManager::playSFX("sounds/click.mp3");
    if (isWatcher()) return;
    std::vector<Card*> picked;
    for (auto& c : myPlayer->listCard) {
        // Tags are cleared on the whole hand before the raised card gets its own, so danhBai1 can
        // tell the chosen card from a second copy with the same code.
        c->setTag(0);
        if (c->isRaised) {
            c->setTag(kTagChosen);
            picked.push_back(c.get());
        }
    }
    if (picked.empty()) {
        engine::log("Chưa chọn bài mà má!");
        return;
    }
    if (picked.size() > 1) {
        engine::log("Chỉ được đánh 1 con thôi má!");
        return;
    }
    if (sendOnce("nd")) SocketSend::sendFinish_Rummy(picked.front()->encodeCard());
}

// Decides whether a card just drawn or taken starts out locked. layBai sets the joker flag before
// this call, because the comparison looks at it.
void RummyGameView::lockRuleForNewCard(Card_India* card) {
    // While another seat is the recorded taker, its taken cards decide alone, and those already
    // marked as fired no longer lock anything. If the taker is the local player or not at the
    // table, the new card copies the lock of a matching card in the hand.
    if (Player* taker = getPlayer(takerName); taker != nullptr && taker != myPlayer) {
        for (auto& c : taker->listCard1) {
            auto* taken = dynamic_cast<Card_India*>(c.get());
            if (taken != nullptr && !taken->getIsFire() && matches(taken, card)) {
                card->setIsLockCard(true);
                return;
            }
        }
        return;
    }
    for (const auto& group : listGroup)
        for (Card_India* c : group)
            if (c->getIsLockCard() && matches(c, card)) {
                card->setIsLockCard(true);
                return;
            }
}

void RummyGameView::showTakenBySeat(Player* seat, Card_India* card) {
    PlayerView* view = seat->playerView;
    const float w = cardWidth();
    // Counted before the card is added, so the first taken card has offset 0. With a card width of
    // 100 the cards stand 27 apart, which puts the third one 54 beyond the first.
    const int c = static_cast<int>(seat->listCard1.size());
    const engine::Vec2 at = view != nullptr ? view->getPosition() : engine::Vec2::ZERO;
    // Seats right of the middle lay their cards out to the left and the others to the right, so
    // the row runs towards the centre of the table.
    const int d = at.x > window().width / 2.f ? -1 : 1;
    const float avatarW = (view != nullptr && view->avatar != nullptr) ? view->avatar->getContentSize().width : 0.f;
    seat->listCard1.emplace_back(card);
    seatCards.emplace_back(card);
    const engine::Vec2 target = at + engine::Vec2(static_cast<float>(d) * (avatarW / 2.f + 0.15f * w), 0.f) +
                                engine::Vec2(static_cast<float>(d * c) * (0.25f * w + 2.f), 0.f);
    // Whichever way the row runs, the card further right lies on top: the third card gets 57 in a
    // row to the right and 53 in a row to the left.
    card->setLocalZOrder(d * c + 55);
    card->setScale(0.3f, true);
    card->runAction(engine::MoveTo::create(0.2f, target));
}

// Handles a reported draw from the stock or take from the pile for any seat. The checks come
// before the first change, so a rejected message leaves the stock count, the pile and the turn as
// they were.
void RummyGameView::layBai(const std::string& name, int code, bool fromStock) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // One draw or take a turn, in the player's own turn.
    if (!moves.mayDraw(name)) {
        engine::log("rummy %s dropped: not a draw of %s's turn", fromStock ? "bc" : "ac", name.c_str());
        return;
    }
    // A hand holds 13 cards and the one drawn or taken: a further draw is a
    // repeated or stale message. The hand dealt counts before its cards are
    // on screen.
    const size_t held = seat == myPlayer ? std::max(myPlayer->listCard.size(), handSaid.size()) : 0;
    if (held > static_cast<size_t>(RummyHand::kHandSize)) {
        engine::log("rummy %s dropped: the hand already holds %d cards", fromStock ? "bc" : "ac",
                    static_cast<int>(held));
        return;
    }
    // Another seat's taken cards are bounded the same way; its draws leave
    // nothing at the seat.
    if (seat != myPlayer && !fromStock && seat->listCard1.size() > static_cast<size_t>(RummyHand::kHandSize)) {
        engine::log("rummy ac dropped: %s already holds %d taken cards", name.c_str(),
                    static_cast<int>(seat->listCard1.size()));
        return;
    }
    engine::RefPtr<Card_India> card;
    if (fromStock) {
        card = engine::RefPtr<Card_India>(Card_India::create(Card::kDefaultScale));
        addChild(card.get(), 50);
        --sizeNoc;
        setCardNoc();
    } else if (!listCardDiscard.empty() && listCardDiscard.back() &&
               TableMoves::takesTop(listCardDiscard.back()->encodeCard(), code)) {
        // The local reference keeps the card alive once the pile lets go of it. Its flight to the
        // pile may still be running and would pull it back, so its actions are stopped.
        card = listCardDiscard.back();
        listCardDiscard.pop_back();
        card->stopAllActions();
    } else {
        // The pile's top is another card: it stays; the taken card is shown.
        if (!listCardDiscard.empty()) engine::log("rummy ac: %d is not the pile's top card, the pile stays", code);
        card = engine::RefPtr<Card_India>(Card_India::create(Card::kDefaultScale));
        addChild(card.get(), 50);
    }
    if (!card) return;
    // Recorded only once there is a card to show; from here on a second draw in the same turn
    // fails the mayDraw test.
    moves.drew(name);
    if (seat == myPlayer) answered(fromStock ? "bc" : "ac");
    card->stopAllActions();
    // Keeps the card from being touched until sortViewCard has brought it to its slot.
    card->isInPlace = false;
    card->setScale(1.3f, false);
    card->setTextureWithCode(code);
    card->setPosition(fromStock ? btnBocBai->getPosition() : btnAnBai->getPosition());
    if (seat == myPlayer) {
        hideDrawControls(this);
        if (CardCodes::isPrintedJoker(card->rank)) card->setJoker(true);
        lockRuleForNewCard(card.get());
        card->countTurn = 0;
        // The new card goes into each list that describes the hand. If one were left out, the hand
        // size check, the layout or the discard search would disagree about what is held.
        handCards.push_back(card);
        myPlayer->listCard.emplace_back(card.get());
        handSaid.push_back(code);
        // The card joins the last group and so appears at the right end. Before the first grouping
        // there are no groups: sortViewCard then returns early, and sortCardStart later picks the
        // card up from the seat's list.
        if (!listGroup.empty()) listGroup.back().push_back(card.get());
        lbDropMoney->setString(StringUtil::formatMoneyNumber(static_cast<double>(dropCost(true))));
        Card_India* raw = card.get();
        const uint32_t round = roundSteps.round();
        // The boxes and buttons wait for the landing, as they depend on final positions. The eaten
        // mark is set there too, and the new card is passed as the one whose other actions go on.
        sortViewCard(true,
                     [this, raw, fromStock, round] {
                         if (!roundSteps.isCurrent(round)) return;
                         showEffectGroup();
                         checkShowButton();
                         if (!fromStock) raw->setIsEat(true);
                     },
                     raw);
        if (!fromStock) ++countAnBai;
        return;
    }
    engine::Vec2 to;
    // A stock draw by another seat is only a picture: the card flies to the seat and removes
    // itself, and no list keeps it.
    if (fromStock) {
        seatViewPosition(name, to);
        card->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, to), engine::DelayTime::create(0.1f),
                                                 engine::RemoveSelf::create()));
        return;
    }
    showTakenBySeat(seat, card.get());
    // The card just taken was the local player's own discard. Its matches in the hand are locked,
    // and the taker is remembered for later draws and for releaseLock.
    if (isLocalName(lastDiscardName)) {
        takerName = name;
        for (const auto& group : listGroup)
            for (Card_India* c : group)
                if (matches(c, card.get())) c->setIsLockCard(true);
    }
}

void RummyGameView::danhBai(const std::string& name, const std::vector<int>& said, const std::string& nextName,
                            int seconds) {
    // One discard a turn, in the player's own turn.
    if (!moves.mayDiscard(name)) {
        engine::log("rummy dc dropped: not a discard of %s's turn", name.c_str());
        return;
    }
    // A discard is one card or two copies of one; the pile holds the deck.
    std::vector<int> codes(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(std::min(said.size(), kMaxDiscardCodes)));
    // The room left on the pile limits what is shown, not whether the turn ends: two codes with
    // room for one show the first, and the turn still closes below.
    const size_t room = kMaxPile > listCardDiscard.size() ? kMaxPile - listCardDiscard.size() : 0;
    if (codes.size() > room) codes.resize(room);
    if (codes.size() < said.size())
        engine::log("rummy dc: %d codes, %d shown", static_cast<int>(said.size()), static_cast<int>(codes.size()));
    moves.discarded(name);
    // The lookup is tested for null first; otherwise an unknown name would equal a null myPlayer.
    if (getPlayer(name) != nullptr && getPlayer(name) == myPlayer) answered("dc");
    // Set before onTurn at the end of this method, which is called with a null first argument and
    // the seconds.
    turnName = nextName;
    lastDiscardName = name;
    // A negative last code still closes the turn: the last shown card is
    // the last non-negative one.
    int lastShown = -1;
    // For the codes 12 and -1 this gives 0, so the first card does the closing work. Taking the
    // last index instead would leave the turn open, because its card is skipped.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= 0) lastShown = static_cast<int>(i);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] >= 0) danhBai1(name, codes[i], static_cast<int>(i), static_cast<int>(i) == lastShown);
    if (lastShown < 0) {
        // Nothing to show: the gap, the buttons and the turn still settle.
        if (Player* seat = getPlayer(name)) {
            if (seat == myPlayer) {
                sortViewCard(true, [this] { showEffectGroup(0.4f); }, nullptr);
                checkShowButton();
                hideDrawControls(this);
            }
            seat->endTurn();
        }
    }
    // If the same player is next or no name was sent, no new turn is started from here.
    if (name != nextName && !nextName.empty()) onTurn(nullptr, seconds);
}

void RummyGameView::moveIntoPile(Card_India* card, int index, bool isLast, uint32_t round) {
    const engine::Vec2 pile = btnAnBai->getPosition();
    // The flight takes 0.2 seconds and the two scale steps 0.1 each, 0.4 in total. The wait is
    // index times 0.4, so the second card of a pair starts when the first has finished.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::DelayTime::create(static_cast<float>(index) * 0.4f),
        engine::Spawn::create(engine::MoveTo::create(0.2f, pile), engine::ScaleTo::create(0.2f, 0.7f * card->baseScale)),
        engine::ScaleTo::create(0.1f, 0.9f * card->baseScale), engine::ScaleTo::create(0.1f, 0.7f * card->baseScale),
        engine::CallFunc::create([card, pile] { card->setPosition(pile); })};
    card->runAction(engine::Sequence::create(steps));
    if (!isLast) return;
    // The hand closes its gap as a step of the screen: a take that stops the
    // card's flight does not stop it.
    engine::RefPtr<Card_India> held(card);
    // Timed for the moment this card's steps end: 0.4 seconds for a single card, 0.8 for the
    // second of a pair. Until then the captured reference keeps the card alive, even if it leaves
    // the pile.
    roundSteps.laterIn(round, this, static_cast<float>(index) * 0.4f + 0.4f, kStepRelayout, [this, held, pile] {
        sortViewCard(true,
                     [this, held, pile] {
                         showEffectGroup(0.4f);
                         // The next player may have taken the card during the wait. It is set on
                         // the pile only if the pile still holds it, or it would jump back from
                         // its new place.
                         const bool onPile = std::any_of(listCardDiscard.begin(), listCardDiscard.end(),
                                                         [&](const auto& c) { return c.get() == held.get(); });
                         if (onPile) held->setPosition(pile);
                     },
                     nullptr);
    });
}

// Moves one discarded card for one seat. The index sets its delay, and isLast marks the card that
// also does the closing work, so a pair ends the turn once.
void RummyGameView::danhBai1(const std::string& name, int code, int index, bool isLast) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const engine::Vec2 pile = btnAnBai->getPosition();
    const int k = static_cast<int>(listCardDiscard.size());
    const uint32_t round = roundSteps.round();
    if (seat == myPlayer) {
        // Removes one entry, not every equal one: with two copies in the hand, the other's code
        // must stay.
        if (auto said = std::find(handSaid.begin(), handSaid.end(), code); said != handSaid.end()) handSaid.erase(said);
        Card_India* found = nullptr;
        for (auto& c : myPlayer->listCard) {
            auto* card = dynamic_cast<Card_India*>(c.get());
            if (card == nullptr || card->encodeCard() != code) continue;
            // The card the player chose wins. Without a tag, for example when no local choice
            // preceded the report, the search runs through and the last copy with this code is
            // used.
            if (card->getTag() == kTagChosen) {
                found = card;
                break;
            }
            found = card;
        }
        if (found != nullptr) {
            // The card leaves the groups, the seat's list and handCards before the pile takes it,
            // and this reference keeps it alive in between.
            engine::RefPtr<Card_India> held(found);
            // Takes away what made it a hand card: it can't be touched, locked or counted as eaten
            // on the pile, and its name no longer marks it as part of the hand.
            found->isInPlace = false;
            found->setIsLockCard(false);
            found->setIsEat(false);
            found->setTag(0);
            found->setName("");
            for (auto& group : listGroup) group.erase(std::remove(group.begin(), group.end(), found), group.end());
            RummyHand::eraseEmpty(listGroup);
            auto& list = myPlayer->listCard;
            list.erase(std::remove_if(list.begin(), list.end(), [found](const auto& c) { return c.get() == found; }),
                       list.end());
            dropHandCard(found);
            listCardDiscard.push_back(held);
            found->setLocalZOrder(k + 50);
            found->setTextureWithCode(code);
            if (CardCodes::isPrintedJoker(code)) found->setJoker(true);
            SoundManager::playSFX("sounds/card_flip_1.mp3");
            // A slot move from an earlier layout could still be running and would compete with the
            // flight to the pile.
            found->stopAllActions();
            moveIntoPile(found, index, isLast, round);
        } else {
            // The local hand shows no card with this code, so a new one is placed on the pile
            // directly, without a flight.
            Card_India* card = Card_India::create(Card::kDefaultScale);
            card->setTextureWithCode(code);
            if (CardCodes::isPrintedJoker(code)) card->setJoker(true);
            card->setPosition(pile);
            card->setScale(0.7f, false);
            addChild(card, k + 50);
            listCardDiscard.emplace_back(card);
        }
        if (isLast) {
            checkShowButton();
            hideDrawControls(this);
        }
    } else {
        Card_India* card = Card_India::create(Card::kDefaultScale);
        card->setTextureWithCode(code);
        if (CardCodes::isPrintedJoker(code)) card->setJoker(true);
        engine::Vec2 from = pile;
        seatViewPosition(name, from);
        card->setPosition(from);
        addChild(card, k + 50);
        listCardDiscard.emplace_back(card);
        // Passes false even for the last card: another seat's discard leaves no gap in the local
        // hand, so no new layout is needed.
        moveIntoPile(card, index, false, round);
        // Once the taker discards a card itself, the lock on that rank ends. One call is enough
        // for a pair, since its cards are copies with one code.
        if (name == takerName && isLast) releaseLock(code);
    }
    if (isLast) seat->endTurn();
}

void RummyGameView::releaseLock(int code) {
    // Works by rank alone, so cards of every suit in that rank are released.
    const CardValue value = CardCodes::decodeRummy(code);
    for (const auto& group : listGroup)
        for (Card_India* c : group)
            if (c->rank == value.rank) c->setIsLockCard(false);
    // The taker's cards of this rank are marked as fired. lockRuleForNewCard skips such cards, so
    // later draws of the rank are not locked because of them.
    if (Player* taker = getPlayer(takerName))
        for (auto& c : taker->listCard1)
            if (auto* taken = dynamic_cast<Card_India*>(c.get()); taken != nullptr && taken->rank == value.rank)
                taken->setIsFire(true);
}

// Handles a reported drop. Money and cards are touched only if the seat had not dropped before,
// while the turn data is updated either way.
void RummyGameView::upbai(const std::string& name, const std::string& nextName, std::optional<int64_t> totalAG,
                          int64_t agLose, int seconds) {
    turnName = nextName;
    // A drop uses up the player's turn in the same record as a discard, so no late discard by that
    // player is accepted for it.
    moves.discarded(name);
    if (Player* seat = getPlayer(name)) {
        // A repeated report must not clear the hand or fly the chips twice.
        if (!isDropped(seat)) {
            seat->isFold = true;
            if (seat->playerView != nullptr) seat->playerView->setDark(true);
            seat->endTurn();
            if (seat == myPlayer) {
                setVisibleButotn();
                btnDrop->setVisible(false);
                hideDrawControls(this);
                answered("bd");
                // This is the balance of the local user; the amount at the seat is updated below
                // for whichever player dropped.
                if (totalAG) GamePlayManager::getInstance()->user->ag = *totalAG;
                seat->clearAllCard();
                // The cards are taken off the screen while handCards still lists them. Then the
                // plain pointers in listGroup, listCardSort and cardTouch are cleared as well, so
                // no later touch or layout reaches a card that is gone.
                for (auto& c : handCards)
                    if (c) c->removeFromParent();
                handCards.clear();
                handSaid.clear();
                listGroup.clear();
                listCardSort.clear();
                cardTouch = nullptr;
                for (auto& box : listBoxGroup)
                    if (box != nullptr) box->setVisible(false);
                // With the hand gone, a pending duty to declare must not bring its button back in
                // checkShowButton.
                isMustDeclare = false;
                if (PlayerView_Rummy* view = seatView(seat)) view->setScore(-1);
                SoundManager::playSFX("sounds/remove.mp3");
            }
            flyChip(seat, agLose);
            // A message without a total leaves the shown money alone instead of setting it to 0.
            if (totalAG)
                seat->updateMoney(*totalAG, false);
            else
                engine::log("rummy bd: no \"TotalAG\", %s's money stays", name.c_str());
        }
    }
    showWaittingInfo("", 0);
    engine::log("Thoi gian turn UB:   %d", seconds);
    if (name != nextName) onTurn(nullptr, seconds);
}
