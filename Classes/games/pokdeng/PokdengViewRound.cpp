// The round of a Pokdeng table: the bet phase, the deal, bets, draws, pok
// hands, the draw turns with the advance choice, the hand badges and sounds.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GameConfigManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "games/pokdeng/PokdengView.h"
#include "games/pokdeng/rules/PokdengRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"
#include "table/RoundSteps.h"
#include "table/rules/MoneyMath.h"

namespace {

// Plays a round from the bets to the last draw. beforeStartGame clears the old round, opens a new
// round number and starts the bet turns; startGame deals; setTurnReceiveCard then hands out draw
// turns, bocBai applies a draw or a stand, and pokDeng opens a two-card hand. timeDelayDeal, set
// by startGame, holds turns and reveals back until the dealing is done. Delayed turns and reveals
// go through roundSteps, and card flips compare a saved round number, so neither touches a later
// round. A local decision goes out through sendDecision, and decisionRound limits it to one per
// round.
constexpr int kMaxSeconds = 3600;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// Every entry yields one code, so code i keeps matching card i of the hand; unlike a strict
// reader, this does not reject the list for one odd entry.
std::vector<int> codesOf(const rapidjson::Value* cards) {
    std::vector<int> codes;
    for (size_t i = 0; i < JsonUtil::size(cards); ++i) codes.push_back(JsonUtil::asInt(JsonUtil::at(cards, i)));
    return codes;
}

// A fade-in and a move, eased in at rate 0.3, with an optional pause.
engine::FiniteTimeAction* glide(engine::Vec2 to, float pause) {
    // Actions in a Spawn run side by side, so pause does not hold the move back. It only stretches
    // the whole action to the longer of 0.5 and pause: 0.6 s for a pause of 0.6, still 0.5 s for
    // one of 0.5.
    if (pause <= 0.f)
        return engine::EaseIn::create(engine::Spawn::create(engine::FadeIn::create(0.5f), engine::MoveTo::create(0.5f, to)),
                                      0.3f);
    return engine::EaseIn::create(engine::Spawn::create(engine::FadeIn::create(0.5f), engine::MoveTo::create(0.5f, to),
                                                        engine::DelayTime::create(pause)),
                                  0.3f);
}

// A face-down card at the dealer's place in layer.
Card* cardAtDealer(engine::Node* layer, engine::Vec2 from, int z, float scale, bool transparent) {
    Card* card = Card::create(Card::kDefaultScale);
    // Without a layer the card is still made and returned, so the caller's list keeps its count.
    if (layer != nullptr) layer->addChild(card, z);
    card->setTextureWithCode(0);
    card->setPosition(from);
    card->setOpacity(transparent ? 0 : 255);
    card->setScale(scale, false);
    return card;
}

// The action belongs to the node it runs on and ends with it. The round is not checked here,
// unlike roundSteps.later, so a step that must not outlive its round needs a tag and a stop. Tag
// -1 means it cannot be stopped by tag.
void later(engine::Node* on, float seconds, std::function<void()> fn, int tag = -1) {
    auto* step = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn)));
    if (tag != -1) step->setTag(tag);
    on->runAction(step);
}

// Adds a label without removing an older one, so a reused badge must be emptied first. It sits 5
// points below the middle: a 60 by 60 badge puts it at (30, 25).
void rateLabel(engine::Node* badge, int rate) {
    const engine::Size size = badge->getContentSize();
    engine::Label* label = Util::addButtonName(badge, StringUtil::formatValues("X%d", {StringUtil::FormatArg(rate)}),
                                               30, "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE,
                                               engine::Vec2(0.5f * size.width, 0.5f * size.height - 5.f));
    if (label != nullptr) label->setColor(engine::Color3B(125, 0, 0));
}

}  // namespace

