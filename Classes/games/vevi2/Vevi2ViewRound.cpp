// The deal, bets, banker options, Vevi hands and draws of a Vevi2 round.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/rules/MoneyMath.h"

namespace {

// These tags label delayed steps run on the view, so that ending a phase can stop one kind of step
// without touching other animations. Each kind needs its own number, since stopAllActionsByTag
// removes every step that shares a tag.
constexpr int kBetRetryTag = 0x7601;
constexpr int kDrawRetryTag = 0x7602;
constexpr int kTurnEndTag = 0x7603;
constexpr int kTurnStartTag = 0x7604;

// Copies the card codes out of the message in their order. Neither count nor range is checked
// here, so callers cap what they use: the deal and the Vevi reveal each take two at most.
std::vector<int> codesOf(const rapidjson::Value& cards) {
    std::vector<int> codes;
    for (size_t i = 0; i < JsonUtil::size(cards); ++i) codes.push_back(JsonUtil::asInt(JsonUtil::at(cards, i)));
    return codes;
}

// Gives the list entry for a table slot, or null when the slot is negative or past the end.
// Callers can therefore pass the result of slotOf straight in, even for a seat that has no slot.
// The list keeps ownership.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

void datCuocAttempt(Vevi2View* view, const std::string& name, long long amount, bool paid, int attempt);
void bocBaiAttempt(Vevi2View* view, const std::string& name, int rate, int code, int score,
                   const std::string& cardType, int attempt);

}  // namespace

// Runs fn after a delay, but only if the round that was current at scheduling time is still
// current when the delay ends. A step that outlives its round thus does nothing even if nobody
// stopped it by tag. A negative delay counts as zero.
void Vevi2View::roundStep(int tag, float seconds, std::function<void()> fn) {
    const uint32_t round = roundSteps.round();
    auto* step = engine::Sequence::create(engine::DelayTime::create(std::max(seconds, 0.f)),
                                          engine::CallFunc::create([this, round, fn = std::move(fn)] {
                                              if (roundSteps.isCurrent(round)) fn();
                                          }));
    step->setTag(tag);
    runAction(step);
}

// Queues the next try of an action whose phase has not opened yet, passing on a raised attempt
// number. Numbering starts at 0 and the check comes before queuing, so with a cap of 3 the tries
// 0, 1, 2 and 3 run and the action is then dropped with a log line.
void Vevi2View::scheduleRetry(int tag, int attempt, std::function<void(int)> fn) {
    if (attempt >= Vevi2RoundRules::kRetryCap) {
        engine::log("vevi2 retry %d given up after %d attempts", tag, attempt);
        return;
    }
    roundStep(tag, Vevi2RoundRules::kRetryInterval, [attempt, fn = std::move(fn)] { fn(attempt + 1); });
}

// Closes the draw phase in two ways: moving to the next round disarms pending round steps, and
// stopping them by tag removes them from the view. The seat whose turn is running is ended before
// turnName is cleared, because the name is the only link to it.
void Vevi2View::endDrawPhase() {
    roundSteps.nextRound();
    for (int tag : {kBetRetryTag, kDrawRetryTag, kTurnEndTag, kTurnStartTag, static_cast<int>(kDrawOpenTag)})
        stopAllActionsByTag(tag);
    hideDecisionButtons();
    hideAdvanceButtons();
    if (!turnName.empty())
        if (Player* seat = getPlayer(turnName)) seat->endTurn();
    turnName.clear();
}

