// The table screen base: the layout, the seat places, ready and start,
// removing a seat and what the screen's end does.
#include <map>

#include "TestTableView.h"
#include "core/DELAYEVT.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "frontend/GameListView.h"
#include "table/InfoUserView.h"
#include "table/rules/SeatMapping.h"
#include "engine/scene/ProgressTimer.h"
#include "table/QuickChat.h"
#include "ui/Avatar.h"

namespace {

using engine::Vec2;

// Places are products of floats, so they are compared with a small tolerance. The text tells which
// seat or node is off when a loop fails.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Compares the nodes with places worked out from the screen size, so the test holds for any width
// and height. Widths scale with w / 1280, while some margins are fixed.
TEST_F(TableTest, LayoutPlacesEveryCommonNode) {
    open(8802);
    struct Row {
        engine::Node* node;
        int z;
        Vec2 at;
        bool visible;
    };
    const float w = W(), h = H();
    // The share button sits 36 from the right and 30 from the top, and the quick chat button
    // stands 60 further left at the same height.
    const Vec2 share(w - 0.6f * 60.f, h - 0.6f * 50.f);
    const std::vector<Row> rows = {
        {table->btnMenu, 250, Vec2(20.f, h - 30.f - 10.f), true},
        {table->btnReady, 250, Vec2(w / 2, h / 2), false},
        {table->btnStart, 250, Vec2(w / 2, h / 2), false},
        {table->btnShare, 0, share, false},
        {table->btnQuickChat, 0, Vec2(share.x - 30.f - 20.f - 10.f, share.y), true},
        // Pokdeng's first seat point plus (-65, +65).
        {table->autoExitIcon, 1, Vec2(0.38f * w - 65.f, 0.27f * h + 65.f), false},
        {table->lbGameName, 0, Vec2(0.5f * w, 0.54f * h), true},
        {table->lbTableInfo, 0, Vec2(0.5f * w, 0.48f * h), true},
        {table->tableLeft, 0, Vec2(0.5f * w - 600.f * w / 1280.f * 0.5f, 0.5f * h), true},
        {table->tableRight, 0, Vec2(0.5f * w + 600.f * w / 1280.f * 0.5f, 0.5f * h), true},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(rows[i].node, nullptr);
        EXPECT_EQ(rows[i].node->getParent(), table);
        EXPECT_EQ(rows[i].node->getLocalZOrder(), rows[i].z);
        expectNear(rows[i].node->getPosition(), rows[i].at, "place");
        EXPECT_EQ(rows[i].node->isVisible(), rows[i].visible);
    }
    EXPECT_FLOAT_EQ(table->btnMenu->getContentSize().width, 200.f * w / 1280.f);
    // The negative scale mirrors the right half of the table. On a 1280 wide screen the halves are
    // centred at 340 and 940, each 300 from the middle.
    EXPECT_FLOAT_EQ(table->tableRight->getScaleX(), -w / 1280.f);
    EXPECT_FLOAT_EQ(table->lbTableInfo->getScale(), 0.8f);
    EXPECT_EQ(table->lbGameName->getOpacity(), 150);
    EXPECT_EQ(table->dealerLayer->getLocalZOrder(), 200);
    EXPECT_EQ(table->timeTurn, 20);
    EXPECT_EQ(table->gameState, 0);
    EXPECT_FALSE(table->isLeaveAfterRound);
}

// The other layout puts this mark at an offset from the first seat point, but here it has
// fractions of its own. At 1280 by 720 that is about (520, 186) instead of (421, 259).
TEST_F(TableTest, BohnAutoExitMarkHasItsOwnPlace) {
    open(8807);
    expectNear(table->autoExitIcon->getPosition(), Vec2(0.406f * W(), 0.258f * H()), "Bohn mark");
}

// Server order of the seats ("me" is the local one) and the slot of each.
struct MappingCase {
    const char* name;
    int gameId;
    std::vector<std::string> order;
    // Holds only the seats worth checking in a case; names left out are not compared.
    std::map<std::string, int> slot;
};

// A slot is an index into the ring of places. Seats are counted from the local one, then spread so
// that a small group leaves gaps. With the order a, me, b the count is me, b, a, and in Vevi2
// these three take slots 0, 3 and 4.
TEST_F(TableTest, SeatViewsGoToTheirSpreadSlots) {
    const std::vector<MappingCase> cases = {
        {"Vevi2 3 seats, local second", 1001, {"a", "me", "b"}, {{"me", 0}, {"b", 3}, {"a", 4}}},
        {"Vevi2 5 seats", 1001, {"me", "a", "b", "c", "d"}, {{"a", 2}, {"b", 4}, {"c", 5}, {"d", 6}}},
        {"Pokdeng 2 seats", 8802, {"me", "a"}, {{"me", 0}, {"a", 4}}},
        {"Pokdeng 5 seats", 8802, {"me", "a", "b", "c", "d"}, {{"a", 2}, {"b", 4}, {"c", 5}, {"d", 7}}},
        {"Binh 2 seats", 8044, {"me", "a"}, {{"a", 2}}},
        {"Binh 3 seats", 8044, {"me", "a", "b"}, {{"a", 1}, {"b", 2}}},
        {"Show 3 seats", 8808, {"me", "a", "b"}, {{"a", 2}, {"b", 3}}},
        {"Show 4 seats", 8808, {"me", "a", "b", "c"}, {{"a", 1}, {"b", 2}, {"c", 3}}},
        {"Vevi Plus 3 seats", 1004, {"me", "a", "b"}, {{"b", 5}}},
        // Bohn keeps server order; the local seat is rotated to the front.
        {"Bohn local third", 8807, {"a", "b", "me"}, {{"me", 0}, {"a", 3}, {"b", 4}}},
        // A game outside the tables takes Vevi2's ring and the wide spread.
        {"unknown game", 4242, {"me", "a"}, {{"a", 4}}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.gameId);
        sit(c.order);
        // The ring is read from the table itself, so the test fixes which slot a seat takes and
        // not the slot's coordinates.
        const std::vector<Vec2> ring = table->getViewPos();
        for (const auto& [name, slot] : c.slot) {
            ASSERT_NE(viewOf(name), nullptr) << name;
            expectNear(viewOf(name)->getPosition(), ring[static_cast<size_t>(slot)], name);
            EXPECT_EQ(table->getDynamicIndexOf(table->getPlayer(name)), slot) << name;
        }
        // This index is the seat's rank counted from the local player, before spreading. The one
        // checked in the loop is the slot after spreading.
        EXPECT_EQ(table->getIndexOf(table->myPlayer), 0);
        if (c.gameId == 8807) {
            EXPECT_EQ(table->players.front(), table->myPlayer);
        }
        // Each case opens its own table, so the old one has to leave the tree first.
        table->removeFromParent();
    }
}

// This game has no ring: each seat, the local one included, goes to the same point at the top
// right.
TEST_F(TableTest, SlotMachineSeatsAllSitInTheCorner) {
    open(8818);
    sit({"me", "a", "b"});
    for (const char* name : {"me", "a", "b"}) expectNear(viewOf(name)->getPosition(), Vec2(W(), H()), name);
}

// A view that was never placed jumps straight to its slot, one that changes slots is animated, and
// one whose slot stays the same is left alone.
TEST_F(TableTest, PlacedViewsShrinkAndGrowNeverPlacedOnesJump) {
    open(1001);
    sit({"me", "a", "b"});
    PlayerView* a = viewOf("a");
    // The place of "a" with three seated, kept to show later that it has not moved yet.
    const Vec2 twoSeats = a->getPosition();
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);  // jumped from (0, 0)
    // Unchanged places are not animated.
    table->updateViewPostions();
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    // A fourth seat moves "a" from slot 3 to slot 2: shrink, jump, grow.
    event(R"({"evt":"jtable","data":")" + escaped(seat("c")) + R"("})");
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    // After 0.05 seconds the view is still shrinking at its old place. The move happens between
    // shrinking and growing, so the view never slides across the table.
    driver().advance(0.05f);
    EXPECT_LT(a->getScale(), 1.f);
    EXPECT_EQ(a->getPosition(), twoSeats);
    driver().advance(0.4f);
    EXPECT_FLOAT_EQ(a->getScale(), 1.f);
    expectNear(a->getPosition(), table->getViewPos()[2], "four seats");
}

