#pragma once
// A seat of a table screen with its own seat view placed at a point.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// Every seat's view stands at the slot the table answers for it (the slot
// its per-seat widgets are keyed by and the point getPosDynamic gives), and
// no two seats share a slot. Step the clock past any move first.
inline void expectSeatsAtTheirSlots(GameView* table, const std::string& what) {
    const std::vector<engine::Vec2> ring = table->getViewPos();
    std::set<int> slots;
    for (Player* seat : table->players) {
        const int slot = table->getDynamicIndexOf(seat);
        ASSERT_GE(slot, 0) << what << ": " << seat->name;
        const engine::Vec2 place = ring[static_cast<size_t>(std::min<int>(slot, static_cast<int>(ring.size()) - 1))];
        EXPECT_TRUE(slots.insert(slot).second) << what << ": slot " << slot << " shown twice";
        const engine::Vec2 dynamic = table->getPosDynamic(ring, table->getIndexOf(seat));
        EXPECT_NEAR(dynamic.x, place.x, 0.01f) << what << ": " << seat->name;
        EXPECT_NEAR(dynamic.y, place.y, 0.01f) << what << ": " << seat->name;
        if (seat->playerView == nullptr) continue;
        EXPECT_NEAR(seat->playerView->getPositionX(), place.x, 0.01f) << what << ": view of " << seat->name;
        EXPECT_NEAR(seat->playerView->getPositionY(), place.y, 0.01f) << what << ": view of " << seat->name;
    }
}

}  // namespace seattest
