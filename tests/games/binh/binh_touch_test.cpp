// Arranging by touch and by the panel's buttons: picks and releases, groups
// of one to five cards dragged into every row with their landing slots, the
// automatic arrangement, the row swap, and the requests and their echoes.
#include "BinhFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

// Turns slot numbers into touches and reads the hand back by slot. Slots 0 to 2 are the front row,
// 3 to 7 the middle and 8 to 12 the back. Cards have to be picked before a drag, because the drag
// is measured from the centre of the picked group.
class BinhTouchTest : public BinhTest {
protected:
    // The seats are filled here but no cards are dealt, so that a test can choose its own hand.
    void SetUp() override {
        BinhTest::SetUp();
        seats();
    }
    // Picks the slots by taps (each a fresh pick).
    void pick(const std::vector<int>& slots) {
        for (int s : slots) tapSlot(s);
    }
    // Touches the picked card in slot touched and moves the group until its
    // centre lies on slot s; lets go when release.
    void dragGroupTo(int touched, int s, bool release = true) {
        const engine::Vec2 start = slotAt(touched);
        // The distance from the group's centre to the target, not from the finger. Moving the
        // finger by the same amount puts the centre on the slot, whichever picked card was
        // touched.
        const engine::Vec2 delta = slotAt(s) - view->getCenterMovingCard();
        driver().touchDown(start);
        // Ten equal steps, the last of which ends exactly at the target.
        for (int i = 1; i <= 10; ++i) driver().touchMove(start + delta * (static_cast<float>(i) / 10.f));
        if (release) driver().touchUp(start + delta);
    }
    // Follows the order of the slots it is given, so the callers can check the order of the cards
    // as well.
    std::vector<int> codesAt(const std::vector<int>& slots) const {
        std::vector<int> out;
        for (int s : slots) out.push_back(me()->listCard[static_cast<size_t>(s)]->code);
        return out;
    }
    // A card at rest lies within 0.01 of its slot, with z order 370 plus the slot number, so that
    // later slots overlap earlier ones.
    bool restingInSlots() const {
        for (int i = 0; i < 13; ++i) {
            Card* c = me()->listCard[static_cast<size_t>(i)].get();
            if (c->getPosition().distance(slotAt(i)) > 0.01f || c->getLocalZOrder() != 370 + i) return false;
        }
        return true;
    }
};

TEST_F(BinhTouchTest, TapPicksATapOnAPickedCardReleasesItAndNothingMoves) {
    deal();
    tapSlot(4);
    ASSERT_EQ(view->listPickIndex, std::vector<int>{4});
    Card* card = me()->listCard[4].get();
    // Above 370 to 382, the range of the cards at rest.
    EXPECT_EQ(card->getLocalZOrder(), 400);
    EXPECT_TRUE(view->listBorderCard[4]->isVisible());
    EXPECT_EQ(view->listCardSort[4]->getOpacity(), 100) << "a ghost of the card stays in its slot";
    EXPECT_EQ(view->listCardSort[4]->code, card->code);
    tapSlot(4);
    EXPECT_TRUE(view->listPickIndex.empty());
    EXPECT_EQ(card->getLocalZOrder(), 374);
    EXPECT_FALSE(view->listBorderCard[4]->isVisible());
    EXPECT_EQ(view->listCardSort[4]->getOpacity(), 0);
    EXPECT_EQ(handCodes(), kHand);
    EXPECT_TRUE(view->isAuto) << "taps leave the arrangement untouched";
}

TEST_F(BinhTouchTest, PicksKeepThePlaceInTheRowThenTheRowOrder) {
    deal();
    pick({4, 0, 9, 3});
    // Sorted by slot, not in the order of the taps.
    EXPECT_EQ(view->listPickIndex, (std::vector<int>{0, 3, 4, 9}));
    ASSERT_EQ(view->listPickPos.size(), 4u);
    // The positions run parallel to the indices: entry 2 belongs to slot 4.
    EXPECT_EQ(view->listPickPos[2], slotAt(4));
}

