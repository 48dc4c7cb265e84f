#pragma once
// The four built-in configuration documents: seeded into the key-value store
// on the first run and written back when the links document switches the
// client to its built-in configuration. Host names and addresses come from
// the host's settings; nothing here names a real host.

#include <array>
#include <map>
#include <string>

// Where the built-in documents point. Base URLs carry a scheme and no
// trailing "/".
struct BuiltinHosts {
    struct GameServer {
        std::string ip;    // address of the game server
        std::string ipDm;  // its host name
    };

    std::string distributionService = "http://127.0.0.1:8080";  // links document's endpoints
    std::string trackingService = "http://127.0.0.1:8080";      // avatars, benefit list, text tables
    std::string paymentService = "http://127.0.0.1:8080";       // the chip rate page
    std::string facebookGraph = "http://127.0.0.1:8080";        // Facebook avatar pictures
    std::string avatarServer = "http://127.0.0.1:8080";         // avatar pictures named by their source
    GameServer gameServer{"127.0.0.1", "127.0.0.1"};            // every game unless overridden
    std::map<int, GameServer> gameServerByGame;                 // per game id

    const GameServer& serverFor(int gameId) const;
};

class BuiltinConfig {
public:
    // Key-value keys of the four documents, in order.
    static constexpr const char* kKeys[4] = {"config_1", "config_2", "config_3", "config_4"};
    // The platform text the client reports for itself.
    static constexpr const char* kClientPlatform = "Android_engine";

    // "config_1": the links document of the distribution service.
    static std::string linksDocument(const BuiltinHosts& hosts);
    // "config_2": the distribution document.
    static std::string distributionDocument();
    // "config_3": the offline client configuration.
    static std::string offlineConfig(const BuiltinHosts& hosts);
    // "config_4": the built-in store item list.
    static std::string storeItems();
    // All four, in key order.
    static std::array<std::string, 4> documents(const BuiltinHosts& hosts);
};
