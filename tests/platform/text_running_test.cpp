// Running-number labels on the stepped engine clock: how a run counts, when
// it ends, and that its handler is let go exactly once however it ends.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "MediaTestEnv.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "platform/TextRunningHandler.h"

namespace {

// Selects which of the handler's three entry points start() calls. Plain and Slot tick every
// frame, Stepped ticks every 0.1 s.
enum class Kind { Plain, Slot, Stepped };

const char* const kKey = "ChangeMoney1500";
const char* const kStart = "start";
// Keeps a run that never ends from hanging the test. The longest case in the table takes 101
// stepped ticks, or 606 frames, so a much slower case would need a higher cap.
constexpr int kFrameCap = 2000;

struct RunTrace {
    std::vector<std::string> texts;  // the label's text after each tick
    int frames = 0;                  // frames until the run ended
    bool ended = false;
};

class TextRunningTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = env.driver().runEmptyScene();
        label = engine::Label::createWithTTF(kStart, "fonts/Zawgyi_One.ttf", 20.f);
        scene->addChild(label);
    }

    // What a caller does: create, retain, start. The test keeps one more
    // reference of its own so it can see the run's reference go.
    bool start(Kind kind, long long from, long long to, long long step = 0, engine::Label* on = nullptr,
               const std::string& key = kKey) {
        handler = TextRunningHandler::create();
        handler->retain();
        // Replaces the reference to the previous handler. A test that still needs the earlier
        // handler has to copy observer before calling start() again.
        observer = handler;
        on = on != nullptr ? on : label;
        bool started = false;
        switch (kind) {
            case Kind::Plain: started = handler->handleTextRunning(on, from, to, key, false); break;
            case Kind::Slot: started = handler->handleTextRunningSlot(on, from, to, key, false); break;
            case Kind::Stepped: started = handler->handleTextRunning2(on, from, to, key, step); break;
        }
        if (!started) handler->release();
        return started;
    }

    // Steps frames until the run lets its handler go (with a cap).
    RunTrace runToEnd(engine::Label* watched = nullptr) {
        watched = watched != nullptr ? watched : label;
        RunTrace run;
        std::string last = watched->getString();
        while (run.frames < kFrameCap && handler->isRunning()) {
            env.driver().step();
            ++run.frames;
            if (watched->getString() != last) {
                last = watched->getString();
                run.texts.push_back(last);
            }
        }
        run.ended = !handler->isRunning();
        return run;
    }

    // Only the test's own reference is left: the run dropped the caller's.
    void expectReleasedOnce() {
        EXPECT_FALSE(handler->isRunning());
        EXPECT_EQ(observer->getReferenceCount(), 1u);
    }

    static engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

    // Declared first so that it is destroyed last: observer gives up its handler while the engine
    // environment still exists.
    MediaTestEnv env;
    engine::Scene* scene = nullptr;
    engine::Label* label = nullptr;
    TextRunningHandler* handler = nullptr;
    engine::RefPtr<TextRunningHandler> observer;
};

struct CountCase {
    const char* name;
    Kind kind;
    long long from;
    long long to;
    long long stepArg;
    // Plain uses the distance divided by 30, Slot by 10, both cut to a whole number and at least 1
    // in size. Stepped uses its argument; going up with 0 or less it takes a fiftieth of the
    // target instead, again at least 1. Going down it keeps the argument as given.
    long long step;  // the step the run uses
    const char* first;
    const char* last;
    int ticks;
};

