#pragma once
// Cards for the Binh rule tests, written as text: rank 2-9, T, J, Q, K, A
// and a suit letter a-d for suits 1-4 (a and b black, c and d red), e.g.
// "7a 7b Kc"; "??" is a code outside the deck (a card without a face).

#include <string>
#include <vector>

#include "table/rules/CardValue.h"

namespace binhtest {

inline CardValue card(const std::string& text) {
    if (text == "??") return CardCodes::decode(99, RankConvention::AceHigh);
    static const std::string kRanks = "23456789TJQKA";
    const int rank = static_cast<int>(kRanks.find(text.at(0))) + 2;
    const int suit = text.at(1) - 'a' + 1;
    return CardCodes::decode(CardCodes::encode(suit, rank, RankConvention::AceHigh), RankConvention::AceHigh);
}

inline std::vector<CardValue> cards(const std::string& text) {
    std::vector<CardValue> out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(card(text.substr(i, 2)));
        i += 2;
    }
    return out;
}

inline std::string text(CardSpan row) {
    static const std::string kRanks = "23456789TJQKA";
    std::string out;
    for (const CardValue& c : row) {
        if (!out.empty()) out += ' ';
        if (c.rank < 2 || c.rank > 14 || c.suit < 1 || c.suit > 4) {
            out += "??";  // no face
            continue;
        }
        out += kRanks[static_cast<size_t>(c.rank - 2)];
        out += static_cast<char>('a' + c.suit - 1);
    }
    return out;
}

}  // namespace binhtest
