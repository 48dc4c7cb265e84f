// Sequence, Spawn, Repeat, RepeatForever, Speed and TargetedAction: total
// durations, end states and time carried across inner actions.

#include <functional>

#include "ActionTestSupport.h"

namespace engine {
namespace {

using testsupport::ActionFixture;

// Drives composite actions through hand-picked frame times and checks what they did to a node, to
// a log of callbacks and to the manager's count of running actions. The usual path is run() to
// start an action, step() or stepFrames() to feed it time, then checks between the frames.
// record() makes instant actions that append a name to calls, so the log gives both the order and
// the number of runs. Most expectations depend on leftover frame time passing from one inner
// action or round to the next.
class CompositeActionTest : public ActionFixture {
protected:
    // The lambda copies name, because the string built from a literal such as record("end") is
    // gone before the action runs. It also holds this, so the action must not run after the
    // fixture is destroyed.
    CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name); });
    }
};

TEST_F(CompositeActionTest, TotalDurations) {
    struct Case {
        const char* name;
        // Deferring creation to a factory lets Sequence, Spawn, Repeat and the others share one
        // table through their common FiniteTimeAction base.
        std::function<FiniteTimeAction*()> make;
        float duration;
    };
    // Instant actions such as Show add 0 s, so the first row is 0.2 + 0.3 + 0 = 0.5. In the
    // nullptr row the null ends the argument list: the 5 s delay behind it is not counted and the
    // total stays 1 s.
    const Case cases[] = {
        {"Sequence sums", [] { return Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.3f, Vec2()), Show::create()); },
         0.5f},
        {"Sequence from a vector",
         [] { return Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1.f), DelayTime::create(2.f)}); }, 3.f},
        {"Sequence stops at nullptr", [] { return Sequence::create(DelayTime::create(1.f), nullptr, DelayTime::create(5.f)); },
         1.f},
        {"empty Sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, 0.f},
        {"Spawn takes the longest", [] { return Spawn::create(DelayTime::create(0.4f), FadeOut::create(1.5f), Hide::create()); },
         1.5f},
        {"Repeat multiplies", [] { return Repeat::create(DelayTime::create(0.25f), 6); }, 1.5f},
        {"Repeat zero times", [] { return Repeat::create(DelayTime::create(0.25f), 0); }, 0.f},
        {"nested", [] {
             // Twice (0.1 + 0.2) gives 0.6, and the Spawn adds its longer child, 0.5, for 1.1 in
             // all.
             return Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f)), 2),
                                     Spawn::create(DelayTime::create(0.5f), DelayTime::create(0.1f)));
         }, 1.1f},
        {"TargetedAction keeps the inner duration", [] { return TargetedAction::create(Node::create(), DelayTime::create(0.7f)); },
         0.7f},
        {"eased keeps the inner duration", [] { return EaseIn::create(DelayTime::create(0.9f), 2.f); }, 0.9f},
    };
    // The tolerance covers float rounding in sums such as 0.1f + 0.2f.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.make()->getDuration(), c.duration, 1e-6f) << c.name;
    }
}