void PokdengView::beforeStartGame(const rapidjson::Value& document) {
    GameConfigManager::getInstance()->isEnterBackground = false;
    // Also when no result came: the last round's bets and badges go.
    resetTable();
    // Steps queued in the last round do nothing from here on, and decisionRound no longer matches,
    // so the local player may decide again.
    roundSteps.nextRound();
    endLocalTurn();
    isFinishSeen = false;
    // startGame makes cards only for seats whose hand is empty; a hand left over from the last
    // round would keep its seat from getting new ones.
    clearCards();
    sortVectorPlayers();
    updateViewPostions();
    gameState = 1;
    isShowTurnCard = false;
    isCheckDraw = false;
    isCheckNotDraw = false;
    // Called after the two flags are cleared, so the tick pictures follow them; refreshOnly is
    // true because nobody has tapped.
    onClickBtnCheck(1, true);
    onClickBtnCheck(0, true);
    if (myPlayer != nullptr && myPlayer->isHost && btnStart != nullptr) btnStart->setVisible(false);
    dealerName = JsonUtil::getString(document, "Dealer");
    // An empty dealer name makes this false, whereas rebuildRound keeps the old flag in that case.
    isSystemDealer = dealerName == kDealerName;
    // Milliseconds become whole seconds by integer division: 15900 gives 15 and 900 gives 0.
    // Negative times end up at 0, very long ones at an hour.
    const int seconds = std::clamp(JsonUtil::getInt(document, "T") / 1000, 0, kMaxSeconds);
    for (Player* seat : players) {
        // The dealer places no bet and so gets no bet turn.
        if (seat->name != dealerName) seat->startTurn(static_cast<float>(seconds));
        seat->setReady(true);
    }
    setShown(chatHistory.get(), false);
    setShown(bkgBet.get(), true);
    updateListBetBtn();
    // Tagged, not tied to the round: a result during the bet phase still
    // takes the bar down; the next round start replaces it.
    stopAllActionsByTag(kBetBarTag);
    // The bar goes 0.69 s after the turns run out, at 15.69 s for a 15 s bet phase, unless
    // startGame comes first and takes it down itself.
    later(
        this, static_cast<float>(seconds) + 0.69f, [this] { resetBkgBet(false); }, kBetBarTag);
}

