/*
 * Limits an entry's speed and maps its running time to a position in the animation.
 */
#include "engine/spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrackEntry::setTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }

float TrackEntry::getAnimationTime() const {
    if (_duration <= 0.f) return 0.f;
    // With duration 2, track time 5 gives 1 and 4 gives 0.
    if (_loop) return static_cast<float>(std::fmod(_trackTime, static_cast<double>(_duration)));
    return static_cast<float>(std::min(_trackTime, static_cast<double>(_duration)));
}

}  // namespace engine
