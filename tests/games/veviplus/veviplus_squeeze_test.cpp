// The card squeeze: layout, countdown, buttons, the drag that uncovers the
// card, the drawn card, and closing at any moment.
#include "VeviPlusHandFixture.h"

#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "table/InfoUserView.h"

namespace {

using VeviPlusSqueezeTest = VeviPlusHandTest;

TEST_F(VeviPlusSqueezeTest, OpensWithTheDiscAndClosesByItselfSendingNothing) {
    table();
    deal();
    ASSERT_TRUE(view->nodeSelectCard);
    EXPECT_EQ(view->nodeSelectCard->getName(), "veviplus.squeeze");
    ASSERT_EQ(view->listCardSelect.size(), 2u);
    EXPECT_EQ(view->listCardSelect[0]->code, 40);
    EXPECT_EQ(view->cardTop->code, 12);
    EXPECT_FLOAT_EQ(view->cardTop->getPosition().x, 0.5f * W() - 10);
    EXPECT_FLOAT_EQ(view->cardTop->getPosition().y, 0.63f * H() - 10);
    EXPECT_FLOAT_EQ(view->bgTimeSelect->getScale(), 1.2f);
    EXPECT_TRUE(view->btnDraw->isVisible());
    EXPECT_FALSE(view->btnFinish->isVisible());
    EXPECT_FALSE(view->btnMenu->isEnabled());
    ASSERT_TRUE(view->btnShare);
    EXPECT_FALSE(view->btnShare->isEnabled());
    EXPECT_FALSE(view->btnTip->isEnabled());
    EXPECT_FALSE(view->chatHistory->isVisible());
    // Opened at 0.9 s with 25 s: still open at 25.7 s, closed by 26.0 s.
    driver().advance(23.7f);
    EXPECT_TRUE(view->nodeSelectCard);
    driver().advance(0.3f);
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_FALSE(view->cardTop);
    EXPECT_TRUE(view->listCardSelect.empty());
    EXPECT_EQ(sent("ac"), 0u);
    // Closing gives the table back and turns the local cards.
    EXPECT_TRUE(view->btnMenu->isEnabled());
    EXPECT_TRUE(view->btnShare->isEnabled());
    EXPECT_TRUE(view->btnTip->isEnabled());
    EXPECT_TRUE(view->chatHistory->isVisible());
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12);
    EXPECT_TRUE(view->listBgResult[0]->isVisible());
}

TEST_F(VeviPlusSqueezeTest, NoDrawSendsOnceAndCloses) {
    table();
    deal();
    driver().tap(engine::testing::Driver::worldCenter(view->btnNotDraw.get()));
    EXPECT_EQ(sent("ac"), 1u);
    EXPECT_EQ(lastSent("ac", "A"), "0");
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_TRUE(view->listBgResult[0]->isVisible());
}

TEST_F(VeviPlusSqueezeTest, DrawSwapsTheButtonsAndKeepsTheCountdown) {
    table();
    deal();
    driver().tap(engine::testing::Driver::worldCenter(view->btnDraw.get()));
    EXPECT_EQ(lastSent("ac", "A"), "1");
    ASSERT_TRUE(view->nodeSelectCard);
    EXPECT_FALSE(view->btnDraw->isVisible());
    EXPECT_FALSE(view->btnNotDraw->isVisible());
    EXPECT_TRUE(view->btnFinish->isVisible());
    const int left = view->timeSelectCard;
    driver().advance(2.0f);
    EXPECT_EQ(view->timeSelectCard, left - 2);
    // The drawn card lands (0.6 s), the squeeze reopens with the seconds left
    // and the new card arrives under the covering card (0.5 s).
    draw("ann", 44, 7);
    driver().advance(0.65f);
    ASSERT_TRUE(view->nodeSelectCard);
    EXPECT_EQ(view->timeSelectCard, left - 2);
    EXPECT_TRUE(view->btnFinish->isVisible());
    EXPECT_EQ(view->listMyCard, (std::vector<int>{12, 40, 44}));
    const engine::Vec2 cover = view->cardTop->getPosition();
    driver().advance(0.55f);
    ASSERT_EQ(view->listCardSelect.size(), 3u);
    EXPECT_EQ(view->listCardSelect[1]->code, 44);
    EXPECT_FLOAT_EQ(view->cardTop->getPosition().x, cover.x - 10);
    driver().tap(engine::testing::Driver::worldCenter(view->btnFinish.get()));
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_EQ(seat("ann")->listCard[2]->code, 44);
}

