/*
 * Runs the squeeze from the first card shown to its removal. open() builds the overlay as one tree
 * and keeps pointers to the parts that change later. A drag then goes through touchBegan(),
 * touchMoved() and touchEnded(), which share cardTop, isOpenCard and isSlideCard, while addCard()
 * slips a third card under the cover. Button taps, the end of the countdown and the uncovering
 * reach the table through hooks. _serial counts the openings, so a tap or a held finger left over
 * from an earlier squeeze cannot act on the current one.
 */
#include "table/CardSqueeze.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "social/InvitePlayerView.h"
#include "table/GameView.h"
#include "table/InfoUserView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/SqueezeRules.h"
#include "ui/Avatar.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// The squeeze's buttons are null while it is closed or when their picture did not load; such a
// node is skipped.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// Returns null when the picture cannot be loaded, so callers check the result. The width follows
// the window (1600 wide gives 250 / 1280 * 1600 = 312.5), while the height is 1.3 times the
// picture's own, read before the button is resized. Order 3 puts it above the cards, the badge and
// the hand.
engine::ui::Button* squeezeButton(engine::Node* parent, const char* image, const std::string& label, engine::Vec2 at) {
    auto* button = engine::ui::Button::create(image);
    if (button == nullptr) return nullptr;
    const engine::Size own = button->getContentSize();
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(250.f / 1280.f * window().width, own.height * 1.3f));
    button->setPosition(at);
    parent->addChild(button, 3);
    if (engine::Label* name = Util::addButtonName(button, label, 35, "fonts/Zawgyi_One.ttf")) name->enableBold();
    return button;
}

Card* bigCard(int code) {
    Card* card = Card::create(Card::kDefaultScale);
    // The scale is relative to the base scale, so the node ends at 3.7 * 0.67, about 2.48.
    // addCard() uses the same factor for the drawn card, and the two must stay equal.
    card->setScale(3.7f, false);
    card->setTextureWithCode(code);
    return card;
}

}  // namespace

// open() and close() leave this lock alone, so the table has to pair the locking and unlocking
// calls itself. Seats without a view or an avatar are skipped.
void CardSqueeze::lockAvatars(GameView* table, bool locked) {
    if (table == nullptr) return;
    for (Player* seat : table->players)
        if (seat->playerView && seat->playerView->avatar != nullptr)
            seat->playerView->avatar->setAvtTouchEnabled(!locked);
}

