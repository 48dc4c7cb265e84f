#pragma once
// How every script reads a card code, the way the client draws it: codes
// 1..52 run thirteen to a suit (suits 1..4); within a suit the ace comes
// first (rank 1) at the ace-low tables (Pokdeng, Vevi Plus) and last (rank
// 14) at every other table. Any other code is no card: suit and rank 0.

#include <cstdint>

namespace tableserver {

enum class AceIs { High, Low };

namespace cards {

constexpr int32_t kGamePokdeng = 8802;
constexpr int32_t kGameVeviPlus = 1004;

inline AceIs aceFor(int32_t gameId) {
    return gameId == kGamePokdeng || gameId == kGameVeviPlus ? AceIs::Low : AceIs::High;
}

inline bool isCard(int code) { return code >= 1 && code <= 52; }
inline int suitOf(int code) { return isCard(code) ? (code - 1) / 13 + 1 : 0; }
inline int rankOf(int code, AceIs ace) {
    if (!isCard(code)) return 0;
    return (code - 1) % 13 + (ace == AceIs::Low ? 1 : 2);
}
inline bool isAce(int code, AceIs ace) {
    const int rank = rankOf(code, ace);
    return rank == 1 || rank == 14;
}
// Ten, jack, queen or king.
inline bool isTenOrFace(int code, AceIs ace) {
    const int rank = rankOf(code, ace);
    return rank >= 10 && rank <= 13;
}
// A card's points where a hand counts its last digit: the ace 1, two to
// nine their number, tens and faces nothing.
inline int pointOf(int code, AceIs ace) {
    if (!isCard(code) || isTenOrFace(code, ace)) return 0;
    return isAce(code, ace) ? 1 : rankOf(code, ace);
}

}  // namespace cards
}  // namespace tableserver
