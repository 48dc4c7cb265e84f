// The bet phase, the deal, the draws and the pok reveal of a Vevi Plus round.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "games/veviplus/rules/VeviPlusRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"

namespace {

template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// Keeps the order of the list, which is the order of dealing. An empty list gives no codes.
std::vector<int> codesOf(const rapidjson::Value& cards) {
    std::vector<int> codes;
    for (size_t i = 0; i < JsonUtil::size(cards); ++i) codes.push_back(JsonUtil::asInt(JsonUtil::at(cards, i)));
    return codes;
}

// A card ready to fly from under the dealer: low pivot, invisible, face down.
Card* newDealtCard(engine::Node* layer, engine::Vec2 from, int z) {
    Card* card = Card::create(Card::kDefaultScale);
    if (layer != nullptr) layer->addChild(card, z);
    // The pivot lies half a card's height below the bottom edge, so a rotation swings the card
    // sideways as in a held hand instead of turning it on the spot.
    card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
    card->setPosition(from);
    card->setScale(0.f, false);
    card->setOpacity(10);
    return card;
}

// Move, scale and turn run together for 0.5 s. The callers' fades are shorter than that, so a
// flight lasts 0.5 s whatever fade is given.
engine::FiniteTimeAction* flight(engine::Vec2 to, float fade, float scale, float angle) {
    return engine::EaseIn::create(engine::Spawn::create(engine::MoveTo::create(0.5f, to), engine::FadeIn::create(fade),
                                                        engine::ScaleTo::create(0.5f, scale),
                                                        engine::RotateTo::create(0.5f, angle)),
                                  0.3f);
}

// Each angle depends on the size of the hand as well as the card's place in it, so the whole hand
// is turned again whenever a card is added. The z order follows the index, so later cards lie on
// top.
void fan(const std::vector<engine::RefPtr<Card>>& cards) {
    const int n = static_cast<int>(cards.size());
    for (int k = 0; k < n; ++k) {
        Card* card = cards[static_cast<size_t>(k)].get();
        if (card == nullptr) continue;
        card->runAction(engine::RotateTo::create(0.1f, VeviPlusRoundRules::fanAngle(k, n)));
        card->setLocalZOrder(k);
    }
}

}  // namespace

// Opens the bet phase: the old round is closed and wiped, then the clock, the players' turns and
// the bet buttons start. Cards are not dealt until startGame, which leaves the bets made in
// between standing.
void VeviPlusGameView::beforeStartGame(const rapidjson::Value& document) {
    // Comes first because closing writes the local hand's result to slot 0 from listMyCard. After
    // the clearing, that would put an old result back on the empty table.
    closeOldSqueeze();
    // Also when no result came: the last round's bets and badges go.
    clearTable();
    // Landings of the last round that have not run yet become outdated.
    roundSteps.nextRound();
    isFinishSeen = false;
    for (auto& mark : listReadyBet) setShown(mark.get(), false);
    for (auto& mark : listReadyCard) setShown(mark.get(), false);
    clearCards();
    sortVectorPlayers();
    // Also when the last round had no result: its layout goes.
    beginRoundLayout();
    gameState = 1;
    listMyCard.clear();
    // Milliseconds become whole seconds: 15500 gives 15, and a negative time gives 0.
    const int seconds = std::max(JsonUtil::getInt(document, "T") / 1000, 0);
    isShowReadyBet = false;
    setTimeStart(2, seconds);
    for (Player* seat : players) {
        seat->startTurn(static_cast<float>(seconds));
        seat->setReady(true);
    }
    setShown(bkgBet.get(), true);
    updateListBetBtn();
    setShown(chatHistory.get(), false);
}

// Takes a bet from the seat's shown money and puts it in its box. Bets by the dealer, amounts of
// zero or less and unknown names change nothing. The bet also ends the player's turn.
void VeviPlusGameView::datCuoc(std::string name, long long amount) {
    if (name == kDealerName || amount <= 0) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    SoundManager::playSFX("sounds/bet.mp3");
    seat->betMoney = amount;
    seat->updateMoney(money::subSaturated(seat->money, amount), false);
    if (seat->playerView) seat->playerView->setMoney(seat->money);
    const int slot = slotOf(seat);
    // A player without a place has no box, but the money and the turn have been handled all the
    // same.
    if (BoxBetMoney* box = at(listBoxBet, slot)) box->setValue(amount);
    setShown(at(listReadyBet, slot), false);
    seat->endTurn();
}

