// The shared table events through the router: snapshots, joins, hosts,
// leaving players, money from the server, the end of a round, bad input.
#include "TestTableView.h"
#include "core/DELAYEVT.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhJsonParser.h"
#include "games/bohn/BohnJsonParser.h"
#include "games/boogyi/HandlerBoogyiData.h"
#include "games/pokdeng/HandlerPokdengData.h"
#include "games/show/ShowJson.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/veviplus/VeviPlusJsonParse.h"
#include "platform/Util.h"

namespace {

TEST_F(TableTest, StakeTextByGame) {
    struct Row {
        int game;
        long long stake;
        const char* text;
    };
    // Thousands and millions are cut, not rounded: 999999 shows 999K and 2500000 shows 2M. Below
    // 1000 the figure is shown as it is.
    const std::vector<Row> rows = {
        {8802, 999, "ID:   12      Bet:  999"},      {8802, 1000, "ID:   12      Bet:  1K"},
        {8802, 999999, "ID:   12      Bet:  999K"}, {8802, 1000000, "ID:   12      Bet:  1M"},
        {8802, 2500000, "ID:   12      Bet:  2M"},  {8807, 5000, "Table:  12     Stake: 5K"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stake);
        open(r.game);
        table->setGameConfig(r.stake, 12, 15);
        EXPECT_EQ(table->lbTableInfo->getString(), r.text);
        // The stake and table id are also copied to the session, which the leave record later
        // reports.
        EXPECT_EQ(session()->curStake, r.stake);
        EXPECT_EQ(session()->curTableId, 12);
        table->removeFromParent();
    }
}

TEST_F(TableTest, AvatarRuleOfASeatEntry) {
    open(8802);
    // The four seats cover the choices. Without an "FId" the "Av" picture is used. With one, "Av"
    // values 999 and 0 give way to the account picture, while an ordinary number such as 7 wins
    // over it.
    event(snapshot("stable", {seat("me", 1, R"(,"FId":0,"Av":5)"), seat("a", 1, R"(,"FId":123,"Av":999)"),
                              seat("b", 1, R"(,"FId":123,"Av":0)"), seat("c", 1, R"(,"FId":123,"Av":7)")}));
    EXPECT_EQ(table->getPlayer("me")->avatarUrl, Util::buildAvatar(5));
    EXPECT_EQ(table->getPlayer("a")->avatarUrl, Util::buildFBAvatar("123"));
    EXPECT_EQ(table->getPlayer("b")->avatarUrl, Util::buildFBAvatar("123"));
    EXPECT_EQ(table->getPlayer("c")->avatarUrl, Util::buildAvatar(7));
}

TEST_F(TableTest, SnapshotSeatsInServerOrderWithTheFirstAsHost) {
    open(8802);
    // Set to a running round so that the snapshot's reset to 0 can be seen.
    table->gameState = 1;
    event(snapshot("stable", {seat("a", 300, R"(,"VIP":2,"level":9,"isStart":true,"sIP":"1.2.3.4","id":77)"),
                              seat("me", 500)},
                   2000, 31));
    ASSERT_EQ(table->players.size(), 2u);
    EXPECT_EQ(table->players[0]->name, "a");
    // The local seat is found by the user's name, not by its place in the list; here it is second.
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));
    EXPECT_EQ(table->gameState, 0);
    EXPECT_EQ(table->stake, 2000);
    EXPECT_EQ(table->tableId, 31);
    EXPECT_EQ(table->timeTurn, 15);
    Player* a = table->getPlayer("a");
    EXPECT_EQ(a->money, 300);
    EXPECT_EQ(a->vip, 2);
    EXPECT_EQ(a->level, 9);
    EXPECT_EQ(a->ipAddress, "1.2.3.4");
    EXPECT_EQ(a->userId, 77);
    // Pokdeng has no host: the first seat is asked and stays a guest.
    EXPECT_FALSE(a->isHost);
    table->removeFromParent();
    // In a game with a host the first seat listed takes the role and counts as ready at once, even
    // when it is not the local one.
    open(8044);
    event(snapshot("stable", {seat("a"), seat("me")}));
    EXPECT_TRUE(table->getPlayer("a")->isHost);
    EXPECT_TRUE(table->getPlayer("a")->isReady);
    EXPECT_FALSE(table->getPlayer("me")->isHost);
}

