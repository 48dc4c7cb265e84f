/*
 * Plays named animations on independent tracks, moving clocks and calling listeners without posing
 * any bones itself. Each track has a current entry and a queue; update advances the current entry,
 * reports finished passes and lets due queued entries take over. An entry's _delay has two
 * meanings: while queued it is a start point on the previous entry's track time, and once current
 * it is the wait left before its own clock runs. Listeners may call back into the node, so code
 * that fires them holds a Guard, retires replaced entries first and then checks that its entry is
 * still in place.
 */
#include "engine/spine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonDataCache.h"

namespace engine {

namespace {

// Absorbs float rounding of summed frame times at animation ends.
constexpr double TIME_EPS = 1e-6;
// Queued entries shorter than a frame can chain; this caps one frame's work.
constexpr int MAX_CHAINED_STARTS = 100;

// Built on first use and shared by the nodes that fall back to it. The holder is never deleted, so
// no destructor at program exit can take it away from code running late in shutdown.
std::shared_ptr<const SkeletonData> defaultData() {
    static const auto* data = new std::shared_ptr<const SkeletonData>(
        std::make_shared<const SkeletonData>(SkeletonData::makeDefault()));
    return *data;
}

}  // namespace

// Guards nest: when a listener inside update calls setAnimation, _depth goes 1, 2, 1, 0 and
// _retired is emptied only at the final 0. Until then the address of a retired entry cannot be
// reused, which keeps the pointer comparisons in isCurrent and isLive reliable.
class SkeletonAnimation::Guard {
public:
    // deferRelease: the last reference may go inside a scheduler callback, so
    // it is handed to the frame's pool instead of dropped on the spot.
    Guard(SkeletonAnimation* owner, bool deferRelease) : _owner(owner), _defer(deferRelease) {
        _owner->retain();
        ++_owner->_depth;
    }
    ~Guard() {
        // This touches the owner, so it must come before the release, which may destroy it.
        if (--_owner->_depth == 0) _owner->_retired.clear();
        if (_defer) {
            _owner->autorelease();
        } else {
            _owner->release();
        }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    SkeletonAnimation* _owner;
    bool _defer;
};

// Only a failed allocation or a failed Node::init gives nullptr; a missing or broken skeleton file
// still yields a node. The result is autoreleased, so a caller that keeps it must retain it.
SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (node && node->initWithJsonFile(skeletonJsonFile, atlasFile, scale)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                     float scale) {
    return createWithJsonFile(skeletonFile, atlasFile, scale);
}

SkeletonAnimation::~SkeletonAnimation() = default;

// Each path that returns true leaves _data set, and the other methods dereference it without a
// null check.
bool SkeletonAnimation::initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    _jsonFile = jsonFile;
    _atlasFile = atlasFile;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath =
        jsonFile.empty() || !files->isFileExist(jsonFile) ? std::string() : files->lookupFullPath(jsonFile);
    if (fullPath.empty()) {
        logOnce("SkeletonAnimation.missing:" + jsonFile,
                "SkeletonAnimation: skeleton file not found: \"" + jsonFile + "\"; using the default skeleton");
        _data = defaultData();
        _defaultSkeleton = true;
    } else {
        SkeletonDataCache::Result parsed = SkeletonDataCache::getInstance().get(fullPath, scale);
        if (!parsed.data) {
            logOnce("SkeletonAnimation.broken:" + jsonFile, "SkeletonAnimation: skeleton file \"" + jsonFile +
                                                                "\" does not read (" + parsed.error +
                                                                "); using the default skeleton");
            _data = defaultData();
            _defaultSkeleton = true;
        } else {
            _data = std::move(parsed.data);
            // A missing atlas is only reported; the tracks need nothing from it, so init still
            // succeeds.
            if (!atlasFile.empty() && !files->isFileExist(atlasFile)) {
                logOnce("SkeletonAnimation.atlas:" + atlasFile,
                        "SkeletonAnimation: atlas file not found: \"" + atlasFile + "\"");
            }
        }
    }
    setContentSize(_data->getBounds().size);
    return true;
}

// --- tracks ---

bool SkeletonAnimation::validTrack(int trackIndex, const char* operation) const {
    if (trackIndex >= 0 && trackIndex < MAX_TRACKS) return true;
    logOnce(std::string("SkeletonAnimation.track.") + operation,
            std::string("SkeletonAnimation: ") + operation + " on track " + std::to_string(trackIndex) +
                " (tracks are 0 to " + std::to_string(MAX_TRACKS - 1) + ")");
    return false;
}

// Expects an index that passed validTrack. Growing fills the gap with empty tracks: asking for 3
// when there are none makes tracks 0 to 3. It may move the Track objects, so a Track reference
// must not be used after a listener has run, whereas TrackEntry pointers stay valid.
SkeletonAnimation::Track& SkeletonAnimation::track(int trackIndex) {
    if (static_cast<size_t>(trackIndex) >= _tracks.size()) _tracks.resize(static_cast<size_t>(trackIndex) + 1);
    return _tracks[static_cast<size_t>(trackIndex)];
}

const SkeletonData::Animation* SkeletonAnimation::animationOrLog(const std::string& name) const {
    const SkeletonData::Animation* animation = _data->findAnimation(name);
    if (!animation) {
        logOnce("SkeletonAnimation.animation:" + _jsonFile + ":" + name,
                "SkeletonAnimation: animation \"" + name + "\" not found in \"" + _jsonFile + "\"");
    }
    return animation;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::makeEntry(int trackIndex, const SkeletonData::Animation& animation,
                                                         bool loop) {
    std::unique_ptr<TrackEntry> entry(new TrackEntry());
    entry->_trackIndex = trackIndex;
    entry->_animationName = animation.name;
    entry->_duration = animation.duration;
    entry->_loop = loop;
    return entry;
}

// Compares addresses without reading the entry. Callers use it after firing listeners to learn
// whether one of them replaced or cleared the entry.
bool SkeletonAnimation::isCurrent(int trackIndex, const TrackEntry* entry) const {
    return trackIndex >= 0 && static_cast<size_t>(trackIndex) < _tracks.size() &&
           _tracks[static_cast<size_t>(trackIndex)].current.get() == entry;
}

// Covers waiting entries as well as current ones, but not those in _retired: an ended entry is not
// live even while its memory still is.
bool SkeletonAnimation::isLive(const TrackEntry* entry) const {
    if (!entry) return false;
    for (const Track& t : _tracks) {
        if (t.current.get() == entry) return true;
        for (const auto& queued : t.queue) {
            if (queued.get() == entry) return true;
        }
    }
    return false;
}

void SkeletonAnimation::retire(std::unique_ptr<TrackEntry> entry) {
    if (entry) _retired.push_back(std::move(entry));
}

// Queued entries that never took over leave silently, with no interrupt or end.
void SkeletonAnimation::dropQueue(Track& t) {
    for (auto& queued : t.queue) retire(std::move(queued));
    t.queue.clear();
}

void SkeletonAnimation::fire(TrackEntry* entry, Event event) {
    // Copies: a listener may replace itself while it runs.
    TrackEntryListener own;
    TrackEntryListener shared;
    switch (event) {
        case Event::START:
            own = entry->_onStart;
            shared = _onStart;
            break;
        case Event::INTERRUPT:
            own = entry->_onInterrupt;
            shared = _onInterrupt;
            break;
        case Event::END:
            own = entry->_onEnd;
            shared = _onEnd;
            break;
        case Event::COMPLETE:
            own = entry->_onComplete;
            shared = _onComplete;
            break;
    }
    // Both copies exist before either call, so if the entry's own listener swaps the skeleton-wide
    // one, the change counts from the next event.
    if (own) own(entry);
    if (shared) shared(entry);
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!validTrack(trackIndex, "setAnimation")) return nullptr;
    const SkeletonData::Animation* animation = animationOrLog(name);
    if (!animation) return nullptr;
    Guard guard(this, false);
    std::unique_ptr<TrackEntry> entry = makeEntry(trackIndex, *animation, loop);
    TrackEntry* added = entry.get();
    Track& t = track(trackIndex);
    dropQueue(t);
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    // The new entry is in place before the old one's events fire, so getCurrent inside those
    // listeners already returns it.
    t.current = std::move(entry);
    if (TrackEntry* replaced = old.get()) {
        retire(std::move(old));
        fire(replaced, Event::INTERRUPT);
        fire(replaced, Event::END);
    }
    // An interrupt or end listener may have displaced the new entry, which then must not start.
    if (isCurrent(trackIndex, added)) fire(added, Event::START);
    return isLive(added) ? added : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!validTrack(trackIndex, "addAnimation")) return nullptr;
    const SkeletonData::Animation* animation = animationOrLog(name);
    if (!animation) return nullptr;
    if (!std::isfinite(delay)) delay = 0.f;
    Guard guard(this, false);
    std::unique_ptr<TrackEntry> entry = makeEntry(trackIndex, *animation, loop);
    TrackEntry* added = entry.get();
    Track& t = track(trackIndex);
    if (!t.current) {
        // Start is announced at once although the clock still has to wait out the delay. A
        // negative delay has no previous entry to count back from and becomes 0.
        entry->_delay = delay > 0.f ? delay : 0.0;
        t.current = std::move(entry);
        fire(added, Event::START);
        return isLive(added) ? added : nullptr;
    }
    // The start point is measured on the previous entry's track time.
    const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
    double start = delay;
    // Zero or less counts from the previous entry's end. A 2 s loop at 3 s ends its pass at 2 * (1
    // + 1) = 4, so a delay of -0.5 gives 3.5. A 2 s single pass ends at 2, or at the time already
    // played if it has held its pose for longer. The result is clamped at 0, where track time
    // begins.
    if (delay <= 0.f) {
        const double d = last->_duration;
        const double played = last->_trackTime;
        double end = played;
        if (d > 0.0) end = last->_loop ? d * (1.0 + std::floor(played / d + TIME_EPS)) : std::max(d, played);
        start = std::max(0.0, end + delay);
    }
    entry->_delay = start;
    t.queue.push_back(std::move(entry));
    return added;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(trackIndex)].current.get();
}

