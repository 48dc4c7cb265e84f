/*
 * Judges thirteen-card hands split into rows of three, five and five cards, arranges them
 * automatically, and maps slots to rows and positions. getMauBinhRank finds the kind of a row, and
 * compareRank turns to the sorted values of getListCardValue when two kinds are equal; the foul
 * tests and rowsRise rest on that comparison. For an automatic arrangement a picker removes the
 * back row from a copy of the hand, getMauThau removes the front row, and the remainder is the
 * middle row. A BinhCardList carries the source index of its cards through sorting and removal, so
 * the result can be given as hand indices. No state is kept between calls.
 */
#include "games/binh/rules/BinhRules.h"

#include <algorithm>
#include <utility>

#include "table/rules/HandRules.h"

// ---- BinhCardList ----

BinhCardList::BinhCardList(CardSpan cards) {
    // The source index is the card's place in the given span; cards beyond kCapacity are dropped.
    for (size_t i = 0; i < cards.size && _count < kCapacity; ++i) push(cards[i], static_cast<int>(i));
}

void BinhCardList::push(const CardValue& card, int sourceIndex) {
    if (_count >= kCapacity) return;
    _cards[_count] = card;
    _from[_count] = static_cast<int8_t>(sourceIndex);
    ++_count;
}

// Closes the gap by shifting, so the remaining cards keep their order; a sorted list stays sorted
// after a removal, which getMauThau relies on.
void BinhCardList::erase(size_t i) {
    if (i >= _count) return;
    for (size_t j = i + 1; j < _count; ++j) {
        _cards[j - 1] = _cards[j];
        _from[j - 1] = _from[j];
    }
    --_count;
}

// Not stable: cards of equal rank may change places. The source indices are swapped along with the
// cards, or autoArrange would report the wrong hand positions.
void BinhCardList::sortByRank() {
    for (size_t i = 0; i < _count; ++i)
        for (size_t j = i + 1; j < _count; ++j)
            if (_cards[j].rank < _cards[i].rank) {
                std::swap(_cards[i], _cards[j]);
                std::swap(_from[i], _from[j]);
            }
}

