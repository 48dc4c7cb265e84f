// Property actions: value at start, half way and end; reversal of "By" actions.

#include <functional>

#include "ActionTestSupport.h"

namespace engine {
namespace {

using testsupport::ActionFixture;
using Probe = std::function<std::vector<float>(Node*)>;

// Runs property actions on nodes and compares the values read back at chosen moments. Small probe
// functions turn a property into a list of floats, so one comparison helper and one table layout
// serve position, scale, rotation, opacity and colour alike. Tests build a new action, and usually
// a new node, per case, feed it time through step() or stepFrames() and then probe. Values along
// the way are compared with a tolerance, while ends that an action must hit are often compared
// exactly.
std::vector<float> position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> rotation(Node* n) { return {n->getRotation()}; }
std::vector<float> opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
// Channels are whole numbers, so under the 1e-3 tolerance of expectNear() a colour has to match
// exactly, rounding included.
std::vector<float> color(Node* n) {
    const Color3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
// Needed for a Spawn that changes two properties, where probing one would hide a fault in the
// other.
std::vector<float> positionAndOpacity(Node* n) {
    return {n->getPositionX(), n->getPositionY(), static_cast<float>(n->getOpacity())};
}

// The order of use is setup on a new node, then make, then probe at 0, 0.5 and 1 s. The three
// value lists must be as long as the list that probe returns.
struct IntervalCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;  // lasts 1 s
    Probe probe;
    std::vector<float> atStart, atHalf, atEnd;
};

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* name,
                const char* when) {
    // A fatal assertion leaves just this helper, not the calling test. That is enough to keep the
    // loop from reading past the shorter list, and the caller goes on with its next check.
    ASSERT_EQ(actual.size(), expected.size()) << name << " " << when;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << name << " " << when << " [" << i << "]";
    }
}

// Two control points and then the end point. BezierBy takes them relative to the node's start,
// BezierTo as absolute positions. Half way the weights are 3/8, 3/8 and 1/8, so x is 37.5 + 12.5 =
// 50 and y is 37.5 + 37.5 = 75.
const BezierConfig kArch{{0.f, 100.f}, {100.f, 100.f}, {100.f, 0.f}};

