// The banker of the term, the table countdowns, the notices, the reset for
// the next round and the opening of the bet phase.
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/CountdownPanel.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"

namespace {

// An unknown type gives an empty key, and setTimeStart still hands that to text(), so a new
// countdown type needs its own case here.
const char* countdownKey(int type) {
    switch (type) {
        case 1: return "vevi2_starttime";
        case 2: return "vevi2_bettime";
        case 3: return "vevi2_bankertime";
        case 4: return "vevi2_player_takecard";
        default: return "";
    }
}

// A call takes the place of a step still waiting on the same node under the same tag, so two quick
// calls run the second step and drop the first. Tags are looked up per node: the same tag on
// another node is not touched.
engine::Action* later(engine::Node* node, float delay, std::function<void()> step, int tag) {
    node->stopActionByTag(tag);
    engine::Action* action =
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(step)));
    if (action != nullptr) action->setTag(tag);
    return action;
}

// Works on lists of owning or plain pointers alike; empty slots are skipped, since a seat position
// may have no node.
template <class List>
void hideAll(const List& list) {
    for (const auto& node : list)
        if (node != nullptr) node->setVisible(false);
}

}  // namespace

// Returns before touching any field when the name is not seated, so the previous banker, pot and
// games badge stay as they were.
void Vevi2View::setInfoBanher(std::string name, long long pot, int gamesRemaining, long long bankerMoney,
                              bool showChange) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("banker info for %s ignored: not seated", name.c_str());
        return;
    }
    const int slot = slotOf(seat);
    if (animBanker != nullptr && slot >= 0) {
        // A move still running from an earlier banker change would pull the mark towards the old
        // seat while the new one starts.
        animBanker->stopActionByTag(kBankerMarkTag);
        // The three parts last 0.6 + 0.2 + 0.2 = 1.0 s, the same time after which placeBankerMarks
        // runs below.
        engine::Action* move = animBanker->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.6f, betPos(slot)), engine::ScaleTo::create(0.2f, 1.3f),
                                     engine::ScaleTo::create(0.2f, 1.0f)));
        if (move != nullptr) move->setTag(kBankerMarkTag);
    }
    later(this, 1.0f, [this]() { placeBankerMarks(); }, kBankerMarkTag);
    if (lbGameRemain != nullptr) lbGameRemain->setString(std::to_string(gamesRemaining));
    setPot(pot);
    // Has to be stored before updateSlideStatus, which derives the limits of the slider from
    // bankerPot.
    bankerPot = pot;
    updateSlideStatus();
    // The comparison needs the previous bankerName, so it stands before the assignment. The pot is
    // shown as money leaving the seat: a pot of 5000 appears as -5000.
    if (name != bankerName && showChange && slot >= 0) showEffectWhenFinish(seatPos(slot), money::subSaturated(0, pot));
    bankerName = name;
    gameRemain = gamesRemaining;
    seat->updateMoney(bankerMoney, false);
    if (bgGameRemain != nullptr) bgGameRemain->setVisible(gamesRemaining > 0);
    // With no games left, a notice queued by an earlier call is cancelled instead of appearing for
    // a term that is over.
    if (gamesRemaining > 0)
        later(this, 1.0f, [this, gamesRemaining]() { showTermNotice(gamesRemaining); }, kTermNoticeTag);
    else
        stopActionByTag(kTermNoticeTag);
}

