// The Bohn round: the deal, Vevi hands, the third card, scores, the start
// countdown, the reset, a watcher's entry, the rule page and the back item.
#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "games/bohn/BohnGameView.h"
#include "games/bohn/rules/BohnRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/RulePanel.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

constexpr int kTagLabel = 10;
// Slots run from 0 to 6, the range slotOf gives for a seat that has a place.
constexpr int kSlots = 7;
// Upper limit of the start countdown: an hour of one-second ticks.
constexpr int kMaxSeconds = 3600;

// Keeps one code per card in hand order. A null card becomes 0 so that the hand keeps its length.
std::vector<int> codesOf(const std::vector<Card*>& cards) {
    std::vector<int> out;
    for (const Card* c : cards) out.push_back(c != nullptr ? c->code : 0);
    return out;
}

// The pointers are borrowed from the seat's list and hold only until that list is cleared. The
// seat must not be null.
std::vector<Card*> cardsOf(const Player* seat) {
    std::vector<Card*> out;
    for (const auto& c : seat->listCard) out.push_back(c.get());
    return out;
}

std::string pointsText(int score) { return std::to_string(score) + " " + ConfigLoader::getInstance()->CFS("diem"); }

}  // namespace

// --- scores and badges ---

std::string BohnGameView::tinhScore(const std::vector<Card*>& cards) const {
    // A negative score marks a hand with a card that has no valid face; it becomes empty text
    // rather than a number.
    const int score = bohn::handScore(codesOf(cards));
    return score < 0 ? std::string() : std::to_string(score);
}

bool BohnGameView::checkXam(const std::vector<Card*>& cards) const { return bohn::isXam(codesOf(cards)); }

// Shows text on a slot's badge. slotOf gives -1 for a seat without a place, and such a slot is
// ignored here, so callers need not check it.
void BohnGameView::showBadgeText(int slot, const std::string& text) {
    if (slot < 0 || static_cast<size_t>(slot) >= listBgScore.size() || listBgScore[slot] == nullptr) return;
    engine::Sprite* badge = listBgScore[static_cast<size_t>(slot)];
    // The plain background is set again each time, because showBadgeVevi may have put its picture
    // on the same sprite.
    badge->setTexture("img/game/bohn/bgScore.png");
    if (engine::Label* label = slotLabel(listBgScore, slot)) label->setString(text);
    badge->setVisible(true);
}

void BohnGameView::showBadgeVevi(int slot, int score) {
    if (slot < 0 || static_cast<size_t>(slot) >= listBgScore.size() || listBgScore[slot] == nullptr) return;
    engine::Sprite* badge = listBgScore[static_cast<size_t>(slot)];
    // The score picks the picture, so 8 loads vevi8.png. The label is emptied so that no earlier
    // points stay on top of it.
    badge->setTexture("img/game/vevi2/vevi" + std::to_string(score) + ".png");
    if (engine::Label* label = slotLabel(listBgScore, slot)) label->setString("");
    badge->setVisible(true);
}

// The local badge for the codes: Vevi, three of a kind or points; nothing
// for a hand holding a card without a face.
void BohnGameView::showLocalBadgeFor(const std::vector<int>& codes) {
    const int score = bohn::handScore(codes);
    if (score < 0) return;
    // Vevi is tested first, then three of a kind, and points are what remains. Slot 0 is the local
    // seat's badge.
    if (bohn::isVevi(codes)) {
        showBadgeVevi(0, score);
        // The mark keeps showScoreThisPlayerStopAction from replacing the Vevi picture with plain
        // points.
        if (myPlayer != nullptr) seatRound[myPlayer->name].vevi = true;
    } else if (bohn::isXam(codes)) {
        showBadgeText(0, ConfigLoader::getInstance()->CFS("binh_xam"));
    } else {
        showBadgeText(0, pointsText(score));
    }
}

// --- card layouts ---

void BohnGameView::placeOpen(Card* card, Player* seat, int i, int count) {
    const float w = cardWidth();
    const engine::Vec2 hand = seatPoint(seat);
    const float fi = static_cast<float>(i);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
    card->setScale(0.9f, false);
    // The two-card fan puts the cards at x offsets -28 and -28 + 0.6 of a card width, leaning -10
    // and 10 degrees. For three cards the step shrinks to 0.368 of a width from -34, leaning -10,
    // 0 and 10.
    if (count == 2) {
        card->setPosition(hand + engine::Vec2(-28.f + fi * w * 0.6f, 0.f));
        card->setRotation(fi * 20.f - 10.f);
    } else {
        card->setPosition(hand + engine::Vec2(-34.f + fi * w * 0.368f, 0.f));
        card->setRotation(fi * 10.f - 10.f);
    }
}

