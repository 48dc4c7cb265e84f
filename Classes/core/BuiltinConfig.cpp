/*
 * Builds the client's built-in configuration as four JSON strings. Each builder opens a RapidJSON
 * writer on its own buffer, and the small helpers append one key with its value to whichever
 * object is open at that moment, so the order of calls is the order in the text. Server addresses
 * and base URLs come from the BuiltinHosts passed in, and the other values are fixed here.
 * documents() returns the results in the order of the storage keys.
 */
#include "core/BuiltinConfig.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <initializer_list>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Strips every trailing slash, so "a/b//" becomes "a/b" and the paths appended later, which start
// with "/", never produce a double one. An empty string stays empty.
std::string base(const std::string& url) {
    std::string out = url;
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

// Writes a key without its value. The caller must write exactly one value, array or object next,
// or the JSON becomes malformed.
void key(Writer& w, const char* k) { w.Key(k); }
// The explicit length keeps a zero byte inside the text from cutting it short. The writer does the
// escaping, so values can hold quotes or backslashes.
void str(Writer& w, const char* k, const std::string& v) {
    w.Key(k);
    w.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
}
void boolean(Writer& w, const char* k, bool v) {
    w.Key(k);
    w.Bool(v);
}
void integer(Writer& w, const char* k, int64_t v) {
    w.Key(k);
    w.Int64(v);
}
void intArray(Writer& w, const char* k, std::initializer_list<int64_t> values) {
    w.Key(k);
    w.StartArray();
    for (int64_t v : values) w.Int64(v);
    w.EndArray();
}
void boolArray(Writer& w, const char* k, std::initializer_list<bool> values) {
    w.Key(k);
    w.StartArray();
    for (bool v : values) w.Bool(v);
    w.EndArray();
}

void writeIpList(Writer& w, const BuiltinHosts& hosts) {
    key(w, "ip_list");
    w.StartArray();
    for (int id : {8801, 8802, 8806, 8808, 8807, 8888, 8819, 8810, 8818, 8828, 8044, 8813, 8803, 1001, 1004}) {
        // A game without its own override still gets an entry, filled with the shared server's
        // addresses.
        const BuiltinHosts::GameServer& server = hosts.serverFor(id);
        w.StartObject();
        integer(w, "id", id);
        str(w, "ip", server.ip);
        str(w, "ip_dm", server.ipDm);
        // For 8803 the key is left out entirely, not written as an empty array, so whoever reads
        // the list has to cope with its absence.
        if (id != 8803) intArray(w, "vip", {0, 0, 1});
        // The first number is 100000 in each branch; only the second and third depend on the game.
        // An id not named here takes the last branch: 8888 gets 100000, 10000000, 10000000.
        if (id == 8801) {
            intArray(w, "room", {100000, 15000000, 5000000});
        } else if (id == 8802 || id == 8806 || id == 8808 || id == 8807) {
            intArray(w, "room", {100000, 10000000, 5000000});
        } else if (id == 8803) {
            intArray(w, "room", {100000, 1, 10000000});
        } else {
            intArray(w, "room", {100000, 10000000, 10000000});
        }
        w.EndObject();
    }
    w.EndArray();
}

// The array keeps the order p1 to p7, then "i". The entries differ in shape: p1 carries three
// arrays, while p2 to p5 have just a name and a state.
void writeUseP(Writer& w) {
    key(w, "use_p");
    w.StartArray();
    w.StartObject();
    str(w, "name", "p1");
    boolean(w, "state", false);
    boolArray(w, "p", {false, false, false});
    intArray(w, "pp", {0, 0, 0});
    intArray(w, "pp_mark", {0, 0, 0});
    w.EndObject();
    for (const char* name : {"p2", "p3", "p4", "p5"}) {
        w.StartObject();
        str(w, "name", name);
        boolean(w, "state", false);
        w.EndObject();
    }
    // Kept as the shipped document has it: this entry names no "state".
    w.StartObject();
    str(w, "name", "p6");
    boolean(w, "false", true);
    boolArray(w, "p", {false, false, false});
    w.EndObject();
    for (const char* name : {"p7", "i"}) {
        w.StartObject();
        str(w, "name", name);
        boolean(w, "state", false);
        w.EndObject();
    }
    w.EndArray();
}

void writeDelayNoti(Writer& w) {
    struct Notice {
        int64_t time;
        const char* title;
        int64_t ag;
    };
    static const Notice notices[] = {{5, "titile1", 100000}, {600, "title2", 0}, {86400, "title3", 0}};
    key(w, "delayNoti");
    w.StartArray();
    for (const Notice& n : notices) {
        w.StartObject();
        integer(w, "time", n.time);
        str(w, "title", n.title);
        // The character is spelled as its UTF-8 bytes, so the result does not depend on the
        // encoding of the source file. All three notices share this text.
        str(w, "text", "\xE2\x80\xA6");  // U+2026
        integer(w, "ag", n.ag);
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace

// Uses find because operator[] is not available on a const map and would add an entry for an
// unknown game. The returned reference points into this object, so it must not outlive it.
const BuiltinHosts::GameServer& BuiltinHosts::serverFor(int gameId) const {
    auto it = gameServerByGame.find(gameId);
    return it == gameServerByGame.end() ? gameServer : it->second;
}

std::string BuiltinConfig::linksDocument(const BuiltinHosts& hosts) {
    const std::string dis = base(hosts.distributionService);
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    str(w, "url_dis_register", dis + "/register");
    // The names between percent signs go into the document literally; nothing in this function
    // fills them in.
    str(w, "url_dis_get_update_info", dis + "/getupdateinfo/%dis_id%/%dev_id%");
    str(w, "screen_name", "login");
    w.EndObject();
    // The text is copied into the returned string before the local buffer is destroyed. A zero
    // byte in a value is escaped by the writer, so it cannot end this copy early.
    return buffer.GetString();
}

// The same number appears in offlineConfig as the text "did" and the integer "dis_id"; a change
// here has to be carried over to both.
std::string BuiltinConfig::distributionDocument() { return "{\"id\":\"2700\"}"; }

std::string BuiltinConfig::offlineConfig(const BuiltinHosts& hosts) {
    const std::string tracking = base(hosts.trackingService);
    const std::string payment = base(hosts.paymentService);
    const std::string graph = base(hosts.facebookGraph);

    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    boolean(w, "status", true);
    str(w, "publisher", "config_offline_android");
    boolean(w, "gamenotification", true);
    integer(w, "avatar_count", 12);
    str(w, "bundleID", "kelbrast.quor.mm");
    for (const char* k : {"urlLogGame", "u_SIO", "u_bl", "hotline", "url_dt", "url_happy", "url_funny", "u_rate",
                          "u_p", "u_pp", "u_ep", "u_e2p_1", "u_e2p_2", "u_chat_fb", "umsg", "utar", "dfsbyuser",
                          "fanpageURL", "fanpageID", "groupURL", "groupID"}) {
        str(w, k, "");
    }
    // Keys with a common value are written in one loop. The writer does not detect repeats, so a
    // key that needs another value must be taken out of its list, or the object will contain it
    // twice.
    for (const char* k : {"is_bl", "is_cx", "is_verify", "is_bl_fb", "is_helpvip", "is_dt", "is_agency_shop", "isTx",
                          "isBn", "ismaqt", "ismaiv", "use_oto", "is_reg", "state_mob", "p1", "p2"}) {
        boolean(w, k, false);
    }
    for (const char* k : {"state_net", "show_full_webview", "is_login_guest", "is_login_fb", "allowPushOffline"}) {
        boolean(w, k, true);
    }
    str(w, "hashTagShareImage", "#Velmarosti #Tolvarin #Vevi");
    // Narrower than the server list from writeIpList: 8806, 8807 and 8810 have a server entry
    // there but are not named here.
    intArray(w, "listGame", {8801, 8808, 8803, 8819, 8802, 8888, 1001, 8818, 8828, 8044, 8813, 1004});
    // AppDelegate compares the field of this name with whole seconds spent in the background, so
    // 1800 stands for half an hour.
    integer(w, "time_loadcf", 1800);
    for (const char* k : {"count_vp", "vip_wellplay", "v_dt"}) integer(w, k, 11);
    for (const char* k : {"avatar_change", "vsaubanh", "umode"}) integer(w, k, 0);
    for (const char* k : {"vip_rename", "chat_vip"}) integer(w, k, 2);
    for (const char* k : {"chat_game", "vdrelvik", "vipUserMsg"}) integer(w, k, 1);
    for (const char* k : {"markLevel", "gameNo"}) integer(w, k, 1000);
    str(w, "uop1", "OK");
    str(w, "uop2", "Cancel");
    intArray(w, "rank_list", {1001, 8802, 8044, 8808});
    str(w, "version", "1.43");
    key(w, "ket");
    w.StartObject();
    // Eleven values: they fall from 5 at index 0 to 1 at index 4 and stay at 1 through index 10.
    intArray(w, "fee_drelvik", {5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1});
    w.EndObject();
    writeDelayNoti(w);
    str(w, "avatar_build", tracking + "/av/%avaNO%.png");
    str(w, "avatar_fb", graph + "/v4.0/%fbID%/picture?width=200&height=200&redirect=true");
    str(w, "u_benefit", tracking + "/benefit.json?u=1");
    str(w, "url_chip_in_game", payment + "/rate");
    str(w, "url_text_en", tracking + "/text_en.json");
    str(w, "url_text_rodudor", tracking + "/text_rodudor.json");
    // Both helpers add a key with its array to the root object, so they have to run before the
    // final EndObject.
    writeUseP(w);
    writeIpList(w, hosts);

    // Carried along; nothing depends on them.
    str(w, "operatorID", "7000");
    boolean(w, "iap", false);
    str(w, "iap_key_gg", "");
    str(w, "fbprivateappid", "");
    boolean(w, "usingiprange", true);
    str(w, "eip", "");
    str(w, "did", "2700");
    // The root keys p1 and p2 were already written with the flags above. In "use_p" the same texts
    // are values of "name", so they do not clash with these.
    for (const char* k : {"p3", "p4", "p5", "p6"}) boolean(w, k, false);
    str(w, "ipmm", "");
    str(w, "ndealer", "Kalpe");
    integer(w, "dis_id", 2700);
    str(w, "requestAdminPm", "");
    str(w, "os", kClientPlatform);
    boolean(w, "is ios", false);
    integer(w, "adid", 15);
    integer(w, "minvip", 0);
    integer(w, "mingold", 1000);
    str(w, "countryCode", "");
    str(w, "fbappid", "");
    str(w, "inviteJoinFBMsg", "");
    boolean(w, "hasInvitableFriends", true);
    str(w, "url_huongdan", "");
    integer(w, "agInvite", 20000);
    integer(w, "agInviteFr", 10000);
    str(w, "newest_version", "1.00");
    str(w, "newest_versionUrl", "");
    boolean(w, "isChatF", true);
    boolean(w, "isqc", true);
    for (const char* k : {"lv_dt", "lv_p", "lv_wp", "lv_saubanh", "lv_drelvik"}) integer(w, k, 1000);
    integer(w, "v_fid", 0);
    integer(w, "v_p", 0);
    boolean(w, "allowPushOfflineProInfo", true);
    str(w, "dfs", "");
    w.EndObject();
    return buffer.GetString();
}

std::string BuiltinConfig::storeItems() {
    // The display texts are stored next to the numbers and not derived from them, so a changed
    // price or chip amount has to be edited in both forms.
    struct Item {
        double amount;
        int64_t chip;
        int64_t percentBonus;
        int64_t baseChip;
        int64_t cost;
        const char* chips;      // chip amount as shown
        const char* price;      // price as shown
        const char* baseChips;  // base chip amount as shown
    };
    // In each row cost is the amount rounded up to a whole number: 4.99 gives 5 and 99.99 gives
    // 100.
    static const Item items[] = {
        {0.99, 2500000, 87, 1164000, 1, "2,500,000", "0.99", "1,164,000"},
        {1.99, 5600000, 110, 2928000, 2, "5,600,000", "1.99", "2,928,000"},
        {4.99, 14700000, 120, 8020000, 5, "14,700,000", "4.99", "8,020,000"},
        {9.99, 32000000, 140, 18640000, 10, "32,000,000", "9.99", "18,640,000"},
        {19.99, 70000000, 162, 43280000, 20, "70,000,000", "19.99", "43,280,000"},
        {49.99, 180000000, 169, 113200000, 50, "180,000,000", "49.99", "113,200,000"},
        {99.99, 375000000, 181, 241400000, 100, "375,000,000", "99.99", "241,400,000"},
    };
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "iap_ios");
    w.StartArray();
    for (const Item& it : items) {
        w.StartObject();
        key(w, "amount");
        w.Double(it.amount);
        integer(w, "chip", it.chip);
        integer(w, "percentBonus", it.percentBonus);
        integer(w, "baseChip", it.baseChip);
        integer(w, "cost", it.cost);
        str(w, "localCurency", "USD");
        str(w, "gameCurency", "Chips");
        // The units are added here, so the table holds bare figures: the first row yields
        // "2,500,000 Chips" and "0.99 USD".
        str(w, "mDisplay", std::string(it.chips) + " Chips");
        str(w, "mDisplayAmount", std::string(it.price) + " USD");
        str(w, "mDisplayBaseChip", std::string(it.baseChips) + " Chips");
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

// The order must match kKeys, because seedFirstRunDefaults pairs the two by index. All four are
// plain strings, so the compiler would not notice a swap. A fifth document needs a longer array
// and a fifth key.
std::array<std::string, 4> BuiltinConfig::documents(const BuiltinHosts& hosts) {
    return {linksDocument(hosts), distributionDocument(), offlineConfig(hosts), storeItems()};
}
