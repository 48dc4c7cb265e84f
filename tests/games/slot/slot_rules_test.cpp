// The slot machine's pure rules: bet levels, result checks, winning runs,
// the column stops and the presentation's waits and win class.
#include <gtest/gtest.h>

#include "games/slot/rules/SlotRules.h"

using namespace SlotRules;

namespace {
// Calls the slot rules as plain functions: a test builds levels, a grid or a `FinishInput` by hand
// and compares the returned index, run or plan, with no view or engine involved. Grids go from the
// `grid` helper into the validity check, the winning run and the stop plan. The finish tests
// change one `FinishInput` step by step, so their statements depend on the order they stand in.
// With 20 lines the three levels cost 2,000, 20,000 and 100,000 a spin, which are the numbers
// behind the bet expectations.
const Levels kLevels = {100, 1000, 5000};
constexpr size_t kLines = 20;
// Takes the symbols column by column: `flat[c * 3 + r]` is column c, row r, so index 7 is column
// 2, row 1. The list must hold 15 values, because the reads are not bounds-checked.
Grid grid(std::vector<int> flat) {
    Grid g(5);
    for (size_t c = 0; c < 5; ++c)
        for (size_t r = 0; r < 3; ++r) g[c].push_back(flat[c * 3 + r]);
    return g;
}
}  // namespace

TEST(SlotBetLevels, StakesMaxBetAndPresses) {
    EXPECT_EQ(findIdxMaxbet(kLevels, kLines, 50000), 1);
    EXPECT_EQ(findIdxMaxbet(kLevels, kLines, 20000), 1);  // exactly the stake is affordable
    // Even level 0 costs 2,000, more than the 1,999 held, yet the index stays at 0 instead of
    // going negative.
    EXPECT_EQ(findIdxMaxbet(kLevels, kLines, 1999), 0);
    // Plus at the highest affordable level stands one past the end, then wraps.
    EXPECT_EQ(plusIndex(kLevels, kLines, 50000, 1), 3);
    EXPECT_EQ(plusIndex(kLevels, kLines, 50000, 3), 0);
    // Minus at 0 wraps to the top and walks down to what is affordable.
    EXPECT_EQ(minusIndex(kLevels, kLines, 50000, 0), 1);
    // From 3, one past the end, the step down lands on 2, whose 100,000 is too dear, so it goes on
    // to 1.
    EXPECT_EQ(minusIndex(kLevels, kLines, 50000, 3), 1);
    EXPECT_EQ(stakeOf(kLevels, 3, kLines), 0);  // read past the end: no stake
    EXPECT_EQ(stakeOf(kLevels, -1, kLines), 0);
    EXPECT_EQ(levelsOrDefault({}), Levels{5});
}

TEST(SlotBetLevels, SuggestionIndexOfSeriesAndClamp) {
    // The budget is a twentieth of the money: 2,500 pays for level 0 at 2,000 but not for level 1
    // at 20,000.
    EXPECT_EQ(suggestIndex(kLevels, kLines, 50000, 0), 0);   // 2,500 budget
    EXPECT_EQ(suggestIndex(kLevels, kLines, 400000, 0), 1);  // 20,000 budget
    EXPECT_EQ(suggestIndex(kLevels, kLines, 1000, 2), 2);    // level 0 too dear: kept
    EXPECT_EQ(indexOfLevel({100, 1000, 1000}, 1000, 0), 2);  // the last equal one
    EXPECT_EQ(indexOfLevel(kLevels, 3000000000LL, 0), 0);
    EXPECT_EQ(clampIndex(5, {5}), 0);
    EXPECT_EQ(clampIndex(-3, kLevels), 0);
    EXPECT_EQ(clampIndex(2, kLevels), 2);
    EXPECT_EQ(stakeOf({INT64_MAX / 2}, 0, kLines), INT64_MAX);  // saturates
}

TEST(SlotBetLevels, LabelScale) {
    // The pairs sit on both sides of the thresholds: the label shrinks at 1,000,000 and again at
    // 100,000,000.
    const std::pair<int64_t, float> cases[] = {{999999, 1.f}, {1000000, 0.9f}, {99999999, 0.9f}, {100000000, 0.8f}};
    for (const auto& [bet, scale] : cases) EXPECT_FLOAT_EQ(totalBetScale(bet), scale) << bet;
}

