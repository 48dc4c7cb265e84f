// The Binh table screen: its layout, the start countdown, the deal, the
// arranging countdown with its ring and automatic submit, and the
// opponents' face-down shuffle.
#include "BinhFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "games/binh/BinhJackPotView.h"
#include "games/binh/BinhRuleView.h"

namespace {

using BinhScreenTest = BinhTest;

// Checks the screen as the fixture leaves it, before any seat or deal message, so the values here
// are the idle state that later rounds start from.
TEST_F(BinhScreenTest, LayoutPutsThePanelAboveTheSeatsAndTheButtonsInThePanel) {
    // Passes when the node was never made as well as when it exists but is hidden.
    EXPECT_FALSE(view->tableLeft && view->tableLeft->isVisible());
    EXPECT_FALSE(view->tableRight && view->tableRight->isVisible());
    ASSERT_TRUE(view->maskSortLayer);
    // The player's dealt cards get 370 to 382 in the deal test below, numbers that lie between the
    // panel's 300 and 301 and the ring's 400.
    EXPECT_EQ(view->maskSortLayer->getLocalZOrder(), 300);
    EXPECT_EQ(view->sortLayer->getLocalZOrder(), 301);
    EXPECT_EQ(view->progressTimeBinh->getLocalZOrder(), 400);
    EXPECT_FALSE(view->maskSortLayer->isVisible());
    for (engine::Node* b :
         {static_cast<engine::Node*>(view->btnXepBai.get()), static_cast<engine::Node*>(view->btnSoBai.get()),
          static_cast<engine::Node*>(view->btnDeclare.get()), static_cast<engine::Node*>(view->btnDoiChi.get())})
        EXPECT_EQ(b->getParent(), view->maskSortLayer.get()) << b->getName();
    // The withdraw button stays on the table when the panel closes.
    EXPECT_EQ(view->btnXepLai->getParent(), view);
    // The two buttons share one spot: once the player's submit is echoed and the panel closes, the
    // withdraw button shows where the submit button was.
    EXPECT_EQ(view->btnXepLai->getPosition(), view->btnSoBai->getPosition());
    ASSERT_EQ(view->listCardSort.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(view->listCardSort[static_cast<size_t>(i)]->getPosition(), view->getPositionSortCard(i));
        // The slots start transparent rather than invisible, while their borders are switched off
        // by visibility, so the two need different checks.
        EXPECT_EQ(view->listCardSort[static_cast<size_t>(i)]->getOpacity(), 0);
        EXPECT_FALSE(view->listBorderCard[static_cast<size_t>(i)]->isVisible());
    }
    // Tests reach nodes by these names, as the popup test does with binh.jackpot, so renaming a
    // node breaks them.
    for (const char* name : {"binh.autoArrange", "binh.swapRows", "binh.submit", "binh.rearrange", "binh.declare",
                             "binh.jackpot", "binh.slot0", "binh.slot12", "binh.total3"})
        EXPECT_NE(driver().findByName(name), nullptr) << name;
    EXPECT_EQ(view->listBgPoint.size(), 4u);
    EXPECT_EQ(view->listSpriteLung[2]->getPosition(), view->listSeatCenter[2]);
    // The jackpot value is asked for once, at creation.
    size_t asked = 0;
    // Each message containing the name adds one. The quotes inside the pattern keep longer names
    // that merely contain the word from counting.
    for (const std::string& json : DispatchEnv::sent()) asked += json.find("\"updatejackpot\"") != std::string::npos;
    EXPECT_EQ(asked, 1u);
}

TEST_F(BinhScreenTest, StartCountdownCountsDownAndHides) {
    struct Row {
        const char* data;
        std::vector<const char*> shownEachSecond;  // label after 0 s, 1 s, ... ("" hidden)
    };
    // Zero stays up for a full second before the label hides, so "5" needs seven entries. "2s"
    // counts like 2: only its leading digits matter.
    for (const Row& r :
         {Row{"5", {"5", "4", "3", "2", "1", "0", ""}}, Row{"0", {"0", ""}}, Row{"2s", {"2", "1", "0", ""}}}) {
        msg(R"({"evt":"countdowntostart","data":")" + std::string(r.data) + "\"}");
        for (size_t s = 0; s < r.shownEachSecond.size(); ++s) {
            const std::string want = r.shownEachSecond[s];
            // The check comes before the advance, so entry 0 is the state right after the message,
            // with no frame run in between.
            EXPECT_EQ(view->bgTimeStart->isVisible(), !want.empty()) << r.data << " at " << s;
            if (!want.empty()) {
                EXPECT_EQ(text(view->lblTimeStart.get()), want) << r.data << " at " << s;
            }
            driver().advance(1.0f);
        }
    }
}

