// The Binh seat view: money changes fly as stacks of money pictures between
// the seat and the middle of the table, then the label counts and a light
// shows over the avatar; the avatar at 90 %.
#include "BinhFixture.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/binh/BinhPlayerView.h"
#include "ui/Avatar.h"

namespace {

// Gives the tests typed access to a seat's view and to the money stack that hangs under it as a
// named child. The tests change a seat's money with updateMoney, move the driver's clock on and
// look at which children exist at that moment.
class BinhSeatViewTest : public BinhTest {
protected:
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value.
    BinhPlayerView* viewOf(const std::string& name) {
        auto* v = dynamic_cast<BinhPlayerView*>(seat(name)->playerView.get());
        EXPECT_NE(v, nullptr) << name;
        return v;
    }
    // Looked up afresh by name, so null means that no stack is on show; the tests read both its
    // arrival and its removal this way.
    engine::Node* stack(BinhPlayerView* v) { return v->getChildByName("binh.moneyStack"); }
    std::vector<std::string> pictures(engine::Node* s) {
        std::vector<std::string> out;
        if (s == nullptr) return out;
        for (engine::Node* c : s->getChildren()) out.push_back(c->getName());
        return out;
    }
};

TEST_F(BinhSeatViewTest, AGainFliesInFromTheMiddleAfterOnePointSixSeconds) {
    seats();
    BinhPlayerView* bob = viewOf("bob");
    // A gain of 7, hence the pictures 5 and 2 below.
    seat("bob")->updateMoney(200007, true);
    engine::Node* s = stack(bob);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pictures(s), (std::vector<std::string>{"money_5", "money_2"}));
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // The stack's position is relative to bob's view, so it is converted to world space before it
    // is compared with the middle of the visible area.
    EXPECT_EQ(bob->convertToWorldSpace(s->getPosition()), engine::Vec2(win.width / 2.f, win.height / 2.f));
    // The stack exists from the start but stays transparent and silent during the delay.
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(played("sounds/bet.mp3"), 0u);
    // Just past the 1.6 second delay: the sound has played, the light is still to come.
    driver().advance(1.65f);
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
    EXPECT_EQ(bob->getChildByName("binh.light"), nullptr);
    driver().advance(1.0f);  // faded in and flown
    // Zero is the origin of the seat's own view, the end of the flight.
    EXPECT_NEAR(s->getPosition().distance(engine::Vec2::ZERO), 0.f, 0.01f);
    EXPECT_NE(bob->getChildByName("binh.light"), nullptr) << "the light as the stack fades";
    driver().advance(0.6f);
    EXPECT_EQ(stack(bob), nullptr);
    EXPECT_EQ(bob->getShownMoney(), 200007);
    driver().advance(2.0f);
    EXPECT_EQ(bob->getChildByName("binh.light"), nullptr);
}

TEST_F(BinhSeatViewTest, ALossPlaysAtOnceAndFliesToTheMiddle) {
    seats();
    BinhPlayerView* bob = viewOf("bob");
    seat("bob")->updateMoney(199993, true);
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
    engine::Node* s = stack(bob);
    ASSERT_NE(s, nullptr);
    // A loss runs the other way: the stack starts at the seat's origin, with no delay before the
    // sound.
    EXPECT_EQ(s->getPosition(), engine::Vec2::ZERO);
    driver().step();
    EXPECT_NE(bob->getChildByName("binh.light"), nullptr) << "the label counts down at once";
    driver().advance(1.0f);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(bob->convertToWorldSpace(s->getPosition()).distance(engine::Vec2(win.width / 2.f, win.height / 2.f)),
                0.f, 0.01f);
    driver().advance(0.6f);
    EXPECT_EQ(stack(bob), nullptr);
}

TEST_F(BinhSeatViewTest, PicturesAreTheGreedySplitWithTheLargestOnTop) {
    seats();
    struct Row {
        long long change;
        std::vector<std::string> pictures;
    };
    for (const Row& r : {Row{1234, {"money_1k", "money_200", "money_20", "money_10", "money_2", "money_2"}},
                         Row{1000000000, {"money_1m"}}}) {
        BinhPlayerView* cat = viewOf("cat");
        // The new amount is built from the seat's present money, so the change is exactly the
        // row's value in both rounds.
        seat("cat")->updateMoney(seat("cat")->money + r.change, true);
        engine::Node* s = stack(cat);
        ASSERT_NE(s, nullptr);
        std::vector<std::string> names = pictures(s);
        // Both lists are sorted because this check is about which pictures there are; the z order
        // below tells which one lies on top.
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = r.pictures;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << r.change;
        int topZ = -1000;
        std::string top;
        for (engine::Node* c : s->getChildren()) {
            EXPECT_LE(std::abs(c->getPosition().x), 30.f);
            EXPECT_LE(std::abs(c->getRotation()), 60.f);
            if (c->getLocalZOrder() > topZ) {
                topZ = c->getLocalZOrder();
                top = c->getName();
            }
        }
        EXPECT_EQ(top, r.pictures.front()) << r.change;
        // Lets the first stack finish, so that the next lookup by name finds the new one.
        driver().advance(4.0f);
    }
}

TEST_F(BinhSeatViewTest, NoChangeShowsNothingAndAvatarsAreSmaller) {
    seats();
    BinhPlayerView* dan = viewOf("dan");
    // An equal child count afterwards rules out a stack and a light alike.
    const size_t children = dan->getChildrenCount();
    seat("dan")->updateMoney(seat("dan")->money, true);
    EXPECT_EQ(dan->getChildrenCount(), children);
    EXPECT_EQ(played("sounds/bet.mp3"), 0u);
    for (const char* n : {"ann", "dan"}) {
        seat(n)->updatePlayerView();
        ASSERT_NE(viewOf(n)->avatar, nullptr);
        EXPECT_FLOAT_EQ(viewOf(n)->avatar->getScale(), 0.9f) << n;
    }
}

}  // namespace
