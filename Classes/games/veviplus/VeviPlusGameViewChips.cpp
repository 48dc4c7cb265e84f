// The chip payments between the seats and the dealer: three chips a flight,
// whatever the amount.
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "platform/SoundManager.h"
#include "table/PlayerView.h"

namespace {

int nextRandom(const std::function<int()>& source) {
    const int r = source ? source() : std::rand();
    return r < 0 ? -(r % 1000) : r;
}

engine::Vec2 seatPoint(Player* seat) {
    PlayerView* view = seat != nullptr ? seat->playerView.get() : nullptr;
    return view != nullptr ? view->getPosition() : engine::Vec2::ZERO;
}

// Three chips from from to to; chip 1 runs onLand as it lands.
void flyThree(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, const std::function<int()>& random,
              const std::function<void()>& onLand) {
    if (layer == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        auto* chip = engine::Sprite::create("img/game/vevi2/icChipBet.png");
        if (chip == nullptr) {
            if (i == 1 && onLand) onLand();
            continue;
        }
        chip->setName("chip");
        chip->setPosition(engine::Vec2(from.x - static_cast<float>(nextRandom(random) % 20), from.y - 10.f * k));
        layer->addChild(chip, 110);
        chip->runAction(engine::RotateBy::create(0.001f, static_cast<float>(nextRandom(random) % 21 - 10)));
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(0.15f * k),
            engine::EaseElasticOut::create(engine::MoveBy::create(1.f - 0.15f * k, engine::Vec2(0.f, 5.f)), 0.3f),
            engine::DelayTime::create(0.05f * k + 0.1f),
            engine::MoveBy::create(0.2f, engine::Vec2(0.f, -15.f)),
            engine::EaseOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0.f, 30.f)), 1.5f),
            engine::EaseElasticIn::create(engine::MoveTo::create(0.8f - 0.15f * k, to), 1.5f),
        };
        if (i == 1 && onLand) steps.push_back(engine::CallFunc::create(onLand));
        steps.push_back(engine::RemoveSelf::create());
        chip->runAction(engine::Sequence::create(steps));
    }
}

}  // namespace

void VeviPlusGameView::payMoreChipForDealer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const engine::Vec2 dealer =
        (dealerAnimation != nullptr ? dealerAnimation->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 40.f);
    showEffectWhenFinish(getPosDynamic(getViewPos(), getIndexOf(seat)), amount);
    flyThree(nodeChip.get(), seatPoint(seat), dealer, randomSource, nullptr);
    SoundManager::playSFX("sounds/bet.mp3");
}

void VeviPlusGameView::payMoreChipForPlayer(std::string name, long long amount) {
    if (name == kDealerName) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    const engine::Vec2 dealer =
        (dealerAnimation != nullptr ? dealerAnimation->getPosition() : engine::Vec2::ZERO) - engine::Vec2(0.f, 40.f);
    // The seat is looked up again by name on landing: the player may have left.
    const engine::TreePtr<engine::Node> self(this);
    flyThree(nodeChip.get(), dealer, seatPoint(seat), randomSource, [self, name, amount]() {
        auto* view = dynamic_cast<VeviPlusGameView*>(self.get());
        if (view == nullptr) return;
        if (Player* now = view->getPlayer(name))
            view->showEffectWhenFinish(view->getPosDynamic(view->getViewPos(), view->getIndexOf(now)), amount);
        SoundManager::playSFX("sounds/bet.mp3");
    });
}
