// The action manager: stepping order, completion order, removal and addition
// from inside callbacks, tags, counts, pausing and nodes that remove themselves.

#include <functional>

#include "ActionTestSupport.h"

namespace engine {
namespace {

using testsupport::ActionFixture;

// Drives the action manager by hand and compares the recorded names with the order in which
// actions should have run. Callbacks append to `calls`, which the fixture owns, so a test with
// several cases empties it between them. Many tests change the manager from inside a callback,
// while a step is in progress, because that is where order and lifetime are easiest to break. Node
// lifetime matters too: create() leaves a reference in the autorelease pool, so tests that need a
// node to die clear the pool first.
class ActionManagerTest : public ActionFixture {
protected:
    CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name); });
    }
    // Records `name` on every frame.
    RepeatForever* everyFrame(const std::string& name) {
        // The sequence holds one instant action, so a round ends in the frame it starts and the
        // repeat yields one call per step.
        return RepeatForever::create(Sequence::create(record(name), nullptr));
    }
    static Action* tagged(Action* action, int tag) {
        action->setTag(tag);
        return action;
    }
};

// "b" and "c" share a node, with "a" started between them on another. Grouping the actions by
// target would give b, c, a instead.
TEST_F(ActionManagerTest, StepsInStartOrderWhateverTheTarget) {
    RefPtr<Node> second = Node::create();
    run(everyFrame("b"), second.get());
    run(everyFrame("a"));
    run(everyFrame("c"), second.get());
    stepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c", "b", "a", "c"}));
}

TEST_F(ActionManagerTest, StartOrderAndCountsHoldThroughManyRemovalsAndPauses) {
    // Enough targets that removed slots get swept between frames.
    constexpr int kNodes = 300;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.emplace_back(Node::create());
        run(everyFrame(std::to_string(i)), nodes.back().get());
        // Every third node gets a second, long action, so that stopping a node has to remove more
        // than one entry.
        if (i % 3 == 0) run(tagged(DelayTime::create(10.f), 7), nodes.back().get());
    }
    for (int i = 0; i < kNodes; ++i) {
        // Stopping and pausing overlap on purpose: node 6 gets both, node 1 is only paused and
        // node 0 is only stopped. That lets "late" run on node 0 afterwards.
        if (i % 2 == 0) nodes[static_cast<size_t>(i)]->stopAllActions();
        if (i % 5 == 1) nodes[static_cast<size_t>(i)]->pause();
    }
    run(everyFrame("late"), nodes[0].get());
    // Drops the pool's references, leaving `nodes` as the owner, so that nodes.clear() further
    // down really destroys them.
    AutoreleasePool::getInstance().clear();
    stepFrames(1);
    std::vector<std::string> expected;
    for (int i = 1; i < kNodes; i += 2)
        if (i % 5 != 1) expected.push_back(std::to_string(i));
    expected.push_back("late");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[3]->getNumberOfRunningActions(), 2u);
    EXPECT_NE(nodes[3]->getActionByTag(7), nullptr);
    EXPECT_EQ(nodes[6]->getActionByTag(7), nullptr);
    EXPECT_TRUE(manager()->isTargetPaused(nodes[1].get()));
    // One for "late", 150 for the repeating actions on odd nodes and 50 for the delays on odd
    // multiples of 3, 201 in total. Paused actions still count as running.
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u + kNodes / 2 + kNodes / 6);
    nodes.clear();  // destroyed nodes take their actions and pause marks along
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

