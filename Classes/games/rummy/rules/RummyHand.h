#pragma once
// The local Rummy hand as meld groups, left to right, over any card handle
// (a code in tests, a table card on the screen). Pure list work: the
// grouping after the deal, the tidy pass of every layout, making a group of
// the selected cards, adding them to a group and the row's slots. No engine.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "table/rules/CardValue.h"

namespace RummyHand {

constexpr int kHandSize = 13;
constexpr int kDeckSize = 108;
// Cards taken from the open pile in one round: a fourth is refused.
constexpr int kMaxTakes = 3;

template <typename T>
using Groups = std::vector<std::vector<T>>;

// The suit number of a code for the grouping: (code - 1) / 13 + 1 for the
// deck; the printed jokers carry their code, so they come last, each apart;
// any other code sorts after them.
inline int suitNumber(int32_t code) {
    if (CardCodes::isDeckCode(code)) return (code - 1) / 13 + 1;
    if (CardCodes::isPrintedJoker(code)) return code;
    return 1000;
}

// Lower rank first (ace high), then lower suit; jokers after the deck.
inline bool lessByRank(int32_t a, int32_t b) {
    const CardValue va = CardCodes::decodeRummy(a);
    const CardValue vb = CardCodes::decodeRummy(b);
    const int ra = CardCodes::isDeckCode(a) ? va.rank : 100 + a;
    const int rb = CardCodes::isDeckCode(b) ? vb.rank : 100 + b;
    if (ra != rb) return ra < rb;
    return va.suit < vb.suit;
}

// Sequences a hand needs before its sets count: 5 - seated players, never
// below 0.
inline int minSequences(size_t seated) { return seated >= 5 ? 0 : 5 - static_cast<int>(seated); }

// The closed stock after a deal of handSize cards to seated players.
inline int stockAfterDeal(size_t seated, size_t handSize) {
    const long long left = kDeckSize - static_cast<long long>(seated) * static_cast<long long>(handSize);
    return left < 0 ? 0 : static_cast<int>(left);
}

// x of slot r of a row of n cards centred on centre.
inline float slotX(size_t r, size_t n, float centre, float step) {
    const float e = (n % 2 == 0) ? 0.5f : 0.f;
    return centre + (static_cast<float>(r) - static_cast<float>(n / 2) + e) * step;
}

// Empty groups vanish and two neighbouring one-card groups join.
template <typename T>
void tidy(Groups<T>& groups) {
    size_t i = 0;
    while (groups.size() > 1 && i + 1 < groups.size()) {
        if (groups[i].empty()) {
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (groups[i + 1].empty()) {
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else if (groups[i].size() == 1 && groups[i + 1].size() == 1) {
            groups[i].push_back(groups[i + 1].front());
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
}

template <typename T>
void eraseEmpty(Groups<T>& groups) {
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const std::vector<T>& g) { return g.empty(); }),
                 groups.end());
}

// The grouping after a deal: the hand sorted by suit number and cut into
// runs of one suit, each sorted by rank; with more than two groups the
// second and third change places. `hand` is left sorted by suit.
template <typename T, typename CodeOf>
Groups<T> groupBySuit(std::vector<T>& hand, CodeOf codeOf) {
    std::stable_sort(hand.begin(), hand.end(),
                     [&](const T& a, const T& b) { return suitNumber(codeOf(a)) < suitNumber(codeOf(b)); });
    Groups<T> groups;
    for (size_t i = 0; i < hand.size(); ++i) {
        if (i == 0 || suitNumber(codeOf(hand[i])) != suitNumber(codeOf(hand[i - 1]))) groups.emplace_back();
        groups.back().push_back(hand[i]);
    }
    for (auto& g : groups)
        std::stable_sort(g.begin(), g.end(), [&](const T& a, const T& b) { return lessByRank(codeOf(a), codeOf(b)); });
    if (groups.size() > 2) std::swap(groups[1], groups[2]);
    return groups;
}

// Where card sits: its group and its place there; false when no group has it.
template <typename T>
bool find(const Groups<T>& groups, const T& card, size_t& group, size_t& index) {
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t i = 0; i < groups[g].size(); ++i)
            if (groups[g][i] == card) {
                group = g;
                index = i;
                return true;
            }
    return false;
}

// Takes every card of `picked` out of its group; empty groups are erased.
template <typename T>
void takeOut(Groups<T>& groups, const std::vector<T>& picked) {
    for (auto& g : groups)
        g.erase(std::remove_if(g.begin(), g.end(),
                               [&](const T& c) { return std::find(picked.begin(), picked.end(), c) != picked.end(); }),
                g.end());
    eraseEmpty(groups);
}

// A new group of `picked` (last picked first) in front of all groups.
template <typename T>
void makeGroup(Groups<T>& groups, const std::vector<T>& picked) {
    if (picked.empty()) return;
    takeOut(groups, picked);
    groups.insert(groups.begin(), std::vector<T>(picked.rbegin(), picked.rend()));
}

// Moves `picked` to the end of group index; false (nothing changed) for an
// index outside the groups or an empty group.
template <typename T>
bool addToGroup(Groups<T>& groups, size_t index, const std::vector<T>& picked) {
    if (index >= groups.size() || groups[index].empty() || picked.empty()) return false;
    std::vector<T> target;
    for (const T& c : groups[index])
        if (std::find(picked.begin(), picked.end(), c) == picked.end()) target.push_back(c);
    for (const T& c : picked) target.push_back(c);
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g == index) continue;
        auto& v = groups[g];
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const T& c) { return std::find(picked.begin(), picked.end(), c) != picked.end(); }),
                v.end());
    }
    groups[index] = std::move(target);
    eraseEmpty(groups);
    return true;
}

