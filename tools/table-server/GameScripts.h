#pragma once
// The scripted rounds of each game the table server knows, registered by
// game id (TableServer::setGameScript). A game without one gets the shared
// table snapshot after its join answer.

namespace tableserver {
class TableServer;

void addGameScripts(TableServer& server);

}  // namespace tableserver