// Deals the first cards. The codes are the local hand only; the other seats and the dealer get as
// many cards without a known face. All flights are queued here at once and spaced by their delays,
// and the landing of the second card fans each hand and opens the local squeeze.
void VeviPlusGameView::startGame(const rapidjson::Value& arr, int rate, int score) {
    closeOldSqueeze();
    // Clears only if a result is still on show. Without one, the boxes already hold this round's
    // bets and must stay.
    if (clearPending) clearTable();
    roundSteps.nextRound();
    isFinishSeen = false;
    setShown(bkgBet.get(), false);
    setShown(chatHistory.get(), true);
    isShowTimeTakeCard = false;
    myScore = score;
    myRate = rate;
    listPlayerVevi.clear();
    listMyCard.clear();  // this deal is the whole local hand

    const std::vector<int> codes = codesOf(arr);
    // Two cards a hand at most; a short list deals fewer.
    const int rounds = static_cast<int>(std::min<size_t>(codes.size(), 2));
    // An odd list is logged and still dealt. With one code every hand gets one card, and as
    // fanning and the squeeze wait for a second card, neither happens.
    if (codes.size() != 2) engine::log("veviplus deal with %zu codes", codes.size());

    const int n = static_cast<int>(players.size());
    std::vector<int> slots;
    for (Player* seat : players) {
        seat->isPokShown = false;
        const int slot = slotOf(seat);
        slots.push_back(slot);
        // A card for each one dealt (a hand kept from this round keeps its
        // cards): one never dealt would lie at the layer's corner.
        if (slot < 0) continue;
        // Tops the hand up instead of filling it blindly, so cards already there count. The size
        // after adding serves as z order: 1 for the first card, 2 for the second.
        while (seat->listCard.size() < static_cast<size_t>(rounds)) {
            Card* card = Card::create(Card::kDefaultScale);
            seat->listCard.emplace_back(card);
            if (nodeCard) nodeCard->addChild(card, static_cast<int>(seat->listCard.size()));
        }
    }
    const int start = VeviPlusRoundRules::dealStart(slots);
    // Emptying the list alone would leave the old cards hanging in the layer.
    for (auto& card : listCardDealer)
        if (card) card->removeFromParent();
    listCardDealer.clear();
    if (dealerAnimation) dealerAnimation->setAnimation(0, "chiabai", true);
    SoundManager::playSFX("sounds/chiabai.mp3");

    const engine::Vec2 dealer = dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2();
    const engine::Vec2 from = dealer - engine::Vec2(0, 130);
    // Read after nextRound() above. An earlier value would be outdated at once and no landing
    // would take effect.
    const uint32_t serial = roundSteps.round();
    // One card goes round the whole table before the second begins, with the dealer last in each
    // pass.
    for (int c = 0; c < rounds; ++c) {
        const float angle = VeviPlusRoundRules::dealRotation(c);
        for (int p = 0; p < n; ++p) {
            // Starts at the chosen player and wraps round. With four players and a start of 2 the
            // order is 2, 3, 0, 1.
            Player* seat = players[static_cast<size_t>((p + start) % n)];
            const int slot = slotOf(seat);
            // A skipped player still uses up its p, so the delays of those after it do not change.
            if (slot < 0 || static_cast<size_t>(c) >= seat->listCard.size()) continue;
            Card* card = seat->listCard[static_cast<size_t>(c)].get();
            if (card == nullptr) continue;
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            card->setPosition(from);
            card->setScale(0.f, false);
            card->setOpacity(10);
            // The local card also starts with code 0. Its real code goes to decodeCard and
            // listMyCard, and the face appears on the table only when the squeeze closes.
            card->setTextureWithCode(0);
            const bool mine = seat == myPlayer;
            if (mine) {
                card->decodeCard(codes[static_cast<size_t>(c)]);
                // Filled now, not on landing, so the hand is complete by the time the second
                // card's callback opens the squeeze.
                listMyCard.push_back(codes[static_cast<size_t>(c)]);
            }
            auto* delay = engine::DelayTime::create(VeviPlusRoundRules::dealDelay(c, p, n));
            auto* move = flight(cardPos(slot), 0.2f, mine ? scaleCardMe : scaleCardOther, angle);
            // Only the second card's landing fans the hand (and opens the local squeeze).
            if (c != 1) {
                card->runAction(engine::Sequence::create(delay, move));
                continue;
            }
            // The callback keeps the name and not the Player pointer, since the player may leave
            // during the flight. showCards ignores a name it cannot find.
            const std::string name = seat->name;
            auto* land = engine::CallFunc::create([this, mine, name, serial] {
                if (!roundSteps.isCurrent(serial)) return;
                showCards(name);
                if (!mine) return;
                if (dealerAnimation) dealerAnimation->setAnimation(0, "normal", false);
                // Of these arguments only waitTime has an effect; the squeeze takes its cards from
                // listMyCard.
                createNodeSelectCard(listMyCard, myScore, myRate, "", waitTime, "NORMAL");
            });
            card->runAction(engine::Sequence::create(delay, move, land));
        }
        // The z order of 50 and up keeps the dealer's flying cards above the seats' cards in the
        // same layer.
        Card* card = newDealtCard(nodeCard.get(), from, c + 50);
        listCardDealer.emplace_back(card);
        // Passing n as the position puts the dealer behind the last player, whose position is n -
        // 1.
        auto* delay = engine::DelayTime::create(VeviPlusRoundRules::dealDelay(c, n, n));
        auto* move = flight(dealer - engine::Vec2(0, 110), 0.2f, scaleCardOther, angle);
        if (c != 1) {
            card->runAction(engine::Sequence::create(delay, move));
            continue;
        }
        auto* land = engine::CallFunc::create([this, serial] {
            if (roundSteps.isCurrent(serial)) showCards(kDealerName);
        });
        card->runAction(engine::Sequence::create(delay, move, land));
    }
}

