// The Vevi2 dispatcher: the result hold, the branches on "timeAction", the
// option flags, the seat look-ups and bad input.

#include "Vevi2HandFixture.h"

#include "engine/ui/Button.h"
#include "table/BoxBetMoney.h"

namespace {

// Sends server messages as JSON text to a live table view and reads the outcome from its seats,
// buttons, toast and log. Each test seats the players first, then sends messages and moves the
// driver's clock, because part of a message's effect comes only after a delay. The sizes of the
// time steps are therefore part of what is tested. Tests that loop over cases rebuild the whole
// fixture for each one, so no state passes from one case to the next.
class Vevi2DispatchTest : public Vevi2HandTest {};

TEST_F(Vevi2DispatchTest, ResultHoldsLaterMessagesAndReplaysThemInOrder) {
    struct Case {
        bool compareRound;
        float releasedAt;  // seconds after "finish"
    };
    // A first comparison puts the result off by two seconds, so the release moves from 3.2 s to
    // 5.2 s. The checks bracket it: without a comparison zed must be absent at 3.1 s and seated by
    // 3.6 s.
    for (const Case& c : {Case{false, 3.2f}, Case{true, 5.2f}}) {
        SCOPED_TRACE(c.compareRound ? "with a first comparison" : "without");
        // The framework calls these once per test, not per loop pass. Tearing down first keeps the
        // calls paired: its own SetUp is closed here, and its final TearDown closes the last pass.
        TearDown();
        SetUp();
        msg(stable({"ann", "bob", "cat", "dan", "eve", "fay"}));
        msg(R"({"evt":"banker_info","userName":"bob","pot":500000,"gameRemain":3,"ag":400000})");
        deal();
        if (c.compareRound) {
            arrive(R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"bob","arr":[9,22],"rate":1,"score":1}]})");
            EXPECT_TRUE(view->isCompareRound1);
        }
        arrive(R"({"evt":"finish","pot":500000,"declarePlayerTransferList":[{"userName":"bob","arr":[9,22],"rate":1,"score":1,"chipWin":0,"ag":400000,"winStatus":true}]})");
        // Assigned, not added to the 100 s the arrival path puts there.
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 5.0f);
        driver().advance(1.0f);
        const std::string join = R"({"N":"zed","AG":5000,"level":1})";
        // The payload is a JSON text inside a JSON string, hence the escaping of its quotes.
        arrive(R"({"evt":"jtable","data":")" + escaped(join) + R"("})");
        // This works only on a seated zed, so it shows the replay order: join first gives 5000 +
        // 100 = 5100, while the reverse order would find no seat to credit.
        arrive(R"({"evt":"am","N":"zed","M":100})");
        arrive(R"({"evt":"chattable","Name":"zed","NName":"","Data":"hi"})");
        driver().advance(c.releasedAt - 1.0f - 0.1f);
        EXPECT_EQ(seat("zed"), nullptr) << "shown before the hold ended";
        driver().advance(0.5f);
        // An assertion that stops the test, as the next line dereferences the seat.
        ASSERT_NE(seat("zed"), nullptr);
        EXPECT_EQ(seat("zed")->money, 5100) << "the money came after the join";
    }
}

TEST_F(Vevi2DispatchTest, BetMessageBranchesOnTimeAction) {
    sevenSeats();
    // With a number in timeAction the message opens the betting and names the banker; with null,
    // as below, it is one player's bet.
    msg(R"({"evt":"bm","timeAction":15000,"dealerName":"bob"})");
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->bankerName, "bob");
    driver().advance(1.1f);  // the bet countdown has ticked: bets show at once
    msg(R"({"evt":"bm","playerName":"cat","chipBet":2000,"timeAction":null})");
    Player* cat = seat("cat");
    // The stake leaves the seat as it enters the box: 200000 - 2000 = 198000.
    EXPECT_EQ(cat->money, 198000);
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(view->slotOf(cat))]->getValue(), 2000);
}

TEST_F(Vevi2DispatchTest, BankerOptionsShowTheEnabledButtonsOnly) {
    struct Case {
        const char* transfers;
        bool compare, draw, stand;
    };
    // Options 1, 2 and 3 drive compare, draw and stand. An option the list doesn't name stays
    // shown, so the empty list gives all three buttons, and the first row hides compare alone.
    const Case cases[] = {
        {R"([{"opt":1,"isDisable":true},{"opt":2,"isDisable":false}])", false, true, true},
        {R"([{"opt":2,"isDisable":true},{"opt":2,"isDisable":false}])", true, true, true},  // later wins
        {R"([{"opt":3,"isDisable":true}])", true, true, false},
        {R"([])", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transfers);
        TearDown();
        SetUp();
        sevenSeats("ann");
        deal();
        msg(std::string(R"({"evt":"cdco","timeAction":12000,"optTransfers":)") + c.transfers + "}");
        EXPECT_EQ(view->btnCompare->isVisible(), c.compare);
        EXPECT_EQ(view->btnDraw->isVisible(), c.draw);
        EXPECT_EQ(view->btnNotDraw->isVisible(), c.stand);
        EXPECT_EQ(view->timeCountdown, 12) << "the banker's own time, whatever timeAction says";
        // A null timeAction closes the turn and must hide all three buttons, whichever of them the
        // list had left on.
        msg(R"({"evt":"cdco","timeAction":null})");
        EXPECT_FALSE(view->btnCompare->isVisible());
        EXPECT_FALSE(view->btnDraw->isVisible());
        EXPECT_FALSE(view->btnNotDraw->isVisible());
    }
}