// Lays a card of a two-card closed hand: half size, a fifth of a card width apart, leaning -10
// degrees for i = 0 and 10 for i = 1.
void BohnGameView::placeClosed(Card* card, Player* seat, int i) {
    const float fi = static_cast<float>(i);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    card->setScale(0.5f, false);
    card->setPosition(smallHandPoint(seat) + engine::Vec2(fi * cardWidth() * 0.2f, 0.f));
    card->setRotation(fi * 20.f - 10.f);
}

void BohnGameView::clearSeatCards(Player* seat) {
    // Off the layer first, then the list.
    for (auto& card : seat->listCard)
        if (card) card->removeFromParent();
    // The layer holds its cards independently of this list, so clearing the list alone would leave
    // them drawn on the table.
    seat->listCard.clear();
}

// --- the deal ---

void BohnGameView::handleChiabai(const std::vector<int>& arr, int, const std::string&) {
    // The hands go to the seats' places, which hold until the round's reset,
    // also when no betting came before the deal.
    holdSeatLayout();
    hideAllButton();
    removeLineBetUncomfirm();
    if (myPlayer != nullptr) myPlayer->endTurn();
    // At most three cards are dealt, the size of myCardCodes; further codes are ignored.
    const size_t n = std::min<size_t>(arr.size(), myCardCodes.size());
    const bool watching = gameState == 2;
    for (Player* seat : players) {
        // Comes before the watcher test, so a watcher's own seat loses old cards as well and then
        // gets no new ones.
        clearSeatCards(seat);
        if (watching && isLocal(seat)) continue;
        for (size_t i = 0; i < n; ++i) {
            // The codes are stored now and read when the cards land. The other seats get the same
            // number of cards but no faces, since arr holds just the local hand.
            if (isLocal(seat)) myCardCodes[i] = arr[i];
            Card* card = Card::create(Card::kDefaultScale);
            if (card == nullptr) continue;
            seat->listCard.emplace_back(card);
            // Later cards lie over earlier ones; the third card of a draw follows on with order 3.
            if (nodeCard != nullptr) nodeCard->addChild(card, static_cast<int>(i) + 1);
            // Hidden until the second pass puts the card at the dealer, so it does not flash at
            // its default position.
            card->setVisible(false);
        }
    }
    const engine::Vec2 dealer = dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO;
    float t = 0.1f;
    // The outer loop goes over the cards, so the table gets a full pass of first cards before the
    // second ones. With three seats and two cards the delays run 0.1, 0.3 and so on to 1.1 s, and
    // the last card lands at 1.28 s.
    for (size_t c = 0; c < n; ++c) {
        for (Player* seat : players) {
            if (watching && isLocal(seat)) continue;
            if (c >= seat->listCard.size() || !seat->listCard[c]) continue;
            Card* card = seat->listCard[c].get();
            const bool local = isLocal(seat);
            const float fc = static_cast<float>(c);
            card->setPosition(dealer);
            card->setDark(false);
            card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            card->setVisible(true);
            // These are the places placeOpen and placeClosed use for a two-card hand, so laying
            // the hand out again later does not make it jump.
            const engine::Vec2 target = local ? seatPoint(seat) + engine::Vec2(-28.f + fc * cardWidth() * 0.6f, 0.f)
                                              : smallHandPoint(seat) + engine::Vec2(fc * cardWidth() * 0.2f, 0.f);
            // Lets the landing check that the local player is still the one who was dealt this
            // hand.
            const std::string name = seat->name;
            auto land = engine::CallFunc::create([this, card, c, local, fc, name]() {
                card->setRotation(fc * 20.f - 10.f);
                card->setScale(local ? 0.9f : 0.5f, false);
                if (!local) return;
                // The card flies anchored at its centre; the anchor of an open hand is set on
                // landing, as placeOpen does.
                card->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
                card->setTextureWithCode(myCardCodes[c]);
                // The badge waits for the second card, because a score of one card would mean
                // nothing yet.
                if (c == 1 && myPlayer != nullptr && myPlayer->name == name)
                    showLocalBadgeFor({myCardCodes[0], myCardCodes[1]});
            });
            card->runAction(
                engine::Sequence::create(engine::DelayTime::create(t), engine::MoveTo::create(0.18f, target), land));
            // Grows only for a card that is really dealt, so skipped seats leave no pause.
            t += 0.2f;
        }
    }
}

