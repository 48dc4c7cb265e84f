#pragma once
// The view of one seat. Built so far: the money it shows; the seat widget
// comes with the card-table foundation.

#include <cstdint>

#include "engine/scene/Node.h"

class PlayerView : public engine::Node {
public:
    static PlayerView* create();

    // Shows the money at once.
    virtual void setMoney(int64_t money);
    // Counts the shown money from oldMoney to newMoney (to 0 when newMoney is
    // negative); effect also flies the change over the seat.
    virtual void updateMoney(int64_t newMoney, int64_t oldMoney, bool effect);

    int64_t getShownMoney() const { return _shownMoney; }

protected:
    PlayerView() = default;

private:
    int64_t _shownMoney = 0;
};
