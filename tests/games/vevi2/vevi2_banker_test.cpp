// The banker of the term, the table countdowns, the reset for the next round
// and the opening of the bet phase.
#include "Vevi2TestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "table/BoxBetMoney.h"

namespace {

// Drives a live `Vevi2View` by calling its methods and setting its fields, then steps the engine
// clock and reads the nodes back. A test opens the view and seats this ring first, because banker,
// marks and leavers are looked up by player name. Countdowns begin in `setTimeStart` or
// `beforeStartGame`, but marks and the betting and drawing flags follow at the first tick, so
// tests advance just past one second before checking them. "ann" is the local player, which is why
// the mark tests treat her seat differently.
const std::vector<std::string> kRing = {"ann", "bob", "cat", "dan", "eve", "fay", "gus"};

// Null means that no countdown is on the table: a finished one takes its panel away, and a new one
// replaces the old, so the first child is the current one.
engine::Node* panel(Vevi2View* view) {
    return view->nodeCountdown->getChildrenCount() > 0 ? view->nodeCountdown->getChildren().front() : nullptr;
}

// Gives "" both without a panel and without a label, so a caller comparing digits fails cleanly
// instead of following a null pointer.
std::string secondsShown(Vevi2View* view) {
    engine::Node* p = panel(view);
    auto* label = p != nullptr ? dynamic_cast<engine::Label*>(p->getChildByName("seconds")) : nullptr;
    return label != nullptr ? label->getString() : "";
}

// Flying money labels with this text on the screen.
size_t flyingLabels(engine::testing::Driver& driver, Vevi2View* view, const std::string& text) {
    // Counting direct children of the view leaves out labels with the same text deeper in the
    // tree, such as inside a seat or a box.
    return driver.findAll([&](engine::Node* n) {
                     auto* l = dynamic_cast<engine::Label*>(n);
                     return l != nullptr && l->getString() == text && n->getParent() == view;
                 }, view)
        .size();
}

TEST_F(Vevi2Fixture, BankerInfoPlacesTheMarksAndShowsTheTermNotice) {
    openVevi2();
    seatRing(kRing);
    struct Case {
        int games;
        bool badge;
        bool notice;
        const char* animation;
    };
    // Five games left: the notice shows the animation it last had.
    const Case cases[] = {{0, false, false, ""},
                          {2, true, true, "banker2games_eng"},
                          {5, true, true, "banker2games_eng"},
                          {1, true, true, "banker1games_eng"},
                          {3, true, true, "banker3games_eng"}};
    // The rows share one view, so their order matters: the row with 5 games relies on the
    // animation set by the row with 2 just before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        engine::AudioEngine::getInstance()->clearCalls();
        view->setInfoBanher("bob", 500000, c.games, 400000, true);
        EXPECT_EQ(view->lbGameRemain->getString(), std::to_string(c.games));
        EXPECT_EQ(view->bgGameRemain->isVisible(), c.badge);
        // The notice appears about 1 s after the call and goes about 3 s after it: hidden at 0.95,
        // shown at 1.05, still there at 2.90, gone at 3.05.
        driver().advance(0.95f);
        EXPECT_FALSE(view->animNotice->isVisible());
        driver().advance(0.1f);
        EXPECT_EQ(view->animNotice->isVisible(), c.notice);
        EXPECT_EQ(played("sounds/velmarosti/alert.mp3"), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(view->animNotice->getCurrentAnimationName(), c.animation);
        }
        EXPECT_TRUE(view->animBanker->isVisible());
        EXPECT_TRUE(view->bgBanker->isVisible());
        EXPECT_EQ(view->animBanker->getPosition(), view->betPos(slot("bob")));
        driver().advance(1.85f);
        EXPECT_EQ(view->animNotice->isVisible(), c.notice);
        driver().advance(0.15f);
        EXPECT_FALSE(view->animNotice->isVisible());
    }
    EXPECT_EQ(view->bankerName, "bob");
    EXPECT_EQ(seatOf("bob")->money, 400000);
    EXPECT_EQ(view->bgBanker->getPosition(),
              view->seatPos(slot("bob")) - engine::Vec2(0.f, 0.12f * view->seatAvatarSize().height));
}

