#pragma once
// A card as plain values: what the hand and meld rules read. No engine.

#include <cstddef>
#include <cstdint>
#include <vector>

struct CardValue {
    int32_t code = 0;
    int8_t suit = 0;  // 1..4 for a face; 0 for a card without one
    int8_t rank = 0;  // 2..14 (ace 14) or 1..13 (ace 1) by game; 0 without a face
    bool joker = false;
    bool eaten = false;
};

// How a game numbers its ranks: the ace as 14 (most games) or as 1
// (Pokdeng and Vevi Plus).
enum class RankConvention { AceHigh, AceLow };

// A read-only run of cards; built from a vector, an array or a pointer.
struct CardSpan {
    const CardValue* data = nullptr;
    size_t size = 0;

    CardSpan() = default;
    CardSpan(const CardValue* d, size_t n) : data(d), size(n) {}
    CardSpan(const std::vector<CardValue>& v) : data(v.data()), size(v.size()) {}  // NOLINT
    template <size_t N>
    CardSpan(const CardValue (&a)[N]) : data(a), size(N) {}  // NOLINT

    const CardValue* begin() const { return data; }
    const CardValue* end() const { return data + size; }
    const CardValue& operator[](size_t i) const { return data[i]; }
};

namespace CardCodes {

constexpr int32_t kFirst = 1;
constexpr int32_t kLast = 52;
// Rummy's two printed jokers.
constexpr int32_t kJokerA = 60;
constexpr int32_t kJokerB = 61;

inline bool isDeckCode(int32_t code) { return code >= kFirst && code <= kLast; }
inline bool isPrintedJoker(int32_t code) { return code == kJokerA || code == kJokerB; }

RankConvention conventionFor(int32_t gameId);

// Codes 1..52 get their suit and rank; any other code keeps the code and
// has no face (suit and rank 0), so it never pairs or runs with anything.
CardValue decode(int32_t code, RankConvention convention);
CardValue decodeForGame(int32_t code, int32_t gameId);

// A Rummy card (ace high): the printed jokers carry their code as suit and
// rank and are flagged as jokers.
CardValue decodeRummy(int32_t code, bool eaten = false);

// The code of a suit and rank, 0 when they name no card of the deck.
int32_t encode(int suit, int rank, RankConvention convention);

}  // namespace CardCodes
