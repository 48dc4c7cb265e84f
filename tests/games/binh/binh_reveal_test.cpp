// The arranging marks, the end-of-round reveal with points and totals, the
// scoops, the money on every seat and the 50 s hold that the end of the
// result sequence releases.
#include "../../table/SeatTestSupport.h"
#include "BinhFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/binh/BinhPlayerView.h"
#include "games/binh/rules/BinhTableRules.h"

namespace {

// Matches a part of the texture's path, so callers can pass a full file name or just an ending
// such as "_1.png". A missing sprite or texture gives false, and the test fails without a crash.
bool showsFile(const engine::Sprite* sprite, const std::string& file) {
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture()->getPath().find(file) != std::string::npos;
}

const engine::Color3B kHighlight(255, 253, 205);

class BinhRevealTest : public BinhTest {
protected:
    // Seats first, then cards, as the deal needs players to deal to. With the default names ann is
    // the local player and bob, cat and dan take slots 1 to 3.
    void round(const std::vector<std::string>& names = {"ann", "bob", "cat", "dan"}) {
        seats(names);
        deal();
    }
    // This and badge() need a seated player. The total is the number kept on the player and the
    // badge is the text at his slot, so the tests can check that both change together.
    int total(const std::string& name) const { return seat(name)->binhRound.total; }
    std::string badge(const std::string& name) const {
        return text(view->listLblPoint[static_cast<size_t>(view->slotOf(seat(name)))].get());
    }
    // Nodes of the table named name that are on screen.
    size_t onTable(const std::string& name) {
        size_t n = 0;
        // Looks at the table's direct children and compares names only, whether or not a node is
        // visible at that moment. Tests that care about visibility scan the children themselves.
        for (engine::Node* c : view->getChildren()) n += c->getName() == name ? 1 : 0;
        return n;
    }
};

TEST_F(BinhRevealTest, AFrontRowStrongerThanTheMiddleIsMarkedFoul) {
    // Front K K 2 over a middle Q Q 3 5 7: foul.
    std::vector<int> hand = kHand;
    // A hand is laid out as front 0 to 2, middle 3 to 7 and back 8 to 12. Both rows are a single
    // pair here, so the foul comes from the rank alone: kings over queens. The back row stays as
    // in kHand.
    hand[0] = binhCode(13, 1);
    hand[1] = binhCode(13, 2);
    hand[2] = binhCode(2, 3);
    hand[3] = binhCode(12, 3);
    hand[4] = binhCode(12, 4);
    hand[5] = binhCode(3, 3);
    hand[6] = binhCode(5, 4);
    hand[7] = binhCode(7, 1);
    round();
    deal(hand);
    // The row icons run from front to back: the front is crossed and the back is ticked. The word
    // for the foul takes the middle label and the other two are emptied.
    EXPECT_TRUE(showsFile(view->listIconChi[0].get(), "icon_x.png"));
    EXPECT_TRUE(showsFile(view->listIconChi[2].get(), "icon_v.png"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(me()->listCard[static_cast<size_t>(i)]->getColor(), engine::Color3B::GRAY) << i;
    EXPECT_EQ(text(view->lblChi1.get()), "");
    EXPECT_EQ(text(view->lblChi3.get()), "");
    EXPECT_EQ(text(view->lblChi2.get()), "FOUL");
    EXPECT_EQ(view->lblChi2->getColor(), engine::Color3B::RED);
    ASSERT_FALSE(view->btnDeclare->isVisible());
}

TEST_F(BinhRevealTest, ASpecialHandOverridesTheRowTextsAndShowsDeclare) {
    // Six pairs (and a foul arrangement): the special hand wins the marks.
    const std::vector<int> sixPairs = {binhCode(14, 1), binhCode(14, 2), binhCode(2, 1), binhCode(2, 2), binhCode(3, 1),
                                       binhCode(3, 2),  binhCode(4, 1),  binhCode(4, 2), binhCode(5, 1), binhCode(5, 2),
                                       binhCode(6, 1),  binhCode(6, 2),  binhCode(9, 3)};
    round();
    deal(sixPairs);
    // 12 is also the number a "finish" entry carries for six pairs, as the scoop test below uses
    // it, so the client's own check and the server's result speak of the same hand.
    EXPECT_EQ(view->checkMauBinh(), 12);
    for (engine::Label* l : {view->lblChi1.get(), view->lblChi2.get(), view->lblChi3.get()}) EXPECT_EQ(text(l), "");
    EXPECT_TRUE(view->spriteSpecial->isVisible());
    EXPECT_TRUE(showsFile(view->spriteSpecial.get(), "six_pairs.png"));
    EXPECT_TRUE(view->btnDeclare->isVisible());
    // The whole hand of 13 is highlighted, not one row, and no card keeps the grey of a foul.
    for (const auto& c : me()->listCard) EXPECT_EQ(c->getColor(), kHighlight);
    ASSERT_TRUE(driver().tap(view->btnDeclare.get()));
    EXPECT_EQ(sent("declare"), 1u);
    // The declaration sends the cards in the order they lie in, so the server sees the same
    // arrangement as the player.
    EXPECT_EQ(arrOf(lastSent("declare")), sixPairs);
}

TEST_F(BinhRevealTest, RowTextsReadTheBonusListWhenItHasTheEntry) {
    struct Row {
        const char* name;
        std::string bonus;  // the snapshot's bonusScore
        std::vector<int> hand;
        const char* middle;
        engine::Color3B middleColour;
        const char* back;
    };
    // Middle full house 5 5 5 9 9 and back four sevens.
    std::vector<int> strong = kHand;
    const int middle[] = {binhCode(5, 1), binhCode(5, 2), binhCode(5, 3), binhCode(9, 2), binhCode(9, 3)};
    const int back[] = {binhCode(10, 1), binhCode(10, 2), binhCode(10, 3), binhCode(10, 4), binhCode(13, 3)};
    // Fills the middle at 3 to 7 and the back at 8 to 12 in one pass. The front keeps its cards
    // from kHand, which is why each row of the table expects "3: High".
    for (int i = 0; i < 5; ++i) {
        strong[static_cast<size_t>(3 + i)] = middle[i];
        strong[static_cast<size_t>(8 + i)] = back[i];
    }
    // The +2 comes from index 2 of the first list, the only place where it holds a 2. The list of
    // two entries ends before that index, so the text appears without a bonus, just as it does
    // with no list.
    const Row rows[] = {
        {"with the list", R"(,"bonusScore":[3,0,2,8,0,10,0,0,4,0,5])", strong, "2: Full house +2",
         engine::Color3B::YELLOW, "1: Four"},
        {"list too short", R"(,"bonusScore":[3,0])", strong, "2: Full house", engine::Color3B::YELLOW,
         "1: Config key: binh_tuquy is Missing"},
        {"no list", "", strong, "2: Full house", engine::Color3B::YELLOW, "1: Config key: binh_tuquy is Missing"},
    };
    for (const Row& r : rows) {
        // The table is seated again for each row, and the row without a list depends on the
        // snapshot clearing the bonuses of the row before.
        seats({"ann", "bob"}, 200000, r.bonus);
        deal(r.hand);
        EXPECT_EQ(text(view->lblChi2.get()), r.middle) << r.name;
        EXPECT_EQ(view->lblChi2->getColor(), r.middleColour) << r.name;
        // Finding the text at position 0 makes this a check of the beginning only, so whatever
        // follows the name of the back row is left open. The numbers in the texts count from the
        // back, so lblChi3 starts with "1:".
        EXPECT_EQ(text(view->lblChi3.get()).rfind(r.back, 0), 0u) << r.name << ": " << text(view->lblChi3.get());
        EXPECT_EQ(view->lblChi3->getColor(), engine::Color3B::YELLOW) << r.name;
        EXPECT_EQ(text(view->lblChi1.get()), "3: High") << r.name;
        EXPECT_EQ(view->lblChi1->getColor(), engine::Color3B::WHITE) << r.name;
    }
}

TEST_F(BinhRevealTest, FourComparingSeatsRevealTheRowsBackToFront) {
    round();
    finish({entry("ann", 3000, 1, 2, -1), entry("bob", -1000, -1, 0, 1), entry("cat", -1000, 0, -1, 0),
            entry("dan", -1000, 0, -1, 0)});
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 0u);
    EXPECT_FALSE(view->isSorting);
    // Checking at 2.45 s and again at 2.55 s pins the step to 2.5 s without depending on the exact
    // frame. The other timings in these tests are pinned the same way.
    driver().advance(2.45f);
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 0u);
    driver().advance(0.1f);
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 1u) << "no special step: the back row at 2.5 s";
    EXPECT_TRUE(view->bgPointChi->isVisible());
    // Back-row pictures: a lost row shows variant 2, a won one variant 1.
    EXPECT_TRUE(view->listSpriteChi3[0]->isVisible());
    // ann has -1 in the back row and gets the picture ending in 2, while bob at slot 1 has +1 and
    // gets the one ending in 1. Her back row starts at card 8.
    EXPECT_TRUE(showsFile(view->listSpriteChi3[0].get(), "pair_2.png"));
    EXPECT_TRUE(showsFile(view->listSpriteChi3[1].get(), "_1.png"));
    EXPECT_FALSE(me()->listCard[8]->isShowingBack());
    driver().advance(1.5f);
    EXPECT_EQ(text(view->lblPointChi3.get()), "-1");
    EXPECT_EQ(view->lblPointChi3->getColor(), engine::Color3B::WHITE);
    // The badge follows the rows as they are shown: after the back row ann stands at -1, and only
    // once all three are out does she reach -1 + 2 + 1 = +2.
    EXPECT_EQ(badge("ann"), "-1");
    EXPECT_EQ(badge("bob"), "+1");
    driver().advance(10.0f);  // 14.05 s: the front row has been shown
    driver().advance(1.5f);
    EXPECT_EQ(text(view->lblPointChi1.get()), "+1");
    EXPECT_EQ(text(view->lblPointChi2.get()), "+2");
    EXPECT_EQ(total("ann"), 2);
    EXPECT_EQ(badge("ann"), "+2");
    EXPECT_EQ(badge("cat"), "-1");
    EXPECT_EQ(logCount("chet cha may nay"), 0u);
    driver().advance(2.0f);  // 17.55 s
    EXPECT_EQ(logCount("chet cha may nay"), 1u) << "the end flow at 17.5 s";
}

