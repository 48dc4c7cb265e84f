// Football betting: the parser's replies into the popup's lists, the match
// rows, the bet dialog's quick chips and typed amounts, the bet request and
// its answer, the history rows and the rankings.

#include <gtest/gtest.h>

#include "WalletTestEnv.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "wallet/FootballView.h"
#include "wallet/Football_JSONParser.h"

namespace {

User* user() { return GamePlayManager::getInstance()->user; }

// Turns JSON text into a JSON string literal by escaping quotes and backslashes, so [{"Id":1}]
// becomes "[{\"Id\":1}]". Control characters pass through unescaped, so the argument must hold no
// line breaks; kMatches meets this because its raw pieces join without any.
std::string quoted(const std::string& json) {
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The list travels as text inside the envelope, not as a nested array. The type number selects
// where it lands: 1 fills the matches, 11 the history, 9 the ranking.
std::string data(int type, const std::string& array) {
    return R"({"evt":"datafootball","type":)" + std::to_string(type) + R"(,"data":)" + quoted(array) + "}";
}

// Each match takes a different path: 7 is open and has odds, 8 has a score of 2 to 1, 9 lacks
// TeamA and is closed by MatchStatus 2, and 10 leaves out odds and status.
const char* const kMatches =
    R"([{"TeamA":"Reds","TeamB":"Blues","Win":1.9,"Lost":2.1,"Result":0,"RateA1":0,"RateA2":0.5,"T":0,"MatchStatus":1,"Id":7},)"
    R"({"TeamA":"Ants","TeamB":"Bees","Result":1,"ResultB1":2,"ResultB2":1,"Id":8},)"
    R"({"TeamB":"Cats","Win":1.5,"Lost":1.5,"Result":0,"RateA1":0.25,"MatchStatus":2,"Id":9},)"
    R"({"TeamA":"NoOdds","Id":10}])";

FootballView* openFootball(WalletEnv& env) {
    FootballView* view = FootballView::create(EFFECT_NONE);
    env.show(view);
    env.driver().step();
    return view;
}

TEST(Football, MatchListFromItsReply) {
    WalletEnv env;
    FootballView* view = openFootball(env);
    EXPECT_EQ(countWith(env.newRequests(), R"({"evt":"datafootball","type":1})"), 1u);
    EXPECT_FALSE(view->nodeListBet->isVisible());
    DispatchEnv::dispatch(data(1, kMatches));
    ASSERT_EQ(view->listLive.size(), 4u);
    EXPECT_TRUE(view->isLoadLive);
    EXPECT_TRUE(view->nodeListBet->isVisible());
    // A missing field takes an empty or zero default and the match is kept, so indexes in listLive
    // follow the order of the reply.
    EXPECT_EQ(view->listLive[2].TeamA, "");
    EXPECT_EQ(view->listLive[3].MatchStatus, 0);
    ASSERT_EQ(view->listViewBet->getItems().size(), 4u);
    EXPECT_NE(env.driver().findByText("0 : 1/2", view->listViewBet), nullptr);
    EXPECT_NE(env.driver().findByText("2", view->listViewBet->getItem(1)), nullptr);  // the score
    EXPECT_EQ(env.find("fbCircleA", view->listViewBet->getItem(1)), nullptr);

    // A second reply replaces the list; "[]" empties it and still shows the tab.
    DispatchEnv::dispatch(data(1, "[]"));
    EXPECT_TRUE(view->listLive.empty());
    EXPECT_EQ(view->nodeListBet->getChildrenCount(), 1u);
    // Not an array, or not text at all: an empty list, no crash.
    DispatchEnv::dispatch(R"({"evt":"datafootball","type":1,"data":[{"Id":1}]})");
    DispatchEnv::dispatch(data(1, "{\"Id\":1}"));
    EXPECT_TRUE(view->listLive.empty());
}

TEST(Football, BetDialogQuickChipsTypedAmountAndBet) {
    WalletEnv env;
    user()->ag = 250000;
    FootballView* view = openFootball(env);
    DispatchEnv::dispatch(data(1, kMatches));
    env.driver().step();
    // The closed match answers with its dialog, the open one opens the bet dialog.
    std::vector<engine::Node*> closed = env.findAll("9", view->listViewBet);
    // A match gives two nodes named after its Id, team A first and team B second; the taps on
    // open[0] and open[1] below depend on that order.
    ASSERT_EQ(closed.size(), 2u);
    env.tap(closed[0]);
    EXPECT_EQ(DispatchEnv::dialogs().back(), "betting time's up");
    env.pressDialog();
    std::vector<engine::Node*> open = env.findAll("7", view->listViewBet);
    ASSERT_EQ(open.size(), 2u);
    env.tap(open[0]);  // team A
    ASSERT_NE(view->nodeMain->getChildByName("nodeBet"), nullptr);
    // Team A is side 1 and pays Win, 1.9; team B is side 3 and pays Lost, 2.1. The side number
    // goes out as "Bet".
    EXPECT_EQ(view->sideBet, 1);
    EXPECT_FLOAT_EQ(view->rateBet, 1.9f);
    for (int j = 1; j <= 4; ++j) {
        auto* chip = dynamic_cast<engine::ui::Button*>(env.find("fbChip" + std::to_string(j), view));
        ASSERT_NE(chip, nullptr);
        EXPECT_TRUE(chip->isEnabled()) << j;
    }
    // Repeated chips stop at the balance, so three taps end on the full 250000. The payout is
    // 250000 * 1.9 = 475000, shown shortened as 475K.
    for (int k = 0; k < 3; ++k) env.tap("fbChip4", view);
    EXPECT_EQ(view->moneyBet, 250000);
    EXPECT_EQ(view->editBet->getText(), "250000");
    EXPECT_EQ(view->lbPayout->getString(), "475K");

    env.type("fbBetAmount", "999999999");
    EXPECT_EQ(view->editBet->getText(), "250000");
    // 1200 is far under the earlier limit of 250000 but above the 1000 now in hand, so the request
    // can say 1000 only if the bet button compares with the balance again.
    view->editBet->setText("1200");
    user()->ag = 1000;  // spent elsewhere since: the bet takes what is in hand
    // The result is dropped on purpose: reading takes the pending requests away, so the comparison
    // below sees the bet alone.
    env.newRequests();
    env.tap("fbBetOk", view);
    EXPECT_EQ(view->nodeMain->getChildByName("nodeBet"), nullptr);
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"evt":"betfootball","AG":1000,"Bet":1,"ID":7})"});