void PokdengView::startGame(const rapidjson::Value& arr, int rate, int score) {
    GameConfigManager::getInstance()->isEnterBackground = false;
    // A clearing still waiting from the last result would otherwise run during this deal and wipe
    // its bets and badges.
    if (resetPending) resetTable();
    isFinishSeen = false;
    isMyPok = false;
    // The deal closes the betting, so the bar's timer is stopped and the bar is reset at once.
    stopAllActionsByTag(kBetBarTag);
    resetBkgBet(false);
    // Otherwise the first draw turn would also end the turn of the seat that was last in the
    // previous round.
    nameTurn.clear();

    // When a player deals, the dealer's cards are in that player's own hand and this list is left
    // alone.
    if (isSystemDealer) {
        for (auto& card : listCardDealer)
            if (card) card->removeFromParent();
        listCardDealer.clear();
    }
    SoundManager::playSFX("sounds/chiabai.mp3");

    const std::vector<int> codes = codesOf(&arr);
    if (codes.size() != 2) engine::log("pokdeng deal with %zu codes", codes.size());
    // At most two passes, and none without codes. This bound also keeps codes[i] below within the
    // list.
    const int passes = static_cast<int>(std::min<size_t>(codes.size(), 2));
    // As many cards as are dealt: none is left lying where it was made.
    for (Player* seat : players) {
        // A seat with no slot on the table is dealt nothing.
        if (!seat->listCard.empty() || slotOf(seat) < 0) continue;
        for (int z = 1; z <= passes; ++z) {
            Card* card = Card::create(Card::kDefaultScale);
            seat->listCard.emplace_back(card);
            if (nodeCard != nullptr) nodeCard->addChild(card, z);
        }
    }
    const int n = static_cast<int>(players.size());
    const engine::Vec2 from = dealerPoint() - engine::Vec2(15.f, 0.f);
    // Copied now and compared when the flip ends, which may be after the round has changed.
    const uint32_t serial = roundSteps.round();
    // The outer loop is the pass, so each seat gets its first card before any seat gets its
    // second, and the house takes the last card of a pass.
    for (int i = 0; i < passes; ++i) {
        for (Player* seat : players) {
            if (static_cast<size_t>(i) >= seat->listCard.size() || slotOf(seat) < 0) continue;
            Card* card = seat->listCard[static_cast<size_t>(i)].get();
            if (card == nullptr) continue;
            const bool mine = seat == myPlayer;
            const int r = getIndexOf(seat);
            card->setTextureWithCode(0);
            card->setPosition(from);
            // Cards waiting for their turn stay invisible at the dealer; the fade-in of glide
            // shows each as it leaves.
            card->setOpacity(0);
            card->setScale(mine ? 0.95f : 0.51f, false);
            auto* wait = engine::DelayTime::create(PokdengRules::dealDelay(i, n, r));
            auto* move = glide(downCardPlace(seat, card, i), 0.f);
            if (!mine) {
                card->runAction(engine::Sequence::create(wait, move));
                continue;
            }
            const int code = codes[static_cast<size_t>(i)];
            card->setName("pokdeng.myCard" + std::to_string(i));
            // Keeps the card alive until the flip has run, even if clearCards has dropped it from
            // its hand by then.
            const engine::RefPtr<Card> held(card);
            auto* flip = engine::CallFunc::create([this, held, code, i, serial, rate, score] {
                held->setTextureWithCodeWithFlip(code, [this, i, serial, rate, score] {
                    // The badge comes with the second card, never the first.
                    if (i == 1 && roundSteps.isCurrent(serial)) setValueResult(0, score, rate, 2);
                });
            });
            // Only the local cards are turned over, since the codes dealt are the local player's;
            // other hands stay face down until a pok or the result.
            card->runAction(engine::Sequence::create(wait, move, flip));
        }
        if (!isSystemDealer) continue;
        Card* card = cardAtDealer(nodeCard.get(), from, i + 1, 0.51f, false);
        listCardDealer.emplace_back(card);
        card->runAction(engine::Sequence::create(engine::DelayTime::create(PokdengRules::dealerDealDelay(i, n)),
                                                 glide(dealerCardPlace(card, i, false), 0.f)));
    }
    // setTurnReceiveCard and pokDeng wait this long from the moment their message arrives, so that
    // nothing starts over flying cards.
    timeDelayDeal = PokdengRules::dealDuration(n);
}

// Records a bet and ends the seat's bet turn. Bets of zero or less, of the house or of an unknown
// name change nothing. The amount replaces betMoney and the box value instead of adding to them.
void PokdengView::datCuoc(std::string name, long long amount, bool alreadyPaid) {
    if (name == kDealerName || amount <= 0) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    seat->betMoney = amount;
    if (!alreadyPaid) {
        // A seat with 5000 that bets 200 goes to 4800. With alreadyPaid set this step is skipped,
        // or a rebuilt round would take the bet twice.
        seat->updateMoney(money::subSaturated(seat->money, amount), false);
        if (seat->playerView != nullptr) seat->playerView->setMoney(seat->money);
    }
    if (BoxBetMoney* box = at(listBoxBet, slotOf(seat))) box->setValue(amount);
    playSound("CUOC");
    seat->endTurn();
}