TEST_F(TableTest, JoinOfASeatedNameUpdatesItInPlace) {
    open(8802);
    sit({"me", "a"});
    PlayerView* view = viewOf("a");
    const size_t children = table->getChildrenCount();
    event(R"({"evt":"jtable","data":")" + escaped(seat("a", 4321)) + R"("})");
    // The same join is sent twice because a repeat must change nothing: no second seat, no second
    // view and no extra child on the table.
    event(R"({"evt":"jtable","data":")" + escaped(seat("a", 4321)) + R"("})");
    EXPECT_EQ(table->players.size(), 2u);
    EXPECT_EQ(table->players[1]->name, "a");
    EXPECT_EQ(viewOf("a"), view);
    EXPECT_EQ(table->getChildrenCount(), children);
    EXPECT_EQ(table->getPlayer("a")->money, 4321);
    // A name not yet seated does add a seat, with its view attached to the table.
    event(R"({"evt":"jtable","data":")" + escaped(seat("b")) + R"("})");
    EXPECT_EQ(table->players.size(), 3u);
    EXPECT_EQ(viewOf("b")->getParent(), table);
}

// More seats than the ring has slots: no crash, the table seats as many as
// it has places and the overflow is logged.
TEST_F(TableTest, SeatsBeyondTheRingAreLogged) {
    open(8810);
    std::vector<std::string> seats = {seat("me")};
    for (int i = 0; i < 40; ++i) seats.push_back(seat("p" + std::to_string(i)));
    engine::LogSink::getInstance().clear();
    event(snapshot("stable", seats));
    EXPECT_EQ(table->players.size(), table->getViewPos().size());
    // The local seat takes one place, so of the other 40 names the ring's size less one fit, and
    // each remaining name gives one log line. With six places, five would fit and 35 be logged.
    EXPECT_EQ(logCount("places ignored"), 40u - (table->getViewPos().size() - 1));
}

// Money below nothing in a snapshot, a join or the user's record: the seat
// holds and shows 0.
TEST_F(TableTest, NoSeatHoldsOrShowsNegativeMoney) {
    for (const char* evt : {"stable", "vtable"}) {
        SCOPED_TRACE(evt);
        open(8802);
        // The user's own record is negative too, since a watched table fills the local seat from
        // it.
        user()->ag = -500;
        // The snapshot kinds name the turn time differently: "T" in "stable", "Time" in the
        // others.
        event(snapshot(evt, {seat("me", -2000), seat("a", -2000)}, 100, 12, evt[0] == 's' ? "T" : "Time"));
        event(R"({"evt":"jtable","data":")" + escaped(seat("b", -7)) + R"("})");
        for (Player* p : table->players) {
            EXPECT_EQ(p->money, 0) << p->name;
            EXPECT_EQ(p->playerView->getShownMoney(), 0) << p->name;
        }
        table->removeFromParent();
        table = nullptr;
    }
}

TEST_F(TableTest, ALaterSnapshotDropsSeatsWithTheirViewsAndKeepsKnownOnes) {
    open(8802);
    sit({"me", "a", "b"});
    // This pointer turns null when the view is destroyed, so it can be read after the snapshot.
    // For "b" a plain pointer is enough because that view must survive.
    engine::TreePtr<PlayerView> a = viewOf("a");
    PlayerView* b = viewOf("b");
    event(snapshot("stable", {seat("me"), seat("b", 9000), seat("c")}));
    EXPECT_EQ(table->getPlayer("a"), nullptr);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(viewOf("b"), b);
    EXPECT_EQ(table->getPlayer("b")->money, 9000);
    ASSERT_NE(viewOf("c"), nullptr);
    EXPECT_EQ(table->players.size(), 3u);
    driver().frames(2);
    // The remaining views all hang on the screen; none from "a".
    size_t views = 0;
    // Counts the views on the screen itself, so a view left behind by a dropped seat would be
    // found even though the player list is right.
    for (engine::Node* child : table->getChildren()) views += dynamic_cast<PlayerView*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(views, 3u);
}