    // Team B of the favourite-less side: pink letters after the dash.
    env.tap(open[1]);
    EXPECT_EQ(view->sideBet, 3);
    EXPECT_FLOAT_EQ(view->rateBet, 2.1f);
    env.tap("fbBetOk", view);  // no amount: nothing sent, the dialog closes
    EXPECT_TRUE(env.newRequests().empty());
    EXPECT_EQ(view->nodeMain->getChildByName("nodeBet"), nullptr);
}

TEST(Football, QuickChipsFollowTheChipsInHand) {
    struct Case {
        int64_t chips;
        // Number of the lowest of the four consecutive chips on offer. The window slides with the
        // balance: chips 1 to 4 at 999999, 2 to 5 from exactly 1000000, 3 to 6 at 10000000.
        int first;
        std::vector<bool> enabled;
    } cases[] = {{999999, 1, {true, true, true, true}},
                 {1000000, 2, {true, true, true, true}},
                 {10000000, 3, {true, true, true, true}},
                 {500, 1, {true, false, false, false}}};
    for (const Case& c : cases) {
        WalletEnv env;
        user()->ag = c.chips;
        FootballView* view = openFootball(env);
        DispatchEnv::dispatch(data(1, kMatches));
        env.driver().step();
        env.tap(env.findAll("7", view->listViewBet)[0]);
        for (int k = 0; k < 4; ++k) {
            auto* chip = dynamic_cast<engine::ui::Button*>(env.find("fbChip" + std::to_string(c.first + k), view));
            ASSERT_NE(chip, nullptr) << c.chips << " " << k;
            EXPECT_EQ(chip->isEnabled(), c.enabled[static_cast<size_t>(k)]) << c.chips << " " << k;
        }
    }
}