// Bookkeeping freed by ended, stopped and destroyed actions is used again by
// later ones: order, counts, tags and pause marks stay right round after round
// (more than are kept, and fewer).
TEST_F(ActionManagerTest, ReusedBookkeepingKeepsOrderCountsAndPauses) {
    for (int round = 0; round < 4; ++round) {
        // Large and small rounds alternate, 400 nodes and then 40, so later rounds start with more
        // or less freed bookkeeping than they need.
        const int count = round % 2 == 0 ? 400 : 40;
        std::vector<RefPtr<Node>> nodes;
        for (int i = 0; i < count; ++i) {
            nodes.emplace_back(Node::create());
            run(everyFrame(std::to_string(i)), nodes.back().get());
            run(tagged(record("once" + std::to_string(i)), 5), nodes.back().get());
        }
        for (int i = 0; i < count; i += 4) nodes[static_cast<size_t>(i)]->pause();
        AutoreleasePool::getInstance().clear();
        // `calls` outlives a round, so the previous round's names have to go before this one is
        // compared.
        calls.clear();
        stepFrames(2);
        std::vector<std::string> expected;
        for (int frame = 0; frame < 2; ++frame)
            for (int i = 0; i < count; ++i) {
                if (i % 4 == 0) continue;
                expected.push_back(std::to_string(i));
                // The one-shot action shows up in the first frame only, directly after the
                // repeating one of its node.
                if (frame == 0) expected.push_back("once" + std::to_string(i));
            }
        EXPECT_EQ(calls, expected) << "round " << round;
        EXPECT_EQ(nodes[1]->getActionByTag(5), nullptr) << round;
        EXPECT_NE(nodes[0]->getActionByTag(5), nullptr) << round;
        EXPECT_TRUE(manager()->isTargetPaused(nodes[0].get())) << round;
        EXPECT_FALSE(manager()->isTargetPaused(nodes[1].get())) << round;
        // All repeating actions, plus the one-shots still waiting on the paused quarter: 400 + 100
        // = 500 in a large round, 40 + 10 = 50 in a small one.
        EXPECT_EQ(manager()->getNumberOfRunningActions(), static_cast<size_t>(count + count / 4)) << round;
        for (int i = 0; i < count; i += 2) nodes[static_cast<size_t>(i)]->stopAllActions();
        // Odd nodes are never paused, so their one-shots have ended and one repeating action is
        // left on each: 200 or 20.
        EXPECT_EQ(manager()->getNumberOfRunningActions(), static_cast<size_t>(count / 2)) << round;
        nodes.clear();
        EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u) << round;
        EXPECT_EQ(manager()->getEntryCount(), 0u) << round;
    }
}

TEST_F(ActionManagerTest, RemovedEntriesLeaveTheStartOrderAtOnceOrAtTheStepsEnd) {
    // A removal outside a frame frees its entry now, even while others run.
    RefPtr<Node> other = Node::create();
    run(everyFrame("kept"), other.get());
    for (int i = 0; i < 50; ++i) run(DelayTime::create(10.f));
    EXPECT_EQ(manager()->getEntryCount(), 51u);
    node->stopAllActions();
    EXPECT_EQ(manager()->getEntryCount(), 1u);
    // One that ends or is removed during the step leaves at the step's end.
    run(record("once"));
    // This runs on `other`, so it survives its own stopAllActions() on `node` and ends normally.
    // "stopped" was started later and is removed before its turn, which is why it is missing from
    // the calls.
    run(CallFunc::create([this] { node->stopAllActions(); }), other.get());
    run(everyFrame("stopped"));
    stepFrames(1);
    EXPECT_EQ(manager()->getEntryCount(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "once"}));
}

TEST_F(ActionManagerTest, ActionsEndingInTheSameFrameCompleteInStartOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> startOrder;
    };
    const Case cases[] = {{"a first", {"a", "b", "c"}}, {"c first", {"c", "a", "b"}}};
    for (const Case& c : cases) {
        calls.clear();
        std::vector<RefPtr<Node>> nodes;
        // Different lengths and start times, one common end at 0.5 s.
        float startedAt = 0.f;
        for (const std::string& name : c.startOrder) {
            nodes.emplace_back(Node::create());
            // Each move is shorter by the time already passed: 0.5 s, 0.4 s and 0.3 s, started at
            // 0, 0.1 and 0.2 s. After three steps of 0.1 s the final step of 0.2 s ends them
            // together.
            run(Sequence::create(MoveBy::create(0.5f - startedAt, Vec2(10, 0)), record(name)), nodes.back().get());
            step(0.1f);
            startedAt += 0.1f;
        }
        step(0.2f);
        EXPECT_EQ(calls, c.startOrder) << c.name;
        EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionManagerTest, EarlierSequenceFinishesItsTailBeforeALaterOneContinues) {
    // Three blocks move down together; the first one's sequence drops the
    // first list entry and removes its block, the third one's sequence then
    // sees the shortened list and starts the next step.
    RefPtr<Node> parent = Node::create();
    std::vector<Node*> blocks;
    for (int i = 0; i < 3; ++i) {
        Node* block = Node::create();
        parent->addChild(block);
        blocks.push_back(block);
    }
    std::vector<Node*> list = blocks;
    size_t seenByContinuation = 0;
    Node* survivor = blocks[1];
    run(Sequence::create(MoveBy::create(0.2f, Vec2(0, -594)), CallFunc::create([&] { list.erase(list.begin()); }),
                         RemoveSelf::create()),
        blocks[0]);
    run(MoveBy::create(0.2f, Vec2(0, -594)), blocks[1]);
    run(Sequence::create(MoveBy::create(0.2f, Vec2(0, -594)), CallFunc::create([&] {
                             // The value 2 proves the order: the first sequence has already run
                             // its move, its erase and its removal in this same step. A manager
                             // that first advanced all the moves and ran the callbacks in some
                             // other order could show 3.
                             seenByContinuation = list.size();
                             run(MoveBy::create(0.2f, Vec2(0, -594)), survivor);
                         })),
        blocks[2]);
    // Twelve frames of 1/60 s make the 0.2 s of the moves.
    stepFrames(12);
    EXPECT_EQ(seenByContinuation, 2u);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // The move started from the callback waits for the next frame.
    EXPECT_FLOAT_EQ(survivor->getPositionY(), -594.f);
    stepFrames(1);
    EXPECT_LT(survivor->getPositionY(), -594.f);
}

