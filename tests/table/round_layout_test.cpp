// Seats that come and go during a round: the others keep their places until
// the round's end, a newcomer takes a free one; seat views, the turn pulse
// and card flips come back to their resting scale; the seats that left with
// cards go at the next round; a leave waits for a round's end only so long.
#include <map>
#include <set>

#include "SeatTestSupport.h"
#include "TestTableView.h"
#include "engine/scene/TreePtr.h"
#include "table/InfoUserView.h"
#include "table/rules/SeatMapping.h"
#include "ui/Avatar.h"

namespace {

using engine::Vec2;

struct RoundCase {
    const char* name;
    int gameId;
    std::vector<std::string> seated;
    std::string joiner;
    std::string leaver;
};

// Each join or leave crosses a step of the game's spreading.
const std::vector<RoundCase> kRoundCases = {
    {"Vevi2", 1001, {"me", "a", "b"}, "c", "a"},
    {"Vevi Plus", 1004, {"me", "a", "b"}, "c", "b"},
    {"Pokdeng", 8802, {"me", "a", "b"}, "c", "a"},
    {"Show", 8808, {"me", "a", "b"}, "c", "a"},
    {"Boogyi", 8810, {"me", "a", "b"}, "c", "b"},
    {"Bohn", 8807, {"me", "a", "b"}, "c", "a"},
    {"Binh", 8044, {"me", "a"}, "c", "a"},
};

class RoundLayoutTest : public TableTest {
protected:
    // Seats with user ids 1, 2, ... in server order.
    void sitWithIds(const std::vector<std::string>& names) {
        std::vector<std::string> seats;
        for (size_t i = 0; i < names.size(); ++i)
            seats.push_back(seat(names[i], 1000, ",\"id\":" + std::to_string(i + 1)));
        event(snapshot("stable", seats));
    }
    void join(const std::string& name, int id) {
        event(R"({"evt":"jtable","data":")" + escaped(seat(name, 1000, ",\"id\":" + std::to_string(id))) + R"("})");
    }
    void leaveTable(const std::string& name) { event(R"({"evt":"ltable","Name":")" + name + R"("})"); }
    std::map<std::string, int> slots() const {
        std::map<std::string, int> out;
        for (Player* p : table->players) out[p->name] = table->getDynamicIndexOf(p);
        return out;
    }
    // A tap on each seat view opens the info of the player seated there.
    void expectTapsReachTheirSeats(const std::string& what) {
        for (Player* p : table->players) {
            if (p == table->myPlayer || p->playerView == nullptr) continue;
            PlayerView* view = p->playerView;
            driver().tap(view->getParent()->convertToWorldSpace(view->getPosition()));
            ASSERT_NE(InfoUserView::instance.get(), nullptr) << what << ": " << p->name;
            EXPECT_EQ(InfoUserView::instance->seatUserId(), std::to_string(p->userId)) << what << ": " << p->name;
            InfoUserView::instance->removeFromParent();
            InfoUserView::instance = nullptr;
        }
    }
};

TEST_F(RoundLayoutTest, SeatsKeepTheirPlacesUntilTheRoundEnds) {
    env.core().assets().write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(c.name);
        open(c.gameId);
        sitWithIds(c.seated);
        table->gameState = 1;
        // The round places its first widget beside a seat.
        const std::map<std::string, int> before = slots();
        join(c.joiner, 50);
        leaveTable(c.leaver);
        driver().advance(0.5f);
        const std::map<std::string, int> during = slots();
        for (const auto& [name, slot] : before) {
            if (name == c.leaver) continue;
            EXPECT_EQ(during.at(name), slot) << name << " kept its place";
        }
        for (const auto& [name, slot] : before)
            EXPECT_NE(during.at(c.joiner), slot) << "the newcomer sits at a free place, not at " << name << "'s";
        seattest::expectSeatsAtTheirSlots(table, "during the round");
        expectTapsReachTheirSeats("during the round");

        // The round's end: the seats move to the places of the new count.
        table->gameState = 0;
        table->releaseSeatLayout();
        driver().advance(0.5f);
        const int n = static_cast<int>(table->players.size());
        for (Player* p : table->players) {
            int original = 0;
            while (table->players[static_cast<size_t>(original)] != p) ++original;
            const int local = c.gameId == 8807 ? original : table->getIndexOriginal(table->myPlayer);
            const int relative = SeatMapping::relativeIndex(c.gameId, original, local, n);
            EXPECT_EQ(table->getDynamicIndexOf(p), SeatMapping::dynamicIndex(c.gameId, n, relative)) << p->name;
        }
        seattest::expectSeatsAtTheirSlots(table, "after the round");
        expectTapsReachTheirSeats("after the round");
        table->removeFromParent();
        table = nullptr;
    }
}