TEST_F(Vevi2DispatchTest, SeatLookupsSkipWhoIsNotSeated) {
    sevenSeats();
    // Leaving messages about the local player or the table itself change nothing.
    msg(R"({"evt":"ltable","Name":"ann","message":null,"errorCode":null})");
    // Name is a number here, not a string; the seat count below proves that nobody was removed for
    // it.
    msg(R"({"evt":"ltable","Name":57})");
    EXPECT_NE(seat("ann"), nullptr);
    EXPECT_EQ(view->players.size(), 7u);
    // Money of seats: the unseated element is skipped, the rest applied.
    msg(R"({"evt":"uag","data":"[{\"N\":\"zed\",\"AG\":1},{\"N\":\"cat\",\"AG\":777}]"})");
    EXPECT_EQ(seat("cat")->money, 777);
    // The amount is added to the 777 already there, which would pass the 64-bit limit. Signed
    // overflow is undefined in C++, so the sum has to be clamped before it is made.
    msg(R"({"evt":"am","N":"cat","M":9223372036854775807})");
    EXPECT_EQ(seat("cat")->money, INT64_MAX) << "the sum saturates";
    // A draw turn for a player who left in the 5 s: nothing when it ends.
    deal();
    msg(R"({"evt":"timeout","NN":"zed","T":12000})");
    driver().advance(5.2f);
    // Either value is accepted for the turn's name; what matters is that the delayed step creates
    // no seat for zed. Entries of players may be null, hence the check in the loop.
    EXPECT_TRUE(view->turnName == "zed" || view->turnName.empty());
    for (Player* p : view->players) EXPECT_TRUE(p == nullptr || p->name != "zed");
}

TEST_F(Vevi2DispatchTest, TipWithATextShowsIt) {
    sevenSeats();
    msg(R"({"evt":"tip","data":"not enough chips to tip"})");
    EXPECT_EQ(DispatchEnv::toast(), "not enough chips to tip");
}

TEST_F(Vevi2DispatchTest, BadInputIsLoggedAndTheRoundGoesOn) {
    sevenSeats();
    // Covers absent fields, wrong types, hands of the wrong length, out-of-range cards and unknown
    // events. Some lists mix unusable elements with a usable one, so handling can't simply stop at
    // the first bad element.
    const char* bad[] = {
        R"({"evt":"stable"})",
        R"({"evt":"jtable","data":"not json"})",
        R"({"evt":"uag","data":"[{\"N\":1}]"})",
        R"({"evt":"uag","data":"{\"N\":\"cat\"}"})",
        R"({"evt":"lc","arr":[]})",
        R"({"evt":"lc","arr":[7]})",
        R"({"evt":"lc","arr":[1,2,3,4],"score":12345})",
        R"({"evt":"lc","arr":"x"})",
        R"({"evt":"cVevi","userName":"dan","arr":[1,2,3],"score":99})",
        R"({"evt":"cdco","timeAction":1,"optTransfers":[{"opt":"x"},7,null]})",
        R"({"evt":"bac","N":"cat","C":999,"score":"x"})",
        R"({"evt":"bc","N":"ann","C":-4,"cardType":5})",
        R"({"evt":"cbc","N":42})",
        R"({"evt":"finish_opt1","declarePlayerTransferList":[{"userName":"zed","arr":[1,2]},5,{"userName":"cat","arr":[1,2,3,4,5],"chipWin":"12"}]})",
        R"({"evt":"finish","declarePlayerTransferList":"x"})",
        R"({"evt":"finish","pot":0,"declarePlayerTransferList":[{"userName":"left","chipWin":0,"winStatus":true},{"userName":"cat","arr":[],"chipWin":-5,"ag":1}]})",
        R"({"evt":"banker_old_update","ag":"x","pot":-3})",
        R"({"evt":"timeout","NN":null,"T":"soon"})",
        R"({"evt":"tip","data":5})",
        R"({"evt":"nonsense"})",
        R"({"evt":"result_dealer"})",
    };
    for (const char* m : bad) {
        msg(m);
        // Gives short-delayed work of one message time to run before the next arrives.
        driver().advance(0.3f);
    }
    // Long enough for a result or hold started by the "finish" messages above to run out, so that
    // it can't delay the new round.
    driver().advance(15.f);
    msg(R"({"evt":"timeToStart","timeAction":5000})");
    msg(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    driver().advance(1.1f);
    // Read only now, since the messages above may have changed cat's money; the bet is then
    // checked as a difference, not against a fixed sum.
    const long long before = seat("cat")->money;
    msg(R"({"evt":"bm","playerName":"cat","chipBet":2000})");
    EXPECT_EQ(seat("cat")->money, before - 2000) << "the next round's bet still shows";
    // A lower bound only: not every message in the list has to leave a "skipped" line.
    EXPECT_GE(logCount("skipped"), 1u);
}

}  // namespace
