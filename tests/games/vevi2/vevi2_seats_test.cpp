// Joining and leaving the Vevi2 table, the back and change-table actions,
// the rule panel, and the round rebuilt after a rejoin or for a watcher.
#include "Vevi2TestFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "frontend/GameListView.h"
#include "table/BoxBetMoney.h"
#include "ui/DialogUtil.h"

namespace {

// Four seats leave places free at the table, so a join needs no one to go first.
const std::vector<std::string> kRing = {"ann", "bob", "cat", "dan"};

TEST_F(Vevi2Fixture, AJoinSeatsOnceAndKeepsTheBankerMarks) {
    openVevi2();
    seatRing(kRing);
    view->setInfoBanher("bob", 500000, 3, 400000, true);
    driver().advance(1.1f);
    msg(jtable("eve", 3000));
    // A second join message for a seated name updates that seat. The count stays at 4 + 1 = 5 and
    // the money is the later 4000, not 3000.
    msg(jtable("eve", 4000));
    EXPECT_EQ(view->players.size(), 5u);
    ASSERT_NE(seatOf("eve"), nullptr);
    EXPECT_EQ(seatOf("eve")->money, 4000);
    EXPECT_EQ(seatOf("eve")->level, 4);
    EXPECT_EQ(seatOf("eve")->userId, 77);
    // The slot of the banker is looked up again after the join, so the marks are checked against
    // the place he has now, not against one remembered from before.
    EXPECT_EQ(view->animBanker->getPosition(), view->betPos(slot("bob")));
    // The banker plate hangs 0.12 of the avatar's height below the seat position, 12 units for a
    // height of 100.
    EXPECT_EQ(view->bgBanker->getPosition(),
              view->seatPos(slot("bob")) - engine::Vec2(0.f, 0.12f * view->seatAvatarSize().height));
}

TEST_F(Vevi2Fixture, ALeaverWhoComesBackDuringTheRoundStays) {
    openVevi2();
    seatRing(kRing);
    // While the hand is not over a leaver is only noted in listPlayerLeave and keeps his seat. A
    // name that has no seat, such as "zed", is not noted, which is why the list holds one entry.
    view->isHandOver = false;
    view->handleLtable("cat", "", 0);
    view->handleLtable("zed", "", 0);
    EXPECT_EQ(view->listPlayerLeave.size(), 1u);
    // The return has to strike the name off the list, or preparing the next game would still
    // remove a player who is back.
    msg(jtable("cat", 5000));
    EXPECT_TRUE(view->listPlayerLeave.empty());
    view->setReadyGame(5);
    EXPECT_NE(seatOf("cat"), nullptr);
}

// A full table during a round: a newcomer takes the place of a seat that left
// this round (the leaver goes now, not at the round's end); with no leaver,
// no one is seated on a taken place.
TEST_F(Vevi2Fixture, ANewcomerAtAFullTableTakesTheLeaversPlace) {
    openVevi2();
    // The local player comes first and made-up names fill the remaining places, as many as
    // getViewPos() offers, so the test follows the table's size.
    std::vector<std::string> ring = {"ann"};
    while (ring.size() < view->getViewPos().size()) ring.push_back("s" + std::to_string(ring.size()));
    seatRing(ring);
    view->isHandOver = false;
    view->gameState = 1;
    // The slot is read while the leaver is still seated; afterwards his name no longer leads to
    // it.
    const int left = slot("s2");
    // With no leaver noted there is no place to give, so the first join must leave the table
    // unchanged.
    msg(jtable("eve", 3000));
    EXPECT_EQ(seatOf("eve"), nullptr);
    view->handleLtable("s2", "", 0);
    ASSERT_EQ(view->listPlayerLeave.size(), 1u);
    // The same message now succeeds. The leaver's seat is removed at once and his entry struck
    // off, so the number of players stays the same and a later clean-up finds nothing to remove.
    msg(jtable("eve", 3000));
    ASSERT_NE(seatOf("eve"), nullptr);
    EXPECT_EQ(seatOf("s2"), nullptr);
    EXPECT_TRUE(view->listPlayerLeave.empty());
    EXPECT_EQ(view->players.size(), ring.size());
    EXPECT_EQ(slot("eve"), left);
}

// The newcomer in a leaver's place shows none of what the leaver had there.
TEST_F(Vevi2Fixture, ANewcomerInALeaversPlaceShowsNoneOfHisBet) {
    openVevi2();
    std::vector<std::string> ring = {"ann"};
    while (ring.size() < view->getViewPos().size()) ring.push_back("s" + std::to_string(ring.size()));
    seatRing(ring);
    view->isHandOver = false;
    view->gameState = 1;
    view->datCuoc("s2", 4000, true);
    const int left = slot("s2");
    // A name without a seat could give a negative slot, and cast to size_t that would index far
    // outside the list.
    ASSERT_GE(left, 0);
    BoxBetMoney* box = view->listBoxBet[static_cast<size_t>(left)].get();
    ASSERT_NE(box, nullptr);
    // The bet must really be on the table before the change, or the empty box at the end would
    // prove nothing.
    ASSERT_EQ(box->getValue(), 4000);
    view->handleLtable("s2", "", 0);
    msg(jtable("eve", 3000));
    ASSERT_EQ(slot("eve"), left);
    // Bet boxes belong to slots and not to players. The newcomer gets the very box the leaver
    // used, so it has to be emptied and hidden when the place changes hands.
    EXPECT_EQ(box->getValue(), 0);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(Vevi2Fixture, ALeaveBetweenRoundsRemovesTheSeatAtOnce) {
    openVevi2();
    seatRing(kRing);
    view->setInfoBanher("bob", 500000, 3, 400000, true);
    driver().advance(1.1f);
    // Here the hand has not been marked as running, so the seat goes immediately and nothing is
    // put on the leave list.
    view->handleLtable("cat", "", 0);
    EXPECT_EQ(seatOf("cat"), nullptr);
    EXPECT_TRUE(view->listPlayerLeave.empty());
    // Removing a seat can shift the others, so the banker mark is compared with the place bob has
    // after the removal.
    EXPECT_EQ(view->animBanker->getPosition(), view->betPos(slot("bob")));
    view->handleLtable("zed", "", 0);
    // The unknown name takes no one away: four seats less cat leaves three.
    EXPECT_EQ(view->players.size(), 3u);
}

TEST_F(Vevi2Fixture, TheBankerIsWarnedBeforeLeaving) {
    openVevi2();
    seatRing(kRing);
    view->bankerName = "ann";
    view->gameState = 1;
    // Cancel only closes the menu.
    view->onBackClick(nullptr);
    ASSERT_FALSE(ui()->listDialog.empty());
    EXPECT_EQ(ui()->listDialog.back()->getMessage(), DispatchEnv::missing("vevi2_warning_leave"));
    EXPECT_EQ(ui()->listDialog.back()->getButtonCount(), 2);
    // The second button is Cancel and the first is Ok. After Cancel neither a message may be sent
    // nor a leave registered.
    ui()->listDialog.back()->onBtn2Click(nullptr);
    driver().step();
    EXPECT_EQ(sentCount("autoExit"), 0u);
    EXPECT_FALSE(view->isLeaveRegistered);
    // Ok asks to leave after the round.
    view->onBackClick(nullptr);
    ui()->listDialog.back()->onBtn1Click(nullptr);
    driver().step();
    EXPECT_EQ(sentCount("autoExit"), 1u);
    EXPECT_TRUE(view->isLeaveRegistered);
    EXPECT_TRUE(view->autoExitIcon->isVisible());
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("minidice_sign_leave_table"));
    // A watcher is never the banker: no dialog.
    const size_t dialogs = ui()->listDialog.size();
    // State 2 is that of a watcher. It outweighs the banker name, which is still "ann".
    view->gameState = 2;
    EXPECT_FALSE(view->isLocalBanker());
    view->onBackClick(nullptr);
    view->gameState = 0;
    // Without a local player the banker question must answer no and not follow the null pointer.
    view->myPlayer = nullptr;
    EXPECT_FALSE(view->isLocalBanker());
    view->onBackClick(nullptr);
    EXPECT_EQ(ui()->listDialog.size(), dialogs);
    // One request comes from the Ok button and one from each of the two clicks that showed no
    // dialog, which makes three.
    EXPECT_EQ(sentCount("autoExit"), 3u);
}

TEST_F(Vevi2Fixture, TheDialogActsOnlyWhileTheTableIsOpen) {
    openVevi2();
    seatRing(kRing);
    view->bankerName = "ann";
    view->onBackClick(nullptr);
    // The reference keeps the dialog alive after the screen is gone, so that its button can still
    // be pressed at a time when the callback has no table to act on.
    const engine::RefPtr<DialogUtil> dialog = ui()->listDialog.back();
    view->removeFromParent();
    ui()->gameView = nullptr;
    dialog->onBtn1Click(nullptr);
    driver().step();
    EXPECT_EQ(sentCount("autoExit"), 0u);
}

TEST_F(Vevi2Fixture, BackTwiceDuringARoundSignsAndUnsigns) {
    openVevi2();
    seatRing(kRing);
    view->gameState = 1;
    view->onBackClick(nullptr);
    EXPECT_TRUE(view->isLeaveRegistered);
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("minidice_sign_leave_table"));
    // The back button works as a switch: the second click takes the registration back. Both
    // directions send the same "autoExit" message, hence two in all.
    view->onBackClick(nullptr);
    EXPECT_FALSE(view->isLeaveRegistered);
    EXPECT_FALSE(view->autoExitIcon->isVisible());
    EXPECT_EQ(sentCount("autoExit"), 2u);
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("minidice_unsign_leave_table"));
    // Between rounds signing shows no toast.
    view->gameState = 0;
    // The last toast is still the one for signing off, so a toast for signing on would change this
    // text.
    const std::string before = DispatchEnv::toast();
    view->onBackClick(nullptr);
    EXPECT_EQ(DispatchEnv::toast(), before);
    EXPECT_FALSE(view->isLeaveAfterRound) << "the screen's own flag, not the base's";
}

