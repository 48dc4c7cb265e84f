// Actions run through Node::runAction and whole Director frames.

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"

namespace engine {
namespace {

class NodeActionsTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so no two tests share a driver.
    engine::testing::Driver driver;
};

TEST_F(NodeActionsTest, OneSecondOfFramesEndsAOneSecondAction) {
    Scene* scene = driver.runEmptyScene();
    Node* node = Node::create();
    scene->addChild(node);
    int done = 0;
    node->runAction(Sequence::create(MoveTo::create(1.f, Vec2(300, 0)), CallFunc::create([&] { ++done; })));
    // Half a second makes 30 frames, so one frame is 1/60 s. The move is then half done, 300 * 0.5
    // = 150, with a tolerance for the summed frame times.
    EXPECT_EQ(driver.advance(0.5f), 30);
    EXPECT_NEAR(node->getPositionX(), 150.f, 1e-2f);
    driver.advance(0.5f);
    EXPECT_EQ(done, 1);
    // Compared exactly: the finished move has to land on its target, with no rounding left over
    // from the frames.
    EXPECT_EQ(node->getPositionX(), 300.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, ActionsOfADetachedNodeWaitUntilItEnters) {
    Scene* scene = driver.runEmptyScene();
    // Held by a RefPtr because no parent owns the node at first, and it has to outlive both
    // removals below.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    driver.advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 0.f);
    scene->addChild(node.get());
    // The detached half second did not count, so the node is at 60 * 0.5 = 30 and not at 60.
    driver.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-2f);

    // Removed without cleanup: paused, kept; back in the scene it goes on.
    node->removeFromParentAndCleanup(false);
    driver.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node.get());
    driver.advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 60.f);

    // Removed with cleanup: gone.
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, NodeRemovingItselfMidFrameLeavesOthersRunning) {
    Scene* scene = driver.runEmptyScene();
    Node* leaving = Node::create();
    Node* staying = Node::create();
    scene->addChild(leaving);
    scene->addChild(staying);
    leaving->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create()));
    staying->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    // The removal falls at 0.2 s, inside this run. The node may be destroyed by then, so the
    // checks below read the scene and the other node. A skipped frame would show in the angle: 360
    // * 0.5 = 180.
    driver.advance(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NEAR(staying->getRotation(), 180.f, 1e-2f);
    EXPECT_EQ(driver.director()->getActionManager()->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace engine
