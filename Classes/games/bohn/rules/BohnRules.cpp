/*
 * Works out card values and hand scores, short money texts, and the midpoint, scaled length and
 * angle of a line between two points. The functions keep no state, and an invalid card code comes
 * back as -1 or false.
 */
#include "games/bohn/rules/BohnRules.h"

#include <cmath>
#include <utility>

namespace bohn {

namespace {

bool validCode(int code) { return code >= 1 && code <= 52; }
// Rank 2..14, the ace 14.
int rankOf(int code) { return (code - 1) % 13 + 2; }

}  // namespace

// Codes run through 13 ranks per suit: 1 is a two, 9 a ten worth 0, 13 an ace worth 1, and 14 a
// two again.
int cardValue(int code) {
    if (!validCode(code)) return -1;
    const int rank = rankOf(code);
    const int number = rank == 14 ? 1 : rank;
    return number <= 9 ? number : 0;
}

// Keeps the last digit of the sum, so values 7 and 8 score 5. An empty hand scores 0; one invalid
// code makes the result -1.
int handScore(const std::vector<int>& codes) {
    int score = 0;
    for (int code : codes) {
        const int v = cardValue(code);
        if (v < 0) return -1;
        score = (score + v) % 10;
    }
    return score;
}

bool isVevi(const std::vector<int>& codes) {
    if (codes.size() != 2) return false;
    const int s = handScore(codes);
    return s == 8 || s == 9;
}

// Compares ranks, not values: a ten, a jack and a king are all worth 0 but do not match. Codes 3,
// 16 and 29 do.
bool isXam(const std::vector<int>& codes) {
    if (codes.size() != 3) return false;
    for (int code : codes)
        if (!validCode(code)) return false;
    return rankOf(codes[0]) == rankOf(codes[1]) && rankOf(codes[1]) == rankOf(codes[2]);
}

// Drops the sign and cuts instead of rounding: 1250 gives "1,2K", -1234567 gives "1,2M".
std::string rutgonMoney(int64_t value) {
    // Unsigned, so the most negative amount has an absolute value too.
    const uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (v <= 999) return std::to_string(v);
    if (v <= 999999) {
        if (v % 1000 == 0) return std::to_string(v / 1000) + "K";
        return std::to_string(v / 1000) + "," + std::to_string((v / 100) % 10) + "K";
    }
    if (v % 1000000 == 0) return std::to_string(v / 1000000) + "M";
    return std::to_string(v / 1000000) + "," + std::to_string((v / 100000) % 10) + "M";
}

int getIndexAmount(int multiplier) {
    if (multiplier == 1) return 0;
    if (multiplier == 2) return 1;
    return multiplier;
}

LinePoint tinhCenterLine(LinePoint a, LinePoint b) { return {(a.x + b.x) / 2.f, (a.y + b.y) / 2.f}; }

float tinhDistance(LinePoint a, LinePoint b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy) / kLineLength;
}

// Degrees from 0 to 180, the same for either order of the points unless their y is equal; (0,0)
// and (1,1) give 45.
float tinhAngel(LinePoint a, LinePoint b) {
    if (a.y > b.y) std::swap(a, b);
    const float dx = b.x - a.x;
    const float dy = a.y - b.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.f) return 0.f;
    float c = dx / length;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    if (c > 1.f) c = 1.f;
    if (c < -1.f) c = -1.f;
    return std::acos(c) * 57.29578f;
}

}  // namespace bohn
