// Rounds interrupted: a reconnect, a leave or the screen's removal while a
// drag, the reveal or the settlement is under way, and a repeated "finish".
#include <algorithm>

#include "BinhFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

using BinhInterruptTest = BinhTest;

// One seat as the snapshot lists it, with thirteen consecutive card codes starting at from: 14
// gives 14 to 26. The name goes into the JSON unescaped, so it must hold no quote or backslash.
std::string arrSeat(const std::string& name, bool arranging, int from) {
    std::string list;
    for (int i = 0; i < 13; ++i) list += (list.empty() ? "" : ",") + std::to_string(from + i);
    return R"({"N":")" + name + R"(","AG":100000,"FId":0,"Av":1,"VIP":0,"level":2,"A":)" +
           (arranging ? "true" : "false") + R"(,"Arr":[)" + list + "]}";
}

// A snapshot of a running round with t as its T. The hands start at 1, 14, 27 and 40, so codes 1
// to 52 are dealt with no card twice. Bob is the one seat with A false.
std::string rejoin(int t) {
    return R"({"M":1000,"Id":57,"Time":30,"T":)" + std::to_string(t) + R"(,"ArrP":[)" + arrSeat("ann", true, 1) + "," +
           arrSeat("bob", false, 14) + "," + arrSeat("cat", true, 27) + "," + arrSeat("dan", true, 40) + "]}";
}

// The finger stays down from slot 0 while the snapshot replaces ann's cards, so the moves and the
// release that follow belong to a card of the old hand. They may not lose or double a card of the
// new one.
TEST_F(BinhInterruptTest, AReconnectDuringADragLeavesTheNewHandWhole) {
    seats();
    deal();
    dragSlot(0, 7, false);
    msg(withData("rjtable", rejoin(40)));
    msg(R"({"evt":"ufsc","Name":"ann"})");
    for (int i = 1; i <= 4; ++i) driver().touchMove(slotAt(7) + engine::Vec2(3.f * i, 0.f));
    driver().touchUp(slotAt(3));
    driver().advance(1.0f);
    ASSERT_EQ(me()->listCard.size(), 13u);
    std::vector<int> codes = handCodes();
    // Ann's snapshot hand is 1 to 13, so once sorted, position i holds i + 1. Sorting keeps the
    // order out of the check: a missing or doubled code breaks the sequence, a rearranged hand
    // does not.
    std::sort(codes.begin(), codes.end());
    for (int i = 0; i < 13; ++i) EXPECT_EQ(codes[static_cast<size_t>(i)], i + 1);
}

}  // namespace

TEST_F(BinhInterruptTest, AReconnectDuringTheResultKeepsTheRestoredRound) {
    // The passes share one screen, so each ends with a start countdown that brings the table back
    // to the state between rounds before the next deal.
    for (float after : {1.0f, 9.0f, 18.0f, 21.0f}) {
        SCOPED_TRACE(after);
        seats();
        deal();
        finish({entry("ann", 3000, 1, 1, 1, {"bob:3"}), entry("bob", -1000, -1, -1, -1), entry("cat", -1000, 0, 0, -1),
                entry("dan", -1000, 0, -1, 0)});
        driver().advance(after);
        msg(withData("rjtable", rejoin(40)));
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f) << "the result's hold ends with it";
        msg(R"({"evt":"ufsc","Name":"ann"})");
        // Thirty seconds give steps left over from the cut result time to fire on the new round.
        // The snapshot's T of 40 outlasts that wait, which is why the panel can still be open
        // afterwards.
        driver().advance(30.0f);
        EXPECT_EQ(view->gameState, 1) << "the restored round is still being played";
        EXPECT_EQ(me()->listCard.size(), 13u);
        EXPECT_EQ(seat("bob")->listCard.size(), 13u);
        EXPECT_TRUE(view->isSorting);
        msg(R"({"evt":"countdowntostart","data":"5"})");
        driver().advance(6.0f);
    }
}