TEST_F(Vevi2Fixture, AConfirmedLeaveClosesAfterThePresentationPause) {
    // Each case pairs the hands played with the pause before the screen closes: 0.2 s when none
    // was played, 4.5 s after at least one.
    const std::pair<int, float> cases[] = {{0, 0.2f}, {1, 4.5f}};
    for (const auto& [hands, pause] : cases) {
        SCOPED_TRACE(hands);
        env.openHome();
        openVevi2();
        seatRing(kRing);
        view->countHandPlayed = hands;
        // This pointer turns null when the screen is gone, so the checks below need not touch a
        // view that may no longer exist.
        const engine::TreePtr<Vevi2View> watched(view);
        view->leave();
        driver().advance(pause - 0.05f);
        EXPECT_NE(watched, nullptr);
        EXPECT_EQ(ui()->gameView.get(), view);
        // The second call comes 0.05 s before the end of the pause. If it began the pause anew,
        // the screen would still be there after the next 0.1 s.
        view->leave();  // a second confirmation changes nothing
        driver().advance(0.1f);
        EXPECT_EQ(watched, nullptr);
        EXPECT_EQ(ui()->gameView, nullptr);
    }
}

TEST_F(Vevi2Fixture, ALeaveDuringARoundWaitsForItsEndWithinABound) {
    env.openHome();
    openVevi2();
    seatRing(kRing);
    const engine::TreePtr<Vevi2View> watched(view);
    view->gameState = 1;
    view->leave();
    driver().advance(10.f);
    EXPECT_NE(watched, nullptr);
    // While a round runs the leave is tried again at short intervals: 30 or more tries in 10 s
    // means about a third of a second or less between them.
    EXPECT_GE(view->leaveRetries, 30);
    view->gameState = 0;
    // Enough time for one more try to see the ended round and for the 0.2 s pause that applies
    // when no hand was played.
    driver().advance(0.35f + 0.25f);
    EXPECT_EQ(watched, nullptr);

    // A round that never ends still lets the screen go.
    openVevi2();
    seatRing(kRing);
    const engine::TreePtr<Vevi2View> stuck(view);
    view->gameState = 1;
    view->leave();
    // The two advances bracket the upper limit on waiting: still open at 179 s, closed by 181 s.
    // Giving up is also written to the log.
    driver().advance(179.f);
    EXPECT_NE(stuck, nullptr);
    driver().advance(2.f);
    EXPECT_EQ(stuck, nullptr);
    EXPECT_GE(logCount("leave: the round did not end"), 1u);
}

