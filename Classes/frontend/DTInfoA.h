#pragma once
// One cash-out agent.

#include <string>

struct DTInfoA {
    std::string id;
    std::string name;
    std::string tel;
    std::string msg_fb;
};
