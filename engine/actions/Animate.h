#pragma once
// Plays an Animation on a Sprite: the frame shown at progress t is frame
// floor(frames x (t x loops mod 1)), the last one at the very end. When it
// stops (at its end or stopped early) and the animation asks for it, the
// sprite gets back the frame it showed when the action started; inside a
// RepeatForever that happens at the end of every loop. On a target that is
// not a Sprite it only keeps time (logged once).

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // A null animation plays as an empty one (logged once).
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    // The frame index last shown; -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Animate() = default;

private:
    void setOriginalFrame(SpriteFrame* frame);

    Animation* _animation = nullptr;  // retained
    Sprite* _sprite = nullptr;
    SpriteFrame* _originalFrame = nullptr;  // retained while running
    int _currentFrame = -1;
};

}  // namespace engine
