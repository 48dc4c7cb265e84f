// The card squeeze: its layout, countdown, buttons, the drag that uncovers
// the card, and closing it at any moment.

#include "Vevi2HandFixture.h"

#include "engine/ui/Button.h"
#include "table/BoxBetMoney.h"

namespace {

// Adds to the hand fixture a way to restart the squeeze with known time and cards, and the point
// at which a drag has to begin.
class Vevi2SqueezeTest : public Vevi2HandTest {
protected:
    // A fresh squeeze of the local hand with 12 seconds.
    void reopen() {
        // The open squeeze is closed before the next one is built. The codes are read from the
        // view at this moment, so a test changes listCardCode first and then calls this.
        view->hideNodeSelectCard("");
        view->createNodeSelectCard(view->listCardCode, view->myScore, view->myRate, "", 12, "NORMAL");
    }
    // Touches are given in world coordinates while getPosition() is relative to the parent. The
    // point has to be fetched again after each rebuild, because the covering card is then a new
    // one.
    engine::Vec2 coverAt() const { return engine::testing::Driver::worldCenter(view->cardTopSelect.get()); }
};

TEST_F(Vevi2SqueezeTest, TheDealOpensTwoCardsOneOverTheOther) {
    sevenSeats();
    deal();
    ASSERT_TRUE(view->nodeSelectCard);
    ASSERT_EQ(view->listCardSelect.size(), 2u);
    // The last code lies underneath and the one before it covers it: of {12, 40}, 40 is below and
    // 12 on top. With three codes the first lies open at the side and the same rule holds for the
    // other two.
    EXPECT_EQ(view->listCardSelect[0]->code, 40);
    EXPECT_FLOAT_EQ(view->listCardSelect[0]->getPosition().x, 0.5f * W());
    EXPECT_FLOAT_EQ(view->listCardSelect[0]->getPosition().y, 0.63f * H());
    EXPECT_EQ(view->cardTopSelect->code, 12);
    // The cover is shifted by 10 units to the left and down, so it does not lie exactly on the
    // card below.
    EXPECT_FLOAT_EQ(view->cardTopSelect->getPosition().x, 0.5f * W() - 10);
    EXPECT_FLOAT_EQ(view->cardTopSelect->getPosition().y, 0.63f * H() - 10);
    // The covering card is kept last in the list, also when a drawn card is added.
    EXPECT_EQ(view->listCardSelect.back().get(), view->cardTopSelect.get());
    EXPECT_TRUE(view->btnSelectDraw->isVisible());
    EXPECT_TRUE(view->btnSelectNotDraw->isVisible());
    EXPECT_FALSE(view->btnSelectFinish->isVisible());
}

TEST_F(Vevi2SqueezeTest, ThreeCardsLieOneOpenAndOneOverTheThird) {
    sevenSeats();
    deal();
    view->listCardCode = {12, 40, 33};
    reopen();
    ASSERT_EQ(view->listCardSelect.size(), 3u);
    EXPECT_EQ(view->listCardSelect[0]->code, 12);
    EXPECT_FLOAT_EQ(view->listCardSelect[0]->getPosition().x, 0.35f * W());
    EXPECT_EQ(view->listCardSelect[1]->code, 33);
    EXPECT_FLOAT_EQ(view->listCardSelect[1]->getPosition().x, 0.65f * W());
    // Of {12, 40, 33} the middle code is the cover and 33 is hidden beneath it, both on the right
    // at 0.65 of the width.
    EXPECT_EQ(view->cardTopSelect->code, 40);
    EXPECT_FLOAT_EQ(view->cardTopSelect->getPosition().x, 0.65f * W() - 10);
    // A bad hand length opens nothing.
    view->listCardCode = {12, 40, 33, 1};
    // reopen() closes the three-card squeeze first, so a missing node here means that four codes
    // built no new one.
    reopen();
    EXPECT_FALSE(view->nodeSelectCard);
}

TEST_F(Vevi2SqueezeTest, CountdownClosesItAfterItsSeconds) {
    sevenSeats();
    deal();
    reopen();
    EXPECT_EQ(view->timeSelectCard, 12);
    driver().advance(1.02f);
    EXPECT_EQ(view->timeSelectCard, 11);
    // 1.02 + 10.9 = 11.92 s, just before the end of the 12 seconds; the next 0.2 s pass it.
    driver().advance(10.9f);
    EXPECT_TRUE(view->nodeSelectCard) << "still open at 11.9 s";
    EXPECT_EQ(view->timeSelectCard, 1);
    driver().advance(0.2f);
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_TRUE(view->btnDraw->isEnabled()) << "the table is unlocked";
}

TEST_F(Vevi2SqueezeTest, TheBankerGetsNoButtons) {
    sevenSeats("ann");
    deal();
    ASSERT_TRUE(view->nodeSelectCard);
    // The buttons exist for the banker too and are only hidden, so they can be asked for their
    // state.
    EXPECT_FALSE(view->btnSelectDraw->isVisible());
    EXPECT_FALSE(view->btnSelectNotDraw->isVisible());
    EXPECT_FALSE(view->btnSelectFinish->isVisible());
}

TEST_F(Vevi2SqueezeTest, StandSendsOnceAndShowsTheTableFaces) {
    sevenSeats();
    deal();
    ASSERT_TRUE(view->nodeSelectCard);
    Player* me = seat("ann");
    // The table cards are blanked first, so codes 12 and 40 afterwards can only come from closing
    // the squeeze.
    for (auto& card : me->listCard) card->setTextureWithCode(0);
    ASSERT_TRUE(driver().tap(view->btnSelectNotDraw.get()));
    driver().advance(0.1f);
    EXPECT_EQ(sent("ac", "A", "0"), 1u);
    EXPECT_FALSE(view->nodeSelectCard);
    ASSERT_EQ(me->listCard.size(), 2u);
    EXPECT_EQ(me->listCard[0]->code, 12);
    EXPECT_EQ(me->listCard[1]->code, 40);
    EXPECT_TRUE(view->listBgResult[0]->isVisible()) << "the score shows";
}

TEST_F(Vevi2SqueezeTest, DrawThenFinishSwapsTheButtons) {
    sevenSeats();
    deal();
    ASSERT_TRUE(driver().tap(view->btnSelectDraw.get()));
    // Asking for a card sends the answer at once but keeps the squeeze open, since the drawn card
    // is still to come. Only the finish button closes it.
    EXPECT_EQ(sent("ac", "A", "1"), 1u);
    EXPECT_TRUE(view->nodeSelectCard);
    EXPECT_FALSE(view->btnSelectDraw->isVisible());
    EXPECT_TRUE(view->btnSelectFinish->isVisible());
    ASSERT_TRUE(driver().tap(view->btnSelectFinish.get()));
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_EQ(sent("dealer_done"), 0u) << "only the banker reports his look";
}

// The table's own draw and stand buttons carry the plain names; the
// squeeze's buttons are named apart, so a lookup by name (the scripted
// player, a test) reaches the table's button and never the squeeze's.
TEST_F(Vevi2SqueezeTest, TheSqueezeButtonsAreNamedApartFromTheTableButtons) {
    sevenSeats();
    deal();
    ASSERT_TRUE(view->nodeSelectCard);
    // The search covers everything below the view, including the open squeeze, so a squeeze button
    // with a plain name would turn up as a second match.
    auto named = [&](const std::string& name) {
        return driver().findAll([&](engine::Node* n) { return n->getName() == name; }, view);
    };
    struct Row {
        const char* name;
        engine::Node* table;
    };
    for (const Row& r : {Row{"btnDraw", view->btnDraw.get()}, Row{"btnNotDraw", view->btnNotDraw.get()}}) {
        const std::vector<engine::Node*> found = named(r.name);
        ASSERT_EQ(found.size(), 1u) << r.name;
        EXPECT_EQ(found[0], r.table) << r.name;
    }
    for (engine::Node* part :
         {static_cast<engine::Node*>(view->btnSelectDraw.get()), static_cast<engine::Node*>(view->btnSelectNotDraw.get()),
          static_cast<engine::Node*>(view->btnSelectFinish.get())}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(named(part->getName()).size(), 1u) << part->getName();
    }
}

TEST_F(Vevi2SqueezeTest, TheCoveringCardUncoversAtTheBoxEdges) {
    struct Case {
        int codes;
        float x, y;  // where the covering card is dragged to
        bool uncovered;
    };
    // The rows lie close to the edges of the box the cover must leave. With two cards 1013 is
    // inside and 1014 outside; with three cards 1014 is still inside, because the cover rests
    // farther right and its box is shifted with it. The y values test the lower and upper edges in
    // the same way.
    const Case cases[] = {
        {2, 1013, 400, false}, {2, 1014, 400, true}, {2, 250, 400, true}, {2, 600, 253, true},
        {2, 600, 743, true},   {2, 600, 300, false}, {3, 1014, 400, false}, {3, 1200, 400, true},
        {3, 421, 400, true},   {3, 500, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.codes) + " codes to " + std::to_string(c.x) + "," + std::to_string(c.y));
        // The framework runs these two once per test, so they are called by hand to give each row
        // a new table.
        TearDown();
        SetUp();
        sevenSeats();
        deal();
        if (c.codes == 3) view->listCardCode = {12, 40, 33};
        reopen();
        const engine::Vec2 start = view->cardTopSelect->getPosition();
        const engine::Vec2 grab = coverAt();
        driver().touchDown(grab);
        // The finger moves by the distance from the card's rest to the target, so the card lands
        // on the target wherever it was gripped. With a rest at x = 630, a target of 1014 means
        // 384 to the right.
        driver().touchMove(grab + (engine::Vec2(c.x, c.y) - start));
        // Uncovering is decided during the move, before the finger is lifted.
        EXPECT_EQ(view->isCardSlid, c.uncovered);
        EXPECT_EQ(view->isSelectCardOpen, !c.uncovered);
        driver().touchUp(grab + (engine::Vec2(c.x, c.y) - start));
        driver().advance(0.6f);
        if (c.uncovered) {
            // Spread out, the covering card is not brought back.
            const float d = c.codes == 3 ? 0.2f : 0.35f;
            // The first card in the list moves out to 0.2 of the width with three cards and to
            // 0.35 with two.
            EXPECT_NEAR(view->listCardSelect[0]->getPosition().x, W() * d, 0.5f);
        } else {
            EXPECT_NEAR(view->cardTopSelect->getPosition().x, start.x, 0.5f) << "released inside: back in 0.5 s";
            EXPECT_NEAR(view->cardTopSelect->getPosition().y, start.y, 0.5f);
        }
    }
}