// --- Vevi ---

void BohnGameView::handleHasVevi(const std::vector<int>& arr, const std::string& name) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("bohn has_Vevi ignored: %s is not seated", name.c_str());
        return;
    }
    // A Vevi hand draws no third card: with 0 here handleCheckDrawThirdCard keeps the choice
    // hidden and onDrawCard refuses to send.
    if (isLocal(seat) && gameState != 2) canDrawCard = 0;
    const size_t n = std::min(arr.size(), seat->listCard.size());
    for (size_t i = 0; i < n; ++i) {
        Card* card = seat->listCard[i].get();
        if (card == nullptr) continue;
        // The message can come while the card is still flying; its landing would afterwards put
        // back the closed scale and rotation.
        card->stopAllActions();
        placeOpen(card, seat, static_cast<int>(i), 2);
        card->setTextureWithCode(arr[i]);
        card->setVisible(true);
    }
    // From here on the hand counts as open: setPositionCardAfterChiaBai fans it open and
    // showScoreFinish does not turn it again.
    seatRound[seat->name].vevi = true;
    const int slot = slotOf(seat);
    showBadgeText(slot, "");
    // Scored from the seat's cards and not from arr, so this must follow the loop that sets their
    // faces. The Vevi picture replaces the empty plain badge at a score of 8 or 9.
    const std::vector<int> codes = codesOf(cardsOf(seat));
    const int score = bohn::handScore(codes);
    if (score == 8 || score == 9) showBadgeVevi(slot, score);
}

// --- the third card ---

void BohnGameView::setPositionCardAfterChiaBai() {
    // Brings the deal to its end state at once, however far it got. Stopping a card also drops its
    // landing callback, so the local faces are set again here and the badge is left to
    // showScoreThisPlayerStopAction.
    for (Player* seat : players) {
        const bool local = isLocal(seat);
        const bool open = local || hasVeviMark(seat);
        for (size_t i = 0; i < seat->listCard.size(); ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            card->stopAllActions();
            card->setVisible(true);
            if (open)
                placeOpen(card, seat, static_cast<int>(i), 2);
            else
                placeClosed(card, seat, static_cast<int>(i));
            if (local && i < myCardCodes.size()) card->setTextureWithCode(myCardCodes[i]);
        }
    }
}

void BohnGameView::showScoreThisPlayerStopAction() {
    // A Vevi hand already has its picture, which plain points would overwrite.
    if (myPlayer == nullptr || hasVeviMark(myPlayer)) return;
    const int score = bohn::handScore({myCardCodes[0], myCardCodes[1]});
    if (score >= 0) showBadgeText(0, pointsText(score));
}

// Opens the choice of a third card. The hands are put in place first, since the deal may still be
// running and its stopped landings would have shown the local score.
void BohnGameView::handleCheckDrawThirdCard(const std::string&) {
    hideAllButton();
    setPositionCardAfterChiaBai();
    // A watcher has no hand of its own to score.
    if (gameState != 2) {
        showScoreThisPlayerStopAction();
        // Also brings up the badge of a Vevi hand, which the call above leaves alone. A hand
        // without a valid score shows none.
        if (myPlayer != nullptr && !myPlayer->listCard.empty() && !listBgScore.empty() && listBgScore[0] != nullptr &&
            bohn::handScore({myCardCodes[0], myCardCodes[1]}) >= 0)
            listBgScore[0]->setVisible(true);
        if (canDrawCard == 1 && myPlayer != nullptr && nodeDrawCard != nullptr) nodeDrawCard->setVisible(true);
    }
    if (myPlayer != nullptr) myPlayer->endTurn();
}

