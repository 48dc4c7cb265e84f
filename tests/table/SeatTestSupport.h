#pragma once
// A seat of a table screen with its own seat view placed at a point.

#include <string>

#include "engine/base/Types.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"

namespace seattest {

inline Player* seatAt(GameView* table, const std::string& name, engine::Vec2 at) {
    Player* player = Player::create();
    player->name = name;
    PlayerView* view = player->playerView;
    view->setPosition(at);
    table->addChild(view);
    table->addPlayer(player);
    return player;
}

}  // namespace seattest
