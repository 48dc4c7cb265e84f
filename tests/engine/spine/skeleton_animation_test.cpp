/*
 * Checks skeleton loading, the shared data cache and track playback against small JSON files
 * written to a temporary resource root. Most playback tests call update directly with 1/60 s
 * steps, so an event time becomes an exact frame number; one test goes through the director's main
 * loop instead. Listeners append "event:name" strings to the fixture's list, which the tests
 * compare for order and timing. The director, file utilities, log and cache are singletons, so
 * SetUp resets them before each test and writes fresh files.
 */
#include "engine/spine/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonDataCache.h"
#include "support/TempDir.h"

using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;

namespace {

// Event times convert to frames by multiplying by 60: 1.5 s is frame 90 and 0.75 s is frame 45.
constexpr float FRAME = 1.f / 60.f;

// "walk" 1.5 s (nested bone keys), "wave" 0.75 s (slot and event keys),
// "pose" without key times (default 1 s), "snap" with keys only at 0.
const char* kSkeleton = R"({
  "skeleton": {"hash": "h", "spine": "3.8.99", "x": -100, "y": 0, "width": 200, "height": 300},
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "gold": {}},
  "animations": {
    "walk": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 3}, {"time": 1.5}],
                                "translate": [{"time": 1.2, "x": 1}]}}},
    "wave": {"slots": {"arm": {"attachment": [{"time": 0.25, "name": "a"}]}},
             "events": [{"time": 0.75, "name": "hit"}],
             "drawOrder": [{"time": 0.5, "offsets": [{"slot": "arm", "offset": 1}]}]},
    "pose": {"bones": {"root": {"rotate": [{"angle": 10}]}}},
    "snap": {"bones": {"root": {"rotate": [{"time": 0, "angle": 10}]}}}
  }
})";

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->setResourceRoot(root.path());
        // Tests count log lines and parses, so messages or cached data left by an earlier test
        // would spoil the numbers.
        engine::LogSink::getInstance().clear();
        engine::SkeletonDataCache::getInstance().clear();
        root.write("anim/hero.json", kSkeleton);
        root.write("anim/hero.atlas", "hero.png\n");
    }
    void TearDown() override {
        // Runs while root still exists, so the singletons let go of the scene and the resource
        // path before the directory object is destroyed.
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->resetForTests();
    }
    SkeletonAnimation* hero() { return SkeletonAnimation::createWithJsonFile("anim/hero.json", "anim/hero.atlas"); }
    // Records listener calls as "event:name".
    void record(SkeletonAnimation* s) {
        // The listeners capture the fixture and replace nothing that was already logged: events
        // fired before record is called are not seen, which some tests use to skip the first
        // start.
        s->setStartListener([this](TrackEntry* e) { events.push_back("start:" + e->getAnimationName()); });
        s->setInterruptListener([this](TrackEntry* e) { events.push_back("interrupt:" + e->getAnimationName()); });
        s->setEndListener([this](TrackEntry* e) { events.push_back("end:" + e->getAnimationName()); });
        s->setCompleteListener([this](TrackEntry* e) { events.push_back("complete:" + e->getAnimationName()); });
    }
    // Steps frames by calling update directly; returns the frames (1-based)
    // at which `event` was recorded.
    std::vector<int> stepAndFind(SkeletonAnimation* s, int count, const std::string& event) {
        // Needs record to have been called on the skeleton. Frames count from this call, not from
        // the start of the animation, and an event fired twice in one update lists that frame
        // twice.
        std::vector<int> at;
        for (int frame = 1; frame <= count; ++frame) {
            const size_t before = events.size();
            s->update(FRAME);
            // Looks only at what this update added, so older events of the same name are not
            // counted again. An event name of "" matches nothing and just steps the frames.
            for (size_t i = before; i < events.size(); ++i) {
                if (events[i] == event) at.push_back(frame);
            }
        }
        return at;
    }

    testsupport::TempDir root;
    std::vector<std::string> events;
};

