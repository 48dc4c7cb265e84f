/*
 * Fixed seat tables and small formulas that a Pokdeng table uses to place seats, time the deal,
 * space cards and size bets. Score decoding and the two bet amounts are passed on to the Vevi Plus
 * rules, so a change there changes this game too. Nothing here keeps state, so the functions may
 * be called in any order.
 */
#include "games/pokdeng/rules/PokdengRules.h"

#include <algorithm>
#include <string>

#include "games/veviplus/rules/VeviPlusBetRules.h"
#include "games/veviplus/rules/VeviPlusRules.h"

// The Vevi Plus codes are the same codes.
int tinhDiem(int code) { return tinhDiem2(code); }

namespace PokdengRules {

namespace {

constexpr Fraction kSeat[kSlots] = {{0.38f, 0.27f}, {0.19f, 0.28f}, {0.07f, 0.47f}, {0.11f, 0.75f}, {0.26f, 0.88f},
                                    {0.74f, 0.88f}, {0.89f, 0.75f}, {0.93f, 0.47f}, {0.81f, 0.28f}};
constexpr Fraction kCard[kSlots] = {{0.53f, 0.24f}, {0.22f, 0.25f}, {0.10f, 0.45f}, {0.14f, 0.73f}, {0.30f, 0.87f},
                                    {0.79f, 0.87f}, {0.85f, 0.73f}, {0.89f, 0.45f}, {0.84f, 0.25f}};
constexpr Fraction kBetBox[kSlots] = {{0.53f, 0.42f}, {0.26f, 0.41f}, {0.22f, 0.51f}, {0.24f, 0.62f}, {0.32f, 0.71f},
                                      {0.68f, 0.71f}, {0.78f, 0.65f}, {0.81f, 0.51f}, {0.80f, 0.41f}};

// The parameter type fixes the length at kSlots, so a table of another length does not compile. No
// table holds (0, 0), so that result tells a bad slot from a real one.
Fraction pick(const Fraction (&table)[kSlots], int slot) {
    if (slot < 0 || slot >= kSlots) return {0.f, 0.f};
    return table[slot];
}

}  // namespace

Fraction seatFraction(int slot) { return pick(kSeat, slot); }
Fraction cardFraction(int slot) { return pick(kCard, slot); }
Fraction betBoxFraction(int slot) { return pick(kBetBox, slot); }

const char* scoreTextKey(int score) {
    switch (score) {
        case 11: return "txt_pok_sanh";
        case 12: return "txt_pok_tpsanh";
        case 13: return "txt_pok_3daunguoi";
        case 14: return "txt_pok_xam";
        default: return nullptr;
    }
}

bool isPok(int score, int cardCount) { return cardCount == 2 && (score == 8 || score == 9); }

const char* pokPicture(int score, int cardCount) {
    if (!isPok(score, cardCount)) return nullptr;
    return score == 8 ? "img/game/vevi2/vevi8.png" : "img/game/vevi2/vevi9.png";
}

// One step is 0.1 s: with n = 4, card i = 1 of seat r = 2 waits 0.6 s, and the dealer's card of
// that pass waits 0.8 s.
float dealDelay(int i, int n, int r) { return static_cast<float>(i * n + r) * 0.1f; }
float dealerDealDelay(int i, int n) { return static_cast<float>(i * n + n) * 0.1f; }
float dealDuration(int n) { return 0.3f + static_cast<float>(n) * 0.1f + static_cast<float>(n) * 0.1f - 0.1f + 0.3f; }

float step(float cardWidth, float f, float winW) { return cardWidth * f * winW / 1280.f * 0.7f; }

// With spacing 30, three cards stand at -30, 0 and 30, and two cards at -10 and 20.
float faceUpOffset(int i, int count, float spacing) {
    return static_cast<float>(i - 1) * spacing + (count == 2 ? 20.f : 0.f);
}

int firstBetLevel(long long stake) { return VeviPlusBetRules::firstLevel(stake); }

long long betAmount(int tag, long long stake, long long money) {
    return VeviPlusBetRules::buttonAmount(tag, stake, money);
}

// The lower bound hides a button whose tag has no level, since betAmount gives 0 for it.
bool betShown(long long amount, long long money) { return amount >= 1 && money >= amount; }

// The length is explicit, so code needs no terminating zero. The whole text must match: "*e13" and
// "*e01" both fail.
bool isEmoticon(const char* code, std::size_t length) {
    if (code == nullptr) return false;
    const std::string text(code, length);
    for (int k = 1; k <= 12; ++k)
        if (text == "*e" + std::to_string(k)) return true;
    return false;
}

}  // namespace PokdengRules
