/*
 * Turns action progress into frame changes on a sprite. create() fixes the length from the
 * animation's duration and loop count, startWithTarget() finds the sprite and saves its current
 * frame if it must come back, update() picks a frame index from the progress, and stop() puts the
 * saved frame back and lets go of the sprite. The animation and the saved frame are retained here,
 * the sprite is not.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Absorbs float rounding of summed frame times at frame boundaries.
constexpr float FRAME_EPS = 1e-4f;

}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logOnce("Animate.nullAnimation", "Animate: no animation given");
        animation = Animation::create();
        if (!animation) return nullptr;
    }
    auto* action = new (std::nothrow) Animate();
    if (!action) return nullptr;
    animation->retain();
    action->_animation = animation;
    const unsigned int loops = std::max(1u, animation->getLoops());
    action->initWithDuration(animation->getDuration() * static_cast<float>(loops));
    action->autorelease();
    return action;
}

Animate::~Animate() {
    setOriginalFrame(nullptr);
    if (_animation) _animation->release();
}

void Animate::setOriginalFrame(SpriteFrame* frame) {
    if (frame == _originalFrame) return;
    // Retain comes before release, and passing nullptr just drops the saved frame.
    if (frame) frame->retain();
    if (_originalFrame) _originalFrame->release();
    _originalFrame = frame;
}

Animate* Animate::clone() const { return create(_animation->clone()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
    // The factory takes no restore flag, so it is copied separately below.
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    if (reversed) reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite) logOnce("Animate.target", "Animate: the target is not a sprite");
    setOriginalFrame(_sprite && _animation->getRestoreOriginalFrame() ? _sprite->getSpriteFrame() : nullptr);
    // No frame has index -1, so the first update sets one even if it is frame 0.
    _currentFrame = -1;
}

void Animate::stop() {
    // Must run before the saved frame and the sprite pointer are cleared below.
    if (_sprite && _originalFrame && _animation->getRestoreOriginalFrame()) _sprite->setSpriteFrame(_originalFrame);
    setOriginalFrame(nullptr);
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float time) {
    const std::vector<SpriteFrame*>& frames = _animation->getFrames();
    if (frames.empty() || !_sprite) return;
    const float loops = static_cast<float>(std::max(1u, _animation->getLoops()));
    const float count = static_cast<float>(frames.size());
    float index = 0.f;
    // Wrapping at the end would show frame 0 again.
    if (time >= 1.f) {
        index = count - 1.f;
    } else {
        const float u = std::max(0.f, time) * loops;
        // With 4 frames and 2 loops, time 0.625 gives u = 1.25, inLoop = 0.25 and index 1. If the
        // epsilon lifts u into the next loop, inLoop is slightly negative, hence the clamp to 0
        // below.
        const float inLoop = u - std::floor(u + FRAME_EPS);
        index = std::floor(std::max(0.f, inLoop) * count + FRAME_EPS);
    }
    const int frame = static_cast<int>(std::min(count - 1.f, std::max(0.f, index)));
    if (frame == _currentFrame) return;
    _currentFrame = frame;
    _sprite->setSpriteFrame(frames[static_cast<size_t>(frame)]);
}

}  // namespace engine