// A leave and a join during the reveal cross the seat-count steps of the
// ring: the seats keep their places until the next countdown, so each total
// badge stays beside its seat, not beside an empty place.
TEST_F(BinhRevealTest, SeatsComingAndGoingDuringTheRevealKeepTheirTotalsBesideThem) {
    round({"ann", "bob", "cat"});
    finish({entry("ann", 3000, 1, 2, -1), entry("bob", -1000, -1, 0, 1), entry("cat", -2000, 0, -1, 0)});
    driver().advance(3.0f);
    // msg acts at once even though the "finish" is holding later messages, so the leave and the
    // join fall in the middle of the reveal.
    msg(R"({"evt":"ltable","Name":"cat"})");
    msg(withData("jtable", seatJson("dan", 200000)));
    driver().advance(12.5f);  // every row shown
    seattest::expectSeatsAtTheirSlots(view, "during the reveal");
    const int bob = view->slotOf(seat("bob"));
    EXPECT_EQ(bob, 1) << "bob keeps the place of three seats";
    ASSERT_TRUE(view->listBgPoint[static_cast<size_t>(bob)]->isVisible());
    EXPECT_EQ(badge("bob"), BinhTableRules::totalText(total("bob")));
    // The text alone would match even if the badge sat elsewhere. Comparing its position with the
    // slots shows that bob's is the nearest one.
    EXPECT_EQ(seattest::slotNearest(view->getViewPos(), view->listBgPoint[static_cast<size_t>(bob)].get()), bob);
    // The next countdown clears the table: the places of three seats.
    driver().advance(6.0f);
    msg(R"({"evt":"countdowntostart","data":"5"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "next round");
    // ann, bob and dan are three seats again, so after the countdown dan takes slot 2.
    EXPECT_EQ(view->slotOf(seat("dan")), 2);
}

TEST_F(BinhRevealTest, FoulsAndSpecialHandsComeFirstAndMoveTheirScores) {
    round();
    finish({entry("ann", 0, 1, 1, 1), entry("bob", 0, 0, 0, 0, {}, true),
            entry("cat", 5000, 0, 0, 0, {"ann:6", "bob:6", "dan:6"}, false, 14),
            entry("dan", 0, 0, 0, 0, {"ann:3"}, false, 12)});
    driver().advance(2.55f);
    // The foul mark and the special pictures; the dragon takes 6 from every
    // seat below it, six pairs takes 3 from the seats without a special.
    EXPECT_TRUE(view->listSpriteLung[1]->isVisible());
    EXPECT_TRUE(view->listSpriteSpecial[2]->isVisible());
    EXPECT_TRUE(showsFile(view->listSpriteSpecial[2].get(), "dragon.png"));
    EXPECT_TRUE(showsFile(view->listSpriteSpecial[3].get(), "six_pairs.png"));
    // cat takes 6 from three seats, 18. dan loses 6 and wins 3 from each of ann and bob, which
    // brings him back to 0. bob pays dan although dan's list names only ann. The row points of ann
    // are not in her total.
    EXPECT_EQ(total("cat"), 18);
    EXPECT_EQ(total("dan"), -6 + 6);
    EXPECT_EQ(total("ann"), -6 - 3);
    EXPECT_EQ(total("bob"), -6 - 3);
    ASSERT_TRUE(view->maskSpecialFull);
    // The full-screen mask shows one seat only. Both cat with 14 and dan with 12 have a special
    // hand, and cat's is the higher.
    EXPECT_NE(driver().findByText("cat", view->maskSpecialFull.get()), nullptr) << "the highest special's seat";
    // Only ann compares: no row steps; her cards turn face up.
    driver().advance(2.0f);
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 0u);
    EXPECT_FALSE(me()->listCard[0]->isShowingBack());
}

