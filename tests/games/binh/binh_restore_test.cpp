// The dispatcher: its table of events, messages it drops, the hold on
// "finish", and the table-state restore of a watcher and of a reconnect.
#include "table/PlayerView.h"
#include "BinhFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TreePtr.h"
#include "ui/UiCallLog.h"

namespace {

using BinhRestoreTest = BinhTest;

// Builds one seat of a round snapshot as JSON. "A" means the seat is still arranging, so a seat
// given false here is later expected to have isArranged true. The name is pasted in as it is and
// must hold no quotes. The default money of 100000 is relied on by the tests that work out a
// result without "AG".
std::string seatEntry(const std::string& name, bool arranging, const std::vector<int>& codes,
                      long long money = 100000) {
    std::string list;
    // The comma goes in front of each code but the first, so {1,2} gives 1,2 and an empty vector
    // leaves "Arr" as an empty array.
    for (int c : codes) list += (list.empty() ? "" : ",") + std::to_string(c);
    return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) + R"(,"FId":0,"Av":1,"VIP":0,"level":2,"A":)" +
           (arranging ? "true" : "false") + R"(,"Arr":[)" + list + "]}";
}

// Thirteen consecutive codes. The snapshot deals run(1), run(14) and run(27), that is 1 to 13, 14
// to 26 and 27 to 39, so no two seats share a code and a card's index gives its expected code.
std::vector<int> run(int from) {
    std::vector<int> out;
    for (int i = 0; i < 13; ++i) out.push_back(from + i);
    return out;
}

// A snapshot of ann, bob and cat with "T" and, when given, a result.
std::string snapshot(int t, const std::string& result = "", const std::string& extra = "") {
    // Only bob has finished arranging here. The tests for the submitted and arranging marks depend
    // on that difference between the seats.
    std::string body = R"({"M":1000,"Id":57,"Time":30,"T":)" + std::to_string(t) +
                       R"(,"bonusScore":[1,2],"instantWin":[3],"ArrP":[)" + seatEntry("ann", true, run(1)) + "," +
                       seatEntry("bob", false, run(14)) + "," + seatEntry("cat", true, run(27)) + "]" + extra;
    // The result is a JSON text held inside a JSON string, so its quotes are escaped here, before
    // withData wraps the whole snapshot. An empty result leaves the field out altogether, which is
    // how the tests ask for a round still being arranged.
    if (!result.empty()) body += R"(,"result":{"evt":"finish","data":")" + escaped(result) + "\"}";
    return body + "}";
}

// Two ways of having no table of this game: no view at all, and a plain GameView. Both must log
// the same error and drop the event. The log is not cleared in between, so the second count is 2.
TEST_F(BinhRestoreTest, DispatcherNeedsItsOwnTable) {
    GameUIManager::getInstance()->gameView = nullptr;
    msg(R"({"evt":"countdowntostart","data":"5"})");
    EXPECT_EQ(logCount("ERROR: GAME NULL IN PARSER BINH"), 1u);
    EXPECT_FALSE(view->bgTimeStart->isVisible());
    GameView* other = GameView::create();
    env.show(other);
    GameUIManager::getInstance()->gameView = other;
    msg(R"({"evt":"countdowntostart","data":"5"})");
    EXPECT_EQ(logCount("ERROR: GAME NULL IN PARSER BINH"), 2u);
    // The fixture's own table goes back into the manager before the other view leaves the scene,
    // so the manager does not refer to a removed view.
    GameUIManager::getInstance()->gameView = view;
    other->removeFromParent();
}

