// The bet bar, the countdowns and the dealer's turn.
#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusBetRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/BetRow.h"
#include "table/CountdownPanel.h"
#include "table/ChatHistory.h"

namespace {


// An unknown kind gives null, which setTimeStart turns into an empty caption instead of looking up
// a text.
const char* countdownKey(int kind) {
    switch (kind) {
        case 1: return "vevi2_starttime";
        case 2: return "vevi2_bettime";
        case 3: return "vevi2_bankertime";
        case 4: return "vevi2_player_takecard";
        default: return nullptr;
    }
}

template <typename List>
void hideAll(const List& list) {
    for (const auto& node : list)
        if (node != nullptr) node->setVisible(false);
}

}  // namespace

// The old buttons leave the tree before the list is cleared, since the list is what finds them. If
// the panel or the levels are missing, the function stops after that and the bar stays empty.
void VeviPlusGameView::createListBetBtn() {
    for (engine::ui::Button* old : listBetButton)
        if (old != nullptr) old->removeFromParent();
    listBetButton.clear();
    if (bkgBet == nullptr || listBetLevel.empty()) return;
    const float W = engine::Director::getInstance()->getVisibleSize().width;
    const float width = BetRow::buttonWidth(W);
    // The loop runs one step past the levels: with five levels, j 0..4 are level buttons and j 5
    // is Max Bet. On that last pass k is not used to read listBetLevel.
    for (int j = 0; j <= VeviPlusBetRules::kRowLevels; ++j) {
        const bool maxBet = j == VeviPlusBetRules::kRowLevels;
        const int k = VeviPlusBetRules::rowLevel(stake, j);
        engine::ui::Button* button = BetRow::makeButton(
            maxBet ? BetRow::kGreen : BetRow::kBrown, width,
            maxBet ? std::string("Max Bet")
                   : StringUtil::formatMoneyNumber(static_cast<double>(listBetLevel[static_cast<size_t>(k)])));
        if (button == nullptr) continue;
        button->setPosition(BetRow::place(j, maxBet, W, button->getContentSize()));
        // The tag holds the index into listBetLevel, not an amount, or kMaxBetTag.
        // updateListBetBtn hands it to buttonAmount to work out the bet.
        button->setTag(maxBet ? VeviPlusBetRules::kMaxBetTag : k);
        button->setName(maxBet ? "btnMaxBet" : "btnBet" + std::to_string(j));
        button->setVisible(false);
        bkgBet->addChild(button);
        listBetButton.emplace_back(button);
    }
}

// Sets which buttons can be seen for the money the user has now and attaches their click handlers.
// It does not show the panel itself. With no levels the lowest bet counts as 1.
void VeviPlusGameView::updateListBetBtn() {
    const int64_t money = GamePlayManager::getInstance()->user->ag;
    const int64_t lowest = listBetLevel.empty()
                               ? 1
                               : listBetLevel[static_cast<size_t>(VeviPlusBetRules::rowLevel(stake, 0))];
    for (engine::ui::Button* button : listBetButton) {
        if (button == nullptr) continue;
        const int tag = button->getTag();
        const int64_t amount = VeviPlusBetRules::buttonAmount(tag, stake, money);
        button->setVisible(VeviPlusBetRules::buttonShown(tag, amount, money, lowest));
        button->addClickEventListener([this, tag](engine::Ref*) {
            // Worked out at the click: the money may have changed since the bar was shown.
            const int64_t now = GamePlayManager::getInstance()->user->ag;
            const int64_t bet = VeviPlusBetRules::buttonAmount(tag, stake, now);
            // A bet must lie within 1..now. If a button stands for 500 and 300 is left, nothing is
            // sent and the bar stays open for another choice.
            if (bet < 1 || bet > now) {
                engine::log("veviplus bet of %lld not sent: the money is %lld", static_cast<long long>(bet),
                            static_cast<long long>(now));
                return;
            }
            SocketSend::sendRaise(bet);
            SoundManager::playSFX("sounds/click.mp3");
            // Closes the bar as soon as the bet is sent, so a second click cannot send another
            // from it.
            resetBkgBet(true);
        });
    }
}

