// The round: the bet phase, bets, the deal from the dealer, draws and the
// pok reveal.
#include "VeviPlusHandFixture.h"

#include "../../table/SeatTestSupport.h"

#include "games/veviplus/rules/VeviPlusRoundRules.h"
#include "table/BoxBetMoney.h"

namespace {

using VeviPlusRoundTest = VeviPlusHandTest;

engine::Vec2 dealerFrom(VeviPlusGameView* view) { return view->dealerAnimation->getPosition() - engine::Vec2(0, 130); }

bool moved(Card* card, engine::Vec2 from) { return card->getPosition().distance(from) > 0.01f; }

TEST_F(VeviPlusRoundTest, DealStartsOnTheRightAndEndsWithTheDealer) {
    table();  // slots 0 (ann), 4 (bob), 5 (cat)
    ASSERT_EQ(slot("bob"), 4);
    ASSERT_EQ(slot("cat"), 5);
    msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"T":25000})");
    const engine::Vec2 from = dealerFrom(view);
    Card* ann = seat("ann")->listCard[0].get();
    Card* bob = seat("bob")->listCard[0].get();
    Card* cat = seat("cat")->listCard[0].get();
    ASSERT_EQ(view->listCardDealer.size(), 2u);
    Card* dealer0 = view->listCardDealer[0].get();
    Card* dealer1 = view->listCardDealer[1].get();
    // Order for each card: slot 5, the local player, slot 4, then the dealer.
    driver().advance(0.05f);
    EXPECT_TRUE(moved(cat, from));
    EXPECT_FALSE(moved(ann, from));
    driver().advance(0.1f);
    EXPECT_TRUE(moved(ann, from));
    EXPECT_FALSE(moved(bob, from));
    driver().advance(0.1f);
    EXPECT_TRUE(moved(bob, from));
    EXPECT_FALSE(moved(dealer0, from));
    driver().advance(0.1f);
    EXPECT_TRUE(moved(dealer0, from));
    // The dealer's second card starts at 0.6 s and lands 0.5 s later.
    driver().advance(0.23f);  // 0.58 s
    EXPECT_FALSE(moved(dealer1, from));
    driver().advance(0.05f);
    EXPECT_TRUE(moved(dealer1, from));
    driver().advance(0.55f);  // 1.18 s
    const engine::Vec2 rest = view->dealerAnimation->getPosition() - engine::Vec2(0, 110);
    EXPECT_NEAR(dealer1->getPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(dealer1->getPosition().y, rest.y, 0.01f);
    driver().advance(0.12f);  // the fan takes 0.1 s
    EXPECT_FLOAT_EQ(dealer1->getRotation(), 7.5f);
    EXPECT_FLOAT_EQ(dealer0->getRotation(), -7.5f);
    // The local cards land at 0.75 face down and the squeeze opens.
    EXPECT_NEAR(ann->getScale(), 0.75f, 1e-4f);
    EXPECT_EQ(view->listMyCard, (std::vector<int>{12, 40}));
    EXPECT_TRUE(view->nodeSelectCard);
    EXPECT_NEAR(cat->getScale(), 0.35f, 1e-4f);
}

TEST_F(VeviPlusRoundTest, WithNoSeatOnTheRightTheDealStartsWithTheLocalPlayer) {
    table({"ann", "bob"});  // slots 0 and 4
    msg(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"T":25000})");
    driver().advance(0.05f);
    EXPECT_TRUE(moved(seat("ann")->listCard[0].get(), dealerFrom(view)));
    EXPECT_FALSE(moved(seat("bob")->listCard[0].get(), dealerFrom(view)));
    EXPECT_EQ(VeviPlusRoundRules::dealStart({0, 4}), 0);
    EXPECT_EQ(VeviPlusRoundRules::dealStart({0, 2, 6}), 2);
    EXPECT_EQ(VeviPlusRoundRules::dealStart({0, 1, 2, 3, 4, 5, 6, 7, 8}), 5);
}

TEST_F(VeviPlusRoundTest, DealUsesTheSmallerOfCodesAndCards) {
    struct Row {
        const char* arr;
        size_t mine;
        bool squeeze;
    };
    for (const Row& row : {Row{"[12,40,3,4,5]", 2, true}, Row{"[12]", 1, false}, Row{"[]", 0, false}}) {
        SetUp();
        table();
        deal(row.arr);
        EXPECT_EQ(view->listMyCard.size(), row.mine) << row.arr;
        EXPECT_EQ(view->listCardDealer.size(), row.mine) << row.arr;
        EXPECT_EQ(static_cast<bool>(view->nodeSelectCard), row.squeeze) << row.arr;
        // Each seat holds the cards dealt to it, each landed at its seat.
        for (const char* name : {"ann", "bob", "cat"}) {
            EXPECT_EQ(seat(name)->listCard.size(), row.mine) << row.arr << " " << name;
            for (const auto& card : seat(name)->listCard)
                EXPECT_EQ(seattest::slotNearest(view->getExtraPos(SeatMapping::Extra::CardPosVeviPlus), card.get()),
                          slot(name))
                    << row.arr << " " << name;
        }
        TearDown();
    }
}

