/*
 * Turns the numbers behind a Binh table screen into what it shows: money pictures, signed score
 * texts, picture and sound names, a ring percentage and shuffle pairs. The functions keep no
 * state, so they can be called in any order. The money path runs from magnitude through
 * getListMoney to moneyPictures, which spends the amount on that descending list. The name lookups
 * answer an out-of-range code with an empty string, so callers can pass codes unchecked.
 */
#include "games/binh/rules/BinhTableRules.h"

#include <algorithm>
#include <cstdio>

namespace {

int64_t magnitude(int64_t v) {
    // |INT64_MIN| does not fit: one less is as good for pictures.
    if (v == INT64_MIN) return INT64_MAX;
    return v < 0 ? -v : v;
}

}  // namespace

std::vector<int64_t> BinhTableRules::getListMoney(int64_t change) {
    std::vector<int64_t> out;
    const int64_t limit = magnitude(change);
    // For 60 the list grows as 1, 2, 5, 10, 20, 50, stops at 100 and is reversed. For 0 the first
    // value is already too large, so the list stays empty.
    for (int64_t m = 1;; m *= 10) {
        for (int64_t b : {1, 2, 5}) {
            const int64_t v = m * b;
            if (v > limit) {
                std::reverse(out.begin(), out.end());
                return out;
            }
            out.push_back(v);
        }
        if (m > INT64_MAX / 50) break;  // the next step would overflow
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string BinhTableRules::getMoneyFileName(int64_t amount) {
    if (amount <= 999) return std::to_string(amount);
    int divisions = 0;
    while (amount > 999) {
        // Integer division drops the remainder, so 1,500 becomes "1k".
        amount /= 1000;
        ++divisions;
    }
    return std::to_string(amount) + (divisions == 1 ? "k" : "m");
}

std::vector<int64_t> BinhTableRules::moneyPictures(int64_t change) {
    std::vector<int64_t> out;
    int64_t rest = magnitude(change);
    for (int64_t a : getListMoney(change)) {
        // One value may repeat: 90 gives 50, 20, 20. The list ends in 1, so nothing is left over.
        while (rest >= a) {
            out.push_back(a);
            rest -= a;
        }
        if (rest < 1) break;
    }
    return out;
}

int32_t BinhTableRules::addPoints(int32_t total, int64_t points) {
    // Any score beyond 2^40 counts as 2^40: the sum cannot overflow.
    constexpr int64_t kLimit = int64_t{1} << 40;
    // The addition is done in 64 bits and clamped afterwards: 2,147,483,000 plus 1,000 gives
    // 2,147,483,647 instead of wrapping.
    const int64_t sum = static_cast<int64_t>(total) + std::clamp<int64_t>(points, -kLimit, kLimit);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::string BinhTableRules::rowPointText(int points, int bonus) {
    char text[48];
    if (bonus != 0)
        std::snprintf(text, sizeof text, "%s%d(%s%d)", points > 0 ? "+" : "", points, bonus > 0 ? "+" : "", bonus);
    else
        std::snprintf(text, sizeof text, "%s%d", points > 0 ? "+" : "", points);
    return text;
}

std::string BinhTableRules::totalText(int total) {
    // Widened first, because the negation of the lowest int does not fit in an int.
    const long long v = total;
    return (v >= 0 ? "+" : "-") + std::to_string(v >= 0 ? v : -v);
}

const char* BinhTableRules::kindWord(int kind) {
    static const char* const words[] = {"high_card_", "pair_",       "two_pairs_",      "three_of_a_kind_", "straight_",
                                        "flush_",     "full_house_", "four_of_a_kind_", "straight_flush_"};
    return kind >= 1 && kind <= 9 ? words[kind - 1] : "";
}

const char* BinhTableRules::kindSound(int kind) {
    static const char* const sounds[] = {"high_card.mp3",       "pair.mp3",           "two_pair.mp3",
                                         "three_of_a_kind.mp3", "straight.mp3",       "flush.mp3",
                                         "fullhouse.mp3",       "four_of_a_kind.mp3", "straight_flush.mp3"};
    return kind >= 1 && kind <= 9 ? sounds[kind - 1] : "";
}

const char* BinhTableRules::specialFile(int code) {
    static const char* const files[] = {"three_flushes.png", "three_straight.png", "six_pairs.png",
                                        "same_color.png",    "dragon.png",         "grand_dragon.png"};
    return code >= 10 && code <= 15 ? files[code - 10] : "";
}

const char* BinhTableRules::tankAnimation(int from, int to) {
    // Rows are the starting slot and columns the target: 0 to 1 gives "A3", 1 to 0 gives "D4".
    static const char* const table[4][4] = {
        {"", "A3", "A2", "A1"},
        {"D4", "", "D6", "D5"},
        {"A2", "A1", "", "A3"},
        {"D6", "D5", "D4", ""},
    };
    if (from < 0 || from > 3 || to < 0 || to > 3) return "";
    return table[from][to];
}

float BinhTableRules::ringPercent(float secondsLeft) {
    // 30 seconds left gives about 50; more than 60 would pass 100 and is clamped.
    const float p = 100.f - (60.f - secondsLeft) * 1.6666666f;
    return std::clamp(p, 0.f, 100.f);
}

std::vector<std::pair<int, int>> BinhTableRules::shufflePairs(std::mt19937& rng) {
    std::array<int, 13> idx{};
    for (int i = 0; i < 13; ++i) idx[static_cast<size_t>(i)] = i;
    std::shuffle(idx.begin(), idx.end(), rng);
    const int k = std::uniform_int_distribution<int>(1, 4)(rng);
    // An odd count remains, so one kept index finds no partner: k = 1 keeps 11 and gives 5 pairs,
    // k = 4 keeps 5 and gives 2.
    const int kept = 13 - 2 * k;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i + 1 < kept; i += 2)
        pairs.emplace_back(idx[static_cast<size_t>(i)], idx[static_cast<size_t>(i + 1)]);
    return pairs;
}