// Type 1 counts down to the start, 2 to the end of betting, 3 the banker's turn and 4 the drawing.
// A watcher gets neither 1 nor 2, and for those timeCountdown keeps its old value.
void Vevi2View::setTimeStart(int type, int seconds) {
    if (isWatcher() && (type == 1 || type == 2)) return;
    if (nodeCountdown == nullptr) return;
    timeCountdown = std::max(seconds, 0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const CountdownStyle style{engine::Vec2(0.5f * win.width, 0.56f * win.height), text(countdownKey(type)),
                             "countdown" + std::to_string(type), type == 2};
    // The callback does the phase work as well as storing the seconds left. It may run many times
    // per countdown, so what it calls must bear repetition: openBets and openDraws do so through
    // their flags.
    CountdownPanel::show(nodeCountdown.get(), style, seconds, [this, type](int left) {
        timeCountdown = left;
        if (left == 0 && type == 1 && animStart != nullptr) {
            animStart->setAnimation(0, isEnglish ? "start_eng" : "start_myr", false);
            // The fade of the previous start leaves the opacity at 0, so it is restored before
            // fading again.
            animStart->setOpacity(255);
            animStart->runAction(engine::FadeOut::create(2.0f));
            SoundManager::playSFX("sounds/velmarosti/start_game.mp3");
        }
        // Looked up afresh on each report, because the banker can change or leave while the panel
        // is counting.
        Player* banker = bankerName.empty() ? nullptr : getPlayer(bankerName);
        if (type == 2) openBets();
        if (type == 3) {
            // The card mark goes over the banker's seat once a first comparison has taken place,
            // and not when the local player is the banker himself.
            if (!isLocalBanker() && isCompareRound1) {
                const int slot = slotOf(banker);
                if (slot >= 0 && listAnimReadyCard[static_cast<size_t>(slot)] != nullptr)
                    listAnimReadyCard[static_cast<size_t>(slot)]->setVisible(true);
            }
            hideAll(listAnimReadyBet);
            hideAdvanceButtons();
        }
        if (type == 4) openDraws();
    });
}

// Marks the seats that still have to bet. Both the countdown and the one-second step of
// beforeStartGame call it; the first to arrive does the work and isBetTime turns the other away.
void Vevi2View::openBets() {
    if (isBetTime) return;
    Player* banker = bankerName.empty() ? nullptr : getPlayer(bankerName);
    for (Player* seat : players) {
        // With no banker known, the pointer is null and just the local seat is left out.
        if (seat == myPlayer || seat == banker) continue;
        const int slot = slotOf(seat);
        if (slot >= 0 && listAnimReadyBet[static_cast<size_t>(slot)] != nullptr)
            listAnimReadyBet[static_cast<size_t>(slot)]->setVisible(true);
    }
    isBetTime = true;
}

// Opens the drawing once per round, on the same pattern as openBets, with isDrawTime as the guard.
void Vevi2View::openDraws() {
    if (isDrawTime) return;
    Player* banker = bankerName.empty() ? nullptr : getPlayer(bankerName);
    for (Player* seat : players) {
        if (seat == myPlayer || seat == banker) continue;
        // A Vevi hand or a seat settled by the comparison draws no card.
        const auto marks = seatRound.find(seat->name);
        // Read with find, so that asking does not create an entry. A seat without an entry counts
        // as still having to draw.
        if (marks != seatRound.end() && (marks->second.revealedVevi || marks->second.compared)) continue;
        const int slot = slotOf(seat);
        if (slot >= 0 && listAnimReadyCard[static_cast<size_t>(slot)] != nullptr)
            listAnimReadyCard[static_cast<size_t>(slot)]->setVisible(true);
    }
    hideAdvanceButtons();
    isDrawTime = true;
}

// States 1 to 5 pick a name and the language adds its ending: state 3 in English plays
// "banker3games_eng". Other states leave the name empty.
void Vevi2View::setStateNotice(int state) {
    static const char* const kNames[] = {"compare1round", "compare2round", "banker3games", "banker2games",
                                         "banker1games"};
    std::string name;
    if (state >= 1 && state <= 5) name = std::string(kNames[state - 1]) + (isEnglish ? "_eng" : "_myr");
    if (animNotice != nullptr) animNotice->setAnimation(0, name, false);
}

// Shared by setReadyGame and beforeStartGame, so a round that skipped the ready phase also starts
// with an empty table.
void Vevi2View::clearRoundDisplay() {
    if (nodeCard != nullptr) nodeCard->removeAllChildren();
    hideAll(listBgResult);
    hideAll(listBonus);
    hideAll(listVevi);
    // The hands go with the card layer: no list keeps a card that left it.
    for (Player* seat : players) {
        // Result sprites live in the table layers; the list only names them.
        seat->listSprite.clear();
        seat->listCard.clear();
    }
    // Seats that have left are held in a list of their own, which the loop above does not reach.
    for (Player* seat : leftPlayers)
        if (seat != nullptr) seat->listCard.clear();
}

void Vevi2View::setReadyGame(int seconds) {
    // Steps of the last result still waiting would otherwise pay, remove seats or clean up in the
    // middle of the new round.
    settleResultNow();
    // A new round: the last one's turns and retries end (the round moves on).
    endDrawPhase();
    isFinishSeen = false;
    // The list is taken over and emptied before the loop, so removing a seat cannot disturb the
    // iteration, and the local references keep the seats alive meanwhile.
    const std::vector<engine::RefPtr<Player>> leavers = std::move(listPlayerLeave);
    listPlayerLeave.clear();
    for (const engine::RefPtr<Player>& seat : leavers) {
        if (seat.get() == nullptr || seat.get() == myPlayer) continue;
        // A snapshot may have replaced or removed the seat meanwhile.
        if (getPlayer(seat->name) != seat.get()) continue;
        engine::log("check out on setready : %s out", seat->name.c_str());
        if (seat->name == bankerName) bankerName.clear();
        // Without cards the seat is not kept among the left seats.
        seat->clearAllCard();
        removePlayer(seat->name, true);
    }
    releaseSeatLayout();
    // Placed after the removals, so that the marks follow the seats and the banker that remain.
    placeBankerMarks();
    setTimeStart(1, seconds);

    if (nodeChip != nullptr) nodeChip->removeAllChildren();
    if (nodeSpare != nullptr) nodeSpare->removeAllChildren();
    // These sprites are detached one by one because they can hang in layers other than the two
    // emptied above.
    for (const auto& sprite : listTableSprites)
        if (sprite != nullptr) sprite->removeFromParent();
    listTableSprites.clear();
    clearRoundDisplay();
    hideAll(listBoxBet);
    hideAll(listAnimWin);
    hideAll(listAnimLight);
    hideAll(listLose);
    for (Player* seat : players) {
        seat->setReady(true);
        seat->updateMoney();
    }
    // onFinish sets the flag to false. A second ready message within 3.5 s starts the wait again.
    later(this, 3.5f, [this]() { isOpenTable = true; }, kOpenTableTag);
}

void Vevi2View::beforeStartGame(const rapidjson::Value& document) {
    settleResultNow();
    // Also when the last round had no result: its layout goes.
    beginRoundLayout();
    // A watcher gets the settled result and the fresh layout but none of the betting phase below.
    if (isWatcher()) return;
    hideAdvanceButtons();
    clearRoundDisplay();
    hideAll(listAnimReadyBet);
    hideAll(listAnimReadyCard);
    // Both flags must be down before the countdown and the delayed step start, or openBets and
    // openDraws would return at once in this round.
    isBetTime = false;
    isDrawTime = false;
    gameState = 1;
    // Read as 64 bits and clamped before it is narrowed to the int that the countdown takes.
    timeCountdown = Vevi2RoundRules::clampedSeconds(JsonUtil::getInt64(document, "timeAction"));
    // Set ahead of setTimeStart, since openBets leaves out the banker's seat by this name.
    bankerName = JsonUtil::getString(document, "dealerName");
    setTimeStart(2, timeCountdown);
    // The phase opens after its first second whatever becomes of the
    // countdown panel (a later countdown may replace it before it ticks).
    roundSteps.later(this, 1.0f, kBetOpenTag, [this] { openBets(); });
    for (Player* seat : players) seat->setReady(true);
    // The banker does not bet against himself, so no panel is queued for him.
    if (isLocalBanker()) return;
    // The panel opens after the first second unless the round moves on (a
    // deal cancels it).
    roundSteps.later(this, 1.0f, kBetPanelTag, [this] {
        // Asked again here because the seat, the banker or the watching state may have changed
        // during the second of waiting.
        if (myPlayer == nullptr || isLocalBanker() || isWatcher()) return;
        if (bgBet != nullptr) bgBet->setVisible(true);
        // Amounts are worked out when the panel opens, so they follow the money and limits of that
        // moment. The chat makes room and comes back in resetBkgBet.
        updateListBetBtn();
        if (chatHistory != nullptr) chatHistory->setVisible(false);
    });
}
