// The course of a Show game: the start and the deal, chosen cards, turns,
// betting actions, single cards and the sweep of the bets into the pot.
#include <algorithm>
#include <memory>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "games/show/rules/ShowRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/Card.h"
#include "table/ChipFlight.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/RoundSteps.h"
#include "table/rules/MoneyMath.h"

namespace {

constexpr const char* kFlip = "sounds/card_flip_1.mp3";
constexpr const char* kBetSound = "sounds/bet.mp3";

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// Keeps computed delays from going below zero. A turn of 1 second would give the automatic raise 1
// - 1.3 = -0.3 s, and a third card in startGame can get a negative wait too; both then act at
// once.
float nonNegative(float seconds) { return std::max(seconds, 0.f); }

}  // namespace

// Also used by layRecordedHand, so a restored hand lies where a dealt one would. Scale and z are
// outputs, written on each path. Card 2 lies 240 to the right of the local seat, 200 to the left
// of slots 3 and 4, and 200 to the right of the others.
engine::Vec2 ShowView::cardPlace(Player* seat, int k, float& scale, int& z) const {
    const engine::Vec2 Q = seatPoint(seat);
    const float fk = static_cast<float>(k);
    if (isLocal(seat)) {
        scale = 0.75f;
        z = 50 + k;
        return Q + engine::Vec2(140.f + 50.f * fk, 0.f);
    }
    const int slot = slotOf(seat);
    scale = 0.54f;
    if (slot == 3 || slot == 4) {
        // The hands of these two slots grow to the left and z falls with k, so a later card lies
        // under the one before it. Elsewhere it lies on top.
        z = 50 - k;
        return Q + engine::Vec2(-120.f - 40.f * fk, 0.f);
    }
    z = 50 + k;
    return Q + engine::Vec2(120.f + 40.f * fk, 0.f);
}

namespace {

// Hidden, undimmed, shrunk and at the dealer: where every dealt card starts.
void atDealer(Card* card, engine::Vec2 dealer) {
    card->setVisible(false);
    card->setDark(false);
    card->setPosition(dealer);
    // The starting size follows the window: 0.01 at a width of 1280, 0.015 at 1920.
    card->runAction(engine::ScaleTo::create(0.001f, window().width * 0.01f / 1280.f));
}

// Flight and growth both take 0.5 s, so a card reaches its full size as it reaches its place.
engine::FiniteTimeAction* moveTo(engine::Vec2 to, float scale) {
    return engine::Spawn::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, to), 0.3f),
                                 engine::ScaleTo::create(0.5f, scale));
}

}  // namespace

