#pragma once
// Scripted Vevi Plus rounds for the local table server (game 1004). After the
// join the player sits at a table of nine against the house dealer
// "SystemDealer", with four scripted seats. Rounds run in a loop on the
// server's clock: the countdown, the bet phase (waits for the player's "bm"),
// the deal, pok hands, the draw phase (waits for the player's "ac"), the
// dealer's draw, the result of every hand, and eight seconds later the next
// round.
//
// A player who does not bet in time gets the minimum bet; a player who does
// not answer the draw stands. Requests outside their phase are logged and
// ignored. The deck is shuffled by a seeded generator, so a run replays.

#include <cstdint>
#include <functional>
#include <string>

#include "HouseDealerScript.h"

namespace tableserver {

class VeviPlusScript : public HouseDealerScript {
public:
    explicit VeviPlusScript(uint32_t seed = 16, std::function<void(const std::string&)> log = nullptr);

private:
    void planRound(bool first) override;
    std::string stableExtra() const override;
};

}  // namespace tableserver
