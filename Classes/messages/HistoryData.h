/*
 * Holds one row's names, message, day and hour texts; amounts start at 0.
 */
#pragma once
// One chip-safe history row.

#include <cstdint>
#include <string>

struct HistoryData {
    std::string fromName;
    std::string toName;
    std::string msg;
    std::string timeDay;
    std::string timeHour;
    int64_t chip = 0;
    int64_t chipChange = 0;
};