void VeviPlusGameView::showCards(std::string name) {
    if (name == kDealerName) {
        fan(listCardDealer);
        return;
    }
    if (Player* seat = getPlayer(name)) fan(seat->listCard);
}

// Handles one draw decision. Code 0 means no card was taken and just ends the player's turn; other
// codes bring a third card to the dealer or to the named seat. The score arrives already mapped by
// the message handler.
void VeviPlusGameView::bocBai(std::string name, int rate, int cardCode, int score) {
    if (cardCode == 0) {
        if (name == kDealerName) return;
        if (Player* seat = getPlayer(name)) seat->endTurn();
        return;
    }
    if (name == kDealerName) {
        setShown(dealerReadyCard.get(), false);
        // A hand holds three cards at most, so a repeated draw message adds nothing.
        if (listCardDealer.size() >= 3) {
            engine::log("veviplus dealer draw refused: %zu cards", listCardDealer.size());
            return;
        }
        const engine::Vec2 dealer = dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2();
        Card* card = newDealtCard(nodeCard.get(), dealer - engine::Vec2(0, 130), 60);
        listCardDealer.emplace_back(card);
        const uint32_t serial = roundSteps.round();
        card->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), flight(dealer - engine::Vec2(0, 110), 0.1f, scaleCardOther, 10.f),
            engine::CallFunc::create([this, serial] {
                if (roundSteps.isCurrent(serial)) showCards(kDealerName);
            })));
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // Index 2 of 3 is the third card, counted from zero. The two flags are ignored by
    // addCardForPlayer.
    addCardForPlayer(seat, cardCode, false, 2, 3, score, rate, "", true);
    setShown(at(listReadyCard, slotOf(seat)), false);
}

// Turns over a two-card pok hand before the round's result. It lays the cards out as onFinish
// does, so the later result finds them in place and only writes the same nodes again.
void VeviPlusGameView::pokDeng(Player* seat, int score, int rate, std::vector<int> cards) {
    if (seat == nullptr) return;
    const int slot = slotOf(seat);
    if (slot < 0) return;
    // The server's code is mapped again here; the mapping is idempotent for
    // the pok scores 8 and 9.
    const int shown = tinhDiem2(score);
    // Stays set until the next deal, where startGame resets it for each player.
    seat->isPokShown = true;
    const size_t n = std::min(cards.size(), seat->listCard.size());
    for (size_t k = 0; k < n; ++k) {
        Card* card = seat->listCard[k].get();
        if (card == nullptr) continue;
        card->setTextureWithCode(cards[k]);
        if (seat == myPlayer) continue;
        card->setPosition(avatarPos(slot) - engine::Vec2(0, 100));
        card->runAction(engine::ScaleTo::create(0.001f, scaleCardShow));
    }
    showCards(seat->name);
    // The count is fixed at 2, as this reveal happens before any draw.
    setValueResult(slot, shown, rate, 2);
}

void VeviPlusGameView::addPlayerVevi(std::string name, int score, int rate, const rapidjson::Value& cards) {
    if (!cards.IsArray()) {
        engine::log("veviplus pok hand of %s skipped: no card list", name.c_str());
        return;
    }
    // One hand a name, the latest; no more hands than seats.
    PlayerVevi hand{name, score, rate, codesOf(cards)};
    for (PlayerVevi& known : listPlayerVevi)
        if (known.name == name) {
            // Replaced in place, so a repeated hand keeps its position in the list and does not
            // count towards the limit below.
            known = std::move(hand);
            return;
        }
    if (listPlayerVevi.size() >= static_cast<size_t>(kSlots)) {
        engine::log("veviplus pok hand of %s skipped: %zu hands already", name.c_str(), listPlayerVevi.size());
        return;
    }
    listPlayerVevi.push_back(std::move(hand));
}

// Starts the draw clock once a deal. Further calls are ignored until startGame resets the flag, so
// a repeated message cannot restart the time.
void VeviPlusGameView::setTurnReceiveCard() {
    if (isShowTimeTakeCard) return;
    setTimeStart(4, waitTime);
    isShowTimeTakeCard = true;
}
