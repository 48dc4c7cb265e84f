// The results: labels and badges, outcomes, the dealer's hand and amounts,
// and the clearing at 5.95 s (or at once when the next round comes first).
#include "VeviPlusHandFixture.h"

#include "engine/scene/Label.h"
#include "table/BoxBetMoney.h"

namespace {

using VeviPlusResultTest = VeviPlusHandTest;

// Texts of the labels under node.
std::vector<std::string> textsUnder(engine::testing::Driver& d, engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    // findAll hands back only the matching nodes, so each text is read a second time in the loop.
    // A null node gives an empty list, which lets callers pass a widget that may not exist.
    for (engine::Node* n : d.findAll([](engine::Node* c) {
             std::string t;
             return engine::testing::Driver::textOf(c, t);
         }, node)) {
        std::string t;
        engine::testing::Driver::textOf(n, t);
        out.push_back(t);
    }
    return out;
}

// Amount labels rising over the dealer.
size_t dealerAmounts(VeviPlusGameView* view, const std::string& text) {
    size_t n = 0;
    for (engine::Node* child : view->getChildren()) {
        std::string t;
        // Three tests must hold: the view's direct child has a text, the text matches exactly, and
        // it lies within one unit of the screen's horizontal middle. The last one keeps an equal
        // amount shown over a seat at the side out of the count.
        if (engine::testing::Driver::textOf(child, t) && t == text &&
            std::abs(child->getPosition().x - 0.5f * engine::Director::getInstance()->getVisibleSize().width) < 1)
            ++n;
    }
    return n;
}

// Every row goes to the same slot 4, so each call also has to undo the row before it. The third
// row, for instance, must hide both the picture and the X3 badge left by the second.
TEST_F(VeviPlusResultTest, LabelAndBadgeTable) {
    table();
    struct Row {
        int score, cards, rate;
        const char* picture;  // nullptr: a label
        std::string label;
        std::string badge;  // "" none
    };
    const std::string diem = view->text("diem");
    // The card count decides as much as the score: 9 with two cards is a picture, 9 with three is
    // a plain points label. A rate of 1 gives no badge, while 2 and 3 give X2 and X3. A score with
    // no special text, such as 77, is printed as it is.
    const std::vector<Row> rows = {
        {9, 2, 1, "img/game/vevi2/vevi9.png", "", ""},
        {8, 2, 3, "img/game/vevi2/vevi8.png", "", "X3"},
        {9, 3, 1, nullptr, "9 " + diem, ""},
        {12, 3, 1, nullptr, view->text("txt_pok_tpsanh"), ""},
        {14, 3, 2, nullptr, view->text("txt_pok_xam"), "X2"},
        {11, 2, 1, nullptr, view->text("txt_pok_sanh"), ""},
        {0, 2, 1, nullptr, "0 " + diem, ""},
        {77, 3, 1, nullptr, "77 " + diem, ""},
    };
    for (const Row& r : rows) {
        view->setValueResult(4, r.score, r.rate, r.cards);
        const std::string what = std::to_string(r.score) + "/" + std::to_string(r.cards);
        EXPECT_EQ(view->listVevi[4]->isVisible(), r.picture != nullptr) << what;
        EXPECT_EQ(view->listBgResult[4]->isVisible(), r.picture == nullptr) << what;
        if (r.picture == nullptr) {
            EXPECT_EQ(textsUnder(driver(), view->listBgResult[4].get()), std::vector<std::string>{r.label}) << what;
        }
        EXPECT_EQ(view->listBonus[4]->isVisible(), !r.badge.empty()) << what;
        if (!r.badge.empty()) {
            EXPECT_EQ(textsUnder(driver(), view->listBonus[4].get()), std::vector<std::string>{r.badge}) << what;
            engine::Node* label = view->listBonus[4]->getChildren().front();
            EXPECT_EQ(label->getColor(), engine::Color3B(125, 0, 0));
            // The badge moves with the width of the hand: 40 to the right of the avatar for two
            // cards, 65 for three.
            const engine::Vec2 at = view->avatarPos(4) + (r.cards == 2 ? engine::Vec2(40, 40) : engine::Vec2(65, 35));
            EXPECT_NEAR(view->listBonus[4]->getPosition().x, at.x, 0.01f) << what;
        }
    }
    // Watching: nothing at slot 0; other slots still show.
    view->gameState = 2;
    // A rate of 2 is used so that this call would show both a label and a badge if slot 0 were not
    // held back.
    view->setValueResult(0, 5, 2, 2);
    EXPECT_FALSE(view->listBgResult[0]->isVisible());
    EXPECT_FALSE(view->listBonus[0]->isVisible());
    view->setValueResult(4, 5, 1, 2);
    EXPECT_TRUE(view->listBgResult[4]->isVisible());
    // Out-of-range slots are ignored.
    view->setValueResult(9, 5, 1, 2);
    // The two calls lie on either side of the valid slots, one past the last and one below zero,
    // and each must leave one log line.
    view->setValueResult(-2, 5, 1, 2);
    EXPECT_EQ(logCount("veviplus result at slot"), 2u);
}

// One finish is followed along its whole timeline. The advances add up from the finish message, so
// changing one of them shifts every later check.
TEST_F(VeviPlusResultTest, FinishRevealsPaysAndClearsAt595) {
    table();
    betPhase();
    msg(R"({"evt":"bm","N":"ann","AG":1000})");
    msg(R"({"evt":"bm","N":"bob","AG":2000})");
    msg(R"({"evt":"bm","N":"cat","AG":3000})");
    deal();
    // The sign of the amount picks the outcome: -1000 makes ann lose, 2000 makes bob win and 0
    // gives cat a draw.
    finish({entry("SystemDealer", 50000, 5007, "[1,2,3]"), entry("ann", -1000, 3, "[12,40]"),
            entry("bob", 2000, 9, "[7,8]", 2), entry("cat", 0, 5, "[9,10]")});
    // Losers pay at once; their bet boxes go.
    EXPECT_FALSE(view->listBoxBet[0]->isVisible());
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_TRUE(view->listAnimLose[0]->isVisible());
    EXPECT_TRUE(view->listAnimWin[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_TRUE(view->listAnimDraw[static_cast<size_t>(slot("cat"))]->isVisible());
    EXPECT_EQ(seat("ann")->money, 150000);
    EXPECT_EQ(seat("ann")->level, 4);
    EXPECT_EQ(session()->user->ag, 150000);
    EXPECT_EQ(chatRows(view->text("vevi2_card_ofbank")), 1u);
    // Others' cards go below their avatars, face up at 0.55; the local ones stay.
    Card* bob0 = seat("bob")->listCard[0].get();
    driver().advance(0.05f);
    EXPECT_EQ(bob0->code, 7);
    EXPECT_NEAR(bob0->getScale(), 0.55f, 1e-4f);
    EXPECT_NEAR(seat("ann")->listCard[0]->getScale(), 0.75f, 1e-4f);
    EXPECT_NEAR(view->listCardDealer[0]->getScale(), 0.55f, 1e-4f);
    EXPECT_EQ(view->listCardDealer.size(), 2u);  // two cards on the table, three codes: two turned
    // The lose sound after 1.0 s.
    EXPECT_EQ(played("sounds/lose.mp3"), 0u);
    driver().advance(1.0f);
    EXPECT_EQ(played("sounds/lose.mp3"), 1u);
    EXPECT_EQ(played("sounds/win.mp3"), 0u);
    // The dealer's gain at 3.2 s.
    driver().advance(2.1f);  // 3.15 s
    EXPECT_EQ(dealerAmounts(view, "+50K"), 0u);
    driver().advance(0.1f);
    EXPECT_EQ(dealerAmounts(view, "+50K"), 1u);
    // 5.95 s: everything goes.
    driver().advance(2.65f);  // 5.9 s
    // At 5.9 s the hands must still lie there; the next step reaches 6.0 s and crosses the
    // clearing time.
    EXPECT_FALSE(seat("bob")->listCard.empty());
    driver().advance(0.1f);
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_TRUE(view->listCardDealer.empty());
    EXPECT_EQ(view->nodeCard->getChildrenCount(), 0u);
    EXPECT_EQ(view->nodeResult->getChildrenCount(), 0u);
    // All slots are swept, including those nobody sat at, so a widget left visible at an unused
    // place is caught too.
    for (int s = 0; s < VeviPlusGameView::kSlots; ++s) {
        EXPECT_FALSE(view->listBoxBet[static_cast<size_t>(s)]->isVisible()) << s;
        EXPECT_FALSE(view->listBgResult[static_cast<size_t>(s)]->isVisible()) << s;
        EXPECT_FALSE(view->listAnimWin[static_cast<size_t>(s)]->isVisible()) << s;
    }
}

TEST_F(VeviPlusResultTest, ARepeatedFinishInOneRoundIsIgnored) {
    table();
    betPhase();
    msg(R"({"evt":"bm","N":"bob","AG":2000})");
    deal();
    const std::vector<std::string> result = {entry("SystemDealer", 50000, 5007, "[1,2,3]"),
                                             entry("bob", 2000, 9, "[7,8]", 2)};
    finish(result);
    driver().advance(1.0f);
    // Emptying the log here makes the count below belong to the repeated message alone.
    engine::LogSink::getInstance().clear();
    finish(result);  // repeated after a reconnect
    EXPECT_EQ(logCount("veviplus finish ignored"), 1u);
    driver().advance(2.3f);  // 3.3 s after the first
    EXPECT_EQ(dealerAmounts(view, "+50K"), 1u);
    EXPECT_EQ(chatRows(view->text("vevi2_card_ofbank")), 1u);
    const size_t chips = view->nodeChip->getChildrenCount();
    // The clock is now at 4.3 s. A second run begun at 1.0 s would reach its own 3.2 s step at 4.2
    // s, inside this window.
    driver().advance(1.0f);
    EXPECT_LE(view->nodeChip->getChildrenCount(), chips) << "a second chip flight to the winner";
    // The next round's result is shown again.
    driver().advance(2.0f);
    // By now 6.3 s have passed and the first round is cleared. The very same entries are then
    // accepted, so a repeat is recognised by its round and not by its content.
    betPhase();
    deal();
    finish(result);
    EXPECT_EQ(logCount("veviplus finish ignored"), 1u);
    // Exactly one amount also means that the label from the first round is gone.
    driver().advance(3.3f);
    EXPECT_EQ(dealerAmounts(view, "+50K"), 1u);
}

TEST_F(VeviPlusResultTest, DealerLossAt35AndNoneForZero) {
    struct Row {
        long long m;
        std::string text;
        float at;
    };
    for (const Row& r : {Row{-30000, "-30K", 3.5f}, Row{0, "0", 3.5f}}) {
        // Each row gets its own table, so no timer of the first can reach the second. The
        // framework runs the same pair around the test body, so SetUp must bear being called twice
        // in a row, and so must TearDown.
        SetUp();
        table();
        deal();
        finish({entry("SystemDealer", r.m, 5, "[1,2]")});
        // A loss comes later than a gain, at 3.5 s rather than 3.2 s. The checks at 3.4 s and 3.55
        // s enclose that moment; for a zero amount both must find nothing.
        driver().advance(r.at - 0.1f);
        EXPECT_EQ(dealerAmounts(view, r.text), 0u) << r.m;
        driver().advance(0.15f);
        EXPECT_EQ(dealerAmounts(view, r.text), r.m != 0 ? 1u : 0u) << r.m;
        TearDown();
    }
}

TEST_F(VeviPlusResultTest, AWinnerWhoLeftGetsNoChips) {
    table();
    deal();
    finish({entry("bob", 2000, 9, "[7,8]")});
    // Bob leaves after his win is announced but before the payout time, so the payout has to cope
    // with a seat that no longer exists.
    msg(R"({"evt":"ltable","Name":"bob","message":"","errorCode":0})");
    driver().advance(3.3f);
    EXPECT_EQ(view->nodeChip->getChildrenCount(), 0u);
}

TEST_F(VeviPlusResultTest, EntryOrderDoesNotChangeTheScreen) {
    // One list of texts is gathered per order and the two are compared at the end, so no expected
    // wording has to be written down here.
    std::vector<std::vector<std::string>> shots;
    for (bool dealerFirst : {true, false}) {
        SetUp();
        table();
        deal();
        const std::string dealer = entry("SystemDealer", 0, 7, "[1,2]");
        const std::string bob = entry("bob", 2000, 9, "[7,8]");
        finish(dealerFirst ? std::vector<std::string>{dealer, bob} : std::vector<std::string>{bob, dealer});
        driver().advance(0.1f);
        std::vector<std::string> shot = textsUnder(driver(), view->nodeResult.get());
        for (auto& t : textsUnder(driver(), view->listBgResult[static_cast<size_t>(slot("bob"))].get())) shot.push_back(t);
        // Labels alone would not show a mixed-up hand, so a card code from each side is added: the
        // dealer's first and bob's second, "1,8" once both hands are turned.
        shot.push_back(std::to_string(view->listCardDealer[0]->code) + "," + std::to_string(seat("bob")->listCard[1]->code));
        shots.push_back(shot);
        TearDown();
    }
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(VeviPlusResultTest, BadEntriesAreLoggedAndSkipped) {
    table();
    deal();
    // Zed's entry is well formed but he has no seat, so it gets its own message. Five codes, an
    // amount in words and a bare number are the three malformed ones. Cat's comes last and must
    // still be handled: 99999 leaves 4999 after division by 5000, and its last digit is 9.
    finish({entry("zed", 500, 5, "[1,2]"), entry("bob", 500, 5, "[1,2,3,4,5]"), R"({"N":"bob","M":"lots"})",
            R"(17)", entry("cat", 500, 99999, "[1,2,3]")});
    EXPECT_EQ(logCount("veviplus result for zed skipped"), 1u);
    EXPECT_EQ(logCount("veviplus result entry"), 3u);
    // A score beyond the codes shows as points through the mapping (99999 -> 9).
    EXPECT_TRUE(view->listBgResult[static_cast<size_t>(slot("cat"))]->isVisible());
    // Bob's first entry carries a positive amount, so a win mark here would mean that a rejected
    // entry had been applied in part.
    EXPECT_FALSE(view->listAnimWin[static_cast<size_t>(slot("bob"))]->isVisible());
}

TEST_F(VeviPlusResultTest, NextRoundBeforeTheClearingClearsOnceAtItsStart) {
    table();
    betPhase();
    deal();
    finish({entry("SystemDealer", 0, 7, "[1,2]"), entry("bob", 0, 5, "[7,8]")});
    // This stops short of 5.95 s, so the clearing is still pending when the next bet phase begins.
    driver().advance(5.1f);
    betPhase();  // the next round starts first: the old cards go now
    EXPECT_TRUE(seat("bob")->listCard.empty());
    EXPECT_FALSE(view->clearPending);
    msg(R"({"evt":"bm","N":"bob","AG":2000})");
    // The clock passes the old clearing time with a new bet on the table. If the old timer were
    // still alive, it would wipe that bet.
    driver().advance(1.0f);  // past 5.95 s
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(slot("bob"))]->getValue(), 2000);
}

TEST_F(VeviPlusResultTest, DrawCountdownStartsOncePerRound) {
    table();
    deal();
    view->hideNodeSelectCard("");
    msg(R"({"evt":"timeout"})");
    EXPECT_TRUE(view->isShowTimeTakeCard);
    // A second has to pass first: a restarted countdown would then show its starting value again
    // and differ from the saved text.
    driver().advance(1.0f);
    const std::vector<std::string> before = textsUnder(driver(), view->nodeTime.get());
    EXPECT_FALSE(before.empty());
    msg(R"({"evt":"timeout"})");
    EXPECT_EQ(textsUnder(driver(), view->nodeTime.get()), before);
}

}  // namespace