TEST_F(BinhRevealTest, WithASpecialHandTheRowsStartAtFourAndAHalfSeconds) {
    round();
    // No seat has a special hand number here; bob's foul alone is enough to insert the extra step.
    // It lasts 2 s and shifts what follows: the back row from 2.5 to 4.5 s and the end flow from
    // 17.5 to 19.5 s.
    finish({entry("ann", 0, 1, 1, 1), entry("bob", 0, 0, 0, 0, {}, true), entry("cat", 0, 0, 0, 0),
            entry("dan", 0, -1, -1, -1)});
    driver().advance(4.45f);
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 0u);
    driver().advance(0.1f);
    EXPECT_EQ(logCount("Show chi 3 ho em cai"), 1u);
    driver().advance(14.9f);  // 19.45 s
    EXPECT_EQ(logCount("chet cha may nay"), 0u);
    driver().advance(0.1f);
    EXPECT_EQ(logCount("chet cha may nay"), 1u);
}

TEST_F(BinhRevealTest, WinAllTakesFromEveryOpponentAndNeverShoots) {
    round();
    // bob's list has three entries at a table of four, one for each opponent, which makes it a
    // win-all. cat's single entry is an ordinary shot and waits until the win-all has been shown.
    finish({entry("ann", 0, 0, 0, 0), entry("bob", 0, 0, 0, 0, {"ann:2", "cat:3", "dan:4"}),
            entry("cat", 0, 0, 0, 0, {"dan:1"}), entry("dan", 0, 0, 0, 0)});
    driver().advance(17.55f);
    // One win-all node for each opponent. The scores are already moved at this point: bob has 2 +
    // 3 + 4 = 9 and dan is down 4.
    EXPECT_EQ(onTable("binh.winAll"), 3u);
    EXPECT_TRUE(seat("bob")->isWinAll);
    EXPECT_EQ(total("bob"), 9);
    EXPECT_EQ(total("dan"), -4);
    EXPECT_EQ(onTable("binh.tank"), 0u);
    driver().advance(3.5f);  // the shootings begin: cat's tank, never bob's
    EXPECT_EQ(onTable("binh.winAll"), 0u);
    EXPECT_EQ(onTable("binh.tank"), 1u);
    auto* catView = dynamic_cast<BinhPlayerView*>(seat("cat")->playerView.get());
    auto* bobView = dynamic_cast<BinhPlayerView*>(seat("bob")->playerView.get());
    ASSERT_NE(catView, nullptr);
    EXPECT_EQ(catView->listTank.size(), 1u);
    EXPECT_TRUE(bobView->listTank.empty());
    driver().advance(1.5f);
    // cat's shot comes on top of the win-all: dan goes from -4 to -5 and cat from -3 to -2.
    EXPECT_EQ(total("dan"), -5);
    EXPECT_EQ(total("cat"), -3 + 1);
}