TEST_F(ActionManagerTest, RemovingALaterActionFromACallbackSkipsIt) {
    RefPtr<Node> other = Node::create();
    Action* later = nullptr;
    // `later` is still null when this lambda is made. It is captured by reference and read only
    // during the step, after the next line has set it.
    run(Sequence::create(record("first"), CallFunc::create([&] { manager()->removeAction(later); }), nullptr));
    later = run(Sequence::create(record("later"), nullptr), other.get());
    step(1.f / 60.f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionAddedFromACallbackStartsNextFrame) {
    // The inner move lasts two frames. If it were stepped in the frame that added it, the node
    // would already have moved after the first step and would finish a frame early.
    run(Sequence::create(CallFunc::create([this] { run(MoveBy::create(2.f / 60.f, Vec2(2, 0))); }), nullptr));
    step(1.f / 60.f);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(2);
    EXPECT_EQ(node->getPositionX(), 2.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StopActionByTagFromInsideTheTaggedAction) {
    struct Case {
        const char* name;
        // A factory rather than a ready action, so each case builds its action just before running
        // it.
        std::function<Action*()> make;
        std::vector<std::string> expected;
    };
    auto stopSelf = [this] { return CallFunc::create([this] { node->stopActionByTag(7); }); };
    const Case cases[] = {
        {"sequence",
         [&] { return Sequence::create(record("a"), stopSelf(), record("b"), DelayTime::create(1.f), record("c")); },
         {"a"}},
        {"repeat forever",
         [&] {
             return RepeatForever::create(
                 Sequence::create(DelayTime::create(0.1f), record("tick"), stopSelf(), record("after")));
         },
         {"tick"}},
        {"inside a spawn inside a speed",
         [&] {
             // The tag sits on the outermost action, the Speed. Both delays end in the same step,
             // and the first branch stops the whole tree before the second gets its turn, so
             // neither "x" nor "y" is recorded.
             return Speed::create(Spawn::create(Sequence::create(DelayTime::create(0.05f), stopSelf(), record("x")),
                                                Sequence::create(DelayTime::create(0.05f), record("y"))),
                                  1.f);
         },
         {}},
        {"by stopAllActions",
         [&] {
             return Sequence::create(record("a"), CallFunc::create([this] { node->stopAllActions(); }), record("b"));
         },
         {"a"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        run(tagged(c.make(), 7));
        // Thirty frames are 0.5 s, well past the 0.05 s and 0.1 s delays, so a repeat that went on
        // after being stopped would record "tick" again.
        stepFrames(30);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_EQ(node->getActionByTag(7), nullptr) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionManagerTest, TagsCountsAndStopAll) {
    run(tagged(DelayTime::create(1.f), 1));
    Action* second = run(tagged(DelayTime::create(1.f), 1));
    run(tagged(DelayTime::create(1.f), 2));
    RefPtr<Node> other = Node::create();
    run(tagged(DelayTime::create(1.f), 1), other.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 4u);

    // Of two actions with the same tag on a node, the one started first goes and `second` stays.
    // Tags are looked up per node, so the action tagged 1 on `other` is untouched throughout.
    node->stopActionByTag(1);  // the first of the two
    EXPECT_EQ(node->getActionByTag(1), second);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_NE(node->getActionByTag(2), nullptr);
    EXPECT_NE(other->getActionByTag(1), nullptr);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    step(1.f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StopAllActionsFromACallbackSkipsTheNodesLaterActions) {
    // The callback stops its own sequence along with the move that was started after it, and the
    // move must not get even its first step.
    run(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }), nullptr));
    run(MoveBy::create(1.f, Vec2(60, 0)));
    step(1.f / 60.f);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfInsideASequence) {
    struct Case {
        bool cleanup;
        std::vector<std::string> expected;
    };
    // With cleanup the removal also stops the child's actions, so the sequence ends before
    // "after". Without cleanup the sequence carries on to its end within the same step.
    const Case cases[] = {{true, {}}, {false, {"after"}}};
    for (const Case& c : cases) {
        calls.clear();
        RefPtr<Node> parent = Node::create();
        Node* child = Node::create();  // owned by the parent only
        parent->addChild(child);
        // Leaves the parent's reference as the only one, so that removing the child destroys it.
        // Otherwise the pool would keep it alive and the case without cleanup would prove nothing
        // about lifetime.
        AutoreleasePool::getInstance().clear();
        ASSERT_EQ(child->getReferenceCount(), 1u);
        run(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(c.cleanup), record("after")), child);
        stepFrames(10);
        EXPECT_EQ(parent->getChildrenCount(), 0u) << c.cleanup;
        EXPECT_EQ(calls, c.expected) << c.cleanup;
        // The child is gone, and its actions with it.
        EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u) << c.cleanup;
    }
}

TEST_F(ActionManagerTest, NodeDestroyedWithRunningActionsTakesThemAlong) {
    Node* doomed = Node::create();
    // This reference replaces the pool's, so the release() below is the last one. That the node
    // then dies shows that the manager does not own its targets between steps.
    doomed->retain();
    run(MoveBy::create(1.f, Vec2(1, 1)), doomed);
    run(RepeatForever::create(RotateBy::create(1.f, 10.f)), doomed);
    AutoreleasePool::getInstance().clear();
    step(0.1f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 2u);
    doomed->release();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    // Steps once more after the node is gone, since an entry left behind would reach into freed
    // memory here.
    step(0.1f);
}

TEST_F(ActionManagerTest, NodeReleasedFromInsideItsOwnCallback) {
    Node* doomed = Node::create();
    doomed->retain();
    AutoreleasePool::getInstance().clear();
    // The callback gives up the last reference while its sequence still has a move to apply to the
    // node.
    run(Sequence::create(CallFunc::create([doomed] { doomed->release(); }), MoveBy::create(0.f, Vec2(5, 5))), doomed);
    run(MoveBy::create(1.f, Vec2(1, 1)), doomed);
    step(0.1f);  // kept alive through its step, gone right after
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetsHoldStill) {
    run(MoveBy::create(1.f, Vec2(100, 0)));
    step(0.25f);
    node->pause();
    // run() adds the action as unpaused, but the pause mark on the target wins.
    run(RotateBy::create(1.f, 100.f));  // added while paused: paused too
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3f);
    EXPECT_EQ(node->getRotation(), 0.f);
    EXPECT_TRUE(manager()->isTargetPaused(node.get()));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->resume();
    // The 0.5 s spent paused is not made up: the move continues from 25 to 50, and the rotation
    // begins now, reaching 25 degrees of its 100.
    step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 25.f, 1e-3f);
}

