#pragma once
// One row of a Rummy round's result: a player, his groups, points and money.

#include <cstdint>
#include <string>
#include <vector>

struct PlayerWin {
    std::string name;
    std::vector<std::vector<int>> arrCard;
    int diem = 0;
    int64_t money = 0;
    int64_t ag = 0;
    // Whether the row carried its money after the round ("AG"); without it
    // the player's money stays as it was.
    bool hasAg = false;
};

// A take from the open pile, as a reconnect snapshot lists it. Ids are read
// as 64-bit user ids.
struct ConstrainDiscards {
    int cardId = 0;
    int64_t playerDiscard = 0;
    int64_t playerTakecard = 0;
    bool justTakePlace = false;
    bool required = false;
};
