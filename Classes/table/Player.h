#pragma once
// One seated player of the open table. Built so far: the name, the money and
// its update through the seat view; the rest of the seat comes with the
// card-table foundation.

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

class PlayerView;

class Player : public engine::Node {
public:
    static Player* create();

    // Shows money in the seat view.
    void updateMoney();
    // The view counts from the old money to newMoney; then money becomes
    // newMoney, raised to 0 when negative, and is shown at once.
    void updateMoney(long long newMoney, bool effect);

    std::string name;
    int64_t money = 0;
    int32_t level = 0;
    // Shows level in the seat view (recorded in UiCallLog until the seat
    // view shows levels).
    void updateLevel();
    int32_t vip = 0;
    // Shows vip in the seat view (recorded in UiCallLog until the seat view
    // shows VIP levels).
    void updateVip();
    // The seat view, owned by the table screen's node tree; null until the
    // table events give the seat one, and again once the view leaves the tree.
    engine::TreePtr<PlayerView> playerView;

protected:
    Player() = default;
};