// The codes are the local player's hand. Their number also sets how many cards a seat is dealt,
// but the faces go to the local hand alone. Leftovers of the last game are cleared first, then
// flags and bets are reset, then the cards fly.
void ShowView::startGame(const rapidjson::Value& arr, std::string) {
    // A new game: every pending step of the last one drops.
    roundSteps.nextRound();
    isFinishShown = false;
    RoundSteps::cancel(this, kFinishDelayTag);
    // Queued after nextRound, so it counts as a step of the new game and is not dropped with the
    // old ones.
    roundSteps.later(this, 1.0f, kNoticeHideTag, [this] {
        if (nodeNotiJoin != nullptr) nodeNotiJoin->setVisible(false);
    });
    // This game may start inside the 15.5 s of the last ending. The timed steps are stopped before
    // the cards and chips they act on are removed.
    if (stateFinish == 1) {
        stopAllActionsByTag(kFinishTag);
        stopAllActionsByTag(kFinishStepTag);
        // Piles that never landed: their winners' labels catch up now.
        for (Player* seat : players) seat->updateMoney(seat->money, false);
        if (nodeCard != nullptr) nodeCard->removeAllChildren();
        if (nodeChip != nullptr) nodeChip->removeAllChildren();
    }
    // Seats that left were kept only for their cards: they go with them.
    for (Player* gone : leftPlayers)
        if (gone != nullptr) {
            // The cards go first, since release may destroy the player. The list is emptied
            // afterwards so that no pointer to a released seat stays in it.
            gone->clearAllCard();
            gone->release();
        }
    leftPlayers.clear();
    // A retry of the last game's swap or chosen card never acts on this one.
    stopAllActionsByTag(kSwapRetryTag);
    // A last game that never got its end leaves no swap phase behind.
    if (isSwapStarted) endSwapPhase(swapSerial);
    isSwapStarted = false;
    gameState = 1;
    maxBetRound = myBetRound = 0;
    setPot(0);
    potValue = 0;
    // From here on parked chosen cards can be placed: the retry in setIdFirstCard looks at this
    // flag.
    isDealStarted = true;
    isFirstOption = true;
    isAllIn = isFirstBetShown = hasBetInGame = false;
    if (myPlayer != nullptr && nodeBet != nullptr) {
        nodeBet->allInValue = myPlayer->money;
        nodeBet->lastCallValue = 0;
        nodeBet->setValue(stake, myPlayer->money);
    }
    if (nodeChip != nullptr) nodeChip->removeAllChildren();
    if (nodeBet != nullptr) nodeBet->updatePotValue(stake);

    for (Player* seat : players) {
        // A hand that already holds cards keeps them. An empty one gets two cards without a face,
        // so that there is something to fly.
        if (seat->listCard.empty()) {
            for (int i = 0; i < 2; ++i)
                if (Card* card = Card::create(Card::kDefaultScale)) seat->listCard.emplace_back(card);
        }
        setState(0, slotOf(seat));
        seat->swapCount = 0;
        gameBet(seat) = 0;
        seat->setReady(true);
    }
    for (auto& ribbon : listBgTypeCard)
        if (ribbon != nullptr) ribbon->setVisible(false);
    for (auto* labels : {&listLbChipReturnOdd, &listLbChipReturnEven})
        for (auto& l : *labels)
            if (l != nullptr) l->setVisible(false);

    std::vector<int> codes;
    for (size_t i = 0; i < JsonUtil::size(&arr); ++i) {
        const rapidjson::Value* v = JsonUtil::at(&arr, i);
        // An entry that is not an integer counts as 0, which keeps the later codes on their own
        // cards.
        codes.push_back(v != nullptr && v->IsInt() ? v->GetInt() : 0);
    }
    const engine::Vec2 dealer = dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO;
    const int n = static_cast<int>(players.size());
    // Cards go round the table: one to each seat, then the next one. Here s is the order in
    // players, not the slot on screen.
    for (int c = 0; c < static_cast<int>(codes.size()); ++c) {
        for (int s = 0; s < n; ++s) {
            Player* seat = players[static_cast<size_t>(s)];
            if (c >= static_cast<int>(seat->listCard.size()) || nodeCard == nullptr) continue;
            Card* card = seat->listCard[static_cast<size_t>(c)].get();
            if (card == nullptr) continue;
            float scale = 0.f;
            int z = 0;
            const engine::Vec2 to = cardPlace(seat, c, scale, z);
            // A node can have one parent, so a reused card leaves its old one before it is added
            // again.
            if (card->getParent() != nullptr) card->removeFromParent();
            atDealer(card, dealer);
            nodeCard->addChild(card, z);
            const bool local = isLocal(seat);
            if (local && c == 0) card->setName("show.myCard");
            const int code = codes[static_cast<size_t>(c)];
            // The callbacks share ownership of the card, so it stays valid for them even if the
            // hand lets go of it in flight.
            engine::RefPtr<Card> held(card);
            // With four seats, card 1 of seat 2 is number 1 * 4 + 2 = 6 and leaves at 0.3 + 0.17 *
            // 6 = 1.32 s. The wait after the flight shrinks for later cards, from 0.7 s for the
            // first card of seat 0 to 0 for the second card of seat 3, which draws the turning of
            // the faces closer together.
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.3f + 0.17f * static_cast<float>(c * n + s)),
                engine::CallFunc::create([held, local] {
                    held->setVisible(true);
                    if (local) SoundManager::playSFX(kFlip);
                }),
                moveTo(to, scale),
                engine::DelayTime::create(nonNegative(0.1f * static_cast<float>(n - 1 - s) +
                                                      0.1f * static_cast<float>(n) * static_cast<float>(1 - c))),
                engine::CallFunc::create([held, local, code, c] {
                    // The code belongs to the local hand, so the cards of other seats are left as
                    // they are.
                    if (!local) return;
                    held->setTextureWithCode(code);
                    if (c == 0) held->setDark(true);
                })));
        }
    }
}

