/*
 * Computes the timing, angles, places and picture names of a round from plain numbers. The
 * functions keep no state and need no call order. The squeeze functions mostly forward to
 * SqueezeRules; the picture, text and badge lookups answer nullptr or false without a match.
 */
#include "games/veviplus/rules/VeviPlusRoundRules.h"

#include "table/rules/SqueezeRules.h"

namespace VeviPlusRoundRules {

int dealStart(const std::vector<int>& slots) {
    // The result is a position in slots, not a slot number: {0, 3, 6, 8} gives 2.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] >= 5) return static_cast<int>(i);
    return 0;
}

// Cards go round by round: card 1 for seat 2 of 4 waits (1 x 4 + 2) x 0.1 = 0.6.
float dealDelay(int c, int p, int n) { return static_cast<float>(c * n + p) * 0.1f; }

float dealRotation(int c) { return static_cast<float>(c - 1) * 7.5f; }

float fanAngle(int k, int n) {
    if (n == 2) return k == 0 ? -7.5f : 7.5f;
    return static_cast<float>(k - 1) * 15.f;
}

// The half step centres the hand on 0: three local cards land at -10, 0 and 10.
float drawAngle(int index, int count, bool local) {
    return (static_cast<float>(index) + 0.5f - static_cast<float>(count) / 2.f) * (local ? 10.f : 15.f);
}

bool squeezeUncovered(int codes, float x, float y) { return SqueezeRules::uncovered(codes, x, y); }
float squeezeX0(int codes) { return codes < 3 ? 0.5f : 0.35f; }
float squeezeCardX(int codes, int i) { return SqueezeRules::cardX(codes, i); }
float squeezeCoverX(int codes) { return SqueezeRules::coverX(codes); }
float squeezeSpreadX(int cards, int j) { return SqueezeRules::spreadX(cards, j); }
float squeezeReturnX(int codes) { return SqueezeRules::returnX(codes); }

const char* pokPicture(int score, int cardCount) {
    // Checked first, so a three-card hand of 8 or 9 points gets no picture.
    if (cardCount != 2) return nullptr;
    if (score == 8) return "img/game/vevi2/vevi8.png";
    if (score == 9) return "img/game/vevi2/vevi9.png";
    return nullptr;
}

const char* scoreTextKey(int score) {
    switch (score) {
        case 11: return "txt_pok_sanh";
        case 12: return "txt_pok_tpsanh";
        case 13: return "txt_pok_3daunguoi";
        case 14: return "txt_pok_xam";
        default: return nullptr;
    }
}

bool badgeOffset(int slot, int cardCount, std::pair<float, float>& out) {
    // Cleared before the count check, so a false result never leaves an old offset behind.
    out = {0.f, 0.f};
    if (cardCount != 2 && cardCount != 3) return false;
    if (slot == 0) out = cardCount == 2 ? std::make_pair(60.f, 205.f) : std::make_pair(85.f, 190.f);
    else out = cardCount == 2 ? std::make_pair(40.f, 40.f) : std::make_pair(65.f, 35.f);
    return true;
}

bool dealerBadgeOffset(int cardCount, std::pair<float, float>& out) {
    out = {0.f, 0.f};
    if (cardCount != 2 && cardCount != 3) return false;
    out = cardCount == 2 ? std::make_pair(40.f, 35.f) : std::make_pair(60.f, 25.f);
    return true;
}

}  // namespace VeviPlusRoundRules