TEST(SlotResultChecks, GridsLinesAndWinningLists) {
    EXPECT_TRUE(validGrid(grid({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1})));
    EXPECT_FALSE(validGrid(Grid{{1, 2, 3}, {1, 2, 3}}));                              // two reels
    EXPECT_FALSE(validGrid(grid({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 0, 1})));  // symbol 13
    EXPECT_FALSE(validPayLine({0, 1, 2, 3, 0}));
    EXPECT_FALSE(validPayLine({0, 1, 2}));
    const std::vector<std::vector<int>> pay = {{1, 1, 1, 1, 1}, {0, 0, 0}, {2, 2, 2, 2, 2}};
    const Winning w = checkedWinning({500, 0, 1, 2, -1}, {9, 10, 11, 12}, pay);
    EXPECT_EQ(w.lines, (std::vector<int>{0, 2}));
    EXPECT_EQ(w.wins, (std::vector<int64_t>{10, 12}));
    std::vector<int> many(150, 0);
    EXPECT_EQ(checkedWinning(many, {}, pay).lines.size(), kMaxWinningLines);
}

TEST(SlotWinningRun, WildsAndBreaks) {
    const std::vector<int> middle = {1, 1, 1, 1, 1};
    struct Case {
        std::vector<int> row;  // the middle row of each column
        size_t length;
        bool wild;
    } cases[] = {
        {{3, 3, 3, 4, 3}, 3, false}, {{11, 3, 11, 3, 3}, 5, true}, {{11, 11, 11, 11, 11}, 5, true},
        {{11, 5, 6, 5, 5}, 2, true}, {{2, 4, 4, 4, 4}, 1, false},
    };
    for (const Case& c : cases) {
        std::vector<int> flat;
        // Puts s in row 1 of its column, so the pay line of ones reads back `c.row`. Symbol 11 is
        // the wild: in {11, 5, 6, 5, 5} it joins the 5, then the 6 ends the run at length 2.
        for (int s : c.row) flat.insert(flat.end(), {0, s, 0});
        const SlotRules::Run run = winningRun(grid(flat), middle);
        EXPECT_EQ(run.columns.size(), c.length);
        EXPECT_EQ(runHasWild(run), c.wild);
    }
    EXPECT_TRUE(winningRun(Grid{{1, 2, 3}}, middle).columns.empty());
}