TEST_F(VeviPlusSqueezeTest, OpeningHidesTheRulePanelAndClosesThePlayerInfo) {
    table();
    view->showRule();
    ASSERT_TRUE(view->nodeRule);
    InfoUserView* info = InfoUserView::create(seat("bob"));
    ASSERT_NE(info, nullptr);
    view->addChild(info);
    driver().advance(0.5f);
    deal();
    EXPECT_FALSE(view->nodeRule->isVisible());
    EXPECT_EQ(InfoUserView::getInstance(), nullptr);
    EXPECT_EQ(view->getChildByName("InfoUserView"), nullptr);
    // Too few or too many codes open nothing.
    view->hideNodeSelectCard("");
    for (const std::vector<int>& codes : {std::vector<int>{}, {5}, {1, 2, 3, 4}}) {
        view->listMyCard = codes;
        view->createNodeSelectCard(codes, 0, 1, "", 10, "NORMAL");
        EXPECT_FALSE(view->nodeSelectCard) << codes.size();
    }
}

TEST_F(VeviPlusSqueezeTest, BoxEdges) {
    struct Row {
        int codes;
        float x, y;
        bool out;
    };
    for (const Row& r : {Row{2, 1014, 500, true}, Row{2, 1013, 500, false}, Row{2, 250, 500, true},
                         Row{2, 251, 500, false}, Row{3, 1014, 500, false}, Row{3, 1200, 500, true},
                         Row{3, 421, 500, true}, Row{3, 422, 500, false}, Row{2, 600, 253, true},
                         Row{2, 600, 254, false}, Row{3, 600, 743, true}, Row{3, 600, 742, false}})
        EXPECT_EQ(VeviPlusRoundRules::squeezeUncovered(r.codes, r.x, r.y), r.out) << r.codes << " " << r.x << "," << r.y;
}

TEST_F(VeviPlusSqueezeTest, UncoveredWhileTheDrawnCardArrivesTheSpreadStays) {
    table();
    deal();
    driver().tap(engine::testing::Driver::worldCenter(view->btnDraw.get()));
    draw("ann", 44, 7);
    driver().advance(0.65f);  // reopened; the new card is on its way (0.5 s)
    ASSERT_TRUE(view->nodeSelectCard);
    dragCover(420, 0);
    ASSERT_TRUE(view->isOpenCard);
    driver().advance(0.7f);
    ASSERT_EQ(view->listCardSelect.size(), 3u);
    std::vector<float> xs;
    for (const auto& card : view->listCardSelect) xs.push_back(card->getPosition().x);
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]) << "the list is in the order the cards were spread";
    EXPECT_NEAR(view->cardTop->getPosition().y, 0.63f * H(), 0.01f) << "the covering card moved off its spread place";
}

TEST_F(VeviPlusSqueezeTest, AFingerHeldWhileTheSqueezeIsRebuiltMovesNoNewCard) {
    table();
    deal();
    driver().tap(engine::testing::Driver::worldCenter(view->btnDraw.get()));
    const engine::Vec2 from = coverAt();
    driver().touchDown(from);
    draw("ann", 44, 7);
    driver().advance(1.2f);  // the squeeze is rebuilt under the finger
    ASSERT_TRUE(view->nodeSelectCard);
    const engine::Vec2 rest = view->cardTop->getPosition();
    driver().touchMove(from + engine::Vec2(400, 0));
    driver().touchUp(from + engine::Vec2(400, 0));
    EXPECT_FALSE(view->isOpenCard);
    EXPECT_EQ(view->cardTop->getPosition(), rest) << "a card the player never touched moved";
    // A new touch on the new cover works.
    dragCover(420, 0);
    EXPECT_TRUE(view->isOpenCard);
}

TEST_F(VeviPlusSqueezeTest, DragUncoversOrReturns) {
    table();
    deal();
    const engine::Vec2 home = view->cardTop->getPosition();
    // Released inside the box: back home in 0.5 s.
    dragCover(100, 0);
    EXPECT_TRUE(view->isSlideCard);
    driver().advance(0.55f);
    EXPECT_NEAR(view->cardTop->getPosition().x, home.x, 0.01f);
    // Pushed out: the cards spread, and releasing leaves them there.
    dragCover(420, 0);
    EXPECT_TRUE(view->isOpenCard);
    EXPECT_FALSE(view->isSlideCard);
    driver().advance(0.6f);
    EXPECT_NEAR(view->listCardSelect[0]->getPosition().x, 0.35f * W(), 0.01f);
    EXPECT_NEAR(view->cardTop->getPosition().x, 0.65f * W(), 0.01f);
    EXPECT_TRUE(view->nodeSelectCard);
    // A touch away from the covering card is not claimed.
    EXPECT_EQ(sent("ac"), 0u);
}