// The table is built on the first call and then shared, so the returned reference stays valid. It
// holds factories and not actions, which leaves nothing used up between runs. Jump rows show how
// height and travel combine: one hop peaks half way at 50, while two hops have just landed there,
// leaving y = 10 from the travel alone.
const std::vector<IntervalCase>& intervalCases() {
    // RotateTo turns the short way and then lands on the angle asked for: from 350 to 10 it goes
    // up through 360 and ends at 10, and from 0 to 270 it goes down through -45 yet ends at 270.
    // Fades pass 127.5 half way and expect 128. TintBy adds 300 to a blue of 100, which reads 250
    // half way and is held at 255 at the end, not 400.
    static const std::vector<IntervalCase> cases = {
        {"MoveTo", [](Node*) {}, [] { return MoveTo::create(1.f, Vec2(100, 50)); }, position, {0, 0}, {50, 25}, {100, 50}},
        {"MoveBy", [](Node* n) { n->setPosition(10, 10); }, [] { return MoveBy::create(1.f, Vec2(100, -50)); },
         position, {10, 10}, {60, -15}, {110, -40}},
        {"ScaleTo uniform", [](Node*) {}, [] { return ScaleTo::create(1.f, 3.f); }, scale, {1, 1}, {2, 2}, {3, 3}},
        {"ScaleTo per axis", [](Node*) {}, [] { return ScaleTo::create(1.f, 2.f, -1.f); }, scale, {1, 1}, {1.5f, 0},
         {2, -1}},
        {"ScaleBy uniform", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1.f, 2.f); }, scale,
         {1.5f, 1.5f}, {2.25f, 2.25f}, {3, 3}},
        {"ScaleBy per axis", [](Node* n) { n->setScale(2.f); }, [] { return ScaleBy::create(1.f, 2.f, 0.5f); }, scale,
         {2, 2}, {3, 1.5f}, {4, 1}},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1.f, 90.f); }, rotation, {30},
         {75}, {120}},
        {"RotateTo plain", [](Node*) {}, [] { return RotateTo::create(1.f, 90.f); }, rotation, {0}, {45}, {90}},
        {"RotateTo across 360", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1.f, 10.f); },
         rotation, {350}, {360}, {10}},
        {"RotateTo the short way back", [](Node*) {}, [] { return RotateTo::create(1.f, 270.f); }, rotation, {0},
         {-45}, {270}},
        {"RotateTo from whole turns", [](Node* n) { n->setRotation(720); }, [] { return RotateTo::create(1.f, 90.f); },
         rotation, {720}, {765}, {90}},
        {"FadeTo", [](Node*) {}, [] { return FadeTo::create(1.f, 55); }, opacity, {255}, {155}, {55}},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); }, opacity, {0}, {128}, {255}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1.f); }, opacity, {255}, {128}, {0}},
        {"TintTo", [](Node* n) { n->setColor(Color3B(200, 0, 100)); }, [] { return TintTo::create(1.f, 0, 100, 200); },
         color, {200, 0, 100}, {100, 50, 150}, {0, 100, 200}},
        {"TintBy clamps", [](Node* n) { n->setColor(Color3B(200, 0, 100)); },
         [] { return TintBy::create(1.f, -100, 50, 300); }, color, {200, 0, 100}, {150, 25, 250}, {100, 50, 255}},
        {"JumpBy", [](Node*) {}, [] { return JumpBy::create(1.f, Vec2(100, 0), 50.f, 1); }, position, {0, 0},
         {50, 50}, {100, 0}},
        {"JumpTo two hops", [](Node*) {}, [] { return JumpTo::create(1.f, Vec2(100, 20), 30.f, 2); }, position, {0, 0},
         {50, 10}, {100, 20}},
        {"BezierBy", [](Node* n) { n->setPosition(10, 10); }, [] { return BezierBy::create(1.f, kArch); }, position,
         {10, 10}, {60, 85}, {110, 10}},
        {"BezierTo", [](Node*) {}, [] { return BezierTo::create(1.f, kArch); }, position, {0, 0}, {50, 75}, {100, 0}},
        {"DelayTime", [](Node* n) { n->setPosition(5, 5); }, [] { return DelayTime::create(1.f); }, position, {5, 5},
         {5, 5}, {5, 5}},
        {"EaseIn rate 2", [](Node*) {}, [] { return EaseIn::create(MoveBy::create(1.f, Vec2(100, 0)), 2.f); },
         position, {0, 0}, {25, 0}, {100, 0}},
        {"EaseBackOut overshoots", [](Node*) {}, [] { return EaseBackOut::create(MoveTo::create(1.f, Vec2(100, 0))); },
         position, {0, 0}, {108.7698f, 0}, {100, 0}},
        {"Sequence of moves", [](Node*) {},
         [] { return Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))); },
         position, {0, 0}, {100, 0}, {100, 100}},
        {"Spawn move and shorter fade", [](Node*) {},
         [] { return Spawn::create(MoveBy::create(1.f, Vec2(100, 0)), FadeOut::create(0.5f)); }, positionAndOpacity,
         {0, 0, 255}, {50, 0, 0}, {100, 0, 0}},
        {"Repeat of a move", [](Node*) {}, [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4); },
         position, {0, 0}, {20, 0}, {40, 0}},
        {"Speed doubles", [](Node*) {}, [] { return Speed::create(MoveBy::create(2.f, Vec2(100, 0)), 2.f); },
         position, {0, 0}, {50, 0}, {100, 0}},
    };
    return cases;
}

class IntervalActionTest : public ActionFixture {};

TEST_F(IntervalActionTest, ValueAtStartHalfAndEnd) {
    for (const IntervalCase& c : intervalCases()) {
        RefPtr<Node> target = Node::create();
        c.setup(target.get());
        run(c.make(), target.get());
        // A frame of 0 s starts the action without moving it on. This checks that starting alone
        // does not disturb the values set up before.
        step(0.f);
        expectNear(c.probe(target.get()), c.atStart, c.name, "at start");
        step(0.5f);
        expectNear(c.probe(target.get()), c.atHalf, c.name, "half way");
        step(0.5f);
        expectNear(c.probe(target.get()), c.atEnd, c.name, "at end");
        // All of them end after 1 s (Speed runs its 2 s move twice as fast).
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
        // A failed expectation does not end the loop, so an action that is still running is
        // removed here and cannot affect later cases.
        manager()->removeAllActionsFromTarget(target.get());
    }
}