void BohnGameView::onDrawCard(bool confirm) {
    // Guards against a tap that comes too late, for a watcher or after a Vevi. The buttons go away
    // on both paths, so one showing sends at most one answer.
    if (!isPlaying() || canDrawCard != 1) {
        engine::log("bohn draw_card not sent: no third card of mine in this round");
        if (nodeDrawCard != nullptr) nodeDrawCard->setVisible(false);
        return;
    }
    // Declining is sent as well, as false.
    SocketSend::sendDrawCard(confirm);
    if (nodeDrawCard != nullptr) nodeDrawCard->setVisible(false);
}

void BohnGameView::handleShowThirdCard(const std::string& name, int code) {
    if (code < 0) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("bohn bc ignored: %s is not seated", name.c_str());
        return;
    }
    // Requires exactly two cards, so a repeated message finds three and adds no fourth.
    if (seat->listCard.size() != 2 || !seat->listCard[0] || !seat->listCard[1]) {
        engine::log("bohn bc ignored: %s holds no two-card hand", name.c_str());
        return;
    }
    const bool local = isLocal(seat) && gameState != 2;
    if (local) myCardCodes[2] = code;
    seat->listCard[1]->setRotation(0.f);
    Card* card = Card::create(Card::kDefaultScale);
    if (card == nullptr) return;
    card->setPosition(dealerSprite != nullptr ? dealerSprite->getPosition() : engine::Vec2::ZERO);
    // Listed before it flies, so a finish that arrives during the flight already counts three
    // cards for this seat.
    seat->listCard.emplace_back(card);
    if (nodeCard != nullptr) nodeCard->addChild(card, 3);
    const float w = cardWidth();
    engine::Vec2 target;
    if (local) {
        // The first two cards close up from the two-card fan to the three-card one, making room
        // for the new card on the right.
        for (int i = 0; i < 2; ++i) placeOpen(seat->listCard[static_cast<size_t>(i)].get(), seat, i, 3);
        card->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
        // The place placeOpen gives to i = 2 in a three-card hand.
        target = seatPoint(seat) + engine::Vec2(-34.f + 2.f * w * 0.368f, 0.f);
    } else {
        seat->listCard[1]->setPosition(smallHandPoint(seat) + engine::Vec2(w * 0.2f, 0.f));
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Continues the closed hand's step of a fifth of a card width, two steps from the first
        // card.
        target = smallHandPoint(seat) + engine::Vec2(2.f * w * 0.2f, 0.f);
    }
    auto arrive = engine::CallFunc::create([this, card, local, code]() {
        // The third card leans 2 * 10 - 10 = 10 degrees, the end of the three-card fan.
        card->setRotation(10.f);
        card->setScale(local ? 0.9f : 0.5f, false);
        // Another seat's third card gets no face here; showScoreFinish sets it with the result.
        if (!local) return;
        card->setTextureWithCode(code);
        showLocalBadgeFor({myCardCodes[0], myCardCodes[1], myCardCodes[2]});
    });
    card->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, target), arrive));
}

// --- countdown and reset ---

void BohnGameView::handleTimeToStart(const std::string& seconds) {
    // A player who asked to leave goes now instead of waiting for another round, and no countdown
    // starts.
    if (isLeaveAfterRound) {
        SocketSend::sendBackGame();
        return;
    }
    stopRoundSteps();
    reset();
    if (nodeTimeStart == nullptr) return;
    // Removing the old ticker keeps a single one running; two would count down twice a second.
    nodeTimeStart->removeAllChildren();
    // Keeps the count between 0 and an hour: -3 becomes 0 and starts nothing, 9999 becomes 3600.
    timeCountDown = std::clamp(StringUtil::stringToInt(seconds), 0, kMaxSeconds);
    if (timeCountDown < 1) return;
    // The count is kept, not shown: its node is the countdown, and emptying
    // the layer ends it.
    engine::Node* ticker = engine::Node::create();
    ticker->setName("bohn.countdown");
    ticker->setVisible(false);
    nodeTimeStart->addChild(ticker);
    // The ticker runs the action itself, so the pointer it captures lasts as long as the action
    // does. A count of 5 ticks five times and stops at 0.
    ticker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::CallFunc::create([this, ticker]() {
            --timeCountDown;
            if (timeCountDown < 1) ticker->stopAllActions();
        }))));
}

void BohnGameView::handleStopCountDown() {
    // Ends the ticking with the node that runs it; timeCountDown keeps its last value.
    if (nodeTimeStart != nullptr) nodeTimeStart->removeAllChildren();
}