// Being ready is held back while a round runs and is tried again on a timer under a key made from
// the seat's name. The mark is set once the round is over; if the seat has left by then, the timer
// has to end as well.
TEST_F(TableTest, ReadyDuringARoundWaitsForItsEndAndIsDroppedWhenTheSeatLeft) {
    open(4242);
    sit({"me", "a", "b"});
    // Any marks given from here on have to wait, because a round counts as running.
    table->gameState = 1;
    table->setReadyForPlayer("a");
    table->setReadyForPlayer("b");
    driver().advance(1.0f);
    EXPECT_FALSE(table->getPlayer("a")->isReady);
    table->removePlayer("b", false);
    table->gameState = 0;
    // Over half a second passes, which gives the waiting timer time to notice that the round has
    // ended.
    driver().advance(0.6f);
    EXPECT_TRUE(table->getPlayer("a")->isReady);
    EXPECT_EQ(table->getPlayer("b"), nullptr);
    // A timer left under this key would go on for a seat that no longer exists.
    EXPECT_FALSE(table->isScheduled("ready_b"));
    // Unknown names do nothing.
    table->setReadyForPlayer("nobody");
}

// The host gets no ready button, and the start button has to wait for the other seat. Both depend
// on the host flag, so handing the host on has to update the buttons too.
TEST_F(TableTest, HostOfATwoSeatTableSeesStartOnceTheOtherIsReady) {
    open(4242);  // outside the nine table games
    sit({"me", "a"});
    ASSERT_TRUE(table->myPlayer->isHost);
    EXPECT_FALSE(table->btnReady->isVisible());
    EXPECT_FALSE(table->btnStart->isVisible());
    // The server's message that "a" is ready; the host itself needs no such message.
    event(R"({"evt":"rtable","Name":"a"})");
    EXPECT_TRUE(table->btnStart->isVisible());
    // Passing the host on hides the start button.
    event(R"({"evt":"cctable","Name":"a"})");
    EXPECT_FALSE(table->btnStart->isVisible());
    EXPECT_FALSE(table->myPlayer->isHost);
}

