#pragma once
// Rummy melds over plain card values: the kind of a group, the points of a
// hand and the display order of an impure sequence. Display only: the
// server decides. Cards are ace high; a joker is a card with its joker flag
// set (the impure test and the arrangement also take the printed jokers,
// codes 60 and 61). Nothing here allocates.

#include <cstddef>

#include "table/rules/CardValue.h"

class MeldRules {
public:
    // The kind of a group, as getTypeCardRummy answers it.
    enum Type { kNone = 0, kPure = 1, kSet = 2, kImpure = 3 };

    static constexpr int kScoreCap = 80;

    // Orders for display: by suit; by rank with the ace low, then suit; by
    // rank with the ace high, then suit.
    static bool ComparisionTalaForS(const CardValue& a, const CardValue& b) { return a.suit < b.suit; }
    static bool ComparisionTalaForN(const CardValue& a, const CardValue& b);
    static bool ComparisionTalaForN_2(const CardValue& a, const CardValue& b);

    static int getTypeCardRummy(CardSpan cards);
    static bool checkJoker(CardSpan cards);
    static bool checkPure_Xam(CardSpan cards);
    static bool checkPure_TPS(CardSpan cards);
    static bool checkImpure(CardSpan cards);
    static bool checkSet(CardSpan cards);
    static bool checkDoubleEat(CardSpan cards);
    static int getScore(CardSpan cards);
    // The points of a hand, capped at kScoreCap; `valid` tells whether it
    // holds at least minSequences sequences.
    static int checkListGetScore(const CardSpan* groups, size_t count, bool& valid, int minSequences);
    static int checkListGetScore(const std::vector<CardSpan>& groups, bool& valid, int minSequences) {
        return checkListGetScore(groups.data(), groups.size(), valid, minSequences);
    }
    // Reorders an impure sequence in place for display.
    static void sortImpure(CardValue* cards, size_t count, bool aceLow);
    static void sortImpure(std::vector<CardValue>& cards, bool aceLow) { sortImpure(cards.data(), cards.size(), aceLow); }

    static bool isAnyJoker(const CardValue& c) { return c.joker || CardCodes::isPrintedJoker(c.code); }
};