// A card of the flattened row passing over its neighbour (dir +1 right, -1
// left): swaps within one group, else joins the neighbour's group at that
// edge. False when there is no such neighbour. Allocates nothing while the
// groups have room.
template <typename T>
bool slidePast(Groups<T>& groups, const T& card, int dir) {
    size_t gi = 0, ci = 0;
    if (!find(groups, card, gi, ci)) return false;
    // The neighbour on the row: in the same group, else at the near edge of
    // the next non-empty group that way.
    size_t gj = gi, cj = ci;
    if (dir > 0) {
        if (ci + 1 < groups[gi].size()) {
            cj = ci + 1;
        } else {
            gj = gi + 1;
            while (gj < groups.size() && groups[gj].empty()) ++gj;
            if (gj >= groups.size()) return false;
            cj = 0;
        }
    } else {
        if (ci > 0) {
            cj = ci - 1;
        } else {
            size_t g = gi;
            while (g > 0 && groups[g - 1].empty()) --g;
            if (g == 0) return false;
            gj = g - 1;
            cj = groups[gj].size() - 1;
        }
    }
    if (gj == gi) {
        std::swap(groups[gi][ci], groups[gj][cj]);
        return true;
    }
    const size_t at = dir > 0 ? cj + 1 : cj;
    groups[gj].insert(groups[gj].begin() + static_cast<std::ptrdiff_t>(std::min(at, groups[gj].size())), card);
    groups[gi].erase(groups[gi].begin() + static_cast<std::ptrdiff_t>(ci));
    eraseEmpty(groups);
    return true;
}

// Every card in exactly one group and the groups holding exactly `hand`.
template <typename T>
bool sameCards(const Groups<T>& groups, const std::vector<T>& hand) {
    size_t total = 0;
    for (const auto& g : groups) total += g.size();
    if (total != hand.size()) return false;
    for (const T& c : hand) {
        size_t seen = 0;
        for (const auto& g : groups) seen += static_cast<size_t>(std::count(g.begin(), g.end(), c));
        if (seen != 1) return false;
    }
    return true;
}

// A name cut to at most maxBytes bytes, never inside a UTF-8 character.
std::string cutName(const std::string& name, size_t maxBytes);

}  // namespace RummyHand