// AG is applied when it is present as a number. Without it, or with it as text like "12", the
// balance stays at 123456, though the "odd" message still shows.
TEST(Football, BetAnswerAppliesTheBalanceOnlyWhenPresent) {
    WalletEnv env;
    user()->ag = 5000;
    DispatchEnv::dispatch(R"({"evt":"betfootball","Cmd":"taken","AG":123456})");
    EXPECT_EQ(user()->ag, 123456);
    EXPECT_EQ(DispatchEnv::toast(), "taken");
    DispatchEnv::dispatch(R"({"evt":"betfootball","Cmd":"refused"})");
    EXPECT_EQ(user()->ag, 123456);
    DispatchEnv::dispatch(R"({"evt":"betfootball","Cmd":"odd","AG":"12"})");
    EXPECT_EQ(user()->ag, 123456);
    EXPECT_EQ(DispatchEnv::toast(), "odd");
}

TEST(Football, HistoryAndRankingReplies) {
    WalletEnv env;
    FootballView* view = openFootball(env);
    env.newRequests();
    env.tap("fbTabHistory", view);
    EXPECT_EQ(countWith(env.newRequests(), R"("type":11)"), 1u);
    // This flag is true while the request is out and drops when the reply lands, the reverse of
    // isLoadLive, which is true once the matches have loaded.
    EXPECT_TRUE(view->isLoadHistory);
    DispatchEnv::dispatch(data(11,
        R"([{"TeamA":"A","TeamB":"B","Win":-3000,"Result":true,"StrBet":["x","y","z"],"Time":0},)"
        R"({"TeamA":"C","TeamB":"D","Win":0,"Result":false}])"));
    ASSERT_EQ(view->listHistory.size(), 2u);
    EXPECT_FALSE(view->isLoadHistory);
    ASSERT_EQ(view->listViewHistory->getItems().size(), 2u);
    // Rows grow with their bet texts: sh is 90, so three StrBet entries give 90 * 3.24 = 291.6 and
    // a row without them 90 * 1.74 = 156.6.
    const float sh = 0.125f * 720.f;
    EXPECT_NEAR(view->listViewHistory->getItem(0)->getContentSize().height, sh * (2.5f + 0.74f), 0.01f);
    EXPECT_NEAR(view->listViewHistory->getItem(1)->getContentSize().height, sh * 1.74f, 0.01f);
    EXPECT_NE(env.driver().findByText("LOSE 3,000", view->listViewHistory), nullptr);
    EXPECT_NE(env.driver().findByText("WAITING", view->listViewHistory), nullptr);
    // A bare null is not text and leaves the two rows alone, while the text "null" counts as a
    // list without entries and clears them. Type 2 writes to the same list as type 11.
    DispatchEnv::dispatch(R"({"evt":"datafootball","type":11,"data":null})");
    EXPECT_EQ(view->listHistory.size(), 2u);
    DispatchEnv::dispatch(R"({"evt":"datafootball","type":2,"data":"null"})");
    EXPECT_TRUE(view->listHistory.empty());

    env.tap("fbTabTop", view);
    EXPECT_EQ(countWith(env.newRequests(), R"("type":8)"), 1u);
    DispatchEnv::dispatch(data(9, R"([{"Username":"ann","AG":12345,"FacebookID":"0","Avatar":3}])"));
    EXPECT_EQ(view->rankType, 9);
    ASSERT_EQ(view->listRank.size(), 1u);
    EXPECT_NE(env.driver().findByText("12,345", view->listViewTop), nullptr);
    env.tap("fbRank10", view);
    EXPECT_EQ(countWith(env.newRequests(), R"("type":10)"), 1u);
}

TEST(Football, RepliesWithoutThePopupChangeNothing) {
    WalletEnv env;
    const size_t closes = DispatchEnv::spinnerCloses();
    DispatchEnv::dispatch(data(1, kMatches));
    EXPECT_EQ(DispatchEnv::spinnerCloses(), closes);
    // Type 11 puts a line break between the two parts and type 1 a space, both at index 5.
    // Checking the position alone keeps the test independent of the time that zero becomes.
    EXPECT_EQ(Football_JSONParser::convertTime(0, 11).find('\n'), 5u);
    EXPECT_EQ(Football_JSONParser::convertTime(0, 1).find(' '), 5u);
}

}  // namespace
