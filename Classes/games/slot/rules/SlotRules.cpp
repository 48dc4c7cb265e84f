/*
 * Stateless calculations for a slot round: choosing a stake, checking reels and pay lines, and
 * timing the reel stops and the win display. Stake helpers work on an index into a list of levels,
 * and a stake is the level at that index times the line count. Grid helpers read column first,
 * then row, and the run search accepts only data that passes the shape checks. The finish plan
 * takes the round's result with the running free-spin totals and returns updated totals, which the
 * caller must carry into the next spin.
 */
#include "games/slot/rules/SlotRules.h"

#include <algorithm>
#include <limits>

#include "table/rules/MoneyMath.h"

namespace SlotRules {

namespace {

// The sign test must come first: cast to size_t, a negative index would become a huge number.
bool inLevels(const Levels& levels, int index) { return index >= 0 && static_cast<size_t>(index) < levels.size(); }

// Saturating level x lines, so an absurd level never wraps into a small stake.
int64_t times(int64_t level, size_t lines) {
    if (level <= 0 || lines == 0) return 0;
    // After the zero check above, n is between 1 and 1000000, so the division below is always
    // defined.
    const int64_t n = static_cast<int64_t>(std::min<size_t>(lines, 1000000));
    if (level > std::numeric_limits<int64_t>::max() / n) return std::numeric_limits<int64_t>::max();
    return level * n;
}

bool affordable(const Levels& levels, size_t lines, int64_t money, int index) {
    return inLevels(levels, index) && stakeOf(levels, index, lines) <= money;
}

}  // namespace

Levels levelsOrDefault(Levels levels) {
    if (levels.empty()) levels.push_back(5);
    return levels;
}

int64_t levelAt(const Levels& levels, int index) {
    return inLevels(levels, index) ? levels[static_cast<size_t>(index)] : 0;
}

int64_t stakeOf(const Levels& levels, int index, size_t lines) { return times(levelAt(levels, index), lines); }

// Stops at the first level that costs too much, so it relies on levels in ascending order. Index 0
// comes back even when its stake exceeds the money, or when the list is empty.
int findIdxMaxbet(const Levels& levels, size_t lines, int64_t money) {
    int best = 0;
    for (size_t j = 0; j < levels.size(); ++j) {
        if (stakeOf(levels, static_cast<int>(j), lines) > money) break;
        best = static_cast<int>(j);
    }
    return best;
}

int clampIndex(int index, const Levels& levels) {
    if (levels.empty() || index < 0) return 0;
    return std::min(index, static_cast<int>(levels.size()) - 1);
}

// Steps down one level, wrapping from the bottom to the top, then keeps descending past stakes the
// money can't cover. Index 0 is the floor and is returned without an affordability check.
int minusIndex(const Levels& levels, size_t lines, int64_t money, int index) {
    if (levels.empty()) return 0;
    const int last = static_cast<int>(levels.size()) - 1;
    int i = index - 1;
    if (i < 0 || i > last) i = last;
    while (i > 0 && !affordable(levels, lines, money, i)) --i;
    return i;
}

// Steps up one level, wrapping past the top to 0, then scans upward only. If nothing from there on
// is affordable the result equals levels.size(), which levelAt reads as level 0.
int plusIndex(const Levels& levels, size_t lines, int64_t money, int index) {
    if (levels.empty()) return 0;
    const int size = static_cast<int>(levels.size());
    int i = index + 1;
    if (i >= size || i < 0) i = 0;
    while (i < size && !affordable(levels, lines, money, i)) ++i;
    return i;
}

// Picks the highest level whose stake fits in a twentieth of the money, assuming ascending levels.
// With money 1000, 20 lines and levels 1, 2, 5, the budget is 50 and the stakes are 20, 40, 100,
// so index 1 wins. If even the first stake is over budget, current is kept.
int suggestIndex(const Levels& levels, size_t lines, int64_t money, int current) {
    const int64_t budget = money / 20;
    int index = current;
    for (size_t j = 0; j < levels.size(); ++j) {
        if (budget < stakeOf(levels, static_cast<int>(j), lines)) break;
        index = static_cast<int>(j);
    }
    return index;
}

// The loop doesn't stop at a match, so among duplicate levels the last one wins; without a match
// current is returned.
int indexOfLevel(const Levels& levels, int64_t lineBet, int current) {
    int index = current;
    for (size_t j = 0; j < levels.size(); ++j)
        if (levels[j] == lineBet) index = static_cast<int>(j);
    return index;
}

float totalBetScale(int64_t totalBet) {
    if (totalBet >= 100000000) return 0.8f;
    if (totalBet >= 1000000) return 0.9f;
    return 1.f;
}

bool validGrid(const Grid& grid) {
    if (grid.size() != static_cast<size_t>(kColumns)) return false;
    for (const std::vector<int>& column : grid) {
        if (column.size() != static_cast<size_t>(kRows)) return false;
        for (int s : column)
            if (s < 0 || s > kMaxSymbol) return false;
    }
    return true;
}

bool validPayLine(const std::vector<int>& line) {
    if (line.size() != static_cast<size_t>(kColumns)) return false;
    return std::all_of(line.begin(), line.end(), [](int r) { return r >= 0 && r < kRows; });
}

Winning checkedWinning(const std::vector<int>& lines, const std::vector<int64_t>& wins,
                       const std::vector<std::vector<int>>& payLines) {
    Winning out;
    // The cap counts accepted lines, so rejected ids don't use up places.
    for (size_t k = 0; k < lines.size() && out.lines.size() < kMaxWinningLines; ++k) {
        const int id = lines[k];
        if (id < 0 || static_cast<size_t>(id) >= payLines.size() || !validPayLine(payLines[static_cast<size_t>(id)]))
            continue;
        out.lines.push_back(id);
        // Wins are read at the input position k, not the output position, so amounts stay paired
        // with their lines after a skip. A missing amount becomes 0.
        out.wins.push_back(k < wins.size() ? wins[k] : 0);
    }
    return out;
}

// Collects matching symbols from column 0 rightwards. Leading wilds join the run while lineSymbol
// is still -1, and the first other symbol fixes it. Wild, 3, 3, 5 gives columns 0 to 2. Invalid
// input yields an empty run.
Run winningRun(const Grid& grid, const std::vector<int>& payLine) {
    Run run;
    if (!validGrid(grid) || !validPayLine(payLine)) return run;
    int lineSymbol = -1;
    for (int c = 0; c < kColumns; ++c) {
        const int s = grid[static_cast<size_t>(c)][static_cast<size_t>(payLine[static_cast<size_t>(c)])];
        if (lineSymbol < 0) {
            if (s != kWild) lineSymbol = s;
        } else if (s != lineSymbol && s != kWild) {
            break;
        }
        run.columns.push_back(c);
        run.symbols.push_back(s);
    }
    return run;
}

bool runHasWild(const Run& run) {
    return std::find(run.symbols.begin(), run.symbols.end(), kWild) != run.symbols.end();
}

int scatterCount(const Grid& grid) {
    int n = 0;
    for (const std::vector<int>& column : grid)
        n += static_cast<int>(std::count(column.begin(), column.end(), kScatter));
    return n;
}

// Counts only columns 1 and 2, the ones that stop just before the column stopPlan may delay.
int anticipationScatters(const Grid& grid) {
    int n = 0;
    for (size_t c = 1; c <= 2 && c < grid.size(); ++c)
        n += static_cast<int>(std::count(grid[c].begin(), grid[c].end(), kScatter));
    return n;
}

std::array<float, kColumns> delaycoltype(int type) {
    std::array<float, kColumns> gaps;
    gaps.fill(type == 1000 ? 0.2f : 0.5f);
    return gaps;
}

StopPlan stopPlan(bool fast, const Grid& grid) { return stopPlan(delaycoltype(fast ? 1000 : 0), grid); }

StopPlan stopPlan(const std::array<float, kColumns>& gaps, const Grid& grid) {
    StopPlan plan;
    const bool suspense = anticipationScatters(grid) >= 2;
    float t = 0.f;
    for (int i = 0; i < kColumns; ++i) {
        t += gaps[static_cast<size_t>(i)];
        // Two early scatters hold back column 3 and, because t accumulates, every later one. With
        // gaps of 0.2, restart is 0.8 and column 3 stops at 2.8.
        if (suspense && i == 3) {
            plan.restart = t;
            t += 2.f;
        }
        plan.stops[i] = t;
    }
    plan.finish = t + 1.f;
    return plan;
}

// Turns "no type and no money" into -1, which matches no case in finishPlan's switch; a zero type
// with a nonzero amount stays 0.
int resultWinType(int winType, int64_t agWin) { return winType == 0 && agWin == 0 ? -1 : winType; }

FinishPlan finishPlan(const FinishInput& in) {
    FinishPlan out;
    out.winType = in.winType;
    out.totalWinFreeSpin = in.totalWinFreeSpin;
    out.typeWinFreeSpin = in.typeWinFreeSpin;
    float* w = out.waits;
    if (in.fiveOfKind) w[0] = 2.33f;
    if (in.scatterWild) w[1] = 4.f;
    if (in.lines > 1) {
        w[5] = 3.f;
        w[6] = in.autoOrFree ? 0.f : static_cast<float>(in.lines) * 2.5f;
    } else if (in.lines == 1) {
        w[5] = 2.5f;
        w[6] = 0.f;
    }
    if (in.resultFreeSpin) {
        // A series total saturates and never falls below 0.
        out.totalWinFreeSpin = std::max<int64_t>(0, money::addSaturated(out.totalWinFreeSpin, in.agWin));
        if (in.winType == 1 || in.winType == 2) out.typeWinFreeSpin = in.winType;
        // A free-spin result with freeSpin off settles the series: the remembered type is restored
        // first, then the series total may override it.
        if (!in.freeSpin) {
            if (out.typeWinFreeSpin == 1 || out.typeWinFreeSpin == 2) out.winType = out.typeWinFreeSpin;
            if (in.lineBet > 0) {
                // Dividing the total avoids overflow from multiplying the bet. With a line bet of
                // 5, a total of 2000 gives type 1 and 5000 gives type 2; the larger test runs last
                // so that it prevails.
                if (out.totalWinFreeSpin / 400 >= in.lineBet) out.winType = 1;
                if (out.totalWinFreeSpin / 1000 >= in.lineBet) out.winType = 2;
            }
            if (out.totalWinFreeSpin > 0) {
                w[7] = 2.5f;
                out.coinShower = true;
            }
        }
    } else {
        if (in.agWin > 0) {
            w[7] = 2.5f;
            out.coinShower = true;
        }
        // Outside a free-spin result the series state is cleared. This must precede the switch,
        // which may record a new type.
        out.totalWinFreeSpin = 0;
        out.typeWinFreeSpin = 0;
    }
    // Tests out.winType, not the input, because settling may have changed it. While freeSpin is
    // on, types 1 and 2 are only remembered, with no flag or wait set.
    switch (out.winType) {
        case 1:
            if (!in.freeSpin) {
                out.bigWin = true;
                w[2] = 5.f;
            } else {
                out.typeWinFreeSpin = 1;
            }
            break;
        case 2:
            if (!in.freeSpin) {
                out.megaWin = true;
                w[3] = 6.f;
            } else {
                out.typeWinFreeSpin = 2;
            }
            break;
        case 100:
            w[4] = 3.f;
            break;
        case 101:
        case 102:
            w[4] = 3.f;
            if (!in.resultFreeSpin) {
                if (out.winType == 101) {
                    out.bigWin = true;
                    w[2] = 5.f;
                } else {
                    out.megaWin = true;
                    w[3] = 6.f;
                }
            } else {
                out.typeWinFreeSpin = out.winType == 101 ? 1 : 2;
            }
            break;
        default:
            break;
    }
    return out;
}

// What remains of the total after the line wins: 500 with line wins of 100 and 150 leaves 250.
// Line wins above the total give 0.
int64_t scatterPay(int64_t agWin, const std::vector<int64_t>& lineWins) {
    int64_t lines = 0;
    for (int64_t w : lineWins) lines = money::addSaturated(lines, w);
    return std::max<int64_t>(0, money::subSaturated(agWin, lines));
}

// Integer division rounds down, so 1000 over 30 ticks steps by 33 and leaves 10 over. The minimum
// of 1 keeps small amounts moving.
int64_t counterStep(int64_t amount, int ticks) {
    if (ticks <= 0 || amount <= 0) return 1;
    return std::max<int64_t>(1, amount / ticks);
}

}  // namespace SlotRules
