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
#include "table/ChatHistory.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";

// "%d", or "0%d" below 10; never negative.
std::string secondsText(int seconds) {
    const int s = std::max(seconds, 0);
    return (s < 10 ? "0" : "") + std::to_string(s);
}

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

void VeviPlusGameView::createListBetBtn() {
    for (engine::ui::Button* old : listBetButton)
        if (old != nullptr) old->removeFromParent();
    listBetButton.clear();
    if (bkgBet == nullptr || listBetLevel.empty()) return;
    const float W = engine::Director::getInstance()->getVisibleSize().width;
    const float width = BetRow::buttonWidth(W);
    for (int j = 0; j <= VeviPlusBetRules::kRowLevels; ++j) {
        const bool maxBet = j == VeviPlusBetRules::kRowLevels;
        const int k = VeviPlusBetRules::rowLevel(stake, j);
        engine::ui::Button* button = BetRow::makeButton(
            maxBet ? BetRow::kGreen : BetRow::kBrown, width,
            maxBet ? std::string("Max Bet")
                   : StringUtil::formatMoneyNumber(static_cast<double>(listBetLevel[static_cast<size_t>(k)])));
        if (button == nullptr) continue;
        button->setPosition(BetRow::place(j, maxBet, W, button->getContentSize()));
        button->setTag(maxBet ? VeviPlusBetRules::kMaxBetTag : k);
        button->setName(maxBet ? "btnMaxBet" : "btnBet" + std::to_string(j));
        button->setVisible(false);
        bkgBet->addChild(button);
        listBetButton.emplace_back(button);
    }
}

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
        button->addClickEventListener([this, amount](engine::Ref*) {
            if (amount < 1) return;
            SocketSend::sendRaise(amount);
            SoundManager::playSFX("sounds/click.mp3");
            resetBkgBet(true);
        });
    }
}

void VeviPlusGameView::resetBkgBet(bool) {
    if (bkgBet != nullptr) bkgBet->setVisible(false);
    if (chatHistory != nullptr) chatHistory->setVisible(true);
}

void VeviPlusGameView::setTimeStart(int kind, int seconds) {
    if (gameState == 2 && (kind == 1 || kind == 2)) return;
    if (nodeTime == nullptr) return;
    nodeTime->removeAllChildren();
    timeCountDown = std::max(seconds, 0);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/game/maubinh/start_time.png");
    if (panel == nullptr) return;
    panel->setContentSize(engine::Size(0.338f * win.width, 0.21f * win.height));
    panel->setPosition(engine::Vec2(0.5f * win.width, 0.55f * win.height));
    panel->setName("countdown" + std::to_string(kind));
    nodeTime->addChild(panel);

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
            if (seat == myPlayer || seat == nullptr || seat->isPokShown) continue;
            const int slot = slotOf(seat);
            if (slot >= 0 && listReadyCard[static_cast<size_t>(slot)] != nullptr)
                listReadyCard[static_cast<size_t>(slot)]->setVisible(true);
        }
    } else if (kind == 3) {
        hideAll(listReadyCard);
    }

    const engine::Size ps = panel->getContentSize();
    engine::TreePtr<engine::Label> digits =
        engine::Label::createWithTTF(secondsText(timeCountDown), "fonts/digital.ttf", 75);
    if (digits != nullptr) {
        digits->setTextColor(engine::Color4B(255, 255, 0, 255));
        digits->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f - 25.f));
        digits->setName("seconds");
        panel->addChild(digits);
    }
    const char* key = countdownKey(kind);
    if (engine::Label* caption = engine::Label::createWithTTF(key != nullptr ? text(key) : "", kFont, 35)) {
        caption->setPosition(engine::Vec2(ps.width / 2.f, 0.75f * ps.height));
        caption->setName("caption");
        panel->addChild(caption);
    }
    const engine::TreePtr<engine::Scale9Sprite> self(panel);
    auto tick = [this, self, digits, kind]() {
        engine::Scale9Sprite* shown = self;
        if (shown == nullptr) return;
        shown->setVisible(true);
        timeCountDown = std::max(timeCountDown - 1, 0);
        if (timeCountDown > 0) {
            SoundManager::playSFX("sounds/baucua/clockTick.mp3");
            if (digits != nullptr) digits->setString(secondsText(timeCountDown));
            return;
        }
        if (kind == 1 && startAnimation != nullptr) {
            const bool myanmar = GameConfigManager::getInstance()->languageConfig != 0;
            startAnimation->setAnimation(0, myanmar ? "start_myr" : "start_eng", myanmar);
            startAnimation->setOpacity(255);
            startAnimation->runAction(engine::FadeOut::create(2.0f));
            SoundManager::playSFX("sounds/velmarosti/start_game.mp3");
        }
        hideAll(listReadyCard);
        hideAll(listReadyBet);
        // Last: the panel goes with its own repeating action.
        shown->stopAllActions();
        shown->removeFromParent();
    };
    panel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create(tick))));
}

void VeviPlusGameView::setTurnDealer(int seconds) {
    if (dealerReadyCard != nullptr) dealerReadyCard->setVisible(true);
    hideAll(listReadyCard);
    setTimeStart(3, seconds);
    // A copy: a reveal may change the list.
    const std::vector<PlayerVevi> hands = listPlayerVevi;
    for (const PlayerVevi& hand : hands) {
        if (hand.name == kDealerName) continue;
        Player* seat = getPlayer(hand.name);
        if (seat == nullptr || seat->listCard.size() != 2) continue;
        pokDeng(seat, hand.score, hand.rate, hand.cards);
    }
}