TEST_F(IntervalActionTest, ToActionsLandExactlyOnTheirValues) {
    // Summed 1/60 steps are not exact in float; the end values must be.
    node->setPosition(0.1f, 0.3f);
    node->setRotation(33.3f);
    // None of these targets is a round number, and start + (target - start) may miss one in the
    // last bit. The exact checks below hold only if the end value itself is written when the
    // action completes.
    run(Spawn::create(MoveTo::create(0.7f, Vec2(123.456f, 7.89f)), RotateTo::create(0.7f, 271.1f),
                      ScaleTo::create(0.7f, 0.37f), FadeTo::create(0.7f, 77)));
    // 42 frames of 1/60 s are the 0.7 s duration.
    stepFrames(42);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node.get()), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(123.456f, 7.89f));
    EXPECT_EQ(node->getRotation(), 271.1f);
    EXPECT_EQ(node->getScaleX(), 0.37f);
    EXPECT_EQ(node->getOpacity(), 77);
}

TEST_F(IntervalActionTest, OneSecondActionEndsInFrameSixty) {
    run(MoveBy::create(1.f, Vec2(60, 0)));
    // The move covers one unit per frame, so frame 59 must show 59 with the action still running.
    // Together with the check after frame 60 this pins the end to one frame, neither early nor
    // late through rounding.
    stepFrames(59);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node.get()), 1u);
    EXPECT_NEAR(node->getPositionX(), 59.f, 1e-3f);
    stepFrames(1);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node.get()), 0u);
    EXPECT_EQ(node->getPositionX(), 60.f);
}

TEST_F(IntervalActionTest, ZeroDurationCompletesOnFirstStep) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        uint8_t opacity;
    };
    // The FadeIn row puts two zero-length actions into one sequence. Both must complete in the
    // same frame and in order: 255 falls to 0 and returns to 255, while stopping after the first
    // would leave 0.
    const Case cases[] = {
        {"FadeOut(0)", [] { return FadeOut::create(0.f); }, 0},
        {"FadeTo(0, 128)", [] { return FadeTo::create(0.f, 128); }, 128},
        {"FadeIn(0) after fading out", [] { return Sequence::create(FadeOut::create(0.f), FadeIn::create(0.f)); }, 255},
        {"negative duration acts as zero", [] { return FadeTo::create(-1.f, 9); }, 9},
    };
    for (const Case& c : cases) {
        RefPtr<Node> target = Node::create();
        run(c.make(), target.get());
        step(1.f / 60.f);
        EXPECT_EQ(target->getOpacity(), c.opacity) << c.name;
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
    }
    // Even a frame of dt 0 finishes it.
    run(FadeOut::create(0.f));
    // Elapsed time over duration would be 0 / 0 here, so progress has to count as complete without
    // that division.
    step(0.f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, BlinkTogglesThenRestoresVisibility) {
    // Two blinks in 1 s last 0.5 s each, so the node is hidden from 0 to 0.25 and from 0.5 to
    // 0.75.
    run(Blink::create(1.f, 2));
    // Each blink: hidden for its first half, shown for the second.
    const std::pair<float, bool> expected[] = {{0.1f, false}, {0.2f, false}, {0.3f, true}, {0.6f, false},
                                               {0.8f, true}};
    float now = 0.f;
    for (const auto& [at, visible] : expected) {
        // The table holds absolute times in rising order, and step() takes the difference. An
        // entry out of order would ask for a negative frame.
        step(at - now);
        now = at;
        EXPECT_EQ(node->isVisible(), visible) << "at " << at;
    }
    // Hiding the node from outside must not last: Blink sets visibility from its own progress in
    // the next step and does not flip whatever it finds.
    node->setVisible(false);
    step(0.1f);  // now 0.9: shown again
    EXPECT_TRUE(node->isVisible());
    // This runs to 1.1 s, past the end. The state restored is the one from before the first blink,
    // not the false set above.
    step(0.2f);  // ended: back to how it was at start (visible)
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, ReverseOfByActionsReturnsToStart) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        Probe probe;
    };
    // The forward actions last 0.5 s or less, so with their reverse they fit into 1 s. The TintBy
    // amounts keep the channels at 50, 120 and 90 from a start of 100; a clamped channel would
    // lose part of the change and could not come back.
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(40, -30)); }, position},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 4.f); }, scale},
        {"RotateBy", [] { return RotateBy::create(0.5f, -135.f); }, rotation},
        {"TintBy", [] { return TintBy::create(0.5f, -50, 20, -10); }, color},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(25, 5), 40.f, 3); }, position},
        {"BezierBy", [] { return BezierBy::create(0.5f, kArch); }, position},
        {"Sequence of By", [] { return Sequence::create(MoveBy::create(0.2f, Vec2(5, 0)), RotateBy::create(0.3f, 30.f)); },
         [](Node* n) { return std::vector<float>{n->getPositionX(), n->getRotation()}; }},
        {"Repeat of By", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(3, 4)), 5); }, position},
        {"Eased By", [] { return EaseSineInOut::create(MoveBy::create(0.5f, Vec2(-8, 9))); }, position},
    };
    for (const Case& c : cases) {
        RefPtr<Node> target = Node::create();
        // The start values are neither 0 nor 1, so a reverse that returns to a default instead of
        // to the start is caught. ScaleBy, for example, takes x from 1.5 to 3 and back, and y from
        // 1.5 to 6 and back.
        target->setPosition(10, 20);
        target->setScale(1.5f);
        target->setRotation(15.f);
        target->setColor(Color3B(100, 100, 100));
        const std::vector<float> before = c.probe(target.get());
        FiniteTimeAction* forward = c.make();
        // reverse() is called before forward has ever run, so it must work from the action's own
        // parameters and not from a start value captured on a node. It yields a second action, as
        // one object cannot fill both places in the sequence.
        run(Sequence::create(forward, forward->reverse()), target.get());
        // One frame more than the 1 s needed leaves room for rounding at the join between the two
        // halves.
        for (int i = 0; i < 61; ++i) step(1.f / 60.f);
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
        expectNear(c.probe(target.get()), before, c.name, "after forward and reverse");
    }
}