TEST_F(BinhRestoreTest, MalformedMessagesAreDroppedWithOneLogLine) {
    seats();
    // Each message breaks in a different place: unfinished JSON, an object where an array belongs,
    // a number where a text belongs, a name that is an array, null or absent, an amount given as
    // text, and a table that is not JSON.
    const std::string bad[] = {
        R"({"evt":"lc","data":"[1,2,","T":40})",
        R"({"evt":"lc","data":"{}","T":40})",
        R"({"evt":"finish","data":5})",
        R"({"evt":"fsc","Name":["ann"]})",
        R"({"evt":"ufsc"})",
        R"({"evt":"rtable","Name":null})",
        R"({"evt":"ltable"})",
        R"({"evt":"am","N":"bob","M":"lots"})",
        R"({"evt":"countdowntostart","data":5})",
        R"({"evt":"stable","data":"not json"})",
    };
    for (const std::string& m : bad) {
        // Clearing the log for each message makes the count of 1 belong to that message alone, so
        // one that logs twice or stays silent is caught.
        engine::LogSink::getInstance().clear();
        msg(m);
        EXPECT_EQ(logCount("dropped"), 1u) << m;
    }
    // None of the dropped messages may leave half of its work behind: the "lc" did not start a
    // round, the "am" did not touch bob's money, and the "finish" did not start its hold.
    EXPECT_EQ(view->gameState, 0);
    EXPECT_EQ(seat("bob")->money, 200000);
    EXPECT_FALSE(view->bgTimeStart->isVisible());
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    msg(R"({"evt":"nothing","Name":"bob"})");  // unknown: ignored
}

TEST_F(BinhRestoreTest, BadDataIsSkippedNeverACrash) {
    // Bad data inside a well-formed message is handled entry by entry here, unlike the messages of
    // the test above, which are dropped whole.
    seats();
    // Thirteen codes with a duplicate, a code outside the deck and a text.
    msg(withData("lc", R"([1,1,2,3,4,5,6,7,8,9,99,"x",-4,11,12])", R"(,"T":40)"));
    driver().advance(3.6f);
    // The list carries fifteen entries and the hand still holds 13 cards, so its size does not
    // follow the length of the list.
    EXPECT_EQ(me()->listCard.size(), 13u) << "never more than a hand";
    EXPECT_TRUE(view->isSorting);
    // The buttons and a card slot are used on this damaged hand, to show that it can still be
    // handled. The taps are asserted because the later steps mean little if the panel did not
    // react.
    ASSERT_TRUE(driver().tap(view->btnXepBai.get()));
    ASSERT_TRUE(driver().tap(view->btnDoiChi.get()));
    driver().advance(0.4f);
    tapSlot(10);
    // A finish entry for a player who left, one without a name, a row score of the wrong type.
    finish({entry("zoe", 100, 1, 1, 1), R"({"M":5})", entry("bob", -100, 1, 1, 1, {"cat:\"x\""}),
            R"({"N":"cat","hesochi1":"two","ArrCard":[1,2],"ArrWin":"none","MB":"big"})"});
    EXPECT_EQ(logCount("who is not seated"), 1u);
    // Several values qualify, among them the "x" in bob's win list and cat's "two" and "big", so
    // the count is a lower bound. The row score that could not be read counts as 0.
    EXPECT_GE(logCount("is not a number"), 2u);
    EXPECT_EQ(seat("cat")->binhRound.rowPoints[0], 0);
    // "ArrCard" is [1,2]: the first two cards take those codes and the third keeps code 0. A short
    // list must not run past its own end or disturb the rest of the hand.
    EXPECT_EQ(seat("cat")->listCard[1]->code, 2) << "\"ArrCard\" decodes into the cards present";
    EXPECT_EQ(seat("cat")->listCard[2]->code, 0);
    // Thirty seconds cover the whole result sequence. The hold being back at 0 shows that the bad
    // entries did not stop the sequence before its last step.
    driver().advance(30.f);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
}

TEST_F(BinhRestoreTest, LeavingStopsTheStartCountdownOnlyWhenOneSeatRemains) {
    struct Row {
        std::vector<std::string> seated;
        std::vector<std::string> leaving;
        bool running;
    };
    // From two seats one leaves and the countdown stops. From three one leaves, and from four two
    // leave, and in both cases two seats remain and the countdown goes on.
    for (const Row& r : {Row{{"ann", "bob"}, {"bob"}, false}, Row{{"ann", "bob", "cat"}, {"bob"}, true},
                         Row{{"ann", "bob", "cat", "dan"}, {"bob", "cat"}, true}}) {
        seats(r.seated);
        msg(R"({"evt":"countdowntostart","data":"9"})");
        for (const std::string& n : r.leaving) msg(R"({"evt":"ltable","Name":")" + n + R"("})");
        EXPECT_EQ(view->bgTimeStart->isVisible(), r.running) << r.seated.size() << " seated";
        // Just over one second gives a running countdown one tick, from 9 to 8. A stopped one must
        // still read 9, which shows that its timer has ended and that it was not merely hidden.
        driver().advance(1.05f);
        EXPECT_EQ(text(view->lblTimeStart.get()), r.running ? "8" : "9") << r.seated.size() << " seated";
    }
}

TEST_F(BinhRestoreTest, SnapshotsReplaceTheBonusLists) {
    seats({"ann", "bob"}, 1000, R"(,"bonusScore":[4,5,6],"instantWin":[7,8])");
    EXPECT_EQ(view->bonusScore, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(view->instantWin, (std::vector<int>{7, 8}));
    // A snapshot without the two lists empties them. Keeping the old ones would price this table's
    // hands with the bonuses of the table before.
    seats({"ann", "bob"});
    EXPECT_TRUE(view->bonusScore.empty());
    EXPECT_TRUE(view->instantWin.empty());
    msg(withData("ctable", R"({"M":1000,"Id":57,"Time":30,"ArrP":[)" + seatJson("ann", 1000) +
                               R"(],"bonusScore":[1,"x",3],"instantWin":[2]})"));
    // The unreadable entry is left out, not replaced by 0, so [1,"x",3] becomes two entries and
    // the 3 moves from index 2 to index 1.
    EXPECT_EQ(view->bonusScore, (std::vector<int>{1, 3})) << "entries of another type are skipped";
    EXPECT_EQ(view->instantWin, (std::vector<int>{2}));
}

TEST_F(BinhRestoreTest, WatcherWithoutResultSeesTheCardsAndTheCountdown) {
    // "zed" is not among the snapshot's seats, which together with "vtable" makes the local user a
    // watcher, game state 2.
    session()->user->username = "zed";
    msg(withData("vtable", snapshot(37)));
    ASSERT_EQ(view->gameState, 2);
    EXPECT_EQ(view->bonusScore, (std::vector<int>{1, 2}));
    EXPECT_FALSE(view->hasResult);
    for (const char* n : {"ann", "bob", "cat"}) {
        ASSERT_EQ(seat(n)->listCard.size(), 13u) << n;
        Card* c = seat(n)->listCard[4].get();
        EXPECT_EQ(c->getParent(), view) << n;
        EXPECT_FALSE(c->isShowingBack()) << n;
        EXPECT_EQ(seat(n)->listCard2.size(), 5u) << n;
    }
    // The flag is turned round on the way in: bob's "A" is false, so he counts as arranged and
    // shows the ready mark, while ann shows the arranging one.
    EXPECT_TRUE(seat("bob")->isArranged);
    EXPECT_FALSE(seat("ann")->isArranged);
    const int bob = view->slotOf(seat("bob")), ann = view->slotOf(seat("ann"));
    EXPECT_TRUE(view->listSpriteReady[static_cast<size_t>(bob)]->isVisible());
    EXPECT_TRUE(view->listSpriteArranging[static_cast<size_t>(ann)]->isVisible());
    // A watcher's countdown takes "T" as it is, 37. The reconnect test below expects 32 from the
    // same snapshot.
    EXPECT_FLOAT_EQ(view->timeBinh, 37.f);
    EXPECT_TRUE(view->progressTimeBinh->isVisible());
    // No text is configured for this key, so the toast shows the missing-key message. The key in
    // it is enough to tell which toast was raised.
    EXPECT_EQ(DispatchEnv::toast(), "Config key: txt_view_table is Missing");
    EXPECT_EQ(sent("ufsc"), 0u);
}

TEST_F(BinhRestoreTest, ReconnectWithoutResultCountsFromFiveLessAndAsksToReopen) {
    msg(withData("rjtable", snapshot(37)));
    EXPECT_EQ(view->gameState, 1);
    ASSERT_EQ(me(), seat("ann"));
    // "T" is 37 and a returning player gets 37 - 5 = 32 seconds.
    EXPECT_FLOAT_EQ(view->timeBinh, 32.f);
    // Reopening takes a round trip: the client sends "ufsc", and the arranging panel opens only
    // when the server echoes it with the player's name. Until then isSorting stays false.
    EXPECT_EQ(sent("ufsc"), 1u);
    EXPECT_FALSE(view->isAuto) << "the reopen request is the withdraw button's";
    EXPECT_EQ(DispatchEnv::toast(), "Config key: txt_reconnect_table is Missing");
    EXPECT_FALSE(view->isSorting) << "the panel waits for the server's answer";
    msg(R"({"evt":"ufsc","Name":"ann"})");
    EXPECT_TRUE(view->isSorting);
    // The cards need a moment to move to their places in the panel. Index 3 of run(1) is code 4,
    // so the order of the snapshot survives the move.
    driver().advance(0.25f);
    EXPECT_EQ(me()->listCard[3]->getPosition(), view->getPositionSortCard(3));
    EXPECT_EQ(me()->listCard[3]->code, 4);
}

TEST_F(BinhRestoreTest, ReconnectWithAResultShowsItAndWaitsForTheNextRound) {
    // After the name and the money change, entry takes the points of the three rows, the win list,
    // the foul flag and the number of the special hand. Here bob is foul and cat holds special
    // hand 13, which sets the marks checked below.
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {"bob:6"}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -900, -1, -2, -3, {}, true, 0, R"(,"AG":99100)") + "," +
                               entry("cat", 300, 0, 0, 0, {}, false, 13, R"(,"AG":100300)") + "]";
    msg(withData("rjtable", snapshot(37, result)));
    EXPECT_TRUE(view->hasResult);
    EXPECT_EQ(sent("ufsc"), 0u) << "no round to resume";
    EXPECT_FALSE(view->progressTimeBinh->isVisible());
    // Totals: each seat's rows and bonuses, plus the scores its win list names.
    EXPECT_EQ(seat("ann")->binhRound.total, 6 + 6);
    // ann's rows give 1 + 2 + 3 = 6 and her list takes 6 from bob, so she stands at 12. bob has -6
    // from his rows and loses the same 6, which makes -12.
    EXPECT_EQ(seat("bob")->binhRound.total, -6 - 6);
    EXPECT_EQ(seat("cat")->binhRound.total, 0);
    EXPECT_EQ(text(view->listLblPoint[0].get()), "+12");
    const int bob = view->slotOf(seat("bob")), cat = view->slotOf(seat("cat"));
    EXPECT_EQ(text(view->listLblPoint[static_cast<size_t>(bob)].get()), "-12");
    EXPECT_TRUE(view->listSpriteLung[static_cast<size_t>(bob)]->isVisible());
    EXPECT_TRUE(view->listSpriteSpecial[static_cast<size_t>(cat)]->isVisible());
    // bob's "A" is false in this snapshot too, so without a result he would carry the ready mark.
    // The result suppresses it.
    EXPECT_FALSE(view->listSpriteReady[static_cast<size_t>(bob)]->isVisible()) << "no submitted marks over a result";
    // The final cards, face up, from "ArrCard".
    EXPECT_EQ(seat("bob")->listCard[0]->code, kHand[0]);
    EXPECT_FALSE(seat("bob")->listCard[0]->isShowingBack());
    // Each seat's money runs from before the round to "AG".
    EXPECT_EQ(seat("ann")->money, 150600);
    EXPECT_EQ(seat("bob")->money, 99100);
    EXPECT_EQ(session()->user->ag, 150600);
    // The waiting toast every 2 s until the next start countdown.
    EXPECT_EQ(DispatchEnv::toast(), "Config key: txt_reconnect_table is Missing");
    driver().advance(2.05f);
    EXPECT_EQ(DispatchEnv::toast(), "Waiting");
    // A replacement toast carries the same text, so text alone cannot show that it is new. The
    // TreePtr turns null when its node leaves the tree, and the check after the next period uses
    // that.
    engine::TreePtr<engine::Node> first =
        engine::Director::getInstance()->getRunningScene()->getChildByTag(GameUIManager::kTagToast);
    driver().advance(2.0f);
    EXPECT_FALSE(first) << "a new toast replaced it";
    EXPECT_EQ(DispatchEnv::toast(), "Waiting");
    msg(R"({"evt":"countdowntostart","data":"5"})");
    engine::TreePtr<engine::Node> last =
        engine::Director::getInstance()->getRunningScene()->getChildByTag(GameUIManager::kTagToast);
    driver().advance(4.0f);
    EXPECT_TRUE(!last ||
                last == engine::Director::getInstance()->getRunningScene()->getChildByTag(GameUIManager::kTagToast))
        << "no toast after the countdown started";
    EXPECT_TRUE(seat("ann")->listCard.empty()) << "the countdown clears the last round's cards";
}

TEST_F(BinhRestoreTest, ARestoredResultWithoutTheMoneyAfterItRunsFromTheSeatsMoney) {
    // bob's entry carries no "AG": his money runs from the snapshot's 100000
    // by his change, as a settlement without "AG" does.
    const std::string result =
        "[" + entry("ann", 900, 1, 2, 3, {}, false, 0, R"(,"AG":150900)") + "," + entry("bob", -900, -1, -2, -3) + "]";
    msg(withData("rjtable", snapshot(37, result)));
    ASSERT_TRUE(view->hasResult);
    // "AG" wins over the change: 100000 + 900 would be 100900, but the seat takes 150900. Only
    // bob, who has no "AG", is settled by adding his change.
    EXPECT_EQ(seat("ann")->money, 150900);
    EXPECT_EQ(seat("bob")->money, 100000 - 900);
}

TEST_F(BinhRestoreTest, ADealWithoutAStartCountdownClearsTheRestoredResult) {
    // Back during the next round's start countdown: the snapshot shows the
    // last result, then the deal comes without a start countdown of its own.
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, true, 0, R"(,"AG":99400)") + "," +
                               entry("cat", 0, 0, 0, 0, {}, false, 13, R"(,"AG":100000)") + "]";
    msg(withData("rjtable", snapshot(37, result)));
    ASSERT_TRUE(view->listSpriteLung[static_cast<size_t>(view->slotOf(seat("bob")))]->isVisible());
    driver().advance(2.05f);
    ASSERT_EQ(DispatchEnv::toast(), "Waiting");
    deal();
    // Cards are counted among the table's children, not through the players' lists, because an old
    // card dropped from a list could still be drawn. Old and new hands together would give 78
    // instead of 39.
    size_t cards = 0;
    for (engine::Node* c : view->getChildren()) cards += dynamic_cast<Card*>(c) != nullptr ? 1 : 0;
    EXPECT_EQ(cards, 3u * 13u) << "the last round's cards leave with the deal";
    for (int i = 0; i < BinhGameView::kSlots; ++i) {
        EXPECT_FALSE(view->listBgPoint[static_cast<size_t>(i)]->isVisible()) << i;
        EXPECT_FALSE(view->listSpriteLung[static_cast<size_t>(i)]->isVisible()) << i;
        EXPECT_FALSE(view->listSpriteSpecial[static_cast<size_t>(i)]->isVisible()) << i;
    }
    // The toast already on screen is removed first, or its "Waiting" would be read as a new one.
    // The loop then samples every half second for 6 s, which spans three periods of the 2 s toast.
    engine::Director::getInstance()->getRunningScene()->removeChildByTag(GameUIManager::kTagToast);
    for (int i = 0; i < 12; ++i) {
        driver().advance(0.5f);
        EXPECT_NE(DispatchEnv::toast(), "Waiting") << "no waiting toast over the round being played";
    }
}