// The arguments are checked before close() runs, so a refused call leaves a squeeze that is
// already open untouched.
bool CardSqueeze::open(GameView* table, const std::vector<int>& codes, int seconds, const Labels& labels) {
    const int n = static_cast<int>(codes.size());
    if (table == nullptr || n < 2 || n > 3) {
        engine::log("squeeze not opened: %d card codes", n);
        return false;
    }
    close();
    if (InfoUserView* info = InfoUserView::getInstance()) info->onClose(nullptr);
    if (table->invitePopup) {
        table->invitePopup->removeFromParent();
        table->invitePopup = nullptr;
    }

    // A new number makes button callbacks and touches that carry an earlier one fail their
    // comparison.
    ++_serial;
    isSlideCard = true;
    isOpenCard = false;
    timeSelectCard = std::max(seconds, 0);
    auto* overlay = engine::Node::create();
    table->addChild(overlay, 1300);
    // From here on isOpen() is true.
    nodeSelectCard = overlay;

    const engine::Size w = window();
    const engine::Size cover(2 * w.width, 2 * w.height);
    if (auto* shade = engine::ui::Button::create("img/bkg_black.png")) {
        shade->setScale9Enabled(true);
        shade->setContentSize(cover);
        shade->setPosition(engine::Vec2());
        shade->setEnabled(false);
        overlay->addChild(shade);
    }
    for (int i = 0; i < 2; ++i) {
        if (auto* shade = engine::Scale9Sprite::create("img/bkg_black.png")) {
            shade->setPreferredSize(cover);
            shade->setPosition(engine::Vec2());
            overlay->addChild(shade);
        }
    }

    // The countdown badge with its ring.
    engine::TreePtr<engine::Label> number;
    if (auto* badge = engine::Scale9Sprite::create("img/game/vevi2/bg_time_select.png")) {
        badge->setPosition(engine::Vec2(0.08f * w.width, 0.145f * w.height));
        overlay->addChild(badge, 2);
        bgTimeSelect = badge;
        const engine::Size size = badge->getContentSize();
        auto* label = engine::Label::createWithTTF(std::to_string(timeSelectCard), "fonts/digital.ttf", 65);
        label->enableBold();
        label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        badge->addChild(label);
        // Kept for the countdown below. It stays null when the badge picture is missing, and the
        // seconds are then still counted, only not shown.
        number = label;
        if (auto* ringPicture = engine::Sprite::create("img/game/vevi2/bord_select.png")) {
            auto* ring = engine::ProgressTimer::create(ringPicture);
            ring->setType(engine::ProgressTimer::Type::RADIAL);
            ring->setReverseDirection(true);
            ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            ring->setPosition(engine::Vec2(size.width / 2 - 18, size.height / 2 - 18));
            ring->setPercentage(100.f);
            badge->addChild(ring, -1);
            // The ring empties by its own action over the same number of seconds; it does not read
            // timeSelectCard.
            ring->runAction(engine::ProgressFromTo::create(static_cast<float>(timeSelectCard), 100.f, 0.f));
        }
        badge->setScale(1.2f);
    }

    // The large cards: with three codes the first lies open on the left and
    // the second covers the third; the covering card last.
    listCardSelect.clear();
    // Codes {a, b} put b here and a on the cover. Codes {a, b, c} put a at i = 1 and c at i = 2,
    // and b becomes the cover. With the cover added, the list holds n cards.
    for (int i = 1; i <= n - 1; ++i) {
        Card* card = bigCard(codes[static_cast<size_t>(n == 3 && i == 1 ? 0 : i)]);
        card->setPosition(engine::Vec2(w.width * SqueezeRules::cardX(n, i), 0.63f * w.height));
        overlay->addChild(card);
        card->setCardSlideNormal();
        listCardSelect.emplace_back(card);
    }
    Card* top = bigCard(codes[static_cast<size_t>(n - 2)]);
    // The cover sits 10 units left of and below its place, and touchEnded() brings it back with
    // the same offset. Order 1 keeps it above the cards at order 0 and below the hand at 2.
    top->setPosition(engine::Vec2(w.width * SqueezeRules::coverX(n) - 10, 0.63f * w.height - 10));
    overlay->addChild(top, 1);
    top->setCardSlideTop();
    cardTop = top;
    listCardSelect.emplace_back(top);

    const float x0 = n < 3 ? 0.5f : 0.35f;
    if (auto* hand = engine::SkeletonAnimation::createWithJsonFile("animation/velmarosti/hand/hand.json",
                                                                   "animation/velmarosti/hand/hand.atlas")) {
        hand->setAnimation(0, "animation", true);
        // Two codes put the hand at 0.5 of the width, three at 0.28 + 0.35 = 0.63.
        hand->setPosition(engine::Vec2(w.width * (static_cast<float>(n - 2) * 0.28f + x0), 0.34f * w.height));
        overlay->addChild(hand, 2);
        handAnimation = hand;
    }

    btnDraw = squeezeButton(overlay, "img/popups/base/btn_green.png", labels.draw,
                            engine::Vec2(0.37f * w.width, 0.11f * w.height));
    btnNotDraw = squeezeButton(overlay, "img/popups/base/btn_orange.png", labels.notDraw,
                               engine::Vec2(0.63f * w.width, 0.11f * w.height));
    btnFinish = squeezeButton(overlay, "img/popups/base/btn_purple.png", labels.finish,
                              engine::Vec2(0.5f * w.width, 0.11f * w.height));
    if (btnDraw) btnDraw->setName(names.draw);
    if (btnNotDraw) btnNotDraw->setName(names.notDraw);
    if (btnFinish) {
        btnFinish->setName(names.finish);
        // The finish button takes the size of the no-draw button, whatever its own picture
        // measures. It stays hidden until addCard() swaps it in for the other two.
        if (btnNotDraw) btnFinish->setContentSize(btnNotDraw->getContentSize());
        btnFinish->setVisible(false);
    }
    // The hooks run only while this overlay is the open one.
    const uint32_t serial = _serial;
    // The hook is passed as a pointer to member and read from hooks at the moment of the call, so
    // a table may set or replace it after open(); an empty one is skipped.
    auto guarded = [this, serial](std::function<void()> Hooks::*hook) {
        return [this, serial, hook](engine::Ref*) {
            if (!isOpen() || serial != _serial) return;
            if (const std::function<void()>& fn = hooks.*hook) fn();
        };
    };
    if (btnDraw) btnDraw->addClickEventListener(guarded(&Hooks::onDraw));
    if (btnNotDraw) btnNotDraw->addClickEventListener(guarded(&Hooks::onNotDraw));
    if (btnFinish) btnFinish->addClickEventListener(guarded(&Hooks::onFinish));

    // The countdown is an action on the overlay: closing the overlay ends it.
    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this, number, timeUp = guarded(&Hooks::onTimeUp)] {
            timeSelectCard = std::max(timeSelectCard - 1, 0);
            if (number) number->setString(std::to_string(timeSelectCard));
            // Last step, because the hook may close the squeeze and thereby end this action. With
            // 3 seconds the label shows 2, 1, 0 and the hook runs at the third tick. The action
            // repeats, so the hook runs again every second until the squeeze is closed.
            if (timeSelectCard < 1) timeUp(nullptr);
        }))));
    return true;
}

