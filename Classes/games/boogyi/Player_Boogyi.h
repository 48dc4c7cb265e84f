#pragma once
// The seat view of the Boogyi table: the plain seat view as it stands.

#include <string>

#include "table/PlayerView.h"

class Player_Boogyi : public PlayerView {
public:
    static Player_Boogyi* create();
    Player_Boogyi* initView() { return this; }
    // Nothing on this table changes the seat's avatar.
    void updatePlayerAvata(std::string name) override;

protected:
    Player_Boogyi() = default;
};
