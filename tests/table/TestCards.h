#pragma once
// Short card builders for the rule tests (ace high).

#include <string>
#include <vector>

#include "table/rules/CardValue.h"

namespace testcards {

constexpr int A = 14, K = 13, Q = 12, J = 11;

// Rank and suit (1..4); the code follows from them.
inline CardValue c(int rank, int suit = 1) {
    CardValue v = CardCodes::decode(CardCodes::encode(suit, rank, RankConvention::AceHigh), RankConvention::AceHigh);
    return v;
}
inline CardValue eaten(int rank, int suit = 1) {
    CardValue v = c(rank, suit);
    v.eaten = true;
    return v;
}
// A printed joker (code 60 or 61).
inline CardValue joker(int code = CardCodes::kJokerA) { return CardCodes::decodeRummy(code); }
// A wild card: a deck card flagged as a joker.
inline CardValue wild(int rank, int suit = 1) {
    CardValue v = c(rank, suit);
    v.joker = true;
    return v;
}

// One card per rank, all of one suit.
inline std::vector<CardValue> ranks(std::initializer_list<int> rs, int suit = 1) {
    std::vector<CardValue> v;
    for (int r : rs) v.push_back(c(r, suit));
    return v;
}

// "5 7 J" style names for failure messages.
inline std::string describe(const std::vector<CardValue>& cards) {
    std::string s;
    for (const CardValue& v : cards) {
        if (!s.empty()) s += ' ';
        if (v.joker || CardCodes::isPrintedJoker(v.code)) s += "*";
        s += std::to_string(v.rank) + "/" + std::to_string(v.suit);
    }
    return s;
}

}  // namespace testcards
