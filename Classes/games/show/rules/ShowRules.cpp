/*
 * Turns bets, limits and slider positions into the values the Show table displays. Each function
 * works only from its arguments and keeps no state, so they can be called in any order. Amounts
 * are 64-bit, and the places where a sum or product could overflow are guarded by a saturating
 * call, a range test or dividing before multiplying.
 */
#include "games/show/rules/ShowRules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "table/rules/MoneyMath.h"

namespace ShowRules {

namespace {

// value x num / den without overflow for the ranges used here (num <= 100).
int64_t scaled(int64_t value, int64_t num, int64_t den) { return (value / den) * num + (value % den) * num / den; }

bool canRaise(int64_t minBet, int64_t maxBet) { return minBet >= 1 && maxBet >= 1; }

}  // namespace

CallInfo callFor(int64_t toCall, int64_t maxBet) {
    CallInfo info;
    if (maxBet < 1) return info;
    info.sized = true;
    // Tested first, so a call that takes the whole maximum is shown as maxBet, never as the larger
    // amount owed.
    if (toCall >= maxBet) {
        info.text = CallText::CallTight;
        info.amount = info.shown = maxBet;
    } else if (toCall == 0) {
        info.text = CallText::Check;
    } else if (toCall < 0) {
        info.text = CallText::Call;
    } else {
        info.text = CallText::CallSpaced;
        info.amount = info.shown = toCall;
    }
    return info;
}

TurnButtons buttonsFor(bool isMyTurn, int64_t bigBet, int64_t myBet, int64_t minBet, int64_t maxBet) {
    TurnButtons b;
    const int64_t toCall = money::subSaturated(bigBet, myBet);
    if (!isMyTurn) {
        b.callAny = true;
        if (toCall == 0) {
            b.checkFold = b.check = true;
        } else {
            b.fold = b.call = true;
        }
        return b;
    }
    b.fold = true;
    const bool raisable = canRaise(minBet, maxBet);
    // With nothing to call, a round without a bet offers bet, and one where the player already
    // matches the highest bet offers raise.
    if (toCall == 0) {
        b.check = true;
        if (bigBet < 1) {
            b.bet = raisable;
        } else {
            b.raise = raisable;
        }
    } else if (toCall < maxBet) {
        b.call = true;
        b.raise = raisable;
    } else {
        b.allIn = true;
    }
    return b;
}

int64_t sliderBet(int p, int64_t minBet, int64_t maxBet) {
    if (p >= 98) return maxBet;
    if (p < 2 || !canRaise(minBet, maxBet)) return minBet;
    if (maxBet / 100 < minBet) {
        // maxBet < 100 x minBet: whole steps of the share, at least one.
        const int64_t share = scaled(maxBet, p, 100);
        return std::max(minBet, (share / minBet) * minBet);
    }
    // One minimum per percent: with minBet 10, 40 percent gives 400. Here maxBet is at least 100 x
    // minBet, so neither this product nor 75 x minBet can overflow.
    if (p < 76) return std::min(maxBet, minBet * p);
    const int64_t base = 75 * minBet;
    // The last 25 percent cover the rest up to maxBet, rounded to the nearest step. With 10 and
    // 2033, 80 percent gives 750 + 256 = 1006, cut to 1000 and then raised to 1010.
    const int64_t l = base + scaled(maxBet - base, p - 75, 25);
    int64_t m = (l / minBet) * minBet;
    if (2 * (l - m) >= minBet || m > maxBet - minBet) m += minBet;
    return std::min(m, maxBet);
}

int sliderPercentAfterStep(int64_t bet, int64_t maxBet) {
    if (maxBet < 1) return 0;
    return bet / maxBet >= 1 ? 100 : 0;
}

int64_t stepBet(int64_t bet, int64_t minBet, int64_t maxBet, bool up) {
    int64_t next = bet;
    // Without a positive minimum there is no step, only the bounds.
    if (minBet < 1) {
        next = bet;
    } else if (up) {
        next = bet > std::numeric_limits<int64_t>::max() - minBet ? maxBet : bet + minBet;
    } else {
        next = bet < std::numeric_limits<int64_t>::min() + minBet ? minBet : bet - minBet;
    }
    // The upper bound is applied last, so it wins if the bounds cross. A plus step from 95 with
    // bounds 10 and 100 reaches 105 and comes back as 100.
    return std::min(std::max(next, minBet), maxBet);
}

int chipCount(int p, int total) {
    if (total < 1) return 0;
    // One more picture for every 3 percent: 50 gives 17, and from 93 on the count stays at 32
    // unless total is smaller.
    const int n = std::min(std::max(p, 0), 93) / 3 + 1;
    return std::min(n, total);
}

int64_t potRaise(int64_t pot, int64_t maxBet) { return std::min(pot, maxBet); }
int64_t halfPotRaise(int64_t pot, int64_t maxBet) { return std::min(pot / 2, maxBet); }

const char* handTypeKey(const std::string& cardType) {
    static const struct {
        const char* type;
        const char* key;
    } kTypes[] = {{"TPS", "show_tps"},      {"FourOfKind", "show_tuquy"}, {"FullHouse", "show_culu"},
                  {"Flush", "show_thung"},  {"Straight", "show_sanh"},    {"ThreeOfKind", "show_xam"},
                  {"TwoPair", "show_2doi"}, {"Pair", "show_doi"}};
    for (const auto& t : kTypes)
        if (cardType == t.type) return t.key;
    return "show_mauthau";
}

PileRow pileRow(int n, int oddPoints, int evenPoints) {
    PileRow row;
    if (n <= 0) return row;
    row.odd = n % 2 == 1;
    const int points = row.odd ? oddPoints : evenPoints;
    if (row.odd) {
        // Centres small counts: in a row of five points one pile takes point 2, three take points
        // 1 to 3, and seven start at 0 with two left out.
        row.first = n == 1 ? 2 : n == 3 ? 1 : 0;
    } else {
        row.first = n == 2 ? 1 : 0;
    }
    row.first = std::min(row.first, std::max(points - 1, 0));
    row.count = std::max(0, std::min(n, points - row.first));
    return row;
}

std::string swapTimeText(int seconds) {
    char text[16];
    // Negative seconds take the padded format and are raised to 0, which gives "00".
    std::snprintf(text, sizeof text, seconds < 10 ? "0%d" : "%d", std::max(seconds, 0));
    return text;
}

}  // namespace ShowRules
