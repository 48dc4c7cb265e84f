#pragma once
// Music and sound effects, with a recording backend: nothing is heard, every
// call is kept in order so tests can read what was played, and the state a
// real player would report (music playing or paused, active effects,
// volumes) is kept.
//
// Files are looked up through FileUtils, once per file until FileUtils
// reports a change of files (lookupGeneration()). A missing file is logged
// once and the call is still recorded (with found = false), but nothing
// starts: no music plays and the effect is not active. Effects have no length here: one
// stays active until it is stopped or its file unloaded. Safe from any
// thread.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioEngine {
public:
    enum class CallKind {
        PRELOAD_MUSIC,
        PLAY_MUSIC,
        STOP_MUSIC,
        PAUSE_MUSIC,
        RESUME_MUSIC,
        REWIND_MUSIC,
        SET_MUSIC_VOLUME,
        PLAY_EFFECT,
        STOP_EFFECT,
        STOP_ALL_EFFECTS,
        PAUSE_EFFECT,
        RESUME_EFFECT,
        PAUSE_ALL_EFFECTS,
        RESUME_ALL_EFFECTS,
        SET_EFFECTS_VOLUME,
        PRELOAD_EFFECT,
        UNLOAD_EFFECT,
    };

    // One call as it was made. Fields a call does not take keep their
    // defaults.
    struct Call {
        CallKind kind = CallKind::PLAY_EFFECT;
        std::string file;
        bool loop = false;
        float pitch = 1.f;
        float pan = 0.f;
        float gain = 1.f;
        unsigned id = 0;           // effect id (play, stop, pause, resume)
        float volume = 0.f;        // set volume calls, as passed (before clamping)
        bool releaseData = false;  // stopBackgroundMusic
        bool found = true;         // the file exists (calls with a file)
    };

    static AudioEngine* getInstance();

    // --- music (one track at a time) ---
    void preloadBackgroundMusic(const std::string& file);
    // Replaces the current track and plays it from the start.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // With releaseData the track's data is dropped as well (it is kept
    // otherwise, so a replay needs no reload).
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // True while a track plays (not paused, not stopped).
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const;
    // The track last started ("" when none or after a stop).
    std::string getBackgroundMusicFile() const;
    bool isBackgroundMusicLooping() const;
    // Clamped to [0, 1].
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    // --- effects ---
    // A fresh id (never 0) for every call, also when the file is missing.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    // Clamped to [0, 1].
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void preloadEffect(const std::string& file);
    // Drops the file's data and stops its active effects.
    void unloadEffect(const std::string& file);
    bool isEffectActive(unsigned id) const;  // playing or paused
    bool isEffectPaused(unsigned id) const;
    size_t getActiveEffectCount() const;
    bool isEffectPreloaded(const std::string& file) const;

    // --- the record ---
    std::vector<Call> getCalls() const;
    // Calls of one kind (and with this file, when one is given).
    std::vector<Call> getCalls(CallKind kind, const std::string& file = std::string()) const;
    size_t countCalls(CallKind kind, const std::string& file = std::string()) const;
    void clearCalls();

    // Stops everything, forgets preloads, clears the record, volumes back to 1.
    void resetForTests();

private:
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    AudioEngine() = default;
    // Found (or logged missing once); the lookup is kept per file.
    bool probe(const std::string& file) const;
    bool found(const std::string& file) const;
    void record(const Call& call);

    mutable std::mutex _mutex;
    std::vector<Call> _calls;
    std::string _musicFile;
    bool _musicLoop = false;
    bool _musicPlaying = false;
    bool _musicPaused = false;
    float _musicVolume = 1.f;
    float _effectsVolume = 1.f;
    unsigned _nextId = 1;
    std::map<unsigned, Effect> _effects;
    std::set<std::string> _preloaded;
    std::set<std::string> _musicLoaded;
    // Whether each file was found, for FileUtils' lookup generation of that
    // time (a sound plays many times; each lookup is a file system call per
    // search path).
    mutable std::mutex _probeMutex;
    mutable std::unordered_map<std::string, bool> _probed;
    mutable uint64_t _probedGeneration = 0;
};

}  // namespace engine