TEST_F(BinhRevealTest, TwoTargetsAreShotOneAfterTheOther) {
    round();  // slots 0..3
    // A win list counts its entries: a name that matches no seat still counts
    // towards a win-all, but is no target.
    finish({entry("ann", 0, 0, 0, 0, {"cat:2", "nobody:9"}), entry("bob", 0, 0, 0, 0),
            entry("cat", 0, 0, 0, 0, {"ann:1", "bob:5"}), entry("dan", 0, 0, 0, 0)});
    driver().advance(17.55f);
    EXPECT_EQ(onTable("binh.winAll"), 0u);
    std::vector<engine::SkeletonAnimation*> tanks;
    // The tanks are children of the table and are found by name. Later steps scan again instead of
    // reusing this vector, since a tank whose shot is over leaves the table and its pointer with
    // it.
    for (engine::Node* c : view->getChildren())
        if (c->getName() == "binh.tank") tanks.push_back(static_cast<engine::SkeletonAnimation*>(c));
    ASSERT_EQ(tanks.size(), 1u) << "ann shoots first, at cat only";
    EXPECT_TRUE(tanks[0]->isVisible());
    EXPECT_FLOAT_EQ(tanks[0]->getRotation(), 0.f) << "from the local seat, unrotated";
    EXPECT_EQ(tanks[0]->getCurrentAnimationName(), "A2");
    EXPECT_EQ(total("cat"), 0);
    driver().advance(1.5f);  // 1.55 s: the bomb has landed its score
    EXPECT_EQ(total("cat"), -2);
    EXPECT_EQ(total("ann"), 2);
    driver().advance(0.5f);  // 2.05 s: cat starts (one target takes 2.0 s)
    size_t rotated = 0;
    // Two conditions matter: visible, because cat's second tank has to stay hidden until her first
    // shot is over, and turned by 180 degrees, because she fires from slot 2.
    for (engine::Node* c : view->getChildren())
        if (c->getName() == "binh.tank" && c->isVisible() && c->getRotation() == 180.f) ++rotated;
    EXPECT_EQ(rotated, 1u) << "cat's first tank, from slot 2, shown at once";
    driver().advance(1.5f);  // 3.55 s: cat's first score (on ann)
    EXPECT_EQ(total("ann"), 1);
    EXPECT_EQ(total("bob"), 0);
    driver().advance(1.5f);  // 5.05 s: the second tank shows at 2 s of cat's shooting
    rotated = 0;
    for (engine::Node* c : view->getChildren())
        if (c->getName() == "binh.tank" && c->isVisible()) ++rotated;
    EXPECT_EQ(rotated, 1u) << "the first is gone at 2 s";
    driver().advance(0.5f);  // 5.55 s: its score
    EXPECT_EQ(total("bob"), -5);
    // cat has lost 2 to ann, then won 1 from ann and 5 from bob, which leaves her at 4. The 9
    // against "nobody" never reached anyone's total.
    EXPECT_EQ(total("cat"), -2 + 1 + 5);
}

