#pragma once
// The signed-in player's account record. The login profile fills it; service
// messages and table screens update money and levels. auth is never logged,
// mirrored or shown.

#include <cstdint>
#include <string>
#include <vector>

class User {
public:
    int64_t pid = 0;
    int64_t lq = 0;
    int64_t ag = 0;
    int64_t chipbank = 0;
    int32_t gameid = 0;
    int32_t od = 0;
    int64_t pd = 0;
    std::vector<std::string> listDP;
    int32_t vippoint = 0;
    int32_t vippointMax = 0;
    int32_t mvip = 0;
    int32_t vip = 0;
    int32_t lqInt = 0;
    int32_t countMailSystem = 0;
    int32_t countMailGold = 0;
    int32_t avatarId = 0;
    int32_t levelUser = 0;
    int32_t levelPercent = 0;
    int32_t levelExp = 0;
    int32_t maxLevelExp = 0;
    std::string usernameLQ;
    std::string username;
    std::string tinyurl;
    std::string avatarUrl;
    std::string status;
    std::string auth;
};