TEST_F(BinhInterruptTest, RemovingTheScreenMidRoundLeavesNothingRunning) {
    // The wait in after is counted from the last message or touch before it. It also picks the
    // path: 1.0 stops inside the deal, 0 skips the result, and the larger values play one.
    const struct {
        const char* when;
        float after;
        bool dragging;
    } cases[] = {
        {"dealing", 1.0f, false}, {"dragging", 0.f, true}, {"revealing", 6.0f, false}, {"shooting", 18.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Each pass ends in TearDown, so from the second one on the screen has to be built here;
        // the first uses the one from the test framework.
        if (view == nullptr) SetUp();
        seats();
        // deal() returns with the panel already open, too late for this case, so "lc" is sent
        // directly and the screen goes one second in. The exact comparison works because both
        // sides are the same literal.
        if (c.after == 1.0f) {
            msg(withData("lc", codesJson(kHand), ",\"T\":60"));
        } else {
            deal();
        }
        if (c.dragging) dragSlot(0, 7, false);
        if (c.after > 1.0f) {
            finish({entry("ann", 3000, 1, 1, 1, {"bob:3", "cat:2"}), entry("bob", -1000, -1, -1, -1),
                    entry("cat", -1000, 0, 0, -1), entry("dan", -1000, 0, -1, 0, {"bob:1"})});
        }
        driver().advance(c.after);
        const engine::Vec2 to = slotAt(3);
        TearDown();
        // In the dragging case these belong to a touch that began on the removed screen. The
        // minute after them lets leftover scheduled steps come due; the test passes if nothing
        // crashes.
        driver().touchMove(to);
        driver().touchUp(to);
        driver().advance(60.0f);
    }
    // Leaves a screen for the framework's own TearDown, which still runs after the body.
    SetUp();
}

// Ann, cat and dan each have a shot at bob in this result, so once he leaves, steps still to come
// point at a seat that is gone. Passing over them must not stop the sequence, or the hold would
// not end.
TEST_F(BinhInterruptTest, ASeatLeavingMidSettlementIsSkipped) {
    for (float after : {0.5f, 9.0f, 17.6f, 18.5f, 20.0f}) {
        SCOPED_TRACE(after);
        seats();
        deal();
        finish({entry("ann", 3000, 1, 1, 1, {"bob:3", "cat:2"}), entry("bob", -1000, -1, -1, -1),
                entry("cat", -1000, 0, 0, -1, {"bob:2"}), entry("dan", -1000, 0, -1, 0, {"bob:1"})});
        driver().advance(after);
        msg(R"({"evt":"ltable","Name":"bob"})");
        driver().advance(40.0f);
        EXPECT_EQ(seat("bob"), nullptr);
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f) << "the hold ends";
    }
}

TEST_F(BinhInterruptTest, ARepeatedFinishPlaysOneSequenceAndEndsTheHoldOnce) {
    const std::vector<std::string> result = {entry("ann", 3000, 1, 1, 1, {"bob:3"}), entry("bob", -1000, -1, -1, -1),
                                             entry("cat", -1000, 0, 0, -1), entry("dan", -1000, 0, -1, 0)};
    // Seconds after the first "finish" that the second one comes: before the
    // rows, between a shot and its bomb, between the bomb and its score move.
    for (float again : {0.f, 5.0f, 18.2f, 18.7f, 19.5f}) {
        SCOPED_TRACE(again);
        seats();
        deal();
        finish(result);
        driver().advance(again);
        finish(result);
        // The repeat leaves the full 50 seconds in the hold. That is an upper limit: the finished
        // sequence sets it to zero earlier, 27 seconds after the repeat at the latest.
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 50.0f);
        driver().advance(24.0f);
        // Ann's rows give 1 + 1 + 1 and the shot at bob 3 more, making 6; bob mirrors it with -3 -
        // 3. Playing everything twice would give 12, and adding M twice would leave 206000 instead
        // of 203000.
        EXPECT_EQ(seat("ann")->binhRound.total, 6) << "the rows and one shot at bob, once";
        EXPECT_EQ(seat("bob")->binhRound.total, -6);
        EXPECT_EQ(seat("ann")->money, 203000);
        driver().advance(3.0f);
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    }
}