void Vevi2View::startGame(const rapidjson::Value& cards, int rate, int score, std::string) {
    // Comes first, while the previous hand's seat data, cards and flags are still in place; the
    // lines below wipe them.
    settleResultNow();
    isFinishSeen = false;
    if (nodeCountdown) nodeCountdown->removeAllChildren();
    GamePlayManager::getInstance()->isChangeTable = false;
    gameState = 1;
    isHandOver = false;
    isCompareRound1 = false;
    isBankerFirstLook = true;
    isMyCompared = false;
    myScore = score;
    myRate = rate;
    // -1 means no choice made in advance. Left over from the last hand, a 1 or 2 would be sent by
    // itself on the next turn.
    myAdvanceChoice = -1;
    isMyTurnStarted = false;
    refreshAdvanceTicks();
    hideAdvanceButtons();
    listPlayerVevi.clear();
    seatRound.clear();
    bankerCodes.clear();
    turnName.clear();
    // A hand of 0 points draws by itself when its turn runs out, so the stand buttons are greyed.
    // Only the colour changes here; the buttons are not disabled.
    const engine::Color3B tint = score == 0 ? engine::Color3B(128, 128, 128) : engine::Color3B::WHITE;
    if (btnNotDraw) btnNotDraw->setColor(tint);
    if (btnAdvanceStand) btnAdvanceStand->setColor(tint);
    ++countHandPlayed;
    // Must precede the reading of serial below, so that the landing callbacks carry the new
    // round's number and not the old one.
    roundSteps.nextRound();
    // The bet panel's opening step ends with the bet phase.
    RoundSteps::cancel(this, kBetPanelTag);
    RoundSteps::cancel(this, kBetOpenTag);
    stopAllActionsByTag(kBetRetryTag);
    stopAllActionsByTag(kDrawRetryTag);
    stopAllActionsByTag(kTurnEndTag);
    stopAllActionsByTag(kTurnStartTag);
    if (nodeCard) nodeCard->removeAllChildren();
    if (dealerAnim) dealerAnim->setAnimation(0, "chiabai", true);
    resetBkgBet(true);

    const std::vector<int> codes = codesOf(cards);
    // Two cards a seat at most; a short list deals fewer.
    const int rounds = static_cast<int>(std::min<size_t>(codes.size(), 2));
    if (static_cast<int>(codes.size()) != 2) engine::log("vevi2 deal with %zu codes", codes.size());

    // Stays -1 when no seated player carries the banker's name; dealOrder gets that value as it
    // is.
    int bankerIndex = -1;
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->name == bankerName) bankerIndex = static_cast<int>(i);
    const std::vector<int> order = Vevi2RoundRules::dealOrder(static_cast<int>(players.size()), bankerIndex);

    // Holds the local player's own codes for the squeeze, cut to the number of cards really dealt.
    listCardCode.clear();
    for (int r = 0; r < rounds; ++r) listCardCode.push_back(codes[static_cast<size_t>(r)]);
    SoundManager::playSFX("sounds/chiabai.mp3");

    // Cards fly out from a point beside the dealer figure, or from the same offset off the origin
    // when there is no dealer.
    const engine::Vec2 from = (dealerAnim ? dealerAnim->getPosition() : engine::Vec2()) + engine::Vec2(20, -100);
    const int seats = static_cast<int>(order.size());
    const uint32_t serial = roundSteps.round();
    for (int s = 0; s < seats; ++s) {
        Player* seat = players[static_cast<size_t>(order[static_cast<size_t>(s)])];
        // Cleared before the slot check, so a seat without a place on the table ends up with an
        // empty hand instead of last round's cards.
        seat->listCard.clear();
        const int slot = slotOf(seat);
        if (slot < 0) continue;
        const bool mine = seat == myPlayer;
        // The callback keeps the name rather than the seat pointer, and showCards looks the seat
        // up again on landing, as the player may have left during the flight.
        const std::string name = seat->name;
        for (int r = 0; r < rounds; ++r) {
            Card* card = Card::create(Card::kDefaultScale);
            seat->listCard.emplace_back(card);
            if (nodeCard) nodeCard->addChild(card);
            card->setPosition(from);
            card->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            card->setRotation(180.f);
            card->setScale(0.0005f, false);
            card->setOpacity(10);
            // The local player's cards land at x offsets 0 and 20 from their spot. Other seats get
            // -20 and 0, and sit 5 lower.
            const engine::Vec2 target = mine ? cardPos(0) + engine::Vec2(20.f * r, 0)
                                             : cardPos(slot) - engine::Vec2(20.f - 20.f * r, 5);
            const float angle = Vevi2RoundRules::fanAngle(r, rounds);
            auto* flight = engine::EaseIn::create(
                engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::FadeIn::create(0.1f),
                                      engine::ScaleTo::create(0.5f, mine ? 1.25f : 0.5f),
                                      engine::RotateTo::create(0.5f, angle)),
                0.3f);
            const bool last = r == rounds - 1;
            // Each card takes its resting scale on landing. The last card of a seat also fans the
            // whole hand and, for the local player, opens the squeeze; with an empty code list no
            // card lands, so no squeeze opens.
            auto* land = engine::CallFunc::create([this, card, mine, last, name, serial] {
                card->setScale(mine ? scaleCardMine : scaleCardDeal, false);
                if (!last) return;
                showCards(name);
                // No squeeze once the round has ended or been rebuilt.
                if (!mine || !roundSteps.isCurrent(serial)) return;
                hideNodeSelectCard("");
                createNodeSelectCard(listCardCode, myScore, myRate, "", waitTime, "NORMAL");
                if (dealerAnim) dealerAnim->setAnimation(0, "normal", false);
            });
            // Cards leave 0.1 s apart, one full pass round the table before the second. With 4
            // seats, the second card of the third seat waits (1 * 4 + 2) * 0.1 = 0.6 s. A skipped
            // seat still uses up its turn in this timing.
            card->runAction(engine::Sequence::create(engine::DelayTime::create((r * seats + s) * 0.1f), flight, land));
        }
    }
    // Covers the whole deal: with 4 seats and 2 cards it is 1.3 s, while the last card leaves at
    // 0.7 s and lands at 1.2 s.
    timeDeal = (rounds * seats) * 0.1f + 0.5f;
}