std::string SkeletonAnimation::getCurrentAnimationName(int trackIndex) const {
    const TrackEntry* entry = getCurrent(trackIndex);
    return entry ? entry->_animationName : std::string();
}

// Fires end without interrupt, and only once the track is empty, so an end listener can start a
// new animation on it. An index without a track is ignored.
void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return;
    Guard guard(this, false);
    Track& t = _tracks[static_cast<size_t>(trackIndex)];
    dropQueue(t);
    std::unique_ptr<TrackEntry> old = std::move(t.current);
    if (TrackEntry* ended = old.get()) {
        retire(std::move(old));
        fire(ended, Event::END);
    }
}

void SkeletonAnimation::clearTracks() {
    Guard guard(this, false);
    // The size is read again each round because an end listener can add tracks.
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

// --- per-frame ---

void SkeletonAnimation::update(float dt) {
    if (!std::isfinite(dt) || dt <= 0.f) return;
    const double scaled = static_cast<double>(dt) * _timeScale;
    // Taken before the first listener runs: a frame where no track completes
    // or hands over (most frames) only moves the clocks.
    std::optional<Guard> guard;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        const int trackIndex = static_cast<int>(i);
        TrackEntry* entry = getCurrent(trackIndex);
        if (!entry) continue;
        const bool completed = advance(entry, scaled);
        // A finished single pass does not complete again, yet an entry queued behind it later can
        // still be due, so both conditions count.
        if (!completed && !queuedStartDue(trackIndex)) continue;
        if (!guard) guard.emplace(this, true);
        if (completed) {
            fire(entry, Event::COMPLETE);
            if (!isCurrent(trackIndex, entry)) continue;
        }
        startQueued(trackIndex);
    }
    // Runs with any Guard still open, since a listener may have dropped the last outside reference
    // to the node. An entry still waiting out its delay does not end the setup pose.
    for (const Track& t : _tracks) {
        if (t.current && t.current->_delay <= 0.0) _inSetupPose = false;
    }
}