// Found by gtest through overload lookup, so a failure shows the case name rather than the raw
// bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class TextRunningCountTest : public TextRunningTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TextRunningCountTest, CountsOnTheEngineClockAndEndsExactlyOnTheTarget) {
    const CountCase& c = GetParam();
    ASSERT_TRUE(start(c.kind, c.from, c.to, c.stepArg));
    EXPECT_EQ(handler->getStep(), c.step);
    EXPECT_TRUE(label->isScheduled(kKey));

    const RunTrace run = runToEnd();
    ASSERT_TRUE(run.ended) << "still running after " << kFrameCap << " frames";
    ASSERT_FALSE(run.texts.empty());
    EXPECT_EQ(run.texts.front(), c.first);
    EXPECT_EQ(run.texts.back(), c.last);
    // One tick per frame, or per 0.1 s (six frames) for the stepped run; every tick moves.
    EXPECT_EQ(static_cast<int>(run.texts.size()), c.ticks);
    // The stepped run waits a full 0.1 s before its first tick too: 25 ticks take exactly 150
    // frames.
    EXPECT_EQ(run.frames, c.kind == Kind::Stepped ? c.ticks * 6 : c.ticks);
    // The last tick is cut to the target. Up500 stands at 1,496 after 31 ticks of 16, and the 32nd
    // gives 1,500 instead of 1,512.
    EXPECT_EQ(handler->getCurrent(), c.to);
    EXPECT_FALSE(label->isScheduled(kKey));
    expectReleasedOnce();

    // Nothing moves afterwards.
    env.driver().advance(1.f);
    EXPECT_EQ(label->getString(), c.last);
}

// Steps are cut, not rounded: a distance of 59 gives 59 / 30 = 1 and 59 ticks, while 60 gives 2
// and only 30. SlotDown stands at 5 after ten ticks of -10 and needs an eleventh. In the
// full-range cases the distance itself does not fit into a signed 64-bit number, and near the top
// edge current plus step would not either, so both have to be worked out without signed overflow.
const CountCase kCountCases[] = {
    {"Up500", Kind::Plain, 1000, 1500, 0, 16, "1,016", "1,500", 32},
    {"UpBy20", Kind::Plain, 100, 120, 0, 1, "101", "120", 20},
    {"DownTo0", Kind::Plain, 5000, 0, 0, -166, "4,834", "0", 31},
    {"Up30", Kind::Plain, 0, 30, 0, 1, "1", "30", 30},
    {"Up59", Kind::Plain, 0, 59, 0, 1, "1", "59", 59},
    {"Up60", Kind::Plain, 0, 60, 0, 2, "2", "60", 30},
    {"DownBy1", Kind::Plain, 1, 0, 0, -1, "0", "0", 1},
    {"SlotUp1000", Kind::Slot, 0, 1000, 0, 100, "100", "1,000", 10},
    {"SlotUp19", Kind::Slot, 0, 19, 0, 1, "1", "19", 19},
    {"SlotDown", Kind::Slot, 105, 0, 0, -10, "95", "0", 11},
    {"SteppedDefaultStep", Kind::Stepped, 0, 1000000, 0, 20000, "20,000", "1,000,000", 50},
    {"SteppedBigWin", Kind::Stepped, 0, 1000, 40, 40, "40", "1,000", 25},
    {"SteppedStepPastTarget", Kind::Stepped, 0, 100, 1000, 1000, "100", "100", 1},
    // A step of 0 or below still ends.
    {"SteppedTargetBelow50", Kind::Stepped, 0, 40, 0, 1, "1", "40", 40},
    {"SteppedNegativeTargetStep0", Kind::Stepped, -100, -40, 0, 1, "-99", "-40", 60},
    {"SteppedNegativeStepUp", Kind::Stepped, 0, 1000, -5, 20, "20", "1,000", 50},
    {"SteppedDownStep0", Kind::Stepped, 100, 0, 0, 0, "0", "0", 1},
    {"SteppedDownNegativeStep", Kind::Stepped, 100, 0, -200, -200, "0", "0", 1},
    // 64-bit extremes.
    {"FullRangeUp", Kind::Plain, LLONG_MIN, LLONG_MAX, 0, 614891469123651720LL, "-8,608,480,567,731,124,088",
     "9,223,372,036,854,775,807", 31},
    {"FullRangeDownSlot", Kind::Slot, LLONG_MAX, LLONG_MIN, 0, -1844674407370955161LL, "7,378,697,629,483,820,646",
     "-9,223,372,036,854,775,808", 11},
    {"FullRangeSteppedStep0", Kind::Stepped, LLONG_MIN, LLONG_MAX, 0, 184467440737095516LL,
     "-9,038,904,596,117,680,292", "9,223,372,036,854,775,807", 101},
    {"TopEdgeHugeStep", Kind::Stepped, LLONG_MAX - 1, LLONG_MAX, LLONG_MAX, LLONG_MAX, "9,223,372,036,854,775,807",
     "9,223,372,036,854,775,807", 1},
    {"TopEdgePlain", Kind::Plain, LLONG_MAX - 5, LLONG_MAX, 0, 1, "9,223,372,036,854,775,803",
     "9,223,372,036,854,775,807", 5},
};

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Runs, TextRunningCountTest, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(TextRunningTest, EqualAmountsStartNothingAndLeaveTheLabelAlone) {
    for (Kind kind : {Kind::Plain, Kind::Slot, Kind::Stepped}) {
        // A running action makes it visible whether a refused start still stops the label's
        // actions; here it must not.
        label->runAction(engine::DelayTime::create(10.f));
        const size_t timers = scheduler()->timerCount();
        EXPECT_FALSE(start(kind, 700, 700, 5));
        EXPECT_EQ(label->getString(), kStart);
        EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
        EXPECT_FALSE(label->isScheduled(kKey));
        EXPECT_EQ(scheduler()->timerCount(), timers);
        env.driver().step();  // the pool lets go of the created reference
        EXPECT_EQ(observer->getReferenceCount(), 1u);
        // Clears the action so that the next kind again starts from exactly one.
        label->stopAllActions();
    }
}

