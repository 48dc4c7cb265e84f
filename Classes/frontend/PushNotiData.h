#pragma once
// One offline push notice of "delayNoti".

#include <cstdint>
#include <string>

struct PushNotiData {
    int32_t time = 0;  // delay handed to the local notification
    std::string title;
    std::string text;
    int64_t ag = 0;
};