TEST_F(TableTest, CreateWatchAndRejoin) {
    open(4242);
    // A created table has just its creator, so the second entry is not seated.
    event(snapshot("ctable", {seat("me", 800), seat("ignored")}, 500, 3, "Time"));
    ASSERT_EQ(table->players.size(), 1u);
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));
    EXPECT_TRUE(table->myPlayer->isHost);
    // A created table naming another player first is ignored whole: the
    // local seat stays his, the round and the table's figures stay.
    table->gameState = 1;
    // Remembered so that the refused snapshot can be shown to leave the figures as they were.
    const int64_t stake = table->stake;
    event(snapshot("ctable", {seat("a", 900)}, 700, 9, "Time"));
    EXPECT_EQ(table->getPlayer("a"), nullptr);
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));
    EXPECT_EQ(table->gameState, 1);
    EXPECT_EQ(table->stake, stake);
    table->removeFromParent();

    open(8802);
    user()->ag = 4444;
    user()->pid = 9;
    // The user is not in the list when watching. A local seat is added at the end from the user's
    // own record, with the money 4444, and state 2 marks the round as watched.
    event(snapshot("vtable", {seat("a"), seat("b")}, 500, 3, "Time"));
    EXPECT_EQ(table->gameState, 2);
    ASSERT_EQ(table->players.size(), 3u);
    EXPECT_EQ(table->players.back(), table->myPlayer);
    EXPECT_EQ(table->myPlayer->money, 4444);
    EXPECT_EQ(table->myPlayer->ipAddress, "0.0.0.0");
    EXPECT_FALSE(table->myPlayer->isReady);
    EXPECT_TRUE(table->getPlayer("a")->isReady);
    EXPECT_FALSE(table->btnReady->isVisible());
    table->removeFromParent();

    open(8807);
    event(snapshot("vtable", {seat("a")}, 500, 3, "Time"));
    // In this game the watcher's own seat goes to the front of the list instead of the end.
    EXPECT_EQ(table->players.front(), table->myPlayer);
    table->removeFromParent();

    open(8802);
    event(snapshot("rjtable", {seat("a"), seat("me")}, 500, 3, "Time"));
    // A re-join comes back into a running round: the state is 1 and the listed seats count as
    // ready.
    EXPECT_EQ(table->gameState, 1);
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));
    EXPECT_TRUE(table->getPlayer("a")->isReady);
    EXPECT_TRUE(table->getPlayer("me")->isReady);
}