// A join and a leave after the bets and the deal cross the seat-count steps
// of the ring: the seats keep their places until the table is cleared, so
// each bet box and hand stays beside its seat.
TEST_F(VeviPlusRoundTest, SeatsComingAndGoingMidRoundKeepTheirBetsAndCardsBesideThem) {
    table();
    betPhase();
    msg(R"({"evt":"bm","N":"bob","AG":2000})");
    deal();
    const int bob = slot("bob");
    ASSERT_EQ(bob, 4);
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("dan", 200000)) + R"("})");
    msg(R"({"evt":"ltable","Name":"cat"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "mid-round");
    EXPECT_EQ(slot("bob"), bob) << "bob keeps the place of three seats";
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(bob)]->getValue(), 2000);
    EXPECT_EQ(seattest::slotNearest(view->getExtraPos(SeatMapping::Extra::EffectPosVeviPlus),
                                    view->listBoxBet[static_cast<size_t>(bob)].get()),
              bob);
    ASSERT_EQ(seat("bob")->listCard.size(), 2u);
    for (const auto& card : seat("bob")->listCard)
        EXPECT_EQ(seattest::slotNearest(view->getExtraPos(SeatMapping::Extra::CardPosVeviPlus), card.get()), bob);
    // The table cleared for the next round: the places of three seats.
    view->clearTable();
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "next round");
    EXPECT_EQ(slot("bob"), 4);
    EXPECT_EQ(slot("dan"), 5);
}

// A seat that leaves mid-round leaves its bet at its empty place until the
// round's end; a table snapshot ends the round on show, so no bet box of it
// stays beside a seat the snapshot puts at that place.
TEST_F(VeviPlusRoundTest, ALeaversBetStaysAtHisPlaceUntilASnapshotOrTheRoundsEnd) {
    table({"ann", "bob", "cat", "dan"});
    betPhase();
    msg(R"({"evt":"bm","N":"bob","AG":2000})");
    const int bob = slot("bob");
    msg(R"({"evt":"ltable","Name":"bob"})");
    ASSERT_TRUE(view->isLeftSeatSlot(bob));
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(bob)]->isVisible());
    msg(stable({"ann", "cat", "dan", "eve", "fay"}));
    for (size_t k = 0; k < view->listBoxBet.size(); ++k) {
        if (view->listBoxBet[k] != nullptr) {
            EXPECT_FALSE(view->listBoxBet[k]->isVisible()) << "slot " << k;
        }
    }
}

TEST_F(VeviPlusRoundTest, BetPhaseAndBets) {
    table();
    betPhase(-3000);  // a negative time counts as none
    EXPECT_EQ(view->gameState, 1);
    EXPECT_TRUE(view->bkgBet->isVisible());
    EXPECT_FALSE(view->chatHistory->isVisible());
    const long long before = seat("bob")->money;
    msg(R"({"evt":"bm","N":"bob","AG":5000})");
    const int s = slot("bob");
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(s)]->getValue(), 5000);
    EXPECT_TRUE(view->listBoxBet[static_cast<size_t>(s)]->isVisible());
    EXPECT_EQ(seat("bob")->money, before - 5000);
    EXPECT_EQ(seat("bob")->betMoney, 5000);
    // Zero, the dealer and nobody change nothing.
    msg(R"({"evt":"bm","N":"bob","AG":0})");
    msg(R"({"evt":"bm","N":"SystemDealer","AG":500})");
    msg(R"({"evt":"bm","N":"zed","AG":500})");
    EXPECT_EQ(seat("bob")->money, before - 5000);
    EXPECT_EQ(played("sounds/bet.mp3"), 1u);
}

