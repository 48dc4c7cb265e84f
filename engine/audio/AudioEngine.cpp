/*
 * Models a sound player: each play, stop, pause or volume call is appended to _calls and applied
 * to the music and effect state under one lock, so the record and the state agree. Calls that
 * start or preload a file first ask probe(), which answers from a per-generation table or from the
 * disk, and take _mutex afterwards, so file checks do not hold up readers of the state.
 * _probeMutex guards the lookup table alone.
 */
#include "engine/audio/AudioEngine.h"

#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// When the table holds this many names it is emptied as a whole: after 512 stored names, the next
// new one leaves a table of one.
constexpr size_t kMaxProbed = 512;

// Brings a volume into [0, 1]: 1.5 becomes 1, -0.2 becomes 0. The test is a negated >= because
// comparing NaN with >= gives false, so NaN also ends at 0.
float clampVolume(float v) {
    if (!(v >= 0.f)) return 0.f;  // also NaN
    return v > 1.f ? 1.f : v;
}

AudioEngine::Call makeCall(AudioEngine::CallKind kind, const std::string& file = std::string()) {
    AudioEngine::Call call;
    call.kind = kind;
    call.file = file;
    return call;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

bool AudioEngine::probe(const std::string& file) const {
    if (!file.empty() && found(file)) return true;
    // Logged once per file.
    logOnceFor("AudioEngine.missing", file, [&file] { return "AudioEngine: sound file not found: \"" + file + "\""; });
    return false;
}

// Answers from _probed when the file was looked up in the current generation. The lock is let go
// during the disk check, so two threads may check the same file at once; emplace() then keeps the
// first answer.
bool AudioEngine::found(const std::string& file) const {
    FileUtils* files = FileUtils::getInstance();
    const uint64_t generation = files->lookupGeneration();
    {
        std::lock_guard<std::mutex> lock(_probeMutex);
        if (generation != _probedGeneration) {
            _probed.clear();
            _probedGeneration = generation;
        }
        auto hit = _probed.find(file);
        if (hit != _probed.end()) return hit->second;
    }
    const bool exists = files->isFileExist(file);
    std::lock_guard<std::mutex> lock(_probeMutex);
    // The names come from the screens, a small set; the bound keeps a stray
    // stream of names from growing the map.
    if (_probed.size() >= kMaxProbed) _probed.clear();
    // Another thread may have moved the table to a newer generation during the check; this older
    // answer is then returned but not stored, since it would pass as current.
    if (generation == _probedGeneration) _probed.emplace(file, exists);
    return exists;
}

// The caller must hold _mutex; taking it here would deadlock, as std::mutex is not recursive.
void AudioEngine::record(const Call& call) { _calls.push_back(call); }

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    Call call = makeCall(CallKind::PRELOAD_MUSIC, file);
    call.found = probe(file);
    std::lock_guard<std::mutex> lock(_mutex);
    record(call);
    if (call.found) _musicLoaded.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Call call = makeCall(CallKind::PLAY_MUSIC, file);
    call.loop = loop;
    call.found = probe(file);
    std::lock_guard<std::mutex> lock(_mutex);
    record(call);
    _musicFile = call.found ? file : std::string();
    _musicLoop = call.found && loop;
    _musicPlaying = call.found;
    _musicPaused = false;
    if (call.found) _musicLoaded.insert(file);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    Call call = makeCall(CallKind::STOP_MUSIC);
    call.releaseData = releaseData;
    std::lock_guard<std::mutex> lock(_mutex);
    // Read under the lock and before the clear below, so the record names the track that was
    // stopped, or nothing when none was set.
    call.file = _musicFile;
    record(call);
    if (releaseData) _musicLoaded.erase(_musicFile);
    _musicFile.clear();
    _musicLoop = false;
    _musicPlaying = false;
    _musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::PAUSE_MUSIC, _musicFile));
    // Pausing acts on a playing track alone, so pausing twice or after a stop is recorded but
    // leaves _musicPaused as it was. Playing and paused are never both true.
    if (_musicPlaying) {
        _musicPlaying = false;
        _musicPaused = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::RESUME_MUSIC, _musicFile));
    if (_musicPaused) {
        _musicPaused = false;
        _musicPlaying = true;
    }
}

void AudioEngine::rewindBackgroundMusic() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Playback has no position here, so a rewind is a record entry alone; a paused track stays
    // paused.
    record(makeCall(CallKind::REWIND_MUSIC, _musicFile));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicPlaying;
}

bool AudioEngine::isBackgroundMusicPaused() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicPaused;
}

std::string AudioEngine::getBackgroundMusicFile() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicFile;
}