TEST_F(BinhScreenTest, LeaveAfterRoundSendsAutoExitOnceOnTheFirstTick) {
    seats();
    view->isLeaveAfterRound = true;
    msg(R"({"evt":"countdowntostart","data":"4"})");
    EXPECT_EQ(sent("autoExit"), 0u);
    // Just over one second lets exactly the first tick run; the request goes out there and not
    // when the message arrives.
    driver().advance(1.05f);
    EXPECT_EQ(sent("autoExit"), 1u);
    driver().advance(3.0f);
    EXPECT_EQ(sent("autoExit"), 1u);
    EXPECT_FALSE(view->isLeaveAfterRound);
}

TEST_F(BinhScreenTest, DealGivesEverySeatThirteenCardsAndOpensThePanel) {
    seats();
    msg(withData("lc", "[1,2,3,4,5,6,7,8,9,10,11,12,13]", R"(,"T":40)"));
    EXPECT_EQ(view->gameState, 1);
    // The panel's countdown is five seconds shorter than this turn time, hence the 35 expected
    // below.
    EXPECT_EQ(view->timeTurn, 40) << "the turn time comes from the message itself";
    for (const char* n : {"ann", "bob", "cat", "dan"}) ASSERT_EQ(seat(n)->listCard.size(), 13u) << n;
    EXPECT_EQ(seat("bob")->listCard[0]->code, 0) << "opponents' cards carry no code";
    EXPECT_EQ(me()->listCard[12]->code, 13);
    EXPECT_FALSE(me()->listCard[0]->isVisible());
    driver().advance(1.55f);
    EXPECT_TRUE(me()->listCard[0]->isVisible()) << "the deal starts after 1.5 s";
    EXPECT_FALSE(view->isSorting);
    // This is 3.25 s after the message, yet nearly all of the 35 s is left: the countdown starts
    // when the panel opens, not when the cards are sent.
    driver().advance(1.7f);
    EXPECT_TRUE(view->isSorting);
    EXPECT_TRUE(view->maskSortLayer->isVisible());
    EXPECT_TRUE(view->progressTimeBinh->isVisible());
    EXPECT_NEAR(view->timeBinh, 35.f, 0.1f);
    driver().advance(0.3f);
    for (int i = 0; i < 13; ++i) {
        Card* c = me()->listCard[static_cast<size_t>(i)].get();
        EXPECT_FALSE(c->isShowingBack()) << i;
        EXPECT_NEAR(c->getPosition().distance(view->getPositionSortCard(i)), 0.f, 0.01f) << i;
        EXPECT_EQ(c->getLocalZOrder(), 370 + i);
    }
    // Opponents' fans: three rows at the seat, the middle card of each upright.
    Card* mid = seat("cat")->listCard[5].get();
    // With rows of 3, 5 and 5 cards the middle row holds indexes 3 to 7, so index 5 is its centre
    // card.
    EXPECT_FLOAT_EQ(mid->getRotation(), 0.f);
    EXPECT_TRUE(mid->isShowingBack());
}

TEST_F(BinhScreenTest, RingStartsFromTheTimeLeftAndNeverAboveFull) {
    struct Row {
        int turn;
        float seconds;
        float percent;
    };
    seats();
    // Sixty seconds is a full ring: 30 s gives 50 percent, and 120 s is capped at 100 while its
    // time stays 120. Turns of 6 and 3 ask for 1 and -2 seconds, and both are raised to 2, which
    // is 3.33 percent.
    for (const Row& r : {Row{65, 60.f, 100.f}, Row{35, 30.f, 50.f}, Row{125, 120.f, 100.f}, Row{6, 2.f, 3.3333f},
                         Row{3, 2.f, 3.3333f}}) {
        view->countDown(r.turn - 5);
        EXPECT_FLOAT_EQ(view->timeBinh, r.seconds) << r.turn;
        EXPECT_NEAR(view->progressTimeBinh->getPercentage(), r.percent, 0.01f) << r.turn;
        view->stopCountDown();
    }
    // A server time far beyond any round is held to an hour.
    view->countDown(5000000000LL);
    EXPECT_FLOAT_EQ(view->timeBinh, 3600.f);
    view->stopCountDown();
}

