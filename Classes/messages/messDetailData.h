#pragma once
// One private message ("messagedetail", "message").

#include <cstdint>
#include <string>

struct messDetailData {
    int32_t id = 0;
    int64_t timeMsg = 0;
    int32_t statusMsg = 0;
    std::string fromName;
    std::string toName;
    std::string msg;
};
