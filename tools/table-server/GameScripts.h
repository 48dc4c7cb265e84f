#pragma once
// The scripted rounds of each game the table server knows, registered by
// game id (TableServer::setGameScript). A game without one gets the shared
// table snapshot after its join answer.

#include <functional>
#include <string>

namespace tableserver {
class TableServer;

// log: the scripts' lines (stderr when unset).
void addGameScripts(TableServer& server, std::function<void(const std::string&)> log = nullptr);

}  // namespace tableserver