TEST_F(IntervalActionTest, ByActionsOnOneNodeAddUp) {
    struct Case {
        const char* name;
        std::function<std::vector<Action*>()> make;  // started together, the longest lasts 1 s
        Probe probe;
        std::vector<float> atHalf, atEnd;
    };
    // The turns sum to 10 - 20 + 10 = 0. Half way the first turn has added 10 and half of the
    // second has taken 10 away, so the rotation is back at its start of 15 at both checks.
    auto wobble = [] {
        return Sequence::create(RotateBy::create(0.25f, 10.f), RotateBy::create(0.5f, -20.f),
                                RotateBy::create(0.25f, 10.f));
    };
    auto positionAndRotation = [](Node* n) {
        return std::vector<float>{n->getPositionX(), n->getPositionY(), n->getRotation()};
    };
    // Start values are position (10, 20), scale 1.5, rotation 15 and colour 100. Changes add: the
    // hop is at 20 + 50 + 15 = 85 half way, and the rotations give 15 + 45 - 30 = 30. Scales
    // multiply: the factors are 1.5 and 2 half way, so 1.5 * 1.5 * 2 = 4.5, and 1.5 * 2 * 3 = 9 at
    // the end. The MoveTo row differs: it writes the position outright, so its write has to come
    // last in a frame, and the MoveBy before it leaves no trace.
    const Case cases[] = {
        {"two MoveBys sum",
         [] { return std::vector<Action*>{MoveBy::create(1.f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 40))}; },
         position, {60, 60}, {110, 60}},
        {"flight with a wobble",
         [&] { return std::vector<Action*>{BezierBy::create(1.f, kArch), wobble()}; }, positionAndRotation,
         {60, 95, 15}, {110, 20, 15}},
        {"hop while drifting",
         [] {
             return std::vector<Action*>{JumpBy::create(1.f, Vec2(100, 0), 50.f, 1), MoveBy::create(1.f, Vec2(0, 30))};
         },
         position, {60, 85}, {110, 50}},
        {"two RotateBys sum",
         [] { return std::vector<Action*>{RotateBy::create(1.f, 90.f), RotateBy::create(0.5f, -30.f)}; }, rotation,
         {30}, {75}},
        {"two ScaleBys multiply",
         [] { return std::vector<Action*>{ScaleBy::create(1.f, 2.f), ScaleBy::create(1.f, 3.f)}; }, scale,
         {1.5f * 1.5f * 2.f, 1.5f * 1.5f * 2.f}, {9, 9}},
        {"two TintBys sum",
         [] { return std::vector<Action*>{TintBy::create(1.f, 40, 0, -40), TintBy::create(1.f, 20, 60, 0)}; }, color,
         {130, 130, 80}, {160, 160, 60}},
        {"a MoveTo stays absolute over a MoveBy",
         [] { return std::vector<Action*>{MoveBy::create(1.f, Vec2(500, 500)), MoveTo::create(1.f, Vec2(0, 0))}; },
         position, {5, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> target = Node::create();
        target->setPosition(10, 20);
        target->setScale(1.5f);
        target->setRotation(15.f);
        target->setColor(Color3B(100, 100, 100));
        // All actions are started before any time passes, so they begin from the same node state.
        // The list order is also the order in which they are handed to the manager.
        for (Action* a : c.make()) run(a, target.get());
        // 30 frames are 0.5 s, which is also where the shorter action of some rows ends; it must
        // keep its full share from then on.
        stepFrames(30);
        expectNear(c.probe(target.get()), c.atHalf, c.name, "half way");
        stepFrames(30);
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
        expectNear(c.probe(target.get()), c.atEnd, c.name, "at end");
    }
}

TEST_F(IntervalActionTest, ByActionAloneEndsExactlyOnStartPlusDelta) {
    // Summed 1/60 steps are not exact in float; the end values must be.
    const Vec2 start(0.1f, 0.3f);
    // The expected end is one float addition, start + delta. Adding 42 small shares would collect
    // a rounding error per frame, so the action has to settle on this sum when it completes. Exact
    // equality can be asked for because no other action moves the node.
    const Vec2 delta(123.456f, 7.89f);
    struct Case {
        const char* name;
        std::function<Action*()> make;
        Vec2 end;
    };
    // The jump height and the two Bezier control points must drop out entirely at the end, as any
    // remainder would break the exact comparison.
    const Case cases[] = {
        {"MoveBy", [&] { return MoveBy::create(0.7f, delta); }, start + delta},
        {"JumpBy", [&] { return JumpBy::create(0.7f, delta, 33.3f, 3); }, start + delta},
        {"BezierBy", [&] { return BezierBy::create(0.7f, BezierConfig{{1.1f, 50.3f}, {77.7f, 9.9f}, delta}); },
         start + delta},
    };
    for (const Case& c : cases) {
        RefPtr<Node> target = Node::create();
        target->setPosition(start);
        run(c.make(), target.get());
        stepFrames(42);
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
        EXPECT_EQ(target->getPosition(), c.end) << c.name;
    }
    node->setRotation(33.3f);
    node->setScale(1.7f, 0.3f);
    // Rotation and scale are separate properties, so both actions count as being alone on theirs
    // and can be checked in one run.
    run(Spawn::create(RotateBy::create(0.7f, 271.1f), ScaleBy::create(0.7f, 0.37f, 3.1f)));
    stepFrames(42);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node.get()), 0u);
    // The expectations repeat the single sum or product in float and are not decimal literals,
    // which could differ from it in the last bit.
    EXPECT_EQ(node->getRotation(), 33.3f + 271.1f);
    EXPECT_EQ(node->getScaleX(), 1.7f * 0.37f);
    EXPECT_EQ(node->getScaleY(), 0.3f * 3.1f);
}

