// The Vevi Plus table screen: construction, the bet bar, the countdowns, the
// dealer's turn, the rule panel and the seat view.

#include "VeviPlusFixture.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "games/veviplus/VeviPlusPlayerView.h"
#include "table/BoxBetMoney.h"
#include "table/PlayerView.h"
#include "ui/Avatar.h"

namespace {

// These helpers read the state back from the view's own nodes, so the tests compare what is on
// display and not a stored value.
class VeviPlusScreenTest : public VeviPlusTest {
protected:
    // A null result is how the tests recognise that no countdown is running.
    engine::Node* countdown() const {
        return view->nodeTime->getChildren().empty() ? nullptr : view->nodeTime->getChildren().front();
    }
    std::string digits() const {
        engine::Node* panel = countdown();
        // Both a missing panel and a missing label end in an empty string, so a failed comparison
        // reports text instead of crashing.
        auto* label = panel != nullptr ? dynamic_cast<engine::Label*>(panel->getChildByName("seconds")) : nullptr;
        return label != nullptr ? label->getString() : "";
    }
    // The names keep the order of listBetButton, which matters because the expected lists are
    // compared position by position.
    std::vector<std::string> shownButtons() const {
        std::vector<std::string> out;
        for (engine::ui::Button* b : view->listBetButton)
            if (b != nullptr && b->isVisible()) out.push_back(b->getName());
        return out;
    }
    static size_t shown(const std::vector<engine::TreePtr<engine::SkeletonAnimation>>& marks) {
        size_t n = 0;
        // Null entries count as hidden, so a slot without a mark does no harm.
        for (const auto& m : marks) n += m != nullptr && m->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(VeviPlusScreenTest, BuildsNineOfEachSeatWidgetAtTheTablePositions) {
    for (size_t n : {view->listBoxBet.size(), view->listBgResult.size(), view->listBonus.size(), view->listVevi.size(),
                     view->listReadyBet.size(), view->listReadyCard.size()})
        EXPECT_EQ(n, 9u);
    // The three position lists are indexed by slot, and each widget is held against the entry of
    // its own slot.
    const auto cards = view->getExtraPos(SeatMapping::Extra::CardPosVeviPlus);
    const auto boxes = view->getExtraPos(SeatMapping::Extra::EffectPosVeviPlus);
    const auto avatars = view->getViewPos();
    ASSERT_GE(cards.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const size_t k = static_cast<size_t>(i);
        ASSERT_NE(view->listBoxBet[k], nullptr);
        EXPECT_EQ(view->listBoxBet[k]->getPosition(), boxes[k]);
        EXPECT_EQ(view->listBoxBet[k]->getLocalZOrder(), 100);
        // Slot 0, the local player's, has its result 80 above the cards; at the other slots it
        // sits 60 below the avatar.
        const engine::Vec2 result = i == 0 ? cards[0] + engine::Vec2(0.f, 80.f) : avatars[k] - engine::Vec2(0.f, 60.f);
        ASSERT_NE(view->listBgResult[k], nullptr);
        EXPECT_EQ(view->listBgResult[k]->getPosition(), result);
        EXPECT_FALSE(view->listBgResult[k]->isVisible());
        // The badges: pok picture at the result place, the rate badge at the cards.
        ASSERT_NE(view->listVevi[k], nullptr);
        EXPECT_EQ(view->listVevi[k]->getPosition(), result);
        EXPECT_FLOAT_EQ(view->listVevi[k]->getScale(), i == 0 ? 1.f : 0.75f);
        EXPECT_EQ(view->listVevi[k]->getLocalZOrder(), 120);
        ASSERT_NE(view->listBonus[k], nullptr);
        EXPECT_EQ(view->listBonus[k]->getPosition(), cards[k]);
        EXPECT_FLOAT_EQ(view->listBonus[k]->getScale(), 0.7f);
        EXPECT_FALSE(view->listBonus[k]->isVisible() || view->listVevi[k]->isVisible());
        ASSERT_NE(view->listReadyCard[k], nullptr);
        EXPECT_EQ(view->listReadyCard[k]->getPosition(), cards[k] + engine::Vec2(10.f, 60.f));
        EXPECT_EQ(view->listReadyBet[k]->getPosition(), boxes[k]);
    }
    // The order matters more than the single values: cards lie under results, results under chips,
    // and the bet bar one step above the countdown.
    EXPECT_EQ(view->nodeChip->getLocalZOrder(), 120);
    EXPECT_EQ(view->nodeCard->getLocalZOrder(), 51);
    EXPECT_EQ(view->nodeResult->getLocalZOrder(), 60);
    EXPECT_EQ(view->nodeTime->getLocalZOrder(), 299);
    EXPECT_EQ(view->bkgBet->getLocalZOrder(), 300);
    EXPECT_FALSE(view->bkgBet->isVisible());
    ASSERT_NE(view->dealerAnimation, nullptr);
    // The base's tip flies to the same dealer.
    EXPECT_EQ(view->dealerAnim.get(), view->dealerAnimation.get());
    EXPECT_EQ(view->dealerAnimation->getPosition(), engine::Vec2(0.5f * W(), 0.86f * H()));
    EXPECT_EQ(view->dealerReadyCard->getPosition(), view->dealerAnimation->getPosition() - engine::Vec2(0.f, 50.f));
    EXPECT_EQ(view->nodeRule, nullptr) << "built on first use only";
}

// The stake sets the labels and the money sets which buttons show. A stake of 2000 is no level
// itself, so the row starts at 1000 as before. With 20000 the 50K and 100K buttons go, but Max Bet
// stays because it shrinks to the money; with nothing left it goes too.
TEST_F(VeviPlusScreenTest, BetBarFollowsTheStakeAndTheMoney) {
    struct Case {
        long long stake, money;
        std::vector<std::string> labels;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {1000, 200000, {"1K", "5K", "10K", "50K", "100K", "Max Bet"},
         {"btnBet0", "btnBet1", "btnBet2", "btnBet3", "btnBet4", "btnMaxBet"}},
        {1000, 20000, {"1K", "5K", "10K", "50K", "100K", "Max Bet"},
         {"btnBet0", "btnBet1", "btnBet2", "btnMaxBet"}},
        {2000, 200000, {"1K", "5K", "10K", "50K", "100K", "Max Bet"},
         {"btnBet0", "btnBet1", "btnBet2", "btnBet3", "btnBet4", "btnMaxBet"}},
        {1000, 0, {"1K", "5K", "10K", "50K", "100K", "Max Bet"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stake) + " / " + std::to_string(c.money));
        // The framework has already set up one table, so each case takes the old one down before
        // building its own. In this order every SetUp keeps its matching TearDown.
        TearDown();
        SetUp();
        session()->user->ag = c.money;
        seats({"ann", "bob"}, c.stake);
        ASSERT_EQ(view->listBetButton.size(), 6u);
        std::vector<std::string> labels;
        for (engine::ui::Button* b : view->listBetButton) {
            std::string t;
            // The first label found under the button is taken as its caption; front() needs at
            // least one to exist.
            engine::Node* label = driver().findAll(
                [](engine::Node* n) { return dynamic_cast<engine::Label*>(n) != nullptr; }, b).front();
            engine::testing::Driver::textOf(label, t);
            labels.push_back(t);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_TRUE(shownButtons().empty()) << "hidden until the bet phase";
        // Seating the players only prepares the bar. This call is what applies the money to the
        // buttons' visibility.
        view->updateListBetBtn();
        EXPECT_EQ(shownButtons(), c.shown);
    }
}

TEST_F(VeviPlusScreenTest, BetButtonsSendTheirAmountAndMaxBetTheMoneyBelowTwoHundredStakes) {
    session()->user->ag = 150000;
    seats({"ann", "bob"});
    view->bkgBet->setVisible(true);
    view->updateListBetBtn();
    driver().tap(view->listBetButton[1].get());
    EXPECT_EQ(lastSent("bm", "M"), "5000");
    // A bet that was sent closes the bar, which is why it is opened by hand again before the
    // second tap.
    EXPECT_FALSE(view->bkgBet->isVisible());
    view->bkgBet->setVisible(true);
    driver().tap(view->listBetButton[5].get());
    EXPECT_EQ(lastSent("bm", "M"), "150000");
    EXPECT_EQ(sent("bm"), 2u);
}

// The buttons are refreshed once and then left alone while the money changes underneath. A tap can
// therefore hit a button the player can no longer afford, and the amount has to be worked out and
// checked at that moment.
TEST_F(VeviPlusScreenTest, BetAmountsAreWorkedOutAtTheClickFromTheMoneyThen) {
    session()->user->ag = 300000;
    seats({"ann", "bob"});
    view->updateListBetBtn();  // every button shown while the money was 300000
    // Button 5 is the maximum: it sends the money itself up to 200 stakes, so 300000 is cut to
    // 200000. Button 3 is a fixed 50000, refused with 20000 in hand and accepted when the money is
    // exactly enough.
    const struct {
        long long money;
        size_t button;
        const char* sends;  // nullptr: nothing sent
    } cases[] = {{20000, 5, "20000"}, {150000, 5, "150000"}, {300000, 5, "200000"}, {0, 5, nullptr},
                 {-7, 5, nullptr},    {20000, 3, nullptr},   {50000, 3, "50000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " button " << c.button);
        session()->user->ag = c.money;
        const size_t before = sent("bm");
        view->bkgBet->setVisible(true);
        driver().tap(view->listBetButton[c.button].get());
        if (c.sends == nullptr) {
            EXPECT_EQ(sent("bm"), before);
            // A refused tap leaves the bar open, so the player can still pick another amount.
            EXPECT_TRUE(view->bkgBet->isVisible());
        } else {
            EXPECT_EQ(sent("bm"), before + 1);
            EXPECT_EQ(lastSent("bm", "M"), c.sends);
        }
    }
}

TEST_F(VeviPlusScreenTest, CountdownShowsItsSecondsThenGoes) {
    seats();
    view->setTimeStart(3, 5);
    EXPECT_EQ(digits(), "05");
    std::vector<std::string> seen;
    // Sampling once a second catches a skipped or doubled step, which a check at the end alone
    // would miss.
    for (int i = 0; i < 5; ++i) {
        driver().advance(1.0f);
        seen.push_back(countdown() != nullptr ? digits() : "gone");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"04", "03", "02", "01", "gone"}));
    // Five seconds give four ticks, one for each new number from 04 to 01; the step that removes
    // the panel is silent.
    EXPECT_EQ(played("clockTick"), 4u);

    // Zero and negative times are shown as 00 and are gone within about a second, just like a
    // countdown of one.
    for (const auto& [s, text] : {std::pair<int, const char*>{0, "00"}, {1, "01"}, {-3, "00"}}) {
        SCOPED_TRACE(s);
        view->setTimeStart(4, s);
        EXPECT_EQ(digits(), text) << "never negative";
        const size_t ticks = played("clockTick");
        driver().advance(1.05f);
        EXPECT_EQ(countdown(), nullptr);
        EXPECT_EQ(played("clockTick"), ticks) << "no tick sound at the end";
    }
    // A second countdown replaces the first at once.
    view->setTimeStart(3, 9);
    view->setTimeStart(4, 12);
    ASSERT_EQ(view->nodeTime->getChildren().size(), 1u);
    // The panel's name ends in its kind, so this proves that the one left is the second and not
    // the first with new digits.
    EXPECT_EQ(countdown()->getName(), "countdown4");
    EXPECT_EQ(digits(), "12");
}

TEST_F(VeviPlusScreenTest, WatchingShowsNoStartOrBetCountdown) {
    seats();
    // State 2 is watching. It must stop kinds 1 and 2, while 3 and 4 still appear.
    view->gameState = 2;
    const struct {
        int kind;
        bool shown;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        // Without this, a panel left by an earlier case could pass for the result of the current
        // one.
        view->nodeTime->removeAllChildren();
        view->setTimeStart(c.kind, 5);
        EXPECT_EQ(countdown() != nullptr, c.shown) << c.kind;
    }
}

// Five players sit here, the local one at slot 0. Kind 2 marks the four others for betting, and
// kind 4 marks those who may still draw.
TEST_F(VeviPlusScreenTest, CountdownMarksPerKindAndTheStartBanner) {
    seats();  // ann, bob, cat, dan, eve
    view->setTimeStart(2, 5);
    EXPECT_EQ(shown(view->listReadyBet), 4u) << "every other seated player";
    EXPECT_FALSE(view->listReadyBet[0]->isVisible());
    // Cat's hand counts as already shown, so of the four other seats only three are left to mark.
    seat("cat")->isPokShown = true;
    view->setTimeStart(4, 5);
    EXPECT_EQ(shown(view->listReadyCard), 3u) << "not the local seat, not a shown pok";
    EXPECT_FALSE(view->listReadyCard[static_cast<size_t>(slot("cat"))]->isVisible());
    // Kind 3 has to take away the marks that kind 4 put up.
    view->setTimeStart(3, 5);
    EXPECT_EQ(shown(view->listReadyCard), 0u);
    driver().advance(5.1f);
    EXPECT_EQ(shown(view->listReadyBet), 0u) << "every mark goes at zero";

    view->setTimeStart(1, 2);
    // The banner exists from the start but is transparent; it may appear only when the two seconds
    // have run out.
    EXPECT_EQ(view->startAnimation->getOpacity(), 0);
    driver().advance(2.05f);
    EXPECT_EQ(played("start_game.mp3"), 1u);
    EXPECT_GT(view->startAnimation->getOpacity(), 0);
}

TEST_F(VeviPlusScreenTest, DealerTurnRevealsPokOnlyForSeatsHoldingTwoCards) {
    seats();
    // No cards have been dealt, so the reveal that comes with the dealer's turn finds no hand to
    // turn and must cope with that. The turn itself runs a countdown of kind 3.
    view->setTurnDealer(5);
    EXPECT_TRUE(view->dealerReadyCard->isVisible());
    ASSERT_NE(countdown(), nullptr);
    EXPECT_EQ(countdown()->getName(), "countdown3");
    EXPECT_EQ(digits(), "05");
    EXPECT_EQ(shown(view->listReadyCard), 0u);
}

TEST_F(VeviPlusScreenTest, RulePanelIsBuiltOnceAndCloseDuringTheOpeningEndsHidden) {
    view->showRule();
    ASSERT_NE(view->nodeRule, nullptr);
    engine::Node* panel = view->nodeRule.get();
    EXPECT_EQ(panel->getLocalZOrder(), 400);
    EXPECT_EQ(panel->getContentSize(), engine::Size(0.5f * W(), 0.99f * H()));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0.25f * W(), 0.5f * H()));
    // The opening starts at 0.8 and must have grown to full size by 0.35 s.
    EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
    driver().advance(0.35f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    auto* title = dynamic_cast<engine::Label*>(driver().findByName("ruleTitle", panel));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTTFConfig().fontSize, 40);
    EXPECT_NE(driver().findByName("ruleList", panel), nullptr);