// A table snapshot, or a table of one's own, after a restored result: the
// seats are laid out afresh without their cards, and no total or mark of
// that result stays behind.
TEST_F(BinhRestoreTest, ATableSnapshotTakesTheShownResultAway) {
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, true, 0, R"(,"AG":99400)") + "," +
                               entry("cat", 0, 0, 0, 0, {}, false, 13, R"(,"AG":100000)") + "]";
    for (const char* evt : {"stable", "ctable"}) {
        SCOPED_TRACE(evt);
        msg(withData("rjtable", snapshot(37, result)));
        ASSERT_TRUE(view->listBgPoint[static_cast<size_t>(view->slotOf(seat("bob")))]->isVisible());
        // A "ctable" keeps seats that it does not name, so cat has to leave by message. ann and
        // bob then remain, which is the count of 2 checked after the loop. Leaving while a result
        // is shown must also leave nobody behind in leftPlayers.
        if (std::string(evt) == "ctable") msg(R"({"evt":"ltable","Name":"cat"})");
        msg(withData(evt, R"({"M":1000,"Id":37,"T":60,"ArrP":[{"N":"ann","AG":5000}]})"));
        EXPECT_EQ(seat("ann")->money, 5000);
        // Ten seconds give a step left over from the old result time to fire. Such a step would
        // write ann's old 150600 over the 5000 of the new snapshot, in the seat or in the number
        // it shows.
        driver().advance(10.0f);
        EXPECT_EQ(seat("ann")->money, 5000);
        EXPECT_EQ(seat("ann")->playerView->getShownMoney(), 5000);
        EXPECT_TRUE(view->leftPlayers.empty());
        for (Player* p : view->players) EXPECT_TRUE(p->listCard.empty()) << p->name;
        for (int i = 0; i < BinhGameView::kSlots; ++i) {
            EXPECT_FALSE(view->listBgPoint[static_cast<size_t>(i)]->isVisible()) << i;
            EXPECT_FALSE(view->listSpriteLung[static_cast<size_t>(i)]->isVisible()) << i;
            EXPECT_FALSE(view->listSpriteSpecial[static_cast<size_t>(i)]->isVisible()) << i;
        }
    }
    EXPECT_EQ(view->players.size(), 2u) << "a table of one's own keeps the seats the server has not taken away";
}

