#pragma once
// The Bau Cua seat view: other players' seats are drawn smaller (avatar and
// name bar at 0.8, the bar right under the avatar, the host mark on the
// bar's left); the local player's seat keeps the plain layout.

#include <string>

#include "table/PlayerView.h"

class BauCuaPlayerView : public PlayerView {
public:
    static BauCuaPlayerView* create();
    // The seat model passes its avatar address; the view reads the seat's
    // name it has just been given. Absolute layout: repeated calls agree.
    void updatePlayerAvata(std::string decoration) override;

protected:
    BauCuaPlayerView() = default;
};