// The pause belongs to the node, not to its actions: it stays in force with no actions left and
// applies to the next one added, until resume().
TEST_F(ActionManagerTest, PauseMarkOutlivesStopAllActions) {
    node->pause();
    node->stopAllActions();
    run(MoveBy::create(1.f, Vec2(100, 0)));
    step(0.5f);
    EXPECT_EQ(node->getPositionX(), 0.f);
    node->resume();
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3f);
}

TEST_F(ActionManagerTest, RejectsBadAdds) {
    manager()->addAction(nullptr, node.get(), false);
    manager()->addAction(DelayTime::create(1.f), nullptr, false);
    Action* once = run(DelayTime::create(1.f));
    run(once);  // already running: ignored
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
    manager()->removeAction(DelayTime::create(1.f));  // never added
    manager()->removeAction(nullptr);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
    // The refused second add has not retained the action again, which would have made this 3.
    EXPECT_EQ(once->getReferenceCount(), 2u);  // the pool's and the manager's
}

TEST_F(ActionManagerTest, AnActionCanBeRunAgainFromItsOwnCallback) {
    int runs = 0;
    Action* again = nullptr;
    again = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                 ++runs;
                                 if (runs < 3) {
                                     // An action that is already running is ignored when added, so
                                     // it has to be removed first. The pool is not cleared during
                                     // the test, so its reference keeps the action alive in
                                     // between.
                                     manager()->removeAction(again);
                                     run(again);
                                 }
                             }));
    run(again);
    stepFrames(60);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