TEST_F(SkeletonTest, ReadsNamesDurationsAndSize) {
    SkeletonAnimation* s = hero();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isDefaultSkeleton());
    EXPECT_EQ(s->getAnimationNames(), (std::vector<std::string>{"walk", "wave", "pose", "snap"}));
    // The last key on any timeline sets the length. "wave" gets 0.75 from its event, past the
    // attachment at 0.25 and the draw order at 0.5; "walk" gets 1.5 from rotate, not 1.2 from
    // translate.
    const std::vector<std::pair<std::string, float>> durations = {
        {"walk", 1.5f}, {"wave", 0.75f}, {"pose", 1.f}, {"snap", 0.f}};
    for (const auto& d : durations) {
        ASSERT_NE(s->findAnimation(d.first), nullptr) << d.first;
        EXPECT_FLOAT_EQ(s->findAnimation(d.first)->duration, d.second) << d.first;
    }
    EXPECT_EQ(s->findAnimation("fly"), nullptr);
    EXPECT_EQ(s->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(s->getSkeletonBounds(), engine::Rect(-100, 0, 200, 300));
    EXPECT_EQ(s->getSkeletonData().getVersion(), "3.8.99");
    EXPECT_TRUE(s->setSkin("gold"));
    // An unknown skin is refused and logged once, and the skin set before it stays.
    EXPECT_FALSE(s->setSkin("silver"));
    EXPECT_EQ(s->getSkin(), "gold");
    EXPECT_EQ(engine::LogSink::getInstance().count("silver"), 1u);

    // Scale applies to lengths, not to time: 200 x 300 becomes 100 x 150 while "walk" still lasts
    // 1.5 s.
    SkeletonAnimation* half = SkeletonAnimation::createWithJsonFile("anim/hero.json", "anim/hero.atlas", 0.5f);
    EXPECT_EQ(half->getContentSize(), engine::Size(100, 150));
    EXPECT_FLOAT_EQ(half->findAnimation("walk")->duration, 1.5f);
}

TEST_F(SkeletonTest, MissingOrBrokenFilesUseTheDefaultAndLogOnce) {
    // Written here because its case below has no text. Nesting this deep must end as an ordinary
    // failed load rather than exhaust the stack.
    root.write("anim/deep.json", std::string(100000, '['));
    struct Case {
        const char* what;
        std::string file;
        std::string text;  // written when not empty
    };
    // An empty text means that the loop writes nothing, which is what "missing" needs. That is why
    // the "empty file" case holds a single space.
    const std::vector<Case> cases = {
        {"missing", "anim/none.json", ""},
        {"cut short", "anim/cut.json", "{\"skeleton\": {\"width\": 5"},
        {"not an object", "anim/array.json", "[1, 2, 3]"},
        {"null", "anim/null.json", "null"},
        {"empty file", "anim/empty.json", " "},
        {"deep nesting", "anim/deep.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.text.empty()) root.write(c.file, c.text);
        engine::LogSink::getInstance().clear();
        SkeletonAnimation* a = SkeletonAnimation::createWithJsonFile(c.file, "anim/hero.atlas");
        // The second load of the same bad file must give the default again without a second log
        // line, so the count below stays at 1.
        SkeletonAnimation* b = SkeletonAnimation::createWithJsonFile(c.file, "anim/hero.atlas");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(a->isDefaultSkeleton());
        EXPECT_EQ(a->getContentSize(), engine::Size(100, 100));
        EXPECT_TRUE(a->getAnimationNames().empty());
        EXPECT_EQ(engine::LogSink::getInstance().count(c.file), 1u);
        // The default skeleton has no animations, so any name asked of it gives null.
        EXPECT_EQ(a->setAnimation(0, "animation", true), nullptr);
    }
}

TEST_F(SkeletonTest, SeatsShowingOneSkeletonShareOneParse) {
    engine::SkeletonDataCache& cache = engine::SkeletonDataCache::getInstance();
    root.write("anim/broken.json", "{\"skeleton\": ");
    // Parses are compared as differences from here, so the result does not depend on what the
    // counter held before.
    const uint64_t before = cache.parseCount();
    std::vector<SkeletonAnimation*> seats;
    for (int i = 0; i < 7; ++i) seats.push_back(hero());
    for (int i = 0; i < 7; ++i) SkeletonAnimation::createWithJsonFile("anim/broken.json", "anim/hero.atlas");
    // Seven good and seven broken loads cost one parse each file, so a failed parse is remembered
    // as well.
    EXPECT_EQ(cache.parseCount() - before, 2u);
    for (SkeletonAnimation* seat : seats) {
        // Compares addresses: the seats refer to the same data object, not to equal copies.
        EXPECT_EQ(&seat->getSkeletonData(), &seats[0]->getSkeletonData());
        EXPECT_EQ(seat->getContentSize(), engine::Size(200, 300));
    }
    // Tracks stay per instance.
    seats[0]->setAnimation(0, "walk", true);
    EXPECT_EQ(seats[1]->getCurrent(0), nullptr);

    // Another scale is its own entry; a rewritten file is read again.
    SkeletonAnimation* half = SkeletonAnimation::createWithJsonFile("anim/hero.json", "anim/hero.atlas", 0.5f);
    EXPECT_EQ(half->getContentSize(), engine::Size(100, 150));
    EXPECT_EQ(cache.parseCount() - before, 3u);
    root.write("anim/hero.json", R"({"skeleton": {"width": 10, "height": 20, "padding": "changes the size"}})");
    // The rewritten file is picked up by the next load without clearing the cache, while seats
    // made earlier keep the data they were built with.
    EXPECT_EQ(hero()->getContentSize(), engine::Size(10, 20));
    EXPECT_EQ(seats[0]->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(cache.parseCount() - before, 4u);
    cache.clear();
    hero();
    // The file has not changed since the fourth parse, so the fifth comes from clear alone.
    EXPECT_EQ(cache.parseCount() - before, 5u);
}

TEST_F(SkeletonTest, MistypedValuesAreDefaults) {
    SkeletonData data;
    // Wrong types are skipped one value at a time instead of failing the whole file. The skins
    // come as an array here and as an object in kSkeleton; both forms are read.
    ASSERT_TRUE(SkeletonData::parse(
        R"({"skeleton": {"width": "wide", "height": 40},
            "skins": [{"name": "a"}, {"name": 3}, 7],
            "animations": {"x": {"bones": {"b": {"rotate": [{"time": "0.5"}, {"time": -2}, {"time": 0.25}]}}},
                           "y": 12, "z": {"deform": [[[{"time": 1e300}]]]}}})",
        1.f, data));
    EXPECT_EQ(data.getBounds().size, engine::Size(SkeletonData::DEFAULT_SIZE, 40));
    // The entry with a numeric name and the bare 7 are dropped.
    EXPECT_EQ(data.getSkins(), std::vector<std::string>{"a"});
    ASSERT_EQ(data.getAnimations().size(), 3u);
    // The time given as a string and the negative one do not count, which leaves 0.25 as the last
    // key.
    EXPECT_FLOAT_EQ(data.findAnimation("x")->duration, 0.25f);
    // "y" is a number instead of an object, yet it is kept as an animation with the default
    // length.
    EXPECT_FLOAT_EQ(data.findAnimation("y")->duration, SkeletonData::DEFAULT_ANIMATION_DURATION);
    // The key sits inside nested arrays, so the search must descend through them; its huge time is
    // capped at 1e6 seconds.
    EXPECT_FLOAT_EQ(data.findAnimation("z")->duration, 1e6f);

    SkeletonData untouched;
    std::string error;
    // A syntax error, unlike a wrong type, fails the parse, and the message says where.
    EXPECT_FALSE(SkeletonData::parse("{\"a\": }", 1.f, untouched, &error));
    EXPECT_NE(error.find("offset"), std::string::npos);
}

