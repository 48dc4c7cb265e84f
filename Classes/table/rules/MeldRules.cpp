/*
 * Names the kind of a Rummy group by trying one test after another, scores hands, and lays out an
 * impure sequence for display. checkListGetScore asks getTypeCardRummy about the groups to learn
 * which ones cost points. An impure sequence is found by sorting the cards that are not jokers and
 * walking them while jokers fill the gaps; sortImpure makes a similar walk but moves the jokers
 * into place. Nothing is kept between calls, and only sortImpure changes the caller's cards.
 */
#include "table/rules/MeldRules.h"

#include <algorithm>

#include "table/rules/HandRules.h"

namespace {

// Sizes the local copy in checkImpure, so meldSize must not admit a larger group.
constexpr int kMaxMeld = 4;

int rankAceLow(const CardValue& c) { return c.rank > 13 ? c.rank - 13 : c.rank; }

bool meldSize(CardSpan cards) { return cards.size == 3 || cards.size == 4; }

// Stable insertion sort: equal cards keep their order.
template <typename Less>
void insertionSort(CardValue* a, size_t n, Less less) {
    for (size_t i = 1; i < n; ++i) {
        const CardValue v = a[i];
        size_t j = i;
        for (; j > 0 && less(v, a[j - 1]); --j) a[j] = a[j - 1];
        a[j] = v;
    }
}

// One walk along sorted cards: a card fits when its rank is the next one
// (or, with the ace low, the next after the ace's 1); a gap takes a joker.
bool walk(const CardValue* s, size_t m, int jokers, bool lowGrows) {
    // Needs at least one card. expected follows the last rank placed and low follows an ace read
    // as 1. A joker advances them without consuming the card, which is then tested again: for ace,
    // 3 and one joker with lowGrows, low goes from 1 to 2 and the 3 fits.
    int expected = s[0].rank;
    int low = s[0].rank == 14 ? 1 : -1;
    for (size_t i = 1; i < m;) {
        const int r = s[i].rank;
        if (r == expected + 1 || r == low + 1) {
            expected = r;
            ++i;
        } else if (jokers > 0) {
            --jokers;
            if (lowGrows && expected > 13) ++low;
            ++expected;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool MeldRules::ComparisionTalaForN(const CardValue& a, const CardValue& b) {
    const int ra = rankAceLow(a), rb = rankAceLow(b);
    return ra != rb ? ra < rb : a.suit < b.suit;
}

bool MeldRules::ComparisionTalaForN_2(const CardValue& a, const CardValue& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.suit < b.suit;
}

bool MeldRules::checkDoubleEat(CardSpan cards) {
    int eaten = 0;
    for (const CardValue& c : cards) eaten += c.eaten ? 1 : 0;
    return eaten > 1;
}

bool MeldRules::checkJoker(CardSpan cards) {
    if (!meldSize(cards) || checkDoubleEat(cards)) return false;
    for (const CardValue& c : cards)
        if (!c.joker) return false;
    return true;
}

bool MeldRules::checkPure_Xam(CardSpan cards) {
    if (cards.size != 3 || checkDoubleEat(cards)) return false;
    return cards[0].code == cards[1].code && cards[1].code == cards[2].code;
}

bool MeldRules::checkPure_TPS(CardSpan cards) {
    if (!meldSize(cards) || checkDoubleEat(cards)) return false;
    // A run as long as the group leaves no card over. The joker flag is not read, so a flagged
    // card counts by its own rank and suit.
    return HandRules::checkThungPhaSanh(cards, static_cast<int>(cards.size));
}

bool MeldRules::checkImpure(CardSpan cards) {
    if (!meldSize(cards) || checkDoubleEat(cards)) return false;
    for (size_t i = 0; i < cards.size; ++i) {
        if (cards[i].joker) continue;
        for (size_t j = i + 1; j < cards.size; ++j) {
            if (cards[j].code == cards[i].code) return false;
            if (!cards[j].joker && cards[j].suit != cards[i].suit) return false;
        }
    }
    CardValue others[kMaxMeld];
    size_t m = 0;
    int jokers = 0;
    for (const CardValue& c : cards) {
        if (isAnyJoker(c))
            ++jokers;
        else
            others[m++] = c;
    }
    if (m == 0) return false;
    // A single card beside two or three jokers needs no walk.
    if (m == 1) return true;
    // The ace is tried low first, then high. Queen, ace and a joker fail in the order ace, queen,
    // but pass as queen, joker for 13, ace.
    insertionSort(others, m, ComparisionTalaForN);
    if (walk(others, m, jokers, true)) return true;
    insertionSort(others, m, ComparisionTalaForN_2);
    return walk(others, m, jokers, false);
}

bool MeldRules::checkSet(CardSpan cards) {
    if (!meldSize(cards) || checkDoubleEat(cards)) return false;
    size_t real = 0;
    for (size_t i = 0; i < cards.size; ++i) {
        if (cards[i].joker) continue;
        ++real;
        for (size_t j = i + 1; j < cards.size; ++j)
            if (!cards[j].joker && cards[j].rank != cards[i].rank) return false;
    }
    // Two real cards are needed to show a shared rank. Suits are not compared, so 7, 7 and a joker
    // pass even when the sevens are identical.
    return real >= 2;
}

int MeldRules::getTypeCardRummy(CardSpan cards) {
    // The order decides overlapping cases: three flagged jokers of one code would also pass
    // checkPure_Xam, and three identical unflagged cards would also pass checkSet.
    if (checkJoker(cards)) return kImpure;
    if (checkPure_Xam(cards) || checkPure_TPS(cards)) return kPure;
    if (checkImpure(cards)) return kImpure;
    if (checkSet(cards)) return kSet;
    return kNone;
}

int MeldRules::getScore(CardSpan cards) {
    int points = 0;
    for (const CardValue& c : cards) {
        if (c.joker) continue;
        if (c.rank == 14 || c.rank == 1)
            points += 1;
        else if (c.rank >= 2 && c.rank <= 9)
            points += c.rank;
        else if (c.rank >= 10 && c.rank <= 13)
            points += 10;
        // no face, or an unflagged printed joker: nothing
    }
    return points;
}

int MeldRules::checkListGetScore(const CardSpan* groups, size_t count, bool& valid, int minSequences) {
    valid = false;
    long long sequences = 0;
    // Sequences are counted before any points, because the total decides whether melds are free.
    for (size_t i = 0; i < count; ++i) {
        const int type = getTypeCardRummy(groups[i]);
        if (type == kPure || type == kImpure) ++sequences;
    }
    valid = sequences >= minSequences;
    long long points = 0;
    for (size_t i = 0; i < count && points < kScoreCap; ++i) {
        // With enough sequences a meld of any kind, sets included, costs nothing. Otherwise melds
        // are scored too: if two sequences are needed and one is held, even that one adds its
        // points.
        if (valid && getTypeCardRummy(groups[i]) != kNone) continue;
        points += getScore(groups[i]);
    }
    return static_cast<int>(std::min<long long>(points, kScoreCap));
}

void MeldRules::sortImpure(CardValue* a, size_t n, bool aceLow) {
    if (n == 0) return;
    bool hasKing = false;
    for (size_t i = 0; i < n; ++i) hasKing = hasKing || a[i].rank == 13;

    // The other cards first, the jokers after them, each in their own order.
    size_t others = 0;
    for (size_t i = 0; i < n; ++i)
        if (!isAnyJoker(a[i])) {
            // Rotating instead of swapping keeps the other cards in their order.
            std::rotate(a + others, a + i, a + i + 1);
            ++others;
        }
    insertionSort(a + others, n - others, ComparisionTalaForS);
    const size_t jokers = n - others;

    if (others == 0) return;
    if (others == 1) {
        if (jokers > 0) std::swap(a[0], a[1]);  // first joker, the card, the rest
        return;
    }
    if (aceLow)
        insertionSort(a, others, ComparisionTalaForN);
    else
        insertionSort(a, others, ComparisionTalaForN_2);

    // Walk the cards; at a gap the first joker left moves in front of the
    // card that did not fit.
    size_t pool = others;  // first joker still left
    int expected = a[0].rank;
    int low = a[0].rank == 14 ? 1 : -1;
    for (size_t i = 1; i < pool;) {
        const int r = a[i].rank;
        if (r == expected + 1 || r == low + 1) {
            expected = r;
            ++i;
        } else if (pool < n) {
            // For 5, 7, joker the 7 does not follow 5, so the joker at pool moves in front of it:
            // 5, joker, 7. The cards behind shift right by one, hence pool and i both advance, and
            // 7 is tested next against expected = 6.
            std::rotate(a + i, a + pool, a + pool + 1);
            ++pool;
            ++i;
            if (expected > 13) ++low;
            ++expected;
        } else {
            // No joker is left, so the remaining cards stay in sorted order.
            break;
        }
    }
    // Without a king, left-over jokers stay at the end; with one, queen, king, joker becomes
    // joker, queen, king.
    if (pool < n && hasKing) {
        // Left-over jokers go in front, each before the one placed before it.
        std::reverse(a + pool, a + n);
        std::rotate(a, a + pool, a + n);
    }
}