// Sets the fan angles from the number of cards the seat holds now, so it suits any hand size. An
// unknown name is ignored.
void Vevi2View::showCards(std::string name) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const int n = static_cast<int>(seat->listCard.size());
    for (int i = 0; i < n; ++i)
        if (Card* card = seat->listCard[static_cast<size_t>(i)].get()) card->setRotation(Vevi2RoundRules::fanAngle(i, n));
}

namespace {

// Puts one bet on the table, or queues itself again through scheduleRetry while the bet phase is
// closed. Nothing is changed before that check, so a repeated try cannot charge the seat twice.
void datCuocAttempt(Vevi2View* view, const std::string& name, long long amount, bool paid, int attempt) {
    // A paid bet is a rebuilt round's: it lies on the table already, whatever
    // the phase, so only a live bet waits for the bet phase.
    if (!view->isBetTime && !paid) {
        view->scheduleRetry(kBetRetryTag, attempt,
                            [view, name, amount, paid](int next) { datCuocAttempt(view, name, amount, paid, next); });
        return;
    }
    // A rebuilt round's seat without a bet shows nothing: its own bet panel
    // stays for the bet still to come. Bets it lists are on the table already
    // and are placed without the sound of a bet being made.
    if (paid && amount <= 0) return;
    // Done before the seat lookup, so the local bet panel closes even if the seat cannot be found
    // or the live amount is zero.
    if (name == GamePlayManager::getInstance()->user->username) setShown(view->bgBet.get(), false);
    if (!paid) SoundManager::playSFX("sounds/bet.mp3");
    Player* seat = view->getPlayer(name);
    if (seat == nullptr || amount <= 0) return;
    const int slot = view->slotOf(seat);
    if (slot < 0) return;
    setShown(at(view->listAnimReadyBet, slot), false);
    if (BoxBetMoney* box = at(view->listBoxBet, slot)) box->setValue(amount);
    // Only a live bet is taken off the shown balance; for a bet already paid this would subtract
    // it a second time.
    if (!paid) seat->updateMoney(money::subSaturated(seat->money, amount), false);
    seat->endTurn();
    if (Player* banker = view->getPlayer(view->bankerName)) {
        // The banker's box is reset to 0 with every bet placed. This runs after the bettor's box
        // is set, so the banker's box ends at 0 whichever seat the bet named.
        if (BoxBetMoney* box = at(view->listBoxBet, view->slotOf(banker))) box->setValue(0);
    }
    seat->updateMoney();
}

}  // namespace