// The fields are reset even when the overlay is already gone. timeSelectCard, the hooks and
// _serial keep their values; late callbacks are stopped by isOpen().
void CardSqueeze::close() {
    if (engine::Node* overlay = nodeSelectCard.get()) {
        overlay->stopAllActions();
        overlay->removeAllChildren();
        overlay->removeFromParent();
    }
    nodeSelectCard = nullptr;
    cardTop = nullptr;
    bgTimeSelect = nullptr;
    handAnimation = nullptr;
    btnDraw = nullptr;
    btnNotDraw = nullptr;
    btnFinish = nullptr;
    listCardSelect.clear();
    isSlideCard = false;
    isOpenCard = false;
}

// While the squeeze is closed this returns at once, and code is not appended to codes either.
void CardSqueeze::addCard(std::vector<int>& codes, int code) {
    if (!isOpen()) return;
    // An earlier uncovering cleared this; setting it lets touchEnded() send the cover home again.
    isSlideCard = true;
    if (handAnimation) handAnimation->setOpacity(0);
    setShown(btnFinish.get(), true);
    setShown(btnDraw.get(), false);
    setShown(btnNotDraw.get(), false);
    const engine::Size w = window();
    for (size_t j = 0; j < listCardSelect.size(); ++j) {
        Card* card = listCardSelect[j].get();
        // Two cards go to 0.35 and 0.65 of the width. The cover is second in the list, so it waits
        // at 0.65, where the new card arrives.
        card->setPosition(engine::Vec2(w.width * (0.3f * static_cast<float>(j) + 0.35f), 0.63f * w.height));
        card->setCardSlideTop();
    }
    codes.push_back(code);
    Card* fresh = Card::create(Card::kDefaultScale);
    fresh->setScale(3.7f, false);
    fresh->setPosition(engine::Vec2(0.65f * w.width, 900));
    // No order is given, so the card lies below the cover. It shows its back until the move has
    // ended.
    nodeSelectCard->addChild(fresh);
    // Listed before it arrives, so an uncovering during the move spreads this card too. Until the
    // swap below the list reads card, cover, new card.
    listCardSelect.emplace_back(fresh);
    // The card's own action: it ends with the overlay, so the card is there.
    fresh->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(0.5f, engine::Vec2(0.65f * w.width, 0.63f * w.height)), 1.5f),
        engine::CallFunc::create([this, fresh, code, w] {
            fresh->setTextureWithCode(code);
            fresh->setCardSlideNormal();
            // Uncovered during the arrival: the cards are spread already.
            if (isOpenCard) return;
            // Gives the cover the same 10 unit offset that open() uses, now that a card lies under
            // it.
            if (cardTop) cardTop->setPosition(cardTop->getPosition() - engine::Vec2(10, 10));
            if (handAnimation) {
                handAnimation->setPosition(engine::Vec2(0.66f * w.width, 0.34f * w.height));
                handAnimation->setOpacity(255);
            }
            // The new card comes before the covering card.
            if (listCardSelect.size() >= 3) std::swap(listCardSelect[1], listCardSelect[2]);
        })));
}

