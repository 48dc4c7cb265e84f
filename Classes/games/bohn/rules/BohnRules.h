#pragma once
// The numbers the Bohn table works out for itself: the score of a hand it
// can see, three of a kind, the short money texts, the button of a bet
// multiplier and the geometry of a bet line. No engine.

#include <cstdint>
#include <string>
#include <vector>

namespace bohn {

// The count of a card code: ace 1, two to nine as printed, ten and the
// faces 0; -1 for a code outside 1..52.
int cardValue(int code);

// The sum of the values modulo 10; -1 when a code is outside 1..52, so a
// hidden or broken card is never scored.
int handScore(const std::vector<int>& codes);

// A two-card hand of 8 or 9.
bool isVevi(const std::vector<int>& codes);

// Three valid codes of one rank.
bool isXam(const std::vector<int>& codes);

// The sign dropped; up to 999 as it is, then thousands "K" and millions "M"
// with one truncated decimal after a comma when not whole ("1,5K").
std::string rutgonMoney(int64_t value);

// Multiplier 1 -> button 0, 2 -> button 1; anything else unchanged.
int getIndexAmount(int multiplier);

// Only multipliers 1 and 2 name a bet.
inline bool validMultiplier(int64_t multiplier) { return multiplier == 1 || multiplier == 2; }

struct LinePoint {
    float x;
    float y;
};

// The drawn line is 380 units long at scale 1.
constexpr float kLineLength = 380.f;

LinePoint tinhCenterLine(LinePoint a, LinePoint b);
// The x scale that stretches the line from a to b.
float tinhDistance(LinePoint a, LinePoint b);
// Degrees 0..180 from the lower point up to the higher; 0 for equal points.
float tinhAngel(LinePoint a, LinePoint b);

}  // namespace bohn
