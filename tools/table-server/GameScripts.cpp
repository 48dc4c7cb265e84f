#include "GameScripts.h"

#include <memory>

#include "BinhScript.h"
#include "TableServer.h"
#include "Vevi2Script.h"
#include "VeviPlusScript.h"

namespace tableserver {

// One line per game with rounds.
void addGameScripts(TableServer& server, std::function<void(const std::string&)> log) {
    server.setGameScript(1001, std::make_unique<Vevi2Script>(15, log));
    server.setGameScript(1004, std::make_unique<VeviPlusScript>(16, log));
    server.setGameScript(8044, std::make_unique<BinhScript>(17, log));
}

}  // namespace tableserver