// Puts the code on the second card, index 1, of the named seat. Before the deal the call is parked
// and repeated; after it, a missing seat or a hand of fewer than two cards means that the code is
// dropped.
void ShowView::setIdFirstCard(std::string name, int code) {
    if (!isDealStarted) {
        // Kept until a game has started or this game ends, and a screen that
        // goes away drops it; at most one waits per seat slot.
        if (pendingFirstCards >= kSlots) {
            engine::log("show show_card for %s dropped: %d chosen cards already wait", name.c_str(), kSlots);
            return;
        }
        ++pendingFirstCards;
        // Looked at again every 0.5 s by one repeating action, not a new one
        // each time; it stops itself once the card is placed.
        auto self = std::make_shared<engine::Action*>(nullptr);
        engine::Action* retry = engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this, name, code, self] {
                                         if (!isDealStarted) return;
                                         // The waiting place is given back before the repeated
                                         // call. The flag is true by now, so that call goes
                                         // straight to placing the card and does not park again.
                                         --pendingFirstCards;
                                         stopAction(*self);
                                         setIdFirstCard(name, code);
                                     })));
        *self = retry;
        retry->setTag(kFirstCardRetryTag);
        runAction(retry);
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr || seat->listCard.size() < 2 || seat->listCard[1].get() == nullptr) return;
    seat->listCard[1].get()->setTextureWithCode(code);
}

// Ends the running turn and opens the named seat's one. With an empty or unknown name it stops
// after the first part, which is what setOption relies on when there is no next player. The third
// parameter is not read.
void ShowView::setTurnSelectOption(std::string name, int seconds, long long, long long chipForCall) {
    for (Player* seat : players) seat->endTurn();
    // The last turn's automatic raise ends with that turn.
    RoundSteps::cancel(this, kTurnRaiseTag);
    Player* seat = name.empty() ? nullptr : getPlayer(name);
    if (seat == nullptr) return;
    const bool mine = isLocal(seat);
    // The local countdown ends 1.9 s early and the automatic raise comes 1.3 s before the end. A
    // turn of 15 s shows 13.1 s and raises at 13.7 s, still inside the turn.
    seat->startTurn(mine ? static_cast<float>(seconds) - 1.9f : static_cast<float>(seconds));
    if (nodeBet != nullptr) {
        if (nodeBet->lbCall != nullptr) nodeBet->lbCall->setString(text("show_lb_call"));
        if (nodeBet->lbBet != nullptr) nodeBet->lbBet->setString(text("show_lb_bet"));
    }
    if (gameState == 1 && mine)
        roundSteps.later(this, nonNegative(static_cast<float>(seconds) - 1.3f), kTurnRaiseTag, [this] {
            // isClick is read when the delay is over, so its state at that moment decides and not
            // the one at the start of the turn.
            if (gameState == 1 && nodeBet != nullptr && nodeBet->isClick) SocketSend::sendRaiseShow(stake);
        });
    if (nodeBet != nullptr) {
        if (isAllIn) {
            nodeBet->setVisibleAllButtonBet(false);
        } else {
            const bool playing = gameState == 1 && myPlayer != nullptr && !myPlayer->isFold;
            // A highest bet of 0 means that setOption has recorded no bet in this round; the
            // amount passed in by the caller then takes its place.
            const long long bigBet = maxBetRound != 0 ? maxBetRound : chipForCall;
            nodeBet->updateStatusButton(playing, bigBet, myBetRound, mine, seconds);
            setScaleBetCallButton();
        }
        // Until someone has acted without folding, the local player opens the betting: no check,
        // and the call button offers the stake less what the seat has in. A stake of 1000 with 200
        // already in shows 800. It follows updateStatusButton because it overrides that choice of
        // buttons.
        if (!hasBetInGame && mine) {
            if (nodeBet->btnCheck != nullptr) nodeBet->btnCheck->setVisible(false);
            if (nodeBet->btnCall != nullptr) nodeBet->btnCall->setVisible(true);
            if (nodeBet->lbCall != nullptr)
                nodeBet->lbCall->setString(
                    text("show_lb_bet") + " (" +
                    StringUtil::formatMoneyNumber(static_cast<double>(money::subSaturated(stake, seat->betMoney))) +
                    ")");
            if (nodeBet->lbBet != nullptr) nodeBet->lbBet->setString(text("show_lb_raise"));
            setScaleBetCallButton();
        }
    }
    // State 2 is the watching state set by handleVtable. A hand shorter than the longest one is
    // taken as folded: with 4, 4 and 3 cards, the third is dimmed and gets the fold mark.
    if (gameState == 2) {
        size_t most = 0;
        for (Player* p : players) most = std::max(most, p->listCard.size());
        for (Player* p : players) {
            if (isLocal(p) || p->listCard.size() >= most) continue;
            for (const auto& ref : p->listCard)
                if (Card* card = ref.get())
                    if (card != nullptr) card->setDark(true);
            setState(3, slotOf(p));
        }
    }
}