// A watch or re-join snapshot on a table that already has seats reuses them
// by name, keeps one local seat and drops the seats it no longer lists.
TEST_F(TableTest, WatchAndRejoinSnapshotsReplaceTheSeats) {
    // Views are counted separately from the players, because the two must stay equal when seats
    // are replaced.
    auto seatViews = [this] {
        size_t n = 0;
        for (engine::Node* child : table->getChildren())
            if (dynamic_cast<PlayerView*>(child) != nullptr) ++n;
        return n;
    };
    open(8802);
    sit({"me", "a", "b"});
    Player* a = table->getPlayer("a");
    engine::TreePtr<PlayerView> bView = viewOf("b");
    // "a" is listed twice and must give one seat, the same object as before. "b" is absent and
    // goes with its view.
    event(snapshot("vtable", {seat("a"), seat("a"), seat("me"), seat("c")}, 500, 3, "Time"));
    ASSERT_EQ(table->players.size(), 3u);
    EXPECT_EQ(seatViews(), 3u);
    EXPECT_EQ(table->getPlayer("a"), a);
    EXPECT_EQ(table->getPlayer("b"), nullptr);
    EXPECT_EQ(bView.get(), nullptr);
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));
    // The local seat is moved to the end although "c" came after it in the snapshot, yet its index
    // for the layout is still 0.
    EXPECT_EQ(table->players.back(), table->myPlayer);
    EXPECT_EQ(table->getIndexOf(table->myPlayer), 0);

    engine::TreePtr<PlayerView> aView = viewOf("a");
    event(snapshot("rjtable", {seat("c"), seat("me"), seat("c")}, 500, 3, "Time"));
    ASSERT_EQ(table->players.size(), 2u);
    EXPECT_EQ(seatViews(), 2u);
    EXPECT_EQ(table->getPlayer("a"), nullptr);
    EXPECT_EQ(aView.get(), nullptr);
    EXPECT_EQ(table->myPlayer, table->getPlayer("me"));

    event(snapshot("rjtable", {seat("c")}, 500, 3, "Time"));
    ASSERT_EQ(table->players.size(), 1u);
    // A re-join list without the local user leaves no local seat, so code using myPlayer has to
    // allow for null after this event.
    EXPECT_EQ(table->myPlayer, nullptr);
    EXPECT_EQ(seatViews(), 1u);
}

TEST_F(TableTest, LeavingPlayersAndTheLocalLeaveRecord) {
    open(8802);
    sit({"me", "a", "b"});
    engine::TreePtr<PlayerView> a = viewOf("a");
    event(R"({"evt":"ltable","Name":"a"})");
    EXPECT_EQ(table->getPlayer("a"), nullptr);
    EXPECT_EQ(a.get(), nullptr);
    session()->curStake = 100;
    session()->isEnoughAg = false;
    // The user's own leave does not close the screen. It writes a record of table, game, stake and
    // the error code as the reason, and sets isEnoughAg back to true.
    event(R"({"evt":"ltable","Name":"me","message":null,"errorCode":4})");
    EXPECT_EQ(ui()->leavePacketJson, R"({"tableid":12,"curGameID":8802,"stake":100,"reason":4})");
    EXPECT_EQ(session()->leaveReason, 4);
    EXPECT_TRUE(session()->isEnoughAg);
    EXPECT_NE(table->getParent(), nullptr);  // the leave answer closes it

    // Rummy: another player's seat goes without moving the others.
    event(R"({"evt":"ltableingame","N":"b","AG":1,"M":2})");
    EXPECT_EQ(table->getPlayer("b"), nullptr);
    event(R"({"evt":"ltableingame","N":"me","AG":6543,"M":99})");
    // "AG" is the new balance and replaces the old one; the 99 in "M" is not added. The user's
    // record is kept in step with the seat.
    EXPECT_EQ(table->myPlayer->money, 6543);
    EXPECT_EQ(user()->ag, 6543);
    event(R"({"evt":"ltableingame","N":"me","AG":-50,"M":99})");
    // A negative balance is raised to 0 in both the seat and the user's record.
    EXPECT_EQ(table->myPlayer->money, 0);
    EXPECT_EQ(user()->ag, 0);
}

TEST_F(TableTest, MoneyFromTheServerArrivesTwoSecondsLater) {
    open(8802);
    sit({"me", "a"});
    user()->ag = 1000;
    // Here "M" is a difference: 1000 + 250 gives 1250, and 1000 - 50 gives 950 for "a". The third
    // message names nobody at the table and is passed over.
    event(R"({"evt":"am","N":"me","M":250})");
    event(R"({"evt":"am","N":"a","M":-50})");
    event(R"({"evt":"am","N":"gone","M":5})");
    // The checks at 1.9 s and 2.1 s stand on both sides of the delay.
    driver().advance(1.9f);
    EXPECT_EQ(table->myPlayer->money, 1000);
    driver().advance(0.2f);
    EXPECT_EQ(table->myPlayer->money, 1250);
    EXPECT_EQ(table->getPlayer("a")->money, 950);
    EXPECT_EQ(user()->ag, 1250);
    EXPECT_EQ(DispatchEnv::toast(), DispatchEnv::missing("nhan_ag_tu_server"));
}