TEST_F(Vevi2SqueezeTest, ATouchOffTheCoveringCardIsNotTaken) {
    sevenSeats();
    deal();
    // The touch starts in the corner, away from the card. Where a touch begins decides whether the
    // card follows, not where it passes later.
    driver().touchDown(engine::Vec2(50, 50));
    driver().touchMove(engine::Vec2(900, 50));
    driver().touchUp(engine::Vec2(900, 50));
    EXPECT_FALSE(view->isCardSlid);
    EXPECT_FLOAT_EQ(view->cardTopSelect->getPosition().x, 0.5f * W() - 10);
}

TEST_F(Vevi2SqueezeTest, ClosingDuringADragLeavesNoPointerAndShowsTheFaces) {
    sevenSeats();
    deal();
    const engine::Vec2 grab = coverAt();
    driver().touchDown(grab);
    driver().touchMove(grab + engine::Vec2(30, 0));
    // The close comes while the finger is still down, so the move and the lift that follow reach a
    // drag whose card no longer exists.
    view->hideNodeSelectCard("");
    view->hideNodeSelectCard("");  // a second close finds nothing to close
    EXPECT_FALSE(view->nodeSelectCard);
    EXPECT_FALSE(view->cardTopSelect);
    EXPECT_FALSE(view->animHand);
    EXPECT_FALSE(view->btnSelectDraw);
    EXPECT_TRUE(view->listCardSelect.empty());
    EXPECT_FALSE(view->isSelectCardOpen);
    Player* me = seat("ann");
    // Blanked after the close, so the codes read below show that the next move of the held finger
    // sets the table faces again.
    for (auto& card : me->listCard) card->setTextureWithCode(0);
    driver().touchMove(grab + engine::Vec2(60, 0));
    EXPECT_EQ(me->listCard[0]->code, 12);
    EXPECT_EQ(me->listCard[1]->code, 40);
    driver().touchUp(grab + engine::Vec2(60, 0));
    driver().advance(1.0f);
}

