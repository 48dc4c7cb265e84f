#pragma once
// One hand the server announced as a Vevi: the seat's name, the hand's score
// and rate and its card codes in the order sent. A plain value record.

#include <cstdint>
#include <string>
#include <vector>

struct PlayerVevi {
    std::string name;
    int32_t score = 0;
    int32_t rate = 0;
    std::vector<int> cards;
};