TEST_F(Vevi2Fixture, ChangeTableIsRefusedWhileTheTableIsInPlay) {
    struct Case {
        const char* what;
        int state;
        bool open;
        bool leaving;
        bool refused;
    };
    // The first three rows each set a single reason for refusal, so each is shown to be enough
    // alone; the last row sets none.
    const Case cases[] = {{"round running", 1, false, false, true},
                          {"open table", 0, true, false, true},
                          {"leave registered", 0, false, true, true},
                          {"between rounds", 0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogSink::getInstance().clear();
        openVevi2();
        seatRing(kRing);
        view->gameState = c.state;
        view->isOpenTable = c.open;
        view->isLeaveRegistered = c.leaving;
        // A refused change finds the flag false and must leave it so; an accepted one finds it
        // true and must not clear it, since the leave that follows is part of the change.
        session()->isChangeTable = !c.refused;
        view->onDoiBanClick(nullptr);
        EXPECT_EQ(session()->isChangeTable, !c.refused);
        if (c.refused) {
            EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("txt_intable"));
            EXPECT_EQ(sentCount("autoExit"), 0u);
            // A refusal may not alter a leave that was registered earlier.
            EXPECT_EQ(view->isLeaveRegistered, c.leaving);
        } else {
            // An accepted change goes through the same leave request as the back button and
            // registers the leave.
            EXPECT_EQ(sentCount("autoExit"), 1u);
            EXPECT_TRUE(view->isLeaveRegistered);
        }
        view->removeFromParent();
    }
    // No table open: nothing.
    ui()->gameView = nullptr;
    session()->isChangeTable = true;
    openVevi2();
    ui()->gameView = nullptr;
    // A running round would normally be refused. With no table open the click must return before
    // it reaches that check, leaving both flag and state alone.
    view->gameState = 1;
    view->onDoiBanClick(nullptr);
    EXPECT_TRUE(session()->isChangeTable);
}

