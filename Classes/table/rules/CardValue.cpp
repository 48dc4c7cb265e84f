/*
 * Converts between card codes and suit and rank. Codes run suit by suit in blocks of 13, and the
 * game's convention decides whether a block's ranks start at 1 or 2.
 */
#include "table/rules/CardValue.h"

namespace CardCodes {

namespace {
constexpr int32_t kGamePokdeng = 8802;
constexpr int32_t kGameVeviPlus = 1004;
}  // namespace

RankConvention conventionFor(int32_t gameId) {
    return (gameId == kGamePokdeng || gameId == kGameVeviPlus) ? RankConvention::AceLow
                                                               : RankConvention::AceHigh;
}

CardValue decode(int32_t code, RankConvention convention) {
    CardValue c;
    c.code = code;
    if (!isDeckCode(code)) return c;
    c.suit = static_cast<int8_t>((code - 1) / 13 + 1);
    // Code 27 is the first of the third block: 26 / 13 + 1 gives suit 3, and 26 % 13 gives 0, so
    // the rank is 2 with the ace high or 1 with it low.
    c.rank = static_cast<int8_t>((code - 1) % 13 + (convention == RankConvention::AceHigh ? 2 : 1));
    return c;
}

CardValue decodeForGame(int32_t code, int32_t gameId) { return decode(code, conventionFor(gameId)); }

CardValue decodeRummy(int32_t code, bool eaten) {
    CardValue c = decode(code, RankConvention::AceHigh);
    if (isPrintedJoker(code)) {
        c.suit = static_cast<int8_t>(code);
        c.rank = static_cast<int8_t>(code);
        c.joker = true;
    }
    c.eaten = eaten;
    return c;
}

int32_t encode(int suit, int rank, RankConvention convention) {
    const int low = convention == RankConvention::AceHigh ? 2 : 1;
    if (suit < 1 || suit > 4 || rank < low || rank > low + 12) return 0;
    // Inverts decode(): suit 3 with rank 2 gives 2 + 39 - 14 = 27 ace high, and rank 1 gives 1 +
    // 39 - 13 = 27 ace low.
    return convention == RankConvention::AceHigh ? rank + 13 * suit - 14 : rank + 13 * suit - 13;
}

}  // namespace CardCodes