void PokdengView::bocBai(std::string name, int rate, int card, int score) {
    // Code 0 means the hand stands: the turn ends and no card is made. For the local seat this
    // also counts as the round's decision.
    if (card == 0) {
        if (name == kDealerName) return;
        if (Player* seat = getPlayer(name)) {
            seat->endTurn();
            if (seat == myPlayer) settleLocalTurn();
        }
        return;
    }
    const engine::Vec2 from = dealerPoint() - engine::Vec2(15.f, 0.f);
    if (name == kDealerName) {
        if (!isSystemDealer) {
            engine::log("pokdeng house draw ignored: a player deals this round");
            return;
        }
        // Three cards make a full hand, so a repeated draw message adds nothing.
        if (listCardDealer.size() >= 3) {
            engine::log("pokdeng dealer draw ignored: %zu cards already", listCardDealer.size());
            return;
        }
        Card* drawn = cardAtDealer(nodeCard.get(), from, 12, 0.51f, true);
        listCardDealer.emplace_back(drawn);
        // The house draws after the seats: with five players it waits 0.6 s, then glides for 0.6 s
        // to the third place.
        drawn->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(players.size() + 1) * 0.1f),
            glide(dealerCardPlace(drawn, 2, false), 0.6f)));
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    seat->endTurn();
    // The server has settled the local turn: no tap sends a decision for it.
    if (seat == myPlayer) settleLocalTurn();
    // The turn has been ended above even for a seat without a slot; only the card needs a place on
    // the table.
    if (slotOf(seat) < 0) return;
    if (seat->listCard.size() >= 3) {
        engine::log("pokdeng draw of %s ignored: %zu cards already", name.c_str(), seat->listCard.size());
        return;
    }
    const bool mine = seat == myPlayer;
    // Read before the card is added, so it is the new card's own index: 2 for a hand of two.
    const int index = static_cast<int>(seat->listCard.size());
    Card* drawn = cardAtDealer(nodeCard.get(), from, 50, mine ? 0.95f : 0.51f, true);
    seat->listCard.emplace_back(drawn);
    const engine::Vec2 to = downCardPlace(seat, drawn, index);
    if (mine) {
        const uint32_t serial = roundSteps.round();
        const engine::RefPtr<Card> held(drawn);
        drawn->runAction(engine::Sequence::create(
            glide(to, 0.5f), engine::CallFunc::create([this, held, card, serial, rate, score] {
                held->setTextureWithCodeWithFlip(card, [this, serial, rate, score] {
                    // The flip may end after the round has; then neither badge nor sound belongs
                    // to what is on the table.
                    if (!roundSteps.isCurrent(serial)) return;
                    setValueResult(0, score, rate, 3);
                    SoundManager::playSFX("sounds/card_flip_1.mp3");
                });
            })));
    } else {
        // Another seat's card stays face down and its code is not used. The start is staggered by
        // seat index: index 4 waits 0.4 s.
        drawn->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(getIndexOf(seat)) * 0.1f),
            engine::CallFunc::create([] { SoundManager::playSFX("sounds/card_flip_1.mp3"); }), glide(to, 0.6f)));
    }
    for (Player* other : players)
        for (auto& c : other->listCard)
            if (c) c->setVisible(true);
}

void PokdengView::pokDeng(const rapidjson::Value& entry) {
    const std::string name = JsonUtil::getString(entry, "N");
    const std::vector<int> codes = codesOf(JsonUtil::getArray(entry, "arr"));
    const int score = tinhDiem(JsonUtil::getInt(entry, "score"));
    const int rate = JsonUtil::getInt(entry, "rate");
    // Three seconds past the deal, so the reveal comes after a draw turn that waits for
    // timeDelayDeal alone.
    const float wait = timeDelayDeal + 3.f;
    if (name == kDealerName) {
        if (!isSystemDealer) {
            engine::log("pokdeng house pok ignored: a player deals this round");
            return;
        }
        // score, rate and codes are copied into the step because entry belongs to the message and
        // need not exist when the step runs.
        roundSteps.later(this, wait, kPokTag, [this, codes, score, rate] {
            // Once the house shows a pok hand, all four draw controls go, whoever's turn it is.
            for (auto* button : {btnDraw.get(), btnNotDraw.get(), btnCheckDraw.get(), btnCheckNotDraw.get()})
                setShown(button, false);
            setValueResult(-1, score, rate, 2);
            const size_t n = std::min(codes.size(), listCardDealer.size());
            for (size_t i = 0; i < n; ++i) {
                Card* card = listCardDealer[i].get();
                if (card == nullptr) continue;
                card->setTextureWithCode(codes[i]);
                card->setPosition(dealerCardPlace(card, static_cast<int>(i), true));
                card->setScale(0.72f, false);
            }
        });
        return;
    }
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("pokdeng pok of %s skipped: not seated", name.c_str());
        return;
    }
    // Set at once and not in the delayed step: the local draw turn may start before the reveal and
    // must already see that there is nothing to draw.
    if (seat == myPlayer) isMyPok = true;
    // One step per hand: a repeated entry of the same seat replaces it.
    const int place = slotOf(seat);
    // A seat in slot 4 uses kPokTag + 5, one without a slot kPokTag + 10, and the house kPokTag
    // itself, so reveals of different slots do not replace each other.
    roundSteps.later(this, wait, kPokTag + 1 + (place >= 0 ? place : kSlots), [this, name, codes, score, rate] {
        // Looked up again: the player may have left meanwhile.
        Player* now = getPlayer(name);
        const int slot = slotOf(now);
        // A player who has left, or has no slot any more, has no hand to open.
        if (slot < 0) return;
        const size_t n = std::min(codes.size(), now->listCard.size());
        for (size_t i = 0; i < n; ++i) {
            Card* card = now->listCard[i].get();
            if (card == nullptr) continue;
            card->setTextureWithCode(codes[i]);
            // The local hand gets its faces but stays in its own row at its own size.
            if (now == myPlayer) continue;
            card->setPosition(upCardPlace(now, card, static_cast<int>(i), 2));
            card->setScale(0.72f, false);
        }
        setValueResult(slot, score, rate, 2);
    });
}