// Applies one player's action, then passes the turn on. The order matters: setTurnSelectOption
// chooses the buttons from maxBetRound, myBetRound, isAllIn and hasBetInGame, so these have to be
// up to date before it is called.
void ShowView::setOption(std::string name, long long chipBet, long long totalChipBet, long long chipStack,
                         long long pot, std::string status, std::string nextName, int seconds, long long chipForCall) {
    // While isFirstOption is set this is skipped and the call merely clears the flag. The
    // remembered first bet is therefore shown by a later action, once per game, and before that
    // action's own bet.
    if (!isFirstBetShown && !isFirstOption) {
        isFirstBetShown = true;
        playerBet(firstBetName, firstBetChip);
    }
    isFirstOption = false;
    Player* actor = getPlayer(name);
    if (actor == nullptr) engine::log("show cab for %s: no such seat, only the next turn is shown", name.c_str());
    if (Player* seat = actor) {
        seat->endTurn();
        gameBet(seat) = totalChipBet;
        const int slot = slotOf(seat);
        const bool mine = isLocal(seat);
        // Statuses are compared with the translated texts, so the incoming one has to match the
        // wording text() returns. One that matches nothing still has its amounts applied like a
        // bet, but gets no action mark.
        if (status == text("show_lb_fold")) {
            if (seat->playerView != nullptr) seat->playerView->setDark(true);
            seat->isFold = true;
            for (const auto& ref : seat->listCard)
                if (Card* card = ref.get()) {
                    // A folded hand is dimmed and its codes go back to 0, the local player's own
                    // cards included.
                    card->setDark(true);
                    card->setTextureWithCode(0);
                }
            SoundManager::playSFX("sounds/boluot.mp3");
        } else {
            // A check counts here too. It ends the opening buttons that setTurnSelectOption shows.
            hasBetInGame = true;
            if (chipBet > 0 && slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr) {
                listBoxBet[static_cast<size_t>(slot)]->setValue(chipBet);
                SoundManager::playSFX(kBetSound);
            }
            seat->updateMoney(chipStack, false);
            seat->betMoney = chipBet;
            accountMoney(seat) = std::max<int64_t>(0, money::subSaturated(accountMoney(seat), chipBet));
            // A smaller bet does not lower the mark to match: after 500, a player who can put in
            // just 300 leaves it at 500.
            maxBetRound = std::max<int64_t>(maxBetRound, chipBet);
            if (mine && nodeBet != nullptr) {
                if (seat->money == 0) {
                    // Remembered beyond this action, so that setTurnSelectOption keeps the buttons
                    // hidden on the following turns.
                    isAllIn = true;
                    nodeBet->setVisibleAllButtonBet(false);
                }
                nodeBet->allInValue = seat->money;
                myBetRound = chipBet;
                // The upper value is what stays after matching the highest bet: with 700 left, 300
                // in and a highest bet of 500 it is 700 + 300 - 500 = 500.
                nodeBet->setValue(stake,
                                  money::subSaturated(money::addSaturated(seat->money, myBetRound), maxBetRound));
            }
        }
        int mark = 0;
        if (status == text("show_lb_raise")) {
            mark = 1;
        } else if (status == text("show_lb_check")) {
            mark = 2;
        } else if (status == text("show_lb_call")) {
            // A call that costs nothing is shown as a check.
            mark = chipBet == 0 ? 2 : 5;
        } else if (status == text("show_lb_fold")) {
            mark = 3;
        } else {
            engine::log("show cab status \"%s\" matches no action text", status.c_str());
        }
        if (mark != 0) SoundManager::playSFX(kBetSound);
        // Tested last, so an empty stack replaces whatever mark the status chose.
        if (seat->money == 0) {
            mark = 4;
            SoundManager::playSFX("sounds/allin.mp3");
        }
        setState(mark, slot);
    }
    setTurnSelectOption(nextName, seconds, pot, chipForCall);
    // No next player closes the betting round. With both values at 0, the first turn of the next
    // round works from its chipForCall.
    if (nextName.empty()) maxBetRound = myBetRound = 0;
}

// The code is the index into kImages; 0 or anything else outside 1 to 5 hides the mark. A slot out
// of range is ignored, which lets callers pass the result of slotOf unchecked.
void ShowView::setState(int code, int slot) {
    if (slot < 0 || slot >= static_cast<int>(listIconState.size())) return;
    engine::Scale9Sprite* mark = listIconState[static_cast<size_t>(slot)];
    if (mark == nullptr) return;
    static const char* const kImages[] = {nullptr,
                                          "img/game/show/ic_raise.png",
                                          "img/game/show/ic_check.png",
                                          "img/game/show/ic_fold.png",
                                          "img/game/show/ic_all_in.png",
                                          "img/game/show/ic_call.png"};
    if (code < 1 || code > 5) {
        mark->setVisible(false);
        return;
    }
    mark->setTexture(kImages[code]);
    mark->setName(kImages[code]);
    mark->setVisible(true);
}

