#pragma once
// The bet levels of the Vevi Plus table: twenty fixed levels, a row of five
// from the stake up and the Max Bet button. Pure: no node, no engine.

#include <cstdint>
#include <vector>

class VeviPlusBetRules {
public:
    static constexpr int kMaxBetTag = 100;
    static constexpr int kRowLevels = 5;
    // 1, 5, 10, ... 5,000,000,000: twenty levels, lowest first.
    static const std::vector<int64_t>& levels();
    // The index of the largest level not above the stake; 0 when the stake
    // is below 1 or at least the top level.
    static int firstLevel(int64_t stake);
    // The level index of row button j (0..4), repeating the top level.
    static int rowLevel(int64_t stake, int j);
    // What the button of tag bets: min(200 x stake, money) saturated for Max
    // Bet, else the level; 0 for a tag outside the levels.
    static int64_t buttonAmount(int tag, int64_t stake, int64_t money);
    // Shown when the money pays it and it is at least 1 (Max Bet also at
    // least the lowest level shown).
    static bool buttonShown(int tag, int64_t amount, int64_t money, int64_t lowestShown);
};
