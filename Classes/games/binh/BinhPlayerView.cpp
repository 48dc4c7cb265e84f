/*
 * Plays a seat's money change as a flight of pictures and puts the count at a chosen point of that
 * flight. updateMoney breaks the change into amounts, gathers one picture for each on a single
 * stack node and moves that node as a whole. The base class's money display is not called there:
 * effectLigtAvatar calls it later, from the stack's own action sequence, and only if the shown
 * figure still matches.
 */
#include "games/binh/BinhPlayerView.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/binh/rules/BinhTableRules.h"
#include "platform/SoundManager.h"
#include "ui/Avatar.h"

BinhPlayerView* BinhPlayerView::create() {
    auto* view = new BinhPlayerView();
    // Setup runs outside the constructor so that a failure can be returned as null. The object is
    // not in the autorelease pool yet, so it is deleted directly.
    if (!view->init() || !view->build()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

std::vector<int64_t> BinhPlayerView::getListMoney(int64_t change) { return BinhTableRules::getListMoney(change); }

std::string BinhPlayerView::getMoneyFileName(int64_t amount) { return BinhTableRules::getMoneyFileName(amount); }

void BinhPlayerView::updatePlayerAvata(std::string name) {
    PlayerView::updatePlayerAvata(name);
    if (avatar != nullptr) avatar->setScale(0.9f);
}

void BinhPlayerView::updateMoney(long long newMoney, long long oldMoney, bool effect) {
    // Wrapping subtraction is defined on unsigned values; a change that
    // large only picks pictures.
    const int64_t change = static_cast<int64_t>(static_cast<uint64_t>(newMoney) - static_cast<uint64_t>(oldMoney));
    if (change == 0) return;
    auto* stack = engine::Node::create();
    const std::vector<int64_t> series = BinhTableRules::getListMoney(change);
    // The lowest 64-bit value has no positive counterpart, so negating it would overflow; the
    // largest value stands in for it.
    int64_t rest = change < 0 ? (change == INT64_MIN ? INT64_MAX : -change) : change;
    auto draw = [this](int span, int low) {
        const int r = randomSource ? randomSource() : std::rand();
        // Folds a negative remainder back into range, since randomSource may return less than
        // zero. For draw(60, -30) the result lies in -30 to 29: -7 leaves -7, becomes 53, and
        // gives 23.
        return low + (r % span + span) % span;
    };
    for (size_t i = 0; i < series.size() && rest >= 1; ++i) {
        const int64_t a = series[i];
        // Takes each amount as often as it fits before going on to the next. With amounts 500 and
        // 100, a change of 700 gives one 500 and two 100s. Amounts must be above zero, or rest
        // would not shrink and the loop would not end.
        while (rest >= a) {
            const std::string file = "img/game/maubinh/money/" + getMoneyFileName(a) + ".png";
            if (engine::Sprite* picture = engine::Sprite::create(file)) {
                const float x = static_cast<float>(draw(60, -30));
                const float y = static_cast<float>(draw(60, -30));
                picture->setPosition(engine::Vec2(x, y));
                picture->setRotation(static_cast<float>(draw(120, -60)));
                picture->setName("money_" + getMoneyFileName(a));
                // Amounts earlier in the series get a higher z-order, 100, then 99 and so on, and
                // so lie on top.
                stack->addChild(picture, 100 - static_cast<int>(i));
            }
            // Subtracted even when the picture could not be loaded; otherwise a missing image
            // would keep the loop running forever.
            rest -= a;
        }
    }
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The stack is a child of the seat, so the table's middle has to be expressed in the seat's
    // coordinates.
    const engine::Vec2 middle = convertToNodeSpace(engine::Vec2(win.width / 2.f, win.height / 2.f));
    const bool loss = change < 0;
    const engine::Vec2 start = loss ? engine::Vec2::ZERO : middle;
    const engine::Vec2 target = loss ? middle : engine::Vec2::ZERO;
    stack->setName("binh.moneyStack");
    // Lets the fades run on the stack reach its pictures.
    stack->setCascadeOpacityEnabled(true);
    stack->setPosition(start);
    addChild(stack);
    stack->setVisible(true);
    stack->setOpacity(0);
    auto* flight = engine::EaseIn::create(engine::MoveTo::create(0.5f, target), 1.5f);
    // The count and glow land with the stack unless another figure is on
    // show by then (a table snapshot's money, a later change): a late count
    // would put the old figure back.
    auto* light = engine::CallFunc::create([this, newMoney, oldMoney, effect] {
        // A negative balance is compared as 0, so a newMoney of -200 matches a shown 0.
        if (getShownMoney() == (newMoney < 0 ? 0 : newMoney)) effectLigtAvatar(newMoney, oldMoney, effect);
    });
    if (loss) {
        SoundManager::playSFX("sounds/bet.mp3");
        // On a loss the count starts at once and the pictures follow for 1.5 s. On a gain it waits
        // for the flight: 1.6 s delay, 0.5 s fade in and 0.5 s move put it at 2.6 s.
        stack->runAction(engine::Sequence::create(light, engine::FadeIn::create(0.5f), flight,
                                                  engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    } else {
        stack->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.6f), engine::CallFunc::create([] { SoundManager::playSFX("sounds/bet.mp3"); }),
            engine::FadeIn::create(0.5f), flight, engine::Spawn::create(engine::FadeOut::create(0.5f), light),
            engine::RemoveSelf::create()));
    }
}

void BinhPlayerView::effectLigtAvatar(long long newMoney, long long oldMoney, bool effect) {
    // The class name is needed: a plain updateMoney call would come back to the override above and
    // launch another stack.
    PlayerView::updateMoney(newMoney, oldMoney, effect);
    engine::SkeletonAnimation* glow = engine::SkeletonAnimation::createWithJsonFile(
        "animation/maubinh/win/skeleton.json", "animation/maubinh/win/skeleton.atlas", 1.f);
    // The count is already under way, so a missing animation costs just the light.
    if (glow == nullptr) return;
    glow->setName("binh.light");
    glow->setScale(1.4f);
    const engine::Vec2 at = avatar != nullptr ? avatar->getPosition() : engine::Vec2::ZERO;
    glow->setPosition(at - engine::Vec2(7.f, 210.f));
    addChild(glow, 2147483647);
    glow->setAnimation(0, "animation", false);
    glow->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::RemoveSelf::create()));
}
