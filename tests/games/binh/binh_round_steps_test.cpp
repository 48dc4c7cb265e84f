// A round's timed steps and echoes against the next round: the start
// countdown stops only the round's own steps, a watcher stays a watcher
// across rounds, and an arranging echo acts only in the round it answers.
#include "BinhFixture.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

using BinhRoundStepsTest = BinhTest;

TEST_F(BinhRoundStepsTest, AWatcherIsNotCountedInTheNextRoundsResult) {
    session()->user->username = "zed";
    session()->user->ag = 5000;
    msg(withData("vtable", R"({"M":1000,"Id":57,"Time":20,"T":20,"ArrP":[)" + seatJson("bob", 1000) + "," +
                               seatJson("cat", 1000) + "," + seatJson("dan", 1000) + "]}"));
    ASSERT_EQ(view->gameState, 2);
    auto dealOthers = [this] {
        for (const char* n : {"bob", "cat", "dan"})
            for (int i = 0; i < 13; ++i) {
                Card* c = Card::create(1.0f);
                view->addChild(c);
                seat(n)->listCard.emplace_back(c);
            }
    };
    // The end of a result and the start countdown's ticks leave the watcher watching.
    dealOthers();
    finish({entry("bob", 1000, 1, 1, 1), entry("cat", -500, -1, -1, -1), entry("dan", -500, 0, 0, 0)});
    driver().advance(31.0f);
    ASSERT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_EQ(view->gameState, 2) << "the end of the result";
    msg(R"({"evt":"countdowntostart","data":"2"})");
    driver().advance(3.0f);
    EXPECT_EQ(view->gameState, 2) << "the start countdown's ticks";

    // So the next result counts three seats: bob, naming both others, wins from all.
    dealOthers();
    finish({entry("bob", 2000, 1, 1, 1, {"cat:1", "dan:1"}), entry("cat", -1000, -1, -1, -1),
            entry("dan", -1000, 0, 0, 0)});
    driver().advance(19.55f);
    EXPECT_TRUE(seat("bob")->isWinAll);
    driver().advance(6.0f);
    EXPECT_EQ(session()->user->ag, 5000) << "the watcher's money is not the seat's old figure";
    EXPECT_EQ(view->myPlayer->money, 5000);
    EXPECT_EQ(sent("fsc") + sent("declare") + sent("ufsc"), 0u) << "a watcher sends no game request";
}

TEST_F(BinhRoundStepsTest, TheStartCountdownKeepsStepsThatAreNotTheRounds) {
    seats({"ann", "bob"}, 201000);
    session()->user->ag = 201000;
    // The base adds an "am" 2 s after it arrives; the countdown comes in between.
    msg(R"({"evt":"am","N":"ann","M":50000})");
    driver().advance(0.1f);
    msg(R"({"evt":"countdowntostart","data":"5"})");
    driver().advance(2.0f);
    EXPECT_EQ(me()->money, 251000);
    EXPECT_EQ(session()->user->ag, 251000);

    // A row swap's 0.3 s pause, cut by a countdown, leaves the button working.
    driver().advance(4.0f);
    deal();
    ASSERT_TRUE(view->isSorting);
    ASSERT_TRUE(driver().tap(view->btnDoiChi.get()));
    EXPECT_FALSE(view->btnDoiChi->isTouchEnabled());
    msg(R"({"evt":"countdowntostart","data":"2"})");
    driver().advance(3.0f);
    deal();
    ASSERT_TRUE(view->isSorting);
    EXPECT_TRUE(view->btnDoiChi->isTouchEnabled());
    const std::vector<int> before = handCodes();
    ASSERT_TRUE(driver().tap(view->btnDoiChi.get()));
    EXPECT_EQ(handCodes()[3], before[8]) << "the swap runs";
}

