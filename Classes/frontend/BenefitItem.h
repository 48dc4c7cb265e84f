#pragma once
// One row of the benefit document.

#include <cstdint>
#include <string>
#include <vector>

struct BenefitItem {
    std::string des_en;
    std::string des_mm;
    std::string url_img;
    int32_t gameid = 0;
    std::vector<int64_t> vipValue;
    std::vector<bool> vipFlag;
    std::vector<int64_t> vipBonus;
};