// The argument is ignored: true and false do the same.
void VeviPlusGameView::resetBkgBet(bool) {
    if (bkgBet != nullptr) bkgBet->setVisible(false);
    if (chatHistory != nullptr) chatHistory->setVisible(true);
}

// While gameState is 2, kinds 1 and 2 are dropped, but 3 and 4 still run. The panel reports the
// seconds left through the callback, which keeps timeCountDown current and does the closing work
// at zero.
void VeviPlusGameView::setTimeStart(int kind, int seconds) {
    if (gameState == 2 && (kind == 1 || kind == 2)) return;
    if (nodeTime == nullptr) return;
    timeCountDown = std::max(seconds, 0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const char* key = countdownKey(kind);
    const CountdownStyle style{engine::Vec2(0.5f * win.width, 0.55f * win.height), key != nullptr ? text(key) : "",
                             "countdown" + std::to_string(kind), false};
    engine::Scale9Sprite* panel = CountdownPanel::show(nodeTime.get(), style, timeCountDown, [this, kind](int left) {
        timeCountDown = left;
        if (left > 0) return;
        if (kind == 1 && startAnimation != nullptr) {
            // Any nonzero languageConfig picks "start_myr", played in a loop; zero picks
            // "start_eng", played once.
            const bool myanmar = GameConfigManager::getInstance()->languageConfig != 0;
            startAnimation->setAnimation(0, myanmar ? "start_myr" : "start_eng", myanmar);
            startAnimation->setOpacity(255);
            startAnimation->runAction(engine::FadeOut::create(2.0f));
            SoundManager::playSFX("sounds/velmarosti/start_game.mp3");
        }
        // Reached at zero for every kind, not just the kinds that showed these animations.
        hideAll(listReadyCard);
        hideAll(listReadyBet);
    });
    if (panel == nullptr) return;

    // While isShowReadyBet is set, a repeated kind 2 restarts the countdown without bringing back
    // ready animations hidden in the meantime.
    if (kind == 2 && !isShowReadyBet) {
        for (Player* seat : players) {
            if (seat == myPlayer) continue;
            const int slot = slotOf(seat);
            if (slot >= 0 && listReadyBet[static_cast<size_t>(slot)] != nullptr)
                listReadyBet[static_cast<size_t>(slot)]->setVisible(true);
        }
        isShowReadyBet = true;
    } else if (kind == 4) {
        for (Player* seat : players) {
            // The local seat and seats whose isPokShown is set get no waiting animation during the
            // draws.
            if (seat == myPlayer || seat == nullptr || seat->isPokShown) continue;
            const int slot = slotOf(seat);
            if (slot >= 0 && listReadyCard[static_cast<size_t>(slot)] != nullptr)
                listReadyCard[static_cast<size_t>(slot)]->setVisible(true);
        }
    } else if (kind == 3) {
        hideAll(listReadyCard);
    }
}

// Passes the turn to the dealer: the waiting sign moves from the seats to the dealer, the kind 3
// countdown starts, then the two-card hands go to pokDeng.
void VeviPlusGameView::setTurnDealer(int seconds) {
    if (dealerReadyCard != nullptr) dealerReadyCard->setVisible(true);
    // setTimeStart hides this list for kind 3 as well, but only after its early returns; this call
    // hides it even when no countdown panel can be made.
    hideAll(listReadyCard);
    setTimeStart(3, seconds);
    // A copy: a reveal may change the list.
    const std::vector<PlayerVevi> hands = listPlayerVevi;
    for (const PlayerVevi& hand : hands) {
        if (hand.name == kDealerName) continue;
        Player* seat = getPlayer(hand.name);
        // Names no longer seated are skipped, and so is a seat holding any number of cards but
        // two, such as one that has drawn a third.
        if (seat == nullptr || seat->listCard.size() != 2) continue;
        pokDeng(seat, hand.score, hand.rate, hand.cards);
    }
}
