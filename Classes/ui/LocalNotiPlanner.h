#pragma once
// The local notifications scheduled when the app goes to the background, and
// the kinds of a tapped notification. Engine-free.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/PushNotiData.h"

class LocalNotiPlanner {
public:
    // One notification to schedule.
    struct Notice {
        std::string title;
        std::string text;
        std::string id;  // "FREECHIP_<n>"
        int32_t delay = 0;
    };

    // The login kind stored for a later automatic login: 1 play-now,
    // 3 Facebook, 2 account.
    static int loginKindFor(bool isPlayNow, bool isFacebook);
    // A free chip with an amount above 0, or else a gold mail with money above 0.
    static bool rewardWaits(const std::vector<int64_t>& freeChipAmounts, const std::vector<int64_t>& mailGoldAmounts);
    // The notices to schedule, in order: a non-empty text whose ceiling is at
    // least the player's money, its first "%user%" replaced by the name. Each
    // takes the next number of count, which it advances.
    static std::vector<Notice> plan(const std::vector<PushNotiData>& notices, int64_t money,
                                    const std::string& username, int32_t& count);
    // "FREECHIP" 1, "GIFTCODE" 2, anything else -1.
    static int kindOf(const std::string& kind);
};
