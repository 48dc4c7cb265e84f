#pragma once
// The bet amounts of the Vevi2 table: the fixed bet buttons and the bet
// slider's bounds, ticks and amounts. Pure: no node, no engine.
//
// B is the table stake, P the banker's pot, M the local player's money. The
// slider's maximum follows the pot and the money but never exceeds either;
// with M or P below B no bet can be confirmed.

#include <array>
#include <cstdint>
#include <vector>

struct Vevi2BetBounds {
    int64_t min = 0;
    int64_t max = 0;
    // Five tick amounts, top first; none above max.
    std::array<int64_t, 5> ticks{};
    // False when max is below the stake (or the stake is not positive).
    bool canConfirm = false;
};

class Vevi2BetRules {
public:
    // The tag of the row's last button, which bets min(M, 200 B).
    static constexpr int kMaxBetTag = 100;
    // The slider's resting percent and the bounds of its interpolated range.
    static constexpr int kRestPercent = 2;
    static constexpr int kTopPercent = 98;

    // [B, 2B, 5B, 10B, 20B], each stopping at the int64 limit.
    static std::vector<int64_t> betValues(int64_t stake);
    static Vevi2BetBounds bounds(int64_t stake, int64_t pot, int64_t money);
    // The amount at a whole percent (0..100) of the slider, within bounds.
    static int64_t amountAt(int percent, const Vevi2BetBounds& bounds);
    // What the row button of tag bets: min(M, 200 B) for the Max Bet tag,
    // else values[tag]; 0 for a tag outside the list.
    static int64_t buttonAmount(int tag, const std::vector<int64_t>& values, int64_t money, int64_t stake);
    // A row button is shown when the player can pay it and it is a real bet
    // (the Max Bet button also needs at least the stake).
    static bool buttonShown(int tag, int64_t amount, int64_t money, int64_t stake);
};
