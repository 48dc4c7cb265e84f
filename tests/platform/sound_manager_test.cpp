// The two sound switches against the recording audio engine: what plays,
// what stays silent, and what the store keeps across a restart.

#include <gtest/gtest.h>

#include "MediaTestEnv.h"
#include "engine/audio/AudioEngine.h"
#include "engine/store/KeyValueStore.h"
#include "platform/SoundManager.h"

namespace {

using Kind = engine::AudioEngine::CallKind;

const char* const kLobby = "sounds/casbg_audio.mp3";
const char* const kTable = "sounds/table_music.mp3";
const char* const kSlot = "sounds/slot/bkg_music_9008.mp3";
const char* const kClick = "sounds/click.mp3";

// The switches are static members, so they outlive each test object. SetUp therefore puts them
// back by hand, or a test that ends with music off would change the next one.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files hold the word "audio", not sound data. The tests look at recorded calls and
        // engine state, never at decoded samples.
        for (const char* file : {kLobby, kTable, kSlot, kClick}) env.assets().write(file, "audio");
        startProcess();
    }
    void TearDown() override { audio()->resetForTests(); }

    // The switches as a new process has them.
    void startProcess() {
        SoundManager::m_turnOnMusic = true;
        SoundManager::m_turnOnSFX = true;
        audio()->resetForTests();
    }
    // What the home screen does when it is built.
    void buildHomeScreen() {
        // Must come first: the two branches below read the switches that this call takes from the
        // store. The setters then write the same values back and bring the engine in line with
        // them.
        SoundManager::loadsetting();
        if (SoundManager::isMusicTurnOn()) SoundManager::setTurnOnMusic();
        else SoundManager::setTurnOffMusic();
        if (SoundManager::isSoundTurnOn()) SoundManager::setTurnOnSFX();
        else SoundManager::setTurnOffSFX();
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static engine::KeyValueStore* kv() { return engine::KeyValueStore::getInstance(); }

    MediaTestEnv env;
};

TEST_F(SoundManagerTest, EffectsPlayCentredAtFullGainOnlyWhileSwitchedOn) {
    SoundManager::playSFX(kClick);
    // ASSERT, not EXPECT, because indexing [0] on an empty list of calls would be undefined.
    ASSERT_EQ(audio()->countCalls(Kind::PLAY_EFFECT, kClick), 1u);
    const engine::AudioEngine::Call played = audio()->getCalls(Kind::PLAY_EFFECT, kClick)[0];
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.pitch, 1.f);
    EXPECT_FLOAT_EQ(played.pan, 0.f);
    EXPECT_FLOAT_EQ(played.gain, 1.f);

    SoundManager::setTurnOffSFX();
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check too. The other store checks in these tests do the same.
    EXPECT_FALSE(kv()->getBoolForKey("sound", true));
    // Drops the effect recorded above, so the empty list below speaks only for calls made while
    // the switch is off.
    audio()->clearCalls();
    SoundManager::playSFX(kClick);
    SoundManager::playSFX(kClick, true);
    EXPECT_TRUE(audio()->getCalls().empty());

    // Missed effects are not replayed.
    SoundManager::setTurnOnSFX();
    EXPECT_TRUE(kv()->getBoolForKey("sound", false));
    EXPECT_TRUE(audio()->getCalls().empty());
}

TEST_F(SoundManagerTest, MusicSwitchStoresItselfAndRestartsTheLobbyMusic) {
    SoundManager::setTurnOnMusic();
    // Called again while already on: the second call starts the track anew, which makes two
    // PLAY_MUSIC calls.
    SoundManager::setTurnOnMusic();
    EXPECT_TRUE(kv()->getBoolForKey("music", false));
    EXPECT_EQ(audio()->countCalls(Kind::PLAY_MUSIC, kLobby), 2u);  // restarted from its beginning
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());

    SoundManager::setTurnOffMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(kv()->getBoolForKey("music", true));
    for (const auto& call : audio()->getCalls(Kind::STOP_MUSIC)) EXPECT_FALSE(call.releaseData);
}

TEST_F(SoundManagerTest, TableMusicIgnoresTheSwitchButSlotMusicDoesNot) {
    SoundManager::setTurnOffMusic();
    SoundManager::playSoundMusisSlot();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Counted without a file name, so a start of any track would show.
    EXPECT_EQ(audio()->countCalls(Kind::PLAY_MUSIC), 0u);

    SoundManager::setTurnOnMusicInGame();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicFile(), kTable);

    // This starts the lobby track, and the slot track must then replace it as the current file.
    SoundManager::setTurnOnMusic();
    SoundManager::playSoundMusisSlot();
    EXPECT_EQ(audio()->getBackgroundMusicFile(), kSlot);
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    SoundManager::stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, StoredSwitchesSurviveARestartAndApplyFromTheHomeScreen) {
    // Nothing stored: both on.
    SoundManager::loadsetting();
    EXPECT_TRUE(SoundManager::isMusicTurnOn());
    EXPECT_TRUE(SoundManager::isSoundTurnOn());

    SoundManager::setTurnOffMusic();
    SoundManager::setTurnOffSFX();
    env.restartProcess();
    // Puts both switches back to true in memory while the store still says off. That gap is what
    // the next check relies on.
    startProcess();

    // Before the home screen the switches are the process's own.
    SoundManager::playSFX(kClick);
    EXPECT_EQ(audio()->countCalls(Kind::PLAY_EFFECT, kClick), 1u);

    buildHomeScreen();
    EXPECT_FALSE(SoundManager::isMusicTurnOn());
    EXPECT_FALSE(SoundManager::isSoundTurnOn());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->countCalls(Kind::PLAY_MUSIC), 0u);
    SoundManager::playSFX(kClick);
    // Still the one effect played before the home screen was built; the second call added none.
    EXPECT_EQ(audio()->countCalls(Kind::PLAY_EFFECT, kClick), 1u);
}

}  // namespace
