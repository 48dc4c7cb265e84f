// The table screen's chips in flight and the tips to the dealer.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "platform/StringUtil.h"
#include "table/Chip.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"

namespace {

// Ids compared with curGameId: the first two use dealerAnim as the dealer instead of dealerSprite,
// and for the third tipDealer returns before it touches money.
constexpr int kVevi2 = 1001;
constexpr int kVeviPlus = 1004;
constexpr int kBauCua = 8803;
constexpr int kTopZ = 2147483647;

// Takes the number from the given source when one is set, else from std::rand. The sign is dropped
// because % keeps it in C++: -7 % 20 is -7, which would shift a tip chip the other way.
int nextRandom(const std::function<int()>& source) {
    const int value = source ? source() : std::rand();
    return value < 0 ? -value : value;
}

}  // namespace

// Flight time is the distance at 1000 units per second, so 500 units take 0.5 s. The chip is not
// removed on arrival: it stays a child and stays in listChip, and keepVisible decides whether it
// can still be seen.
void GameView::flyChipToTable(engine::Vec2 from, engine::Vec2 to, long long amount, bool keepVisible,
                              std::function<void()> onArrival) {
    Chip* chip = Chip::createWithValue(amount);
    if (chip == nullptr) return;
    addChild(chip, 100);
    chip->setPosition(from);
    const float distance = from.distance(to);
    const float seconds = distance / 1000.f;
    engine::log("Khoang cach 2 diem:   %f  thoi gian:  %f", distance, seconds);
    engine::TreePtr<Chip> flying = chip;
    // onArrival runs before the visibility is set, so keepVisible has the last word on whether the
    // chip shows.
    auto arrive = [flying, keepVisible, onArrival]() {
        if (onArrival) onArrival();
        if (flying != nullptr) flying->setVisible(keepVisible);
    };
    // Equal end points give a duration of zero. Arrival is then handled inside this call, so
    // onArrival can run before the chip is in listChip.
    if (seconds <= 0.f)
        arrive();
    else
        chip->runAction(
            engine::Sequence::create(engine::MoveTo::create(seconds, to), engine::CallFunc::create(arrive)));
    listChip.push_back(chip);
}

// Lowers the seat's money at once, then plays three chips to the dealer, the amount over him and a
// thank-you bubble. A dropped amount, an unknown seat or a seat without a view ends the call
// before any money changes; a missing dealer costs just the animation.
void GameView::tipDealer(std::string name, long long amount) {
    if (amount <= 0) {
        engine::log("tip of %lld from %s dropped: not a positive amount", amount, name.c_str());
        return;
    }
    const int game = GamePlayManager::getInstance()->curGameId;
    if (game == kBauCua) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr || seat->playerView == nullptr) return;
    const bool vevi = game == kVevi2 || game == kVeviPlus;
    engine::Node* dealer = vevi ? static_cast<engine::Node*>(dealerAnim.get()) : dealerSprite.get();
    if (dealer == nullptr) {
        // The tip is made; only its animation has nowhere to go.
        engine::log("tip without a dealer on the table");
        seat->updateMoney(money::subSaturated(seat->money, amount), false);
        return;
    }
    dealer->stopAllActions();
    if (dealerLayer == nullptr) {
        engine::Node* layer = engine::Node::create();
        addChild(layer, 200);
        dealerLayer = layer;
    }
    // Removes the bubble of an earlier tip, so quick tips do not pile up bubbles. The chips and
    // the amount label are children of the screen itself and are not touched.
    dealerLayer->removeAllChildrenWithCleanup(true);

    const engine::Vec2 target = dealer->getPosition() - engine::Vec2(0, 50);
    const engine::Vec2 source = seat->playerView->getPosition();
    engine::Vec2 p0;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png");
        if (chip == nullptr) chip = engine::Sprite::create();
        const int r = nextRandom(randomSource) % 20;
        const engine::Vec2 start(source.x - r, source.y - 10.f * i);
        // The first chip's start serves the long relative move of all three, so they travel side
        // by side; the closing MoveTo brings each to the same target.
        if (i == 0) p0 = start;
        chip->setPosition(start);
        addChild(chip, kTopZ);
        const float fi = static_cast<float>(i);
        // A later chip waits longer but rises faster, so each ends its rise after 1 s. In all they
        // take 2.5, 2.4 and 2.3 s: the first is 1.0 + 0.1 + 0.2 + 0.4 + 0.8. The relative moves
        // leave the first chip at 50 - 15 - 50 = -15 in y from the target, and MoveTo closes the
        // gap.
        chip->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.15f * fi),
            engine::EaseElasticOut::create(engine::MoveBy::create(1.0f - 0.15f * fi, engine::Vec2(0, 50)), 0.3f),
            engine::DelayTime::create(0.05f * fi + 0.1f), engine::MoveBy::create(0.2f, engine::Vec2(0, -15)),
            engine::EaseOut::create(engine::MoveBy::create(0.4f, target - p0 - engine::Vec2(0, 50)), 1.5f),
            engine::EaseElasticIn::create(engine::MoveTo::create(0.8f - 0.15f * fi, target), 0.3f),
            engine::RemoveSelf::create()));
    }
    // The Show table lowers its own per-seat stack in its tip handler.
    seat->updateMoney(money::subSaturated(seat->money, amount), false);

    engine::TreePtr<engine::Node> tipDealerNode = dealer;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::CallFunc::create([this, tipDealerNode, vevi, name, amount]() {
            // The dealer is tested again because 2 s have passed; without him neither the amount
            // nor the thanks appear. Name and amount were captured by value, so the seat itself is
            // not needed any more.
            engine::Node* at = tipDealerNode.get();
            if (at == nullptr) return;
            const engine::Vec2 p = at->getPosition();
            // Over the animated dealer the label stands 10 below his top edge, reckoned from half
            // his height; over the sprite it stands a fixed 15 - 10 = 5 above his position.
            const engine::Vec2 labelAt =
                vevi ? engine::Vec2(p.x, p.y + at->getContentSize().height / 2 - 10) : engine::Vec2(p.x, p.y + 15 - 10);
            char text[32];
            std::snprintf(text, sizeof text, "%lld", amount);
            engine::Label* label = engine::Label::createWithBMFont(res::FONTS_POSITIVE_FONT_FNT, text);
            label->setPosition(labelAt);
            label->setScale(0.3f);
            addChild(label, kTopZ);
            label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.6f),
                                                      engine::DelayTime::create(4.5f), engine::RemoveSelf::create()));
            runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                               engine::CallFunc::create([this, name]() { showTipsThanks(name); })));
        })));
}

