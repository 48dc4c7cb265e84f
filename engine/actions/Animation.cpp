/*
 * Holds the frame list and timing that an Animate reads while it plays. Frames come in through
 * addSpriteFrame(), which takes one reference per list entry, and the destructor gives those back.
 * Factories and clone() return autoreleased objects, so a caller that keeps one must retain it.
 */
#include "engine/actions/Animation.h"

#include <cmath>
#include <new>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    if (animation) animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : _frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // A frame added twice is retained twice, matching the destructor's release per entry.
    frame->retain();
    _frames.push_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

// Infinity also becomes 0, so the duration stays finite.
void Animation::setDelayPerUnit(float delay) { _delayPerUnit = std::isfinite(delay) && delay > 0.f ? delay : 0.f; }

// 8 frames at 0.125 s give 1 s; loops are left out, and Animate::create multiplies by them.
float Animation::getDuration() const { return static_cast<float>(_frames.size()) * _delayPerUnit; }

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(_frames, _delayPerUnit, _loops);
    if (copy) copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

}  // namespace engine