TEST_F(BinhRoundStepsTest, ArrangingEchoesActOnlyInTheirOwnRound) {
    struct Case {
        const char* what;
        std::string echo;
        bool nextCountdown;  // replayed after the next start countdown rather than right after the result
    };
    const Case cases[] = {
        {"my ufsc after the result", R"({"evt":"ufsc","Name":"ann"})", false},
        {"my ufsc after the next countdown", R"({"evt":"ufsc","Name":"ann"})", true},
        {"my fsc after the result", R"({"evt":"fsc","Name":"ann"})", false},
        {"my declare after the result", R"({"evt":"declare","Name":"ann"})", false},
        {"bob's fsc after the next countdown", R"({"evt":"fsc","Name":"bob"})", true},
        {"bob's ufsc after the result", R"({"evt":"ufsc","Name":"bob"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        engine::LogSink::getInstance().clear();
        deal();
        ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
        msg(R"({"evt":"fsc","Name":"ann"})");
        ASSERT_FALSE(view->isSorting);
        finish({entry("ann", 3000, 1, 1, 1), entry("bob", -1000, -1, -1, -1), entry("cat", -1000, -1, -1, -1),
                entry("dan", -1000, -1, -1, -1)});
        driver().advance(30.0f);
        ASSERT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
        if (c.nextCountdown) msg(R"({"evt":"countdowntostart","data":"5"})");
        msg(c.echo);
        EXPECT_FALSE(view->isSorting);
        EXPECT_FALSE(shown(view->maskSortLayer.get())) << "no mask takes the touches between rounds";
        EXPECT_FALSE(shown(view->btnXepLai.get()));
        for (int i = 1; i < BinhGameView::kSlots; ++i) {
            EXPECT_FALSE(shown(view->listSpriteReady[static_cast<size_t>(i)].get())) << i;
            EXPECT_FALSE(shown(view->listSpriteArranging[static_cast<size_t>(i)].get())) << i;
        }
        // Nothing of a round goes out between rounds, by tap or by a countdown.
        const size_t before = sent("fsc") + sent("ufsc") + sent("declare");
        driver().tap(view->btnSoBai.get());
        driver().tap(view->btnXepLai.get());
        view->onSoBaiClick(nullptr);
        view->onXepLaiClick(nullptr);
        driver().advance(70.0f);
        EXPECT_EQ(sent("fsc") + sent("ufsc") + sent("declare"), before);
        msg(R"({"evt":"countdowntostart","data":"1"})");
        driver().advance(2.5f);
    }
}

TEST_F(BinhRoundStepsTest, EchoesOfTheRunningRoundStillAct) {
    seats();
    deal();
    ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
    EXPECT_EQ(sent("fsc"), 1u);
    msg(R"({"evt":"fsc","Name":"ann"})");
    EXPECT_FALSE(view->isSorting);
    msg(R"({"evt":"fsc","Name":"bob"})");
    EXPECT_TRUE(shown(view->listSpriteReady[static_cast<size_t>(view->slotOf(seat("bob")))].get()));
    ASSERT_TRUE(driver().tap(view->btnXepLai.get()));
    EXPECT_EQ(sent("ufsc"), 1u);
    msg(R"({"evt":"ufsc","Name":"ann"})");
    EXPECT_TRUE(view->isSorting) << "the panel reopens within the round";
}

}  // namespace

// The others' cards swap places while they arrange; a swap that comes while
// the last cards of the deal still fly (a long frame) leaves none half-way.
TEST_F(BinhRoundStepsTest, ASwapDuringTheDealLeavesEveryCardInItsFan) {
    seats();
    Player* bob = seat("bob");
    // The cards a swap takes are drawn at random: several deals take the
    // last ones, still on their way.
    for (unsigned round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        view->rng.seed(round);
        msg(withData("lc", codesJson(kHand), ",\"T\":60"));
        driver().advance(2.75f);
        ASSERT_GT(bob->listCard.back()->getNumberOfRunningActions(), 0u) << "the last card still flies";
        bob->binhRound.nextShuffle = 50;
        view->swapCard(bob, 40);
        driver().advance(2.f);
        const engine::Vec2 centre = view->seatAnchor(bob);
        for (size_t i = 0; i < bob->listCard.size(); ++i) {
            Card* card = bob->listCard[i].get();
            ASSERT_NE(card, nullptr);
            EXPECT_LT(card->getPosition().distance(view->getPositionThisPlayerCard(static_cast<int>(i), centre)), 1.f)
                << i;
        }
    }
}
