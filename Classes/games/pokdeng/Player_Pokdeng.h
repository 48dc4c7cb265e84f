#pragma once
// The seat view of the Pokdeng table: the plain seat view with a smaller
// avatar and the name plate right under it; no score on the seat.

#include <string>

#include "table/PlayerView.h"

class Player_Pokdeng : public PlayerView {
public:
    static Player_Pokdeng* create();
    void initView() {}
    // Absolute layout: the same result however often it runs.
    void updatePlayerAvata(std::string name) override;
    void setScore(int) {}

protected:
    Player_Pokdeng() = default;
};
