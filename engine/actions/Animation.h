#pragma once
// A frame animation: sprite frames shown one after another, delayPerUnit
// seconds each, played `loops` times (0 is taken as 1). Whether the sprite
// gets its original frame back when an Animate of it stops is the
// animation's choice; it defaults to true.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.f,
                                             unsigned int loops = 1);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture as a frame; a missing file adds nothing (the cache logs
    // it once).
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }

    // Negative or NaN is taken as 0.
    void setDelayPerUnit(float delay);
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    // One loop: frames x delay per unit.
    float getDuration() const;
    float getTotalDelayUnits() const { return static_cast<float>(_frames.size()); }

    // Autoreleased copy sharing the frames.
    Animation* clone() const;

protected:
    Animation() = default;

private:
    std::vector<SpriteFrame*> _frames;  // retained
    float _delayPerUnit = 0.f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = true;
};

}  // namespace engine
