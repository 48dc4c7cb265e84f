#pragma once
// One mail of the mail lists, or one conversation summary of "messagelist".

#include <cstdint>
#include <string>

struct MailData {
    int32_t id = 0;
    int32_t type = 0;
    int32_t vip = 0;
    std::string fromName;
    std::string toName;
    std::string displayName;
    int64_t ag = 0;
    int32_t i = 0;
    std::string note;
    std::string msg;
    int64_t time = 0;
    bool isRead = false;
    bool isDelete = false;
    int32_t dt = 0;
    int64_t fromId = 0;
    int64_t toId = 0;
    int32_t avatar = 0;
    int64_t fid = 0;
};
