// The results and the end of a Vevi Plus round: every hand revealed with its
// label and badge, the outcomes, the chips, and the clearing at 5.95 s.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "games/veviplus/rules/VeviPlusRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"

namespace {

// A slot outside the list, including the negative one of a player without a place, gives nullptr.
// Callers can pass slotOf() straight in and test only the pointer.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

// Accepts nullptr, so the result of at() and unset members can go in without a check.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// The "X<rate>" label on a multiplier badge.
void badgeLabel(engine::Node* badge, int rate) {
    const engine::Size size = badge->getContentSize();
    engine::Label* label = Util::addButtonName(badge, StringUtil::formatValues("X%d", {StringUtil::FormatArg(rate)}),
                                               30, "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE,
                                               engine::Vec2(0.5f * size.width, 0.45f * size.height));
    if (label != nullptr) label->setColor(engine::Color3B(125, 0, 0));
}

}  // namespace

// The settings this game hands to the shared HouseDealerRound helpers, here and in the message
// handlers. They are built once on first use and then returned by reference, so both sides work
// with the same names, tags and hand limits.
const HouseDealerGame& VeviPlusGameView::houseGame() {
    static const HouseDealerGame game = [] {
        HouseDealerGame g;
        g.name = "veviplus";
        g.houseName = kDealerName;
        // A hand of two or three cards, or the row is left out.
        g.minCards = 2;
        g.maxCards = 3;
        g.cutLongHands = false;
        g.rowName = "entry";
        g.payTag = kPayTag;
        g.houseMoneyTag = kHouseMoneyTag;
        g.clearTag = kClearTag;
        return g;
    }();
    return game;
}

// Order matters here: pending round steps are outdated first, the squeeze is closed, the chips are
// started, and only then is each hand revealed. Each row is matched to its seat by name. The
// dealer's row goes to onFinishSystem, and a name that is no longer seated is logged and skipped
// without stopping the rest.
void VeviPlusGameView::onFinish(const rapidjson::Value& list) {
    // Landing callbacks of cards still in flight compare the round number they were given. Moving
    // it on keeps a late landing from fanning the hand or opening a squeeze over the results.
    roundSteps.nextRound();
    setShown(dealerReadyCard.get(), false);
    // Must come before the rows are shown: it writes the local hand's own score and rate to slot
    // 0, and the result below then replaces them. Run later, it would overwrite the final result.
    hideNodeSelectCard("");
    for (auto& mark : listReadyBet) setShown(mark.get(), false);
    for (auto& mark : listReadyCard) setShown(mark.get(), false);
    if (nodeTime) nodeTime->removeAllChildren();

    const std::vector<HouseResultRow> entries = HouseDealerRound::readRows(houseGame(), list);
    // Chips: losers pay now, winners are paid 3.2 s later (looked up by name then).
    HouseDealerRound::pay(
        houseGame(), this, entries, kDealerName,
        [this](const HouseResultRow& e) {
            // A loser's bet box is zeroed together with the payment. at() covers a seat without a
            // box.
            payMoreChipForDealer(e.name, e.money);
            if (Player* seat = getPlayer(e.name))
                if (BoxBetMoney* box = at(listBoxBet, slotOf(seat))) box->setValue(0);
        },
        [this](const std::string& name, long long amount) { payMoreChipForPlayer(name, amount); });
    for (const HouseResultRow& e : entries) {
        const int code = tinhDiem2(e.score);
        // The dealer has no seat, so this row must leave the loop before the lookup by name.
        if (e.name == kDealerName) {
            onFinishSystem(e.codes, e.money, code, e.rate);
            continue;
        }
        Player* seat = getPlayer(e.name);
        if (seat == nullptr) {
            engine::log("veviplus result for %s skipped: not seated", e.name.c_str());
            continue;
        }
        const int slot = slotOf(seat);
        // A player without a place has nowhere to show cards or a badge.
        if (slot < 0) continue;
        const bool mine = seat == myPlayer;
        // The sign of the money picks text, sound and animation alike. An amount of -500 gives the
        // lost text, lose.mp3 and listAnimLose; 0 gives the draw text and listAnimDraw, with no
        // sound.
        const char* key = e.money < 0 ? "vevi2_you_lost" : e.money > 0 ? "vevi2_you_win" : "vevi2_you_draw";
        if (mine && chatHistory)
            chatHistory->addChatWithCards(fmt(key, {StringUtil::FormatArg(static_cast<long long>(e.money))}), e.codes,
                                          false);
        if (mine && e.money != 0) {
            const char* sound = e.money < 0 ? "sounds/lose.mp3" : "sounds/win.mp3";
            // The lambda copies only a pointer, which stays valid for the whole second because it
            // points at a string literal.
            roundSteps.later(this, 1.0f, kResultSoundTag, [sound] { SoundManager::playSFX(sound); });
        }
        const auto& anims = e.money < 0 ? listAnimLose : e.money > 0 ? listAnimWin : listAnimDraw;
        setShown(at(anims, slot), true);
        HouseDealerRound::settleSeat(this, seat, e);
        // The count comes from the result's codes, not from the cards on the table, since the
        // picture and the badge's place depend on how many cards the hand really has.
        setValueResult(slot, code, e.rate, static_cast<int>(e.codes.size()));
        // The result and the table may disagree on the number of cards, for instance when a draw
        // was never shown. Only the pairs present in both are turned over.
        const size_t n = std::min(e.codes.size(), seat->listCard.size());
        for (size_t i = 0; i < n; ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            card->setTextureWithCode(e.codes[i]);
            // The local hand stays where it was dealt. The other hands move to 100 below their
            // avatar and take the reveal scale, practically at once.
            if (mine) continue;
            card->setPosition(avatarPos(slot) - engine::Vec2(0, 100));
            card->runAction(engine::ScaleTo::create(0.001f, scaleCardShow));
        }
        // Fans the hand again, as the number of cards or their position may have changed since the
        // last landing.
        showCards(e.name);
    }

    // The clearing: at 5.95 s, or at once when the next round starts first.
    HouseDealerRound::scheduleClear(houseGame(), this, clearPending, [this] { clearTable(); });
}

