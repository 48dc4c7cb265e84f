#include "GameScripts.h"

#include "TableServer.h"

namespace tableserver {

// One line per game with rounds, e.g.
//   server.setGameScript(1001, std::make_unique<Vevi2Rounds>());
// No game plays rounds yet.
void addGameScripts(TableServer& server) { (void)server; }

}  // namespace tableserver