namespace {

using Rules = BinhRules;

constexpr int kAceRank = 14;

// A bit survives the shifts and ANDs only if it and the next four above it are set: ranks 5 to 9
// leave bit 5. There is no wrap from the top bit to the bottom one.
bool hasFiveRun(uint32_t bits) { return (bits & (bits >> 1) & (bits >> 2) & (bits >> 3) & (bits >> 4)) != 0; }

int rankAt(const BinhCardList& list, size_t i) { return list[i].rank; }

// Moves the cards at `positions` (ascending, distinct) from `from` into a
// new list, in the order given by `order` (indices into `positions`).
BinhCardList takeOut(BinhCardList& from, const size_t* positions, size_t count) {
    BinhCardList out;
    // The cards are copied before anything is erased, because erasing shifts the positions behind
    // it.
    for (size_t i = 0; i < count; ++i) out.push(from[positions[i]], from.sourceIndex(positions[i]));
    // Erase from the back so the earlier positions stay valid.
    size_t sorted[BinhCardList::kCapacity];
    std::copy(positions, positions + count, sorted);
    std::sort(sorted, sorted + count);
    for (size_t i = count; i-- > 0;) from.erase(sorted[i]);
    return out;
}

// Scanning down from the highest card of an ascending list, the top position
// of the first `n` cards of equal rank, skipping the positions in `used`.
// Returns the positions (descending) through `out`; false when none.
bool firstOfAKindFromTop(const BinhCardList& list, size_t n, const bool* used, size_t* out) {
    // Needs an ascending list, where equal ranks are neighbours. A larger group also serves a
    // smaller request: in 3 9 9 9 13 with n = 2 the answer is positions 3 and 2.
    for (size_t top = list.size(); top-- > 0;) {
        if (used[top]) continue;
        size_t found = 0;
        out[found++] = top;
        for (size_t j = top; j-- > 0 && found < n;) {
            // A used card is skipped without ending the group, so two cards left over from a four
            // can still form a second pair.
            if (used[j]) continue;
            if (rankAt(list, j) != rankAt(list, top)) break;
            out[found++] = j;
        }
        if (found == n) return true;
    }
    // Positions of incomplete groups may have been written to out by now, so its content counts
    // only after a true result.
    return false;
}

// The lowest positions not in `used`, ascending.
size_t lowestFree(const BinhCardList& list, const bool* used, size_t n, size_t* out) {
    size_t found = 0;
    for (size_t i = 0; i < list.size() && found < n; ++i)
        if (!used[i]) out[found++] = i;
    return found;
}

// A picker's common end: exactly five positions give the cards, in the
// order collected; anything else restores the hand as it was given.
BinhCardList finishFive(BinhCardList& hand, const BinhCardList& given, const size_t* positions, size_t count) {
    // Callers pass a smaller count, often 0, to force the restore; the positions are not read
    // then. The restore also undoes the picker's sorting, so a failed pick leaves the hand in its
    // given order.
    if (count != Rules::kRowSize) {
        hand = given;
        return {};
    }
    return takeOut(hand, positions, count);
}

// The values are ascending, so reading from the end compares the highest cards first and the next
// ones only on a tie.
int compareFromTop(const BinhRowValues& a, const BinhRowValues& b) {
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    return 0;
}

// The value at the first position i where `run` neighbours share a value;
// lower than any card when there is none.
int firstRunValue(const BinhRowValues& v, size_t run) {
    // With run = 2 the front row values {-2, -1, 4, 13, 13} give 13. The padding values differ
    // from each other and so never form a run.
    for (size_t i = 0; i + run <= v.size(); ++i) {
        bool same = true;
        for (size_t k = 1; k < run; ++k) same = same && v[i + k] == v[i];
        if (same) return v[i];
    }
    return -100;
}

// Equal values give -1, never 0, so the order of the arguments matters to callers.
int higherWins(int a, int b) { return a > b ? 1 : -1; }

}  // namespace

// ---- rows ----

CardSpan BinhRules::front(CardSpan hand) {
    // The rows are views into the hand's own storage, not copies, and are valid only as long as it
    // is.
    return hand.size == kHandSize ? CardSpan(hand.data + kFrontStart, kFrontSize) : CardSpan();
}
CardSpan BinhRules::middle(CardSpan hand) {
    return hand.size == kHandSize ? CardSpan(hand.data + kMiddleStart, kRowSize) : CardSpan();
}
CardSpan BinhRules::back(CardSpan hand) {
    return hand.size == kHandSize ? CardSpan(hand.data + kBackStart, kRowSize) : CardSpan();
}

// ---- kinds and comparison ----