bool SkeletonAnimation::advanceAndComplete(int trackIndex, TrackEntry* entry, double dt) {
    if (advance(entry, dt)) {
        fire(entry, Event::COMPLETE);
        if (!isCurrent(trackIndex, entry)) return false;
    }
    return true;
}

// Must stay the same test as the one in startQueued, because update skips the handover when this
// is false.
bool SkeletonAnimation::queuedStartDue(int trackIndex) const {
    if (static_cast<size_t>(trackIndex) >= _tracks.size()) return false;
    const Track& t = _tracks[static_cast<size_t>(trackIndex)];
    return t.current && !t.queue.empty() && t.current->_trackTime + TIME_EPS >= t.queue.front()->_delay;
}

bool SkeletonAnimation::advance(TrackEntry* entry, double dt) {
    double delta = dt;
    if (entry->_delay > 0.0) {
        entry->_delay -= delta;
        if (entry->_delay > 0.0) return false;
        // The part of the step beyond the delay still counts: with 0.1 s left and a step of 0.25,
        // the clock gets 0.15, then scaled by the entry's own time scale.
        delta = -entry->_delay;
        entry->_delay = 0.0;
    }
    delta *= entry->_timeScale;
    const double before = entry->_trackTime;
    entry->_trackTime += delta;
    const double d = entry->_duration;
    bool completed = false;
    if (entry->_loop) {
        if (d <= 0.0) {
            // A loop of zero length has no pass to divide by, so each step with positive time
            // counts as one pass.
            completed = delta > 0.0;
            if (completed) entry->_completed = std::min(entry->_completed + 1, 1000000000);
        } else {
            // Compares whole passes before and after the step. With a duration of 1, going from
            // 0.9 to 3.2 moves the count from 0 to 3: one completion, and _completed becomes 3.
            const double passesBefore = std::floor((before + TIME_EPS) / d);
            const double passesNow = std::floor((entry->_trackTime + TIME_EPS) / d);
            completed = passesNow > passesBefore;
            if (completed) entry->_completed = static_cast<int>(std::min(passesNow, 1e9));
        }
    } else if (entry->_completed == 0 && entry->_trackTime + TIME_EPS >= d) {
        // _completed is also the latch that keeps a single pass from completing again while it
        // holds its pose.
        completed = true;
        entry->_completed = 1;
    }
    return completed;
}

