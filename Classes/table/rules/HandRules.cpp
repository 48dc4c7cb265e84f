/*
 * Judges spans of cards by counting them into a Tally and then querying the counts and rank bits.
 * Pairs and larger groups come from the counts per rank, flushes from the counts per suit, and
 * runs from bit patterns that hasRun narrows. The Binh checks mostly build on the same tests,
 * while the Boogyi checks read ranks or add up card values without a Tally. Nothing is kept
 * between calls, so the checks can run in any order.
 */
#include "table/rules/HandRules.h"

#include <cstdint>
#include <utility>

namespace {

constexpr int kAce = 14;

// Counts of a set of cards by rank and suit, and which ranks occur (overall
// and per suit, the ace also at bit 1 so it starts runs).
struct Tally {
    uint32_t byRank[16] = {};
    uint32_t bySuit[5] = {};
    uint32_t rankBits = 0;
    uint32_t suitRankBits[5] = {};

    explicit Tally(CardSpan cards) {
        for (const CardValue& c : cards) {
            // Skipping faceless cards also keeps the array indexes and the shift below in range.
            if (!HandRules::hasFace(c)) continue;
            uint32_t bits = 1u << c.rank;
            if (c.rank == kAce) bits |= 1u << 1;
            ++byRank[c.rank];
            ++bySuit[c.suit];
            rankBits |= bits;
            suitRankBits[c.suit] |= bits;
        }
    }

    uint32_t maxRankCount() const {
        uint32_t m = 0;
        for (uint32_t n : byRank) m = n > m ? n : m;
        return m;
    }
    uint32_t pairs() const {
        uint32_t p = 0;
        for (uint32_t n : byRank) p += n / 2;
        return p;
    }
};

// True when `bits` holds n consecutive set bits.
bool hasRun(uint32_t bits, int n) {
    if (n < 1) return false;
    if (n > 16) return false;
    // Each pass keeps a bit when the one above it is set too, so after n - 1 passes a bit marks
    // the start of a run of n. Ace, 2, 3 gives bits 1, 2, 3, 14, then 1, 2, then 1: true for n =
    // 3. King, ace, 2 ends empty, as runs do not wrap.
    for (int i = 1; i < n && bits != 0; ++i) bits &= bits >> 1;
    return bits != 0;
}

// Without n >= 1, n = 0 would let a suit count of zero pass as a flush.
bool enough(CardSpan cards, int n) { return n >= 1 && cards.size >= static_cast<size_t>(n); }

}  // namespace

void HandRules::sortVector(CardValue* cards, size_t count, bool byRank) {
    // Swaps reach across the array, so equal ranks may trade places: 5a, 5b, 3 becomes 3, 5b, 5a.
    exchangeSort(cards, count, byRank, [](const CardValue& c) { return c; });
}

void HandRules::sortVector(int* values, size_t count) {
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (values[j] < values[i]) std::swap(values[i], values[j]);
}

bool HandRules::checkDoi(CardSpan cards) { return cards.size >= 2 && Tally(cards).maxRankCount() >= 2; }

bool HandRules::checkXam(CardSpan cards) { return cards.size >= 3 && Tally(cards).maxRankCount() >= 3; }

// Counts are halved per rank: four of a kind gives 4 / 2 = 2 pairs.
bool HandRules::checkThu(CardSpan cards) { return cards.size >= 4 && Tally(cards).pairs() >= 2; }

bool HandRules::checkTuQuy(CardSpan cards) { return cards.size >= 4 && Tally(cards).maxRankCount() >= 4; }

bool HandRules::checkCulu(CardSpan cards) {
    if (cards.size < 5) return false;
    const Tally t(cards);
    // Three of one rank, and a pair among the rest (of another rank, or of
    // the same rank when it holds five or more).
    for (int r = 0; r < 16; ++r) {
        if (t.byRank[r] < 3) continue;
        if (t.byRank[r] >= 5) return true;
        for (int o = 0; o < 16; ++o)
            if (o != r && t.byRank[o] >= 2) return true;
    }
    return false;
}