TEST_F(BinhRevealTest, WhoShootsAndForHowLong) {
    struct Row {
        const char* name;
        std::vector<std::string> seated;
        std::vector<std::string> results;
        size_t tanks;   // shown as the shootings begin
        float moneyAt;  // seconds after the end flow
    };
    // The money lands 2 s after the last shooting, and a shooting with one target lasts 2 s: 4 s
    // with one shooter and 2 s with none. At two seats, naming the only opponent is still a shot
    // and not a win-all.
    const Row rows[] = {
        {"two seats: no win-all, one shot",
         {"ann", "bob"},
         {entry("ann", 0, 0, 0, 0), entry("bob", 100, 0, 0, 0, {"ann:2"})},
         1,
         4.0f},
        {"a foul seat and a special hand never shoot",
         {"ann", "bob", "cat", "dan"},
         {entry("ann", 0, 0, 0, 0), entry("bob", 100, 0, 0, 0, {"ann:2"}, true),
          entry("cat", 100, 0, 0, 0, {"ann:2", "dan:1"}, false, 11), entry("dan", 100, 0, 0, 0, {"bob:1"})},
         1,
         4.0f},
        {"nobody shoots", {"ann", "bob", "cat"}, {entry("ann", 0, 0, 0, 0), entry("bob", 100, 0, 0, 0)}, 0, 2.0f},
    };
    for (const Row& r : rows) {
        round(r.seated);
        finish(r.results);
        // Sixteen seconds on, then step to the end flow (its time depends on the specials).
        driver().advance(16.0f);
        // Steps frame by frame until the end flow logs its line, which makes that moment the zero
        // point for the times below. The limit of 400 steps keeps a sequence that never gets there
        // from hanging the test.
        for (int i = 0; i < 400 && logCount("chet cha may nay") == 0; ++i) driver().step();
        driver().advance(0.05f);
        EXPECT_EQ(onTable("binh.tank"), r.tanks) << r.name;
        const long long before = seat("bob")->money;
        // With the 0.05 s from above this stops 0.05 s before the money is due, and the next
        // advance ends 0.05 s after it.
        driver().advance(r.moneyAt - 0.1f);
        EXPECT_EQ(seat("bob")->money, before) << r.name;
        driver().advance(0.1f);
        EXPECT_EQ(seat("bob")->money, before + 100) << r.name;
        driver().advance(6.f);
        // The search for the end flow waits for a count of 0 to change. With the old line still in
        // the log, the next row would take its zero point far too early.
        engine::LogSink::getInstance().clear();
    }
}