TEST_F(SkeletonTest, UnknownNamesAndTracksGiveNullAndLeaveTheTrack) {
    SkeletonAnimation* s = hero();
    TrackEntry* walk = s->setAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(s->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(s->addAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(s->setAnimation(0, "fly", false), nullptr);
    // Three failed calls, through both set and add, leave a single log line for the name.
    EXPECT_EQ(engine::LogSink::getInstance().count("\"fly\""), 1u);
    // The same entry pointer as before: a failed call must not restart or replace what is playing.
    EXPECT_EQ(s->getCurrent(0), walk);
    EXPECT_EQ(s->getCurrentAnimationName(0), "walk");
    EXPECT_EQ(s->setAnimation(-1, "walk", true), nullptr);
    // Valid tracks run from 0 to MAX_TRACKS - 1. Queries on an unused or negative track give an
    // empty name or null.
    EXPECT_EQ(s->setAnimation(SkeletonAnimation::MAX_TRACKS, "walk", true), nullptr);
    EXPECT_EQ(s->getCurrentAnimationName(7), "");
    EXPECT_EQ(s->getCurrent(-3), nullptr);
}

TEST_F(SkeletonTest, CompletionTiming) {
    struct Case {
        const char* what;
        std::string animation;
        bool loop;
        float timeScale;
        int frames;
        std::vector<int> completes;
    };
    // Frames are duration * 60 / time scale, rounded up. At double speed "wave" needs 0.75 * 60 /
    // 2 = 22.5 frames, so it completes on frame 23; the second pass ends at exactly 45. The step
    // counts run past the last expected completion to catch extra ones.
    const std::vector<Case> cases = {
        {"single pass completes once at its duration", "walk", false, 1.f, 300, {90}},
        {"a loop completes every pass", "wave", true, 1.f, 140, {45, 90, 135}},
        {"no key times: one second", "pose", false, 1.f, 120, {60}},
        {"zero length completes on the first frame", "snap", false, 1.f, 5, {1}},
        {"time scale speeds the clock", "wave", true, 2.f, 50, {23, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        SkeletonAnimation* s = hero();
        record(s);
        s->setTimeScale(c.timeScale);
        s->setAnimation(0, c.animation, c.loop);
        EXPECT_EQ(stepAndFind(s, c.frames, "complete:" + c.animation), c.completes);
        // An animation that has finished without looping stays current on its track.
        EXPECT_EQ(s->getCurrentAnimationName(0), c.animation);
    }
}

TEST_F(SkeletonTest, QueuedEntriesStartAtTheirPoint) {
    struct Case {
        const char* what;
        std::string first;
        bool firstLoops;
        float delay;
        int switchFrame;
    };
    // A delay of zero or less counts from the end of the current pass: 0.75 - 0.25 = 0.5 s gives
    // frame 30. A positive one counts from the start of the entry before it, so 0.5 s cuts into
    // the 1.5 s "walk" at frame 30 as well.
    const std::vector<Case> cases = {
        {"after the end", "wave", false, 0.f, 45},
        {"before the end by a negative delay", "wave", false, -0.25f, 30},
        {"a positive delay counts from the start", "walk", false, 0.5f, 30},
        {"after the current pass of a loop", "wave", true, 0.f, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        SkeletonAnimation* s = hero();
        s->setAnimation(0, c.first, c.firstLoops);
        // Set after the first animation, so its start event stays out of the list.
        record(s);
        TrackEntry* next = s->addAnimation(0, "pose", false, c.delay);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(s->getCurrentAnimationName(0), c.first);
        EXPECT_EQ(stepAndFind(s, 200, "start:pose"), std::vector<int>{c.switchFrame});
        EXPECT_EQ(s->getCurrentAnimationName(0), "pose");
    }

    // The order of a hand-over at the end of a single pass.
    events.clear();
    SkeletonAnimation* s = hero();
    s->setAnimation(0, "wave", false);
    record(s);
    s->addAnimation(0, "pose", false);
    // Queued behind "pose", not behind "wave", so its wait is measured from the end of "pose".
    s->addAnimation(0, "snap", true);
    stepAndFind(s, 45, "");
    EXPECT_EQ(events, (std::vector<std::string>{"complete:wave", "interrupt:wave", "end:wave", "start:pose"}));
    events.clear();
    // "pose" started on the last frame of the previous 45, so its default length of one second
    // ends 60 frames into this new count.
    EXPECT_EQ(stepAndFind(s, 60, "start:snap"), std::vector<int>{60});
}

TEST_F(SkeletonTest, ListenersRunInOrderAndMayChangeTheTracks) {
    SkeletonAnimation* s = hero();
    record(s);
    TrackEntry* first = s->setAnimation(0, "walk", false);
    // The start event fires inside setAnimation, before any update.
    EXPECT_EQ(events, std::vector<std::string>{"start:walk"});

    // Per-entry listeners come first; replacing runs interrupt, end, start.
    s->setTrackEndListener(first, [this](TrackEntry*) { events.push_back("own end"); });
    events.clear();
    TrackEntry* second = s->setAnimation(0, "wave", false);
    EXPECT_EQ(events, (std::vector<std::string>{"interrupt:walk", "own end", "end:walk", "start:wave"}));

    // Listeners for entries that are gone are ignored.
    s->setTrackCompleteListener(first, [](TrackEntry*) { FAIL(); });
    EXPECT_EQ(engine::LogSink::getInstance().count("not playing"), 1u);

    // A completion listener that starts another animation (the entry's own
    // listener runs first, so the shared one sees the replaced entry).
    s->setTrackCompleteListener(second, [s](TrackEntry*) { s->setAnimation(0, "pose", true); });
    events.clear();
    stepAndFind(s, 45, "");
    // "complete:wave" comes last although "wave" has already ended, so the replaced entry must
    // stay readable until all its completion listeners have run.
    EXPECT_EQ(events, (std::vector<std::string>{"interrupt:wave", "end:wave", "start:pose", "complete:wave"}));
    EXPECT_EQ(s->getCurrentAnimationName(0), "pose");

    // clearTrack ends the entry and drops the queue.
    s->addAnimation(0, "walk", false);
    events.clear();
    s->clearTrack(0);
    // The queued "walk" never started, so it is dropped without an event of its own.
    EXPECT_EQ(events, std::vector<std::string>{"end:pose"});
    EXPECT_EQ(s->getCurrent(0), nullptr);
    s->setAnimation(1, "walk", true);
    s->setAnimation(2, "wave", true);
    events.clear();
    s->clearTracks();
    // Clearing gives end without interrupt, in track order.
    EXPECT_EQ(events, (std::vector<std::string>{"end:walk", "end:wave"}));
}

TEST_F(SkeletonTest, EngineClockDrivesTracksAndAListenerMayRemoveTheNode) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    SkeletonAnimation* s = hero();
    scene->addChild(s);
    s->setAnimation(0, "wave", false);
    int completes = 0;
    // Set on the skeleton as a whole, so it runs after the entry's own listener below, by which
    // time the node has left the scene. It must still be called once.
    s->setCompleteListener([&completes](TrackEntry*) { ++completes; });
    // The usual "play once, then go": the node removes itself from its listener.
    s->setTrackCompleteListener(s->getCurrent(0), [s](TrackEntry*) { s->removeFromParent(); });
    // 44 frames are about 0.733 s, just short of the 0.75 s of "wave"; the next one completes it.
    for (int i = 0; i < 44; ++i) engine::Director::getInstance()->mainLoop(FRAME);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    engine::Director::getInstance()->mainLoop(FRAME);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A removed node must get no more updates, so the count stays at 1.
    for (int i = 0; i < 10; ++i) engine::Director::getInstance()->mainLoop(FRAME);
    EXPECT_EQ(completes, 1);

    // The same from a later track's hand-over, the tracks before it quiet in
    // that frame: the node stays whole until its update returns.
    SkeletonAnimation* again = hero();
    scene->addChild(again);
    again->setAnimation(0, "walk", true);
    again->setAnimation(1, "wave", false);
    // The positive delay starts "pose" at about frame 30, before "wave" or the first pass of
    // "walk" ends, so track 0 has no event of its own in that frame.
    TrackEntry* next = again->addAnimation(1, "pose", false, 0.5f);
    std::vector<std::string> seen;
    again->setTrackStartListener(next, [again, &seen](TrackEntry* e) {
        again->removeFromParent();
        // Reads track 0 after the node has been removed, which works only if the skeleton and its
        // tracks survive until update returns.
        seen.push_back(again->getCurrentAnimationName(0) + "/" + e->getAnimationName());
    });
    // Stops at the hand-over; the limit of 40 keeps a missing start event from looping forever.
    for (int i = 0; i < 40 && seen.empty(); ++i) engine::Director::getInstance()->mainLoop(FRAME);
    EXPECT_EQ(seen, std::vector<std::string>{"walk/pose"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    engine::Director::getInstance()->mainLoop(FRAME);
}

TEST_F(SkeletonTest, SetupPoseKeepsTheTracks) {
    SkeletonAnimation* s = hero();
    EXPECT_TRUE(s->isInSetupPose());
    TrackEntry* walk = s->setAnimation(0, "walk", true);
    for (int i = 0; i < 30; ++i) s->update(FRAME);
    EXPECT_FALSE(s->isInSetupPose());
    const float played = walk->getTrackTime();
    // Resets the pose only: the entry and its time are kept, and the next update poses the
    // skeleton again from where it was, one frame on.
    s->setToSetupPose();
    EXPECT_TRUE(s->isInSetupPose());
    EXPECT_EQ(s->getCurrent(0), walk);
    EXPECT_FLOAT_EQ(walk->getTrackTime(), played);
    s->update(FRAME);
    EXPECT_FALSE(s->isInSetupPose());
    EXPECT_NEAR(walk->getTrackTime(), played + FRAME, 1e-5);

    // An entry waiting out its delay does not pose the skeleton yet.
    SkeletonAnimation* late = hero();
    TrackEntry* waiting = late->addAnimation(0, "wave", false, 0.5f);
    // On an empty track the added entry becomes current at once, even though its delay has not
    // passed.
    EXPECT_EQ(late->getCurrent(0), waiting);
    // 29 frames are about 0.483 s of the 0.5 s delay, so the entry's own clock still stands at 0;
    // frame 30 starts it.
    for (int i = 0; i < 29; ++i) late->update(FRAME);
    EXPECT_TRUE(late->isInSetupPose());
    EXPECT_FLOAT_EQ(waiting->getTrackTime(), 0.f);
    late->update(FRAME);
    EXPECT_FALSE(late->isInSetupPose());
}

}  // namespace
