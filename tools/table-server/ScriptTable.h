#pragma once
// The table a game script plays: the seats of a join and the deck it deals
// from (the card codes 1..52, dealt off the back).

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tableserver {

// Seats the player (the local seat) holding money, then the named seats
// holding othersMoney each, after the seats already there.
template <class Seat>
void addSeats(std::vector<Seat>& seats, const std::string& player, int64_t money,
              std::initializer_list<const char*> others, int64_t othersMoney) {
    Seat me;
    me.name = player;
    me.money = money;
    me.local = true;
    seats.push_back(me);
    for (const char* name : others) {
        Seat seat;
        seat.name = name;
        seat.money = othersMoney;
        seats.push_back(seat);
    }
}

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
