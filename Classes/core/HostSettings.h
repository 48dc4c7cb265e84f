#pragma once
// The desktop host's settings file: where the built-in configuration points
// (service base URLs, game-server addresses). Read once at start; a missing
// or bad file, or a bad value in it, keeps the defaults, which point at
// 127.0.0.1.
//
// Shape (every member optional):
//   {
//     "distribution_service": "http://127.0.0.1:8080",
//     "tracking_service": "http://127.0.0.1:8080",
//     "payment_service": "http://127.0.0.1:8080",
//     "facebook_graph": "http://127.0.0.1:8080",
//     "links_url": "http://127.0.0.1:8080/links.json",
//     "game_server": {"ip": "127.0.0.1", "ip_dm": "127.0.0.1"},
//     "game_servers": {"8803": {"ip": "127.0.0.1", "ip_dm": "127.0.0.1"}}
//   }
// Service URLs must start with http:// or https://.

#include <string>

#include "core/BuiltinConfig.h"

class HostSettings {
public:
    static HostSettings* getInstance();

    // Reads the file at path (absolute, or relative to the working folder).
    // False (logged) when it is missing or bad; valid members are kept even
    // when others are refused.
    bool loadFromFile(const std::string& path);
    bool loadFromText(const std::string& text);
    void resetToDefaults();

    const BuiltinHosts& getHosts() const { return _hosts; }
    // Address of the links document the configuration download starts from.
    const std::string& getLinksUrl() const { return _linksUrl; }
    // The file last read ("" when none).
    const std::string& getFilePath() const { return _filePath; }

private:
    HostSettings() = default;

    BuiltinHosts _hosts;
    std::string _linksUrl = "http://127.0.0.1:8080/links.json";
    std::string _filePath;
};