// A watcher's or a reconnect's snapshot after a restored result that has
// played out: the totals and marks of that result leave with it, and those
// of the new snapshot's result stand only at its seats' slots.
TEST_F(BinhRestoreTest, ARoundSnapshotAfterARestoredResultLeavesNoOldTotalBehind) {
    const std::string result = "[" + entry("ann", 600, 1, 2, 3, {}, false, 0, R"(,"AG":150600)") + "," +
                               entry("bob", -600, -1, -2, -3, {}, true, 0, R"(,"AG":99400)") + "," +
                               entry("cat", 0, 0, 0, 0, {}, false, 13, R"(,"AG":100000)") + "]";
    // The seat array is left open on purpose: each row below closes it after adding nothing,
    // another seat, or a result.
    const std::string bobAlone = R"({"M":1000,"Id":57,"Time":30,"T":20,"ArrP":[)" + seatEntry("bob", true, run(14));
    const std::string bobsResult = "[" + entry("bob", -600, -1, -2, -3, {}, true, 0, R"(,"AG":99400)") + "]";
    struct Row {
        const char* what;
        std::string next;
    };
    for (const Row& r : {Row{"a watcher's snapshot of a round", withData("vtable", bobAlone + "]}")},
                         Row{"a reconnect to a round", withData("rjtable", bobAlone + "," +
                                                                               seatEntry("ann", true, run(1)) + "]}")},
                         Row{"a watcher's snapshot with a result",
                             withData("vtable", bobAlone + R"(],"result":{"evt":"finish","data":")" +
                                                    escaped(bobsResult) + "\"}}")}}) {
        SCOPED_TRACE(r.what);
        // All rows share one fixture, so a table with ann alone is loaded first. Otherwise the
        // seats and marks of the row before would still be there.
        msg(withData("stable", R"({"M":1000,"Id":57,"T":60,"ArrP":[{"N":"ann","AG":5000}]})"));
        msg(withData("rjtable", snapshot(37, result)));
        ASSERT_TRUE(view->listBgPoint[static_cast<size_t>(view->slotOf(seat("cat")))]->isVisible());
        // The restored result plays out before the next snapshot comes, so the snapshot has to
        // take away marks that are at rest, with no running sequence left to clear them.
        driver().advance(6.0f);
        msg(r.next);
        ASSERT_EQ(seat("cat"), nullptr);
        // Works out which slots may show a total: none without a result, otherwise the slot of
        // each seated player except the watcher's own seat. In the last row that leaves bob's slot
        // alone.
        std::vector<bool> held(BinhGameView::kSlots, false);
        if (view->hasResult)
            for (Player* p : view->players)
                if (!(view->gameState == 2 && p == view->myPlayer) && view->slotOf(p) >= 0)
                    held[static_cast<size_t>(view->slotOf(p))] = true;
        for (int i = 0; i < BinhGameView::kSlots; ++i) {
            const size_t k = static_cast<size_t>(i);
            EXPECT_EQ(view->listBgPoint[k]->isVisible(), held[k]) << i;
            // Only cat held a special hand, and she is gone, so this mark must be off at every
            // slot. The foul mark is checked just at the slots without a total, because bob's new
            // result is foul as well.
            EXPECT_FALSE(view->listSpriteSpecial[k]->isVisible()) << i;
            if (!held[k]) {
                EXPECT_FALSE(view->listSpriteLung[k]->isVisible()) << i;
            }
        }
    }
}