TEST_F(Vevi2Fixture, RulePanelIsBuiltOnceAndClosesOnTheBackdrop) {
    openVevi2();
    seatRing(kRing);
    view->showRule();
    ASSERT_NE(view->nodeRule, nullptr);
    engine::Node* first = view->nodeRule;
    // The panel opens at 0.8 of its size and grows to full size within 0.35 s, so the scale is
    // read before the clock moves.
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    driver().advance(0.35f);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getLocalZOrder(), 400);
    view->hideRule();
    driver().advance(0.35f);
    EXPECT_FALSE(first->isVisible());
    view->showRule();
    // Hiding keeps the node, and the second opening shows the same one again instead of building
    // another.
    EXPECT_EQ(view->nodeRule.get(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(Vevi2Fixture, RejoinCollectsTheLocalCodesAndPlaysOn) {
    openVevi2();
    seatRing(kRing);
    // Leftover codes from before the rejoin: the snapshot has to replace them, not add to them.
    view->listCardCode = {1, 2, 3};
    // Two entries are malformed on purpose: the text "bad" at index 2 and the card "x" at index 1
    // of cat's hand. Each is skipped with a log entry, and the valid entries around them are still
    // used.
    view->reconnectGame(doc(R"({"ArrP":[{"N":"bob","AGC":2000,"Arr":[0,0],"score":0,"rate":0,"cardType":""},
        {"N":"ann","AGC":1000,"Arr":[12,40],"score":5,"rate":1,"cardType":""},"bad",{"N":"cat","Arr":[3,"x"]}]})"));
    EXPECT_EQ(view->gameState, 1);
    EXPECT_TRUE(view->isDrawTime);
    EXPECT_TRUE(view->isReconnected);
    EXPECT_EQ(view->listCardCode, (std::vector<int>{12, 40}));
    EXPECT_GE(logCount("round entry 2 skipped"), 1u);
    EXPECT_GE(logCount("card 1 of cat skipped"), 1u);

    // A round with no entries still counts as running, but it holds no cards for the local player,
    // so his codes are cleared.
    view->reconnectGame(doc(R"({"ArrP":[]})"));
    EXPECT_EQ(view->gameState, 1);
    EXPECT_TRUE(view->listCardCode.empty());
    // A value that is not an array must be tolerated in the same way and leave the state as it
    // was.
    view->reconnectGame(doc(R"({"ArrP":7})"));
    EXPECT_EQ(view->gameState, 1);
}

// The bets a rebuilt round lists are on the table already: they show at
// once, also outside the bet phase (a rejoin or a watch mid-draw).
TEST_F(Vevi2Fixture, ARebuiltRoundShowsItsBetsOutsideTheBetPhase) {
    const char* const round = R"({"ArrP":[{"N":"bob","AGC":2000,"Arr":[0,0],"score":0,"rate":0,"cardType":""},
        {"N":"cat","AGC":0,"Arr":[0,0],"score":0,"rate":0,"cardType":""}]})";
    for (const bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watch" : "rejoin");
        openVevi2();
        seatRing(kRing);
        // With the bet phase closed, a bet arriving as an ordinary one might be held back until it
        // opens. The rebuilt bets must not take that path.
        view->isBetTime = false;
        // Money, log count and sound calls are noted or cleared after seating, so the checks below
        // measure the rebuild alone.
        const long long bobMoney = seatOf("bob")->money;
        const size_t givenUp = logCount("given up");
        engine::AudioEngine::getInstance()->clearCalls();
        if (watching)
            view->viewTable(doc(round));
        else
            view->reconnectGame(doc(round));
        BoxBetMoney* bob = view->listBoxBet[static_cast<size_t>(slot("bob"))].get();
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(bob->getValue(), 2000);
        EXPECT_EQ(view->listBoxBet[static_cast<size_t>(slot("cat"))]->getValue(), 0);
        EXPECT_EQ(seatOf("bob")->money, bobMoney) << "a bet the snapshot lists is paid already";
        EXPECT_EQ(engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT,
                                                                 "sounds/bet.mp3"),
                  0u)
            << "bets lying on the table make no bet sound";
        // A long wait, so that a bet still held back for a bet phase would have time to run out
        // and leave its log entry.
        driver().advance(31.f);
        EXPECT_EQ(bob->getValue(), 2000);
        EXPECT_EQ(logCount("given up"), givenUp) << "nothing waits for a bet phase";
    }
}