// Takes the buttons down but sends nothing and leaves decisionRound alone, so a turn that merely
// ran out can still be asked again.
void PokdengView::endLocalTurn() {
    RoundSteps::cancel(this, kTurnTag);
    setShown(btnDraw.get(), false);
    setShown(btnNotDraw.get(), false);
    if (myPlayer != nullptr) myPlayer->endTurn();
}

void PokdengView::endTurnControls() {
    // A turn still waiting to start is cancelled first; left queued, it could put the buttons back
    // after they are hidden.
    RoundSteps::cancel(this, kTurnStartTag);
    endLocalTurn();
    setShown(btnCheckDraw.get(), false);
    setShown(btnCheckNotDraw.get(), false);
    isCheckDraw = false;
    isCheckNotDraw = false;
    onClickBtnCheck(1, true);
}

void PokdengView::sendDecision(const char* answer) {
    // Stops a second tap, a tap after the server has answered through bocBai, and one that comes
    // after the result. The buttons are still taken down.
    if (isDecisionMade() || isFinishSeen) {
        engine::log("pokdeng draw decision not sent: this round's is settled");
        endLocalTurn();
        return;
    }
    SocketSend::sendRecieveCard(answer);
    // Marked as made right after sending, without waiting for the server, so the next tap stops at
    // the test above.
    settleLocalTurn();
}

void PokdengView::settleLocalTurn() {
    // Storing the round number instead of a flag means nothing has to be reset: the next nextRound
    // makes it out of date.
    decisionRound = static_cast<int64_t>(roundSteps.round());
    endLocalTurn();
}

