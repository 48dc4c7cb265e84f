/*
 * Works out the bet amounts from the stake, the pot and the player's money, keeping no state.
 * bounds() fixes the slider's limits and five ticks, and amountAt() then interpolates between
 * those ticks. The row buttons take a separate path: betValues() supplies the list that
 * buttonAmount() reads, and buttonShown() judges the result.
 */
#include "games/vevi2/rules/Vevi2BetRules.h"

#include <algorithm>
#include <limits>

namespace {

// On overflow the signs of the factors pick the limit to stop at, so a huge stake cannot wrap to a
// negative bet.
int64_t times(int64_t amount, int64_t factor) {
    int64_t out = 0;
    if (!__builtin_mul_overflow(amount, factor, &out)) return out;
    return (amount < 0) != (factor < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// a + p * (b - a) / 25 in 128 bits, truncating toward zero.
int64_t between(int64_t a, int64_t b, int p) {
    // With a = 100, b = 200 and p = 10 this gives 140.
    const __int128 v = static_cast<__int128>(a) + static_cast<__int128>(p) * (static_cast<__int128>(b) - a) / 25;
    if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

std::vector<int64_t> Vevi2BetRules::betValues(int64_t stake) {
    return {stake, times(stake, 2), times(stake, 5), times(stake, 10), times(stake, 20)};
}

Vevi2BetBounds Vevi2BetRules::bounds(int64_t B, int64_t P, int64_t M) {
    Vevi2BetBounds out;
    out.min = B;
    const int64_t hundred = times(B, 100);
    out.ticks = {hundred, times(B, 75), times(B, 50), times(B, 25), B};
    int64_t top = hundred;  // also where no case applies
    if (M > P && P > hundred) {
        top = P;
        out.ticks[0] = P;
    } else if (P > M && M > hundred) {
        top = M;
        out.ticks[0] = M;
    } else if (P > M && M < hundred) {
        top = M;
        // Dividing before multiplying avoids overflow, and the remainder term keeps the result
        // exact: M = 10 gives 6 + 1 = 7.
        out.ticks = {M, M / 4 * 3 + M % 4 * 3 / 4, M / 2, M / 4, B};
    } else if (M > P && P < hundred) {
        if (P <= times(B, 5)) {
            top = times(B, 5);
            out.ticks = {top, times(B, 4), times(B, 3), times(B, 2), B};
        } else {
            top = P;
            out.ticks = {P, P / 4 * 3 + P % 4 * 3 / 4, P / 2, P / 4, B};
        }
    }
    // Settles the cases above, including M equal to P. With B = 10 and both at 300, max is 300 and
    // the ticks become 300, 300, 300, 250, 10.
    out.max = std::min({top, M, P});
    for (int64_t& t : out.ticks) t = std::min(t, out.max);
    out.canConfirm = B > 0 && out.max >= B;
    return out;
}

int64_t Vevi2BetRules::amountAt(int p, const Vevi2BetBounds& b) {
    // Also protects the clamp below, which requires min not to exceed max.
    if (!b.canConfirm) return b.min;
    if (p >= kTopPercent) return b.max;
    if (p < 3) return b.min;
    const auto& t = b.ticks;
    int64_t amount = 0;
    if (p <= 25)
        amount = between(t[4], t[3], p);
    else if (p <= 50)
        amount = between(t[3], t[2], p - 25);
    else if (p <= 75)
        amount = between(t[2], t[1], p - 50);
    else
        amount = between(t[1], t[0], p - 75);
    return std::clamp(amount, b.min, b.max);
}

int64_t Vevi2BetRules::buttonAmount(int tag, const std::vector<int64_t>& values, int64_t money, int64_t stake) {
    if (tag == kMaxBetTag) return std::min(money, times(stake, 200));
    if (tag < 0 || static_cast<size_t>(tag) >= values.size()) return 0;
    return values[static_cast<size_t>(tag)];
}

bool Vevi2BetRules::buttonShown(int tag, int64_t amount, int64_t money, int64_t stake) {
    if (amount <= 0 || money < amount) return false;
    return tag != kMaxBetTag || amount >= stake;
}
