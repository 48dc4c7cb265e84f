#pragma once
// Poker-style hand kinds, the thirteen-card special hands of Binh and the
// Boogyi results, over plain card values. Display only: the server scores.
// The tests read suit and rank; a card without a face (suit outside 1..4 or
// rank outside 1..15) counts as a card but never pairs, runs or flushes.
// Nothing here allocates.

#include <cstddef>
#include <utility>

#include "table/rules/CardValue.h"

class HandRules {
public:
    // Exchange sort, in place: by rank, or by suit and then rank within a suit.
    // `valueOf(item)` gives an item's CardValue, so other card types sort the
    // same way.
    template <typename T, typename ValueOf>
    static void exchangeSort(T* items, size_t count, bool byRank, ValueOf valueOf);
    static void sortVector(CardValue* cards, size_t count, bool byRank);
    static void sortVector(std::vector<CardValue>& cards, bool byRank) {
        sortVector(cards.data(), cards.size(), byRank);
    }
    static void sortVector(int* values, size_t count);
    static void sortVector(std::vector<int>& values) { sortVector(values.data(), values.size()); }

    static bool checkDoi(CardSpan cards);     // a pair
    static bool checkThu(CardSpan cards);     // two pairs (four of a kind and a full house count)
    static bool checkXam(CardSpan cards);     // three of a kind
    static bool checkSanh(CardSpan cards, int n);   // n consecutive ranks, the ace low or high
    static bool checkThung(CardSpan cards, int n);  // n cards of one suit
    static bool checkCulu(CardSpan cards);    // a full house
    static bool checkTuQuy(CardSpan cards);   // four of a kind
    static bool checkThungPhaSanh(CardSpan cards, int n);  // n consecutive ranks of one suit

    // Binh, thirteen cards.
    static bool checkBinhDragon(CardSpan cards);
    static bool checkBinhGrandDragon(CardSpan cards);
    static bool checkBinhSameColor(CardSpan cards);
    static bool checkBinhSixPairs(CardSpan cards);
    static bool checkBinhThreeStraights(CardSpan front, CardSpan middle, CardSpan back);
    static bool checkBinhThreeFlushes(CardSpan front, CardSpan middle, CardSpan back);

    // Boogyi: the ace is worth 1, every other card its rank.
    static int boogyiValue(const CardValue& card) { return card.rank == 14 ? 1 : card.rank; }
    static bool checkKing(CardSpan cards);
    static bool checkBulay(CardSpan cards);
    static bool checkBoogyi(CardSpan three, CardSpan two);
    static bool checkBaiTinhDiem(CardSpan three, CardSpan two);

    static bool hasFace(const CardValue& card) {
        return card.suit >= 1 && card.suit <= 4 && card.rank >= 1 && card.rank <= 15;
    }
};

template <typename T, typename ValueOf>
void HandRules::exchangeSort(T* items, size_t count, bool byRank, ValueOf valueOf) {
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const CardValue a = valueOf(items[i]), b = valueOf(items[j]);
            if (byRank ? b.rank < a.rank : b.suit < a.suit) std::swap(items[i], items[j]);
        }
    if (byRank) return;
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const CardValue a = valueOf(items[i]), b = valueOf(items[j]);
            if (b.suit == a.suit && b.rank < a.rank) std::swap(items[i], items[j]);
        }
}
