// The Show betting panel: the row, the call label and the raise slider for a
// table of turns (edge rows where nothing can be raised included), the
// choices held in advance, and what each raise key sends.

#include <string>

#include "ShowFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace {

class ShowPanelTest : public ShowTest {
protected:
    NodeBet* panel() const { return view->nodeBet.get(); }
    // The visible buttons of the row, in a fixed order.
    std::string row() const {
        std::string out;
        const std::pair<const char*, engine::ui::Button*> buttons[] = {
            {"fold", panel()->btnFold},      {"checkFold", panel()->btnCheckFold},
            {"call", panel()->btnCall},      {"check", panel()->btnCheck},
            {"bet", panel()->btnBet},        {"confirm", panel()->btnConfirm},
            {"raise", panel()->btnRaise},    {"allIn", panel()->btnAllIn},
            {"callAny", panel()->btnCallAny}};
        for (const auto& [name, button] : buttons)
            if (button != nullptr && button->isVisible()) out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    // The raise the slider at p chooses, as the slider's own event sets it.
    long long slideTo(int p) {
        panel()->slider->setPercent(p);
        panel()->percentChangedEvent(panel()->slider,
                                     static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED));
        return panel()->currentBet;
    }
    // The panel as the screen lays it out for the local player's turn.
    void myTurn(long long money, long long myBet, long long highest, long long minBet) {
        panel()->lastCallValue = 0;
        panel()->setValue(minBet, money + myBet - highest);
        panel()->updateStatusButton(true, highest, myBet, true, 15);
    }
};

TEST_F(ShowPanelTest, TurnTableGivesButtonsCallAndRaiseBounds) {
    struct Row {
        long long money, myBet, highest, minBet;
        const char* buttons;
        const char* callLabel;
        long long toCall;
        long long at2, at50, at97;
    };
    const Row rows[] = {
        // Deep stack, nothing bet yet: check or bet; the slider's top quarter
        // spreads the rest.
        {100000, 0, 0, 1000, "fold check bet", "Check", 0, 2000, 50000, 97000},
        // Below 100 steps: whole steps of the share.
        {100000, 0, 2000, 1000, "fold call raise", "Call (2K)", 2000, 1000, 49000, 95000},
        {5000, 1000, 3000, 1000, "fold call raise", "Call (2K)", 2000, 1000, 1000, 2000},
        // Already matched with a bet on the table: check or raise.
        {10000, 2000, 2000, 1000, "fold check raise", "Check", 0, 1000, 5000, 9000},
        // The call is the whole maximum: fold or all-in, no blank.
        {3000, 0, 2000, 1000, "fold allIn", "Call(1K)", 1000, 1000, 1000, 1000},
        // Maximum zero or below: no raise, the call counts as 0.
        {1500, 0, 2000, 1000, "fold allIn", "Call", 0, 1000, 1000, 1000},
        {5000, 0, 5000, 1000, "fold allIn", "Call", 0, 1000, 1000, 1000},
        {0, 0, 0, 1000, "fold check", "Call", 0, 1000, 1000, 1000},
        // A raise step of zero: nothing to raise, no division by it.
        {10000, 0, 0, 0, "fold check", "Check", 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.money) + "/" + std::to_string(r.myBet) + "/" + std::to_string(r.highest) + "/" +
                     std::to_string(r.minBet));
        myTurn(r.money, r.myBet, r.highest, r.minBet);
        EXPECT_EQ(row(), r.buttons);
        EXPECT_EQ(panel()->lbCall->getString(), r.callLabel);
        EXPECT_EQ(panel()->lastCallValue, r.toCall);
        EXPECT_EQ(slideTo(2), r.at2);
        EXPECT_EQ(slideTo(50), r.at50);
        const long long top = slideTo(97);
        EXPECT_EQ(top, r.at97);
        EXPECT_LE(top, std::max(r.minBet, r.money + r.myBet - r.highest)) << "never above the maximum";
        if (r.minBet > 0) {
            EXPECT_EQ(top % r.minBet, 0) << "a whole number of steps";
        }
        EXPECT_EQ(slideTo(99), r.money + r.myBet - r.highest);
        EXPECT_EQ(panel()->slider->getPercent(), 98);
        EXPECT_EQ(panel()->lbBetValue->getString(), "All in");
    }
}

TEST_F(ShowPanelTest, OtherPlayersTurnOffersTheChoicesInAdvance) {
    panel()->setValue(1000, 50000);
    panel()->updateStatusButton(true, 0, 0, false, 15);
    EXPECT_EQ(row(), "checkFold check callAny");
    EXPECT_TRUE(panel()->cbCheck->isVisible());
    panel()->updateStatusButton(true, 3000, 0, false, 15);
    EXPECT_EQ(row(), "fold call callAny");
    panel()->updateStatusButton(false, 3000, 0, false, 15);
    EXPECT_EQ(row(), "") << "not playing: every button hidden";
}

