#pragma once
// The seat view of the Show table: the plain seat view with its name moved a
// little to the right and its money in yellow.

#include "table/PlayerView.h"

class PlayerView_Show : public PlayerView {
public:
    static PlayerView_Show* create();
    void initView();

protected:
    PlayerView_Show() = default;
};
