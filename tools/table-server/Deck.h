#pragma once
// The deck the game scripts deal from: the card codes 1..52, dealt off the
// back.

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace tableserver {

// The 52 codes in the order random shuffles them to.
inline std::vector<int> shuffledDeck(std::mt19937& random) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), random);
    return deck;
}

// The next two codes off the back of deck, the last first.
inline std::vector<int> dealTwo(std::vector<int>& deck) {
    std::vector<int> codes = {deck[deck.size() - 1], deck[deck.size() - 2]};
    deck.resize(deck.size() - 2);
    return codes;
}

// Moves the next code off the back of deck onto the end of codes.
inline void drawInto(std::vector<int>& codes, std::vector<int>& deck) {
    codes.push_back(deck.back());
    deck.pop_back();
}

}  // namespace tableserver