void ShowView::dealCard(Player* seat, int code) {
    // The local player is dealt cards only in state 1, that is, when playing and not watching.
    if (seat == nullptr || (isLocal(seat) && gameState != 1)) return;
    if (seat->listCard.size() >= static_cast<size_t>(kMaxCards)) {
        engine::log("show card for %s skipped: the hand holds %d cards", seat->name.c_str(), kMaxCards);
        return;
    }
    // A fourth card still without a face takes this code, and no fifth card is added. This has to
    // be tested before a new card is made.
    if (seat->listCard.size() == 4 && seat->listCard[3].get() != nullptr && seat->listCard[3].get()->encodeCard() < 1) {
        seat->listCard[3].get()->setTextureWithCode(code);
        SoundManager::playSFX(kFlip);
        return;
    }
    // A real code already in the hand is a repeat and is ignored. Codes below 1 are let through,
    // because several face-down cards may share them.
    if (code > 0)
        for (const auto& ref : seat->listCard)
            if (Card* card = ref.get())
                if (card != nullptr && card->encodeCard() == code) return;
    Card* card = Card::create(Card::kDefaultScale);
    if (card == nullptr || nodeCard == nullptr) return;
    // The size before the card is added is its index: for a hand of two, k is 2, the third place.
    const int k = static_cast<int>(seat->listCard.size());
    float scale = 0.f;
    int z = 0;
    const engine::Vec2 to = cardPlace(seat, k, scale, z);
    atDealer(card, dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO);
    // atDealer hides the card for the staggered deal of startGame. A single card leaves without a
    // wait, so it is shown at once.
    card->setVisible(true);
    nodeCard->addChild(card, z);
    // The card joins the hand before it lands, so that another one dealt meanwhile gets the next
    // place.
    seat->listCard.emplace_back(card);
    if (isLocal(seat)) SoundManager::playSFX(kFlip);
    engine::RefPtr<Card> held(card);
    card->runAction(engine::Sequence::create(moveTo(to, scale), engine::DelayTime::create(0.2f),
                                             engine::CallFunc::create([held, code] {
                                                 // A face-down card that got its face in flight keeps it.
                                                 if (code < 1 && held->encodeCard() >= 1) return;
                                                 held->setTextureWithCode(code);
                                             })));
}

// Sweeps the bet of one seat into the pot. A hidden box means that no bet is on show, so nothing
// flies; a player without a slot is ignored.
void ShowView::collectChips(Player* seat) {
    const int slot = slotOf(seat);
    if (slot < 0) return;
    BoxBetMoney* box = listBoxBet[static_cast<size_t>(slot)];
    if (box == nullptr) return;
    if (box->isVisible()) {
        // Three chips rise from the box and land on the pot, which then shows
        // the pot; the first to land also rings.
        ChipFlightStyle style;
        style.rise = 50.f;
        style.approachByOffset = false;
        style.approach = engine::Vec2(0.f, 15.f);
        style.landPeriod = 0.3f;
        style.turn = false;
        style.landChip = 2;
        const engine::Vec2 potAt = potPanel != nullptr ? potPanel->getPosition() : engine::Vec2::ZERO;
        ChipFlight::flyThree(this, box->getPosition(), potAt, style, randomSource, nullptr, [this] {
            // potValue is read on landing and not when the chips leave, so sweeps from several
            // seats end on the same, latest pot.
            setPot(potValue);
            if (nodeBet != nullptr) nodeBet->updatePotValue(potValue);
            SoundManager::playSFX("sounds/vevi2/chips_winner.mp3");
        });
    }
    // The flight was started with the box's position, so the box can disappear while the chips are
    // still in the air.
    box->setVisible(false);
}

// Each call takes off one, whatever time has passed, so the pace is up to the caller. From 2 the
// count goes 1, 0 and then stays at 0; reaching zero does not end the swap phase here.
void ShowView::updateTimeSwap(float) {
    timeSwap -= 1;
    if (timeSwap < 1) timeSwap = 0;
    if (lbTimeSwap != nullptr) lbTimeSwap->setString(ShowRules::swapTimeText(timeSwap));
}