TEST_F(TableTest, EndOfRoundHoldsPacketsAndResets) {
    open(4242);
    sit({"me", "a"});
    // The finish adds its hold to the front entry of this list, so there has to be one.
    session()->listDelayEvt.assign(1, DELAYEVT(0.f));
    table->gameState = 1;
    table->getPlayer("a")->isReady = true;
    table->isLeaveAfterRound = true;
    table->handleFinishGame(3.f);
    table->handleFinishGame(3.f);
    // Two finishes add up their holds, 3 + 3, but the reset still comes 3 s after the second one
    // and clears the whole hold to 0.
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 6.f);
    driver().advance(2.9f);
    EXPECT_EQ(table->gameState, 1);
    driver().advance(0.2f);
    EXPECT_EQ(table->gameState, 0);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_FALSE(table->getPlayer("a")->isReady);  // ready := host
    // The local player is the host here, so the reset marks him ready while the guest has to
    // confirm again.
    EXPECT_TRUE(table->myPlayer->isReady);
    EXPECT_EQ(sentCount("autoExit"), 1u);  // the second finish replaced the first reset
}

// A finish inside the hold of another one replaces its reset; a new round
// cancels a pending reset, so a round is never reset while it runs.
TEST_F(TableTest, OneEndOfRoundResetPerHold) {
    open(8044);
    sit({"me", "a"});
    session()->listDelayEvt.assign(1, DELAYEVT(0.f));
    table->gameState = 1;
    table->handleFinishGame(3.f);
    driver().advance(1.5f);
    // Made at 1.5 s, so its reset is due at 4.5 s. The first one, due at 3 s, must not fire: at
    // 3.1 s the round is still running and the hold is still set.
    table->handleFinishGame(3.f);
    driver().advance(1.6f);  // past the first finish's reset
    EXPECT_EQ(table->gameState, 1);
    EXPECT_GT(session()->listDelayEvt.front().timeDelay, 0.f);
    driver().advance(1.5f);
    EXPECT_EQ(table->gameState, 0);
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    // A new round with no finish: waiting another 3.5 s shows that no older reset was left behind.
    table->gameState = 1;
    driver().advance(3.5f);
    EXPECT_EQ(table->gameState, 1);

    table->handleFinishGame(2.f);
    driver().advance(1.f);
    // The reset was due 2 s after the finish, and the new round starts after 1 s. Once cancelled
    // it must not set the state to 0 later.
    table->handleBeforeStartGame();
    table->gameState = 1;
    driver().advance(2.5f);
    EXPECT_EQ(table->gameState, 1);
}

TEST_F(TableTest, EndOfRoundByGame) {
    // Boogyi keeps the ready marks; Binh never sends "autoExit".
    for (int game : {8810, 8044}) {
        SCOPED_TRACE(game);
        engine::LogSink::getInstance().clear();
        open(game);
        sit({"me", "a"});
        table->getPlayer("a")->isReady = true;
        table->isLeaveAfterRound = true;
        table->handleFinishGame(1.f);
        driver().advance(1.1f);
        // The seat was marked ready and is a guest, so the usual reset would clear the mark; in
        // 8810 it stays.
        EXPECT_EQ(table->getPlayer("a")->isReady, game == 8810);
        EXPECT_EQ(sentCount("autoExit"), game == 8810 ? 1u : 0u);
        table->removeFromParent();
    }
}