void Vevi2View::datCuoc(std::string name, long long amount, bool alreadyPaid) {
    datCuocAttempt(this, name, amount, alreadyPaid, 0);
}

// Opens the banker's choice. Hands gathered by addPlayerVevi are revealed first, then the local
// banker gets the buttons that are not disabled, while everyone else only sees a countdown.
void Vevi2View::setOptionBanher(int, bool compareDisabled, bool drawDisabled, bool standDisabled) {
    for (Player* seat : players)
        for (auto& card : seat->listCard)
            if (card) card->setVisible(true);
    for (const PlayerVevi& hand : listPlayerVevi) {
        Player* seat = getPlayer(hand.name);
        // Only untouched two-card hands are revealed; a seat that holds any other number of cards
        // is left as it is.
        if (seat != nullptr && seat->listCard.size() == 2) veviVevi(seat, hand.score, hand.rate, hand.cards);
    }
    if (isLocalBanker()) {
        setTimeStart(3, bankerWaitTime);
        isBankerFirstLook = false;
        hideNodeSelectCard("");
        setShown(btnCompare.get(), !compareDisabled);
        setShown(btnDraw.get(), !drawDisabled);
        setShown(btnNotDraw.get(), !standDisabled);
    } else {
        // Other players see twice the banker's time: a wait of 10 gives them 20.
        setTimeStart(3, 2 * bankerWaitTime);
    }
}

// Turns a seat's first two cards face up and shows its result. The loop is bounded by both the
// codes and the cards held, so a short list turns fewer cards.
void Vevi2View::veviVevi(Player* seat, int score, int rate, const std::vector<int>& cards) {
    if (seat == nullptr) return;
    const int slot = slotOf(seat);
    if (slot < 0) return;
    seatRound[seat->name].revealedVevi = true;
    const size_t n = std::min({cards.size(), seat->listCard.size(), static_cast<size_t>(2)});
    for (size_t i = 0; i < n; ++i) {
        Card* card = seat->listCard[i].get();
        if (card == nullptr) continue;
        card->setTextureWithCode(cards[i]);
        // Other seats' cards move to x offsets -5 and 15 from the seat, 45 below it. The local
        // player's cards get their faces but stay where they are.
        if (seat != myPlayer) {
            card->setPosition(seatPos(slot) - engine::Vec2(5.f - 20.f * static_cast<float>(i), 45));
            card->setScale(scaleCardOther, false);
        }
    }
    setValueResult(slot, score, rate, 2, StringUtil::formatValues("VEVI%d", {StringUtil::FormatArg(score)}));
    if (engine::Node* light = at(listAnimLight, slot)) {
        light->setVisible(true);
        // The counted pointer keeps the light alive until the step has run. The step has no tag
        // and no round check, so the light goes out after 2 s even if the round ends first.
        engine::TreePtr<engine::Node> held(light);
        runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([held] {
                                               if (held) held->setVisible(false);
                                           })));
    }
}

// Only stores the hand; it is shown when setOptionBanher runs, and startGame empties the list.
// Names are not checked for duplicates, so a repeated one is revealed twice, the later entry last.
void Vevi2View::addPlayerVevi(std::string name, int score, int rate, const rapidjson::Value& cards) {
    listPlayerVevi.push_back(PlayerVevi{name, score, rate, codesOf(cards)});
}

void Vevi2View::setupBoc(int seconds, const rapidjson::Value&) {
    for (Player* seat : players)
        for (auto& card : seat->listCard)
            if (card) card->setVisible(true);
    setTimeStart(4, seconds);
    // The draws open after the phase's first second, whether or not its
    // countdown is still on the table then (the banker's draw clears it).
    roundSteps.later(this, 1.0f, kDrawOpenTag, [this] { openDraws(); });
}

