// The pieces both Vevi tables share: the countdown panel, the three-chip
// flight and the bet row.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "table/BetRow.h"
#include "table/ChipFlight.h"
#include "table/CountdownPanel.h"
#include "table/GameView.h"

namespace {

// Gives each test its own environment, an open table and an empty layer added to it. The tests
// count the layer's children, so a panel or chip that outstays its run shows up as a leftover
// child.
class VeviSharedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The chip picture has to exist before a flight starts: with no picture, flyThree runs the
        // landing at once, as the chip flight test checks at its end.
        env.core().assets().write("img/game/maubinh/start_time.png", assettest::makePng(60, 40));
        env.core().assets().write("img/game/vevi2/icChipBet.png", assettest::makePng(30, 30));
        table = env.openTable();
        layer = engine::Node::create();
        table->addChild(layer);
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    DispatchEnv env;
    GameView* table = nullptr;
    engine::Node* layer = nullptr;
};

TEST_F(VeviSharedTest, CountdownClampsTicksInOrderAndGoesAfterItsLastTick) {
    std::vector<int> ticks;
    bool presentAtLastTick = false;
    CountdownStyle style{engine::Vec2(10.f, 20.f), "Bets", "countdown2", true};
    // A count of 3 reports 2, 1 and 0, one tick a second, so the callback never sees the starting
    // number itself.
    engine::Scale9Sprite* panel = CountdownPanel::show(layer, style, 3, [&](int left) {
        ticks.push_back(left);
        // Sampled inside the callback, because by the time advance returns the panel has already
        // left the layer.
        if (left == 0) presentAtLastTick = !layer->getChildren().empty();
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible()) << "hidden until the first tick";
    EXPECT_EQ(panel->getName(), "countdown2");
    EXPECT_NE(panel->getChildByName("caption"), nullptr);
    // The extra 0.05 s carries the clock just past the first tick. With the 2.0 s below it reaches
    // 3.05 s, just past the third.
    driver().advance(1.05f);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(panel->getChildByName("seconds"))->getString(), "02");
    driver().advance(2.0f);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(presentAtLastTick) << "the panel goes after the last tick's work";
    EXPECT_TRUE(layer->getChildren().empty());

    ticks.clear();
    // The negative count is shown first and the count of 5, with a null callback, right over it;
    // the layer must still hold a single child.
    CountdownPanel::show(layer, style, -4, [&](int left) { ticks.push_back(left); });
    CountdownPanel::show(layer, style, 5, nullptr);
    EXPECT_EQ(layer->getChildren().size(), 1u) << "one panel a layer";
    // The text stops at zero for negative counts and pads one digit to two.
    EXPECT_EQ(CountdownPanel::secondsText(-4), "00");
    EXPECT_EQ(CountdownPanel::secondsText(7), "07");
    EXPECT_EQ(CountdownPanel::secondsText(12), "12");
}

// A countdown shown again over its own panel (mid-run, or from the last
// tick's own work) runs on that one panel; the earlier run's ticks stop.
TEST_F(VeviSharedTest, CountdownShownAgainRunsOnItsPanelAndOnlyTheNewRunTicks) {
    for (const bool fromLastTick : {false, true}) {
        SCOPED_TRACE(fromLastTick ? "from the last tick" : "mid-run");
        layer->removeAllChildren();
        std::vector<int> first;
        std::vector<int> second;
        const CountdownStyle again{engine::Vec2(30.f, 40.f), "Draw", "countdown4", false};
        const auto showAgain = [&] {
            return CountdownPanel::show(layer, again, 3, [&](int left) { second.push_back(left); });
        };
        // A count of 1 makes the first tick also the last, so the 1.05 s advance restarts the
        // countdown from inside the callback. A count of 5 has only reported 4 by then, and the
        // test restarts it from outside.
        const engine::TreePtr<engine::Scale9Sprite> panel =
            CountdownPanel::show(layer, CountdownStyle{engine::Vec2(10.f, 20.f), "Bets", "countdown2", true},
                                 fromLastTick ? 1 : 5, [&](int left) {
                                     first.push_back(left);
                                     if (fromLastTick && left == 0) showAgain();
                                 });
        ASSERT_NE(panel, nullptr);
        // What a run changed on its panel does not carry into the next one.
        auto* digits = dynamic_cast<engine::Label*>(panel->getChildByName("seconds"));
        ASSERT_NE(digits, nullptr);
        // Each value set here differs from the one expected after the restart, so a property that
        // is not reset fails its check.
        panel->setOpacity(90);
        panel->setScale(0.5f);
        digits->setTextColor(engine::Color4B(1, 2, 3, 255));
        digits->setScale(3.f);
        driver().advance(1.05f);
        if (!fromLastTick) {
            EXPECT_EQ(showAgain(), panel.get());
        }
        ASSERT_NE(panel, nullptr) << "the panel stays for the new run";
        EXPECT_EQ(layer->getChildren().size(), 1u);
        EXPECT_EQ(panel->getName(), "countdown4");
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->getPosition(), engine::Vec2(30.f, 40.f));
        EXPECT_EQ(dynamic_cast<engine::Label*>(panel->getChildByName("caption"))->getString(), "Draw");
        // The new style passes false where the first passed true, and the panel is visible with
        // its full count before any tick of the new run.
        EXPECT_EQ(dynamic_cast<engine::Label*>(panel->getChildByName("seconds"))->getString(), "03");
        EXPECT_EQ(panel->getOpacity(), 255);
        EXPECT_EQ(panel->getScale(), 1.f);
        EXPECT_EQ(digits->getTextColor(), engine::Color4B(255, 255, 0, 255));
        EXPECT_EQ(digits->getScale(), 1.f);
        // The mid-run restart happens at 1.05 s and needs the full three seconds for its ticks 2,
        // 1 and 0.
        driver().advance(3.0f);
        // An earlier run still ticking would add 3, 2 and 1 after the 4.
        EXPECT_EQ(first, (std::vector<int>{fromLastTick ? 0 : 4}));
        EXPECT_EQ(second, (std::vector<int>{2, 1, 0}));
        EXPECT_TRUE(layer->getChildren().empty());
    }
}

