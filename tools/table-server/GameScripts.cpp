/*
 * Gives the server one script object per game id and hands it over by unique_ptr, with the same
 * log passed to all of them.
 */
#include "GameScripts.h"

#include <memory>

#include "PokdengScript.h"
#include "RummyScript.h"
#include "ShowScript.h"
#include "BohnScript.h"
#include "BoogyiScript.h"
#include "BauCuaScript.h"
#include "BinhScript.h"
#include "SlotScript.h"
#include "TableServer.h"
#include "Vevi2Script.h"
#include "VeviPlusScript.h"

namespace tableserver {

// One line per game with rounds.
void addGameScripts(TableServer& server, std::function<void(const std::string&)> log) {
    server.setGameScript(1001, std::make_unique<Vevi2Script>(15, log));
    server.setGameScript(1004, std::make_unique<VeviPlusScript>(16, log));
    server.setGameScript(8802, std::make_unique<PokdengScript>(17, log));
    server.setGameScript(8808, std::make_unique<ShowScript>(18, log));
    server.setGameScript(8807, std::make_unique<BohnScript>(19, log));
    // The seed given here replaces the constructor's default of 19. With the same seed and the
    // same sequence of deals, a run gets the same decks, so changing the number changes the hands
    // in a replay.
    server.setGameScript(8810, std::make_unique<BoogyiScript>(20, log));
    server.setGameScript(8044, std::make_unique<BinhScript>(21, log));
    server.setGameScript(8818, std::make_unique<SlotScript>(log));
    server.setGameScript(8803, std::make_unique<BauCuaScript>(22, log));
    server.setGameScript(8819, std::make_unique<RummyScript>(23, log));
}

}  // namespace tableserver