// Delays a turn by 5 seconds. If the round changes or endDrawPhase runs meanwhile, the turn never
// starts.
void Vevi2View::scheduleTurn(std::string name, int seconds) {
    roundStep(kTurnStartTag, 5.0f, [this, name, seconds] { setTurnReceiveCard(name, seconds); });
}

// Gives the turn to one seat and ends it for all others. An unknown name still closes the previous
// turn and is remembered in turnName, but starts nothing.
void Vevi2View::setTurnReceiveCard(std::string name, int seconds) {
    if (!turnName.empty())
        if (Player* previous = getPlayer(turnName)) previous->endTurn();
    turnName = name;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    for (Player* other : players)
        if (other != seat) other->endTurn();
    seat->startTurn(static_cast<float>(seconds));
    // When another seat is on turn, or the local user is only watching, the advance buttons are
    // offered instead of the real ones.
    if (seat != myPlayer || isWatcher()) {
        showAdvanceButtons();
        return;
    }
    isMyTurnStarted = true;
    setShown(btnAdvanceDraw.get(), false);
    setShown(btnAdvanceStand.get(), false);
    setShown(btnDraw.get(), true);
    setShown(btnNotDraw.get(), true);
    // A choice made in advance is sent at once, 1 as draw ("1") and 2 as stand ("0"), and the turn
    // closes without arming the timeout below.
    if (myAdvanceChoice == 1 || myAdvanceChoice == 2) {
        SocketSend::sendRecieveCard(myAdvanceChoice == 1 ? "1" : "0");
        setShown(btnDraw.get(), false);
        setShown(btnNotDraw.get(), false);
        seat->endTurn();
        return;
    }
    stopAllActionsByTag(kTurnEndTag);
    // The local turn closes half a second before its full time: 10 seconds give 9.5, and anything
    // under 0.5 closes without delay. With points above 0 nothing is sent; the buttons just go
    // away.
    roundSteps.later(this, std::max(0.f, static_cast<float>(seconds) - 0.5f), kTurnEndTag, [this] {
        setShown(btnDraw.get(), false);
        setShown(btnNotDraw.get(), false);
        if (myPlayer != nullptr) myPlayer->endTurn();
        // A hand of 0 points draws by itself.
        if (myScore == 0) SocketSend::sendRecieveCard("1");
    });
}

namespace {

// Gives a seat its drawn card, or tries again later while draws are closed. As with bets, nothing
// is touched before the phase check, so retries cannot add the card twice.
void bocBaiAttempt(Vevi2View* view, const std::string& name, int rate, int code, int score,
                   const std::string& cardType, int attempt) {
    // The banker's draw does not wait for the draw phase. The empty check matters because, with no
    // banker set, an empty name would otherwise match and skip the wait.
    const bool bankerDraws = !view->bankerName.empty() && name == view->bankerName;
    if (!view->isDrawTime && !bankerDraws) {
        view->scheduleRetry(kDrawRetryTag, attempt,
                            [view, name, rate, code, score, cardType](int next) {
                                bocBaiAttempt(view, name, rate, code, score, cardType, next);
                            });
        return;
    }
    Player* seat = view->getPlayer(name);
    if (seat == nullptr) return;
    if (bankerDraws && view->nodeCountdown) view->nodeCountdown->removeAllChildren();
    // Only a banker's card is shown large, and only once the local player's hand has been
    // compared.
    const bool showLarge = bankerDraws && view->isMyCompared;
    view->addCardForPlayer(seat, code, showLarge, 2, 3, score, rate, cardType, true);
    setShown(at(view->listAnimReadyCard, view->slotOf(seat)), false);
}

}  // namespace

void Vevi2View::bocBai(std::string name, int rate, int cardCode, int score, std::string cardType) {
    bocBaiAttempt(this, name, rate, cardCode, score, cardType, 0);
}