TEST_F(TableTest, UpVipIsAskedAfterTwoRoundsWithoutVip) {
    open(4242);
    sit({"me"});
    user()->vip = 0;
    // Two rounds played and a VIP level of 0 meet the condition at the next finish.
    session()->countGamePlayed = 2;
    table->handleFinishGame(0.5f);
    driver().advance(0.6f);
    EXPECT_EQ(serviceSent("uvip"), 1u);
    table->handleFinishGame(0.5f);
    driver().advance(0.6f);
    // A further round must not ask again, so the number of requests stays at 1.
    EXPECT_EQ(serviceSent("uvip"), 1u);
}

// A card that removes itself (the end of a deal or fold) stays safe to clear
// from every seat list, and a cleared list gives its reference back.
TEST_F(TableTest, SeatListsKeepTheirCardsAliveUntilCleared) {
    open(8802);
    sit({"me", "a"});
    Player* a = table->getPlayer("a");
    Card* gone = Card::createWithCode(5);
    table->addChild(gone);
    // One card is put in two lists of the same seat, so clearing the first must not leave the
    // second with a dead pointer.
    a->listCard.push_back(gone);
    a->listCard4.push_back(gone);
    Card* kept = Card::createWithCode(6);
    table->addChild(kept);
    a->listCard9.push_back(kept);
    for (Card* card : {gone, kept})
        card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::RemoveSelf::create()));
    driver().advance(0.3f);
    // The card has taken itself off the table, so the list's own reference is what keeps it
    // readable here.
    EXPECT_EQ(a->listCard.front()->getParent(), nullptr);
    a->clearAllCard();
    EXPECT_TRUE(a->listCard.empty());
    EXPECT_TRUE(a->listCard4.empty());
    // clearAllCard leaves this list alone, and its card is still valid although it too has left
    // the table.
    ASSERT_EQ(a->listCard9.size(), 1u);
    EXPECT_EQ(a->listCard9.front()->encodeCard(), 6);
    a->clearState();
    table->handleBeforeStartGame();
    table->removePlayer("a", false);
    // A seat removed with false is not kept aside among the left players.
    EXPECT_TRUE(table->leftPlayers.empty());
}

TEST_F(TableTest, RoundStartClearsEverySeat) {
    open(4242);
    sit({"me", "a"});
    Player* a = table->getPlayer("a");
    a->betMoney = 5;
    a->isFold = true;
    a->listCode = {1, 2};
    Card* card = Card::createWithCode(5);
    table->addChild(card);
    a->listCard.push_back(card);
    // Shown first, so that its being hidden afterwards is the work of the round start.
    table->btnReady->setVisible(true);
    table->handleBeforeStartGame();
    EXPECT_EQ(a->betMoney, 0);
    EXPECT_FALSE(a->isFold);
    EXPECT_TRUE(a->listCode.empty());
    EXPECT_TRUE(a->listCard.empty());
    // Clearing the list also takes the card off the screen; emptying the list alone would leave it
    // lying on the table.
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_FALSE(table->btnReady->isVisible());
}