BinhRules::MauBinhRank BinhRules::getMauBinhRank(CardSpan row) {
    // One pass over the row answers the table's hand tests in their order
    // (straight flush, four, full house, flush, straight, three, two pairs,
    // pair), each as HandRules reads it: a card without a face counts
    // towards the row's size only.
    uint8_t byRank[16] = {};
    uint8_t bySuit[5] = {};
    // Bit positions are ranks. The per-suit masks are needed because a row of more than five cards
    // can hold a flush and a straight that do not use the same cards.
    uint32_t rankBits = 0;
    uint32_t suitBits[5] = {};
    int most = 0, pairs = 0, pairedRanks = 0;
    for (const CardValue& c : row) {
        if (!HandRules::hasFace(c)) continue;
        uint32_t bit = 1u << c.rank;
        // The ace is set at bit 1 as well as bit 14, so both A-2-3-4-5 (bits 1 to 5) and
        // 10-J-Q-K-A (bits 10 to 14) count as runs.
        if (c.rank == kAceRank) bit |= 1u << 1;
        const int n = ++byRank[c.rank];
        ++bySuit[c.suit];
        rankBits |= bit;
        suitBits[c.suit] |= bit;
        most = n > most ? n : most;
        // Counts at the second and again at the fourth card of a rank, so it counts pairs, while
        // pairedRanks counts ranks held at least twice.
        if (n % 2 == 0) ++pairs;
        if (n == 2) ++pairedRanks;
    }
    const size_t size = row.size;
    if (size >= 5) {
        for (int s = 1; s <= 4; ++s)
            if (hasFiveRun(suitBits[s])) return STRAIGHT_FLUSH;
    }
    if (size >= 4 && most >= 4) return FOUR_OF_A_KIND;
    if (size >= 5) {
        // For 7 7 7 9 9 most is 3 and pairedRanks is 2, since the three itself counts as one
        // paired rank; 7 7 7 9 10 has only one and falls through to a three.
        if (most >= 5 || (most >= 3 && pairedRanks >= 2)) return FULL_HOUSE;
        for (int s = 1; s <= 4; ++s)
            if (bySuit[s] >= 5) return FLUSH;
        if (hasFiveRun(rankBits)) return STRAIGHT;
    }
    if (size >= 3 && most >= 3) return THREE_OF_A_KIND;
    if (size >= 4 && pairs >= 2) return TWO_PAIRS;
    if (size >= 2 && most >= 2) return PAIR;
    return HIGH_CARD;
}

// Returns the first special hand that matches, so the order of the tests is their precedence; 0
// means none. The first four tests take the whole hand, the last two depend on how it is split
// into rows.
int BinhRules::checkMauBinh(CardSpan hand) {
    if (hand.size != kHandSize) return 0;
    if (HandRules::checkBinhGrandDragon(hand)) return GRAND_DRAGON;
    if (HandRules::checkBinhDragon(hand)) return DRAGON;
    if (HandRules::checkBinhSameColor(hand)) return SAME_COLOR;
    if (HandRules::checkBinhSixPairs(hand)) return SIX_PAIRS;
    if (HandRules::checkBinhThreeStraights(front(hand), middle(hand), back(hand))) return THREE_STRAIGHTS;
    if (HandRules::checkBinhThreeFlushes(front(hand), middle(hand), back(hand))) return THREE_FLUSHES;
    return 0;
}

BinhRowValues BinhRules::getListCardValue(CardSpan row) {
    // A row of fewer than five cards gets extra values below every card
    // (-2, -1 for a front row); a longer one keeps its five highest. A card
    // without a face gets a value of its own below those (-3, -4, ...), so
    // it never pairs with another one in the same-kind rules.
    int ranks[kHandSize];
    const size_t n = std::min(row.size, kHandSize);
    int faceless = 0;
    for (size_t i = 0; i < n; ++i) ranks[i] = HandRules::hasFace(row[i]) ? row[i].rank : -3 - faceless++;
    HandRules::sortVector(ranks, n);
    BinhRowValues v{};
    // Example: a front row of 5, 9 and 13 has kept = 3 and pad = 2 and becomes {-2, -1, 5, 9, 13}.
    const size_t kept = std::min(n, v.size());
    const size_t pad = v.size() - kept;
    for (size_t i = 0; i < pad; ++i) v[i] = static_cast<int>(i) - static_cast<int>(pad);
    for (size_t i = 0; i < kept; ++i) v[pad + i] = ranks[n - kept + i];
    // Padding is written in front of the ranks but is higher than a faceless value, so the order
    // must be made again: {-2, -1, -3, 5, 13} becomes {-3, -2, -1, 5, 13}.
    if (faceless > 0) HandRules::sortVector(v.data(), v.size());
    return v;
}

