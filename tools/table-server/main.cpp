// The local table server of the desktop demo. Prints "HTTP=<base URL>
// GAME=<port>" as its first line on stdout, then serves until SIGINT or
// SIGTERM; the log goes to stderr.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "GameScripts.h"
#include "TableServer.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop.store(true); }

}  // namespace

int main(int argc, char** argv) {
    tableserver::Options options;
#ifdef VEVI_TABLE_SERVER_DOCS
    options.docsDir = VEVI_TABLE_SERVER_DOCS;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--docs" && i + 1 < argc) {
            options.docsDir = argv[++i];
        } else if (arg == "--money" && i + 1 < argc) {
            options.money = std::stoll(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: vevi_table_server [--docs DIR] [--money CHIPS]\n");
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    tableserver::TableServer server(options);
    tableserver::addGameScripts(server);
    if (!server.start()) return 1;
    std::printf("HTTP=%s GAME=%d\n", server.httpBase().c_str(), server.gamePort());
    std::fflush(stdout);
    server.runGame(g_stop);
    std::fprintf(stderr, "table-server: stopped\n");
    return 0;
}