TEST_F(Vevi2Fixture, ANewBankerShowsHisStakeLeavingOnce) {
    openVevi2();
    seatRing(kRing);
    const std::string minus = StringUtil::formatMoneyNumber(-500000.0);
    view->setInfoBanher("bob", 500000, 3, 400000, true);
    EXPECT_EQ(flyingLabels(driver(), view, minus), 1u);
    // Gives the first label time to leave the screen; otherwise the counts of 0 below would still
    // find it.
    driver().advance(3.f);
    view->setInfoBanher("bob", 500000, 2, 400000, true);
    EXPECT_EQ(flyingLabels(driver(), view, minus), 0u);
    // A change of banker alone is not enough: with the last argument false, no stake is shown
    // leaving.
    view->setInfoBanher("cat", 500000, 3, 400000, false);
    EXPECT_EQ(flyingLabels(driver(), view, minus), 0u);
    EXPECT_EQ(view->bankerName, "cat");
}

TEST_F(Vevi2Fixture, BankerInfoForSomeoneNotSeatedChangesNothing) {
    openVevi2();
    seatRing(kRing);
    view->setInfoBanher("bob", 500000, 3, 400000, true);
    // "zed" has no seat, so the whole update is dropped, pot and games left included, and bob's
    // term stands.
    view->setInfoBanher("zed", 9000, 1, 1, true);
    EXPECT_EQ(view->bankerName, "bob");
    EXPECT_EQ(view->bankerPot, 500000);
    EXPECT_EQ(view->potValue, 500000);
    EXPECT_EQ(view->lbGameRemain->getString(), "3");
    EXPECT_EQ(view->gameRemain, 3);
}

TEST_F(Vevi2Fixture, AWatcherSeesOnlyTheBankerAndDrawCountdowns) {
    openVevi2();
    seatRing(kRing);
    // State 2 makes the local player a watcher. Starting the bet phase must not overwrite it, or
    // the watcher would be treated as playing.
    view->gameState = 2;
    for (int type : {1, 2}) {
        view->setTimeStart(type, 10);
        EXPECT_EQ(panel(view), nullptr) << type;
    }
    view->beforeStartGame(doc(R"({"timeAction":15000,"dealerName":"bob"})"));
    EXPECT_EQ(view->gameState, 2);
    EXPECT_NE(view->bankerName, "bob");
    for (int type : {3, 4}) {
        view->setTimeStart(type, 10);
        ASSERT_NE(panel(view), nullptr) << type;
        EXPECT_TRUE(panel(view)->isVisible());
    }
}

TEST_F(Vevi2Fixture, CountdownsTickOnceASecondAndEndThemselves) {
    openVevi2();
    seatRing(kRing);
    view->setTimeStart(2, 12);
    ASSERT_NE(panel(view), nullptr);
    EXPECT_FALSE(panel(view)->isVisible());
    EXPECT_EQ(secondsShown(view), "12");
    // The extra 0.02 s carries the clock safely past the tick. This first tick both reveals the
    // panel and takes 12 to 11.
    driver().advance(1.02f);
    EXPECT_TRUE(panel(view)->isVisible());
    EXPECT_EQ(secondsShown(view), "11");
    driver().advance(2.0f);
    EXPECT_EQ(secondsShown(view), "09");
    EXPECT_EQ(view->timeCountdown, 9);
    // A new countdown replaces the old one.
    view->setTimeStart(3, 2);
    EXPECT_EQ(view->nodeCountdown->getChildrenCount(), 1u);
    EXPECT_EQ(secondsShown(view), "02");
    // The new countdown runs on its own clock from 2: 01 after one second, and at the second tick
    // the panel is removed instead of showing 00.
    driver().advance(1.0f);
    EXPECT_EQ(secondsShown(view), "01");
    driver().advance(1.0f);
    EXPECT_EQ(panel(view), nullptr);
    // Zero or less ends at the first tick.
    view->setTimeStart(4, 0);
    driver().advance(1.02f);
    EXPECT_EQ(panel(view), nullptr);
}

TEST_F(Vevi2Fixture, BetMarksNeverGoOnTheLocalOrTheBankersSeat) {
    openVevi2();
    seatRing(kRing);
    view->beforeStartGame(doc(R"({"timeAction":15000,"dealerName":"bob"})"));
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->bankerName, "bob");
    // Naming the banker and entering state 1 happen at once, but betting opens with the first tick
    // of the countdown.
    EXPECT_FALSE(view->isBetTime);
    driver().advance(1.02f);
    EXPECT_TRUE(view->isBetTime);
    for (const std::string& name : kRing) {
        const int s = slot(name);
        // `slotOf` must find a seat before the index is cast to `size_t`, where a negative slot
        // would become a huge index.
        ASSERT_GE(s, 0) << name;
        EXPECT_EQ(view->listAnimReadyBet[static_cast<size_t>(s)]->isVisible(), name != "ann" && name != "bob") << name;
    }
    // The banker's countdown takes them down again.
    view->isCompareRound1 = true;
    view->setTimeStart(3, 12);
    driver().advance(1.02f);
    for (const std::string& name : kRing)
        EXPECT_FALSE(view->listAnimReadyBet[static_cast<size_t>(slot(name))]->isVisible()) << name;
    EXPECT_TRUE(view->listAnimReadyCard[static_cast<size_t>(slot("bob"))]->isVisible());
}