TEST_F(CompositeActionTest, SequenceCarriesTimeAcrossItsActions) {
    // After three steps 0.3 s have passed: the first move uses 0.25 and hands on 0.05, which is a
    // fifth of the second move, so y is 20. Dropping the leftover at the boundary would leave y at
    // 0.
    run(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100)), record("end")));
    step(0.1f);
    step(0.1f);
    step(0.1f);  // 0.05 s into the second move
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3f);
    // This reaches 0.5 s in total. The trailing callback has no length of its own, so it must fire
    // in the same step that completes the second move.
    step(0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, OneLongFrameRunsAWholeSequenceInOrder) {
    run(Sequence::create(record("a"), MoveTo::create(0.3f, Vec2(10, 0)), record("b"), DelayTime::create(0.2f),
                         record("c"), MoveTo::create(0.1f, Vec2(20, 0)), record("d")));
    // The sequence lasts 0.6 s, so this frame jumps past all of it. Inner actions must still be
    // started and finished one by one; a skipped one would show as a missing letter or a wrong
    // final x.
    step(5.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, InstantsAtTheStartRunOnTheFirstStepAndAtTheEndOnTheLast) {
    run(Sequence::create(record("first"), DelayTime::create(0.5f), record("last")));
    step(1.f / 60.f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    stepFrames(28);  // 29/60 s
    EXPECT_EQ(calls.size(), 1u);
    // Thirty float steps of 1/60 may not add up to exactly 0.5, yet the last callback has to run
    // in this frame and not one later.
    stepFrames(1);  // 30/60 s = 0.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST_F(CompositeActionTest, SpawnRunsTogetherAndFinishesShorterOnesOnTime) {
    run(Spawn::create(MoveBy::create(1.f, Vec2(100, 0)), Sequence::create(DelayTime::create(0.25f), record("quarter")),
                      RotateBy::create(0.5f, 90.f)));
    // A quarter second is half of the 0.5 s rotation, hence 45 degrees, and exactly the length of
    // the delay before "quarter".
    step(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
    EXPECT_NEAR(node->getRotation(), 45.f, 1e-3f);
    // At 0.75 s the rotation is over and must rest on exactly 90 while the longer move goes on to
    // 75.
    step(0.5f);
    EXPECT_EQ(node->getRotation(), 90.f);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-3f);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    // A finished child must not be run again while the Spawn waits for its longest one.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatRestartsTheInnerAction) {
    run(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), record("lap")), 3));
    // One lap is six frames, so twelve frames give two laps. Each lap's MoveBy starts from where
    // the last one stopped, which makes x 20 and not 10.
    stepFrames(12);  // 0.2 s
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_NEAR(node->getPositionX(), 20.f, 1e-3f);
    stepFrames(6);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);

    // Instant inner actions repeat all at once.
    calls.clear();
    run(Repeat::create(record("x"), 4));
    // The whole Repeat has no length, so even a frame of 0 s must run all four rounds.
    step(0.f);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(CompositeActionTest, RepeatForeverCarriesOvershootIntoTheNextRound) {
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), record("tick"))));
    // The step to 0.3 s passes the first round by 0.05 s. Throwing that away would end rounds at
    // 0.3, 0.6 and 0.9 and give three ticks, not four.
    for (int i = 0; i < 10; ++i) step(0.1f);  // 1.0 s: ticks at 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(calls.size(), 4u);
    // The total is now 1.6 s, which adds the ticks at 1.25 and 1.5.
    step(0.6f);  // one long frame covers two more rounds
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, RepeatForeverOfZeroDurationRunsOncePerFrame) {
    // The nullptr ends the list, leaving a sequence of length 0. Such a round uses up no frame
    // time, so looping until the time is spent would never stop; one round per frame is the rule.
    run(RepeatForever::create(Sequence::create(record("frame"), nullptr)));
    stepFrames(5);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(CompositeActionTest, SpeedScalesTimeAndCanChange) {
    // The pointer is kept so that the factor can be changed while the action runs. Inner progress
    // grows by frame time times the current factor: 0.25 * 2, then 0.5 * 0.5, then 1 * 0, then
    // 0.25 * 1, which makes 1 s.
    auto* speed = Speed::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f);
    run(speed);
    step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    speed->setSpeed(0.5f);
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-3f);
    speed->setSpeed(0.f);  // holds still
    step(1.f);
    EXPECT_NEAR(node->getPositionX(), 75.f, 1e-3f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
    speed->setSpeed(1.f);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    // A reversed Speed keeps its factor.
    RefPtr<Speed> back = speed->reverse();
    // The factor is the one in force when reverse() was called, 1, not the 2 given at creation.
    EXPECT_FLOAT_EQ(back->getSpeed(), 1.f);
    EXPECT_NE(dynamic_cast<MoveBy*>(back->getInnerAction()), nullptr);
}

TEST_F(CompositeActionTest, TargetedActionMovesTheOtherNode) {
    // The RefPtr keeps the node alive for the checks made after the action has ended.
    RefPtr<Node> other = Node::create();
    // The sequence runs on node, and just its first part is redirected to other. The callback
    // therefore still receives node and logs "runner".
    run(Sequence::create(TargetedAction::create(other.get(), MoveBy::create(0.5f, Vec2(0, 40))),
                         CallFuncN::create([this](Node* n) { calls.push_back(n == node.get() ? "runner" : "other"); })));
    step(0.25f);
    EXPECT_NEAR(other->getPositionY(), 20.f, 1e-3f);
    EXPECT_EQ(node->getPosition(), Vec2());
    step(0.25f);
    EXPECT_EQ(other->getPositionY(), 40.f);
    EXPECT_EQ(calls, std::vector<std::string>{"runner"});
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1.f)), nullptr);
}

TEST_F(CompositeActionTest, SpawnReverseKeepsShorterActionsAtTheEnd) {
    FiniteTimeAction* forward = Spawn::create(MoveBy::create(1.f, Vec2(100, 0)), FadeIn::create(0.5f));
    // The node starts in the state the forward Spawn would leave behind, since the reversed one is
    // run alone.
    node->setPosition(100, 0);
    node->setOpacity(255);
    run(forward->reverse());  // move back over 1 s; fade out during the last 0.5 s
    step(0.f);
    // Forward, the fade is over at 0.5 s and the move continues alone. Played backwards the fade
    // must first wait 0.5 s, so opacity is still 255 here.
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
}

TEST_F(CompositeActionTest, CloneIsIndependentOfTheOriginal) {
    RefPtr<Node> other = Node::create();
    auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), record("done"));
    run(original);
    // The clone is taken from an action already handed to the manager. If the two shared progress
    // or a target, one step would advance both and the x values would not be 5 on each node.
    run(original->clone(), other.get());
    step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 5.f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 5.f, 1e-3f);
    step(0.25f);
    // The clone carries the callback too, so "done" is logged once per copy.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(other->getPositionX(), 10.f);
}

TEST_F(CompositeActionTest, NullInnerActionsGiveNullptr) {
    // The factories refuse a missing inner action by returning null, so callers can test the
    // result before running it.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1.f), nullptr);
}

}  // namespace
}  // namespace engine
