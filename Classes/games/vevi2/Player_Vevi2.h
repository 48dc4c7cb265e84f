#pragma once
// The seat view of the Vevi2 table: the plain seat view with a smaller
// avatar and the name plate moved up under it.

#include <string>

#include "table/PlayerView.h"

class Player_Vevi2 : public PlayerView {
public:
    static Player_Vevi2* create();
    // Nothing more to build; returns the view.
    Player_Vevi2* initView() { return this; }
    // Absolute layout: the same result however often it runs.
    void updatePlayerAvata(std::string name) override;

protected:
    Player_Vevi2() = default;
};