// The dealer's counterpart to the seat branch of onFinish. The cards go 110 below the dealer's
// animation, or below the origin when there is no animation, and slot -1 tells setValueResult to
// use the dealer's result node.
void VeviPlusGameView::onFinishSystem(const std::vector<int>& cards, long long amount, int score, int rate) {
    const engine::Size w = window();
    HouseDealerRound::houseResult(houseGame(), this, chatHistory.get(), cards, amount,
                                  engine::Vec2(0.5f * w.width, 0.85f * w.height));
    const engine::Vec2 dealer = dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2();
    const size_t n = std::min(cards.size(), listCardDealer.size());
    for (size_t i = 0; i < n; ++i) {
        Card* card = listCardDealer[i].get();
        if (card == nullptr) continue;
        card->setTextureWithCode(cards[i]);
        card->setPosition(dealer - engine::Vec2(0, 110));
        card->runAction(engine::ScaleTo::create(0.001f, scaleCardShow));
    }
    showCards(kDealerName);
    setValueResult(-1, score, rate, static_cast<int>(cards.size()));
}

// Shows a hand as either a pok picture or a text label, plus a badge when the rate is above 1.
// Slots from 0 to kSlots - 1 reuse the seat's own nodes, while slot -1 rebuilds the dealer's under
// nodeResult. It may be called several times in a round, and the last call wins.
void VeviPlusGameView::setValueResult(int slot, int score, int rate, int cardCount) {
    // In game state 2 slot 0 is left untouched, whichever caller asks, the closing of the squeeze
    // included.
    if (gameState == 2 && slot == 0) return;
    if (slot < -1 || slot >= kSlots) {
        engine::log("veviplus result at slot %d ignored", slot);
        return;
    }
    // A score without a text of its own is written as the number followed by the "diem" text.
    const char* key = VeviPlusRoundRules::scoreTextKey(score);
    const std::string label = key != nullptr ? text(key)
                                             : StringUtil::formatValues("%d %s", {StringUtil::FormatArg(score),
                                                                                  StringUtil::FormatArg(text("diem"))});
    // nullptr means the hand has no picture and gets the label. The card count takes part in the
    // choice, so the same score can look different with two cards and with three.
    const char* pok = VeviPlusRoundRules::pokPicture(score, cardCount);
    std::pair<float, float> offset;
    const engine::Size w = window();
    if (slot >= 0) {
        engine::Scale9Sprite* bg = at(listBgResult, slot);
        engine::Sprite* vevi = at(listVevi, slot);
        engine::Sprite* bonus = at(listBonus, slot);
        // The nodes outlive a single result, so the old label is dropped and all three are hidden
        // first. Otherwise a hand that changes from label to picture would show both.
        if (bg != nullptr) bg->removeAllChildren();
        setShown(vevi, false);
        setShown(bg, false);
        setShown(bonus, false);
        if (pok != nullptr) {
            if (vevi != nullptr) {
                vevi->setTexture(pok);
                vevi->setVisible(true);
            }
        } else if (bg != nullptr) {
            auto* text = engine::Label::createWithTTF(label, "fonts/Zawgyi_One.ttf", 30);
            text->setColor(engine::Color3B::BLACK);
            // The height is read before the resize so that only the width changes. A text 80 wide
            // gives a background 120 wide, and the size read again afterwards puts the text's
            // centre at x = 60.
            const float height = bg->getContentSize().height;
            bg->setPreferredSize(engine::Size(1.5f * text->getContentSize().width, height));
            const engine::Size size = bg->getContentSize();
            text->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
            bg->addChild(text);
            bg->setVisible(true);
        }
        if (rate > 1 && bonus != nullptr) {
            // The previous "X" label is a child of this reused badge and would show through the
            // new one.
            bonus->removeAllChildren();
            bonus->setTexture("img/game/pokdeng/bonus.png");
            bonus->setVisible(true);
            badgeLabel(bonus, rate);
            const bool placed = VeviPlusRoundRules::badgeOffset(slot, cardCount, offset);
            // Slot 0 measures from its cards and the others from their avatar, matching where the
            // revealed hands lie.
            const engine::Vec2 base = slot == 0 ? cardPos(0) : avatarPos(slot);
            bonus->setPosition(placed ? base + engine::Vec2(offset.first, offset.second) : engine::Vec2());
        }
        return;
    }
    if (!nodeResult) return;
    // The dealer's nodes are made anew each time, so whatever an earlier call left must go first.
    nodeResult->removeAllChildren();
    const engine::Vec2 p(0.5f * w.width, 0.77f * w.height);
    if (pok != nullptr) {
        if (auto* picture = engine::Scale9Sprite::create(pok)) {
            picture->setPosition(p);
            picture->setScale(0.8f);
            nodeResult->addChild(picture);
        }
    } else if (auto* bg = engine::Scale9Sprite::create("img/game/vevi2/bg_result_pos.png")) {
        bg->setPosition(p);
        nodeResult->addChild(bg);
        auto* text = engine::Label::createWithTTF(label, "fonts/Zawgyi_One.ttf", 30);
        text->setColor(engine::Color3B::BLACK);
        // The dealer's background takes its height from the screen, unlike a seat's, which keeps
        // its own. With a visible height of 1000 it is 70 high.
        bg->setPreferredSize(engine::Size(1.5f * text->getContentSize().width, 0.07f * w.height));
        const engine::Size size = bg->getContentSize();
        text->setPosition(engine::Vec2(0.5f * size.width, 0.45f * size.height));
        bg->addChild(text);
    }
    if (rate > 1) {
        if (auto* bonus = engine::Scale9Sprite::create("img/game/pokdeng/bonus.png")) {
            nodeResult->addChild(bonus);
            bonus->setScale(0.7f);
            badgeLabel(bonus, rate);
            const bool placed = VeviPlusRoundRules::dealerBadgeOffset(cardCount, offset);
            // The badge is placed relative to the dealer's animation, not to the label, because it
            // belongs beside the cards there.
            const engine::Vec2 dealer = dealerAnimation ? dealerAnimation->getPosition() : engine::Vec2();
            bonus->setPosition(placed ? dealer + engine::Vec2(offset.first, offset.second) : engine::Vec2());
        }
    }
}