TEST_F(TextRunningTest, BadStartsAreRefusedAndLogged) {
    EXPECT_FALSE(start(Kind::Plain, 0, 10, 0, nullptr, ""));
    EXPECT_TRUE(env.driver().logContains("empty key"));
    EXPECT_EQ(label->getString(), kStart);

    // Made without retain(), so there is no caller's reference to give back after the refusal; the
    // pool's is the only one.
    handler = TextRunningHandler::create();
    EXPECT_FALSE(handler->handleTextRunning(nullptr, 0, 10, kKey, false));
    EXPECT_TRUE(env.driver().logContains("no label"));

    // One run per handler: a second start is refused and the first run goes on.
    ASSERT_TRUE(start(Kind::Plain, 0, 10));
    handler->retain();  // the caller's reference for the second start
    EXPECT_FALSE(handler->handleTextRunning2(label, 0, 99, "other", 1));
    // Gives back the reference taken for the refused start. Without it the count at the end of
    // this test would be 2.
    handler->release();
    EXPECT_TRUE(env.driver().logContains("runs once"));
    const RunTrace run = runToEnd();
    EXPECT_EQ(run.texts.back(), "10");
    expectReleasedOnce();
}

TEST_F(TextRunningTest, EveryFrameRunsStopTheLabelsActionsAtStartAndEnd) {
    for (Kind kind : {Kind::Plain, Kind::Slot}) {
        label->runAction(engine::DelayTime::create(10.f));
        ASSERT_TRUE(start(kind, 0, 20));
        EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
        env.driver().step();
        // Started after the run stopped the first action, so only a second stop at the end of the
        // run can remove it.
        label->runAction(engine::DelayTime::create(10.f));  // e.g. a pulse started mid-run
        runToEnd();
        EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
        expectReleasedOnce();
    }
}

TEST_F(TextRunningTest, SteppedRunLeavesActionsStartedMidRunRunning) {
    label->runAction(engine::DelayTime::create(10.f));
    ASSERT_TRUE(start(Kind::Stepped, 0, 100, 50));
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    label->runAction(engine::DelayTime::create(10.f));
    // Two ticks of 50 take 0.2 s, far less than the action's 10 s, so the action still counted
    // below has not had time to finish by itself.
    runToEnd();
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    expectReleasedOnce();
}