TEST_F(TableTest, BadInputIsLoggedAndIgnored) {
    open(8802);
    sit({"me", "a"});
    struct Row {
        const char* name;
        std::string message;
        const char* log;
    };
    // Wrong values are refused rather than converted: a text or list in place of a number, 1e40
    // beyond the integer range, and 2.5 because money is whole. Every row must leave "a" seated
    // with his 1000.
    const std::vector<Row> rows = {
        {"money a text", snapshot("stable", {seat("me"), R"({"N":"a","AG":"lots"})"}), "\"AG\" is not a number"},
        {"ArrP not a list", R"({"evt":"stable","data":"{\"M\":1,\"Id\":1,\"T\":1,\"ArrP\":{}}"})",
         "\"ArrP\" is not a list"},
        {"data not JSON", R"({"evt":"vtable","data":"{oops"})", "\"data\" is not a JSON object text"},
        {"data missing", R"({"evt":"jtable"})", "\"data\" is not a JSON object text"},
        {"entry without a name", R"({"evt":"jtable","data":"{\"AG\":5}"})", "not an object with a name"},
        {"entry not an object", snapshot("rjtable", {"99"}), "not an object with a name"},
        {"ltableingame money text", R"({"evt":"ltableingame","N":"me","AG":"1"})", "\"AG\" is not a number"},
        {"am money text", R"({"evt":"am","N":"me","M":[1]})", "\"M\" is not a number"},
        {"money a huge double", snapshot("stable", {seat("me"), R"({"N":"a","AG":1e40})"}),
         "\"AG\" is not a whole number in range"},
        {"ltableingame money a double", R"({"evt":"ltableingame","N":"me","AG":1.5e30})",
         "\"AG\" is not a whole number in range"},
        {"am money a fraction", R"({"evt":"am","N":"a","M":2.5})", "\"M\" is not a whole number in range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::LogSink::getInstance().clear();
        event(r.message);
        // A bad message may be logged in more than one place, so at least one line is asked for.
        EXPECT_GE(logCount(r.log), 1u);
        EXPECT_EQ(table->getPlayer("me"), table->myPlayer);
        ASSERT_NE(table->getPlayer("a"), nullptr);
        EXPECT_EQ(table->getPlayer("a")->money, 1000);
    }
    // Money messages take effect after two seconds, so a wrong amount that had been accepted would
    // show up at this point.
    driver().advance(2.1f);
    EXPECT_EQ(table->myPlayer->money, 1000);
    // Names nobody bears change nothing.
    event(R"({"evt":"cctable","Name":"nobody"})");
    event(R"({"evt":"rtable","Name":99})");
    EXPECT_EQ(table->players.size(), 2u);
    // Without an open table the events are only logged.
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse(snapshot("stable", {seat("x")}), doc));
    // The return value tells whether the event belongs to the shared ones, not whether it worked:
    // it is true even though there is no table to apply it to.
    EXPECT_TRUE(TableEvents::handle(nullptr, doc));
    EXPECT_GE(logCount("no table is open"), 1u);
    // Events of the games themselves are not the router's.
    ASSERT_TRUE(JsonUtil::parse(R"({"evt":"chattable","Name":"a","Data":"hi"})", doc));
    // False tells the caller to pass the event on to the game's own handler.
    EXPECT_FALSE(TableEvents::handle(table, doc));
}

// A game's "finish" that reaches another kind of table screen is dropped;
// the hold the arrival path set for its result goes with it, or the table
// would sit frozen for 100 s.
TEST_F(TableTest, ADroppedFinishReleasesTheHold) {
    struct Row {
        const char* name;
        void (*dispatch)(const rapidjson::Value&);
    };
    const Row rows[] = {
        {"VEVI2", &Vevi2Data::vevi2Data},
        {"VEVIPLUS", &VeviPlusJsonParse::handleVeviPlusData},
        {"POKDENG", &HandlerPokdengData::handlePokdengData},
        {"BOHN", &BohnJsonParser::handleBohnGameData},
        {"Boogyi", &HandlerBoogyiData::handleBoogyiData},
        {"XITO", &ShowJson::handleShowGameData},
        {"BINH", &BinhJsonParser::handleBinhGameData},
    };
    // Each parser below must find this to be another kind of table than its own, which leads it to
    // drop the event.
    open(8819);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session()->listDelayEvt.assign(1, DELAYEVT(100.f));
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(R"({"evt":"bm","N":"me"})", doc));
        row.dispatch(doc);
        // An ordinary event is dropped as well but must leave the hold alone, since the finish
        // whose result it waits for may still come.
        EXPECT_EQ(session()->listDelayEvt.front().timeDelay, 100.f) << "only a finish releases it";
        ASSERT_TRUE(JsonUtil::parse(R"({"evt":"finish","data":"[]"})", doc));
        row.dispatch(doc);
        EXPECT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
        // Both dropped events are logged under the parser's name, hence at least two lines.
        EXPECT_GE(logCount(std::string("ERROR: GAME NULL IN PARSER ") + row.name), 2u);
    }
}

}  // namespace
