/*
 * Plays sounds through the audio engine and reads back what it did. Each play, pause, stop,
 * preload or volume call checked here leaves a record with its arguments and whether its file was
 * found; the tests compare these records or ask the engine for its current state. Files are found
 * through FileUtils, rooted in a temporary directory. Engine, FileUtils and log sink are shared by
 * the tests, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

using engine::AudioEngine;
using Kind = engine::AudioEngine::CallKind;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio->resetForTests();
        engine::FileUtils::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(dir.path());
        // Three bytes each: the tests need these files to exist, not to be playable.
        dir.write("sounds/music.mp3", "ID3");
        dir.write("sounds/table.mp3", "ID3");
        dir.write("sounds/click.mp3", "ID3");
        dir.write("sounds/deal.mp3", "ID3");
        // Lines left by earlier tests would spoil the counts taken in
        // MissingFilesAreRecordedAndLoggedOnce.
        engine::LogSink::getInstance().clear();
    }
    void TearDown() override {
        audio->resetForTests();
        engine::FileUtils::getInstance()->resetForTests();
    }

    AudioEngine* audio = AudioEngine::getInstance();
    testsupport::TempDir dir;
};

TEST_F(AudioEngineTest, RecordsEveryCallInOrder) {
    audio->playBackgroundMusic("sounds/music.mp3", true);
    unsigned a = audio->playEffect("sounds/click.mp3");
    unsigned b = audio->playEffect("sounds/deal.mp3", true, 1.5f, -0.5f, 0.25f);
    audio->pauseEffect(b);
    audio->stopEffect(a);
    audio->setEffectsVolume(0.5f);
    audio->stopBackgroundMusic();

    // The fields compared for every call. Where a call does not use one, the record must hold its
    // default: no loop, pitch 1, pan 0, gain 1, id 0.
    struct Expect {
        Kind kind;
        std::string file;
        bool loop;
        float pitch, pan, gain;
        unsigned id;
    };
    // Pausing and stopping an effect pass only an id, yet the record must name the file that id
    // was started with. Stopping the music likewise names the track that was playing.
    const std::vector<Expect> expected = {
        {Kind::PLAY_MUSIC, "sounds/music.mp3", true, 1.f, 0.f, 1.f, 0},
        {Kind::PLAY_EFFECT, "sounds/click.mp3", false, 1.f, 0.f, 1.f, a},
        {Kind::PLAY_EFFECT, "sounds/deal.mp3", true, 1.5f, -0.5f, 0.25f, b},
        {Kind::PAUSE_EFFECT, "sounds/deal.mp3", false, 1.f, 0.f, 1.f, b},
        {Kind::STOP_EFFECT, "sounds/click.mp3", false, 1.f, 0.f, 1.f, a},
        {Kind::SET_EFFECTS_VOLUME, "", false, 1.f, 0.f, 1.f, 0},
        {Kind::STOP_MUSIC, "sounds/music.mp3", false, 1.f, 0.f, 1.f, 0},
    };
    const std::vector<AudioEngine::Call> calls = audio->getCalls();
    // Stops the test on a mismatch, since the loop and the fixed indexes below would otherwise
    // read past the end.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].file, expected[i].file);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_EQ(calls[i].pitch, expected[i].pitch);
        EXPECT_EQ(calls[i].pan, expected[i].pan);
        EXPECT_EQ(calls[i].gain, expected[i].gain);
        EXPECT_EQ(calls[i].id, expected[i].id);
        EXPECT_TRUE(calls[i].found);
    }
    // Volume and releaseData matter to one kind of call each, so they are checked outside the
    // table: index 5 is the volume change, index 6 the music stop, which was called without asking
    // for a release.
    EXPECT_EQ(calls[5].volume, 0.5f);
    EXPECT_FALSE(calls[6].releaseData);
    EXPECT_EQ(audio->countCalls(Kind::PLAY_EFFECT), 2u);
    EXPECT_EQ(audio->countCalls(Kind::PLAY_EFFECT, "sounds/deal.mp3"), 1u);
    audio->clearCalls();
    EXPECT_TRUE(audio->getCalls().empty());
}

TEST_F(AudioEngineTest, MusicState) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sounds/music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->pauseBackgroundMusic();
    // Paused music does not count as playing, so a caller must ask isBackgroundMusicPaused to tell
    // a pause from a stop.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Called without a loop flag while a looping track is on: the new track must not inherit the
    // loop.
    audio->playBackgroundMusic("sounds/table.mp3");  // replaces the track
    EXPECT_EQ(audio->getBackgroundMusicFile(), "sounds/table.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicLooping());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicFile(), "");
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->getCalls(Kind::STOP_MUSIC)[0].releaseData);

    struct VolumeCase {
        float in, out;
    };
    // Volumes are held within 0 to 1, so -1 becomes 0 and 2 becomes 1. NaN needs its own care,
    // because every ordered comparison with it is false and a plain range check would let it
    // through; it has to end as 0.
    for (const VolumeCase& v :
         {VolumeCase{0.3f, 0.3f}, VolumeCase{-1.f, 0.f}, VolumeCase{2.f, 1.f}, VolumeCase{NAN, 0.f}}) {
        audio->setBackgroundMusicVolume(v.in);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), v.out);
        audio->setEffectsVolume(v.in);
        EXPECT_EQ(audio->getEffectsVolume(), v.out);
    }
}

TEST_F(AudioEngineTest, EffectsLifecycle) {
    std::set<unsigned> ids;
    // The set drops duplicates, so a size of 5 proves five different ids.
    for (int i = 0; i < 5; ++i) ids.insert(audio->playEffect("sounds/click.mp3"));
    EXPECT_EQ(ids.size(), 5u);
    // Calls that concern no effect are recorded with id 0, so no effect may get it.
    EXPECT_EQ(ids.count(0u), 0u);
    EXPECT_EQ(audio->getActiveEffectCount(), 5u);

    unsigned deal = audio->playEffect("sounds/deal.mp3", true);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(deal));
    audio->resumeEffect(deal);
    EXPECT_FALSE(audio->isEffectPaused(deal));
    // The five clicks are still paused at this point, as only deal was resumed; unloading must end
    // paused effects too.
    audio->unloadEffect("sounds/click.mp3");  // stops its effects
    EXPECT_EQ(audio->getActiveEffectCount(), 1u);
    EXPECT_TRUE(audio->isEffectActive(deal));
    audio->stopEffect(12345);  // unknown id: recorded, harmless
    audio->stopAllEffects();
    EXPECT_EQ(audio->getActiveEffectCount(), 0u);

    // No effect is active any more, so the preloaded mark is seen here to come and go without one
    // playing.
    audio->preloadEffect("sounds/deal.mp3");
    EXPECT_TRUE(audio->isEffectPreloaded("sounds/deal.mp3"));
    audio->unloadEffect("sounds/deal.mp3");
    EXPECT_FALSE(audio->isEffectPreloaded("sounds/deal.mp3"));
}

TEST_F(AudioEngineTest, MissingFilesAreRecordedAndLoggedOnce) {
    unsigned id = audio->playEffect("sounds/absent_fx.mp3");
    unsigned id2 = audio->playEffect("sounds/absent_fx.mp3");
    audio->playBackgroundMusic("sounds/absent_music.mp3", true);
    // An empty name is recorded as not found like any other missing file, which makes the fourth
    // call.
    audio->preloadEffect("");
    // A missing file still gets a fresh, non-zero id, so a caller can keep it and use it as usual;
    // it just never becomes active.
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, id2);
    EXPECT_FALSE(audio->isEffectActive(id));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const auto calls = audio->getCalls();
    ASSERT_EQ(calls.size(), 4u);
    for (const auto& c : calls) EXPECT_FALSE(c.found);
    EXPECT_EQ(calls[2].file, "sounds/absent_music.mp3");
    // Two plays of the same missing file, but one line in the log.
    EXPECT_EQ(engine::LogSink::getInstance().count("absent_fx.mp3"), 1u);
    EXPECT_EQ(engine::LogSink::getInstance().count("absent_music.mp3"), 1u);
}

// The lookup of a file is kept, but a file written (or removed) since is
// seen at the next play.
TEST_F(AudioEngineTest, AFileWrittenOrRemovedAfterAPlayIsSeenAtTheNext) {
    const std::string file = "sounds/late.mp3";
    // This first play misses, so a lookup that kept its answer blindly would miss again after the
    // write.
    audio->playEffect(file);
    dir.write(file, "ID3");
    audio->playEffect(file);
    std::remove(dir.file(file).c_str());
    // std::remove goes past FileUtils, so the change is reported by hand; otherwise the kept
    // lookup could still say the file is there.
    engine::FileUtils::getInstance()->filesChanged();
    audio->playEffect(file);
    const auto calls = audio->getCalls(Kind::PLAY_EFFECT, file);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].found);
    EXPECT_TRUE(calls[1].found);
    EXPECT_FALSE(calls[2].found);
}

}  // namespace