TEST_F(IntervalActionTest, ReverseOfToActionsIsAPlainCopy) {
    RefPtr<FiniteTimeAction> move = MoveTo::create(0.5f, Vec2(7, 8));
    // A MoveTo knows its target but not where a node will start, so there is nothing to turn back
    // to and the reverse keeps the same target.
    RefPtr<FiniteTimeAction> back = move->reverse();
    ASSERT_NE(dynamic_cast<MoveTo*>(back.get()), nullptr);
    // Starting away from (7, 8) proves that the reversed action still moves towards it.
    node->setPosition(100, 100);
    run(back.get());
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));

    // The fades are the exception among these: their ends are fixed at 0 and 255, so the reverse
    // of one is the other, with the duration kept.
    RefPtr<FiniteTimeAction> fadeIn = FadeIn::create(0.3f);
    RefPtr<FiniteTimeAction> fadeInBack = fadeIn->reverse();
    EXPECT_NE(dynamic_cast<FadeOut*>(fadeInBack.get()), nullptr);
    EXPECT_FLOAT_EQ(fadeInBack->getDuration(), 0.3f);
    RefPtr<FiniteTimeAction> fadeOutBack = FadeOut::create(0.3f)->reverse();
    EXPECT_NE(dynamic_cast<FadeIn*>(fadeOutBack.get()), nullptr);
}

}  // namespace
}  // namespace engine