// Returns the table to the state between rounds. It runs at the end of a result, before a
// countdown and ahead of each table snapshot, so it has to work on a table in any stage of a
// round.
void BohnGameView::reset() {
    // A watcher stays a watcher (no third card, not waiting to play) until
    // the server seats him.
    const bool watching = gameState == 2;
    roundSteps.nextRound();
    canDrawCard = watching ? 0 : 1;
    setPot(0);
    if (nodeChipPot != nullptr) nodeChipPot->setPosition(engine::Vec2::ZERO);
    for (engine::Node* layer : {nodeMoneyChange.get(), nodeChipPot.get(), nodeCard.get(), nodeBetPrivate.get(),
                                nodeLineBet.get()})
        if (layer != nullptr) layer->removeAllChildren();
    isShowingResult = false;
    // Must precede the loop below, which copies moneyBohn into money for each seat, the local one
    // included.
    if (myPlayer != nullptr) myPlayer->moneyBohn = GamePlayManager::getInstance()->user->ag;
    for (Player* seat : players) {
        if (seat->isReady) clearSeatCards(seat);
        // moneyBohn is the amount that survives a round; temporary deductions from money, such as
        // stakes and bets, end here.
        seat->money = seat->moneyBohn;
        seat->updatePlayerView();
        if (PlayerView* view = seat->playerView) view->setDark(false);
        seat->setReady(true);
    }
    betButtons.clear();
    if (!watching) gameState = 0;
    DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
    // Also cancels the finish's closing step, so after a reset handeOnFinish accepts the next
    // result.
    stopRoundSteps();
    seatRound.clear();
    moneyRun.clear();
    recvBetAmount.clear();
    makeBetAmount.clear();
    setBetAllCaptions();
    // Goes by slot and not by seat, so boxes and badges of players who have left are cleaned too.
    // Lists shorter than seven are allowed for.
    for (int i = 0; i < kSlots; ++i) {
        const size_t s = static_cast<size_t>(i);
        if (s < listBoxMoneyBet.size() && listBoxMoneyBet[s] != nullptr) {
            if (auto* label = dynamic_cast<engine::Label*>(listBoxMoneyBet[s]->getChildByTag(kTagLabel))) {
                label->setString("0");
                label->setScale(1.f);
            }
            listBoxMoneyBet[s]->setVisible(false);
        }
        if (s < listBgScore.size() && listBgScore[s] != nullptr) {
            // Takes off a Vevi picture left by the round before.
            listBgScore[s]->setTexture("img/game/bohn/bgScore.png");
            if (engine::Label* label = slotLabel(listBgScore, i)) label->setString("");
            listBgScore[s]->setVisible(false);
        }
        if (s < listSpriteAcceptBet.size() && listSpriteAcceptBet[s] != nullptr) {
            if (engine::Label* label = slotLabel(listSpriteAcceptBet, i)) label->setString("");
            listSpriteAcceptBet[s]->setVisible(false);
        }
    }
    // Ends the hold on the seats' places that handleChiabai took.
    releaseSeatLayout();
}

// --- a table snapshot ---

void BohnGameView::handleStable(const rapidjson::Value& document) {
    // The reset must come before the base handler, or it would wipe what the snapshot has just
    // restored.
    reset();
    hideAllButton();
    GameView::handleStable(document);
}

// --- a watcher's entry ---