void PokdengView::setTurnReceiveCard(std::string name, int seconds) {
    // The last seat's turn ends now, while the new one starts only after timeDelayDeal.
    if (!nameTurn.empty())
        if (Player* last = getPlayer(nameTurn)) last->endTurn();
    nameTurn = name;
    // A negative time becomes 0 and 9000 becomes 3600.
    seconds = std::clamp(seconds, 0, kMaxSeconds);
    // Another seat's turn: the server has moved on from the local one.
    if (myPlayer == nullptr || name != myPlayer->name) endLocalTurn();
    // The latest turn replaces one that has not started yet.
    roundSteps.later(this, timeDelayDeal, kTurnStartTag, [this, name, seconds] {
        // A turn of a round that has had its result offers no draw.
        if (name == kDealerName || isFinishSeen) return;
        Player* seat = getPlayer(name);
        if (seat == nullptr) return;
        for (Player* other : players)
            if (other != seat) other->endTurn();
        seat->startTurn(static_cast<float>(seconds));
        // Without a local seat there is no choice to make in advance.
        if (!isShowTurnCard && gameState == 1 && !isMyPok && myPlayer != nullptr) {
            // Offered at another seat's turn until the local one has come. At the local turn
            // itself the boxes are hidden again further down in the same step.
            setShown(btnCheckDraw.get(), true);
            setShown(btnCheckNotDraw.get(), true);
        }
        if (seat != myPlayer) {
            endLocalTurn();
            return;
        }
        if (isMyPok) return;
        // From now on no turn brings the advance boxes back, until beforeStartGame clears this.
        isShowTurnCard = true;
        setShown(btnCheckDraw.get(), false);
        setShown(btnCheckNotDraw.get(), false);
        // A turn given again after the decision went out asks nothing more.
        if (isDecisionMade()) return;
        // A choice ticked in advance answers the turn at once and the buttons stay hidden. If both
        // ticks are set, draw wins.
        if (isCheckDraw || isCheckNotDraw) {
            sendDecision(isCheckDraw ? "1" : "0");
            return;
        }
        // The buttons stay for the given seconds; then the kTurnTag step takes them down and
        // nothing is sent.
        setShown(btnDraw.get(), true);
        setShown(btnNotDraw.get(), true);
        // A turn given again replaces the last one's end.
        roundSteps.later(this, static_cast<float>(seconds), kTurnTag, [this] { endLocalTurn(); });
    });

    GameConfigManager* config = GameConfigManager::getInstance();
    // The flag is used up by one repair. While there are no seats, or the first seat holds no
    // cards, it stays set and the next turn message tries again.
    if (!config->isEnterBackground || players.empty() || players.front()->listCard.empty()) return;
    config->isEnterBackground = false;
    for (Player* seat : players) {
        for (size_t i = 0; i < seat->listCard.size(); ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            // Puts cards straight at their resting places after a stay in the background; the
            // fade-in brings back any still transparent.
            card->setPosition(downCardPlace(seat, card, static_cast<int>(i)));
            card->runAction(engine::FadeIn::create(0.1f));
            card->setVisible(true);
        }
    }
    // A dealing player's cards were already placed with the seats above.
    if (!isSystemDealer) return;
    for (size_t i = 0; i < listCardDealer.size(); ++i) {
        Card* card = listCardDealer[i].get();
        if (card == nullptr) continue;
        card->setPosition(dealerCardPlace(card, static_cast<int>(i), false));
        card->runAction(engine::FadeIn::create(0.1f));
    }
}

