/*
 * Picks a two-card or three-card layout from the count it is given and computes positions from
 * that alone, with no state between calls.
 */
#include "table/rules/SqueezeRules.h"

namespace SqueezeRules {

bool uncovered(int codeCount, float x, float y) {
    const bool three = codeCount >= 3;
    const float left = three ? 421.0f : 250.0f;
    const float right = three ? 1200.0f : 1014.0f;
    const float bottom = 253.0f;
    const float top = 743.0f;
    return x >= right || x <= left || y <= bottom || y >= top;
}

float cardX(int codeCount, int i) {
    const float x0 = codeCount < 3 ? 0.5f : 0.35f;
    return x0 + 0.3f * static_cast<float>(i - 1);
}

float coverX(int codeCount) {
    const float x0 = codeCount < 3 ? 0.5f : 0.35f;
    // The last card's place in cardX: three codes give 0.35 + 0.3 = 0.65, the same as cardX(3, 2).
    return x0 + 0.3f * static_cast<float>(codeCount - 2);
}

float spreadX(int cardCount, int j) {
    // Two cards land at 0.35 and 0.65, three at 0.2, 0.5 and 0.8.
    const float d = cardCount < 3 ? 0.35f : 0.2f;
    return 0.3f * static_cast<float>(j) + d;
}

float returnX(int codeCount) {
    const float d = codeCount < 3 ? 0.5f : 0.35f;
    return 0.3f * static_cast<float>(codeCount - 2) + d;
}

}  // namespace SqueezeRules