TEST_F(Vevi2Fixture, DrawMarksSkipTheLocalTheBankerAndRevealedVeviSeats) {
    openVevi2();
    seatRing(kRing);
    view->bankerName = "bob";
    // Stands in for a seat whose cards were already revealed, so it has no draw left to wait for
    // and gets no mark.
    view->seatRound["dan"].revealedVevi = true;
    view->setTimeStart(4, 12);
    driver().advance(1.02f);
    EXPECT_TRUE(view->isDrawTime);
    for (const std::string& name : kRing)
        EXPECT_EQ(view->listAnimReadyCard[static_cast<size_t>(slot(name))]->isVisible(),
                  name != "ann" && name != "bob" && name != "dan")
            << name;
}

TEST_F(Vevi2Fixture, NextRoundCountdownRemovesLeaversAndClearsTheTable) {
    openVevi2();
    seatRing(kRing);
    view->setInfoBanher("bob", 500000, 3, 400000, true);
    // While the hand is not over, a leaver is only noted and keeps his seat; the removal waits for
    // `setReadyGame`. Noting cat twice still gives one entry, hence 2 in the list.
    view->isHandOver = false;
    view->handleLtable("bob", "", 0);
    view->handleLtable("cat", "", 0);
    view->handleLtable("cat", "", 0);
    EXPECT_EQ(view->listPlayerLeave.size(), 2u);
    EXPECT_NE(seatOf("bob"), nullptr);
    // Dirties a different slot for each kind of mark and adds a bare card node, so the checks
    // after the reset show that they are really cleared.
    view->listBoxBet[2]->setValue(5000);
    view->listLose[3]->setVisible(true);
    view->listBgResult[4]->setVisible(true);
    view->nodeCard->addChild(engine::Node::create());
    view->isOpenTable = false;
    // The round number must go up by exactly one in the reset, so it is read before the call.
    const uint32_t serial = view->roundSteps.round();
    view->setReadyGame(5);
    EXPECT_EQ(seatOf("bob"), nullptr);
    EXPECT_EQ(seatOf("cat"), nullptr);
    EXPECT_TRUE(view->bankerName.empty());
    EXPECT_TRUE(view->listPlayerLeave.empty());
    EXPECT_EQ(logCount("check out on setready : bob out"), 1u);
    EXPECT_EQ(view->players.size(), 5u);
    EXPECT_FALSE(view->listBoxBet[2]->isVisible());
    EXPECT_FALSE(view->listLose[3]->isVisible());
    EXPECT_FALSE(view->listBgResult[4]->isVisible());
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 0u);
    EXPECT_NE(panel(view), nullptr);
    EXPECT_EQ(view->roundSteps.round(), serial + 1);
    for (Player* seat : view->players) EXPECT_TRUE(seat->isReady) << seat->name;
    // The table opens again about 3.5 s after the reset: still closed at 3.45, open at 3.55.
    driver().advance(3.45f);
    EXPECT_FALSE(view->isOpenTable);
    driver().advance(0.1f);
    EXPECT_TRUE(view->isOpenTable);
}

TEST_F(Vevi2Fixture, ALeaverReplacedBySnapshotIsNotRemovedTwice) {
    openVevi2();
    seatRing(kRing);
    view->isHandOver = false;
    view->handleLtable("cat", "", 0);
    // A snapshot without cat frees his seat; the leavers list still holds it.
    seatRing({"ann", "bob", "dan"});
    EXPECT_EQ(seatOf("cat"), nullptr);
    seatRing({"ann", "bob", "cat", "dan"});
    // This is a new player under an old name. The leaver entry from before must not match him, so
    // the pointer is kept to show that the same object is still seated after the reset.
    Player* newCat = seatOf("cat");
    ASSERT_NE(newCat, nullptr);
    view->setReadyGame(5);
    EXPECT_EQ(seatOf("cat"), newCat);
    EXPECT_EQ(logCount("check out on setready : cat out"), 0u);
}

}  // namespace