TEST_F(RoundLayoutTest, OutsideARoundSeatsMoveAtOnce) {
    open(1001);
    sitWithIds({"me", "a", "b"});
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("a")), 3);
    join("c", 9);
    EXPECT_FALSE(table->isSeatLayoutHeld());
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("a")), 2);
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(table, "four seats");
}

// A second reposition before the first move has placed the view, back to
// the place it stands at: the view ends there, not where the first one sent it.
TEST_F(RoundLayoutTest, ARepositionBackToTheCurrentPlaceEndsThere) {
    open(1001);
    sitWithIds({"me", "a", "b"});
    join("c", 9);     // a: slot 3 -> 2
    leaveTable("c");  // a: back to 3, before the first move placed it
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("a")), 3);
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(table, "back at once");
}

TEST_F(RoundLayoutTest, ASeatBackInTheSameRoundTakesItsOwnPlace) {
    open(8802);
    sitWithIds({"me", "a", "b"});
    table->gameState = 1;
    const int a = table->getDynamicIndexOf(table->getPlayer("a"));
    leaveTable("a");
    join("c", 7);
    join("a", 1);
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("a")), a);
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(table, "back in the round");
}

TEST_F(RoundLayoutTest, ASnapshotLaysTheSeatsOutAfresh) {
    for (const char* evt : {"stable", "rjtable", "vtable"}) {
        SCOPED_TRACE(evt);
        open(1001);
        sitWithIds({"me", "a", "b"});
        table->gameState = 1;
        leaveTable("a");
        ASSERT_TRUE(table->isSeatLayoutHeld());
        event(snapshot(evt, {seat("me"), seat("b"), seat("d")}, 100, 12, evt[0] == 's' ? "T" : "Time"));
        driver().advance(0.5f);
        EXPECT_NE(table->getPlayer("d"), nullptr);
        seattest::expectSeatsAtTheirSlots(table, evt);
        const int n = static_cast<int>(table->players.size());
        for (Player* p : table->players)
            EXPECT_EQ(table->getDynamicIndexOf(p), SeatMapping::dynamicIndex(1001, n, table->getIndexOf(p))) << p->name;
        EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("b")), evt[0] == 'v' ? 3 : 3);
        table->removeFromParent();
        table = nullptr;
    }
}

// A join the server sent before a newer seat list that filled the table (both
// held back together) seats no one on a taken place, in or out of a round.
TEST_F(RoundLayoutTest, AJoinAtAFullTableSeatsNoOne) {
    for (const RoundCase& c : kRoundCases) {
        for (int state : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (state != 0 ? " during a round" : ""));
            open(c.gameId);
            std::vector<std::string> names = {"me"};
            while (names.size() < table->getViewPos().size()) names.push_back("s" + std::to_string(names.size()));
            sitWithIds(names);
            ASSERT_EQ(table->players.size(), names.size());
            table->gameState = state;
            join("late", 90);
            driver().advance(0.5f);
            EXPECT_EQ(table->getPlayer("late"), nullptr);
            EXPECT_EQ(table->players.size(), names.size());
            seattest::expectSeatsAtTheirSlots(table, "a full table");
            table->removeFromParent();
            table = nullptr;
        }
    }
}