// Shows a hand's score and rate. Slot -1 builds new nodes under nodeResult for the house; slots 0
// to 8 reuse the seat's ribbon, pok badge and bonus. A hand shows either the pok picture or the
// ribbon, with the bonus beside it when the rate is above 1.
void PokdengView::setValueResult(int slot, int score, int rate, int cardCount) {
    if (slot < -1 || slot >= kSlots) {
        engine::log("pokdeng badge at slot %d ignored", slot);
        return;
    }
    const char* key = PokdengRules::scoreTextKey(score);
    // Scores without a text of their own are written as a number and a word: 8 gives "8" followed
    // by the text for "diem".
    const std::string label =
        key != nullptr ? text(key)
                       : StringUtil::formatValues("%d %s", {StringUtil::FormatArg(score), StringUtil::FormatArg(text("diem"))});
    const char* pok = PokdengRules::pokPicture(score, cardCount);
    const engine::Size w = window();
    const engine::Color3B green(0, 255, 35);
    if (slot < 0) {
        if (nodeResult == nullptr) return;
        nodeResult->removeAllChildren();
        const engine::Vec2 b(w.width / 2.f - 20.f, 0.8f * w.height);
        if (pok != nullptr) {
            if (auto* picture = engine::Scale9Sprite::create(pok)) {
                picture->setName("pokdeng.dealerResult");
                picture->setPosition(b + engine::Vec2(10.f, 5.f));
                picture->setScale(0.85f);
                nodeResult->addChild(picture);
            }
        } else if (auto* ribbon = engine::Scale9Sprite::create("img/game/pokdeng/ribbon.png")) {
            ribbon->setName("pokdeng.dealerResult");
            // Moves 20 points right for each card beyond two: in a window 1280 wide, 640 for two
            // cards and 660 for three.
            ribbon->setPosition(engine::Vec2(w.width / 2.f + static_cast<float>(cardCount - 2) * 20.f, 0.8f * w.height + 5.f));
            auto* caption = engine::Label::createWithTTF(label, "fonts/Zawgyi_One.ttf", 33);
            caption->setColor(green);
            ribbon->setPreferredSize(
                engine::Size(caption->getContentSize().width * 1.65f, ribbon->getContentSize().height * 1.45f));
            // Read after the ribbon is resized; the earlier size would put the caption off centre.
            const engine::Size size = ribbon->getContentSize();
            caption->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
            ribbon->addChild(caption);
            nodeResult->addChild(ribbon);
        }
        if (rate > 1)
            if (auto* bonus = engine::Scale9Sprite::create("img/game/pokdeng/bonus.png")) {
                // Follows the hand's width: 67 points right of b for two cards, 97 for three.
                bonus->setPosition(b + engine::Vec2(static_cast<float>(cardCount - 1) * 30.f + 37.f, 75.f));
                bonus->setScale(0.7f);
                rateLabel(bonus, rate);
                nodeResult->addChild(bonus);
            }
        return;
    }
    engine::Scale9Sprite* ribbon = at(listBgResult, slot);
    engine::Scale9Sprite* pokBadge = at(listVevi, slot);
    engine::Scale9Sprite* bonus = at(listBonus, slot);
    if (ribbon != nullptr) ribbon->removeAllChildren();
    // All three are hidden first because they are reused: a third card may turn a pok badge or
    // bonus into a plain ribbon, and the old one must not stay.
    setShown(pokBadge, false);
    setShown(ribbon, false);
    setShown(bonus, false);
    const size_t k = static_cast<size_t>(slot);
    if (pok != nullptr) {
        if (pokBadge != nullptr) {
            pokBadge->setTexture(pok);
            pokBadge->setVisible(true);
        }
    } else if (ribbon != nullptr) {
        auto* caption = engine::Label::createWithTTF(label, "fonts/Zawgyi_One.ttf", 33);
        caption->setColor(green);
        // Only the width is scaled. This ribbon is reused, so a factor on its own height, as for
        // the house's new ribbon, would make it grow with every badge.
        ribbon->setPreferredSize(engine::Size(caption->getContentSize().width * 1.65f, ribbon->getContentSize().height));
        const engine::Size size = ribbon->getContentSize();
        caption->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        ribbon->addChild(caption);
        // Slot 0 hangs on the local card row and moves with the hand, 20 points right for two
        // cards and 45 for three; other slots sit 35 points below their seat.
        ribbon->setPosition(slot == 0 ? posCard[0] + engine::Vec2(20.f + static_cast<float>(cardCount - 2) * 25.f, -55.f)
                                      : posPlayer[k] - engine::Vec2(0.f, 35.f));
        ribbon->setVisible(true);
    }
    if (rate > 1 && bonus != nullptr) {
        // rateLabel only adds, so the label of an earlier rate is removed here.
        bonus->removeAllChildren();
        bonus->setTexture("img/game/pokdeng/bonus.png");
        const float c = static_cast<float>(cardCount - 1);
        // In slot 0 the offset is 82 points for two cards and 119 for three; at the other seats,
        // with smaller cards, 42 and 57.
        bonus->setPosition(slot == 0 ? posCard[0] + engine::Vec2(c * 37.f + 45.f, 60.f)
                                     : posPlayer[k] + engine::Vec2(c * 15.f + 27.f, 40.f));
        rateLabel(bonus, rate);
        bonus->setVisible(true);
    }
}

// Maps a cue name to its sound file. A name outside the table plays nothing and is not logged.
void PokdengView::playSound(std::string name) {
    static const std::pair<const char*, const char*> kCues[] = {
        {"VAO", "sounds/knock.mp3"}, {"RA", "sounds/remove.mp3"}, {"CHIA", "sounds/chiabai.mp3"},
        {"CUOC", "sounds/bet.mp3"},  {"THANG", "sounds/win.mp3"}, {"THUA", "sounds/lose.mp3"},
        {"TIP", "sounds/tip.mp3"},   {"ALL_IN", "sounds/allin.mp3"},
    };
    for (const auto& [cue, file] : kCues)
        if (name == cue) {
            SoundManager::playSFX(file);
            return;
        }
}
