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
//     "game_servers": {"8803": {"ip": "127.0.0.1", "ip_dm": "127.0.0.1"}},
//     "config_keys": {
//       "store_lists": ["store_iap", "store_second", "store_partner_a", "store_partner_b", "store_partner_c"],
//       "store_partner2": "SC",
//       "payment_page": ["pay_page_on", "pay_page_url", "pay_page_on2", "pay_page_prefix"],
//       "channels": {"1": "channel_1", "3": "channel_3", "4": "channel_4", "5": "channel_5",
//                    "7": "channel_7", "store": "iap", "agency": "channel_agency"}
//     },
//     "edition": {"package": "", "product_prefix": ""}
//   }
// Service URLs must be https, or http to a loopback address (the documents
// they serve name the payment hosts). "config_keys" names the
// members of the configuration documents that are shared with the server
// (store lists in their document order: store products, second channel,
// partner lists A, B, C; the payment page's flag, URL, second flag, prefix);
// every name must be a non-empty text, and a list of the wrong length is
// refused whole. "edition" is the further edition whose store products are
// named by price: its package id and product prefix.

#include <array>
#include <string>

#include "core/BuiltinConfig.h"

// Names of configuration-document members and payment channels shared with
// the server and the wallet screens; the defaults are neutral.
struct ConfigKeyNames {
    std::array<std::string, 5> storeLists{"store_iap", "store_second", "store_partner_a", "store_partner_b",
                                          "store_partner_c"};
    std::string storePartner2 = "SC";
    std::array<std::string, 4> paymentPage{"pay_page_on", "pay_page_url", "pay_page_on2", "pay_page_prefix"};
    // Channels 1, 3, 4, 5 and 7 in that order.
    std::array<std::string, 5> channels{"channel_1", "channel_3", "channel_4", "channel_5", "channel_7"};
    std::string storeChannel = "iap";
    std::string agencyChannel = "channel_agency";
    std::string editionPackage;
    std::string editionProductPrefix;
};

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
    const ConfigKeyNames& getConfigKeys() const { return _configKeys; }
    // The file last read ("" when none).
    const std::string& getFilePath() const { return _filePath; }

private:
    HostSettings() = default;

    BuiltinHosts _hosts;
    std::string _linksUrl = "http://127.0.0.1:8080/links.json";
    std::string _filePath;
    ConfigKeyNames _configKeys;
};