void BohnGameView::handleVtable(const rapidjson::Value& document) {
    // The snapshot is the whole round: a result still playing (its late
    // steps would wipe the restored round) and the hands, badges and bets
    // of a round the player was dealt before a reconnect all go first.
    stopRoundSteps();
    reset();
    GameView::handleVtable(document);
    // Set after the base call, so the watcher state stands whatever the base left in the field.
    gameState = 2;
    const bool finished = JsonUtil::getBool(document, "isFinished");
    isShowingResult = finished;
    canDrawCard = 0;
    // A snapshot replaces the pot and the bet lines of an earlier one.
    for (engine::Node* layer : {nodeChipPot.get(), nodeLineBet.get()})
        if (layer != nullptr) layer->removeAllChildren();
    const rapidjson::Value* list = JsonUtil::getArray(document, "ArrP");
    const float w = cardWidth();
    for (size_t e = 0; e < JsonUtil::size(list); ++e) {
        const rapidjson::Value* entry = JsonUtil::at(list, e);
        Player* seat = getPlayer(JsonUtil::getString(entry, "N"));
        if (seat == nullptr || isLocal(seat)) continue;
        const rapidjson::Value* arr = JsonUtil::getArray(entry, "Arr");
        // Codes beyond the third are ignored. The count is recorded even for a finished round,
        // whose cards are not laid out.
        const size_t count = std::min<size_t>(JsonUtil::size(arr), 3);
        SeatRound& round = seatRound[seat->name];
        round.cardCount = static_cast<int32_t>(count);
        round.vevi = false;
        if (finished) continue;
        const int slot = slotOf(seat);
        if (slot >= 0 && static_cast<size_t>(slot) < listBoxMoneyBet.size() && listBoxMoneyBet[slot] != nullptr)
            listBoxMoneyBet[static_cast<size_t>(slot)]->setVisible(true);
        if (count == 0) continue;
        std::vector<int> codes;
        for (size_t j = 0; j < count; ++j) codes.push_back(JsonUtil::asInt(JsonUtil::at(arr, j)));
        clearSeatCards(seat);
        // The first code decides for the whole hand: above 0 it lies open, otherwise closed.
        const bool open = codes[0] > 0;
        for (size_t j = 0; j < count; ++j) {
            Card* card = Card::create(Card::kDefaultScale);
            if (card == nullptr) continue;
            card->setTextureWithCode(codes[j]);
            const float fj = static_cast<float>(j);
            if (open) {
                placeOpen(card, seat, static_cast<int>(j), count == 2 ? 2 : 3);
            } else {
                // Laid out here because placeClosed knows just the two-card angles: a third card
                // would lean 30 degrees there, while this gives -10, 0 and 10.
                card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                card->setScale(0.5f, false);
                card->setPosition(smallHandPoint(seat) + engine::Vec2(fj * w * 0.2f, 0.f));
                card->setRotation(count == 2 ? fj * 20.f - 10.f : fj * 10.f - 10.f);
            }
            if (nodeCard != nullptr) nodeCard->addChild(card, static_cast<int>(j) + 1);
            seat->listCard.emplace_back(card);
        }
        if (!open) continue;
        const int score = bohn::handScore(codes);
        if (score < 0) continue;
        // An open two-card hand of 8 or 9 goes through the same path as a live Vevi message, which
        // lays it out again and shows the picture.
        if (count == 2 && (score == 8 || score == 9)) {
            handleHasVevi(codes, seat->name);
            seatRound[seat->name].vevi = true;
        } else {
            showBadgeText(slot, std::to_string(score));
        }
    }
    // A finished round restores neither pot nor bets; the next round brings its own.
    if (finished) return;
    const int64_t others = players.empty() ? 0 : static_cast<int64_t>(players.size()) - 1;
    // Counts one stake fewer than there are players: four players at a stake of 100 give 300. An
    // empty table gives 0, not a negative pot.
    setPot(money::mulSaturated(stake, others));
    if (nodeChipPot != nullptr) {
        // Lays down numChipFly chips per player, so six for each of four players makes 24.
        for (int i = 0; i < numChipFly; ++i)
            for (size_t k = 0; k < players.size(); ++k) {
                engine::Sprite* chip = engine::Sprite::create("img/game/vevi2/icChipBet.png");
                if (chip == nullptr) continue;
                chip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                chip->setPosition(randomPos(i));
                nodeChipPot->addChild(chip);
            }
    }
    moneyRun.clear();
    const rapidjson::Value* bets = JsonUtil::getArray(document, "cBet");
    for (size_t b = 0; b < JsonUtil::size(bets); ++b) {
        const rapidjson::Value* bet = JsonUtil::at(bets, b);
        // An offer nobody has accepted costs nothing yet and gets no line.
        if (!JsonUtil::getBool(bet, "confirmed")) continue;
        Player* receiver = getPlayer(JsonUtil::getString(bet, "recvBet"));
        Player* maker = getPlayer(JsonUtil::getString(bet, "makeBet"));
        const int64_t amount = JsonUtil::getInt64(bet, "amount");
        if (receiver == nullptr || maker == nullptr || receiver == maker || !bohn::validMultiplier(amount)) continue;
        const int64_t chips = money::mulSaturated(stake, amount);
        // Both sides put up the same sum: with stake 100 and amount 2 maker and receiver each gain
        // 200 on their running total. A seat in several bets adds them up.
        moneyRun[receiver->name] = money::addSaturated(moneyRun[receiver->name], chips);
        moneyRun[maker->name] = money::addSaturated(moneyRun[maker->name], chips);
        drawLineBet(betPoint(maker), betPoint(receiver), "otherplayer", 0, 0);
    }
    for (Player* seat : players) {
        if (isLocal(seat)) continue;
        const int64_t run = moneyRun.count(seat->name) != 0 ? moneyRun[seat->name] : 0;
        const int slot = slotOf(seat);
        if (slot >= 0 && static_cast<size_t>(slot) < listBoxMoneyBet.size() && listBoxMoneyBet[slot] != nullptr)
            if (auto* label =
                    dynamic_cast<engine::Label*>(listBoxMoneyBet[static_cast<size_t>(slot)]->getChildByTag(kTagLabel)))
                label->setString(std::to_string(run));
        // Takes what the seat has at risk off the money shown: 5000 with bets of 200 and a stake
        // of 100 shows 4700. moneyBohn is left as it is.
        seat->money = money::subSaturated(money::subSaturated(seat->money, run), stake);
        seat->updatePlayerView();
    }
    if (nodeLineBet != nullptr) nodeLineBet->setVisible(true);
    // Darkens the watcher's own seat; reset lights it again.
    if (myPlayer != nullptr)
        if (PlayerView* view = myPlayer->playerView) view->setDark(true);
}