// Returns true only for a touch on the cover, which is tested in the card's own coordinates.
// posTouchBegan is written even when the touch is not claimed.
bool CardSqueeze::touchBegan(engine::Vec2 location) {
    if (!isOpen() || !cardTop) return false;
    posTouchBegan = location;
    if (!cardTop->isTouched(cardTop->convertToNodeSpace(location))) return false;
    _touchSerial = _serial;
    // Lets the new drag move the cover again after an uncovering, so onUncovered can run once for
    // each claimed touch.
    isOpenCard = false;
    if (handAnimation) handAnimation->setOpacity(0);
    return true;
}

void CardSqueeze::touchMoved(engine::Vec2 delta, int codeCount) {
    if (!isOpen() || !cardTop) {
        // Runs for every further move of the finger, not just the first, so the hook must bear
        // repeated calls.
        if (hooks.onMovedAfterClose) hooks.onMovedAfterClose();
        return;
    }
    // A finger that began on an earlier squeeze moves nothing of this one.
    if (isOpenCard || _touchSerial != _serial) return;
    const engine::Vec2 to = cardTop->getPosition() + delta;
    cardTop->setPosition(to);
    posTouchBegan = to;
    // Until the cover has left its box, a move does nothing but shift it. The test uses the
    // cover's position, not the finger's.
    if (!SqueezeRules::uncovered(codeCount, to.x, to.y)) return;
    SoundManager::playSFX("sounds/card_flip_1.mp3");
    const engine::Size w = window();
    const int cards = static_cast<int>(listCardSelect.size());
    for (int j = 0; j < cards; ++j) {
        Card* card = listCardSelect[static_cast<size_t>(j)].get();
        const engine::Vec2 spread(w.width * SqueezeRules::spreadX(cards, j), 0.63f * w.height);
        // The action belongs to the card it captures, so the plain pointer is not used after the
        // card has gone.
        card->runAction(engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.5f, spread), 1.5f),
                                                 engine::CallFunc::create([card] { card->setCardSlideTop(); })));
    }
    // Set so that further moves of the same finger no longer drag the cover while it spreads;
    // clearing isSlideCard keeps touchEnded() from pulling it back.
    isOpenCard = true;
    isSlideCard = false;
    // Called last, so the table finds both flags updated and the spreading already started.
    if (hooks.onUncovered) hooks.onUncovered();
}

// Sends the cover home only if it was not pushed out and the finger began on this squeeze. In a
// window 720 high its home is at 0.63 * 720 - 10 = 443.6.
void CardSqueeze::touchEnded(int codeCount) {
    if (!isOpen() || !cardTop || !isSlideCard || _touchSerial != _serial) return;
    const engine::Size w = window();
    const engine::Vec2 home(w.width * SqueezeRules::returnX(codeCount) - 10, 0.63f * w.height - 10);
    cardTop->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5f, home), 1.5f));
}