TEST_F(BinhScreenTest, ShortTurnDoesNotSubmitAtOnce) {
    seats();
    deal(kHand, 6);  // countDown(1) asked for: two seconds are given
    EXPECT_EQ(sent("fsc"), 0u);
    driver().advance(0.5f);
    EXPECT_EQ(sent("fsc"), 0u);
    // The submit goes out with about a second left, not at zero, so a two-second countdown sends
    // it within 1.1 s of the deal helper returning.
    driver().advance(0.6f);
    EXPECT_EQ(sent("fsc"), 1u);
}

TEST_F(BinhScreenTest, CountdownEndSubmitsTheHandWithAuto) {
    struct Row {
        const char* name;
        std::function<void()> act;
        const char* evt;
        bool autoFlag;
    };
    // Auto stays true until the player changes the order of the cards. A tap moves nothing, so it
    // still counts as untouched.
    const Row rows[] = {
        {"untouched", [] {}, "fsc", true},
        {"a tap only", [this] { tapSlot(4); }, "fsc", true},
        {"after swapping rows", [this] { view->onDoiChiClick(nullptr); }, "fsc", false},
        {"after a drag", [this] { dragSlot(0, 5); }, "fsc", false},
    };
    for (const Row& r : rows) {
        // Every row expects exactly one submit, so what the earlier rows sent has to be dropped
        // first.
        engine::LogSink::getInstance().clear();
        seats();
        deal(kHand, 20);
        r.act();
        driver().advance(13.0f);  // 1.6 s left
        EXPECT_EQ(sent("fsc"), 0u) << r.name;
        driver().advance(0.7f);
        ASSERT_EQ(sent(r.evt), 1u) << r.name;
        const rapidjson::Document req = lastSent(r.evt);
        EXPECT_EQ(JsonUtil::getBool(req, "Auto"), r.autoFlag) << r.name;
        // The request must carry the hand as it stands now, so the swap and drag rows also prove
        // that the new order is what gets sent.
        EXPECT_EQ(arrOf(req), handCodes()) << r.name;
        EXPECT_FALSE(view->progressTimeBinh->isVisible()) << r.name;
        // About 0.9 s was left at the submit, so two more seconds carry the clock past zero, where
        // a second send would show.
        driver().advance(2.f);
        EXPECT_EQ(sent(r.evt), 1u) << r.name << ": sent once";
    }
}

TEST_F(BinhScreenTest, SpecialHandDeclaresAtTheEndAndNothingAfterTheEcho) {
    // Thirteen hearts in sequence: a grand dragon.
    std::vector<int> dragon;
    // Ranks run from 2 to 14 with the ace high, all in one suit, which gives the thirteen cards of
    // the hand.
    for (int rank = 2; rank <= 14; ++rank) dragon.push_back(binhCode(rank, 3));
    seats();
    deal(dragon, 20);
    EXPECT_TRUE(view->btnDeclare->isVisible());
    driver().advance(15.1f);
    // At the end of the countdown a special hand is declared in place of the ordinary submit; the
    // two must not both go out.
    EXPECT_EQ(sent("declare"), 1u);
    EXPECT_EQ(sent("fsc"), 0u);

    // The local echo closes the panel: the next countdown end sends nothing.
    seats();
    deal(kHand, 20);
    msg(R"({"evt":"fsc","Name":"ann"})");
    EXPECT_FALSE(view->isSorting);
    EXPECT_TRUE(view->btnXepLai->isVisible());
    // The declare from the first half may still be counted, so the check compares with this figure
    // instead of zero.
    const size_t before = sent("fsc") + sent("declare");
    driver().advance(16.f);
    EXPECT_EQ(sent("fsc") + sent("declare"), before);
}

TEST_F(BinhScreenTest, DigitsShakeOnceFromTenAndStopWithTheCountdown) {
    seats();
    deal(kHand, 17);  // 12 s
    EXPECT_FALSE(view->isShaking);
    driver().advance(2.05f);
    // The label drops the fraction: about 9.5 s left reads as 9, which is already inside the last
    // ten seconds.
    EXPECT_EQ(text(view->lblTimeBinh.get()), "9");
    EXPECT_TRUE(view->isShaking);
    EXPECT_EQ(view->lblTimeBinh->getNumberOfRunningActions(), 1u);
    // Three more ticks pass below ten. Starting a shake on each would pile up actions on the
    // label, so the count has to stay at one.
    driver().advance(3.0f);
    EXPECT_EQ(view->lblTimeBinh->getNumberOfRunningActions(), 1u) << "one shake, not one per second";
    view->stopCountDown();
    EXPECT_FALSE(view->isShaking);
    EXPECT_EQ(view->lblTimeBinh->getNumberOfRunningActions(), 0u);
}