// A table snapshot after a round with seat changes: the seats move to the
// places of the new list, and no card of the round before stays behind at
// an old place (of a seat kept, one the snapshot drops or one that left).
TEST_F(RoundLayoutTest, ASnapshotLeavesNoCardAtAnOldPlace) {
    open(1001);
    sitWithIds({"me", "a", "b", "c"});
    table->gameState = 1;
    std::vector<engine::TreePtr<Card>> cards;
    for (const char* name : {"a", "b", "c"}) {
        Card* card = Card::createWithCode(3);
        table->addChild(card);
        table->getPlayer(name)->listCard.push_back(card);
        cards.emplace_back(card);
    }
    leaveTable("a");
    ASSERT_EQ(table->leftPlayers.size(), 1u);
    const int c = table->getDynamicIndexOf(table->getPlayer("c"));
    event(snapshot("stable", {seat("me"), seat("c"), seat("d"), seat("e"), seat("f")}));
    ASSERT_NE(table->getDynamicIndexOf(table->getPlayer("c")), c) << "the case moves c";
    EXPECT_TRUE(table->leftPlayers.empty());
    for (const auto& card : cards) EXPECT_TRUE(card.get() == nullptr || card->getParent() == nullptr);
    for (Player* p : table->players) EXPECT_TRUE(p->listCard.empty()) << p->name;
}

// A snapshot listing more seats than the table holds seats as many as it
// holds, the local one always.
TEST_F(RoundLayoutTest, ASnapshotSeatsNoMoreThanTheTableHolds) {
    for (const char* evt : {"stable", "rjtable", "vtable"}) {
        SCOPED_TRACE(evt);
        open(1001);
        const size_t places = table->getViewPos().size();
        std::vector<std::string> seats;
        for (size_t i = 0; i < places + 2; ++i) seats.push_back(seat("s" + std::to_string(i)));
        seats.push_back(seat("me"));
        event(snapshot(evt, seats, 100, 12, evt[0] == 's' ? "T" : "Time"));
        EXPECT_EQ(table->players.size(), places);
        ASSERT_NE(table->myPlayer, nullptr);
        EXPECT_EQ(table->myPlayer->name, "me");
        EXPECT_EQ(table->getPlayer("s" + std::to_string(places)), nullptr);
        EXPECT_TRUE(DispatchEnv::logged(std::string(evt) + ": seat s" + std::to_string(places + 1) +
                                        " past the table's " + std::to_string(places) + " places ignored"));
        table->removeFromParent();
        table = nullptr;
    }
}

// A watcher's table: asking for a place holds no layout, so one let go at
// a round's end stays let go.
TEST_F(RoundLayoutTest, AWatchersTableHoldsNoLayout) {
    open(1001);
    sitWithIds({"me", "a", "b"});
    table->gameState = 2;
    table->releaseSeatLayout();
    (void)table->getDynamicIndexOf(table->getPlayer("a"));
    EXPECT_FALSE(table->isSeatLayoutHeld());
    (void)table->getPosDynamic(table->getViewPos(), 1);
    EXPECT_FALSE(table->isSeatLayoutHeld());
}

// A round that ended without its result: the next game's start lays the
// seats out for the seats there are, and holds that layout.
TEST_F(RoundLayoutTest, TheNextGameLetsGoOfALayoutLeftHeld) {
    open(8808);
    sitWithIds({"me", "a", "b"});
    table->gameState = 1;
    leaveTable("a");
    join("c", 9);
    ASSERT_TRUE(table->isSeatLayoutHeld());
    table->handleBeforeStartGame();
    EXPECT_TRUE(table->isSeatLayoutHeld());
    const int n = static_cast<int>(table->players.size());
    for (Player* p : table->players) {
        int original = 0;
        while (table->players[static_cast<size_t>(original)] != p) ++original;
        const int relative = SeatMapping::relativeIndex(8808, original, table->getIndexOriginal(table->myPlayer), n);
        EXPECT_EQ(table->getDynamicIndexOf(p), SeatMapping::dynamicIndex(8808, n, relative)) << p->name;
    }
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(table, "the next game");
}

