#pragma once
// The card squeeze's layout and uncover box, the same at the Vevi tables.
// Pure: no engine.

namespace SqueezeRules {

// True once the covering card, at (x, y) in design points, has left the open
// box of codeCount cards (250..1014 for two codes, 421..1200 for three; y
// 253..743; the edges count as outside).
bool uncovered(int codeCount, float x, float y);
// Window-width fractions: where card i lies when the squeeze opens, the
// covering card's rest, the spread after uncovering, and the place a released
// covering card returns to.
float cardX(int codeCount, int i);
float coverX(int codeCount);
float spreadX(int cardCount, int j);
float returnX(int codeCount);

}  // namespace SqueezeRules
