/*
 * Translates between gate ids, gate indices and die faces, and turns money and time into the
 * values a round displays. The order in gateIds defines the indices, and both winningGates and
 * pairBets get theirs through gateIndexOfId, so their results can be compared. chipValues is
 * ascending with kind k at position k - 1, and splitChips and firstChooserKind depend on that
 * order. Bad input comes back as -1, zero faces, an empty list or a skip count.
 */
#include "games/baucua/rules/BauCuaRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace BauCuaRules {

const std::vector<int>& gateIds() {
    static const std::vector<int> ids = {4, 1, 2, 5, 6, 3, 13, 8, 15, 17, 14, 20, 10, 16, 9, 7, 21, 18, 19, 11, 12};
    return ids;
}

int gateIndexOfId(int id) {
    const std::vector<int>& ids = gateIds();
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

// Pair ids are found by counting the pairs in order from 7: 1-2 is 7, 1-6 is 11, so id 12 gives
// {2, 3}.
std::pair<int, int> facesOfId(int id) {
    if (id >= 1 && id <= 6) return {id, id};
    int n = 7;
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b, ++n)
            if (n == id) return {a, b};
    return {0, 0};
}

bool validFace(int face) { return face >= 1 && face <= 6; }

// Dice 2, 2, 5 show faces 2 and 5, so ids 2, 5 and 14 (the pair 2-5) win, which gives the indices
// {2, 3, 10}.
std::vector<int> winningGates(int d1, int d2, int d3) {
    std::vector<int> out;
    if (!validFace(d1) || !validFace(d2) || !validFace(d3)) return out;
    auto shows = [&](int f) { return d1 == f || d2 == f || d3 == f; };
    auto add = [&](int id) {
        const int index = gateIndexOfId(id);
        if (index >= 0 && std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
    };
    for (int f = 1; f <= 6; ++f)
        if (shows(f)) add(f);
    for (int id = 7; id <= 21; ++id) {
        const auto [a, b] = facesOfId(id);
        if (shows(a) && shows(b)) add(id);
    }
    return out;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    for (size_t from = 0; from < text.size();) {
        const size_t cut = text.find(';', from);
        out.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    return out;
}

namespace {
// A whole decimal number that fills the text, within int64.
bool parseInt64(const std::string& text, int64_t& out) {
    // Twenty characters hold the longest int64, a minus sign and 19 digits. errno is cleared
    // before the call because strtoll sets it on overflow but does not reset it on success.
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

std::vector<Bet> pairBets(const std::string& num, const std::string& amounts, int* skipped) {
    return pairBets(splitList(num), splitList(amounts), skipped);
}

// Entries without a partner count as skipped too: ids "4;7;9" with amounts "100;0" give one bet of
// 100 at index 0 and a skip count of 2.
std::vector<Bet> pairBets(const std::vector<std::string>& ids, const std::vector<std::string>& ms, int* skipped) {
    const size_t n = std::min(ids.size(), ms.size());
    int bad = static_cast<int>(std::max(ids.size(), ms.size()) - n);
    std::vector<Bet> out;
    for (size_t k = 0; k < n; ++k) {
        int64_t id = 0, amount = 0;
        if (!parseInt64(ids[k], id) || !parseInt64(ms[k], amount) || amount <= 0 || id < 1 || id > kGates) {
            ++bad;
            continue;
        }
        out.push_back({gateIndexOfId(static_cast<int>(id)), amount});
    }
    if (skipped != nullptr) *skipped = bad;
    return out;
}

const std::vector<int64_t>& chipValues() {
    static const std::vector<int64_t> values = {100,    500,     1000,    5000,     10000,    50000,     100000,
                                                500000, 1000000, 5000000, 10000000, 50000000, 100000000, 500000000};
    return values;
}

std::vector<std::pair<int64_t, int>> splitChips(int64_t amount) {
    std::vector<std::pair<int64_t, int>> out;
    const std::vector<int64_t>& values = chipValues();
    // Largest kind first, each kind's chips in one go; beyond a few hundred
    // chips the rest goes as one chip of the top kind.
    constexpr size_t kMostChips = 200;
    // 1650 becomes 1000 (kind 3), 500 (kind 2), 100 (kind 1) and a last chip of 50 as kind 1. The
    // count is cut to the room left, so this loop adds at most 200 chips.
    for (int k = 13; k >= 0 && amount > 0 && out.size() < kMostChips; --k) {
        const int64_t value = values[static_cast<size_t>(k)];
        const int64_t count = std::min<int64_t>(amount / value, static_cast<int64_t>(kMostChips - out.size()));
        if (count <= 0) continue;
        out.insert(out.end(), static_cast<size_t>(count), {value, k + 1});
        amount -= count * value;
    }
    // What is left under the smallest kind.
    if (amount > 0 && out.size() < kMostChips) {
        out.emplace_back(amount, 1);
        amount = 0;
    }
    if (amount > 0) out.emplace_back(amount, 14);
    return out;
}

// Money 1000000 allows chips up to 100000, which is kind 7, so the four kinds start at 4. With too
// little for kind 4 the start stays at 1.
int firstChooserKind(int64_t money) {
    int top = 3;
    const std::vector<int64_t>& values = chipValues();
    for (int t = 1; t <= 14; ++t) {
        if (values[static_cast<size_t>(t - 1)] > money / 10) break;
        top = t;
    }
    return top < 4 ? 1 : top - 3;
}

// From 10 with 3 seconds away the result is 6. From 1 it is 0 and still running, so the clock
// hides one tick later. The clamp turns a negative absence into 0.
Tick countdownTick(int left, int64_t backgroundSeconds) {
    if (left <= 0) return {0, false};
    const int64_t away = std::clamp<int64_t>(backgroundSeconds, 0, 1000000);
    const int64_t next = static_cast<int64_t>(left) - away - 1;
    return {static_cast<int>(std::max<int64_t>(0, next)), true};
}

}  // namespace BauCuaRules