TEST(SlotStopPlan, NormalFastAndAnticipation) {
    const Grid plain = grid({0, 0, 0, 12, 0, 0, 0, 0, 0, 12, 12, 12, 12, 0, 0});  // scatters off columns 2-3
    // Indexes 3 and 7 put a 12 in columns 1 and 2, counted from 0, and that holds back the fourth
    // reel: at normal speed its stop moves from 2.0 to 4.0, with the restart at 2.0, where it
    // would have stopped. `plain` has no 12 in column 2 and gets restart -1.
    const Grid suspense = grid({0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        bool fast;
        const Grid* g;
        std::vector<float> stops;
        float restart, finish;
    } cases[] = {
        {false, &plain, {0.5f, 1.f, 1.5f, 2.f, 2.5f}, -1.f, 3.5f},
        {true, &plain, {0.2f, 0.4f, 0.6f, 0.8f, 1.f}, -1.f, 2.f},
        {false, &suspense, {0.5f, 1.f, 1.5f, 4.f, 4.5f}, 2.f, 5.5f},
        {true, &suspense, {0.2f, 0.4f, 0.6f, 2.8f, 3.f}, 0.8f, 4.f},
    };
    for (const Case& c : cases) {
        const StopPlan p = stopPlan(c.fast, *c.g);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(p.stops[i], c.stops[static_cast<size_t>(i)], 1e-4) << i;
        EXPECT_NEAR(p.restart, c.restart, 1e-4);
        EXPECT_NEAR(p.finish, c.finish, 1e-4);
    }
}

TEST(SlotFinishPlan, WaitsOfAnOrdinaryResult) {
    EXPECT_EQ(resultWinType(0, 0), -1);
    EXPECT_EQ(resultWinType(0, 10), 0);
    FinishInput in;
    in.lines = 3;
    in.agWin = 500;
    in.scatterWild = true;
    in.fiveOfKind = true;
    FinishPlan p = finishPlan(in);
    EXPECT_FLOAT_EQ(p.waits[0], 2.33f);
    EXPECT_FLOAT_EQ(p.waits[1], 4.f);
    EXPECT_FLOAT_EQ(p.waits[5], 3.f);
    // Equals 2.5 for each of the three lines; automatic or free play drops this wait to 0 below.
    EXPECT_FLOAT_EQ(p.waits[6], 7.5f);
    EXPECT_FLOAT_EQ(p.waits[7], 2.5f);
    EXPECT_TRUE(p.coinShower);
    in.autoOrFree = true;
    EXPECT_FLOAT_EQ(finishPlan(in).waits[6], 0.f);
    in = FinishInput{};
    in.lines = 1;
    p = finishPlan(in);
    EXPECT_FLOAT_EQ(p.waits[5], 2.5f);
    EXPECT_FALSE(p.coinShower);
}

TEST(SlotFinishPlan, BigMegaAndFreeSpinSeries) {
    FinishInput in;
    in.winType = 1;
    in.agWin = 100;
    EXPECT_TRUE(finishPlan(in).bigWin);
    in.winType = 2;
    EXPECT_TRUE(finishPlan(in).megaWin);
    // Inside a running series: no celebration, the class remembered.
    in.resultFreeSpin = true;
    in.freeSpin = true;
    in.lineBet = 10;
    FinishPlan p = finishPlan(in);
    EXPECT_FALSE(p.megaWin);
    EXPECT_EQ(p.typeWinFreeSpin, 2);
    EXPECT_EQ(p.totalWinFreeSpin, 100);
    // Series end: a remembered mega with a total of 400..999 line bets ends big.
    in.freeSpin = false;
    in.winType = 0;
    in.typeWinFreeSpin = 2;
    in.totalWinFreeSpin = 4000;
    in.agWin = 500;  // total 4,500 = 450 line bets
    p = finishPlan(in);
    EXPECT_EQ(p.winType, 1);
    EXPECT_TRUE(p.bigWin);
    EXPECT_TRUE(p.coinShower);
    in.totalWinFreeSpin = 9600;  // 10,100 = 1010 line bets
    EXPECT_TRUE(finishPlan(in).megaWin);
    // Free spins awarded: 101 tests the series flag, 1 tests the spins left.
    FinishInput award;
    award.winType = 101;
    award.freeSpin = true;
    p = finishPlan(award);
    EXPECT_TRUE(p.bigWin);
    EXPECT_FLOAT_EQ(p.waits[4], 3.f);
    // With this flag set as well, the award counts as part of a running series: no celebration,
    // and 101 is remembered as class 1.
    award.resultFreeSpin = true;
    EXPECT_FALSE(finishPlan(award).bigWin);
    EXPECT_EQ(finishPlan(award).typeWinFreeSpin, 1);
}

TEST(SlotCounter, StepsByAtLeastOne) {
    EXPECT_EQ(counterStep(1000000, 50), 20000);
    // 24 / 25 truncates to 0, which would leave a counter standing still, so the step is raised to
    // 1.
    EXPECT_EQ(counterStep(24, 25), 1);
    EXPECT_EQ(counterStep(0, 25), 1);
}

// A series total and a scatter pay stop at the int64 limit and never fall
// below 0.
TEST(SlotMoney, SeriesTotalAndScatterPaySaturate) {
    FinishInput in;
    in.resultFreeSpin = true;
    in.freeSpin = true;
    in.lineBet = 100;
    const struct {
        int64_t total, win, expected;
    } series[] = {
        {100, 50, 150},
        {INT64_MAX - 10, 100, INT64_MAX},
        {0, INT64_MIN, 0},
        {5, -100, 0},
    };
    for (const auto& c : series) {
        in.totalWinFreeSpin = c.total;
        in.agWin = c.win;
        EXPECT_EQ(finishPlan(in).totalWinFreeSpin, c.expected) << c.total << " + " << c.win;
    }
    const struct {
        int64_t win;
        std::vector<int64_t> lines;
        int64_t expected;
    } scatter[] = {
        {1000, {300, 200}, 500},
        {1000, {}, 1000},
        {5, {INT64_MAX, INT64_MAX}, 0},
        {INT64_MAX, {-10}, INT64_MAX},
        {100, {300}, 0},
    };
    // The pay is the win less the sum of the line wins. That sum has to saturate too: two
    // INT64_MAX would wrap to -2, and 5 - (-2) would pay 7 instead of 0.
    for (const auto& c : scatter) EXPECT_EQ(scatterPay(c.win, c.lines), c.expected) << c.win;
}

TEST(SlotStopPlan, GapsByType) {
    // Type 1000 selects the short gaps; the other values tried here, -1 included, get 0.5.
    for (int type : {1000, 0, 1, 100, -1}) {
        const auto gaps = delaycoltype(type);
        for (float g : gaps) EXPECT_FLOAT_EQ(g, type == 1000 ? 0.2f : 0.5f) << type;
    }
}
