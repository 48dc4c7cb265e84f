/*
 * Holds the two switches and turns them into calls on the shared AudioEngine. The setters change
 * one switch and save at once, while loadsetting brings the stored values back. Each music track
 * starts through playLooping, so a new one replaces the one before.
 */
#include "platform/SoundManager.h"

#include "core/ResourcePaths.h"
#include "engine/audio/AudioEngine.h"
#include "engine/store/KeyValueStore.h"

bool SoundManager::m_turnOnMusic = true;
bool SoundManager::m_turnOnSFX = true;

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

void playLooping(const std::string& file) {
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(file, true);
}

}  // namespace

void SoundManager::loadsetting() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    m_turnOnMusic = store->getBoolForKey("music", true);
    m_turnOnSFX = store->getBoolForKey("sound", true);
}

// Writes both switches each time, so a setter called before loadsetting also stores the other
// switch at its starting value of true.
void SoundManager::saveSetting() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey("music", m_turnOnMusic);
    store->setBoolForKey("sound", m_turnOnSFX);
}

bool SoundManager::isMusicTurnOn() { return m_turnOnMusic; }

bool SoundManager::isSoundTurnOn() { return m_turnOnSFX; }

void SoundManager::setTurnOnMusic() {
    m_turnOnMusic = true;
    saveSetting();
    playLooping(res::SOUNDS_CASBG_AUDIO_MP3);
}

void SoundManager::setTurnOffMusic() {
    m_turnOnMusic = false;
    audio()->stopBackgroundMusic(false);
    saveSetting();
}

void SoundManager::setTurnOnSFX() {
    m_turnOnSFX = true;
    saveSetting();
}

// Affects later playSFX calls; nothing here stops an effect that is already playing.
void SoundManager::setTurnOffSFX() {
    m_turnOnSFX = false;
    saveSetting();
}

void SoundManager::playSFX(const char* path, bool loop) {
    if (!m_turnOnSFX || path == nullptr) return;
    audio()->playEffect(path, loop, 1.f, 0.f, 1.f);
}

void SoundManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(false); }

void SoundManager::setTurnOnMusicInGame() { playLooping(res::SOUNDS_TABLE_MUSIC_MP3); }

void SoundManager::playSoundMusisSlot() {
    if (!m_turnOnMusic) return;
    playLooping(res::SOUNDS_SLOT_BKG_MUSIC_9008_MP3);
}