TEST_F(VeviPlusSqueezeTest, CountdownClosingMidDragLeavesNothingDangling) {
    table();
    deal();
    view->hideNodeSelectCard("");
    view->createNodeSelectCard(view->listMyCard, view->myScore, view->myRate, "", 2, "NORMAL");
    const engine::Vec2 from = coverAt();
    driver().touchDown(from);
    driver().touchMove(from + engine::Vec2(30, 0));
    driver().advance(2.1f);
    ASSERT_FALSE(view->nodeSelectCard);
    EXPECT_FALSE(view->cardTop);
    // The next moves of the same touch turn the table cards and show the result.
    seat("ann")->listCard[0]->setTextureWithCode(0);
    view->listBgResult[0]->setVisible(false);
    driver().touchMove(from + engine::Vec2(60, 0));
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12);
    EXPECT_TRUE(view->listBgResult[0]->isVisible());
    driver().touchMove(from + engine::Vec2(90, 0));
    driver().touchUp(from + engine::Vec2(90, 0));
    // Later touches are refused.
    driver().touchDown(from);
    driver().touchUp(from);
    EXPECT_FALSE(view->nodeSelectCard);
}


TEST_F(VeviPlusSqueezeTest, ANewRoundDealtWhileTheOldSqueezeIsOpenShowsTheNewCards) {
    // The result never came (a reconnect): the next round starts at once,
    // through a new snapshot, the bet phase or the deal alone.
    const struct {
        bool snapshot, bets;
    } cases[] = {{true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "snapshot " << c.snapshot << " bets " << c.bets);
        SetUp();
        table();
        deal("[12,40]");
        ASSERT_TRUE(view->nodeSelectCard);
        if (c.snapshot) {
            table();
            EXPECT_FALSE(view->nodeSelectCard);
        }
        if (c.bets) {
            betPhase();
            EXPECT_FALSE(view->nodeSelectCard);
            EXPECT_FALSE(view->listBgResult[0]->isVisible()) << "the last round's score under the local seat";
        }
        deal("[7,8]");
        ASSERT_TRUE(view->nodeSelectCard);
        ASSERT_TRUE(view->cardTop);
        EXPECT_EQ(view->cardTop->code, 7) << "the squeeze of the last round is still up";
        TearDown();
    }
}

// When the deal's squeeze closed on its countdown, the squeeze of the drawn
// card gets a full wait instead of the nothing that was left.
TEST_F(VeviPlusSqueezeTest, ADrawnCardAfterTheFirstSqueezeRanOutGetsAFullWait) {
    table();
    deal();
    driver().advance(26.0f);  // the deal's squeeze has run out
    ASSERT_FALSE(view->nodeSelectCard);
    draw("ann", 44, 7);
    driver().advance(0.8f);  // landed: the squeeze of the drawn card is open
    ASSERT_TRUE(view->nodeSelectCard);
    driver().advance(3.0f);
    EXPECT_TRUE(view->nodeSelectCard) << "the drawn card's squeeze closed at once";
    EXPECT_EQ(view->timeSelectCard, view->waitTime - 3);
}

// A table snapshot ends the round in flight: the open squeeze closes, a tap
// where its buttons were sends nothing, and a drawn card still flying opens
// no squeeze after it.
TEST_F(VeviPlusSqueezeTest, ATableSnapshotEndsTheOldRoundsSqueeze) {
    for (const bool drawing : {false, true}) {
        TearDown();
        SetUp();
        table();
        deal();
        ASSERT_TRUE(view->nodeSelectCard) << drawing;
        const engine::Vec2 drawAt = engine::testing::Driver::worldCenter(view->btnDraw.get());
        const engine::Vec2 standAt = engine::testing::Driver::worldCenter(view->btnNotDraw.get());
        if (drawing) {
            draw("ann", 44, 7);
            driver().advance(0.2f);  // the drawn card is on its way
        }
        msg(stable({"ann", "bob", "cat"}));
        EXPECT_FALSE(view->nodeSelectCard) << drawing;
        driver().advance(1.5f);
        EXPECT_FALSE(view->nodeSelectCard) << drawing << ": the old round's card opened a squeeze";
        driver().tap(drawAt);
        driver().tap(standAt);
        driver().advance(0.1f);
        EXPECT_EQ(sent("ac"), 0u) << drawing;
    }
}

}  // namespace
