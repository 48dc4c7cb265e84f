#pragma once
// One animation set or queued on a track of a SkeletonAnimation. The skeleton
// owns it: a pointer stays valid while the entry is current or queued, and
// inside the listener calls about it; afterwards it must not be used.

#include <functional>
#include <string>

namespace engine {

class SkeletonAnimation;
class TrackEntry;

using TrackEntryListener = std::function<void(TrackEntry*)>;

class TrackEntry {
public:
    int getTrackIndex() const { return _trackIndex; }
    const std::string& getAnimationName() const { return _animationName; }
    // One pass of the animation, in seconds.
    float getAnimationDuration() const { return _duration; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds played since the entry started (after its delay).
    float getTrackTime() const { return static_cast<float>(_trackTime); }
    // Seconds still to wait before it plays (current entries), or its start
    // time measured on the previous entry's track time (queued entries).
    float getDelay() const { return static_cast<float>(_delay); }
    // Multiplies the skeleton's time for this entry (negative taken as 0).
    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }
    // Completions so far (passes of a loop; 0 or 1 for a single pass).
    int getCompletedCount() const { return _completed; }
    // Time within the animation: wraps for loops, stops at the end otherwise.
    float getAnimationTime() const;

private:
    friend class SkeletonAnimation;
    TrackEntry() = default;

    int _trackIndex = 0;
    std::string _animationName;
    float _duration = 0.f;
    bool _loop = false;
    double _trackTime = 0.0;
    double _delay = 0.0;
    float _timeScale = 1.f;
    int _completed = 0;
    TrackEntryListener _onStart;
    TrackEntryListener _onInterrupt;
    TrackEntryListener _onEnd;
    TrackEntryListener _onComplete;
};

}  // namespace engine
