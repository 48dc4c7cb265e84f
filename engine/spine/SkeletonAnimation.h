#pragma once
// A skeletal-animation node stand-in. It reads the skeleton JSON when it
// exists (animation names and durations, bounds and skins; see SkeletonData;
// instances made from one file share its parsed data, see SkeletonDataCache)
// and otherwise uses the default skeleton (100 x 100, no animations), logging
// the missing or broken file once. The content size is the skeleton's width
// and height (times the creation scale); the anchor stays at (0, 0).
//
// Tracks play on the engine clock through the node's per-frame update while
// it is in the running scene (update(dt) may also be called directly):
// - a single-pass entry completes once, when its track time reaches the
//   animation's duration, and then holds its last pose unless an entry is
//   queued;
// - a looping entry completes at the end of every pass (at most once a frame);
// - a queued entry (addAnimation) starts when the current entry's track time
//   reaches its start point: `delay` seconds after the current entry started
//   when delay > 0, else the current entry's end (the end of its current pass
//   for loops) plus delay; time past that point is carried over;
// - addAnimation on an empty track starts the entry at once, playing after
//   `delay` seconds.
// Listener order for an entry taking over from another: complete (when the
// old one just finished a pass), interrupt, end, then start of the new one.
// setAnimation replaces the current entry (interrupt, end, start) and drops
// the queued ones; clearTrack ends the current entry (end) and drops the
// queue. Per-entry listeners run before the skeleton-wide ones. Listeners may
// change the tracks or remove the node; start, interrupt and end run inside
// the call that caused them.
//
// Unknown animation names give nullptr and one log line per name, and leave
// the track as it was.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/TrackEntry.h"

namespace engine {

class SkeletonAnimation : public Node {
public:
    static constexpr int MAX_TRACKS = 64;

    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);
    // The same (the stand-in reads JSON skeletons only).
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale = 1.f);
    ~SkeletonAnimation() override;

    // --- tracks ---
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    // The current entry of the track; nullptr when none.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    // Name of the current entry's animation; "" when the track is empty.
    std::string getCurrentAnimationName(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    // --- pose ---
    // Puts bones and slots in the setup pose; the tracks keep playing and pose
    // the skeleton again on the next update.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // True from creation or setToSetupPose() until an update applies a track.
    bool isInSetupPose() const { return _inSetupPose; }
    // False (logged once per name) for a skin the skeleton does not have.
    bool setSkin(const std::string& skinName);
    const std::string& getSkin() const { return _skin; }

    // --- data ---
    const SkeletonData::Animation* findAnimation(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    const SkeletonData& getSkeletonData() const { return *_data; }
    // True when the file was missing or broken and the default skeleton is used.
    bool isDefaultSkeleton() const { return _defaultSkeleton; }
    // The setup pose's bounds in node space.
    const Rect& getSkeletonBounds() const { return _data->getBounds(); }
    const std::string& getJsonFile() const { return _jsonFile; }
    const std::string& getAtlasFile() const { return _atlasFile; }

    // --- timing ---
    // Multiplies the clock for every track (negative taken as 0).
    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }
    // Cross-fade times are kept for the renderer; they do not change timing.
    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    float getMix(const std::string& fromAnimation, const std::string& toAnimation) const;
    void setDefaultMix(float duration) { _defaultMix = duration; }

    // --- listeners ---
    void setStartListener(const TrackEntryListener& listener) { _onStart = listener; }
    void setInterruptListener(const TrackEntryListener& listener) { _onInterrupt = listener; }
    void setEndListener(const TrackEntryListener& listener) { _onEnd = listener; }
    void setCompleteListener(const TrackEntryListener& listener) { _onComplete = listener; }
    // Per entry; ignored (logged once) when the entry is not current or queued
    // on this skeleton.
    void setTrackStartListener(TrackEntry* entry, const TrackEntryListener& listener);
    void setTrackInterruptListener(TrackEntry* entry, const TrackEntryListener& listener);
    void setTrackEndListener(TrackEntry* entry, const TrackEntryListener& listener);
    void setTrackCompleteListener(TrackEntry* entry, const TrackEntryListener& listener);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    SkeletonAnimation() = default;
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

private:
    enum class Event { START, INTERRUPT, END, COMPLETE };
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    // Keeps this node and retired entries alive while listeners run.
    class Guard;

    bool validTrack(int trackIndex, const char* operation) const;
    Track& track(int trackIndex);
    std::unique_ptr<TrackEntry> makeEntry(int trackIndex, const SkeletonData::Animation& animation, bool loop);
    const SkeletonData::Animation* animationOrLog(const std::string& name) const;
    bool isLive(const TrackEntry* entry) const;
    bool isCurrent(int trackIndex, const TrackEntry* entry) const;
    void fire(TrackEntry* entry, Event event);
    void retire(std::unique_ptr<TrackEntry> entry);
    void dropQueue(Track& track);
    // Moves the entry's clock by dt; true when that completes a pass.
    bool advance(TrackEntry* entry, double dt);
    // advance, then the complete listeners; false when they changed the track.
    bool advanceAndComplete(int trackIndex, TrackEntry* entry, double dt);
    // The track's first queued entry is due to take over.
    bool queuedStartDue(int trackIndex) const;
    void startQueued(int trackIndex);

    // Shared with the other instances made from the same file (SkeletonDataCache).
    std::shared_ptr<const SkeletonData> _data;
    bool _defaultSkeleton = false;
    std::string _jsonFile;
    std::string _atlasFile;
    std::string _skin = "default";
    bool _inSetupPose = true;
    float _timeScale = 1.f;
    float _defaultMix = 0.f;
    std::map<std::pair<std::string, std::string>, float> _mixes;

    std::vector<Track> _tracks;
    // Entries that ended while a listener may still hold them; freed when the
    // outermost call returns.
    std::vector<std::unique_ptr<TrackEntry>> _retired;
    int _depth = 0;

    TrackEntryListener _onStart;
    TrackEntryListener _onInterrupt;
    TrackEntryListener _onEnd;
    TrackEntryListener _onComplete;
};

}  // namespace engine