bool AudioEngine::isBackgroundMusicLooping() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicLoop;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    Call call = makeCall(CallKind::SET_MUSIC_VOLUME);
    // The record gets the raw value and the state the clamped one: for 1.5 the call says 1.5 and
    // the getter returns 1.
    call.volume = volume;
    std::lock_guard<std::mutex> lock(_mutex);
    record(call);
    _musicVolume = clampVolume(volume);
}

float AudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _musicVolume;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Call call = makeCall(CallKind::PLAY_EFFECT, file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.found = probe(file);
    std::lock_guard<std::mutex> lock(_mutex);
    // The id is taken under the lock, so parallel calls get different ones, and a missing file
    // uses one up too. When the counter wraps past the largest unsigned value it skips 0, which is
    // never handed out.
    call.id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    record(call);
    if (call.found) {
        Effect effect;
        effect.file = file;
        effect.loop = loop;
        _effects[call.id] = effect;
    }
    return call.id;
}

void AudioEngine::stopEffect(unsigned id) {
    Call call = makeCall(CallKind::STOP_EFFECT);
    call.id = id;
    std::lock_guard<std::mutex> lock(_mutex);
    auto hit = _effects.find(id);
    if (hit != _effects.end()) {
        call.file = hit->second.file;
        _effects.erase(hit);
    }
    // Recorded after the lookup, which supplies the file name; an unknown or already stopped id is
    // recorded with an empty one.
    record(call);
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::STOP_ALL_EFFECTS));
    _effects.clear();
}

void AudioEngine::pauseEffect(unsigned id) {
    Call call = makeCall(CallKind::PAUSE_EFFECT);
    call.id = id;
    std::lock_guard<std::mutex> lock(_mutex);
    auto hit = _effects.find(id);
    if (hit != _effects.end()) {
        call.file = hit->second.file;
        hit->second.paused = true;
    }
    record(call);
}

void AudioEngine::resumeEffect(unsigned id) {
    Call call = makeCall(CallKind::RESUME_EFFECT);
    call.id = id;
    std::lock_guard<std::mutex> lock(_mutex);
    auto hit = _effects.find(id);
    if (hit != _effects.end()) {
        call.file = hit->second.file;
        hit->second.paused = false;
    }
    record(call);
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::PAUSE_ALL_EFFECTS));
    for (auto& e : _effects) e.second.paused = true;
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::RESUME_ALL_EFFECTS));
    // Resumes effects that were paused one by one as well, since the flag does not tell how it was
    // set.
    for (auto& e : _effects) e.second.paused = false;
}

void AudioEngine::setEffectsVolume(float volume) {
    Call call = makeCall(CallKind::SET_EFFECTS_VOLUME);
    call.volume = volume;
    std::lock_guard<std::mutex> lock(_mutex);
    record(call);
    _effectsVolume = clampVolume(volume);
}

float AudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effectsVolume;
}

void AudioEngine::preloadEffect(const std::string& file) {
    Call call = makeCall(CallKind::PRELOAD_EFFECT, file);
    call.found = probe(file);
    std::lock_guard<std::mutex> lock(_mutex);
    record(call);
    if (call.found) _preloaded.insert(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(_mutex);
    record(makeCall(CallKind::UNLOAD_EFFECT, file));
    _preloaded.erase(file);
    for (auto it = _effects.begin(); it != _effects.end();) {
        if (it->second.file == file)
            it = _effects.erase(it);
        else
            ++it;
    }
}

bool AudioEngine::isEffectActive(unsigned id) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effects.count(id) != 0;
}

bool AudioEngine::isEffectPaused(unsigned id) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto hit = _effects.find(id);
    return hit != _effects.end() && hit->second.paused;
}

size_t AudioEngine::getActiveEffectCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _effects.size();
}

bool AudioEngine::isEffectPreloaded(const std::string& file) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _preloaded.count(file) != 0;
}

std::vector<AudioEngine::Call> AudioEngine::getCalls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<AudioEngine::Call> AudioEngine::getCalls(CallKind kind, const std::string& file) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Call> out;
    for (const Call& c : _calls)
        if (c.kind == kind && (file.empty() || c.file == file)) out.push_back(c);
    return out;
}

size_t AudioEngine::countCalls(CallKind kind, const std::string& file) const {
    return getCalls(kind, file).size();
}

void AudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}

void AudioEngine::resetForTests() {
    // _nextId goes on counting from where it was, so effects started after the reset do not begin
    // again with the ids of earlier ones.
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
    _musicFile.clear();
    _musicLoop = _musicPlaying = _musicPaused = false;
    _musicVolume = _effectsVolume = 1.f;
    _effects.clear();
    _preloaded.clear();
    _musicLoaded.clear();
    // Taken while _mutex is held; this is the one place that nests the two. found() runs before
    // its callers take _mutex, so the opposite order does not occur.
    std::lock_guard<std::mutex> probeLock(_probeMutex);
    _probed.clear();
}

}  // namespace engine
