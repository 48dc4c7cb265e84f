/*
 * Decides which notices to schedule and maps login flags and notification kinds to small numbers,
 * with the caller's count as the only thing it changes.
 */
#include "ui/LocalNotiPlanner.h"

#include "platform/StringUtil.h"

// Play-now wins when both flags are set.
int LocalNotiPlanner::loginKindFor(bool isPlayNow, bool isFacebook) {
    if (isPlayNow) return 1;
    return isFacebook ? 3 : 2;
}

bool LocalNotiPlanner::rewardWaits(const std::vector<int64_t>& freeChipAmounts,
                                   const std::vector<int64_t>& mailGoldAmounts) {
    for (int64_t amount : freeChipAmounts)
        if (amount > 0) return true;
    for (int64_t amount : mailGoldAmounts)
        if (amount > 0) return true;
    return false;
}

std::vector<LocalNotiPlanner::Notice> LocalNotiPlanner::plan(const std::vector<PushNotiData>& notices, int64_t money,
                                                             const std::string& username, int32_t& count) {
    std::vector<Notice> out;
    for (const PushNotiData& notice : notices) {
        // The ceiling is inclusive: with money at 500, an ag of 500 passes and 499 does not.
        // Skipped notices use up no number.
        if (notice.text.empty() || notice.ag < money) continue;
        ++count;
        out.push_back({notice.title, StringUtil::replace(notice.text, "%user%", username),
                       "FREECHIP_" + std::to_string(count), notice.time});
    }
    return out;
}

// Matches the whole string, so an id such as "FREECHIP_5" gives -1.
int LocalNotiPlanner::kindOf(const std::string& kind) {
    if (kind == "FREECHIP") return 1;
    if (kind == "GIFTCODE") return 2;
    return -1;
}
