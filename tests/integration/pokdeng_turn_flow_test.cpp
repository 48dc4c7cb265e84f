// The local draw turn of a Pokdeng round: once the server has settled it (a
// "bc" for the local seat, or the next seat's turn) its buttons send
// nothing, and a turn given again after the decision went out sends nothing
// more.
#include <string>

#include "engine/ui/Button.h"
#include "table/BoxBetMoney.h"
#include "pokdeng_flow_fixture.h"

namespace {

class PokdengTurnTest : public PokdengFlowTest {
protected:
    // The "ac" requests sent so far, as logged on the way out.
    static size_t decisionsSent() {
        size_t n = 0;
        for (const std::string& line : engine::LogSink::getInstance().lines())
            if (line.find("SEND GAME DATA") != std::string::npos && line.find(R"("evt":"ac")") != std::string::npos) ++n;
        return n;
    }
    PokdengView* dealt() {
        PokdengView* view = join();
        if (view == nullptr) return nullptr;
        stable({"ann", "bob", "cat"});
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
        driver().advance(2.0f);
        return view;
    }
};

TEST_F(PokdengTurnTest, ATurnTheServerHasSettledSendsNoDecision) {
    struct Case {
        const char* what;
        const char* name;
        int card;  // -1: a turn of that seat
    };
    const Case cases[] = {
        {"a stand of the local seat", "ann", 0},
        {"a draw of the local seat", "ann", 44},
        {"the next seat's turn", "bob", -1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        PokdengView* view = dealt();
        ASSERT_NE(view, nullptr);
        turn("ann", 10000);
        driver().advance(1.6f);
        ASSERT_TRUE(view->btnDraw->isVisible()) << c.what;
        if (c.card < 0) {
            turn(c.name, 10000);
        } else {
            bc(c.name, c.card, 5007);
        }
        EXPECT_FALSE(view->btnDraw->isVisible()) << c.what;
        EXPECT_FALSE(view->btnNotDraw->isVisible()) << c.what;
        driver().tap(view->btnDraw.get());
        driver().tap(view->btnNotDraw.get());
        driver().advance(2.0f);
        EXPECT_FALSE(view->btnDraw->isVisible()) << c.what;
        EXPECT_EQ(decisionsSent(), 0u) << c.what;
    }
}

TEST_F(PokdengTurnTest, ATurnGivenAgainAfterTheDecisionSendsNothingMore) {
    for (const bool inAdvance : {true, false}) {
        TearDown();
        SetUp();
        PokdengView* view = dealt();
        ASSERT_NE(view, nullptr);
        if (inAdvance) {
            turn("bob", 10000);
            driver().advance(1.6f);
            ASSERT_TRUE(driver().tap(view->btnCheckDraw.get()));
            bc("bob", 0, 5);
        }
        turn("ann", 10000);
        driver().advance(1.6f);
        if (!inAdvance) {
            ASSERT_TRUE(driver().tap(view->btnDraw.get()));
        }
        EXPECT_EQ(decisionsSent(), 1u) << inAdvance;
        turn("ann", 10000);  // the server gives the turn again
        driver().advance(1.6f);
        EXPECT_EQ(decisionsSent(), 1u) << "one decision a round; " << inAdvance;
        EXPECT_FALSE(view->btnDraw->isVisible()) << inAdvance;
        driver().tap(view->btnDraw.get());
        EXPECT_EQ(decisionsSent(), 1u) << inAdvance;
        // The next round takes a decision of its own.
        finish({row("ann", 0, 5004, "[3,16]"), row("bob", 0, 5001, "[4,17]"), row("cat", 0, 5001, "[5,18]")});
        driver().advance(7.0f);
        game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
        game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
        driver().advance(2.0f);
        turn("ann", 10000);
        driver().advance(1.6f);
        ASSERT_TRUE(view->btnDraw->isVisible()) << inAdvance;
        ASSERT_TRUE(driver().tap(view->btnNotDraw.get()));
        EXPECT_EQ(decisionsSent(), 2u) << inAdvance;
    }
}

// A table snapshot ("stable") between the deal and the result ends the
// round's draw turn: its buttons and tick boxes go, a tap sends nothing, a
// tick made before it and a turn still to start answer nothing after it.
TEST_F(PokdengTurnTest, ATableSnapshotEndsTheRoundsTurnControls) {
    for (const bool ownTurn : {true, false}) {
        TearDown();
        SetUp();
        PokdengView* view = dealt();
        ASSERT_NE(view, nullptr);
        if (ownTurn) {
            turn("ann", 10000);
            driver().advance(1.6f);
            ASSERT_TRUE(view->btnDraw->isVisible());
        } else {
            turn("bob", 10000);
            driver().advance(1.6f);
            ASSERT_TRUE(driver().tap(view->btnCheckDraw.get()));
            turn("ann", 10000);  // its start is still to come when the snapshot arrives
        }
        stable({"ann", "bob", "cat"});
        driver().advance(2.0f);
        for (engine::ui::Button* b :
             {view->btnDraw.get(), view->btnNotDraw.get(), view->btnCheckDraw.get(), view->btnCheckNotDraw.get()}) {
            EXPECT_FALSE(b->isVisible()) << b->getName() << " " << ownTurn;
            driver().tap(b);
        }
        driver().advance(0.1f);
        EXPECT_EQ(decisionsSent(), 0u) << ownTurn;
    }
}

TEST_F(PokdengTurnTest, ATableSnapshotEndsTheRoundsBets) {
    PokdengView* view = join();
    ASSERT_NE(view, nullptr);
    stable({"ann", "bob", "cat"});
    game(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    for (const char* n : {"ann", "bob", "cat"}) game(std::string(R"({"evt":"bm","N":")") + n + R"(","AG":2000})");
    game(R"({"evt":"lc","arr":[3,16],"rate":1,"score":4})");
    driver().advance(2.0f);
    stable({"ann"});
    driver().advance(0.5f);
    for (size_t slot = 0; slot < view->listBoxBet.size(); ++slot) {
        const auto& box = view->listBoxBet[slot];
        EXPECT_TRUE(box == nullptr || !box->isVisible()) << "a bet box still shows at slot " << slot;
    }
}

}  // namespace
