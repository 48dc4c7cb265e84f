#pragma once
// Scripted Pokdeng rounds for the local table server (game 8802). After the
// join the player sits at a table of five against the house dealer
// "SystemDealer". Rounds run in a loop on the server's clock: the bet phase
// (waits for the player's "bm"), the deal, pok hands, one draw turn a seat
// (waits for the player's "ac" in the player's turn), the dealer's draw, the
// result of every hand, and eight seconds later the next round.
//
// A player who does not bet in time gets the minimum bet; a player who does
// not answer the turn stands. A pok of the dealer ends the round without
// turns. Requests outside their phase are logged and ignored. The deck is
// shuffled by a seeded generator, so a run replays.

#include <cstdint>
#include <functional>
#include <string>

#include "HouseDealerScript.h"

namespace tableserver {

class PokdengScript : public HouseDealerScript {
public:
    explicit PokdengScript(uint32_t seed = 17, std::function<void(const std::string&)> log = nullptr);

private:
    void planRound(bool first) override;
    // "rjtable" once the cards are out: bets and hands, the player's own
    // face up, the others' and the dealer's face down until shown.
    std::string rejoinRound(TableLink& table) const override;
};

}  // namespace tableserver
