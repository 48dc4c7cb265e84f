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

// The seat whose view is drawn nearest to a world point ("" when none is):
// the player a widget there is read as belonging to.
inline std::string seatNearest(GameView* table, engine::Vec2 world) {
    std::string best;
    float bestDistance = 0.f;
    for (Player* seat : table->players) {
        PlayerView* view = seat->playerView;
        if (view == nullptr || view->getParent() == nullptr) continue;
        const float d = view->getParent()->convertToWorldSpace(view->getPosition()).distance(world);
        if (best.empty() || d < bestDistance) {
            best = seat->name;
            bestDistance = d;
        }
    }
    return best;
}

inline std::string seatNearest(GameView* table, const engine::Node* widget) {
    if (widget == nullptr || widget->getParent() == nullptr) return "";
    return seatNearest(table, widget->getParent()->convertToWorldSpace(widget->getPosition()));
}

// The index of the point of a per-slot table (window points) nearest to a
// widget: the slot the widget is drawn at; -1 for no widget.
inline int slotNearest(const std::vector<engine::Vec2>& points, const engine::Node* widget) {
    if (widget == nullptr || widget->getParent() == nullptr) return -1;
    const engine::Vec2 at = widget->getParent()->convertToWorldSpace(widget->getPosition());
    int best = -1;
    for (size_t i = 0; i < points.size(); ++i)
        if (best < 0 || points[i].distance(at) < points[static_cast<size_t>(best)].distance(at))
            best = static_cast<int>(i);
    return best;
}

}  // namespace seattest