// In these nine games seating players must not touch the ready button.
TEST_F(TableTest, TableGamesLeaveTheReadyButtonsAlone) {
    for (int game : {1001, 1004, 8044, 8802, 8803, 8807, 8808, 8810, 8819}) {
        SCOPED_TRACE(game);
        open(game);
        // The button starts hidden, so it is shown by hand; otherwise a call that hides it would
        // go unnoticed.
        table->btnReady->setVisible(true);
        sit({"me", "a"});
        EXPECT_TRUE(table->btnReady->isVisible());
        table->removeFromParent();
    }
}

// What happens to a leaving seat depends on which list its cards are in. With a card in listCard
// the seat moves to leftPlayers and its card stays on the table. With a card only in listCard3 the
// seat is dropped and that card is taken off.
TEST_F(TableTest, RemovingASeatWithCardsLeavesThemOnTheTable) {
    open(4242);
    sit({"me", "a", "b"});
    Card* held = Card::createWithCode(1);
    table->addChild(held);
    table->getPlayer("a")->listCard.push_back(held);
    Card* extra = Card::createWithCode(2);
    table->addChild(extra);
    table->getPlayer("b")->listCard3.push_back(extra);
    table->removePlayer("a", false);
    table->removePlayer("b", false);
    EXPECT_EQ(table->players.size(), 1u);
    ASSERT_EQ(table->leftPlayers.size(), 1u);
    EXPECT_EQ(table->leftPlayers[0]->name, "a");
    EXPECT_EQ(held->getParent(), table);
    EXPECT_EQ(extra->getParent(), nullptr);
    // The kept seat is only the model with its cards; its view is gone.
    EXPECT_EQ(table->leftPlayers[0]->playerView.get(), nullptr);
    table->removePlayer("nobody", false);
    EXPECT_EQ(table->players.size(), 1u);
}

// Removing the table from the tree is what ends the screen. The seat's money becomes the user's,
// the server is asked for the amount, the info popup closes, and the registered table and game id
// are cleared.
TEST_F(TableTest, TheScreensEndHandsTheMoneyBackAndResetsTheSession) {
    GameListView* home = env.openHome();
    (void)home;
    open(4242);
    sit({"me", "a"});
    table->myPlayer->money = 777;
    // Differs from the seat's 777, so the check below can tell which amount was kept.
    user()->ag = 5;
    user()->gameid = 4242;
    session()->listDelayEvt.emplace_back(3.f);
    session()->listDelayEvt.emplace_back(1.f);
    table->getPlayer("a")->infoUser();
    ASSERT_NE(InfoUserView::instance.get(), nullptr);
    table->removeFromParent();
    table = nullptr;
    // One frame lets work put off to the next frame run before the checks.
    driver().frames(1);
    EXPECT_EQ(InfoUserView::instance.get(), nullptr);
    EXPECT_EQ(user()->ag, 777);
    EXPECT_EQ(serviceSent("uag"), 1u);
    EXPECT_EQ(ui()->gameView.get(), nullptr);
    // Two delays were waiting; one is left and its time is 0, so nothing holds it back any longer.
    ASSERT_EQ(session()->listDelayEvt.size(), 1u);
    EXPECT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_EQ(user()->gameid, 0);
}

