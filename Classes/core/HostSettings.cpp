/*
 * Loads the service addresses, game-server hosts and document member names from a JSON text over
 * the values already held. The file loader reads the bytes and hands them to the text loader,
 * which passes each member to a small reader that checks it and reports success. An absent member
 * counts as success and keeps its value; a refused one is logged and turns the overall result
 * false without stopping the others. The default game server has to be read before the per-game
 * table, because each table entry starts as a copy of it.
 */
#include "core/HostSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "platform/UrlUtil.h"

namespace {

// Configuration documents come from these: https, or http to this machine.
bool isServiceUrl(const std::string& url) { return UrlUtil::isTrustedTransport(url); }

// A host name or address: letters, digits, '.', '-', ':' (IPv6) only.
bool isHost(const std::string& host) {
    // 253 characters is the longest textual DNS name; the empty text is refused here because the
    // loop below would accept it.
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        // Plain ASCII ranges keep the result independent of the locale. A full URL fails at its
        // first '/', and a space or bracket fails as well.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

bool readUrl(const rapidjson::Value& root, const char* key, std::string& out) {
    if (!JsonUtil::has(root, key)) return true;
    std::string value = JsonUtil::getString(root, key);
    // Both the member's type and the text's transport have to pass; on failure out is still
    // untouched, which is why the log can print it as the value kept.
    if (!JsonUtil::isString(root, key) || !isServiceUrl(value)) {
        engine::log("host settings: \"%s\" is not an https URL (or http to a loopback address); keeping %s", key,
                    out.c_str());
        return false;
    }
    while (!value.empty() && value.back() == '/') value.pop_back();
    out = value;
    return true;
}

// The two addresses are judged separately on a copy: a good ip beside an ip_dm containing a space
// stores the ip, keeps the former ip_dm and returns false.
bool readServer(const rapidjson::Value* v, const std::string& where, BuiltinHosts::GameServer& out) {
    // The null test must come first, since the type test dereferences v.
    if (v == nullptr || !v->IsObject()) {
        engine::log("host settings: %s is not an object", where.c_str());
        return false;
    }
    bool ok = true;
    BuiltinHosts::GameServer server = out;
    if (JsonUtil::has(v, "ip")) {
        std::string ip = JsonUtil::getString(v, "ip");
        if (isHost(ip)) server.ip = ip;
        else ok = false;
    }
    if (JsonUtil::has(v, "ip_dm")) {
        std::string host = JsonUtil::getString(v, "ip_dm");
        if (isHost(host)) server.ipDm = host;
        else ok = false;
    }
    if (!ok) engine::log("host settings: %s holds a bad address; keeping the valid part", where.c_str());
    out = server;
    return ok;
}

// A non-empty text member into out; absent keeps out.
bool readName(const rapidjson::Value* v, const char* key, const std::string& where, std::string& out) {
    if (!JsonUtil::has(v, key)) return true;
    std::string value = JsonUtil::getString(v, key);
    if (value.empty()) {
        engine::log("host settings: %s.%s is not a non-empty text", where.c_str(), key);
        return false;
    }
    out = value;
    return true;
}

// An array of exactly N non-empty texts into out; anything else keeps out.
template <size_t N>
bool readNames(const rapidjson::Value* v, const char* key, std::array<std::string, N>& out) {
    if (!JsonUtil::has(v, key)) return true;
    const rapidjson::Value* list = JsonUtil::getArray(v, key);
    std::array<std::string, N> names;
    // The length is settled before any element is read, and the loop stops at the first empty
    // text.
    bool ok = JsonUtil::size(list) == N;
    for (size_t i = 0; ok && i < N; ++i) {
        names[i] = JsonUtil::asString(JsonUtil::at(list, i));
        ok = !names[i].empty();
    }
    if (!ok) {
        engine::log("host settings: config_keys.%s must list %zu non-empty texts", key, N);
        return false;
    }
    // Names were gathered in a local array, so a list that fails at its last element leaves out
    // wholly unchanged.
    out = names;
    return true;
}

bool readConfigKeys(const rapidjson::Value& root, ConfigKeyNames& out) {
    bool ok = true;
    ConfigKeyNames keys = out;
    if (JsonUtil::has(root, "config_keys")) {
        const rapidjson::Value* v = JsonUtil::getObject(root, "config_keys");
        if (v == nullptr) {
            engine::log("host settings: config_keys is not an object");
            return false;
        }
        // &= evaluates its right side even when ok is already false, unlike &&, so one bad name
        // does not keep the following ones from being read.
        ok &= readNames(v, "store_lists", keys.storeLists);
        ok &= readName(v, "store_partner2", "config_keys", keys.storePartner2);
        ok &= readNames(v, "payment_page", keys.paymentPage);
        if (JsonUtil::has(v, "channels")) {
            const rapidjson::Value* channels = JsonUtil::getObject(v, "channels");
            if (channels == nullptr) {
                engine::log("host settings: config_keys.channels is not an object");
                ok = false;
            } else {
                // Positions here are the indexes of keys.channels: "5" stands at index 3 and fills
                // channels[3]. Reordering one side alone would mix up channels.
                const char* numbers[5] = {"1", "3", "4", "5", "7"};
                for (size_t i = 0; i < 5; ++i)
                    ok &= readName(channels, numbers[i], "config_keys.channels", keys.channels[i]);
                ok &= readName(channels, "store", "config_keys.channels", keys.storeChannel);
                ok &= readName(channels, "agency", "config_keys.channels", keys.agencyChannel);
            }
        }
    }
    if (JsonUtil::has(root, "edition")) {
        const rapidjson::Value* v = JsonUtil::getObject(root, "edition");
        // Package and prefix are accepted only as a pair. Their type is tested but not their
        // length, so empty texts, which are also the defaults, pass.
        if (v == nullptr || !JsonUtil::isString(v, "package") || !JsonUtil::isString(v, "product_prefix")) {
            engine::log("host settings: edition needs the texts package and product_prefix");
            ok = false;
        } else {
            keys.editionPackage = JsonUtil::getString(v, "package");
            keys.editionProductPrefix = JsonUtil::getString(v, "product_prefix");
        }
    }
    out = keys;
    return ok;
}

}  // namespace

HostSettings* HostSettings::getInstance() {
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static HostSettings* instance = new HostSettings();
    return instance;
}

void HostSettings::resetToDefaults() {
    _hosts = BuiltinHosts();
    // This text repeats the member initialiser in the class; both have to change together or a
    // reset would differ from a fresh object.
    _linksUrl = "http://127.0.0.1:8080/links.json";
    _filePath.clear();
    _configKeys = ConfigKeyNames();
}

bool HostSettings::loadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log("host settings: cannot read %s; using the defaults", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Set before parsing, so the path is recorded even if the content is then refused; an
    // unreadable file leaves the former path.
    _filePath = path;
    return loadFromText(text.str());
}

bool HostSettings::loadFromText(const std::string& text) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(text, doc) || !doc.IsObject()) {
        engine::log("host settings: not a JSON object; using the defaults");
        return false;
    }
    bool ok = true;
    ok &= readUrl(doc, "distribution_service", _hosts.distributionService);
    ok &= readUrl(doc, "tracking_service", _hosts.trackingService);
    ok &= readUrl(doc, "payment_service", _hosts.paymentService);
    ok &= readUrl(doc, "facebook_graph", _hosts.facebookGraph);
    ok &= readUrl(doc, "avatar_server", _hosts.avatarServer);
    ok &= readUrl(doc, "links_url", _linksUrl);
    if (JsonUtil::has(doc, "game_server")) ok &= readServer(JsonUtil::member(doc, "game_server"), "game_server", _hosts.gameServer);
    if (JsonUtil::has(doc, "game_servers")) {
        const rapidjson::Value* list = JsonUtil::getObject(doc, "game_servers");
        if (list == nullptr) {
            engine::log("host settings: game_servers is not an object");
            ok = false;
        } else {
            for (auto it = list->MemberBegin(); it != list->MemberEnd(); ++it) {
                std::string name(it->name.GetString(), it->name.GetStringLength());
                char* end = nullptr;
                long id = std::strtol(name.c_str(), &end, 10);
                // *end rejects trailing characters, as in "12x". The upper bound also catches
                // numbers strtol clamps on overflow and makes the cast to int lossless.
                if (name.empty() || *end != '\0' || id <= 0 || id > 1000000) {
                    engine::log("host settings: game_servers key \"%s\" is not a game id", name.c_str());
                    ok = false;
                    continue;
                }
                // Starting from the default server lets an entry give only "ip" and inherit
                // "ip_dm".
                BuiltinHosts::GameServer server = _hosts.gameServer;
                ok &= readServer(&it->value, "game_servers." + name, server);
                // Stored even when readServer refused something, with default values in the
                // refused places. Keys such as "12" and "012" give the same id, and the later one
                // wins.
                _hosts.gameServerByGame[static_cast<int>(id)] = server;
            }
        }
    }
    ok &= readConfigKeys(doc, _configKeys);
    return ok;
}