bool HandRules::checkThung(CardSpan cards, int n) {
    if (!enough(cards, n)) return false;
    const Tally t(cards);
    for (int s = 1; s <= 4; ++s)
        if (t.bySuit[s] >= static_cast<uint32_t>(n)) return true;
    return false;
}

bool HandRules::checkSanh(CardSpan cards, int n) { return enough(cards, n) && hasRun(Tally(cards).rankBits, n); }

bool HandRules::checkThungPhaSanh(CardSpan cards, int n) {
    if (!enough(cards, n)) return false;
    const Tally t(cards);
    for (int s = 1; s <= 4; ++s)
        if (hasRun(t.suitRankBits[s], n)) return true;
    return false;
}

bool HandRules::checkBinhDragon(CardSpan cards) {
    if (cards.size != 13) return false;
    const Tally t(cards);
    // Thirteen faces of thirteen different ranks in a row: 2 up to the ace
    // (or 1 up to the king).
    uint32_t faces = 0;
    for (uint32_t n : t.byRank) {
        if (n > 1) return false;
        faces += n;
    }
    uint32_t ranks = 0;
    for (int r = 0; r < 16; ++r)
        if (t.byRank[r] != 0) ranks |= 1u << r;
    return faces == 13 && hasRun(ranks, 13);
}

bool HandRules::checkBinhGrandDragon(CardSpan cards) {
    if (cards.size != 13) return false;
    // The size test above makes cards[0] readable; a shared suit outside 1 to 4 is still refused,
    // since the dragon needs thirteen faces.
    for (const CardValue& c : cards)
        if (c.suit != cards[0].suit) return false;
    return checkBinhDragon(cards);
}

bool HandRules::checkBinhSameColor(CardSpan cards) {
    if (cards.size != 13) return false;
    bool black = true, red = true;
    // Reads suits without a Tally, so one suit outside 1 to 4 clears both flags.
    for (const CardValue& c : cards) {
        black = black && (c.suit == 1 || c.suit == 2);
        red = red && (c.suit == 3 || c.suit == 4);
    }
    return black || red;
}

// Four of a kind counts as two pairs: 4, 2, 2, 2, 2, 1 cards per rank give 6.
bool HandRules::checkBinhSixPairs(CardSpan cards) { return Tally(cards).pairs() == 6; }

bool HandRules::checkBinhThreeStraights(CardSpan front, CardSpan middle, CardSpan back) {
    return checkSanh(front, 3) && checkSanh(middle, 5) && checkSanh(back, 5);
}

bool HandRules::checkBinhThreeFlushes(CardSpan front, CardSpan middle, CardSpan back) {
    return checkThung(front, 3) && checkThung(middle, 5) && checkThung(back, 5);
}

namespace {
int64_t boogyiSum(CardSpan cards) {
    int64_t sum = 0;
    // Faceless cards are not skipped here; their raw rank is added.
    for (const CardValue& c : cards) sum += HandRules::boogyiValue(c);
    return sum;
}
}  // namespace

bool HandRules::checkKing(CardSpan cards) {
    if (cards.size < 4) return false;
    uint32_t aces = 0;
    for (const CardValue& c : cards) aces += c.rank == kAce ? 1 : 0;
    return aces == 4;
}

// The sum itself must be 10, not a multiple: ace, ace, 2, 3, 3 passes.
bool HandRules::checkBulay(CardSpan cards) { return cards.size >= 5 && boogyiSum(cards) == 10; }

bool HandRules::checkBoogyi(CardSpan three, CardSpan two) {
    return boogyiSum(three) % 10 == 0 && boogyiSum(two) % 10 == 0;
}

bool HandRules::checkBaiTinhDiem(CardSpan three, CardSpan two) {
    // Differs from checkBoogyi in the second half, so the same cards never satisfy both.
    return boogyiSum(three) % 10 == 0 && boogyiSum(two) % 10 != 0;
}