// Picks the dealer and makes dealerLayer again instead of taking them from tipDealer, because it
// runs on a later timer.
void GameView::showTipsThanks(std::string name) {
    const bool vevi =
        GamePlayManager::getInstance()->curGameId == kVevi2 || GamePlayManager::getInstance()->curGameId == kVeviPlus;
    engine::Node* dealer = vevi ? static_cast<engine::Node*>(dealerAnim.get()) : dealerSprite.get();
    if (dealer == nullptr) return;
    if (dealerLayer == nullptr) {
        engine::Node* layer = engine::Node::create();
        addChild(layer, 200);
        dealerLayer = layer;
    }
    // Gives 1 to 7, the ending of the config key: a draw of 9 gives 9 % 7 + 1 = 3, so
    // "tip_thanks_3".
    const int n = nextRandom(randomSource) % 7 + 1;
    const std::string thanks = ConfigLoader::getInstance()->CFS("tip_thanks_" + std::to_string(n));
    const std::string text = name + ", " + thanks;

    engine::Scale9Sprite* bubble = engine::Scale9Sprite::create("img/game/bubble_chat.png");
    bubble->setFlippedX(true);
    bubble->setFlippedY(true);
    bubble->setAnchorPoint(engine::Vec2(0.4f, 0.f));
    engine::Label* label = engine::Label::createWithTTF(text, res::FONTS_ZAWGYI_ONE_TTF, 30.f, engine::Size::ZERO,
                                                        engine::TextHAlignment::CENTER);
    label->setScale(0.7f);
    label->setMaxLineWidth(300);
    label->setTextColor(engine::Color4B::BLACK);
    // Measured after the line width is set, so that wrapped lines count. The content size ignores
    // the label's own scale, hence the 0.7 below: a text of 200 x 40 gives a bubble of 180 x 78.
    const engine::Size textSize = label->getContentSize();
    bubble->setPreferredSize(engine::Size(textSize.width * 0.7f + 40, textSize.height * 0.7f + 50));
    const engine::Size size = bubble->getContentSize();
    label->setPosition(engine::Vec2(size.width / 2, size.height * 0.4f));
    bubble->addChild(label);
    bubble->setPosition(dealer->getPosition() - engine::Vec2(30, 110));
    dealerLayer->addChild(bubble);
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), engine::RemoveSelf::create()));
}
