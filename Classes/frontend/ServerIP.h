#pragma once
// One game-server entry of the main configuration's "ip_list".

#include <cstdint>
#include <string>
#include <vector>

struct ServerIP {
    int32_t id = 0;  // game id
    std::string ip;  // host of that game's server
    bool tx = false;
    bool txlob = false;
    std::vector<int64_t> room;
    std::vector<int32_t> vip;
};