TEST_F(BinhInterruptTest, RepeatedSnapshotsWithAResultKeepOneWaitingToast) {
    seats();
    // After the three row points, entry() takes the shots, the foul flag, the special hand and raw
    // JSON to append. The first three are left empty here so that AG can be added.
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, false, 0, R"(,"AG":99400)") + "]";
    // The result travels as a string inside the snapshot, so its quotes are escaped; otherwise the
    // first one would end the string and break the message.
    const std::string snap = R"({"M":1000,"Id":57,"Time":30,"T":37,"ArrP":[)" + arrSeat("ann", false, 1) + "," +
                             arrSeat("bob", false, 14) + R"(],"result":{"evt":"finish","data":")" + escaped(result) +
                             "\"}}";
    msg(withData("rjtable", snap));
    driver().advance(3.0f);
    // The baseline is taken with the first snapshot's toast already running. One more toast per
    // snapshot would raise the count by five in the loop below.
    const size_t once = view->getNumberOfRunningActions();
    for (int i = 0; i < 5; ++i) {
        msg(withData(i % 2 ? "vtable" : "rjtable", snap));
        driver().advance(3.0f);
    }
    EXPECT_EQ(view->getNumberOfRunningActions(), once) << "one repeating toast, however many snapshots";
}

TEST_F(BinhInterruptTest, ADragCutByTheResultMovesNoCard) {
    const struct {
        const char* what;
        bool release;
    } cases[] = {{"let go after the result", true}, {"still held", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        deal();
        dragSlot(0, 7, false);
        const engine::Vec2 held = slotAt(7);
        finish({entry("ann", 3000, 1, 1, 1), entry("bob", -1000, -1, -1, -1), entry("cat", -1000, 0, 0, -1),
                entry("dan", -1000, 0, -1, 0)});
        driver().advance(0.5f);
        // Moves the finger 20 to 80 units upwards after the result has come. A drag that was still
        // live would carry its card along and fail the position check.
        for (int i = 1; i <= 4; ++i) driver().touchMove(held + engine::Vec2(0.f, 20.f * i));
        if (c.release) driver().touchUp(slotAt(4));
        driver().advance(0.5f);
        const engine::Vec2 anchor = view->seatAnchor(me());
        for (size_t n = 0; n < me()->listCard.size(); ++n)
            EXPECT_EQ(me()->listCard[n]->getPosition(), view->getPositionThisPlayerCard(static_cast<int>(n), anchor))
                << "card " << n;
        if (!c.release) driver().touchUp(slotAt(4));
        driver().advance(40.0f);
    }
}

TEST_F(BinhInterruptTest, BadDealsAreArrangedSubmittedAndRevealedWithoutACrash) {
    std::vector<int> duplicate = kHand;
    duplicate[12] = duplicate[0];
    std::vector<int> outside = kHand;
    outside[2] = 0;
    outside[5] = 53;
    outside[9] = -7;
    std::vector<int> fourteen = kHand;
    fourteen.push_back(52);
    const std::vector<int> twelve(kHand.begin(), kHand.begin() + 12);
    const struct {
        const char* what;
        std::vector<int> codes;
    } cases[] = {{"a duplicate", duplicate},
                 {"codes off the deck", outside},
                 {"fourteen", fourteen},
                 {"twelve", twelve},
                 {"none", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        deal(c.codes, 12);
        // The handlers get no sender, and the taps and drags use fixed slots whatever was dealt.
        // With twelve cards the last index is 11, so the drag to slot 12 aims at a place without a
        // card.
        view->onXepBaiClick(nullptr);
        view->onDoiChiClick(nullptr);
        driver().advance(0.5f);
        tapSlot(1);
        dragSlot(0, 12);
        driver().advance(0.5f);
        tapSlot(2);
        dragSlot(2, 3);
        driver().advance(10.0f);  // the countdown ends and submits
        // An upper bound and not an equality: fourteen codes must be cut to the thirteen slots,
        // while a short deal may stay short.
        EXPECT_LE(me()->listCard.size(), 13u);
        std::string wrong = entry("ann", 3000, 1, 1, 1, {"bob:2"});
        const std::string codes = codesJson(c.codes);
        const size_t at = wrong.find("\"ArrCard\":");
        // Replaces the card list written by entry() from its key through the first closing
        // bracket, which ends a flat array. Were the key absent, find would return npos and
        // replace would throw.
        wrong.replace(at, wrong.find(']', at) + 1 - at, "\"ArrCard\":" + codes);
        finish({wrong, entry("bob", -1000, -1, -1, -1), entry("cat", -1000, 0, 0, -1), entry("dan", -1000, 0, -1, 0)});
        driver().advance(30.0f);
        msg(R"({"evt":"countdowntostart","data":"3"})");
        driver().advance(4.0f);
    }
}

TEST_F(BinhInterruptTest, ADroppedFinishLeavesNoHold) {
    // The data text is spliced in after evt as a raw member, so the cases reach from a string that
    // does not parse, through wrong types, to no data member at all.
    const struct {
        const char* what;
        std::string data;
    } cases[] = {{"not JSON", "\"data\":\"[{oops\""},
                 {"an object", "\"data\":\"{}\""},
                 {"a number", "\"data\":7"},
                 {"missing", "\"x\":1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        deal();
        arrive(std::string(R"({"evt":"finish",)") + c.data + "}");
        driver().advance(0.2f);
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
        arrive(R"({"evt":"ufsc","Name":"bob"})");
        driver().advance(0.3f);
        EXPECT_TRUE(view->listSpriteArranging[static_cast<size_t>(view->slotOf(seat("bob")))]->isVisible())
            << "the next message is not held";
    }
}

TEST_F(BinhInterruptTest, ADroppedFinishDuringAResultKeepsThatResultsHold) {
    seats();
    deal();
    arrive(withData("finish", "[" + entry("ann", 100, 1, 1, 1) + "]"));
    driver().advance(5.0f);
    arrive(R"({"evt":"finish","data":"nonsense"})");
    // Queued behind the running result. Ten seconds in it must still be waiting; had the bad
    // finish cleared the hold, the start countdown would already be visible. By thirty seconds the
    // message has been delivered.
    arrive(R"({"evt":"countdowntostart","data":"5"})");
    driver().advance(5.0f);
    EXPECT_FALSE(view->bgTimeStart->isVisible()) << "still held by the result playing";
    driver().advance(20.0f);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_TRUE(view->bgTimeStart->isVisible());
}

TEST_F(BinhInterruptTest, AReconnectIntoAFinishedRoundEndsTheArranging) {
    seats();
    deal();
    // The precondition: without an open panel, the checks that it closes would pass for no reason.
    ASSERT_TRUE(view->isSorting);
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, false, 0, R"(,"AG":99400)") + "]";
    const std::string snap = R"({"M":1000,"Id":57,"Time":30,"T":37,"ArrP":[)" + arrSeat("ann", false, 1) + "," +
                             arrSeat("bob", false, 14) + R"(],"result":{"evt":"finish","data":")" + escaped(result) +
                             "\"}}";
    msg(withData("rjtable", snap));
    EXPECT_FALSE(view->progressTimeBinh->isVisible()) << "no arranging countdown over a result";
    EXPECT_FALSE(view->isSorting) << "the panel closed";
    EXPECT_FALSE(shown(view->btnSoBai.get()));
    EXPECT_FALSE(shown(view->btnXepLai.get()));
    driver().advance(60.0f);
    EXPECT_EQ(sent("fsc"), 0u) << "nothing submitted for a round that is over";
    EXPECT_EQ(sent("declare"), 0u);
}

TEST_F(BinhInterruptTest, ExtremeAmountsSaturate) {
    const long long kMax = 9223372036854775807LL;
    // The lowest values are written as minus the maximum minus one, because the positive number
    // does not fit the type before the minus applies. Three rows of 2147483647 already make
    // 6442450941, past a 32-bit int.
    const struct {
        const char* what;
        long long m;
        int points;
        const char* score;
        long long want;
        long long other;
    } cases[] = {{"the largest gain", kMax, 2147483647, "2147483647", kMax, -kMax - 1},
                 {"the largest loss", -kMax - 1, -2147483647 - 1, "-2147483648", 0, kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        deal();
        finish({entry("ann", c.m, c.points, c.points, c.points, {std::string("bob:") + c.score}),
                entry("bob", c.other, c.points, c.points, c.points, {std::string("ann:") + c.score}),
                entry("cat", 0, 0, 0, 0), entry("dan", 0, 0, 0, 0)});
        driver().advance(35.0f);
        // A want of 0 marks the case where ann's money is not compared. In the gain case a
        // positive balance plus M passes the int64 maximum, so that maximum is expected.
        if (c.want != 0) {
            EXPECT_EQ(seat("ann")->money, c.want) << "the money plus M, held at the int64 end";
        }
        msg(R"({"evt":"countdowntostart","data":"2"})");
        driver().advance(3.0f);
    }
}

TEST_F(BinhInterruptTest, TheCardsOfASeatThatLeftGoWithTheNextStartCountdown) {
    // Counts Card nodes among the view's direct children instead of asking the seats, because the
    // cards of a seat that has left can still be on the table with no player to find them through.
    auto cardsOnTable = [this] {
        size_t n = 0;
        for (engine::Node* c : view->getChildren()) n += dynamic_cast<Card*>(c) != nullptr ? 1 : 0;
        return n;
    };
    seats();
    deal();
    msg(R"({"evt":"ltable","Name":"bob"})");
    finish({entry("ann", 3000, 1, 1, 1), entry("bob", -1000, -1, -1, -1), entry("cat", -1000, 0, 0, -1),
            entry("dan", -1000, 0, -1, 0)});
    driver().advance(30.0f);
    msg(R"({"evt":"countdowntostart","data":"5"})");
    EXPECT_EQ(cardsOnTable(), 0u) << "the last round's cards leave the table, the left seat's too";
}

TEST_F(BinhInterruptTest, TheDealsLateStepsEndWithTheRoundTheyBelongTo) {
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, false, 0, R"(,"AG":99400)") + "]";
    const std::string over = R"({"M":1000,"Id":57,"Time":30,"T":37,"ArrP":[)" + arrSeat("ann", false, 1) + "," +
                             arrSeat("bob", false, 14) + R"(],"result":{"evt":"finish","data":")" + escaped(result) +
                             "\"}}";
    // Each comes before the deal has opened the panel (3.2 s after "lc").
    const struct {
        const char* what;
        std::string message;
        bool reopensOnEcho;
    } cases[] = {
        {"the result",
         withData("finish", "[" + entry("ann", 3000, 1, 1, 1) + "," + entry("bob", -1000, -1, -1, -1) + "]"), false},
        {"a reconnect into the finished round", withData("rjtable", over), false},
        {"a reconnect into the running round", withData("rjtable", rejoin(20)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seats();
        engine::LogSink::getInstance().clear();
        msg(withData("lc", codesJson(kHand), ",\"T\":60"));
        driver().advance(1.0f);
        msg(c.message);
        // Brings the clock to five seconds after "lc", past the moment at which the interrupted
        // deal would have opened its panel.
        driver().advance(4.0f);
        EXPECT_FALSE(view->isSorting) << "the old deal opens no panel";
        for (Player* p : {me(), seat("bob")})
            for (const auto& card : p->listCard)
                EXPECT_TRUE(shown(card.get())) << p->name << "'s cards are on the table";
        if (c.reopensOnEcho) {
            // T was 20 and about 11 are left four seconds later, so the panel's time starts near
            // 15, five below T. A countdown from the old deal's T of 60 would be far higher.
            EXPECT_NEAR(view->timeBinh, 11.f, 0.5f) << "the snapshot's countdown stands";
            msg(R"({"evt":"ufsc","Name":"ann"})");
            EXPECT_TRUE(view->isSorting);
        }
        driver().advance(60.0f);
        if (!c.reopensOnEcho) {
            EXPECT_EQ(sent("fsc"), 0u) << "nothing submitted for a round that is over";
            EXPECT_EQ(sent("declare"), 0u);
        }
        msg(R"({"evt":"countdowntostart","data":"2"})");
        driver().advance(3.0f);
    }
}

TEST_F(BinhInterruptTest, AReconnectIntoTheNextRoundClearsTheResultStillOnScreen) {
    // Seconds after "finish": the special overlay and the foul mark, then a
    // row step with its totals still to land.
    for (float after : {3.0f, 5.0f}) {
        SCOPED_TRACE(after);
        seats();
        deal();
        finish({entry("ann", 3000, 1, 1, 1), entry("bob", -1000, -1, -1, -1, {}, true),
                entry("cat", 2000, 0, 0, 0, {"ann:3", "dan:3"}, false, 14), entry("dan", -1000, 0, -1, 0)});
        driver().advance(after);
        msg(withData("rjtable", rejoin(40)));
        msg(R"({"evt":"ufsc","Name":"ann"})");
        // Two seconds let steps still pending from the old result land, if they survived the
        // snapshot.
        driver().advance(2.0f);
        ASSERT_TRUE(view->isSorting);
        EXPECT_EQ(driver().findByName("binh.specialOverlay", view), nullptr) << "no overlay over the arranging";
        // Looks at every slot and not just those of bob and cat, since a late row step could light
        // a total at another seat.
        for (int i = 0; i < BinhGameView::kSlots; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(shown(view->listBgPoint[static_cast<size_t>(i)].get())) << "no total of the last round";
            EXPECT_FALSE(shown(view->listSpriteLung[static_cast<size_t>(i)].get()));
            EXPECT_FALSE(shown(view->listSpriteSpecial[static_cast<size_t>(i)].get()));
            EXPECT_FALSE(shown(view->listSpriteChi3[static_cast<size_t>(i)].get()));
        }
        msg(R"({"evt":"countdowntostart","data":"2"})");
        driver().advance(3.0f);
    }
}

TEST_F(BinhInterruptTest, ASeatGoneFromTheSnapshotTakesItsCardsWithIt) {
    auto cardsOnTable = [this] {
        size_t n = 0;
        for (engine::Node* c : view->getChildren()) n += dynamic_cast<Card*>(c) != nullptr ? 1 : 0;
        return n;
    };
    // Bob is missing from ArrP and no "ltable" is sent, so his absence here is the sole sign that
    // he left.
    const std::string without = R"({"M":1000,"Id":57,"Time":30,"T":40,"ArrP":[)" + arrSeat("ann", true, 1) + "," +
                                arrSeat("cat", true, 27) + "," + arrSeat("dan", true, 40) + "]}";
    for (const char* evt : {"rjtable", "vtable"}) {
        SCOPED_TRACE(evt);
        seats();
        deal();
        ASSERT_EQ(cardsOnTable(), 52u);
        msg(withData(evt, without));
        EXPECT_EQ(seat("bob"), nullptr);
        // Four hands of thirteen made 52. After "rjtable" the three listed seats account for 39;
        // after "vtable" two hands, 26 cards, are expected.
        EXPECT_EQ(cardsOnTable(), std::string(evt) == "rjtable" ? 39u : 26u) << "bob left while we were away";
        msg(R"({"evt":"countdowntostart","data":"2"})");
        EXPECT_EQ(cardsOnTable(), 0u);
        driver().advance(3.0f);
    }
}
