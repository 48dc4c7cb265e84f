/*
 * Turns a stake into button amounts: the level table gives the row its indexes, and a tag then
 * gives the amount and whether its button shows.
 */
#include "games/veviplus/rules/VeviPlusBetRules.h"

#include <algorithm>

#include "table/rules/MoneyMath.h"

const std::vector<int64_t>& VeviPlusBetRules::levels() {
    static const std::vector<int64_t> kLevels = [] {
        std::vector<int64_t> out;
        int64_t power = 1;
        for (int i = 0; i < 10; ++i, power *= 10) {
            out.push_back(power);
            out.push_back(5 * power);
        }
        return out;
    }();
    return kLevels;
}

int VeviPlusBetRules::firstLevel(int64_t stake) {
    const std::vector<int64_t>& l = levels();
    // The first level above the stake ends the search: 7 stops at 10 (index 2) and gives index 1,
    // the level 5.
    for (size_t i = 1; i < l.size(); ++i)
        if (stake < l[i]) return static_cast<int>(i) - 1;
    return 0;
}

int VeviPlusBetRules::rowLevel(int64_t stake, int j) {
    const int top = static_cast<int>(levels().size()) - 1;
    // Stake 1,000,000,000 is index 18, so the row is 18, 19, 19, 19, 19.
    return std::min(firstLevel(stake) + std::max(j, 0), top);
}

int64_t VeviPlusBetRules::buttonAmount(int tag, int64_t stake, int64_t money) {
    if (tag == kMaxBetTag) return std::min(money::mulSaturated(stake, 200), money);
    if (tag < 0 || static_cast<size_t>(tag) >= levels().size()) return 0;
    return levels()[static_cast<size_t>(tag)];
}

bool VeviPlusBetRules::buttonShown(int tag, int64_t amount, int64_t money, int64_t lowestShown) {
    if (amount < 1 || money < amount) return false;
    return tag != kMaxBetTag || amount >= lowestShown;
}