TEST_F(BinhRevealTest, MoneyLandsOnEverySeatAndTheHoldEndsWithTheSequence) {
    round();
    session()->listDelayEvt.front().timeDelay = 3.0f;
    finish({entry("ann", 3000, 1, 1, 1, {}, false, 0, R"(,"AG":250000)"), entry("bob", -1000, -1, -1, -1),
            entry("cat", -1000, 0, 0, -1, {}, false, 0, R"(,"AG":12345)"), entry("dan", -1000, 0, -1, 0)});
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 50.0f) << "replaced, not added";
    // A message that comes meanwhile waits.
    arrive(R"({"evt":"countdowntostart","data":"9"})");
    driver().advance(19.45f);  // money at 17.5 + 2 s
    EXPECT_EQ(seat("ann")->money, 200000);
    driver().advance(0.1f);
    // The "AG" decides: 200000 + 3000 would be 203000, but ann ends with 250000, and the user's
    // own balance follows her seat.
    EXPECT_EQ(seat("ann")->money, 250000) << "the result's AG";
    EXPECT_EQ(session()->user->ag, 250000);
    EXPECT_EQ(seat("bob")->money, 199000) << "no AG: the money plus M";
    EXPECT_EQ(seat("cat")->money, 12345);
    EXPECT_FALSE(view->bgTimeStart->isVisible());
    driver().advance(5.0f);
    // The round ends 5 s after the money, at 24.5 s, and that clears the hold. The message kept
    // back then needs a short moment to be played, so the countdown is checked 0.3 s later.
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_TRUE(me()->listCard.empty()) << "the round's cards are gone";
    EXPECT_FALSE(view->listBgPoint[0]->isVisible());
    driver().advance(0.3f);
    EXPECT_TRUE(view->bgTimeStart->isVisible()) << "the held message plays once the hold ends";
}

