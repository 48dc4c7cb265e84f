#pragma once
// The arithmetic of the slot machine: bet levels and stakes, the checks on a
// table configuration and a spin result, the winning run of a line, the
// column stop times and the waits and win class of a result's presentation.
// Pure: no node, no engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SlotRules {

constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr int kWild = 11;
constexpr int kScatter = 12;
constexpr int kMaxSymbol = 12;
// Line colours: 20 appended five times; a result names at most this many lines.
constexpr size_t kMaxWinningLines = 100;
// A spin whose result has not come after this long is given up.
constexpr float kSpinTimeout = 15.f;

using Levels = std::vector<int64_t>;
using Grid = std::vector<std::vector<int>>;  // [column][row], row 0 the top

// A missing or empty level list becomes the single level 5.
Levels levelsOrDefault(Levels levels);
// The stake of level index x lines; 0 for an index outside the list.
int64_t stakeOf(const Levels& levels, int index, size_t lines);
// The level of index, or 0 outside the list.
int64_t levelAt(const Levels& levels, int index);
// The highest affordable level walking up from 0 (stops at the first one
// whose stake exceeds money); 0 when none is affordable.
int findIdxMaxbet(const Levels& levels, size_t lines, int64_t money);
// An index kept for a changed level list: within 0..size-1.
int clampIndex(int index, const Levels& levels);
// The minus press: down one, wrapping to the top, down past unaffordable
// levels. Needs level 0 affordable.
int minusIndex(const Levels& levels, size_t lines, int64_t money, int index);
// The plus press: up one, wrapping to 0, up past unaffordable levels; may
// end one past the last level.
int plusIndex(const Levels& levels, size_t lines, int64_t money, int index);
// The level chosen after the configuration outside a free-spin series: the
// highest level whose stake is at most money / 20; current when even level 0
// costs more.
int suggestIndex(const Levels& levels, size_t lines, int64_t money, int current);
// The last level equal to lineBet, or current when none is.
int indexOfLevel(const Levels& levels, int64_t lineBet, int current);
// The total bet label's scale.
float totalBetScale(int64_t totalBet);

// A list of five triples of symbols 0..12.
bool validGrid(const Grid& grid);
// A pay line: five rows 0..2.
bool validPayLine(const std::vector<int>& line);

// The winning lines of a result that can be shown: ids naming a valid pay
// line, at most kMaxWinningLines, each with its win (0 when the win list is
// shorter).
struct Winning {
    std::vector<int> lines;
    std::vector<int64_t> wins;
};
Winning checkedWinning(const std::vector<int>& lines, const std::vector<int64_t>& wins,
                       const std::vector<std::vector<int>>& payLines);

// The run of a pay line over the visible grid: the columns that belong to it
// in order, and their symbols. The line's symbol is its first non-wild.
struct Run {
    std::vector<int> columns;
    std::vector<int> symbols;
};
Run winningRun(const Grid& grid, const std::vector<int>& payLine);
bool runHasWild(const Run& run);
int scatterCount(const Grid& grid);
// Scatters on the second and third columns: two or more make the fourth wait.
int anticipationScatters(const Grid& grid);

// When each column gets its stop request, when the fourth restarts for
// suspense (-1 for none) and when the presentation starts.
struct StopPlan {
    float stops[kColumns] = {};
    float restart = -1.f;
    float finish = 0.f;
};
StopPlan stopPlan(bool fast, const Grid& grid);
// The five per-column stop gaps of a gap type: 0.2 s each for 1000 (auto-spin
// and free spins use it), 0.5 s each for any other type (a result's class).
std::array<float, kColumns> delaycoltype(int type);
StopPlan stopPlan(const std::array<float, kColumns>& gaps, const Grid& grid);

// The result's class: 0 with no win becomes -1.
int resultWinType(int winType, int64_t agWin);

// The presentation's waits and class, from a result and the series state.
struct FinishInput {
    bool fiveOfKind = false;
    bool scatterWild = false;
    size_t lines = 0;
    bool autoOrFree = false;  // auto-spin on or free spins left
    bool resultFreeSpin = false;
    bool freeSpin = false;  // free spins left after this result
    int winType = 0;
    int64_t agWin = 0;
    int64_t totalWinFreeSpin = 0;
    int typeWinFreeSpin = 0;
    int64_t lineBet = 0;
};
struct FinishPlan {
    // Indices as the screen's timeFinish: 0 after C, 1 after A, 2 after E,
    // 3 after F, 4 after D, 5 after B, 6 after G, 7 after H.
    float waits[8] = {};
    int winType = 0;
    int64_t totalWinFreeSpin = 0;
    int typeWinFreeSpin = 0;
    bool bigWin = false;
    bool megaWin = false;
    bool coinShower = false;
};
FinishPlan finishPlan(const FinishInput& in);

// The scatter pay of a result: its win minus its lines' wins, summed without
// overflow, never below 0.
int64_t scatterPay(int64_t agWin, const std::vector<int64_t>& lineWins);

// The running count of a big or mega amount: amount / ticks, at least 1.
int64_t counterStep(int64_t amount, int ticks);

}  // namespace SlotRules