int BinhRules::compareRank(CardSpan a, CardSpan b) {
    const MauBinhRank ka = getMauBinhRank(a), kb = getMauBinhRank(b);
    // A higher kind wins whatever the cards are. Past this line both rows have the same kind, so
    // one switch on ka serves both.
    if (ka != kb) return ka > kb ? 1 : -1;
    const BinhRowValues va = getListCardValue(a), vb = getListCardValue(b);
    switch (ka) {
        case HIGH_CARD:
            return compareMauThau(va, vb);
        case PAIR:
            return compareDoi(va, vb);
        case TWO_PAIRS:
            return compareThu(va, vb);
        case THREE_OF_A_KIND:
            return compareSamCo(va, vb);
        case STRAIGHT:
            return compareSanh(va, vb);
        case FLUSH:
            return compareThung(va, vb);
        case FULL_HOUSE:
            return compareCuLu(va, vb);
        case FOUR_OF_A_KIND:
            return compareTuQuy(va, vb);
        case STRAIGHT_FLUSH:
            return compareTPS(va, vb);
        default:
            return -1;
    }
}

int BinhRules::compareMauThau(const BinhRowValues& a, const BinhRowValues& b) { return compareFromTop(a, b); }
int BinhRules::compareThung(const BinhRowValues& a, const BinhRowValues& b) { return compareFromTop(a, b); }
int BinhRules::compareTPS(const BinhRowValues& a, const BinhRowValues& b) { return compareFromTop(a, b); }

// Only the rank of the pair is compared; the other cards play no part.
int BinhRules::compareDoi(const BinhRowValues& a, const BinhRowValues& b) {
    return higherWins(firstRunValue(a, 2), firstRunValue(b, 2));
}
// Looking for two neighbours is enough: in a five-card row with four alike, the single odd card
// cannot form an earlier pair.
int BinhRules::compareTuQuy(const BinhRowValues& a, const BinhRowValues& b) { return compareDoi(a, b); }

int BinhRules::compareSamCo(const BinhRowValues& a, const BinhRowValues& b) {
    return higherWins(firstRunValue(a, 3), firstRunValue(b, 3));
}
// The three decides a full house. Searching for a run of three passes over the pair even when the
// pair is lower and comes first.
int BinhRules::compareCuLu(const BinhRowValues& a, const BinhRowValues& b) { return compareSamCo(a, b); }

int BinhRules::compareThu(const BinhRowValues& a, const BinhRowValues& b) {
    // Higher pair, lower pair, odd card: read from the top.
    auto split = [](const BinhRowValues& v) {
        // Example: {4, 4, 9, 9, 13} gives the key {9, 4, 13}, so the odd 13 counts only when both
        // pairs are equal.
        std::array<int, 3> key{-100, -100, -100};
        size_t pairs = 0;
        for (size_t i = v.size(); i-- > 0;) {
            if (i > 0 && v[i] == v[i - 1] && pairs < 2) {
                key[pairs++] = v[i];
                // Steps over the second card of the pair, on top of the loop's own step, so that
                // it is not read again as the odd card.
                --i;
            } else {
                key[2] = v[i];
            }
        }
        return key;
    };
    const std::array<int, 3> ka = split(a), kb = split(b);
    for (size_t i = 0; i < ka.size(); ++i)
        if (ka[i] != kb[i]) return ka[i] > kb[i] ? 1 : -1;
    return 0;
}

int BinhRules::compareSanh(const BinhRowValues& a, const BinhRowValues& b) {
    // A straight from 2 (the ace-low one included) is below every other.
    const bool lowA = a[0] == 2, lowB = b[0] == 2;
    if (!lowA && lowB) return 1;
    if (lowA && !lowB) return -1;
    return compareFromTop(a, b);
}