// --- rule page and back item ---

void BohnGameView::showRule() {
    // The panel is built on first use and kept, so later calls just open it.
    if (bgRule == nullptr) {
        RulePanelStyle style;
        const bool rodudor = engine::KeyValueStore::getInstance()->getBoolForKey(
            "language_en", GameConfigManager::getInstance()->languageConfig != 0);
        style.picture = rodudor ? "img/game/bohn/ruleMy.png" : "img/game/bohn/ruleEn.png";
        style.pictureNineSlice = true;
        style.titleSize = 50;
        style.outline = engine::Color4B(248, 230, 189, 255);
        // The callback reads the member when tapped, by which time build has returned and bgRule
        // is set.
        bgRule = RulePanel::build(this, style, [this]() {
            RulePanel::close(bgRule);
            SoundManager::playSFX("sounds/click.mp3", false);
        });
        if (bgRule == nullptr) return;
        bgRule->setName("bohn.rule");
        // The picture fills the list's width, with room under it.
        auto* list = dynamic_cast<engine::ui::ListView*>(bgRule->getChildByName("ruleList"));
        engine::Node* item = list != nullptr && !list->getItems().empty() ? list->getItems().front() : nullptr;
        engine::Node* picture = item != nullptr && !item->getChildren().empty() ? item->getChildren().front() : nullptr;
        // Also rules out a division by zero in the scale below.
        if (picture != nullptr && picture->getContentSize().width > 0.f) {
            const engine::Size pic = picture->getContentSize();
            const float scale = list->getContentSize().width / pic.width;
            picture->setScale(scale);
            // For a list 800 wide and a picture of 1000 by 2000 the scale is 0.8 and the item
            // becomes 800 by 1620.
            item->setContentSize(engine::Size(list->getContentSize().width, pic.height * scale + 20.f));
            picture->setPosition(engine::Vec2(item->getContentSize().width / 2.f, pic.height / 2.f + 80.f));
            // The item changed size after it was added, so the list has to arrange its content
            // again.
            list->forceDoLayout();
        }
    }
    RulePanel::open(bgRule);
}

// A watcher, or a player between rounds, leaves at once. During a round or its result a tap merely
// notes the wish and a second tap withdraws it; endStep or handleTimeToStart then sends the
// request.
void BohnGameView::onBackClick(engine::Ref*) {
    isLeaveAfterRound = !isLeaveAfterRound;
    if (gameState == 2) {
        SocketSend::sendBackGame();
    } else if (gameState == 1 || isShowingResult) {
        // The icon follows the flag, which has already been flipped above.
        if (autoExitIcon != nullptr) autoExitIcon->setVisible(isLeaveAfterRound);
        GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS(
            isLeaveAfterRound ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
    } else {
        SocketSend::sendBackGame();
    }
    hideGroupMenu();
    SoundManager::playSFX("sounds/click.mp3", false);
}