TEST_F(TextRunningTest, LabelRemovedMidRunEndsTheRunWhereItStands) {
    for (Kind kind : {Kind::Plain, Kind::Stepped}) {
        // Keeps the label alive after it leaves the scene, so its text can still be read.
        engine::RefPtr<engine::Label> kept(label);
        ASSERT_TRUE(start(kind, 0, 1000000, 1000));
        // The plain run moves 33,333 a frame and needs 31 ticks, so after about 30 frames it is
        // one tick from its end. A longer wait here would let it finish before the removal.
        env.driver().advance(0.5f);
        ASSERT_TRUE(handler->isRunning());
        const std::string shown = label->getString();
        EXPECT_NE(shown, kStart);
        label->removeFromParent();
        // Checked without stepping a frame: the removal itself ends the run, not the next tick.
        expectReleasedOnce();
        env.driver().advance(1.f);
        EXPECT_EQ(label->getString(), shown);

        label = engine::Label::createWithTTF(kStart, "fonts/Zawgyi_One.ttf", 20.f);
        scene->addChild(label);
    }
}

TEST_F(TextRunningTest, LabelDestroyedMidRunNeverSeesAnotherTick) {
    // Detached labels count too; once the label is gone the run is over.
    for (bool removedWithoutCleanup : {false, true}) {
        auto* detached = engine::Label::createWithTTF(kStart, "fonts/Zawgyi_One.ttf", 20.f);
        engine::RefPtr<engine::Label> owner(detached);
        if (removedWithoutCleanup) {
            scene->addChild(detached);
        }
        ASSERT_TRUE(start(Kind::Plain, 0, 1000, 0, detached));
        env.driver().frames(3);
        // 1000 / 30 gives a step of 33, and three frames make 99. Those frames also let the pool
        // drop its reference, so that owner holds the last one.
        EXPECT_EQ(detached->getString(), "99");
        if (removedWithoutCleanup) detached->removeFromParentAndCleanup(false);
        owner.reset();  // the label is destroyed
        expectReleasedOnce();
        env.driver().frames(40);  // the sanitizers catch any touch of the dead label
    }
}

TEST_F(TextRunningTest, NewRunUnderTheSameKeyTakesOverTheLabel) {
    ASSERT_TRUE(start(Kind::Plain, 0, 3000));
    env.driver().frames(5);
    // start() is about to overwrite observer and handler, so the first run's handler is kept here
    // to check it later.
    engine::RefPtr<TextRunningHandler> first = observer;
    TextRunningHandler* firstHandler = handler;

    ASSERT_TRUE(start(Kind::Slot, 500, 700));
    EXPECT_FALSE(firstHandler->isRunning());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    const RunTrace run = runToEnd();
    // The first run moves 100 a frame and shows 500 after five frames, just where the second
    // begins. Its slot step is 200 / 10 = 20, hence 520 as the first text.
    EXPECT_EQ(run.texts.front(), "520");
    EXPECT_EQ(run.texts.back(), "700");
    expectReleasedOnce();
}

// Two changes close together (a bet, then another): the label ends on the
// later figure whichever run would have finished last.
TEST_F(TextRunningTest, NewRunUnderAnotherKeyEndsTheOneStillCounting) {
    ASSERT_TRUE(start(Kind::Plain, 200000, 100000, 0, nullptr, "ChangeMoney100000"));
    env.driver().frames(2);
    engine::RefPtr<TextRunningHandler> first = observer;
    TextRunningHandler* firstHandler = handler;

    // The second run needs only five ticks of -1, while the first would need 31 in all. Left
    // alone, the first would go on writing its own figures after the second had ended.
    ASSERT_TRUE(start(Kind::Plain, 100000, 99995, 0, nullptr, "ChangeMoney99995"));
    EXPECT_FALSE(firstHandler->isRunning());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    const RunTrace run = runToEnd();
    EXPECT_EQ(run.texts.back(), "99,995");
    // Longer than the rest of the first run, so a tick from it would show up in the label.
    env.driver().frames(40);
    EXPECT_EQ(label->getString(), "99,995");
    expectReleasedOnce();
}

TEST_F(TextRunningTest, DirectorResetMidRunReleasesTheHandler) {
    ASSERT_TRUE(start(Kind::Stepped, 0, 1000000, 0));
    // Twelve frames are two of the fifty ticks, so the reset meets a run that is well under way.
    // Only the handler is looked at afterwards, not the label or the scene.
    env.driver().frames(12);
    engine::Director::getInstance()->reset();
    expectReleasedOnce();
}

}  // namespace