// At a full table a newcomer in the place of a seat that left with cards:
// the leaver's cards go with him.
TEST_F(RoundLayoutTest, ANewcomerInALeaversPlaceTakesNoneOfHisCards) {
    open(8802);
    std::vector<std::string> names = {"me"};
    while (names.size() < table->getViewPos().size()) names.push_back("s" + std::to_string(names.size()));
    sitWithIds(names);
    table->gameState = 1;
    Card* card = Card::createWithCode(5);
    table->addChild(card);
    table->getPlayer("s2")->listCard.push_back(card);
    engine::TreePtr<Card> held = card;
    leaveTable("s2");
    ASSERT_EQ(table->leftPlayers.size(), 1u);
    join("z", 99);
    ASSERT_NE(table->getPlayer("z"), nullptr);
    EXPECT_TRUE(table->leftPlayers.empty());
    EXPECT_TRUE(held.get() == nullptr || held->getParent() == nullptr);
}

TEST_F(RoundLayoutTest, RepositionsInQuickSuccessionEndAtTheRestingScale) {
    open(1001);
    sitWithIds({"me", "a", "b"});
    PlayerView* a = viewOf("a");
    join("c", 3);  // a: slot 3 -> 2
    driver().advance(0.15f);
    ASSERT_LT(a->getScale(), 1.f);
    join("d", 4);  // a: slot 2 -> 2, b moves; then five seats move a again
    join("e", 5);
    driver().advance(0.15f);
    leaveTable("e");
    driver().advance(1.0f);
    for (Player* p : table->players) EXPECT_FLOAT_EQ(p->playerView->getScale(), 1.f) << p->name;
    seattest::expectSeatsAtTheirSlots(table, "after the moves");
}

TEST_F(RoundLayoutTest, ARefreshDuringTheTurnPulseKeepsTheRestingAvatarScale) {
    // The plain seat view rests its avatar at 1, the Binh one at 0.9.
    for (const int game : {4242, 8044}) {
        SCOPED_TRACE(game);
        open(game);
        sitWithIds({"me", "a"});
        Player* a = table->getPlayer("a");
        PlayerView* view = a->playerView;
        const float rest = view->avatar->getScale();
        a->updatePlayerView();
        ASSERT_FLOAT_EQ(view->avatarScale, rest);
        a->startTurn(5.f);
        driver().advance(0.2f);
        ASSERT_GT(view->avatar->getScale(), rest);
        a->updatePlayerView();
        EXPECT_FLOAT_EQ(view->avatarScale, rest);
        // A second turn started mid-pulse pulses from the same rest.
        a->startTurn(5.f);
        driver().advance(0.25f);
        EXPECT_NEAR(view->avatar->getScale(), rest + 0.1f, 0.001f);
        driver().advance(0.5f);
        EXPECT_FLOAT_EQ(view->avatar->getScale(), rest);
        a->updatePlayerView();
        EXPECT_FLOAT_EQ(view->avatarScale, rest);
        table->removeFromParent();
        table = nullptr;
    }
}

TEST_F(RoundLayoutTest, SeatsThatLeftWithCardsGoAtTheNextRound) {
    open(1004);
    sitWithIds({"me", "a"});
    table->gameState = 1;
    std::vector<engine::TreePtr<Card>> cards;
    for (int i = 0; i < 200; ++i) {
        const std::string name = "p" + std::to_string(i);
        join(name, 100 + i);
        Player* p = table->getPlayer(name);
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < 2; ++k) {
            Card* card = Card::createWithCode(k + 1);
            table->addChild(card);
            p->listCard.push_back(card);
            cards.emplace_back(card);
        }
        leaveTable(name);
    }
    // A newcomer in a leaver's place took that place's cards away: at most a
    // table's worth of leavers is still kept.
    EXPECT_FALSE(table->leftPlayers.empty());
    EXPECT_LE(table->leftPlayers.size(), table->getViewPos().size());
    // The next round starts: they go with their cards, once.
    table->handleBeforeStartGame();
    EXPECT_TRUE(table->leftPlayers.empty());
    for (const auto& card : cards) EXPECT_TRUE(card.get() == nullptr || card->getParent() == nullptr);
    table->handleBeforeStartGame();
    EXPECT_TRUE(table->leftPlayers.empty());
    EXPECT_EQ(table->players.size(), 2u);
}

