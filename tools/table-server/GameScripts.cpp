#include "GameScripts.h"

#include <memory>

#include "BohnScript.h"
#include "BoogyiScript.h"
#include "TableServer.h"
#include "Vevi2Script.h"
#include "VeviPlusScript.h"

namespace tableserver {

// One line per game with rounds.
void addGameScripts(TableServer& server, std::function<void(const std::string&)> log) {
    server.setGameScript(1001, std::make_unique<Vevi2Script>(15, log));
    server.setGameScript(1004, std::make_unique<VeviPlusScript>(16, log));
    server.setGameScript(8807, std::make_unique<BohnScript>(18, log));
    server.setGameScript(8810, std::make_unique<BoogyiScript>(19, log));
}

}  // namespace tableserver