TEST_F(VeviPlusRoundTest, DrawsLandFannedAndFaceDown) {
    table();
    deal();
    // The local player stands: only the turn ends.
    seat("ann")->startTurn(10);
    draw("ann", 0);
    EXPECT_EQ(seat("ann")->listCard.size(), 2u);
    EXPECT_FALSE(seat("ann")->isTurn);
    EXPECT_TRUE(view->nodeSelectCard);

    draw("bob", 33);
    driver().advance(0.8f);
    ASSERT_EQ(seat("bob")->listCard.size(), 3u);
    Card* drawn = seat("bob")->listCard[2].get();
    EXPECT_FLOAT_EQ(drawn->getRotation(), 15.f);
    EXPECT_NEAR(drawn->getScale(), 0.35f, 1e-4f);
    EXPECT_EQ(drawn->code, 0);
    EXPECT_NEAR(drawn->getPosition().x, view->cardPos(slot("bob")).x, 0.01f);
    // A fourth card is refused.
    draw("bob", 34);
    driver().advance(0.8f);
    EXPECT_EQ(seat("bob")->listCard.size(), 3u);

    draw("ann", 44, 9);
    driver().advance(0.75f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    // It lands at 10 degrees, then the hand is fanned.
    EXPECT_FLOAT_EQ(VeviPlusRoundRules::drawAngle(2, 3, true), 10.f);
    EXPECT_FLOAT_EQ(VeviPlusRoundRules::drawAngle(2, 3, false), 15.f);
    EXPECT_FLOAT_EQ(seat("ann")->listCard[2]->getRotation(), 15.f);
    EXPECT_EQ(view->listMyCard, (std::vector<int>{12, 40, 44}));
    EXPECT_EQ(view->myScore, 9);

    // The dealer's draw lands turned 10 degrees into its fan.
    draw("SystemDealer", 20);
    driver().advance(0.8f);
    ASSERT_EQ(view->listCardDealer.size(), 3u);
    EXPECT_FLOAT_EQ(view->listCardDealer[2]->getRotation(), 15.f);
}

TEST_F(VeviPlusRoundTest, PokRevealTurnsCardsFaceUp) {
    table();
    deal();
    view->hideNodeSelectCard("");
    const engine::Vec2 mine = seat("ann")->listCard[0]->getPosition();
    msg(R"({"evt":"pokpok","data":"[{\"N\":\"bob\",\"score\":9,\"rate\":2,\"arr\":[7,8]},{\"N\":\"ann\",\"score\":8,\"rate\":1,\"arr\":[12,40]},{\"N\":\"cat\"}]"})");
    EXPECT_EQ(view->listPlayerVevi.size(), 2u);
    msg(R"({"evt":"bankerTakeCard","time":5000})");
    driver().advance(0.1f);
    Card* bob0 = seat("bob")->listCard[0].get();
    EXPECT_EQ(bob0->code, 7);
    EXPECT_NEAR(bob0->getPosition().y, view->avatarPos(slot("bob")).y - 100, 0.01f);
    EXPECT_NEAR(bob0->getScale(), 0.55f, 1e-4f);
    EXPECT_TRUE(seat("bob")->isPokShown);
    EXPECT_TRUE(view->listVevi[static_cast<size_t>(slot("bob"))]->isVisible());
    EXPECT_TRUE(view->listBonus[static_cast<size_t>(slot("bob"))]->isVisible());
    // The local player's cards turn where they lie.
    EXPECT_EQ(seat("ann")->listCard[0]->code, 12);
    EXPECT_NEAR(seat("ann")->listCard[0]->getPosition().x, mine.x, 0.01f);
    // A seat without an announced pok is not revealed.
    EXPECT_FALSE(seat("cat")->isPokShown);
}

TEST_F(VeviPlusRoundTest, PokHandsAreOneANameAndNoMoreThanTheSeats) {
    table();
    deal();
    std::string list;
    auto hand = [&](const std::string& name, int score) {
        list += std::string(list.empty() ? "" : ",") + R"({\"N\":\")" + name + R"(\",\"score\":)" +
                std::to_string(score) + R"(,\"rate\":1,\"arr\":[7,8]})";
    };
    for (int i = 0; i < 20; ++i) hand("bob", 8);
    hand("bob", 9);
    for (int i = 0; i < 12; ++i) hand("p" + std::to_string(i), 8);
    msg(R"({"evt":"pokpok","data":"[)" + list + R"(]"})");
    ASSERT_EQ(view->listPlayerVevi.size(), static_cast<size_t>(VeviPlusGameView::kSlots));
    size_t bobs = 0;
    for (const PlayerVevi& h : view->listPlayerVevi)
        if (h.name == "bob") {
            ++bobs;
            EXPECT_EQ(h.score, 9) << "the latest hand of a name";
        }
    EXPECT_EQ(bobs, 1u);
    EXPECT_EQ(logCount("veviplus pok hand of p11 skipped"), 1u);
}

}  // namespace
