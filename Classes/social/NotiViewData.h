#pragma once
// One notice of the notice list; its buttons come with the notice handling.

#include <cstdint>
#include <string>

struct NotiViewData {
    int32_t type = 0;
    std::string url;
    std::string id;
    bool allowClose = false;
    float posButtonCloseX = -10.f;
    float posButtonCloseY = -10.f;
};
