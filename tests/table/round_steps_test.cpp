// Timed steps of a table round: tagged, replaced by tag, dropped when their
// round has moved on, ended with the node they run on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "table/RoundSteps.h"

namespace {

constexpr int kStepTag = 7001;
constexpr int kOtherTag = 7002;

class RoundStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = engine::Node::create();
        driver.runEmptyScene()->addChild(node);
    }
    engine::testing::Driver driver;
    engine::Node* node = nullptr;
    RoundSteps steps;
    std::vector<int> ran;
};

TEST_F(RoundStepsTest, AStepRunsOnceOnTimeWhileItsRoundLasts) {
    steps.later(node, 1.0f, kStepTag, [&] { ran.push_back(1); });
    EXPECT_TRUE(RoundSteps::pending(node, kStepTag));
    driver.advance(0.9f);
    EXPECT_TRUE(ran.empty());
    driver.advance(0.2f);
    EXPECT_EQ(ran, std::vector<int>{1});
    driver.advance(2.0f);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(RoundSteps::pending(node, kStepTag));
}

TEST_F(RoundStepsTest, ANewRoundDropsTheOldRoundsSteps) {
    steps.later(node, 1.0f, kStepTag, [&] { ran.push_back(1); });
    steps.later(node, 1.0f, kOtherTag, [&] { ran.push_back(2); });
    steps.nextRound();
    steps.later(node, 1.5f, kOtherTag + 1, [&] { ran.push_back(3); });
    driver.advance(2.0f);
    EXPECT_EQ(ran, std::vector<int>{3});
}

TEST_F(RoundStepsTest, TheSameTagReplacesAndCancelStops) {
    steps.later(node, 1.0f, kStepTag, [&] { ran.push_back(1); });
    steps.later(node, 0.5f, kStepTag, [&] { ran.push_back(2); });
    steps.later(node, 0.5f, kOtherTag, [&] { ran.push_back(3); });
    RoundSteps::cancel(node, kOtherTag);
    driver.advance(2.0f);
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(RoundStepsTest, AStepOfAnEndedRoundIsNeverScheduled) {
    const uint32_t old = steps.round();
    steps.nextRound();
    EXPECT_EQ(steps.laterIn(old, node, 0.1f, kStepTag, [&] { ran.push_back(1); }), nullptr);
    steps.laterIn(steps.round(), node, 0.1f, kOtherTag, [&] { ran.push_back(2); });
    driver.advance(0.5f);
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(RoundStepsTest, AStepEndsWithItsNode) {
    steps.later(node, 0.5f, kStepTag, [&] { ran.push_back(1); });
    node->removeFromParentAndCleanup(true);
    driver.advance(1.0f);
    EXPECT_TRUE(ran.empty());
}

}  // namespace

namespace {

// A one-off mark reads set only in the round it was set in: the next round
// starts unmarked whether or not its start clears the mark, and a mark
// cleared in a round stays clear.
TEST_F(RoundStepsTest, AMarkBelongsToTheRoundItWasSetIn) {
    RoundFlag seen(steps);
    EXPECT_FALSE(seen);
    seen = true;
    EXPECT_TRUE(seen);
    steps.nextRound();
    EXPECT_FALSE(seen) << "an old round's mark neither blocks nor replays the next one";
    seen = true;
    EXPECT_TRUE(seen);
    seen = false;
    EXPECT_FALSE(seen);
    steps.nextRound();
    EXPECT_FALSE(seen);
}

}  // namespace
