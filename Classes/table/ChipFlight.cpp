/*
 * Launches three chip sprites together, each with its own action sequence whose delays are
 * staggered by chip number. The callbacks are steps inside the sequences of the chips chosen in
 * the style, and each sprite removes itself at the end.
 */
#include "table/ChipFlight.h"

#include <cstdlib>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

// 0..n-1 from the source (rand() without one), whatever its sign.
int draw(const std::function<int()>& random, int n) {
    const int r = random ? random() : std::rand();
    // The second remainder brings negative input into range: with n = 20, -7 stays -7, becomes 13
    // and remains 13, while 27 gives 7, then 27, then 7.
    return ((r % n) + n) % n;
}

}  // namespace

void ChipFlight::flyThree(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, const ChipFlightStyle& style,
                          const std::function<int()>& random, std::function<void()> onDrop,
                          std::function<void()> onLand) {
    if (layer == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        auto* chip = engine::Sprite::create(style.picture);
        if (chip == nullptr) {
            if (i == style.landChip && onLand) onLand();
            continue;
        }
        const float k = static_cast<float>(i);
        chip->setName("chip");
        chip->setPosition(engine::Vec2(from.x - static_cast<float>(draw(random, 20)), from.y - 10.f * k));
        chip->setVisible(style.visible);
        layer->addChild(chip, style.z);
        // Runs beside the main sequence. It draws from random after the start position, so a
        // repeatable source gives the same flight only if this order is kept.
        if (style.turn) chip->runAction(engine::RotateBy::create(0.001f, static_cast<float>(draw(random, 21) - 10)));
        // The steps add up to 2.5 - 0.1k seconds, callbacks aside: chip 0 lands at 2.5, chip 1 at
        // 2.4 and chip 2 at 2.3.
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(0.15f * k),
            engine::EaseElasticOut::create(engine::MoveBy::create(1.f - 0.15f * k, engine::Vec2(0.f, style.rise)), 0.3f),
            engine::DelayTime::create(0.05f * k + 0.1f),
            engine::MoveBy::create(0.2f, engine::Vec2(0.f, -15.f)),
        };
        if (i == style.dropChip && onDrop) steps.push_back(engine::CallFunc::create(onDrop));
        if (style.approachByOffset)
            steps.push_back(engine::EaseOut::create(engine::MoveBy::create(0.4f, style.approach), 1.5f));
        else
            steps.push_back(engine::EaseOut::create(engine::MoveTo::create(0.4f, to - style.approach), 1.5f));
        steps.push_back(engine::EaseElasticIn::create(engine::MoveTo::create(0.8f - 0.15f * k, to), style.landPeriod));
        if (i == style.landChip && onLand) steps.push_back(engine::CallFunc::create(onLand));
        steps.push_back(engine::RemoveSelf::create());
        chip->runAction(engine::Sequence::create(steps));
    }
}