int BinhRules::compareMauBinh(int a, int b) {
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

// ---- fouls and marks ----

bool BinhRules::isFrontFoul(CardSpan hand) {
    // A front row is foul only when it compares strictly higher than the middle row. A hand of any
    // other size is never foul.
    return hand.size == kHandSize && compareRank(front(hand), middle(hand)) > 0;
}

bool BinhRules::isMiddleFoul(CardSpan hand) {
    return hand.size == kHandSize && compareRank(middle(hand), back(hand)) > 0;
}

bool BinhRules::rowsRise(CardSpan frontRow, CardSpan middleRow, CardSpan backRow) {
    // The upper row is the first argument here, the reverse of the foul tests. As higherWins gives
    // -1 on equal values, two rows with the same pair are refused here but are no foul in
    // isFrontFoul.
    return compareRank(middleRow, frontRow) >= 0 && compareRank(backRow, middleRow) >= 0;
}

BinhRules::ArrangingMarks BinhRules::arrangingMarks(CardSpan hand) {
    ArrangingMarks m;
    // For any other hand size the marks stay at their defaults.
    if (hand.size != kHandSize) return m;
    m.special = checkMauBinh(hand);
    m.frontFoul = isFrontFoul(hand);
    m.middleFoul = isMiddleFoul(hand);
    m.kinds[0] = getMauBinhRank(front(hand));
    m.kinds[1] = getMauBinhRank(middle(hand));
    m.kinds[2] = getMauBinhRank(back(hand));
    return m;
}

// ---- pickers ----

BinhCardList BinhRules::getTuQuy(BinhCardList& hand) {
    if (!HandRules::checkTuQuy(hand.span())) return {};
    // The copy is taken before sorting, so that finishFive can give back the original order.
    const BinhCardList given = hand;
    hand.sortByRank();
    bool used[BinhCardList::kCapacity] = {};
    size_t pos[kRowSize];
    if (!firstOfAKindFromTop(hand, 4, used, pos)) return finishFive(hand, given, pos, 0);
    for (size_t i = 0; i < 4; ++i) used[pos[i]] = true;
    // The fifth card: the highest when the four are the lowest rank, else the lowest.
    const bool fourAreLowest = rankAt(hand, pos[0]) == rankAt(hand, 0);
    size_t count = 4;
    if (fourAreLowest) {
        for (size_t i = hand.size(); i-- > 0;)
            if (!used[i]) {
                pos[count++] = i;
                break;
            }
    } else {
        count += lowestFree(hand, used, 1, pos + 4);
    }
    // When no fifth card exists count is still 4, and the hand is restored.
    return finishFive(hand, given, pos, count);
}

BinhCardList BinhRules::getCuLu(BinhCardList& hand) {
    if (!HandRules::checkCulu(hand.span())) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    bool used[BinhCardList::kCapacity] = {};
    size_t pos[kRowSize];
    if (!firstOfAKindFromTop(hand, 3, used, pos)) return finishFive(hand, given, pos, 0);
    for (size_t i = 0; i < 3; ++i) used[pos[i]] = true;
    // The three is already marked used, so the pair comes from other cards: the highest rank with
    // two free cards, which may be above or below the three. 4 4 4 9 9 13 13 gives the fours with
    // the two 13s.
    if (!firstOfAKindFromTop(hand, 2, used, pos + 3)) return finishFive(hand, given, pos, 3);
    return finishFive(hand, given, pos, 5);
}

BinhCardList BinhRules::getThung(BinhCardList& hand) {
    if (!HandRules::checkThung(hand.span(), 5)) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    // The lowest suit number with five cards wins, even if another suit has higher ones. Within
    // the suit the five highest are taken.
    for (int suit = 1; suit <= 4; ++suit) {
        size_t pos[kRowSize];
        size_t count = 0;
        for (size_t i = hand.size(); i-- > 0 && count < kRowSize;)
            if (hand[i].suit == suit && HandRules::hasFace(hand[i])) pos[count++] = i;
        if (count < kRowSize) continue;
        BinhCardList out = takeOut(hand, pos, count);
        // The positions were collected from the top down, so the row is put back into ascending
        // order.
        out.sortByRank();
        return out;
    }
    hand = given;
    return {};
}

BinhCardList BinhRules::getSanh(BinhCardList& hand) {
    if (!HandRules::checkSanh(hand.span(), 5)) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    const size_t n = hand.size();
    size_t pos[kRowSize];
    // Stops at position 4, because a run going down needs four more cards below its start.
    // Starting from the top finds the highest straight first.
    for (size_t start = n; start-- > kRowSize - 1;) {
        if (!HandRules::hasFace(hand[start])) continue;
        size_t count = 0;
        pos[count++] = start;
        int last = rankAt(hand, start);
        // Cards that repeat a rank are passed over, not treated as a break: in 5 6 7 7 8 9 the
        // upper 7 is used and the other one stays in the hand.
        for (size_t j = start; j-- > 0 && count < kRowSize;)
            if (rankAt(hand, j) == last - 1) {
                pos[count++] = j;
                last = rankAt(hand, j);
            }
        if (count == kRowSize) {
            BinhCardList out = takeOut(hand, pos, count);
            out.sortByRank();
            return out;
        }
    }
    // Ace low: ace, 2, then the first 3, 4 and 5 scanning up; ace first.
    if (n > 1 && rankAt(hand, n - 1) == kAceRank && rankAt(hand, 0) == 2) {
        size_t count = 0;
        pos[count++] = n - 1;
        pos[count++] = 0;
        int last = 2;
        // The bound j + 1 < n keeps the ace at the end, already taken, out of the search. This row
        // is not sorted afterwards, which is why the ace stays first.
        for (size_t j = 1; j + 1 < n && count < kRowSize; ++j)
            if (rankAt(hand, j) == last + 1) {
                pos[count++] = j;
                last = rankAt(hand, j);
            }
        if (count == kRowSize) return takeOut(hand, pos, count);
    }
    hand = given;
    return {};
}

BinhCardList BinhRules::getSamCo(BinhCardList& hand) {
    if (!HandRules::checkXam(hand.span())) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    bool used[BinhCardList::kCapacity] = {};
    size_t pos[kRowSize];
    if (!firstOfAKindFromTop(hand, 3, used, pos)) return finishFive(hand, given, pos, 0);
    for (size_t i = 0; i < 3; ++i) used[pos[i]] = true;
    // The two lowest free cards are taken without looking at their ranks, so the row can be
    // stronger than a three: 4 4 9 9 9 gives a full house. rowsRise judges the finished row
    // afresh, so this does no harm to the arrangement.
    const size_t count = 3 + lowestFree(hand, used, 2, pos + 3);
    return finishFive(hand, given, pos, count);
}

BinhCardList BinhRules::getThu(BinhCardList& hand) {
    if (!HandRules::checkThu(hand.span())) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    bool used[BinhCardList::kCapacity] = {};
    size_t pos[kRowSize];
    size_t count = 0;
    for (int pair = 0; pair < 2; ++pair) {
        // The first pass takes the highest pair and the second the next one among the unused
        // cards. If there is no second pair, the count of 0 restores the hand.
        if (!firstOfAKindFromTop(hand, 2, used, pos + count)) return finishFive(hand, given, pos, 0);
        used[pos[count]] = used[pos[count + 1]] = true;
        count += 2;
    }
    count += lowestFree(hand, used, 1, pos + count);
    return finishFive(hand, given, pos, count);
}

BinhCardList BinhRules::getDoi(BinhCardList& hand) {
    if (!HandRules::checkDoi(hand.span())) return {};
    const BinhCardList given = hand;
    hand.sortByRank();
    bool used[BinhCardList::kCapacity] = {};
    size_t pos[kRowSize];
    if (!firstOfAKindFromTop(hand, 2, used, pos)) return finishFive(hand, given, pos, 0);
    used[pos[0]] = used[pos[1]] = true;
    // As in getSamCo, the fillers are simply the lowest free cards and may raise the kind of the
    // row.
    const size_t count = 2 + lowestFree(hand, used, 3, pos + 2);
    return finishFive(hand, given, pos, count);
}

BinhCardList BinhRules::getMauThau(BinhCardList& rest) {
    // The first card; the first one from the second place on of another
    // rank; the first one from the third place on of a rank other than the
    // second's. Nothing is taken unless all three are found.
    const size_t n = rest.size();
    // This picker does not sort the list it is given. In autoArrange the list is what a back
    // picker left, already ascending, so low cards go to the front: from 3 3 4 4 6 7 8 9 it takes
    // 3, 4 and 6.
    if (n < kFrontSize) return {};
    size_t pos[kFrontSize] = {0, 0, 0};
    size_t found = 1;
    for (size_t i = 1; i < n; ++i)
        if (rankAt(rest, i) != rankAt(rest, pos[0])) {
            pos[found++] = i;
            break;
        }
    if (found < 2) return {};
    for (size_t i = 2; i < n; ++i)
        if (rankAt(rest, i) != rankAt(rest, pos[1])) {
            pos[found++] = i;
            break;
        }
    if (found < kFrontSize) return {};
    BinhCardList out = takeOut(rest, pos, found);
    out.sortByRank();
    return out;
}

// ---- automatic arrangement ----

BinhRules::KindOrder BinhRules::shuffleBackKinds(std::mt19937& rng) {
    // Holds every number pickBackKind knows exactly once, so autoArrange tries each kind one time,
    // in random order.
    KindOrder order{0, 1, 2, 3, 4, 5, 6};
    std::shuffle(order.begin(), order.end(), rng);
    return order;
}

BinhCardList BinhRules::pickBackKind(int kind, BinhCardList& pool) {
    switch (kind) {
        case 6:
            return getTuQuy(pool);
        case 5:
            return getCuLu(pool);
        case 4:
            return getThung(pool);
        case 3:
            return getSanh(pool);
        case 2:
            return getSamCo(pool);
        case 1:
            return getThu(pool);
        case 0:
            return getDoi(pool);
        default:
            // An unknown number leaves the pool untouched and gives an empty list, which
            // autoArrange skips.
            return {};
    }
}

bool BinhRules::autoArrange(CardSpan hand, const KindOrder& order, std::array<int, kHandSize>& newOrder) {
    if (hand.size != kHandSize) return false;
    const BinhCardList whole(hand);
    for (int kind : order) {
        // Each kind starts from a fresh copy, because the pickers remove cards from the pool.
        BinhCardList pool = whole;
        const BinhCardList backRow = pickBackKind(kind, pool);
        if (backRow.empty()) continue;
        const BinhCardList frontRow = getMauThau(pool);
        // A reference to the pool, so it is the middle row only after both picks have been taken
        // out: 13 - 5 - 3 = 5 cards.
        const BinhCardList& middleRow = pool;
        if (frontRow.size() != kFrontSize || middleRow.size() != kRowSize || backRow.size() != kRowSize) continue;
        // The first kind in the given order that yields rising rows is used, not the strongest
        // one.
        if (!rowsRise(frontRow.span(), middleRow.span(), backRow.span())) continue;
        size_t k = 0;
        // newOrder[k] becomes the index in the given hand of the card for slot k, front row first.
        // It is written only here, so a false result leaves it as it was.
        for (const BinhCardList* row : {&frontRow, &middleRow, &backRow})
            for (size_t i = 0; i < row->size(); ++i) newOrder[k++] = row->sourceIndex(i);
        return true;
    }
    return false;
}

// ---- slots and picks ----

int BinhRules::getChi(int slot) {
    // Row 0 stands for a slot outside the hand; rowStart and rowEnd answer it with -1 and
    // rowCapacity with 0.
    if (slot < 0 || slot > 12) return 0;
    if (slot <= 2) return 1;
    return slot <= 7 ? 2 : 3;
}

int BinhRules::rowStart(int slot) {
    const int row = getChi(slot);
    return row == 1 ? 0 : row == 2 ? 3 : row == 3 ? 8 : -1;
}

int BinhRules::rowEnd(int slot) {
    const int row = getChi(slot);
    return row == 1 ? 2 : row == 2 ? 7 : row == 3 ? 12 : -1;
}

int BinhRules::rowCapacity(int slot) {
    const int row = getChi(slot);
    return row == 0 ? 0 : row == 1 ? 3 : 5;
}

size_t BinhRules::getListPickCard(const int* picked, size_t count, int touched, int slot, int* out) {
    // A slot outside the hand has capacity 0, so it is refused here as well. Where 0 is returned,
    // out is not written.
    if (count == 0 || static_cast<int>(count) > rowCapacity(slot)) return 0;
    const int* at = std::find(picked, picked + count, touched);
    if (at == picked + count) return 0;
    const int k = static_cast<int>(at - picked);
    const int lo = rowStart(slot), hi = rowEnd(slot), n = static_cast<int>(count);
    // The touched card goes to the slot and the others keep their places around it, then the whole
    // block is moved to fit the row. Cards {3, 4, 5} with 5 touched and slot 8 start at 6, are
    // moved to 8 and fill 8, 9, 10; with 3 touched and slot 12 they fill 10, 11, 12.
    int start = slot - k;
    if (start < lo) start = lo;
    if (start + n - 1 > hi) start = hi - n + 1;
    for (int i = 0; i < n; ++i) out[i] = start + i;
    return count;
}

size_t BinhRules::pickInsertPosition(const int* picked, size_t count, int index) {
    // Picks are ordered by their place within the row, then by row, and the list must already be
    // in that order. With {0, 4} picked, index 8 has place 0 in row 3: it goes after slot 0 (place
    // 0, row 1) and before slot 4 (place 1), so the result is 1.
    const int place = index - rowStart(index), row = getChi(index);
    for (size_t i = 0; i < count; ++i) {
        const int p = picked[i] - rowStart(picked[i]), r = getChi(picked[i]);
        if (p > place || (p == place && r > row)) return i;
    }
    return count;
}

// ---- card positions ----

BinhPoint BinhRules::getPositionSortCard(int slot, float w, float h, float cw, float ch) {
    const BinhPoint c{0.58f * w, 0.53f * h};
    const float r = 0.95f * ch + 12.0f, col = 0.95f * cw + 15.0f;
    const int row = getChi(slot);
    if (row == 0) return c;
    const float dy = row == 1 ? r : row == 2 ? 0.0f : -r;
    // The front row starts in the same column as the longer rows instead of being centred: slot 0
    // gives -2, slot 5 gives 0 and slot 12 gives 2.
    const int k = slot - rowStart(slot) - 2;  // -2 .. 0 (front) or -2 .. 2
    return {c.x + static_cast<float>(k) * col, c.y + dy};
}

BinhPoint BinhRules::getPositionThisPlayerCard(int i, BinhPoint anchor, float ch) {
    const float h = 0.34f * ch;
    // All cards of a row share one point; the rows differ only in height. A slot outside the hand
    // gets the anchor, like the middle row.
    const int row = getChi(i);
    if (row == 1) return {anchor.x, anchor.y + h};
    if (row == 3) return {anchor.x, anchor.y - h};
    return anchor;
}

BinhPoint BinhRules::getPositionShowCard(int i, BinhPoint anchor, float cw, float ch) {
    const float a = 0.3f * cw, b = 0.34f * ch;
    const int row = getChi(i);
    if (row == 0) return anchor;
    // The front row is centred: its three cards sit at -1, 0, 1.
    const int k = row == 1 ? i - 1 : i - rowStart(i) - 2;
    const float dy = row == 1 ? b : row == 2 ? 0.0f : -b;
    return {anchor.x + static_cast<float>(k) * a, anchor.y + dy};
}

int BinhRules::setGocQuay(int i) {
    const int row = getChi(i);
    if (row == 0) return 0;
    // The same k as in getPositionShowCard, so the turn grows with the distance from the row's
    // centre: slot 3 gives -30, slot 5 gives 0, and the front row gives -15, 0 and 15.
    const int k = row == 1 ? i - 1 : i - rowStart(i) - 2;
    return 15 * k;
}