TEST_F(BinhTouchTest, ASixthPickReleasesTheFiveBeforeIt) {
    deal();
    pick({0, 1, 2, 3, 4});
    ASSERT_EQ(view->listPickIndex.size(), 5u);
    tapSlot(12);
    // Five is the limit. The sixth tap does not replace one card but drops the whole group and
    // starts a new one.
    EXPECT_EQ(view->listPickIndex, std::vector<int>{12});
    for (int s : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(me()->listCard[static_cast<size_t>(s)]->getLocalZOrder(), 370 + s) << s;
        EXPECT_FALSE(view->listBorderCard[static_cast<size_t>(s)]->isVisible()) << s;
    }
}

TEST_F(BinhTouchTest, GroupsLandInsideTheRowTheirCentreIsDroppedOn) {
    struct Row {
        const char* name;
        std::vector<int> picked;
        int touched;
        int drop;
        std::vector<int> landing;  // new slots of the picked cards, sorted by rank
    };
    // The group stays inside the row it is dropped on. Two cards dropped on slot 7, the end of the
    // middle row, take 6 and 7 because there is no slot to the right; dropped on slot 3 they take
    // 3 and 4. Four cards around slot 10 take 9 to 12.
    const Row rows[] = {
        {"one card onto the front row", {8}, 8, 1, {1}},
        {"touched first, dropped on the middle row's last slot", {8, 9}, 8, 7, {6, 7}},
        {"touched second, dropped on the middle row's first slot", {8, 9}, 9, 3, {3, 4}},
        {"three onto the front row", {8, 9, 10}, 9, 1, {0, 1, 2}},
        {"four into the back row from the middle", {3, 4, 5, 6}, 4, 10, {9, 10, 11, 12}},
        {"five onto the back row", {3, 4, 5, 6, 7}, 5, 10, {8, 9, 10, 11, 12}},
    };
    for (const Row& r : rows) {
        // Each case starts from a fresh deal, so the moves do not build on one another.
        deal();
        const std::vector<int> before = handCodes();
        std::vector<int> moving;
        // The codes are noted before the drag, since other cards may lie in those slots
        // afterwards.
        for (int p : r.picked) moving.push_back(before[static_cast<size_t>(p)]);
        pick(r.picked);
        dragGroupTo(r.touched, r.drop);
        // Time for the cards to slide into place; their positions are checked right after.
        driver().advance(0.2f);
        EXPECT_EQ(codesAt(r.landing), moving) << r.name;
        EXPECT_TRUE(restingInSlots()) << r.name;
        // The displaced cards fill the slots the group left, no card lost.
        std::vector<int> after = handCodes(), all = before;
        std::sort(after.begin(), after.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(after, all) << r.name;
        EXPECT_FALSE(view->isAuto) << r.name;
        EXPECT_TRUE(view->listPickIndex.empty()) << r.name;
        EXPECT_EQ(me()->listCard1.size(), 3u);
        // Compares the card objects, not their codes: the row lists must follow the full list
        // after the move.
        EXPECT_EQ(me()->listCard3[0].get(), me()->listCard[8].get()) << r.name << ": rows split again";
    }
}

TEST_F(BinhTouchTest, GroupsThatDoNotFitOrMissTheRowsGoBack) {
    struct Row {
        const char* name;
        std::vector<int> picked;
        int touched;
        // A zero vector stands for slot 1 in the front row; any other value is an offset from slot
        // 10.
        engine::Vec2 to;  // where the group's centre goes
    };
    const float below = -200.f;
    const Row rows[] = {
        {"four onto the front row", {3, 4, 5, 6}, 4, engine::Vec2()},
        {"five onto the front row", {8, 9, 10, 11, 12}, 10, engine::Vec2()},
        {"out of every row", {0}, 0, engine::Vec2(0.f, below)},
    };
    for (const Row& r : rows) {
        deal();
        pick(r.picked);
        const engine::Vec2 target = r.to == engine::Vec2() ? slotAt(1) : slotAt(10) + r.to;
        const engine::Vec2 start = slotAt(r.touched);
        const engine::Vec2 delta = target - view->getCenterMovingCard();
        driver().touchDown(start);
        for (int i = 1; i <= 10; ++i) driver().touchMove(start + delta * (static_cast<float>(i) / 10.f));
        // Checked with the finger still down: a place the group cannot go to offers no landing
        // slots. A front row of three has no room for four or five cards.
        EXPECT_TRUE(view->listTargetIndex.empty()) << r.name;
        driver().touchUp(start + delta);
        // No time passes between the release and these checks, so the cards must be back without a
        // slide.
        EXPECT_EQ(handCodes(), kHand) << r.name;
        EXPECT_TRUE(restingInSlots()) << r.name << ": put back at once";
    }
}

TEST_F(BinhTouchTest, DroppingAGroupOnItsOwnSlotsSortsItByRank) {
    // Middle row J 8 5 3 3.
    std::vector<int> hand = kHand;
    hand[3] = binhCode(11, 2);
    hand[4] = binhCode(8, 4);
    hand[5] = binhCode(5, 3);
    hand[6] = binhCode(3, 1);
    hand[7] = binhCode(3, 2);
    deal(hand);
    pick({3, 4, 5});
    // Lifted and put down again over the same slots.
    driver().touchDown(slotAt(4));
    // The short move out and back makes this a drag. Without it the touch would be a tap on a
    // picked card, which releases it.
    driver().touchMove(slotAt(4) + engine::Vec2(20.f, 0.f));
    driver().touchMove(slotAt(4));
    driver().touchUp(slotAt(4));
    driver().advance(0.2f);
    // The picked J 8 5 come back as 5 8 J, while the threes in slots 6 and 7 were not part of the
    // group.
    EXPECT_EQ(codesAt({3, 4, 5}), (std::vector<int>{binhCode(5, 3), binhCode(8, 4), binhCode(11, 2)}));
    EXPECT_TRUE(restingInSlots());
}

TEST_F(BinhTouchTest, ACardStillMovingCannotBePicked) {
    deal();
    // Calls the handler directly and lets no time pass, so the cards are still on their way when
    // the tap comes.
    view->onDoiChiClick(nullptr);
    tapSlot(3);
    EXPECT_TRUE(view->listPickIndex.empty());
    EXPECT_FALSE(view->btnDoiChi->isTouchEnabled()) << "no second swap while the rows move";
    driver().advance(0.35f);
    EXPECT_TRUE(view->btnDoiChi->isTouchEnabled());
    tapSlot(3);
    EXPECT_EQ(view->listPickIndex, std::vector<int>{3});
}

TEST_F(BinhTouchTest, RowSwapExchangesTheMiddleAndBackRows) {
    deal();
    ASSERT_TRUE(driver().tap(view->btnDoiChi.get()));
    driver().advance(0.25f);
    std::vector<int> want = kHand;
    // Slot 3 trades with 8, 4 with 9 and so on up to 7 with 12; the order within the rows stays.
    for (size_t i = 0; i < 5; ++i) std::swap(want[3 + i], want[8 + i]);
    EXPECT_EQ(handCodes(), want);
    EXPECT_TRUE(restingInSlots());
    EXPECT_FALSE(view->isAuto);
    // Pair of fours now in the middle over the pair of threes: the middle is foul.
    EXPECT_EQ(text(view->lblChi2.get()), "FOUL");
}

TEST_F(BinhTouchTest, AutomaticArrangementLeavesNoFoulAndKeepsTheCards) {
    deal();
    ASSERT_TRUE(driver().tap(view->btnXepBai.get()));
    driver().advance(0.25f);
    std::vector<int> after = handCodes(), all = kHand;
    std::sort(after.begin(), after.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(after, all);
    EXPECT_TRUE(restingInSlots());
    EXPECT_FALSE(view->isAuto);
    // Zero or less means that the first row does not beat the second. The two checks together give
    // front, middle and back in rising order, ties allowed.
    EXPECT_LE(BinhGameView::compareRank(me()->listCard1, me()->listCard2), 0);
    EXPECT_LE(BinhGameView::compareRank(me()->listCard2, me()->listCard3), 0);
    EXPECT_EQ(played("sounds/click.mp3"), 1u);
}

TEST_F(BinhTouchTest, ButtonsSendTheirRequests) {
    deal();
    ASSERT_TRUE(driver().tap(view->btnSoBai.get()));
    ASSERT_EQ(sent("fsc"), 1u);
    EXPECT_EQ(arrOf(lastSent("fsc")), kHand);
    EXPECT_FALSE(JsonUtil::getBool(lastSent("fsc"), "Auto"));
    // Sending the request does not close the panel. It closes when the server's echo names the
    // local player, so a lost or refused request leaves the hand open.
    EXPECT_TRUE(view->isSorting) << "the panel waits for the echo";
    msg(R"({"evt":"fsc","Name":"ann"})");
    EXPECT_FALSE(view->isSorting);
    ASSERT_TRUE(driver().tap(view->btnXepLai.get()));
    EXPECT_EQ(sent("ufsc"), 1u);
    EXPECT_EQ(lastSent("ufsc").MemberCount(), 1u) << "\"evt\" only";
}

TEST_F(BinhTouchTest, EchoesForTheLocalAndOtherSeats) {
    deal();
    // The ready and arranging pictures are kept in lists by seat slot, so the index is needed to
    // find bob's.
    const int bob = view->slotOf(seat("bob"));
    EXPECT_TRUE(view->listSpriteArranging[static_cast<size_t>(bob)]->isVisible());
    struct Row {
        std::string message;
        bool sorting;
        bool bobSubmitted;
    };
    // The rows build on each other: the second expects bob still submitted from the first, and the
    // third takes that back. A name that is not seated or not a text changes nothing.
    const Row rows[] = {
        {R"({"evt":"fsc","Name":"bob"})", true, true},
        {R"({"evt":"declare","Name":"bob"})", true, true},  // another seat's declare changes nothing
        {R"({"evt":"ufsc","Name":"bob"})", true, false},
        {R"({"evt":"fsc","Name":"nobody"})", true, false},
        {R"({"evt":"fsc","Name":7})", true, false},
        {R"({"evt":"declare","Name":"ann"})", false, false},
        {R"({"evt":"ufsc","Name":"ann"})", true, false},
        {R"({"evt":"fsc","Name":"ann"})", false, false},
    };
    for (const Row& r : rows) {
        msg(r.message);
        EXPECT_EQ(view->isSorting, r.sorting) << r.message;
        EXPECT_EQ(view->maskSortLayer->isVisible(), r.sorting) << r.message;
        EXPECT_EQ(view->btnXepLai->isVisible(), !r.sorting) << r.message;
        EXPECT_EQ(seat("bob")->isArranged, r.bobSubmitted) << r.message;
        EXPECT_EQ(view->listSpriteReady[static_cast<size_t>(bob)]->isVisible(), r.bobSubmitted) << r.message;
        EXPECT_EQ(view->listSpriteArranging[static_cast<size_t>(bob)]->isVisible(), !r.bobSubmitted) << r.message;
        // Lets the panel finish opening or closing before the next message.
        driver().advance(0.5f);
    }
    // The unknown name is logged once; the number 7 in place of a name does not add to that count.
    EXPECT_EQ(logCount("who is not seated"), 1u);
    // Closed by the echo, the cards fan out at the seat.
    driver().advance(0.5f);
    EXPECT_NEAR(me()->listCard[1]->getScale(), 0.6f, 1e-3f);
    EXPECT_EQ(me()->listCard[1]->getLocalZOrder(), 51);
}

TEST_F(BinhTouchTest, AnySequenceOfGesturesKeepsEveryCardInItsSlot) {
    deal();
    // The fixed seed repeats the same gestures, so the number in a failure message leads back to
    // the same step.
    std::mt19937 rng(42);
    // Picks a number from 0 to n - 1.
    auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<int> all = kHand;
    std::sort(all.begin(), all.end());
    int checked = 0;
    for (int g = 0; g < 150; ++g) {
        // Out of ten kinds, four are taps, four are drags, one is the row swap and one the
        // automatic arrangement.
        const int kind = any(10);
        if (kind < 4) {
            tapSlot(any(13));
        } else if (kind < 8) {
            // A drag of the picked group (or of one card) to anywhere on the panel.
            const engine::Vec2 from = slotAt(any(13));
            const engine::Vec2 to =
                slotAt(any(13)) + engine::Vec2(static_cast<float>(any(61) - 30), static_cast<float>(any(61) - 30));
            driver().touchDown(from);
            for (int i = 1; i <= 6; ++i) driver().touchMove(from + (to - from) * (static_cast<float>(i) / 6.f));
            // About one drag in five is cancelled instead of released; the cards have to find
            // their slots after that as well.
            if (any(5) == 0)
                driver().touchCancel(to);
            else
                driver().touchUp(to);
        } else if (kind == 8) {
            // Called directly, so the handler runs even when the button would not take a touch.
            view->onDoiChiClick(nullptr);
        } else {
            view->onXepBaiClick(nullptr);
        }
        // Sometimes the next gesture comes while cards still move.
        driver().advance(any(3) == 0 ? 0.05f : 0.3f);
        // After a drag or a button, a group that is still picked is left for a later round to
        // check. Taps go on to the checks with their picks in place.
        if (!view->listPickIndex.empty() && (kind >= 4)) continue;
        driver().advance(0.3f);
        ++checked;
        std::vector<int> now = handCodes();
        std::sort(now.begin(), now.end());
        ASSERT_EQ(now, all) << "gesture " << g;
        ASSERT_EQ(me()->listCard1.size() + me()->listCard2.size() + me()->listCard3.size(), 13u);
        for (int i = 0; i < 13; ++i) {
            Card* c = me()->listCard[static_cast<size_t>(i)].get();
            const bool picked =
                std::find(view->listPickIndex.begin(), view->listPickIndex.end(), i) != view->listPickIndex.end();
            ASSERT_NEAR(c->getPosition().distance(slotAt(i)), 0.f, 0.01f) << "gesture " << g << " card " << i;
            // A picked card still lies in its slot and differs in its z order, 400 instead of 370
            // plus the slot.
            ASSERT_EQ(c->getLocalZOrder(), picked ? 400 : 370 + i) << "gesture " << g << " card " << i;
        }
    }
    // Guards the test itself: if too many rounds took the early exit, the checks above would prove
    // little.
    EXPECT_GT(checked, 100);
}

TEST_F(BinhTouchTest, WithdrawEchoReopensThePanelAfterTheCountdownStopped) {
    deal(kHand, 10);
    msg(R"({"evt":"fsc","Name":"ann"})");
    driver().advance(6.f);
    // Six seconds after the submission the ring is hidden, so the withdrawal arrives with no
    // countdown on show.
    EXPECT_FALSE(view->progressTimeBinh->isVisible());
    msg(R"({"evt":"ufsc","Name":"ann"})");
    EXPECT_TRUE(view->isSorting);
    driver().advance(0.25f);
    EXPECT_TRUE(restingInSlots());
    // The reopened panel must take touches again, not just be visible.
    tapSlot(2);
    EXPECT_EQ(view->listPickIndex, std::vector<int>{2});
}

}  // namespace
