/*
 * Holds the round's calculations apart from the view: countdown seconds, seat and deal order,
 * banker options, result labels, the highest card and the timing of the payout. The functions are
 * independent of one another, and each works from its arguments and constants alone, so they can
 * be called in any order.
 */
#include "games/vevi2/rules/Vevi2RoundRules.h"

// Part seconds are dropped, so 2999 ms gives 2. The cap is applied in 64 bits, before the value is
// narrowed to int.
int Vevi2RoundRules::clampedSeconds(int64_t milliseconds) {
    if (milliseconds <= 0) return 0;
    const int64_t whole = milliseconds / 1000;
    return whole > kMaxSeconds ? kMaxSeconds : static_cast<int>(whole);
}

Vevi2RoundRules::Walk Vevi2RoundRules::clockwiseOrder(int bankerSlot,
                                                      const std::array<std::string, kSlots>& seatedNames,
                                                      const std::vector<std::string>& entryNames) {
    Walk walk;
    std::vector<bool> taken(entryNames.size(), false);
    // The walk begins one slot after the banker and reaches the banker last. Without a valid
    // banker slot it begins at slot 0.
    const int start = (bankerSlot >= 0 && bankerSlot < kSlots) ? bankerSlot : kSlots - 1;
    for (int step = 1; step <= kSlots; ++step) {
        const std::string& name = seatedNames[static_cast<size_t>((start + step) % kSlots)];
        if (name.empty()) continue;
        for (size_t e = 0; e < entryNames.size(); ++e) {
            // Marking entries as taken lets two seats with the same name match two different
            // entries; what is left over ends up in skipped.
            if (!taken[e] && entryNames[e] == name) {
                taken[e] = true;
                walk.order.push_back(static_cast<int>(e));
                break;
            }
        }
    }
    for (size_t e = 0; e < entryNames.size(); ++e) {
        if (!taken[e]) walk.skipped.push_back(static_cast<int>(e));
    }
    return walk;
}

Vevi2RoundRules::Options Vevi2RoundRules::bankerOptions(const std::vector<std::pair<int, bool>>& transfers) {
    Options options;
    for (const auto& [opt, disabled] : transfers) {
        if (opt == 1) {
            options.compareDisabled = disabled;
        } else if (opt == 2) {
            options.drawDisabled = disabled;
        } else {
            // Any number other than 1 or 2 counts as stand. If an option is listed twice, the
            // later entry wins.
            options.standDisabled = disabled;
        }
    }
    return options;
}

Vevi2RoundRules::ResultLabel Vevi2RoundRules::resultLabel(int score, int rate, int cardCount,
                                                          const std::string& cardType) {
    ResultLabel label;
    // An 8 or 9 gets its picture with exactly two cards; a 9 made with three is shown as text.
    if (cardCount == 2 && (score == 8 || score == 9)) {
        label.veviImage = "img/game/vevi2/vevi" + std::to_string(score) + ".png";
    } else {
        label.showText = true;
        label.xamco = cardType == "XAMCO";
        label.widthFactor = label.xamco ? 1.35f : 1.65f;
    }
    if (rate > 1) label.rateImage = "img/game/vevi2/x" + std::to_string(rate) + ".png";
    return label;
}

int Vevi2RoundRules::biggestCardIndex(const std::vector<int>& codes) {
    int best = -1;
    int bestRank = 0;
    int bestSuit = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (code < 1 || code > 52) continue;
        // Code 13 gives rank 14 in suit 1, and code 14 gives rank 2 in suit 2. Codes outside 1 to
        // 52 are skipped, so a hand without a valid one returns -1.
        const int rank = (code - 1) % 13 + 2;
        const int suit = (code - 1) / 13 + 1;
        if (best < 0 || rank > bestRank || (rank == bestRank && suit > bestSuit)) {
            best = static_cast<int>(i);
            bestRank = rank;
            bestSuit = suit;
        }
    }
    return best;
}

Vevi2RoundRules::Schedule Vevi2RoundRules::resultSchedule(int winners, bool potRanOut) {
    Schedule schedule;
    float t = schedule.potAt;
    for (int i = 0; i < winners; ++i) {
        schedule.winnerAt.push_back(t);
        // Winners are paid in turn only when the pot ran out. Two winners are then paid at potAt
        // and potAt + 1.5, and endAt is potAt + 4; otherwise both are paid at potAt.
        if (potRanOut) t += 1.5f;
    }
    schedule.endAt = t + 1.0f;
    schedule.cleanupAt = t + 3.0f;
    return schedule;
}

std::vector<int> Vevi2RoundRules::dealOrder(int count, int bankerIndex) {
    std::vector<int> order;
    if (count <= 0) return order;
    // Four players with the banker at index 1 give 2, 3, 0, 1, so the banker is dealt last. An
    // invalid index starts the order at 0.
    const int start = (bankerIndex >= 0 && bankerIndex < count) ? bankerIndex + 1 : 0;
    for (int k = 0; k < count; ++k) order.push_back((start + k) % count);
    return order;
}
