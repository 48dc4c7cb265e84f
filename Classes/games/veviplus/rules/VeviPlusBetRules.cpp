#include "games/veviplus/rules/VeviPlusBetRules.h"

const std::vector<int64_t>& VeviPlusBetRules::levels() {
    static const std::vector<int64_t> kLevels{};
    return kLevels;
}
int VeviPlusBetRules::firstLevel(int64_t) { return 0; }
int VeviPlusBetRules::rowLevel(int64_t, int) { return 0; }
int64_t VeviPlusBetRules::buttonAmount(int, int64_t, int64_t) { return 0; }
bool VeviPlusBetRules::buttonShown(int, int64_t, int64_t, int64_t) { return false; }