// Hands the track over as often as the elapsed time allows. With 0.1 s entries queued back to back
// at normal speed and a clock at 0.35, the successors begin with 0.25, 0.15 and 0.05 s already
// played, so three take over in one call. If the cap is hit, the surplus stays in the current
// entry's clock and the next update carries on.
void SkeletonAnimation::startQueued(int trackIndex) {
    for (int round = 0; round < MAX_CHAINED_STARTS; ++round) {
        if (static_cast<size_t>(trackIndex) >= _tracks.size()) return;
        Track& t = _tracks[static_cast<size_t>(trackIndex)];
        TrackEntry* current = t.current.get();
        if (!current || t.queue.empty()) return;
        TrackEntry* next = t.queue.front().get();
        if (current->_trackTime + TIME_EPS < next->_delay) return;
        const double overshoot = std::max(0.0, current->_trackTime - next->_delay);
        std::unique_ptr<TrackEntry> owned = std::move(t.queue.front());
        t.queue.erase(t.queue.begin());
        retire(std::move(t.current));
        t.current = std::move(owned);
        // Up to here this held a start point; left in place, advance would take it for a wait.
        next->_delay = 0.0;
        next->_trackTime = 0.0;
        fire(current, Event::INTERRUPT);
        fire(current, Event::END);
        if (!isCurrent(trackIndex, next)) return;
        fire(next, Event::START);
        if (!isCurrent(trackIndex, next)) return;
        if (overshoot > 0.0 && !advanceAndComplete(trackIndex, next, overshoot)) return;
    }
}

// --- pose, skins, data ---

void SkeletonAnimation::setToSetupPose() { _inSetupPose = true; }
void SkeletonAnimation::setBonesToSetupPose() { _inSetupPose = true; }
void SkeletonAnimation::setSlotsToSetupPose() { _inSetupPose = true; }

// An empty name is accepted without a lookup. An unknown one leaves the previous skin selected.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (skinName.empty() || _data->hasSkin(skinName)) {
        _skin = skinName;
        return true;
    }
    logOnce("SkeletonAnimation.skin:" + _jsonFile + ":" + skinName,
            "SkeletonAnimation: skin \"" + skinName + "\" not found in \"" + _jsonFile + "\"");
    return false;
}

const SkeletonData::Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data->findAnimation(name);
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const SkeletonData::Animation& a : _data->getAnimations()) names.push_back(a.name);
    return names;
}

// NaN and infinity become 0 as well, which stops the clocks; an infinite scale would make track
// times infinite.
void SkeletonAnimation::setTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    _mixes[{fromAnimation, toAnimation}] = duration;
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    auto it = _mixes.find({fromAnimation, toAnimation});
    // The default is read at call time, so a later setDefaultMix changes the answer for pairs
    // without a time of their own. Pairs are ordered: A to B says nothing about B to A.
    return it == _mixes.end() ? _defaultMix : it->second;
}

// --- listeners ---

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, const TrackEntryListener& listener) {
    // The check keeps a pointer that is on no track from being written through. setAnimation fires
    // start before it returns, so a start listener set on its result misses that event; it suits
    // entries that are still queued.
    if (isLive(entry)) {
        entry->_onStart = listener;
    } else {
        logOnce("SkeletonAnimation.listener", "SkeletonAnimation: listener for an entry that is not playing");
    }
}

void SkeletonAnimation::setTrackInterruptListener(TrackEntry* entry, const TrackEntryListener& listener) {
    if (isLive(entry)) {
        entry->_onInterrupt = listener;
    } else {
        logOnce("SkeletonAnimation.listener", "SkeletonAnimation: listener for an entry that is not playing");
    }
}

void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, const TrackEntryListener& listener) {
    if (isLive(entry)) {
        entry->_onEnd = listener;
    } else {
        logOnce("SkeletonAnimation.listener", "SkeletonAnimation: listener for an entry that is not playing");
    }
}

void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, const TrackEntryListener& listener) {
    if (isLive(entry)) {
        entry->_onComplete = listener;
    } else {
        logOnce("SkeletonAnimation.listener", "SkeletonAnimation: listener for an entry that is not playing");
    }
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Leaving the scene only stops the updates; tracks, clocks and queues are kept and carry on after
// the next onEnter.
void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

}  // namespace engine