TEST_F(BinhRevealTest, AWatcherTakesNoPartInTheRound) {
    session()->user->username = "zed";
    session()->user->ag = 5000;
    msg(withData("vtable", R"({"M":1000,"Id":57,"Time":20,"T":20,"ArrP":[)" + seatJson("bob", 1000) + "," +
                               seatJson("cat", 1000) + "," + seatJson("dan", 1000) + "]}"));
    ASSERT_EQ(view->gameState, 2);
    ASSERT_EQ(view->players.size(), 4u);
    for (const char* n : {"bob", "cat", "dan"}) {
        Player* p = seat(n);
        // The seats in this snapshot carry no cards, so each hand is built by hand. The card is
        // added to the table first and then noted in the player's list, because the reveal turns
        // over cards that stand on the table.
        for (int i = 0; i < 13; ++i) {
            Card* c = Card::create(1.0f);
            view->addChild(c);
            p->listCard.emplace_back(c);
        }
    }
    finish(
        {entry("bob", 1000, 1, 1, 1, {"cat:1", "dan:1"}), entry("cat", -500, -1, -1, -1), entry("dan", -500, 0, 0, 0)});
    driver().advance(19.55f);  // watching: the special step's 2 s first
    // Three seats while watching: two opponents, so bob wins from all.
    EXPECT_TRUE(seat("bob")->isWinAll);
    EXPECT_EQ(view->myPlayer->binhRound.total, 0);
    driver().advance(6.0f);  // the win-all's 3.5 s and 2.0 s more
    EXPECT_EQ(session()->user->ag, 5000);
    // 1000 from the snapshot plus a change of 1000, paid at 19.5 + 3.5 + 2 = 25 s, just before
    // this check.
    EXPECT_EQ(seat("bob")->money, 2000);
    // One sound for each of the three rows. The watcher's row points are 0, and a 0 is played as a
    // loss.
    EXPECT_EQ(played("compare_lose.mp3"), 3u) << "my rows count 0 while watching";
}

TEST_F(BinhRevealTest, AWatchersNextRoundStartsFromFreshSeats) {
    session()->user->username = "zed";
    msg(withData("vtable", R"({"M":1000,"Id":57,"Time":20,"T":20,"ArrP":[)" + seatJson("bob", 1000) + "," +
                               seatJson("cat", 1000) + "," + seatJson("dan", 1000) + "]}"));
    ASSERT_EQ(view->gameState, 2);
    // Hides the fixture's deal() inside this test. It puts cards at the three playing seats
    // directly, without an "lc", and is called again after the countdown has cleared the first
    // hands.
    auto deal = [this] {
        for (const char* n : {"bob", "cat", "dan"})
            for (int i = 0; i < 13; ++i) {
                Card* c = Card::create(1.0f);
                view->addChild(c);
                seat(n)->listCard.emplace_back(c);
            }
    };
    // No "lc" reaches a watcher: the first round's win-all must not outlive it.
    deal();
    finish({entry("bob", 1000, 1, 1, 1, {"cat:1", "dan:1"}), entry("cat", -500, -1, -1, -1, {}, false, 13),
            entry("dan", -500, 0, 0, 0)});
    // The first round needs 19.5 s to its end flow, 3.5 s for the win-all, 2 s to the money and 5
    // s to its end, 30 s in all.
    driver().advance(31.0f);
    ASSERT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f);
    msg(R"({"evt":"countdowntostart","data":"2"})");
    driver().advance(3.0f);
    deal();
    // Now bob names one of his two opponents, so this round has no win-all. A flag left over from
    // the first round would also suppress his shot at cat.
    finish({entry("bob", 1000, 1, 1, 1, {"cat:2"}), entry("cat", -1000, -1, -1, -1), entry("dan", 0, 0, 0, 0)});
    driver().advance(19.6f);
    EXPECT_FALSE(seat("bob")->isWinAll);
    auto* bobView = dynamic_cast<BinhPlayerView*>(seat("bob")->playerView.get());
    ASSERT_NE(bobView, nullptr);
    EXPECT_EQ(bobView->listTank.size(), 1u) << "bob shoots at cat this round";
    driver().advance(2.0f);
    // Three rows of 1 and the shot worth 2. Anything left of the first round's totals would show
    // up here as a larger number.
    EXPECT_EQ(total("bob"), 3 + 2);
    EXPECT_EQ(total("cat"), -3 - 2);
}

}  // namespace
