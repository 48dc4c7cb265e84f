// The chip payments: three chips each way, the landing order, the amounts
// and a winner who left before his chips landed.

#include "VeviPlusFixture.h"

#include "engine/scene/Label.h"
#include "table/PlayerView.h"

namespace {

class VeviPlusChipsTest : public VeviPlusTest {
protected:
    // The base SetUp must run first, since it creates the view that the seats and the random
    // source belong to. The source is fixed at 0 so that nothing drawn from it varies between
    // runs.
    void SetUp() override {
        VeviPlusTest::SetUp();
        seats({"ann", "bob", "cat"});
        view->randomSource = [] { return 0; };
    }
    // Counts the chips still in flight: the tests rely on a chip leaving nodeChip when it lands.
    size_t chips() const { return view->nodeChip->getChildren().size(); }
    bool amountShown(const std::string& text) { return driver().findByText(text, view) != nullptr; }
};

TEST_F(VeviPlusChipsTest, LoserPaysTheDealerThreeChipsWithHisAmountAtOnce) {
    const engine::Vec2 from = seat("bob")->playerView->getPosition();
    view->payMoreChipForDealer("bob", -20000);
    EXPECT_TRUE(amountShown("-20K"));
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
    ASSERT_EQ(chips(), 3u);
    // Each chip starts 10 units below the one before.
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at = view->nodeChip->getChildren()[static_cast<size_t>(i)]->getPosition();
        EXPECT_NEAR(at.x, from.x, 1e-3f);
        EXPECT_NEAR(at.y, from.y - 10.f * i, 1e-3f);
    }
    // The last chip lands first: 2.3, 2.4 and 2.5 s.
    std::vector<size_t> left;
    // The steps add up to 2.25, 2.35, 2.45 and 2.55 s, so each check falls 0.05 s away from a
    // landing.
    for (float t : {2.25f, 0.1f, 0.1f, 0.1f}) {
        driver().advance(t);
        left.push_back(chips());
    }
    EXPECT_EQ(left, (std::vector<size_t>{3, 2, 1, 0}));
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
}

TEST_F(VeviPlusChipsTest, WinnerAmountRisesWhenHisSecondChipLands) {
    view->payMoreChipForPlayer("cat", 50000);
    EXPECT_EQ(chips(), 3u);
    EXPECT_EQ(played("sounds/bet.mp3"), 0u);
    // At 2.35 s one chip has landed and the amount must still be missing; the next step, to 2.45
    // s, passes the second landing, which brings both the text and the sound.
    driver().advance(2.35f);
    EXPECT_FALSE(amountShown("+50K"));
    driver().advance(0.1f);
    EXPECT_TRUE(amountShown("+50K"));
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
    driver().advance(0.1f);
    EXPECT_EQ(chips(), 0u);
}

TEST_F(VeviPlusChipsTest, WinnerWhoLeftGetsNoAmountButTheSoundPlays) {
    view->payMoreChipForPlayer("cat", 50000);
    driver().advance(1.0f);
    // The seat goes at 1.0 s, while the chips are still flying; the later step to 2.6 s lets them
    // all land with no seat to show the amount on.
    view->removePlayer("cat", false);
    ASSERT_EQ(seat("cat"), nullptr);
    driver().advance(1.6f);
    EXPECT_FALSE(amountShown("+50K"));
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
}

TEST_F(VeviPlusChipsTest, NoSeatOrTheDealerNameGivesNothing) {
    for (const char* name : {"zed", "SystemDealer"}) {
        view->payMoreChipForDealer(name, -100);
        view->payMoreChipForPlayer(name, 100);
    }
    // Nothing has been stepped here, and a winner's sound comes only with a landing, so the empty
    // chip count is what shows that no payment was started.
    EXPECT_EQ(chips(), 0u);
    EXPECT_EQ(played("sounds/bet.mp3"), 0u);
}

}  // namespace