TEST_F(BinhRestoreTest, WatcherWithAResultChangesNothingOfHisOwn) {
    session()->user->username = "zed";
    session()->user->ag = 7000;
    const std::string result = "[" + entry("ann", 600, 1, 1, 1, {}, false, 0, R"(,"AG":100600)") + "," +
                               entry("bob", -600, -1, -1, -1, {}, false, 0, R"(,"AG":99400)") + "]";
    msg(withData("vtable", snapshot(37, result)));
    EXPECT_TRUE(view->hasResult);
    EXPECT_FALSE(view->progressTimeBinh->isVisible()) << "no arranging countdown";
    // The watcher has a seat object but no entry in the result. His total stays 0, his slot gets
    // no badge and his balance of 7000 is untouched, while ann's seat is settled to her "AG" and
    // her rows add up to 3.
    EXPECT_EQ(view->myPlayer->binhRound.total, 0);
    EXPECT_FALSE(view->listBgPoint[0]->isVisible()) << "my own seat gets no total";
    EXPECT_EQ(session()->user->ag, 7000);
    EXPECT_EQ(seat("ann")->money, 100600);
    EXPECT_EQ(seat("ann")->binhRound.total, 3);
}

TEST_F(BinhRestoreTest, FinishHoldsLaterMessagesForFiftySeconds) {
    seats();
    deal();
    // A hold of 12.5 s is already running. Adding would give 62.5, so exactly 50 proves that the
    // old value is replaced.
    session()->listDelayEvt.front().timeDelay = 12.5f;
    finish({entry("ann", 100, 1, 1, 1)});
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 50.0f) << "replaced, not added to";
    // Held meanwhile: a start countdown and an echo.
    arrive(R"({"evt":"countdowntostart","data":"5"})");
    arrive(R"({"evt":"ufsc","Name":"ann"})");
    // At 17 s the end flow has not begun, and neither held message may have had an effect.
    driver().advance(17.0f);
    EXPECT_FALSE(view->bgTimeStart->isVisible());
    EXPECT_FALSE(view->isSorting);
    // Four comparing seats: the end flow at 17.5 s, the end of round 7 s later.
    driver().advance(8.0f);
    // Now 25 s have passed, just after 17.5 + 7 = 24.5. The hold is released by the end of the
    // round and does not wait for its 50 s.
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_TRUE(view->bgTimeStart->isVisible()) << "replayed once the round ended";
}

}  // namespace