TEST_F(ShowPanelTest, HeldChoicesFollowTheBetsAndGoOutWhenTheTurnComes) {
    panel()->setValue(1000, 50000);
    // A held check-or-fold becomes a fold once another player bets.
    panel()->updateStatusButton(true, 0, 0, false, 15);
    ASSERT_TRUE(driver().tap(panel()->btnCheckFold.get()));
    EXPECT_TRUE(panel()->isHoldCheckFold);
    EXPECT_EQ(sent("pFold") + sent("pCheck"), 0u) << "held, not sent";
    panel()->updateStatusButton(true, 2000, 0, false, 15);
    EXPECT_FALSE(panel()->isHoldCheckFold);
    EXPECT_TRUE(panel()->isHoldFold);
    const std::string tick = panel()->cbFold->getTexture()->getPath();
    EXPECT_NE(tick.find("img/game/show/cb_ok.png"), std::string::npos) << tick;
    panel()->updateStatusButton(true, 2000, 0, true, 15);
    EXPECT_EQ(sent("pFold"), 1u) << "the held fold goes out at the turn";
    EXPECT_FALSE(panel()->isHoldFold);

    // A held check is dropped by a bet.
    panel()->updateStatusButton(true, 0, 0, false, 15);
    ASSERT_TRUE(driver().tap(panel()->btnCheck.get()));
    EXPECT_TRUE(panel()->isHoldCheck);
    panel()->updateStatusButton(true, 1000, 0, false, 15);
    EXPECT_FALSE(panel()->isHoldCheck);

    // A held call is dropped when the call grows; call-any survives as a call.
    panel()->lastCallValue = 0;
    panel()->updateStatusButton(true, 1000, 0, false, 15);
    ASSERT_TRUE(driver().tap(panel()->btnCall.get()));
    EXPECT_TRUE(panel()->isHoldCall);
    panel()->updateStatusButton(true, 4000, 0, false, 15);
    EXPECT_FALSE(panel()->isHoldCall);
    ASSERT_TRUE(driver().tap(panel()->btnCallAny.get()));
    panel()->updateStatusButton(true, 9000, 0, false, 15);
    EXPECT_TRUE(panel()->isHoldCallAny);
    panel()->updateStatusButton(true, 9000, 0, true, 15);
    EXPECT_EQ(sent("pCall"), 1u);
    EXPECT_FALSE(panel()->isHoldCallAny);
    EXPECT_FALSE(panel()->cbCall->isVisible()) << "no boxes on my turn";
}

TEST_F(ShowPanelTest, RaiseKeysSendTheirAmounts) {
    myTurn(100000, 0, 0, 1000);
    panel()->allInValue = 100000;
    panel()->updatePotValue(300000);
    struct Key {
        const char* name;
        std::string expected;
    };
    ASSERT_TRUE(driver().tap(panel()->btnBet.get()));
    EXPECT_TRUE(panel()->nodeSlide->isVisible());
    EXPECT_EQ(row(), "fold check confirm");
    // The pot and half pot never pass the maximum; all-in is the money.
    const Key keys[] = {{"show.pot", R"({"evt":"pRaise","chip":100000})"},
                        {"show.halfPot", R"({"evt":"pRaise","chip":100000})"},
                        {"show.panelAllIn", R"({"evt":"pRaise","chip":100000})"}};
    for (const Key& k : keys) {
        panel()->nodeSlide->setVisible(true);
        ASSERT_TRUE(driver().tap(panel()->nodeSlide->getChildByName(k.name))) << k.name;
        EXPECT_EQ(lastSent(), k.expected) << k.name;
        EXPECT_FALSE(panel()->nodeSlide->isVisible());
    }
    panel()->updatePotValue(30000);
    panel()->nodeSlide->setVisible(true);
    ASSERT_TRUE(driver().tap(panel()->nodeSlide->getChildByName("show.halfPot")));
    EXPECT_EQ(lastSent(), R"({"evt":"pRaise","chip":15000})");

    // Below 98 % confirm raises the amount shown; at 98 % it goes all-in.
    slideTo(50);
    ASSERT_TRUE(driver().tap(panel()->btnConfirm.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pRaise","chip":50000})");
    slideTo(100);
    EXPECT_EQ(panel()->visibleChips(), NodeBet::kChips) << "never more chips than pictures";
    ASSERT_TRUE(driver().tap(panel()->btnConfirm.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pAllin"})");

    // Plus up to the maximum puts the slider at 100 %; one minus at 0 %.
    panel()->setValue(1000, 3000);
    for (int i = 0; i < 5; ++i) panel()->onAdd2MarkClick(nullptr);
    EXPECT_EQ(panel()->currentBet, 3000);
    EXPECT_EQ(panel()->slider->getPercent(), 100);
    ASSERT_TRUE(driver().tap(panel()->btnConfirm.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pAllin"})");
    panel()->onSub2MarkClick(nullptr);
    EXPECT_EQ(panel()->slider->getPercent(), 0);
    ASSERT_TRUE(driver().tap(panel()->btnConfirm.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pRaise","chip":2000})");

    // The row's all-in raises exactly the money written by the screen.
    myTurn(3000, 0, 5000, 1000);
    panel()->allInValue = 3000;
    ASSERT_TRUE(driver().tap(panel()->btnAllIn.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pRaise","chip":3000})");
}

TEST_F(ShowPanelTest, MyTurnActionsSendOnceAndReenableAfterHalfASecond) {
    myTurn(100000, 0, 0, 1000);
    ASSERT_TRUE(driver().tap(panel()->btnCheck.get()));
    EXPECT_EQ(lastSent(), R"({"evt":"pCheck"})");
    EXPECT_FALSE(panel()->btnCheck->isEnabled());
    driver().tap(panel()->btnCheck.get());
    EXPECT_EQ(sent("pCheck"), 1u) << "a second tap at once is not taken";
    driver().advance(0.55f);
    EXPECT_TRUE(panel()->btnCheck->isEnabled());
    EXPECT_EQ(sent("pCheck"), 1u);
}

}  // namespace