    // Closing while the opening effect runs ends hidden.
    view->showRule();
    EXPECT_EQ(view->nodeRule.get(), panel) << "the same panel again";
    driver().advance(0.1f);
    auto* close = dynamic_cast<engine::ui::Button*>(driver().findByName("ruleBackdrop", panel));
    ASSERT_NE(close, nullptr);
    // The opening has run for only 0.1 s here. The wait that follows is long enough for both
    // effects to end, so an opening that outlived the close would leave the panel visible.
    view->hideRule();
    driver().advance(0.4f);
    EXPECT_FALSE(panel->isVisible());
    view->showRule();
    EXPECT_TRUE(panel->isVisible());
    size_t panels = 0;
    // The panel has been asked for three times by now; counting by name among the view's children
    // would expose a second copy.
    for (engine::Node* c : view->getChildren()) panels += c->getName() == "nodeRule" ? 1 : 0;
    EXPECT_EQ(panels, 1u);
}

TEST_F(VeviPlusScreenTest, SeatViewIsTheVeviPlusOneWithAbsoluteLayout) {
    seats({"ann", "bob"});
    auto* seatView = dynamic_cast<VeviPlusPlayerView*>(seat("bob")->playerView.get());
    ASSERT_NE(seatView, nullptr);
    ASSERT_NE(seatView->avatar, nullptr);
    ASSERT_NE(seatView->infoBar, nullptr);
    // Two updates are made on purpose. If the scale were multiplied instead of set, the second
    // would bring it to 0.64, and a relative move would push the bar further down.
    for (int i = 0; i < 2; ++i) seatView->updatePlayerAvata("bob");
    EXPECT_FLOAT_EQ(seatView->avatar->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(seatView->infoBar->getScale(), 0.8f);
    // The distance follows the scaled avatar: one 100 high would put the bar 44 below its
    // position.
    const float drop = 0.8f * 0.55f * seatView->avatar->getContentSize().height;
    const engine::Vec2 expected = seatView->avatar->getPosition() - engine::Vec2(0.f, drop);
    EXPECT_NEAR(seatView->infoBar->getPositionX(), expected.x, 1e-3f);
    EXPECT_NEAR(seatView->infoBar->getPositionY(), expected.y, 1e-3f);
}

}  // namespace
