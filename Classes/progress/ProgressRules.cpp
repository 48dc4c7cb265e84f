/*
 * Computes calendar, reward, offer and countdown values from the arguments alone; the current time
 * is passed in, not read from a clock. The two offer functions share one test: an offer is live
 * while its end lies after nowMs, and a negative nowMs makes every offer live.
 */
#include "progress/ProgressRules.h"

#include <cstdio>
#include <limits>

namespace progress {

int dailyBonusToday(int64_t loginDay) {
    int64_t day = loginDay % 7;
    // The remainder of a negative number is negative in C++: -1 gives -1, which becomes 6.
    if (day < 0) day += 7;
    return day == 0 ? 7 : static_cast<int>(day);
}

int dailyBonusIndex(int day) {
    // Days 3 and 5 are followed by their extra amounts, which shifts later days: day 3 is at 2
    // with its extra at 3, day 4 at 4, day 6 at 7.
    if (day < 1 || day > 7) return -1;
    if (day <= 3) return day - 1;
    if (day <= 5) return day;
    return day + 1;
}

bool dailyBonusHasExtra(int day) { return day == 3 || day == 5 || day == 7; }

std::vector<FreeChipKind> freeChipKinds(int64_t a, int64_t o, int64_t uv, int64_t p, int64_t v) {
    const FreeChipKind all[] = {
        {0, "txt_chip_receive", a, 1},          {3, "txt_chip_login_receive", o, 3}, {2, "txt_chip_up_vip", uv, 2},
        {1, "txt_chip_not_enough_money", p, 0}, {4, "txt_chip_view_video", v, 5},
    };
    std::vector<FreeChipKind> kinds;
    for (const FreeChipKind& kind : all)
        if (kind.amount > 0) kinds.push_back(kind);
    return kinds;
}

std::string clockText(int64_t seconds) {
    if (seconds < 1) return "00:00:00";
    char buf[16];
    // 90061 seconds are 25 hours, 1 minute and 1 second, shown as "01:01:01".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>((seconds / 3600) % 24),
                  static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return buf;
}

int32_t liveOfferFrom(const std::vector<uint64_t>& endTimes, int32_t index, int64_t nowMs) {
    const int32_t count = static_cast<int32_t>(endTimes.size());
    if (count == 0) return -1;
    if (index < 0) index = 0;
    if (index >= count) index = count - 1;
    for (int32_t step = 0; step < count; ++step) {
        // With three offers and index 2 the order tried is 2, 0, 1.
        const int32_t i = (index + step) % count;
        // Negative times are tested first, because the unsigned cast would turn them into huge
        // ones.
        if (nowMs < 0 || endTimes[static_cast<size_t>(i)] > static_cast<uint64_t>(nowMs)) return i;
    }
    return -1;
}

int countLiveOffers(const std::vector<uint64_t>& endTimes, int64_t nowMs) {
    int live = 0;
    for (uint64_t end : endTimes)
        if (nowMs < 0 || end > static_cast<uint64_t>(nowMs)) ++live;
    return live;
}

std::vector<std::pair<size_t, size_t>> occurrences(const std::string& text, const std::string& needle, int count) {
    std::vector<std::pair<size_t, size_t>> found;
    if (needle.empty()) return found;
    size_t from = 0;
    while (static_cast<int>(found.size()) < count) {
        const size_t at = text.find(needle, from);
        if (at == std::string::npos) break;
        found.emplace_back(at, at + needle.size());
        // Matches do not overlap: "aa" is found once in "aaa".
        from = at + needle.size();
    }
    return found;
}

std::string shareCodeMessage(const std::string& hashTag, int64_t code, const std::string& link) {
    return hashTag + std::to_string(code) + "\n" + link;
}

}  // namespace progress

std::string toTimeFormat(unsigned long long nowMs, unsigned long long endMs) {
    // Signed, so an end already passed never wraps around to a huge time.
    constexpr unsigned long long kMax = static_cast<unsigned long long>(std::numeric_limits<int64_t>::max());
    const int64_t now = static_cast<int64_t>(nowMs > kMax ? kMax : nowMs);
    const int64_t end = static_cast<int64_t>(endMs > kMax ? kMax : endMs);
    const int64_t remaining = end - now;  // both in [0, max]: no overflow
    // 361000 ms left gives "00:01:01".
    const std::string clock = remaining > 300000 ? progress::clockText((remaining - 300000) / 1000) : "00:00:00";
    return "အခ်ိန္:\n" + clock;
}
