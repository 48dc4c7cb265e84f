/*
 * Sends simulated touches, keys and custom events through the event dispatcher and checks which
 * listeners hear them and in what order. The fixture's Driver runs an empty scene; tests attach
 * listeners to nodes or give them a fixed priority, and the handlers append to a list that is
 * compared as a whole. Negative priorities come before the scene's nodes and positive ones after
 * them. A touch starts with began, and only a listener that returned true there hears it move, end
 * or be cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"

using namespace engine;
using engine::testing::Driver;

namespace {

class InputTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // outlives the driver
    // Members are built in the order they are declared, and the next two are read from the driver,
    // so it must stand before them.
    Driver driver;
    Scene* scene = driver.runEmptyScene();
    EventDispatcher* dispatcher = driver.director()->getEventDispatcher();

    // z orders a node among its siblings, globalZ across the whole scene. The parent holds the
    // node, so the returned pointer is good while the node stays attached, unless the caller
    // retains it.
    Node* addNode(Node* parent, const std::string& name, int z = 0, float globalZ = 0.f) {
        Node* n = Node::create();
        n->setName(name);
        n->setGlobalZOrder(globalZ);
        parent->addChild(n, z);
        return n;
    }
    // A listener that records its phases under name; began answers claim.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are copied because the handlers run long after this call has returned.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
        return l;
    }
    // The name is read now, so a node must be named before it is listened on; a later setName does
    // not reach the records.
    void listenOn(Node* node, bool claim, bool swallow = false) {
        dispatcher->addEventListenerWithSceneGraphPriority(recorder(node->getName(), claim, swallow), node);
    }
};

TEST_F(InputTest, TouchOrderIsTheReverseOfDrawOrderBetweenFixedPriorities) {
    scene->setName("scene");
    // Its local z of -100 would put it behind its siblings, but the global z wins. 2^31 does not
    // fit a signed 32-bit integer, so the order must be compared as floats.
    Node* top = addNode(scene, "top", -100, 2147483648.f);
    Node* a = addNode(scene, "a", 1);
    // A child with negative z is drawn before its parent, so the touch reaches it after the
    // parent.
    Node* aBack = addNode(a, "a.back", -1);
    // Same z as a but added later: it is drawn over a and so touched before it.
    Node* b = addNode(scene, "b", 1);
    Node* under = addNode(scene, "under", -1);
    // Every listener refuses, so the one tap visits them all.
    for (Node* n : {static_cast<Node*>(scene), top, a, aBack, b, under}) listenOn(n, false);
    // Added out of order on purpose, so that the result can only come from the priorities.
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed+2", false), 2);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed-1", false), -1);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed+1", false), 1);
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed-5", false), -5);

    std::vector<std::string> drawn;
    // The expected names are taken from the draw walk itself rather than written out, which ties
    // touch order to draw order.
    Node::walkInDrawOrder(scene, true, [&](Node* n) { drawn.push_back(n->getName() + ":began"); });
    driver.tap(Vec2(5.f, 5.f));
    std::vector<std::string> expected{"fixed-5:began", "fixed-1:began"};
    // What is drawn last lies in front and hears the touch first, so the walk is read backwards.
    expected.insert(expected.end(), drawn.rbegin(), drawn.rend());
    expected.push_back("fixed+1:began");
    expected.push_back("fixed+2:began");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(calls[2], "top:began");  // global z 2^31 is in front of everything
}

TEST_F(InputTest, RefusedBeganFallsThroughToTheNextListener) {
    Node* front = addNode(scene, "front", 2);
    Node* back = addNode(scene, "back", 1);
    listenOn(front, false);
    listenOn(back, true);
    // The front node refused, so it hears neither the move nor the end; the claim behind it gets
    // both.
    driver.drag(Vec2(1.f, 1.f), Vec2(5.f, 5.f), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"front:began", "back:began", "back:moved", "back:ended"}));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique among the cases.
struct SwallowCase {
    const char* name;
    bool swallow;
    std::vector<std::string> expected;
};

class Swallowing : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, OnlyASwallowingClaimStopsTheTouch) {
    Node* front = addNode(scene, "front", 2);
    Node* back = addNode(scene, "back", 1);
    listenOn(front, true, GetParam().swallow);
    listenOn(back, true);
    // Both nodes claim. If the front one swallows, the back one never hears began and so gets no
    // ended either; if not, both follow the touch, front first.
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Input, Swallowing,
    ::testing::Values(SwallowCase{"swallows", true, {"front:began", "front:ended"}},
                      SwallowCase{"shares", false, {"front:began", "back:began", "front:ended", "back:ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, HiddenPausedAndDetachedNodesAreSkippedButTransparentOnesAreNot) {
    // The z values fall from 5 to 1, which fixes the order expected from the second tap.
    Node* hidden = addNode(scene, "hidden", 5);
    hidden->setVisible(false);
    Node* group = addNode(scene, "group", 4);
    Node* inHiddenGroup = addNode(group, "inHiddenGroup");
    group->setVisible(false);
    Node* paused = addNode(scene, "paused", 3);
    paused->pause();
    // Gets a listener but never a parent, so neither tap may reach it.
    Node* detached = Node::create();
    detached->setName("detached");
    Node* clear = addNode(scene, "clear", 1);
    // Opacity changes only how the node is drawn; it still counts as visible and is touched.
    clear->setOpacity(0);
    for (Node* n : {hidden, inHiddenGroup, paused, detached, clear}) listenOn(n, false);
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"clear:began"}));

    // The same listeners are heard once their nodes are back, so they had been skipped, not
    // dropped.
    calls.clear();
    hidden->setVisible(true);
    group->setVisible(true);
    paused->resume();
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden:began", "inHiddenGroup:began", "paused:began", "clear:began"}));
}

TEST_F(InputTest, ClaimedTouchFollowsTheListenerEvenWhenItsNodeHidesMidway) {
    Node* n = addNode(scene, "n");
    listenOn(n, true);
    driver.touchDown(Vec2(1.f, 1.f));
    // A hidden node would hear no new touch, but this one was claimed at began, and the claim
    // holds until the touch ends.
    n->setVisible(false);
    driver.touchMove(Vec2(2.f, 2.f));
    driver.touchUp(Vec2(3.f, 3.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"n:began", "n:moved", "n:ended"}));
}

TEST_F(InputTest, TouchCarriesItsLocations) {
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        EXPECT_EQ(t->getID(), 3);
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten at each move, so the last one remains: start (10, 10), previous (12, 15),
        // now (20, 30), and a delta of (20 - 12, 30 - 15) = (8, 15).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    driver.touchDown(Vec2(10.f, 10.f), 3);
    driver.touchMove(Vec2(12.f, 15.f), 3);
    driver.touchMove(Vec2(20.f, 30.f), 3);
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10.f, 10.f), Vec2(12.f, 15.f), Vec2(20.f, 30.f), Vec2(8.f, 15.f)}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 1u);
    // A touch stays active until it ends or is cancelled; either one must free its id.
    driver.touchCancel(Vec2(20.f, 30.f), 3);
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(InputTest, ListenersMayBeAddedAndRemovedFromInsideHandlers) {
    Node* front = addNode(scene, "front", 2);
    Node* back = addNode(scene, "back", 1);
    EventListenerTouchOneByOne* backListener = recorder("back", false);
    dispatcher->addEventListenerWithSceneGraphPriority(backListener, back);
    auto* self = EventListenerTouchOneByOne::create();
    // self is captured by value because the handler needs the pointer itself; the rest are locals
    // and fixture members that live through both taps.
    self->onTouchBegan = [&, self](Touch*, Event*) {
        calls.push_back("self:began");
        // Removes the listener whose handler is running, so the dispatcher must keep it alive
        // until the handler returns.
        dispatcher->removeEventListener(self);
        // back would be next in line for this very touch; a removal counts at once, even in the
        // middle of a dispatch.
        dispatcher->removeEventListener(backListener);
        // An added listener has to wait: the first tap does not reach it, the second does.
        dispatcher->addEventListenerWithFixedPriority(recorder("added", false), 1);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(self, front);
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"self:began"}));
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"self:began", "added:began"}));
}

TEST_F(InputTest, RemovingANodeWithCleanupRemovesItsListeners) {
    Node* kept = addNode(scene, "kept");
    Node* gone = addNode(scene, "gone");
    Node* goneChild = addNode(gone, "goneChild");
    listenOn(kept, false);
    listenOn(gone, false);
    listenOn(goneChild, false);
    EXPECT_EQ(dispatcher->getListenerCount(), 3u);
    // The scene's reference goes with the next call, so this one keeps the node alive until it is
    // added again.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    // Detached without cleanup, the node keeps its listener, ready for when it returns to the
    // scene.
    EXPECT_EQ(dispatcher->getListenerCount(), 3u);
    gone->removeFromParent();
    // Cleanup reaches down the tree: gone and goneChild both lose their listeners, and 3 becomes
    // 1.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    scene->addChild(kept);
    kept->release();
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:began"}));
}

TEST_F(InputTest, ANodeRemovedByItsOwnHandlerGetsNoFurtherPhases) {
    Node* n = addNode(scene, "n");
    auto* l = recorder("n", true);
    // Replaces only began; the recorder's other handlers stay, so any further phase would show up
    // in calls.
    l->onTouchBegan = [this, n](Touch*, Event*) {
        calls.push_back("n:began");
        // The scene may have held the last reference, so n must not be used after this line.
        n->removeFromParent();
        // The touch is claimed although its listener has just gone, and still neither ended nor
        // cancelled may follow.
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    driver.tap(Vec2(1.f, 1.f));
    EXPECT_EQ(calls, (std::vector<std::string>{"n:began"}));
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(InputTest, BackKeyPressAndRelease) {
    std::vector<std::string> keys;
    Node* hidden = addNode(scene, "hidden");
    hidden->setVisible(false);  // hidden nodes still hear keys
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back down" : "other down");
    };
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event* e) {
        keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back up" : "other up");
        // The current target is the node the listener was added with, here the hidden one.
        EXPECT_EQ(e->getCurrentTarget(), hidden);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, hidden);
    // Has no press handler, so the press passes it by and only the release is heard.
    auto* later = EventListenerKeyboard::create();
    later->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("later up"); };
    dispatcher->addEventListenerWithFixedPriority(later, 1);
    driver.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "later up"}));
    keys.clear();
    // Keys are not claimed as touches are: each listener hears each one and must check the code
    // itself.
    driver.pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(keys, (std::vector<std::string>{"other down", "other up", "later up"}));
}

TEST_F(InputTest, StopPropagationEndsAKeyDispatch) {
    int first = 0, second = 0;
    auto* a = EventListenerKeyboard::create();
    a->onKeyReleased = [&](EventKeyboard::KeyCode, Event* e) {
        ++first;
        e->stopPropagation();
    };
    auto* b = EventListenerKeyboard::create();
    b->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++second; };
    // Priority -1 runs before 1, so a can stop the event before b hears it.
    dispatcher->addEventListenerWithFixedPriority(a, -1);
    dispatcher->addEventListenerWithFixedPriority(b, 1);
    driver.pressBack();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(InputTest, CustomEventsByName) {
    int value = 0;
    std::vector<std::string> heard;
    dispatcher->addCustomEventListener("money", [&](EventCustom* e) {
        heard.push_back(e->getEventName());
        // User data is an untyped pointer, so sender and listener must agree on the type, and the
        // value must live until the dispatch returns.
        value = *static_cast<int*>(e->getUserData());
    });
    Node* n = addNode(scene, "n");
    dispatcher->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("money", [&](EventCustom*) { heard.push_back("node"); }), n);
    int amount = 42;
    dispatcher->dispatchCustomEvent("money", &amount);
    // The money handler reads through its user data, and none is passed here, so it must not be
    // called for another name.
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(value, 42);
    // The node's listener was added second but is heard first, as the one added by name ranks
    // behind the scene.
    EXPECT_EQ(heard, (std::vector<std::string>{"node", "money"}));
    // Removal by name takes both kinds, the fixed listener and the one on the node.
    dispatcher->removeCustomEventListeners("money");
    dispatcher->dispatchCustomEvent("money", &amount);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(InputTest, BadListenersAndInputAreRefusedWithoutHarm) {
    // A touch listener without onTouchBegan could never claim anything, so it is refused when
    // added.
    auto* noBegan = EventListenerTouchOneByOne::create();
    dispatcher->addEventListenerWithFixedPriority(noBegan, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("x", true), nullptr);
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    EXPECT_EQ(dispatcher->addCustomEventListener("", [](EventCustom*) {}), nullptr);

    auto* twice = recorder("twice", true);
    dispatcher->addEventListenerWithFixedPriority(twice, 0);  // taken as 1
    // A listener can be registered only once: the second call changes neither the count nor the
    // priority.
    dispatcher->addEventListenerWithFixedPriority(twice, 3);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    EXPECT_EQ(twice->getFixedPriority(), 1);

    dispatcher->queueTouchMoved(9, Vec2(1.f, 1.f));  // never began
    // A position that is not finite is dropped, and this id stays inactive.
    dispatcher->queueTouchBegan(1, Vec2(std::numeric_limits<float>::infinity(), 0.f));
    // Works through the two queued touches; neither may leave anything in calls.
    driver.step();
    driver.touchDown(Vec2(1.f, 1.f), 2);
    driver.touchDown(Vec2(1.f, 1.f), 2);  // again before it ended: the first is cancelled
    driver.touchUp(Vec2(1.f, 1.f), 2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"twice:began", "twice:cancelled", "twice:began", "twice:ended"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(InputTest, DisabledDispatcherDropsNewTouchesButFinishesClaimedOnes) {
    Node* n = addNode(scene, "n");
    listenOn(n, true);
    driver.touchDown(Vec2(1.f, 1.f), 1);
    dispatcher->setEnabled(false);
    // Began is dropped while disabled, so nobody holds touch 2 and its end goes unheard too.
    driver.touchDown(Vec2(1.f, 1.f), 2);
    driver.touchUp(Vec2(1.f, 1.f), 2);
    // Touch 1 was claimed before the switch, so its listener still gets the end and is not left
    // waiting.
    driver.touchUp(Vec2(1.f, 1.f), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"n:began", "n:ended"}));
}

}  // namespace

// Removals leave gaps that later removals close: whatever the mix of single
// removals, node teardowns and additions, a removal takes only its own
// listeners and the rest keep their order.
TEST_F(InputTest, ManyRemovalsTakeOnlyTheirOwnAndKeepTheOrder) {
    std::vector<int> heard;
    // Makes a listener that writes its id on key release, so one key press lists every listener in
    // dispatch order.
    auto keys = [&heard](int id) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [&heard, id](EventKeyboard::KeyCode, Event*) { heard.push_back(id); };
        return l;
    };
    std::vector<RefPtr<EventListenerKeyboard>> fixed;  // held, so removed ones can be asked
    // All share priority 1, so they must be heard in the order they were added.
    for (int i = 0; i < 400; ++i) {
        fixed.emplace_back(keys(i));
        dispatcher->addEventListenerWithFixedPriority(fixed.back().get(), 1);
    }
    std::vector<Node*> nodes;
    for (int n = 0; n < 100; ++n) {
        nodes.push_back(addNode(scene, "n" + std::to_string(n)));
        // Two listeners per node with ids that follow from its number: node 3 has 1006 and 1007.
        dispatcher->addEventListenerWithSceneGraphPriority(keys(1000 + 2 * n), nodes.back());
        dispatcher->addEventListenerWithSceneGraphPriority(keys(1001 + 2 * n), nodes.back());
    }
    // Takes three out of every four and keeps 0, 4, 8 and so on: 300 gaps among 400 entries.
    for (int i = 0; i < 400; ++i)
        if (i % 4 != 0) dispatcher->removeEventListener(fixed[static_cast<size_t>(i)].get());
    for (int n = 1; n < 100; n += 2) nodes[static_cast<size_t>(n)]->removeFromParent();
    std::vector<EventListenerKeyboard*> added;
    // Added while gaps may still be open; they must land behind the remaining ones and not fill a
    // gap further up.
    for (int i = 500; i < 510; ++i) {
        added.push_back(keys(i));
        dispatcher->addEventListenerWithFixedPriority(added.back(), 1);
    }
    // 8 is divisible by 4, so it is still registered here and the first call does remove it.
    dispatcher->removeEventListener(fixed[8].get());
    dispatcher->removeEventListener(fixed[8].get());  // again: nothing more goes
    dispatcher->removeEventListener(added[3]);
    dispatcher->removeEventListenersForTarget(nodes[98]);
    // A target without listeners left is fine to ask for again, and the other nodes' listeners
    // must stay.
    dispatcher->removeEventListenersForTarget(nodes[98]);

    std::vector<int> expected;
    // Later nodes are drawn on top and heard first, so the numbers fall; on one node the order of
    // adding holds. It starts at 96 because odd nodes were removed and 98 lost its listeners.
    for (int n = 96; n >= 0; n -= 2) expected.insert(expected.end(), {1000 + 2 * n, 1001 + 2 * n});
    for (int i = 0; i < 400; i += 4)
        if (i != 8) expected.push_back(i);
    for (int i = 500; i < 510; ++i)
        if (i != 503) expected.push_back(i);
    driver.pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(heard, expected);
    // 98 on nodes, 99 fixed and 9 added later make 206; a count that still included gaps would be
    // higher.
    EXPECT_EQ(dispatcher->getListenerCount(), expected.size());
    EXPECT_EQ(dispatcher->getListenerCount(EventListener::Type::KEYBOARD), expected.size());
    // Only the test's own reference keeps this one alive, which is why it can still be asked.
    EXPECT_FALSE(fixed[1]->isRegistered());
    EXPECT_TRUE(fixed[4]->isRegistered());

    dispatcher->removeEventListenersForType(EventListener::Type::KEYBOARD);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    heard.clear();
    // After everything was removed, a new listener must be heard exactly once, with no trace of
    // the old ones.
    dispatcher->addEventListenerWithSceneGraphPriority(keys(7), nodes[0]);
    driver.pressKey(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(heard, std::vector<int>{7});
}
