/*
 * Plain value record for one row: numbers start at 0 and the two texts start empty.
 */
#pragma once
// One ranking row ("topgamer_new").

#include <cstdint>
#include <string>

struct RankingNewData {
    int32_t gameId = 0;
    int32_t vip = 0;
    int32_t rank = 0;
    int32_t level = 0;
    int64_t money = 0;
    int64_t timeEnd = 0;
    std::string name;
    std::string nameLQ;
};