TEST_F(VeviSharedTest, ChipFlightLandsItsChosenChipAtItsTime) {
    struct Case {
        const char* game;
        ChipFlightStyle style;
        float landsAt;
    };
    ChipFlightStyle vevi2;
    vevi2.approachByOffset = false;
    vevi2.approach = engine::Vec2(0.f, 50.f);
    vevi2.landPeriod = 0.3f;
    vevi2.turn = false;
    vevi2.dropChip = 0;
    vevi2.landChip = 0;
    const Case cases[] = {{"Vevi2", vevi2, 2.5f}, {"Vevi Plus", ChipFlightStyle{}, 2.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        int landed = 0;
        ChipFlight::flyThree(layer, engine::Vec2(100.f, 100.f), engine::Vec2(400.f, 500.f), c.style, [] { return 7; },
                             nullptr, [&] { ++landed; });
        ASSERT_EQ(layer->getChildren().size(), 3u);
        // The callback's fixed 7 makes the start predictable: x is 100 - 7 = 93 for all three
        // chips, and y drops by 10 a chip, to 100, 90 and 80.
        for (int i = 0; i < 3; ++i) {
            const engine::Vec2 at = layer->getChildren()[static_cast<size_t>(i)]->getPosition();
            EXPECT_FLOAT_EQ(at.x, 93.f);
            EXPECT_FLOAT_EQ(at.y, 100.f - 10.f * i);
        }
        // The two advances bracket the landing: for 2.5 s, nothing has landed at 2.45 s and
        // exactly one landing has run by 2.55 s. The last 0.2 s empties the layer, which the next
        // case's count of three chips relies on.
        driver().advance(c.landsAt - 0.05f);
        EXPECT_EQ(landed, 0);
        driver().advance(0.1f);
        EXPECT_EQ(landed, 1);
        driver().advance(0.2f);
        EXPECT_TRUE(layer->getChildren().empty());
    }
    // Without the chip picture the landing still runs, at once.
    ChipFlightStyle missing;
    missing.picture = "img/none.png";
    int landed = 0;
    // Both other callbacks are null and the driver is not advanced, so the landing must run within
    // the call itself.
    ChipFlight::flyThree(layer, engine::Vec2(), engine::Vec2(), missing, nullptr, nullptr, [&] { ++landed; });
    EXPECT_EQ(landed, 1);
}

// Positions are button centres. Button 0 sits at 10 + 200 / 2 = 110, and each next one is 210
// further, so button 2 is at 530. Index 5 would give 1160 by that step; as max bet it sits at 1280
// - 10 - 100 = 1170 instead, measured from the right edge.
TEST(VeviBetRow, ButtonsFromTheLeftAndMaxBetAtTheRightEdge) {
    const engine::Size button(200.f, 70.f);
    EXPECT_FLOAT_EQ(BetRow::buttonWidth(1280.f), 200.f);
    EXPECT_EQ(BetRow::place(0, false, 1280.f, button), engine::Vec2(110.f, 35.f));
    EXPECT_EQ(BetRow::place(2, false, 1280.f, button), engine::Vec2(530.f, 35.f));
    EXPECT_EQ(BetRow::place(5, true, 1280.f, button), engine::Vec2(1170.f, 35.f));
}

}  // namespace