// Cards can lie before the seats outside a round (a deal without a bet
// phase, a result still shown): a seat that comes or goes then keeps the
// others in their places too. One that comes back and leaves again takes its
// earlier cards away, and the seats kept stay within a table's places.
TEST_F(RoundLayoutTest, SeatsKeepTheirPlacesWhileCardsLieOutsideARound) {
    open(8807);
    sitWithIds({"me", "a", "b"});
    table->gameState = 0;
    const size_t places = table->getViewPos().size();
    ASSERT_GT(places, 2u);
    std::vector<engine::TreePtr<Card>> cards;
    const auto giveACard = [&](const std::string& name) {
        Card* card = Card::createWithCode(5);
        table->addChild(card);
        table->getPlayer(name)->listCard.push_back(card);
        cards.emplace_back(card);
    };
    giveACard("b");
    const int b = table->getDynamicIndexOf(table->getPlayer("b"));
    giveACard("a");
    leaveTable("a");
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("b")), b) << "b stays beside its card";
    for (int i = 0; i < 5; ++i) {
        join("a", 2);
        ASSERT_NE(table->getPlayer("a"), nullptr);
        giveACard("a");
        leaveTable("a");
        EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("b")), b);
    }
    ASSERT_EQ(table->leftPlayers.size(), 1u) << "one seat kept for a, with its last card";
    EXPECT_EQ(table->leftPlayers[0]->listCard.size(), 1u);

    for (size_t i = 0; i < 3 * places; ++i) {
        const std::string name = "p" + std::to_string(i);
        join(name, static_cast<int>(10 + i));
        ASSERT_NE(table->getPlayer(name), nullptr) << name;
        giveACard(name);
        leaveTable(name);
    }
    EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("b")), b);
    ASSERT_FALSE(table->leftPlayers.empty());
    EXPECT_LE(table->leftPlayers.size() + table->players.size(), places);
    size_t shown = 0;
    for (const auto& card : cards) shown += card.get() != nullptr && card->getParent() != nullptr ? 1 : 0;
    EXPECT_EQ(shown, table->leftPlayers.size() + 1) << "the kept seats' cards and b's are still on the table";
    // A reset that takes every card away lets the places go: a later
    // leave re-slots the seats again, even with the left seats still listed.
    table->releaseSeatLayout();
    for (Player* p : table->players) p->clearAllCard();
    for (Player* p : table->leftPlayers) p->clearAllCard();
    join("q", 90);
    EXPECT_FALSE(table->isSeatLayoutHeld());
    table->handleBeforeStartGame();
    EXPECT_TRUE(table->leftPlayers.empty());
}

TEST_F(RoundLayoutTest, ALeaveWaitsForARoundThatNeverEndsOnlySoLong) {
    open(8802);
    sitWithIds({"me", "a"});
    table->gameState = 1;
    engine::TreePtr<GameView> watch = table;
    table->leave();
    driver().advance(60.f);
    ASSERT_NE(watch.get(), nullptr) << "a long round is waited for";
    EXPECT_TRUE(table->isScheduled("leave_retry"));
    // Three minutes of tries: then the table closes as the round's end would.
    driver().advance(125.f);
    EXPECT_EQ(watch.get(), nullptr);
    table = nullptr;
    EXPECT_EQ(ui()->gameView.get(), nullptr);
    EXPECT_TRUE(DispatchEnv::logged("leave: the round did not end after 360 tries; the table closes"));
}

}  // namespace

// A watcher's full table: every place is another player's, the first one
// too. When its player leaves during the round, a newcomer takes it rather
// than a place still held by someone else.
TEST_F(RoundLayoutTest, AWatchersFullTableGivesTheFirstPlaceThatLeftToANewcomer) {
    for (const int game : {8807, 1001, 8802}) {
        SCOPED_TRACE(game);
        open(game);
        std::vector<std::string> names;
        for (int i = 0; i < SeatMapping::slotCount(game); ++i) names.push_back("p" + std::to_string(i));
        sitWithIds(names);
        table->gameState = 2;
        const int first = table->getDynamicIndexOf(table->getPlayer("p0"));
        leaveTable("p0");
        join("z", 99);
        driver().advance(0.5f);
        EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer("z")), first);
        seattest::expectSeatsAtTheirSlots(table, "full table");
        table->removeFromParent();
        table = nullptr;
    }
}
