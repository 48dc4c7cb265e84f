/*
 * Tests a node from creation to destruction: ownership, tree lookups, watching pointers,
 * life-cycle calls, moves between parents, timers, actions, draw order, coordinate spaces and
 * inherited colour. The shared fixture supplies a Driver and a running empty scene, and the
 * driver's steps are what move timers and actions on. Each such frame also empties the autorelease
 * pool, after which a node lives only as long as its parent or an explicit holder keeps it. That
 * is why several tests run a step before they remove a node, and retain one they still need
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TreePtr.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using engine::testing::Driver;

namespace {

// Counts its deaths and records its life-cycle calls.
class Probe : public Node {
public:
    // The log and the death counter are optional, and null switches them off. When given, they
    // must outlive the node, which writes to them from its callbacks and its destructor.
    static Probe* create(const std::string& name, std::vector<std::string>* calls = nullptr, int* deaths = nullptr) {
        auto* p = new Probe();
        p->setName(name);
        p->_calls = calls;
        p->_deaths = deaths;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (_deaths) ++*_deaths;
    }
    void onEnter() override {
        // Noted before the base call, which is what passes the event on to the children, so a
        // parent appears in the log ahead of its children. Noting afterwards would turn that order
        // round. The other callbacks do the same.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }

private:
    void note(const char* what) {
        if (_calls) _calls->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* _calls = nullptr;
    int* _deaths = nullptr;
};

// Gives each test a running scene. The driver must stay declared before the scene, because the
// scene's initialiser calls it.
class NodeTest : public ::testing::Test {
protected:
    Driver driver;
    Scene* scene = driver.runEmptyScene();
};

TEST_F(NodeTest, ReferenceCountsAreExact) {
    int deaths = 0;
    Probe* child = Probe::create("child", nullptr, &deaths);
    // A new node has one reference, held by the autorelease pool. Adding it to a parent makes two,
    // and the end of the frame takes the pool's away, so the tree is then the sole owner.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(child));
    scene->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);
    driver.step();  // the pool lets go
    EXPECT_EQ(child->getReferenceCount(), 1u);

    // Stands in for the parent's reference during the removal. Without it the count would reach
    // zero there, and the checks that follow would read a destroyed node.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(deaths, 0);
    child->release();
    EXPECT_EQ(deaths, 1);

    // Nobody but the pool holds this one, so it dies at the end of the next frame.
    Probe::create("orphan", nullptr, &deaths);
    driver.step();
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTest, TreeLookupsAndBadAdds) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 0, "a");
    a->addChild(b, 3, 42);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_EQ(a->getChildByTag(42), b);
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_EQ(scene->getChildByTag(42), nullptr);  // direct children only
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);

    // The bad adds from here on must leave the tree exactly as it was: b stays under a, a under
    // the scene, and b without children.
    scene->addChild(nullptr);
    scene->addChild(b);     // already has a parent
    b->addChild(a);         // would make a cycle
    b->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_EQ(b->getChildrenCount(), 0u);

    a->removeChildByTag(42);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    scene->removeChildByName("a");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TreePointerReadsNullOnceItsNodeLeftTheTree) {
    // Adds a reference that the test itself has to give back; the block for surviving nodes does
    // that.
    static const auto keep = [](Probe* n) {
        n->retain();
        return n;
    };
    struct Case {
        const char* name;
        // Takes the watched node (a child of parent, a child of the scene)
        // out of the tree.
        std::function<void(Node* parent, Probe* node)> leave;
        bool survives;  // someone else still holds the node
    };
    const std::vector<Case> cases = {
        {"removed and kept", [](Node*, Probe* n) { keep(n)->removeFromParent(); }, true},
        {"removed and freed", [](Node*, Probe* n) { n->removeFromParent(); }, false},
        {"parent empties", [](Node* p, Probe*) { p->removeAllChildren(); }, false},
        {"parent removed and freed", [](Node* p, Probe*) { p->removeFromParent(); }, false},
        {"parent destroyed, node kept",
         [](Node* p, Probe* n) {
             keep(n);
             p->removeFromParent();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deaths = 0;
        Node* parent = Node::create();
        Probe* node = Probe::create("watched", nullptr, &deaths);
        TreePtr<Probe> watch = node;  // set before the node joins: it counts from then
        parent->addChild(node);
        scene->addChild(parent);
        // After this frame the pool has let go and the tree holds the last references, so leaving
        // the tree frees the node unless the case retained it.
        driver.step();
        ASSERT_EQ(watch.get(), node);
        // A copy made while the pointer is live must be cleared along with the first one.
        const TreePtr<Probe> copy = watch;
        c.leave(parent, node);
        driver.step();
        EXPECT_EQ(watch, nullptr);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(deaths, c.survives ? 0 : 1);
        if (c.survives) {
            // Back in a tree the old pointer stays null; a new one sees it.
            if (node->getParent() == nullptr) scene->addChild(node);
            EXPECT_EQ(watch, nullptr);
            // Assigning again is what makes the pointer follow the node's new stay in the tree.
            watch = node;
            EXPECT_EQ(watch.get(), node);
            // Gives back the extra reference taken by the case while the scene holds another. The
            // count goes from 2 to 1 here, and the removal below takes it to 0, which is the one
            // death expected.
            if (node->getReferenceCount() > 1) node->release();
            node->removeFromParent();
            EXPECT_EQ(watch, nullptr);
            EXPECT_EQ(deaths, 1);
        }
        scene->removeAllChildren();
    }

    // Never in a tree: null once destroyed. A scene: null once the Director
    // lets it go. An ancestor that leaves does not clear a node still held by
    // its own living parent.
    TreePtr<Node> orphan = Node::create();
    EXPECT_NE(orphan, nullptr);
    driver.step();
    EXPECT_EQ(orphan, nullptr);
    TreePtr<Scene> first = scene;
    Node* holder = Node::create();
    // Keeps holder, and through it inner, alive outside the scene, so inner still has a living
    // parent after holder is removed.
    holder->retain();
    Node* inner = Node::create();
    holder->addChild(inner);
    scene->addChild(holder);
    TreePtr<Node> innerWatch = inner;
    holder->removeFromParent();
    EXPECT_EQ(innerWatch.get(), inner);
    // The pool still has a reference to holder, so it is the step below that destroys it together
    // with inner and clears the pointer.
    holder->release();
    driver.step();
    EXPECT_EQ(innerWatch, nullptr);
    // Running another scene makes the director drop the first one, which clears the pointer to it.
    driver.runEmptyScene();
    driver.step();
    EXPECT_EQ(first, nullptr);
    TreePtr<Node> none;
    EXPECT_EQ(none, nullptr);
    none = nullptr;
    EXPECT_EQ(none.get(), nullptr);
}

// A removal without cleanup is a move: the pointer still reads the node
// once it is back in a tree, whoever moved it.
TEST_F(NodeTest, TreePointerFollowsANodeMovedWithoutCleanup) {
    struct Case {
        const char* name;
        std::function<Node*()> make;  // a node, already in the scene
        std::function<void(Node* node)> move;
    };
    // Shared by the two halves of the list case: make fills it in and move uses it, so they must
    // run in that order.
    ui::ListView* list = nullptr;
    const std::vector<Case> cases = {
        {"removed and added again",
         [&] {
             Node* n = Node::create();
             scene->addChild(n);
             return n;
         },
         [&](Node* n) {
             // By now the tree is the node's sole owner, so taking it out would destroy it. This
             // reference bridges the gap until it is added again.
             RefPtr<Node> keep(n);
             n->removeFromParentAndCleanup(false);
             Node* other = Node::create();
             scene->addChild(other);
             other->addChild(n);
         }},
        {"handed to a button as its title",
         [&] {
             Label* title = Label::create();
             scene->addChild(title);
             return static_cast<Node*>(title);
         },
         [&](Node* n) {
             ui::Button* button = ui::Button::create();
             scene->addChild(button);
             button->setTitleLabel(static_cast<Label*>(n));
         }},
        {"a menu item's label",
         [&] {
             Label* label = Label::create();
             scene->addChild(label);
             return static_cast<Node*>(label);
         },
         [&](Node* n) { scene->addChild(MenuItemLabel::create(n)); }},
        {"a list item removed without cleanup and pushed again",
         [&] {
             list = ui::ListView::create();
             scene->addChild(list);
             ui::Widget* item = ui::Widget::create();
             list->pushBackCustomItem(item);
             return static_cast<Node*>(item);
         },
         [&](Node* n) {
             auto* item = static_cast<ui::Widget*>(n);
             // Bridges the time between removal from the list and the second push, when the list
             // no longer holds the item.
             RefPtr<ui::Widget> keep(item);
             list->removeChild(item, false);
             ASSERT_EQ(item->getParent(), nullptr);
             list->pushBackCustomItem(item);
         }},
        {"moved keeping its place",
         [&] {
             Node* n = Node::create();
             scene->addChild(n);
             return n;
         },
         [&](Node* n) {
             Node* other = Node::create();
             scene->addChild(other);
             // Here the node goes straight from one parent to the other, so unlike the first case
             // it needs no extra reference.
             ASSERT_TRUE(n->moveToParentKeepingPlace(other));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = c.make();
        const TreePtr<Node> watch = node;
        // Empties the pool before the move. A move that failed to hold the node would otherwise go
        // unnoticed, since the pool would keep it alive.
        driver.step();
        c.move(node);
        // A frame runs between the move and the checks, so a pointer that was cleared late would
        // be caught as well.
        driver.step();
        ASSERT_NE(node->getParent(), nullptr);
        EXPECT_EQ(watch.get(), node);
        EXPECT_TRUE(node->isRunning());
        // Removed for good at last: null.
        node->getParent()->removeChild(node);
        EXPECT_EQ(watch, nullptr);
        scene->removeAllChildren();
        driver.step();
    }
    // Removed without cleanup and dropped: null once it is destroyed.
    Node* dropped = Node::create();
    scene->addChild(dropped);
    const TreePtr<Node> watch = dropped;
    driver.step();
    // The pool has already let go, so this drops the last reference and the node dies at once; no
    // further frame is needed for the pointer to read null.
    dropped->removeFromParentAndCleanup(false);
    EXPECT_EQ(watch, nullptr);
}

TEST_F(NodeTest, LifeCycleCallsInOrder) {
    std::vector<std::string> calls;
    Probe* parent = Probe::create("p", &calls);
    Probe* child = Probe::create("c", &calls);
    // Joining a parent that is not in a running scene triggers no calls. They come when the parent
    // enters the scene.
    parent->addChild(child);
    EXPECT_TRUE(calls.empty());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning() && child->isRunning());
    parent->removeFromParent();
    // Each phase passes through the whole subtree before the next begins: both nodes have entered
    // before either hears that the transition is done, and both have exited before either is
    // cleaned up.
    EXPECT_EQ(calls, (std::vector<std::string>{"p:enter", "c:enter", "p:enterDone", "c:enterDone", "p:exitStart",
                                               "c:exitStart", "p:exit", "c:exit", "p:cleanup", "c:cleanup"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimers) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(10.f, Vec2(100.f, 0.f)));
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->scheduleUpdate();
    // 0.2 s is 12 frames and the timer is due every 6, so it fires twice.
    driver.advance(0.2f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    // The node is questioned after its removal, so the test has to hold it itself.
    node->retain();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    driver.advance(0.5f);
    EXPECT_EQ(ticks, 2);
    node->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReAddingResumes) {
    Node* node = Node::create();
    // Removal without cleanup still gives up the parent's reference. This one keeps the node, and
    // with it the paused timer and action, until it is added again.
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    driver.advance(0.5f);
    node->removeFromParentAndCleanup(false);
    const int before = ticks;
    const float x = node->getPositionX();
    driver.advance(0.5f);
    EXPECT_EQ(ticks, before);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
    scene->addChild(node);
    // Half of the one-second move is left, so one more second is enough to finish it, and the node
    // stops at 60 rather than running past it.
    driver.advance(1.f);
    EXPECT_GT(ticks, before);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    node->release();
}

TEST_F(NodeTest, MovingToAnotherParentKeepsThePlaceOnScreenAndWhatRuns) {
    std::vector<std::string> calls;
    Node* deck = Node::create();
    deck->setPosition(100.f, 100.f);
    deck->setScale(2.f);
    // The old parent is turned and doubled and the new one is halved and nested, so simply copying
    // the position across would put the card somewhere else.
    deck->setRotation(90.f);
    Node* seat = Node::create();
    seat->setPosition(800.f, 300.f);
    seat->setScale(0.5f);
    Node* table = Node::create();
    table->setPosition(-40.f, 20.f);
    scene->addChild(deck);
    scene->addChild(table);
    table->addChild(seat);
    Probe* card = Probe::create("card", &calls);
    card->setContentSize(Size(60.f, 90.f));
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    card->setPosition(10.f, 5.f);
    deck->addChild(card, 4);
    int ticks = 0;
    card->schedule([&](float) { ++ticks; }, "tick");
    card->runAction(MoveBy::create(1.f, Vec2(0.f, 60.f)));
    driver.step();  // the pool lets go: the deck holds the card
    // One frame of the action has taken the card to (10, 6) in the deck. Doubled that is (20, 12),
    // turned clockwise (12, -20), and moved by the deck's position (112, 80).
    const Vec2 onScreen = card->convertToWorldSpaceAR(Vec2::ZERO);
    const unsigned int refs = card->getReferenceCount();
    calls.clear();
    const int ticksBefore = ticks;
    const TreePtr<Probe> held = card;

    // No z order is given, so the card keeps its 4. The seat's origin is at (760, 320) on screen
    // with scale 0.5, so the same place becomes ((112 - 760) / 0.5, (80 - 320) / 0.5) = (-1296,
    // -480) in the seat.
    ASSERT_TRUE(card->moveToParentKeepingPlace(seat));
    EXPECT_EQ(held.get(), card);  // it never left the tree
    EXPECT_EQ(card->getParent(), seat);
    EXPECT_EQ(deck->getChildrenCount(), 0u);
    EXPECT_EQ(seat->getChildren(), std::vector<Node*>{card});
    EXPECT_EQ(card->getLocalZOrder(), 4);
    EXPECT_EQ(card->getReferenceCount(), refs);
    EXPECT_TRUE(card->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals(onScreen, 1e-3f));
    EXPECT_TRUE(card->isRunning());
    EXPECT_TRUE(calls.empty());  // running to running: no exit or enter
    EXPECT_EQ(card->getNumberOfRunningActions(), 1u);
    // The action adds to the position it finds, so its progress is measured from here: 60 points
    // per second is 1 per frame, counted in the new parent's units.
    const Vec2 atMove = card->getPosition();
    driver.step();
    EXPECT_EQ(ticks, ticksBefore + 1);
    EXPECT_NEAR(card->getPositionY() - atMove.y, 1.f, 1e-3f);  // the flight goes on, now in the seat's space

    // Into a tree off the scene: paused (exit); back into the scene: resumed (enter).
    RefPtr<Node> offstage = Node::create();
    // The new parent is in no scene, so the card stops running and its timer is held back. An
    // explicit z order replaces the old one.
    ASSERT_TRUE(card->moveToParentKeepingPlace(offstage.get(), -2));
    EXPECT_FALSE(card->isRunning());
    EXPECT_EQ(card->getLocalZOrder(), -2);
    driver.step();
    EXPECT_EQ(ticks, ticksBefore + 1);
    ASSERT_TRUE(card->moveToParentKeepingPlace(deck));
    EXPECT_TRUE(card->isRunning());
    // One exit pair and one enter pair, and no cleanup between them. A cleanup would have removed
    // the timer and the action, which are seen to go on below.
    EXPECT_EQ(calls, (std::vector<std::string>{"card:exitStart", "card:exit", "card:enter", "card:enterDone"}));
    driver.step();
    EXPECT_EQ(ticks, ticksBefore + 2);
    EXPECT_EQ(card->getNumberOfRunningActions(), 1u);

    // Refused: no parent, the node itself, its own subtree.
    Node* inner = Node::create();
    // Moving the card under its own child would cut both off from the tree in a closed loop, so
    // the call has to refuse and leave the parent unchanged.
    card->addChild(inner);
    EXPECT_FALSE(card->moveToParentKeepingPlace(nullptr));
    EXPECT_FALSE(card->moveToParentKeepingPlace(card));
    EXPECT_FALSE(card->moveToParentKeepingPlace(inner));
    EXPECT_EQ(card->getParent(), deck);
    card->removeFromParent();  // it records into `calls`, which ends with the test
}

// The move goes through the containers' own add and remove: a scroll view
// takes the node into its inner container (so it scrolls with the content),
// a layout lays it out, a list counts it; the node keeps running throughout.
TEST_F(NodeTest, MovingIntoAndOutOfContainersUsesTheirOwnChildBookkeeping) {
    std::vector<std::string> calls;
    Node* deck = Node::create();
    deck->setPosition(100.f, 100.f);
    scene->addChild(deck);
    Probe* card = Probe::create("card", &calls);
    card->setPosition(10.f, 5.f);
    deck->addChild(card);
    int ticks = 0;
    card->schedule([&](float) { ++ticks; }, "tick");
    card->runAction(MoveBy::create(10.f, Vec2(0.f, 100.f)));
    const TreePtr<Probe> held = card;
    driver.step();
    calls.clear();

    // Checks a card after a move, then runs a frame to see that its timer still fires once per
    // frame. onScreen must be measured just before the move, and the place is compared before the
    // step because the action shifts the card in each frame.
    auto expectStillTheSameCard = [&](Node* parent, const Vec2& onScreen) {
        EXPECT_EQ(card->getParent(), parent);
        EXPECT_EQ(held.get(), card);
        EXPECT_TRUE(card->isRunning());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(card->getNumberOfRunningActions(), 1u);
        EXPECT_TRUE(card->getParent()->convertToWorldSpace(card->getPosition()).fuzzyEquals(onScreen, 1e-3f));
        const int before = ticks;
        driver.step();
        EXPECT_EQ(ticks, before + 1);
    };

    // A scrolled scroll view: the card joins the content, at the same place.
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(200.f, 200.f));
    view->setInnerContainerSize(Size(200.f, 800.f));
    view->setPosition(300.f, 50.f);
    scene->addChild(view);
    // With the content scrolled, a card placed by the view's own origin instead of the inner
    // container's would be off by 250 points.
    view->setInnerContainerPosition(Vec2(0.f, -250.f));
    Vec2 onScreen = deck->convertToWorldSpace(card->getPosition());
    ASSERT_TRUE(card->moveToParentKeepingPlace(view, 3));
    expectStillTheSameCard(view->getInnerContainer(), onScreen);
    EXPECT_EQ(card->getLocalZOrder(), 3);
    // The view reports the card among its children although the card's actual parent is the inner
    // container.
    EXPECT_EQ(view->getChildren(), std::vector<Node*>{card});
    // It scrolls with the content.
    onScreen = card->getParent()->convertToWorldSpace(card->getPosition());
    // Scrolling from -250 to -200 lifts the content by 50, and the card with it. The place was
    // measured anew above because the frame run by the helper had moved the card.
    view->setInnerContainerPosition(Vec2(0.f, -200.f));
    EXPECT_NEAR(card->getParent()->convertToWorldSpace(card->getPosition()).y - onScreen.y, 50.f, 1e-3f);

    // Out again, into a layout that places what it holds itself.
    ui::Layout* column = ui::Layout::create();
    column->setContentSize(Size(100.f, 300.f));
    column->setLayoutType(ui::Layout::Type::VERTICAL);
    scene->addChild(column);
    ui::Widget* chip = ui::Widget::create();
    chip->setContentSize(Size(40.f, 40.f));
    chip->setPosition(700.f, 700.f);
    scene->addChild(chip);
    const TreePtr<ui::Widget> heldChip = chip;
    // The layout decides where its children go, so the chip's old place is given up on purpose.
    // The column is 300 high and the chip 40, so the first slot from the top starts at 300 - 40 =
    // 260. The bounding box is used because it does not depend on the chip's anchor.
    ASSERT_TRUE(chip->moveToParentKeepingPlace(column));
    EXPECT_EQ(chip->getParent(), column);
    EXPECT_EQ(heldChip.get(), chip);
    EXPECT_TRUE(chip->isRunning());
    EXPECT_TRUE(chip->getBoundingBox().origin.fuzzyEquals(Vec2(0.f, 260.f), 1e-3f));  // its slot, top down

    // A plain layout keeps the place; the card leaves the scroll view's content.
    ui::Layout* pot = ui::Layout::create();
    pot->setPosition(-20.f, 400.f);
    scene->addChild(pot);
    onScreen = card->getParent()->convertToWorldSpace(card->getPosition());
    ASSERT_TRUE(card->moveToParentKeepingPlace(pot));
    expectStillTheSameCard(pot, onScreen);
    // The view's own record must be cleared too, or it would go on listing a card that lives
    // elsewhere.
    EXPECT_TRUE(view->getChildren().empty());

    // A list item moved out is no longer counted by the list.
    ui::ListView* list = ui::ListView::create();
    scene->addChild(list);
    ui::Widget* item = ui::Widget::create();
    list->pushBackCustomItem(item);
    // Called on the item and not on the list, yet the list must still notice that it has lost the
    // item.
    ASSERT_TRUE(item->moveToParentKeepingPlace(pot));
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(item->getParent(), pot);
    card->removeFromParent();  // it records into `calls`, which ends with the test
}

TEST_F(NodeTest, NodeMayRemoveItselfFromInsideItsOwnCallbacks) {
    int deaths = 0;
    Probe* byTimer = Probe::create("timer", nullptr, &deaths);
    Probe* byAction = Probe::create("action", nullptr, &deaths);
    scene->addChild(byTimer);
    scene->addChild(byAction);
    int ticks = 0;
    byTimer->schedule(
        [&, byTimer](float) {
            ++ticks;
            byTimer->removeFromParent();  // frees the node while its timer runs
        },
        0.1f, "bye");
    // Scheduled after "bye", so in the sixth frame its turn comes once the node is already gone.
    // It has then run in frames 1 to 5, and with the one firing of "bye" the total is 6.
    byTimer->schedule([&](float) { ++ticks; }, "sibling");
    // The callback removes the node in the middle of the sequence. The move after it must never
    // start, as its target no longer exists.
    byAction->runAction(Sequence::create(DelayTime::create(0.1f),
                                         CallFunc::create([byAction] { byAction->removeFromParent(); }),
                                         MoveBy::create(1.f, Vec2(1.f, 0.f)), nullptr));
    driver.advance(1.f);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Both nodes are dead, so an action or timer left behind here would still refer to one of
    // them.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(ticks, 6);  // the sibling ran five frames and stopped with its node
}

// A node's own timer calls: unschedule(key), scheduleOnce, and
// unscheduleAllCallbacks from inside one of its timers (later timers of the
// same frame and the per-frame update stop with it).
TEST_F(NodeTest, NodeTimersByKeyOnceAndAll) {
    // Counts the per-frame updates, which are separate from the keyed timers but must stop
    // together with them.
    struct Ticker : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = new Ticker();
    node->autorelease();
    scene->addChild(node);
    std::vector<std::string> fired;
    int every = 0;
    node->scheduleUpdate();
    node->schedule(
        [&](float) {
            fired.push_back("every");
            // The fifth firing falls at 0.5 s, which is frame 30. The call comes from inside a
            // timer while others of the same frame are still waiting.
            if (++every == 5) node->unscheduleAllCallbacks();
        },
        0.1f, "every");
    node->schedule([&](float) { fired.push_back("after"); }, 0.1f, "after");
    node->scheduleOnce([&](float) { fired.push_back("once"); }, 0.25f, "once");
    node->schedule([&](float) { fired.push_back("gone"); }, "gone");
    // Taken back before any frame has run, so "gone" must not appear in the log at all.
    node->unschedule("gone");
    EXPECT_FALSE(node->isScheduled("gone"));

    driver.advance(0.3f);  // 18 frames: "once" is due on the 15th
    // The 0.1 s timers fire in frames 6, 12 and 18, each time in the order they were scheduled,
    // and "once" falls between the last two.
    EXPECT_EQ(fired, (std::vector<std::string>{"every", "after", "every", "after", "once", "every", "after"}));
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(node->updates, 18);

    fired.clear();
    driver.advance(1.f);
    EXPECT_EQ(fired, (std::vector<std::string>{"every", "after", "every"}));  // "after" stops in the same frame
    for (const char* key : {"every", "after", "once", "gone"}) EXPECT_FALSE(node->isScheduled(key)) << key;
    // The per-frame update comes before the timers in a frame, so frame 30 had already counted its
    // update when the fifth firing stopped it.
    EXPECT_EQ(node->updates, 30);  // the update stopped in the frame after the 0.5 s firing
}

TEST_F(NodeTest, TimersOfADetachedNodeWaitUntilItRuns) {
    Node* node = Node::create();
    int fired = 0;
    // Scheduling works on a node outside any scene, but the timer is held back until the node
    // runs.
    node->scheduleOnce([&](float) { ++fired; }, 0.1f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    // The node has no parent yet, so the pool would free it in the first of the frames below.
    node->retain();
    driver.advance(0.5f);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    driver.advance(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    node->release();
}

TEST_F(NodeTest, PauseAndResumeOfATarget) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    driver.step();
    // Pausing holds the node's timer and action together: after 30 frames the tick count and
    // position are still those of the one frame before it. Resuming goes on by a single step,
    // without making up the time.
    node->pause();
    driver.advance(0.5f);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-3f);
    node->resume();
    driver.step();
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(node->getPositionX(), 2.f, 1e-3f);
}

TEST_F(NodeTest, ActionsByTag) {
    Node* node = Node::create();
    scene->addChild(node);
    // The call hands back the action it started, which is how a tag can be put on it afterwards.
    Action* a = node->runAction(MoveBy::create(1.f, Vec2(1.f, 0.f)));
    a->setTag(7);
    node->runAction(RotateBy::create(1.f, 10.f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    node->stopActionByTag(Action::INVALID_TAG);  // ignored
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // A null action is passed over and null comes back, so a caller that sets a tag on the result
    // has to be sure it gave a real action.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

TEST_F(NodeTest, DrawOrderIsGlobalZThenLocalZThenArrival) {
    // Adds a named node to the parent. The global z is 0 unless given, which leaves the node in
    // the same layer as the rest of the tree.
    auto add = [](Node* parent, const std::string& name, int z, float globalZ = 0.f) {
        Node* n = Node::create();
        n->setName(name);
        n->setGlobalZOrder(globalZ);
        parent->addChild(n, z);
        return n;
    };
    scene->setName("scene");
    Node* top = add(scene, "top", 0, 2147483648.f);  // 2^31 is exactly representable
    // The global z is not inherited: the parent is drawn last of all, while this child is drawn
    // among the ordinary nodes.
    add(top, "topChild", -5);  // global z 0: back in the tree's layer
    Node* a = add(scene, "a", 1);
    add(a, "a.back", -1);
    add(a, "a.front", 0);
    add(scene, "b", 1);
    add(scene, "under", -3);
    // The global z is compared first, so 5 puts this node after the ordinary ones and its local
    // -10 does not matter.
    add(scene, "raised", -10, 5.f);
    add(scene, "c", 1);
    Node* d = add(scene, "d", 0);
    d->setLocalZOrder(1);  // a reorder arrives last among equals

    std::vector<std::string> names;
    Node::walkInDrawOrder(scene, false, [&](Node* n) { names.push_back(n->getName()); });
    // Within one global z, children with a negative local z come before their parent and the
    // others after it, as with a.back, a and a.front. Equal values keep their order of arrival: a,
    // b, c, and d after its reorder.
    EXPECT_EQ(names, (std::vector<std::string>{"under", "scene", "topChild", "a.back", "a", "a.front", "b", "c", "d",
                                               "raised", "top"}));

    a->setVisible(false);
    names.clear();
    // With true, hidden nodes are skipped along with their subtrees: a.back and a.front disappear
    // too, although they are not hidden themselves.
    Node::walkInDrawOrder(scene, true, [&](Node* n) { names.push_back(n->getName()); });
    EXPECT_EQ(names, (std::vector<std::string>{"under", "scene", "topChild", "b", "c", "d", "raised", "top"}));
}

// A node's transform with one point given twice: local is measured from the lower-left corner of
// the content box, and world is where that point must appear.
struct SpaceCase {
    const char* name;
    Size size;
    Vec2 anchor;
    Vec2 position;
    Vec2 scale;
    float rotation;
    bool ignoreAnchor;
    Vec2 local;
    Vec2 world;
};

class NodeSpace : public NodeTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(NodeSpace, ConvertsBothWays) {
    const SpaceCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scale.x, c.scale.y);
    n->setRotation(c.rotation);
    // With this on, the position places the lower-left corner instead of the anchor, while scaling
    // and turning are still part of the same transform.
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    scene->addChild(n);
    EXPECT_TRUE(n->convertToWorldSpace(c.local).fuzzyEquals(c.world, 1e-3f));
    EXPECT_TRUE(n->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-3f));
    // The AR conversions measure from the anchor, so the same world point pairs with local minus
    // the anchor. For "anchor_middle" the anchor is (50, 20), and (-50, -20) must give (150, 80).
    const Vec2 ap = n->getAnchorPointInPoints();
    EXPECT_TRUE(n->convertToWorldSpaceAR(c.local - ap).fuzzyEquals(c.world, 1e-3f));
    EXPECT_TRUE(n->convertToNodeSpaceAR(c.world).fuzzyEquals(c.local - ap, 1e-3f));
}

// Each world point is position + turn(scale * (local - anchor)). In "rotation_about_anchor", (100,
// 20) is (50, 0) from the anchor, turned clockwise (0, -50), so it lands on (200, 50). In
// "negative_x_mirrors", (0, 20) is (-50, 0) from the anchor, mirrored (50, 0), which gives (250,
// 100).
INSTANTIATE_TEST_SUITE_P(
    Node, NodeSpace,
    ::testing::Values(
        SpaceCase{"plain", {100, 40}, {0, 0}, {100, 50}, {1, 1}, 0, false, {10, 10}, {110, 60}},
        SpaceCase{"anchor_middle", {100, 40}, {0.5f, 0.5f}, {200, 100}, {1, 1}, 0, false, {0, 0}, {150, 80}},
        SpaceCase{"scaled_about_anchor", {100, 40}, {0.5f, 0.5f}, {200, 100}, {2, 2}, 0, false, {0, 0}, {100, 60}},
        SpaceCase{"negative_x_mirrors", {100, 40}, {0.5f, 0.5f}, {200, 100}, {-1, 1}, 0, false, {0, 20}, {250, 100}},
        SpaceCase{"negative_y_mirrors", {100, 40}, {0.5f, 0.5f}, {200, 100}, {1, -1}, 0, false, {50, 40}, {200, 80}},
        SpaceCase{"rotation_clockwise", {100, 40}, {0, 0}, {0, 0}, {1, 1}, 90, false, {10, 0}, {0, -10}},
        SpaceCase{"rotation_about_anchor", {100, 40}, {0.5f, 0.5f}, {200, 100}, {1, 1}, 90, false, {100, 20},
                  {200, 50}},
        SpaceCase{"ignore_anchor_for_position", {100, 40}, {0.5f, 0.5f}, {200, 100}, {1, 1}, 0, true, {0, 0},
                  {200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, NestedSpacesCompose) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setScale(2.f);
    parent->setRotation(90.f);
    Node* child = Node::create();
    child->setPosition(10.f, 0.f);
    parent->addChild(child);
    scene->addChild(parent);
    // (1, 0) in the child is (11, 0) in the parent; doubled (22, 0); turned clockwise (0, -22).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(1.f, 0.f)).fuzzyEquals(Vec2(100.f, 78.f), 1e-3f));
    // The way back has to undo both transforms in the opposite order, the parent's first and then
    // the child's.
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(100.f, 78.f)).fuzzyEquals(Vec2(1.f, 0.f), 1e-3f));
}

struct BoxCase {
    const char* name;
    Vec2 scale;
    float rotation;
    Rect expected;
};

// Runs the cases on a 100 x 40 node anchored in its middle at (200, 100), so scaling and turning
// leave the box centred on that point.
class BoundingBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheContentBoxInParentSpace) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(Size(100.f, 40.f));
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(200.f, 100.f);
    n->setScale(c.scale.x, c.scale.y);
    n->setRotation(c.rotation);
    // The node has no parent here: the box follows from its own transform and needs no tree.
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
}

// A quarter turn swaps the sides to 40 x 100, so the box starts at (200 - 20, 100 - 50) = (180,
// 50). Mirroring must still give a positive width, and doubling gives 200 x 80 starting at (100,
// 60).
INSTANTIATE_TEST_SUITE_P(Node, BoundingBox,
                         ::testing::Values(BoxCase{"plain", {1, 1}, 0, {150, 80, 100, 40}},
                                           BoxCase{"doubled", {2, 2}, 0, {100, 60, 200, 80}},
                                           BoxCase{"mirrored", {-1, 1}, 0, {150, 80, 100, 40}},
                                           BoxCase{"quarter_turn", {1, 1}, 90, {180, 50, 40, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The displayed value is the product 128 * 128 / 255 = 64.25, cut to 64. The node's own
    // opacity is stored apart from it and stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    // Switching the cascade on reaches the grandchild at once, and it takes the child's displayed
    // 64, not the child's own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // Switching it off recomputes the whole branch: the child falls back to its own 128, and the
    // grandchild follows through the child's cascade, which is still on.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
    Node* late = Node::create();
    // A node that joins later takes on the parent's colour when it is added and loses it again
    // when it leaves, since its own colour was never touched. No frame runs here, so the pool
    // still holds the node after its removal.
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, VisibilityInTreeAndUserObject) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Visibility depends on the chain of parents alone, so it holds for a tree that is not in any
    // scene.
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    EXPECT_TRUE(child->isVisible());

    Node* payload = Node::create();
    // The node takes its own reference to the object, next to the pool's, and setting null gives
    // it back.
    child->setUserObject(payload);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    child->setUserObject(nullptr);
    EXPECT_EQ(payload->getReferenceCount(), 1u);
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200.f, 100.f));
    Node* child = Node::create();
    // Set before there is a parent to measure against, so the actual position is worked out when
    // the node is added: (200 * 0.5, 100 * 0.25) = (100, 25), without a frame having to run.
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    EXPECT_EQ(child->getPosition(), Vec2(100.f, 25.f));
}

}  // namespace