TEST_F(BinhScreenTest, ACountdownStartedAfreshShakesOnlyFromItsOwnTen) {
    seats();
    deal(kHand, 17);
    driver().advance(2.05f);
    ASSERT_TRUE(view->isShaking);
    std::string arr;
    for (int c : kHand) arr += (arr.empty() ? "" : ",") + std::to_string(c);
    // The reconnect arrives while the old countdown is still shaking. T of 40 gives 35 s, so the
    // old shake must be ended and the flag cleared, or the new countdown could not start its own
    // shake at ten.
    msg(withData("rjtable",
                 R"({"M":1000,"Id":57,"Time":30,"T":40,"ArrP":[{"N":"ann","AG":1000,"A":true,"Arr":[)" + arr + "]}]}"));
    driver().advance(0.5f);
    EXPECT_EQ(text(view->lblTimeBinh.get()), "34");
    EXPECT_FALSE(view->isShaking) << "a reconnect's countdown of 35 s";
    EXPECT_EQ(view->lblTimeBinh->getNumberOfRunningActions(), 0u);
    // From 34.5 s this leaves about 9.5 s, just past the point where shaking begins again.
    driver().advance(25.0f);
    EXPECT_TRUE(view->isShaking);
    EXPECT_EQ(view->lblTimeBinh->getNumberOfRunningActions(), 1u);
}

TEST_F(BinhScreenTest, OnlyOpponentsStillArrangingShuffle) {
    seats();
    // A turn of 45 gives a 40 s countdown, so the 15 s watched below end well before the automatic
    // submit.
    deal(kHand, 45);
    msg(R"({"evt":"fsc","Name":"bob"})");
    EXPECT_TRUE(seat("bob")->isArranged);
    driver().advance(1.0f);  // bob's submit bounce ends
    bool catMoved = false, bobMoved = false, annMoved = false;
    std::vector<engine::Vec2> home[3];
    const char* names[] = {"ann", "bob", "cat"};
    for (int s = 0; s < 3; ++s)
        for (const auto& c : seat(names[s])->listCard) home[s].push_back(c->getPosition());
    // Positions are compared after every frame because swapped cards finish back in their fan
    // places; a single look at the end could miss the movement.
    for (int f = 0; f < 60 * 15; ++f) {
        driver().step();
        for (int s = 0; s < 3; ++s)
            for (size_t i = 0; i < 13; ++i) {
                // The half-unit tolerance ignores rounding noise. The flags only ever turn true,
                // so one card away from home in one frame is enough.
                const bool away = seat(names[s])->listCard[i]->getPosition().distance(home[s][i]) > 0.5f;
                (s == 0 ? annMoved : s == 1 ? bobMoved : catMoved) |= away;
            }
    }
    EXPECT_TRUE(catMoved);
    EXPECT_FALSE(bobMoved);
    EXPECT_FALSE(annMoved);
}

TEST_F(BinhScreenTest, JackpotAndRulePopupsOpenOverTheTable) {
    seats({"ann", "bob"}, 1000, R"(,"bonusScore":[1,2,3],"instantWin":[9,8,7,6,5,4])");
    // The one tap has to do two things: open the popup on the table and ask the server for the
    // history once.
    ASSERT_TRUE(driver().tap(driver().findByName("binh.jackpot")));
    size_t asked = 0;
    for (const std::string& json : DispatchEnv::sent()) asked += json.find("\"jackpothistory\"") != std::string::npos;
    EXPECT_EQ(asked, 1u);
    ASSERT_NE(BinhJackPotView::getInstance(), nullptr);
    EXPECT_EQ(BinhJackPotView::getInstance()->getParent(), view);
    view->showRule();
    ASSERT_NE(BinhRuleView::getInstance(), nullptr);
    EXPECT_EQ(BinhRuleView::getInstance()->getParent(), view);
    // This is the largest 32-bit int, so no sibling under the table can have a higher order than
    // the rule popup.
    EXPECT_EQ(BinhRuleView::getInstance()->getLocalZOrder(), 2147483647);
    // The popup reads the server's lists from the table each time.
    const BinhRuleLists* lists = view;
    EXPECT_EQ(lists->ruleInstantWin(), (std::vector<int>{9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(lists->ruleBonusScore(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
