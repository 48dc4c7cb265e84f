// The Show table's timed steps and snapshots: a snapshot drops what the
// table was still going to show of an earlier game, lays its hands out from
// their codes, and the back button asks the server once per click.

#include <string>
#include <vector>

#include "ShowFixture.h"
#include "table/Card.h"
#include "table/PlayerView.h"

namespace {

class ShowRoundStepsTest : public ShowTest {
protected:
    void start(const std::string& codes = "[12,40]") { msg(R"({"evt":"lc","arr":)" + codes + R"(,"cardType":""})"); }
    static std::string finishOfBob() {
        return R"({"evt":"finish","declarePacketsTrans":[)"
               R"({"userName":"bob","listChipReturn":[3000],"chipWin":2000,"chipStack":103000,"cardType":"Pair","level":5,"arr":[1,2,3,4,5]}]})";
    }
    std::vector<int> codesOf(const std::string& name) const {
        std::vector<int> out;
        for (const auto& card : seat(name)->listCard) out.push_back(card->encodeCard());
        return out;
    }
};

// A snapshot that arrives between "finish" and the result it schedules is
// the whole game: the old result is never applied to it.
TEST_F(ShowRoundStepsTest, ASnapshotBeforeTheResultRunsDropsTheOldResult) {
    const std::string mine = R"(,"totalChipBet":3000,"Arr":[12,40,8],"playerStatus":"Play")";
    const std::string bobs = R"(,"totalChipBet":3000,"Arr":[0,33,9],"playerStatus":"Play")";
    for (const char* evt : {"rjtable", "vtable"}) {
        TearDown();
        SetUp();
        seats({"ann", "bob"});
        start();
        driver().advance(2.0f);
        msg(finishOfBob());
        driver().advance(0.5f);
        msg(snapshot(evt, {seatJson("ann", 60000, mine), seatJson("bob", 50000, bobs)}, 1000, 6000));
        EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 0.f) << "no hold for a result never shown; " << evt;
        driver().advance(1.0f);
        EXPECT_FALSE(view->isFinishShown) << evt;
        driver().advance(5.0f);
        EXPECT_EQ(seat("bob")->money, 50000) << "no pile of the old result is credited; " << evt;
        EXPECT_EQ(seat("bob")->playerView->getShownMoney(), 50000) << evt;
        EXPECT_TRUE(view->nodeChip->getChildren().empty()) << evt;
        driver().advance(15.0f);
        EXPECT_EQ(codesOf("bob"), (std::vector<int>{0, 33, 9})) << "no old reset wipes the snapshot; " << evt;
        EXPECT_EQ(view->potValue, 6000) << evt;
        // The game's own "finish" still plays.
        msg(finishOfBob());
        driver().advance(1.3f);
        EXPECT_TRUE(view->isFinishShown) << evt;
    }
}

// Every code of a snapshot's hand is shown in its place, five included.
TEST_F(ShowRoundStepsTest, SnapshotHandsAreLaidOutFromTheirCodes) {
    struct Case {
        const char* evt;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"rjtable", {12, 40, 8, 20, 33}},
        {"vtable", {12, 40, 8, 20, 33}},
        {"rjtable", {12, 40, 8, 20}},
        {"vtable", {0, 40, 8}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::string arr;
        for (int code : c.codes) arr += (arr.empty() ? "" : ",") + std::to_string(code);
        const std::string hand = R"(,"totalChipBet":3000,"Arr":[)" + arr + R"(],"playerStatus":"Play")";
        std::vector<std::string> entries = {seatJson("bob", 50000, hand), seatJson("cat", 40000, hand)};
        if (std::string(c.evt) == "rjtable") entries.insert(entries.begin(), seatJson("ann", 60000, hand));
        msg(snapshot(c.evt, entries, 1000, 6000));
        for (const char* name : {"ann", "bob", "cat"}) {
            if (std::string(c.evt) == "vtable" && std::string(name) == "ann") {
                EXPECT_TRUE(seat("ann")->listCard.empty()) << "a watcher holds no cards";
                continue;
            }
            EXPECT_EQ(codesOf(name), c.codes) << c.evt << " " << name << " at once";
        }
        driver().advance(2.0f);
        for (const char* name : {"bob", "cat"}) {
            EXPECT_EQ(codesOf(name), c.codes) << c.evt << " " << name << " later";
            const std::vector<Card*> cards = [&] {
                std::vector<Card*> out;
                for (const auto& card : seat(name)->listCard) out.push_back(card.get());
                return out;
            }();
            for (size_t k = 1; k < cards.size(); ++k) {
                EXPECT_TRUE(cards[k]->isVisible());
                EXPECT_NE(cards[k]->getPosition().x, cards[k - 1]->getPosition().x) << "each card in its own place";
            }
        }
    }
}

// The back button asks the server on every click and nothing else: the end
// of the game sends no second "autoExit".
TEST_F(ShowRoundStepsTest, TheBackButtonSendsOneAutoExitPerClick) {
    seats({"ann", "bob"});
    start();
    driver().advance(2.0f);
    view->onBackClick(nullptr);
    EXPECT_EQ(sent("autoExit"), 1u);
    EXPECT_TRUE(view->isSignLeave);
    msg(finishOfBob());
    driver().advance(1.2f + 3.0f + 0.5f);
    EXPECT_EQ(view->gameState, 0);
    EXPECT_EQ(sent("autoExit"), 1u) << "the game's end asks nothing more";
    view->onBackClick(nullptr);
    EXPECT_EQ(sent("autoExit"), 2u);
    EXPECT_FALSE(view->isSignLeave);
}

}  // namespace