TEST_F(Vevi2SqueezeTest, TheBankersFirstLookClosesAfterTheUncovering) {
    sevenSeats("ann");
    deal();
    const engine::Vec2 grab = coverAt();
    driver().touchDown(grab);
    // 500 to the right takes the cover past the edge of its box. From then on about a second and a
    // half pass before the banker's squeeze closes by itself; the two advances bracket that.
    driver().touchMove(grab + engine::Vec2(500, 0));
    driver().touchUp(grab + engine::Vec2(500, 0));
    EXPECT_TRUE(view->isCardSlid);
    driver().advance(1.4f);
    EXPECT_TRUE(view->nodeSelectCard);
    driver().advance(0.2f);
    EXPECT_FALSE(view->nodeSelectCard);
}

TEST_F(Vevi2SqueezeTest, ADrawnCardComesUnderANewSqueeze) {
    sevenSeats();
    deal();
    // The first message opens the draw phase for the named player, the second brings his card. The
    // order matters, as the card is a reply to that phase.
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
    driver().advance(1.1f);  // the draw countdown has ticked
    msg(R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
    driver().advance(0.7f);  // landed
    ASSERT_TRUE(view->nodeSelectCard);
    EXPECT_EQ(view->listCardCode, (std::vector<int>{12, 40, 33}));
    EXPECT_EQ(view->myScore, 2);
    driver().advance(0.6f);  // the new card has arrived in the squeeze
    ASSERT_EQ(view->listCardSelect.size(), 3u);
    EXPECT_EQ(view->listCardSelect[1]->code, 33) << "the new card before the covering card";
    EXPECT_EQ(view->listCardSelect[2].get(), view->cardTopSelect.get());
    EXPECT_TRUE(view->btnSelectFinish->isVisible());
    EXPECT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_TRUE(seat("ann")->listCard[2]->isShowingBack()) << "the table card stays down";
}

// When the first squeeze closed on its countdown, the squeeze of the drawn
// card gets a full wait instead of the nothing that was left.
TEST_F(Vevi2SqueezeTest, ADrawnCardAfterTheFirstSqueezeRanOutGetsAFullWait) {
    sevenSeats();
    deal();
    driver().advance(13.0f);  // the deal's squeeze has run out
    ASSERT_FALSE(view->nodeSelectCard);
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
    driver().advance(1.1f);
    msg(R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
    driver().advance(0.7f);
    ASSERT_TRUE(view->nodeSelectCard);
    driver().advance(3.0f);
    EXPECT_TRUE(view->nodeSelectCard) << "the drawn card's squeeze closed at once";
    // At least 8 seconds are left 3 seconds after the check above, so the count began at roughly
    // 11 or more and not at the remainder of the old one.
    EXPECT_GE(view->timeSelectCard, 8);
}

// A finger still down on the deal's covering card moves nothing of the
// squeeze the drawn card opens under it.
TEST_F(Vevi2SqueezeTest, AFingerHeldWhileTheSqueezeIsRebuiltMovesNoNewCard) {
    sevenSeats();
    deal();
    msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
    driver().advance(1.1f);
    // The grip is on the cover of the deal's squeeze. The drawn card replaces that squeeze while
    // the touch is still going on.
    const engine::Vec2 from = coverAt();
    driver().touchDown(from);
    msg(R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
    driver().advance(1.3f);  // rebuilt under the finger, the new card arrived
    ASSERT_TRUE(view->nodeSelectCard);
    // The resting place is read once the new card has arrived, so any change after this comes from
    // the old touch.
    const engine::Vec2 rest = view->cardTopSelect->getPosition();
    driver().touchMove(from + engine::Vec2(600, 0));
    driver().touchUp(from + engine::Vec2(600, 0));
    EXPECT_FALSE(view->isCardSlid);
    EXPECT_EQ(view->cardTopSelect->getPosition(), rest) << "a card the player never touched moved";
    // A new touch on the new cover works.
    const engine::Vec2 at = coverAt();
    driver().touchDown(at);
    driver().touchMove(at + engine::Vec2(700, 0));
    driver().touchUp(at + engine::Vec2(700, 0));
    EXPECT_TRUE(view->isCardSlid);
}

// A table snapshot ends the round in flight: the open squeeze closes, a tap
// where its buttons were sends nothing, and a drawn card still flying opens
// no squeeze after it.
TEST_F(Vevi2SqueezeTest, ATableSnapshotEndsTheOldRoundsSqueeze) {
    // The second pass sends the snapshot while a drawn card is in flight, since its landing would
    // otherwise be a later chance to open a squeeze.
    for (const bool drawing : {false, true}) {
        TearDown();
        SetUp();
        sevenSeats();
        deal();
        ASSERT_TRUE(view->nodeSelectCard) << drawing;
        // Both points are taken while the buttons exist; after the snapshot there is no button
        // left to ask.
        const engine::Vec2 drawAt = engine::testing::Driver::worldCenter(view->btnSelectDraw.get());
        const engine::Vec2 standAt = engine::testing::Driver::worldCenter(view->btnSelectNotDraw.get());
        if (drawing) {
            msg(R"({"evt":"bc","timeAction":12000,"names":["ann"]})");
            driver().advance(0.2f);
            msg(R"({"evt":"bac","N":"ann","rate":1,"C":33,"score":2,"cardType":""})");
            driver().advance(0.2f);  // the drawn card is on its way
        }
        msg(stable(names));
        EXPECT_FALSE(view->nodeSelectCard) << drawing;
        // Longer than the 0.7 s the other tests allow a drawn card to land, so a landing that
        // still had an effect would show by now.
        driver().advance(1.5f);
        EXPECT_FALSE(view->nodeSelectCard) << drawing << ": the old round's card opened a squeeze";
        driver().tap(drawAt);
        driver().tap(standAt);
        driver().advance(0.1f);
        // No answer was given before the snapshot in either pass, so the total itself must be
        // zero.
        EXPECT_EQ(sent("ac"), 0u) << drawing;
        EXPECT_TRUE(view->btnMenu->isEnabled()) << drawing << ": the table is unlocked";
    }
}

TEST_F(Vevi2SqueezeTest, ATableSnapshotEndsTheOldRoundsBets) {
    sevenSeats();
    bets();
    deal();
    // The new snapshot seats only "ann", so boxes at places that have become empty are checked
    // along with her own.
    msg(stable({"ann"}));
    driver().advance(0.5f);
    for (size_t slot = 0; slot < view->listBoxBet.size(); ++slot) {
        const auto& box = view->listBoxBet[slot];
        // A slot may have no box at all; that counts as showing no bet, and the null test has to
        // come before the call.
        EXPECT_TRUE(box == nullptr || !box->isVisible()) << "a bet box still shows at slot " << slot;
    }
}

}  // namespace