// Returns the table to its state between rounds. It runs when the scheduled clearing falls due,
// and also directly when a round starts or a fresh table state arrives, so it has to work on a
// table that is already empty.
void VeviPlusGameView::clearTable() {
    // Marks the clearing as done, so that startGame does not clear a second time and take the new
    // round's bets with it.
    clearPending = false;
    for (Player* seat : players) seat->setReady(true);
    for (auto& box : listBoxBet)
        if (box) box->setValue(0);
    for (auto& item : listBonus) setShown(item.get(), false);
    for (auto& item : listVevi) setShown(item.get(), false);
    for (auto& item : listBgResult) setShown(item.get(), false);
    for (const auto* anims : {&listAnimWin, &listAnimLose, &listAnimDraw})
        for (auto& anim : *anims) setShown(anim.get(), false);
    if (nodeResult) nodeResult->removeAllChildren();
    clearCards();
    sortVectorPlayers();
    releaseSeatLayout();
}

// Detaches the cards from the layer and empties every hand. Both are needed: the lists keep their
// own references, and startGame counts the cards still listed as already dealt.
void VeviPlusGameView::clearCards() {
    if (nodeCard) nodeCard->removeAllChildren();
    for (Player* seat : players) seat->listCard.clear();
    // Players who left during the round can still hold cards, so their lists are emptied as well.
    for (Player* seat : leftPlayers)
        if (seat != nullptr) seat->listCard.clear();
    listCardDealer.clear();
}
