#pragma once
// The arithmetic of a Vevi Plus round: deal order, fan angles, the squeeze's
// box and card places, result pictures and texts. Pure: no node, no engine.

#include <cstddef>
#include <utility>
#include <vector>

namespace VeviPlusRoundRules {

constexpr int kSlots = 9;

// The seat index (in seat order) the deal starts with: the first seat in
// slots 5..8, else 0.
int dealStart(const std::vector<int>& slots);
// The deal delay step of card c for the p-th seat dealt of n (the dealer is p = n).
float dealDelay(int c, int p, int n);
// The rotation a dealt card c flies to.
float dealRotation(int c);
// Card k of a fanned hand of n: two cards at -7.5/+7.5, else (k - 1) x 15.
float fanAngle(int k, int n);
// The angle a drawn card lands at: 10 degrees a step for the local player, 15 for others.
float drawAngle(int index, int count, bool local);

// The squeeze's box and places (the shared squeeze rules): the covering
// card leaving the box uncovers.
bool squeezeUncovered(int codes, float x, float y);
// x (share of the width) of the j-th lower card and of the covering card.
float squeezeX0(int codes);
float squeezeCardX(int codes, int i);
float squeezeCoverX(int codes);
// x of card j once uncovered, and of the covering card's way back.
float squeezeSpreadX(int cards, int j);
float squeezeReturnX(int codes);

// The picture of a pok hand (two cards of 8 or 9), nullptr otherwise.
const char* pokPicture(int score, int cardCount);
// The text key of a special score code (11..14), nullptr for points.
const char* scoreTextKey(int score);
// The badge offset of a seat's multiplier: from the card point for slot 0,
// from the avatar point for others; (0, 0) and false for other counts.
bool badgeOffset(int slot, int cardCount, std::pair<float, float>& out);
// The dealer's badge offset from the dealer.
bool dealerBadgeOffset(int cardCount, std::pair<float, float>& out);

}  // namespace VeviPlusRoundRules
