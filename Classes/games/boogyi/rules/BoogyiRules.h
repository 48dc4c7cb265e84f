#pragma once
// The pure rules of the Boogyi table (game 8810): the bet slider and its
// presets, the quick-bet chips of a round, the hand kind shown on a ribbon,
// the card layout offsets, the table line's text key and the length of the
// result sequence. No engine; every amount is 64-bit chips.

#include <array>
#include <cstdint>
#include <string>

#include "table/rules/CardValue.h"

class BoogyiRules {
public:
    // --- bet slider ---
    static constexpr int kTopPercent = 98;
    static constexpr int kRestPercent = 2;
    // Where the slider is put back after a move: 98 at or above 98, 2 at or
    // below 1, else where it is.
    static int snappedPercent(int percent);
    // The amount of a slider position between the table stake (minimum and
    // step) and maximum. A stake of zero or less never divides: the amount
    // is then the maximum at the top and 0 elsewhere.
    static int64_t sliderAmount(int percent, int64_t minimum, int64_t maximum);
    // A preset of money / divisor plus the remainder, capped at maxBet
    // (divisor 8, 4 or 2; any other gives maxBet).
    static int64_t presetAmount(int64_t money, int divisor, int64_t maxBet);

    // --- quick-bet chips of a round ---
    struct ChipPlan {
        // What each chip sends, whether it is shown and whether it reads all-in.
        std::array<int64_t, 3> amount{};
        std::array<bool, 3> shown{};
        std::array<bool, 3> allIn{};
        // The chip values before the cap (lastBet is set from the first on a
        // first game).
        std::array<int64_t, 3> value{};
    };
    static ChipPlan chipPlan(bool firstGame, bool wonLastGame, int64_t stake, int64_t lastBet, int64_t maxBet);

    // --- hand kinds ---
    enum Kind { kNone = -1, kFalse = 0, kKing = 1, kBulay = 2, kBoogy = 3, kPoints = 4 };
    // The last passing test of KING, BULAY, BOOGY and points; kNone when a
    // card has no face (a code outside 1..52), which reaches no test.
    static int boogyiRank(CardSpan hand, CardSpan two, CardSpan three);
    // "KING", "BULAY", "BOOGY", the two-card digit, "FALSE"; "" for kNone.
    static std::string kindText(int rank, CardSpan two);
    static std::string resultText(CardSpan hand, CardSpan two, CardSpan three) {
        return kindText(boogyiRank(hand, two, three), two);
    }
    // The card value: ace 1, every other card its rank; 0 without a face.
    static int value(const CardValue& card);
    static bool allFaces(CardSpan cards);

    // --- card layout (cw, ch: a card's size at the default scale) ---
    struct Offset {
        float x = 0.f;
        float y = 0.f;
    };
    // The arranging row, in window points.
    static Offset sortCard(int i, float windowWidth, float windowHeight, float cw);
    // Offsets from the seat point: the small spread while dealing, the fan.
    static Offset showCard(int i, float cw, float ch);
    static Offset thisPlayerCard(int i, float cw, float ch);
    // Degrees: -13, 0, 13, -13, 13; 0 outside 0..4.
    static int gocQuay(int i);
    // The z-order of hand card i on the table: 50, 51, 52, 49, 50.
    static int tableZ(int i) { return i < 3 ? 50 + i : 46 + i; }

    // --- table line ---
    // The text key of the table line for the stake, with the shown amount.
    static const char* infoTableKey(int64_t stake, int64_t& shownAmount);

    // --- result sequence ---
    // Its steps' start times from "finish".
    struct Timeline {
        float reveal = 0.5f;
        float toBanker = 1.5f;
        float toWinners = 1.5f;
        float money = 1.5f;
        float jackpot = 3.5f;
        float clear = 4.5f;
        float end = 5.0f;
    };
    static Timeline timeline(bool anyLoser, bool anyWinner);
};
