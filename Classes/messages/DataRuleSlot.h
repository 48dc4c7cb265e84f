#pragma once
// One reward rule of the lucky spin ("configReward").

#include <cstdint>
#include <string>

struct DataRuleSlot {
    int32_t caseCard = 0;
    std::string bonus;
    int64_t point = 0;
};