TEST_F(Vevi2Fixture, ARebuiltRoundKeepsTheOwnBetPanelUntilItListsTheOwnBet) {
    const struct {
        // The snapshot's amount for the local player decides: 0 means he may still bet and the
        // panel stays, 1000 means he has bet and it closes.
        long long ownBet;
        bool panelShown;
    } cases[] = {{0, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownBet);
        openVevi2();
        seatRing(kRing);
        view->isBetTime = true;
        view->bgBet->setVisible(true);
        view->reconnectGame(doc(R"({"ArrP":[{"N":"ann","AGC":)" + std::to_string(c.ownBet) +
                                R"(,"Arr":[0,0],"score":0,"rate":0,"cardType":""}]})"));
        EXPECT_EQ(view->bgBet->isVisible(), c.panelShown);
    }
}

TEST_F(Vevi2Fixture, WatchingRebuildsWithoutTakingASeatInTheRound) {
    openVevi2();
    seatRing(kRing);
    view->gameState = 2;
    view->listCardCode = {9};
    // The snapshot lists "ann" with cards, yet a watcher must not take them over: the codes stay
    // {9}, the state stays 2 and no rejoin is marked. Only the draw phase is taken from the round.
    view->viewTable(doc(R"({"ArrP":[{"N":"ann","AGC":1000,"Arr":[12,40],"score":5,"rate":1,"cardType":""}]})"));
    EXPECT_EQ(view->gameState, 2);
    EXPECT_TRUE(view->isDrawTime);
    EXPECT_FALSE(view->isReconnected);
    EXPECT_EQ(view->listCardCode, (std::vector<int>{9}));
}

}  // namespace