// A watcher has no seat to take money from, so the user's amount stays as it was. The server is
// asked all the same.
TEST_F(TableTest, TheScreensEndWhileWatchingKeepsTheUsersMoneyButAsksForIt) {
    env.openHome();
    open(4242);
    user()->ag = 5;
    table->removeFromParent();
    driver().frames(1);
    EXPECT_EQ(user()->ag, 5);
    EXPECT_EQ(serviceSent("uag"), 1u);
}

}  // namespace

namespace {

// Whether the host mark is accepted depends on the session's current game. Only 8807 and 8044 take
// it here, and there being host also means being ready. The seat has no table or view, so the mark
// has to work on the model alone.
TEST_F(TableTest, HostByGame) {
    for (int game : {1001, 8802, 1004, 8810, 8807, 8044}) {
        SCOPED_TRACE(game);
        session()->curGameId = game;
        Player* seat = Player::create();
        seat->setHost(true);
        const bool hosted = game == 8807 || game == 8044;
        EXPECT_EQ(seat->isHost, hosted);
        EXPECT_EQ(seat->isReady, hosted);
    }
}

TEST_F(TableTest, SeatMoneyTextsAndCards) {
    open(8802);
    sit({"me"});
    Player* me = table->myPlayer;
    // The texts flying over the seat view.
    auto flying = [&] {
        std::vector<std::string> out;
        for (engine::Node* child : me->playerView->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    };
    me->effectChangeMoney(0);
    EXPECT_TRUE(flying().empty());
    me->effectChangeMoney(-500);
    me->effectChangeMoney(500);
    // A gain gets a plus sign, and a second text does not replace the first.
    EXPECT_EQ(flying(), (std::vector<std::string>{"-500", "+500"}));
    me->updateMoney(-20, true);
    // A negative amount is stored as 0, and the view shows the same.
    EXPECT_EQ(me->money, 0);
    EXPECT_EQ(me->playerView->getShownMoney(), 0);
    // listCard8 and listCard9 stay on the table.
    Card* kept = Card::createWithCode(3);
    Card* gone = Card::createWithCode(4);
    table->addChild(kept);
    table->addChild(gone);
    me->listCard8.push_back(kept);
    me->listCard7.push_back(gone);
    // Clearing empties listCard7 but leaves listCard8 and its card alone.
    me->clearAllCard();
    EXPECT_EQ(kept->getParent(), table);
    EXPECT_EQ(me->listCard8.size(), 1u);
    EXPECT_TRUE(me->listCard7.empty());
    // With no cards there is no last one, so the origin comes back.
    EXPECT_EQ(Player::getPosCardLastVector({}), engine::Vec2::ZERO);
    kept->setPosition(7.f, 9.f);
    EXPECT_EQ(Player::getPosCardLastVector(me->listCard8), engine::Vec2(7.f, 9.f));
}

// The popup is shared through one static pointer, so asking twice must leave a single one on the
// table.
TEST_F(TableTest, PlayerInfoKeepsOnePopupAndNoneWhileWatching) {
    open(8802);
    sit({"me", "a"});
    table->getPlayer("a")->infoUser();
    table->getPlayer("a")->infoUser();
    size_t popups = 0;
    // Counts the children, since the pointer alone would not reveal a second popup left
    // underneath.
    for (engine::Node* child : table->getChildren()) popups += dynamic_cast<InfoUserView*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(popups, 1u);
    ASSERT_NE(InfoUserView::instance.get(), nullptr);
    EXPECT_EQ(InfoUserView::instance->getLocalZOrder(), 300);
    // The first popup has to go, or the null check below could not show that none was opened.
    InfoUserView::instance->removeFromParent();
    table->gameState = 2;
    table->getPlayer("a")->infoUser();
    EXPECT_EQ(InfoUserView::instance.get(), nullptr);
}

// The fields on the seat do not reach the view by themselves; an update call or a setter has to
// pass them on.
TEST_F(TableTest, SeatModelDrivesItsView) {
    env.core().assets().write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    open(8044);
    sit({"me", "a"});
    Player* a = table->getPlayer("a");
    PlayerView* view = a->playerView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->nameLabel->getString(), "a");
    EXPECT_EQ(view->getShownMoney(), 1000);

    a->vip = 3;
    a->level = 7;
    a->updateVip();
    a->updateLevel();
    EXPECT_EQ(view->starLabel->getString(), "V.3");
    EXPECT_EQ(view->levelLabel->getString(), "Lv.7");

    a->setHost(true);
    EXPECT_TRUE(view->hostIcon->isVisible());
    a->setHost(false);
    EXPECT_FALSE(view->hostIcon->isVisible());
    a->setReady(false);
    // One colour channel is enough, as grey and untinted white differ in it.
    EXPECT_EQ(view->avatar->getColor().r, engine::Color3B::GRAY.r);
    a->setReady(true);
    EXPECT_EQ(view->avatar->getColor().r, 255);
    // The screen's tint follows the flags, not the last mark shown.
    a->isReady = false;
    table->updateReadyStatus();
    EXPECT_EQ(view->avatar->getColor().r, engine::Color3B::GRAY.r);
    a->isHost = true;
    // The seat is still not ready, but a host is not greyed, so the tint goes away.
    table->updateReadyStatus();
    EXPECT_EQ(view->avatar->getColor().r, 255);
}

// A turn can end in three ways: its time runs out, another turn is given, or the seat ends it. The
// screen's callback may run only in the first case.
TEST_F(TableTest, TurnsRunOutThroughTheSeatView) {
    open(8044);
    sit({"me", "a"});
    Player* a = table->getPlayer("a");
    // The seat's own turn: the view's timer ends it.
    a->startTurn(2.f);
    EXPECT_TRUE(a->isTurn);
    ASSERT_NE(a->playerView->turnTimer, nullptr);
    EXPECT_TRUE(a->playerView->turnTimer->isVisible());
    // Slightly more than the turn's 2 seconds, so the view's timer has run out.
    driver().advance(2.2f);
    EXPECT_FALSE(a->isTurn);
    EXPECT_FALSE(a->playerView->turnTimer->isVisible());

    // A turn given by the screen runs the screen's callback instead.
    int ran = 0;
    // The callback changes a local counter by reference, so it must not run after this test ends.
    // The waits below pass the full second each time.
    table->setTurn("a", [&] { ++ran; }, 1);
    EXPECT_TRUE(a->isTurn);
    driver().advance(1.2f);
    EXPECT_EQ(ran, 1);
    table->setTurn("nobody", [&] { ++ran; }, 1);  // ends every turn, starts none
    EXPECT_FALSE(a->isTurn);
    driver().advance(1.2f);
    EXPECT_EQ(ran, 1);
    // Ended early by the seat: the callback does not run.
    table->setTurn("a", [&] { ++ran; }, 1);
    a->endTurn();
    driver().advance(1.2f);
    EXPECT_EQ(ran, 1);
}

// Both popups open through real taps, which also checks that the touch reaches the seat view and
// the button.
TEST_F(TableTest, TappingASeatOpensItsInfoAndTheChatButtonTheQuickChat) {
    env.core().assets().write("img/gamelistnew/default_avatar.png", assettest::makePng(100, 100));
    open(8802);
    sit({"me", "a"});
    PlayerView* view = table->getPlayer("a")->playerView;
    // A view's position is relative to its parent, so the parent converts it into the screen point
    // to tap.
    driver().tap(view->getParent()->convertToWorldSpace(view->getPosition()));
    ASSERT_NE(InfoUserView::instance.get(), nullptr);
    EXPECT_EQ(InfoUserView::instance->getParent(), table);
    // The popup is taken away first, as it lies above the chat button that is tapped next.
    InfoUserView::instance->removeFromParent();

    // The quick chat is made on the first tap, not together with the table.
    EXPECT_EQ(table->quickChat.get(), nullptr);
    ASSERT_TRUE(driver().tap(table->btnQuickChat));
    ASSERT_NE(table->quickChat.get(), nullptr);
    EXPECT_EQ(table->quickChat->getParent(), table);
    EXPECT_EQ(table->quickChat->getLocalZOrder(), 300);
}

}  // namespace
