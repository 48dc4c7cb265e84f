// The four built-in configuration documents: well-formed, with the shipped
// values, and every host taken from the settings.

#include <gtest/gtest.h>

#include "core/BuiltinConfig.h"
#include "platform/JsonUtil.h"

namespace {

// Builds the built-in configuration documents from a fixed set of hosts and compares what comes
// out with literal expected values. Most tests parse a document through one shared helper and then
// read single keys from the result; the distribution text and the ordered set are compared as
// whole strings. No state passes between the tests. Each host has its own port or address, so a
// URL built from the wrong setting shows up, and game 8803 has a server of its own to tell an
// override from the fallback.
BuiltinHosts testHosts() {
    BuiltinHosts h;
    h.distributionService = "http://dist.test:1";
    h.trackingService = "http://track.test:2/";
    h.paymentService = "https://pay.test:3";
    h.facebookGraph = "http://graph.test:4";
    h.gameServer = {"10.0.0.1", "game.test"};
    h.gameServerByGame[8803] = {"10.0.0.2", "koprok.test"};
    return h;
}

// Both checks are non-fatal: text that does not parse is printed, and the document is still
// returned, so the caller's own checks fail as well. Callers keep the document in a local for as
// long as they use pointers obtained from it.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(text, doc)) << text;
    EXPECT_TRUE(doc.IsObject());
    return doc;
}

TEST(BuiltinConfig, LinksAndDistributionDocuments) {
    auto links = parsed(BuiltinConfig::linksDocument(testHosts()));
    EXPECT_EQ(JsonUtil::getString(links, "url_dis_register"), "http://dist.test:1/register");
    // The %...% placeholders must come through unreplaced; only the host part is filled in here.
    EXPECT_EQ(JsonUtil::getString(links, "url_dis_get_update_info"),
              "http://dist.test:1/getupdateinfo/%dis_id%/%dev_id%");
    EXPECT_EQ(JsonUtil::getString(links, "screen_name"), "login");
    // Compared as text, not parsed: an added space, or the id written as a number, would fail.
    // This document takes no hosts.
    EXPECT_EQ(BuiltinConfig::distributionDocument(), "{\"id\":\"2700\"}");
}

TEST(BuiltinConfig, OfflineConfigurationValues) {
    auto c = parsed(BuiltinConfig::offlineConfig(testHosts()));
    struct IntCase {
        const char* key;
        int64_t value;
    };
    // The list type is spelled out because a range-for cannot deduce one from nested braces.
    for (const IntCase& k : std::initializer_list<IntCase>{{"avatar_count", 12}, {"time_loadcf", 1800},
                                                          {"count_vp", 11}, {"vip_wellplay", 11}, {"v_dt", 11},
                                                          {"avatar_change", 0}, {"vsaubanh", 0}, {"umode", 0},
                                                          {"vip_rename", 2}, {"chat_vip", 2}, {"chat_game", 1},
                                                          {"vdrelvik", 1}, {"vipUserMsg", 1}, {"markLevel", 1000},
                                                          {"gameNo", 1000}, {"dis_id", 2700}, {"adid", 15},
                                                          {"mingold", 1000}, {"agInvite", 20000}}) {
        // The type is checked apart from the value, so a number stored as a string cannot pass.
        // The fallback of -1 equals none of the expected values, so a missing key cannot pass for
        // one of the zeros either.
        EXPECT_TRUE(JsonUtil::isNumber(c, k.key)) << k.key;
        EXPECT_EQ(JsonUtil::getInt64(c, k.key, -1), k.value) << k.key;
    }
    for (const char* k : {"status", "gamenotification", "state_net", "show_full_webview", "is_login_guest",
                          "is_login_fb", "allowPushOffline", "usingiprange", "hasInvitableFriends"}) {
        EXPECT_TRUE(JsonUtil::isBool(c, k) && JsonUtil::getBool(c, k)) << k;
    }
    for (const char* k : {"is_bl", "is_cx", "is_verify", "is_bl_fb", "is_helpvip", "is_dt", "is_agency_shop", "isTx",
                          "isBn", "ismaqt", "ismaiv", "use_oto", "is_reg", "state_mob", "p1", "p2", "iap"}) {
        // The fallback is true, the opposite of the expected value, so a read that falls back
        // counts as a failure.
        EXPECT_TRUE(JsonUtil::isBool(c, k) && !JsonUtil::getBool(c, k, true)) << k;
    }
    for (const char* k : {"urlLogGame", "u_SIO", "u_bl", "hotline", "u_rate", "u_p", "u_e2p_2", "dfsbyuser",
                          "groupID"}) {
        // The fallback "x" is not empty, so only a stored empty string satisfies this.
        EXPECT_TRUE(JsonUtil::isString(c, k) && JsonUtil::getString(c, k, "x").empty()) << k;
    }
    EXPECT_EQ(JsonUtil::getString(c, "publisher"), "config_offline_android");
    EXPECT_EQ(JsonUtil::getString(c, "bundleID"), "kelbrast.quor.mm");
    EXPECT_EQ(JsonUtil::getString(c, "hashTagShareImage"), "#Velmarosti #Tolvarin #Vevi");
    EXPECT_EQ(JsonUtil::getString(c, "version"), "1.43");
    EXPECT_EQ(JsonUtil::getString(c, "uop1"), "OK");
    EXPECT_EQ(JsonUtil::getString(c, "uop2"), "Cancel");

    const auto* listGame = JsonUtil::getArray(c, "listGame");
    // Fatal on a wrong size, so that indexes 0 and 11 below are the first and last entries.
    ASSERT_EQ(JsonUtil::size(listGame), 12u);
    EXPECT_EQ(JsonUtil::asInt(JsonUtil::at(listGame, 0)), 8801);
    EXPECT_EQ(JsonUtil::asInt(JsonUtil::at(listGame, 11)), 1004);
    EXPECT_EQ(JsonUtil::size(JsonUtil::getArray(JsonUtil::getObject(c, "ket"), "fee_drelvik")), 11u);

    const auto* notices = JsonUtil::getArray(c, "delayNoti");
    ASSERT_EQ(JsonUtil::size(notices), 3u);
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::at(notices, 0), "time"), 5);
    EXPECT_EQ(JsonUtil::getString(JsonUtil::at(notices, 0), "title"), "titile1");
    // The three escaped bytes form one UTF-8 character, which must survive building and parsing
    // unchanged.
    EXPECT_EQ(JsonUtil::getString(JsonUtil::at(notices, 0), "text"), "\xE2\x80\xA6");
    EXPECT_EQ(JsonUtil::getInt64(JsonUtil::at(notices, 0), "ag"), 100000);
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::at(notices, 2), "time"), 86400);

    const auto* useP = JsonUtil::getArray(c, "use_p");
    ASSERT_EQ(JsonUtil::size(useP), 8u);
    EXPECT_EQ(JsonUtil::getString(JsonUtil::at(useP, 0), "name"), "p1");
    EXPECT_EQ(JsonUtil::size(JsonUtil::getArray(JsonUtil::at(useP, 0), "pp_mark")), 3u);
    EXPECT_EQ(JsonUtil::getString(JsonUtil::at(useP, 7), "name"), "i");
}

TEST(BuiltinConfig, HostsComeFromTheSettings) {
    auto c = parsed(BuiltinConfig::offlineConfig(testHosts()));
    EXPECT_EQ(JsonUtil::getString(c, "avatar_build"), "http://track.test:2/av/%avaNO%.png");
    EXPECT_EQ(JsonUtil::getString(c, "avatar_fb"),
              "http://graph.test:4/v4.0/%fbID%/picture?width=200&height=200&redirect=true");
    EXPECT_EQ(JsonUtil::getString(c, "u_benefit"), "http://track.test:2/benefit.json?u=1");
    EXPECT_EQ(JsonUtil::getString(c, "url_chip_in_game"), "https://pay.test:3/rate");
    EXPECT_EQ(JsonUtil::getString(c, "url_text_en"), "http://track.test:2/text_en.json");
    EXPECT_EQ(JsonUtil::getString(c, "url_text_rodudor"), "http://track.test:2/text_rodudor.json");

    // The defaults point at the loopback address.
    const std::string defaults = BuiltinConfig::offlineConfig(BuiltinHosts());
    const std::string links = BuiltinConfig::linksDocument(BuiltinHosts());
    for (const std::string* text : {&defaults, &links}) {
        size_t at = 0;
        int urls = 0;
        // Visits each "http" in the text. The 22 characters compared are the whole loopback prefix
        // including its final slash, so another port or host fails. Stepping on by 4 passes the
        // match just found; without it the same position would be found forever.
        while ((at = text->find("http", at)) != std::string::npos) {
            EXPECT_EQ(text->compare(at, 22, "http://127.0.0.1:8080/"), 0) << text->substr(at, 40);
            at += 4;
            ++urls;
        }
        // Without this, a text holding no URL at all would pass, since the loop body would never
        // run.
        EXPECT_GT(urls, 0);
    }
}

TEST(BuiltinConfig, FifteenServerEntriesInOrder) {
    auto c = parsed(BuiltinConfig::offlineConfig(testHosts()));
    const auto* list = JsonUtil::getArray(c, "ip_list");
    // The order counts too: entry i must carry ids[i].
    const int ids[] = {8801, 8802, 8806, 8808, 8807, 8888, 8819, 8810, 8818, 8828, 8044, 8813, 8803, 1001, 1004};
    ASSERT_EQ(JsonUtil::size(list), 15u);
    for (size_t i = 0; i < 15; ++i) {
        const auto* e = JsonUtil::at(list, i);
        const int id = JsonUtil::getInt(e, "id");
        EXPECT_EQ(id, ids[i]);
        // 8803 takes its address and name from gameServerByGame; every other id falls back to
        // gameServer.
        EXPECT_EQ(JsonUtil::getString(e, "ip"), id == 8803 ? "10.0.0.2" : "10.0.0.1");
        EXPECT_EQ(JsonUtil::getString(e, "ip_dm"), id == 8803 ? "koprok.test" : "game.test");
        EXPECT_EQ(JsonUtil::has(e, "vip"), id != 8803) << id;
        const auto* room = JsonUtil::getArray(e, "room");
        ASSERT_EQ(JsonUtil::size(room), 3u);
        // Only the second and third numbers of each room are checked. They depend on the id: 8801
        // expects 15000000 and 5000000, 8803 expects 1 and 10000000, and the nine ids that reach
        // the last branch expect 10000000 twice.
        int64_t second = JsonUtil::asInt64(JsonUtil::at(room, 1));
        int64_t third = JsonUtil::asInt64(JsonUtil::at(room, 2));
        if (id == 8801) {
            EXPECT_EQ(second, 15000000);
            EXPECT_EQ(third, 5000000);
        } else if (id == 8802 || id == 8806 || id == 8808 || id == 8807) {
            EXPECT_EQ(second, 10000000);
            EXPECT_EQ(third, 5000000);
        } else if (id == 8803) {
            EXPECT_EQ(second, 1);
            EXPECT_EQ(third, 10000000);
        } else {
            EXPECT_EQ(second, 10000000);
            EXPECT_EQ(third, 10000000);
        }
    }
}

TEST(BuiltinConfig, StoreItems) {
    auto s = parsed(BuiltinConfig::storeItems());
    // The item list is the only top-level member, so an extra key fails here.
    ASSERT_EQ(s.MemberCount(), 1u);
    const auto* items = JsonUtil::getArray(s, "iap_ios");
    ASSERT_EQ(JsonUtil::size(items), 7u);
    const auto* first = JsonUtil::at(items, 0);
    EXPECT_DOUBLE_EQ(JsonUtil::getDouble(first, "amount"), 0.99);
    EXPECT_EQ(JsonUtil::getInt64(first, "chip"), 2500000);
    EXPECT_EQ(JsonUtil::getInt(first, "percentBonus"), 87);
    EXPECT_EQ(JsonUtil::getInt64(first, "baseChip"), 1164000);
    EXPECT_EQ(JsonUtil::getInt(first, "cost"), 1);
    EXPECT_EQ(JsonUtil::getString(first, "localCurency"), "USD");
    EXPECT_EQ(JsonUtil::getString(first, "gameCurency"), "Chips");
    // The display texts repeat the numeric fields with comma grouping and the currency name: chip
    // 2500000 reads "2,500,000 Chips", and amount 0.99 reads "0.99 USD".
    EXPECT_EQ(JsonUtil::getString(first, "mDisplay"), "2,500,000 Chips");
    EXPECT_EQ(JsonUtil::getString(first, "mDisplayAmount"), "0.99 USD");
    EXPECT_EQ(JsonUtil::getString(first, "mDisplayBaseChip"), "1,164,000 Chips");
    const auto* last = JsonUtil::at(items, 6);
    EXPECT_EQ(JsonUtil::getString(last, "mDisplay"), "375,000,000 Chips");
    EXPECT_EQ(JsonUtil::getString(last, "mDisplayAmount"), "99.99 USD");
    // In both items checked, cost is the amount taken up to a whole number: 0.99 gives 1 and 99.99
    // gives 100.
    EXPECT_EQ(JsonUtil::getInt(last, "cost"), 100);
}

TEST(BuiltinConfig, DocumentsInKeyOrder) {
    const auto docs = BuiltinConfig::documents(testHosts());
    // Keys and documents run in parallel, so kKeys[0] names docs[0]. The string form of the check
    // compares characters; plain equality on C strings would compare pointers.
    EXPECT_STREQ(BuiltinConfig::kKeys[0], "config_1");
    EXPECT_STREQ(BuiltinConfig::kKeys[3], "config_4");
    // Each document is built a second time and compared as text, so building must give the same
    // bytes for the same hosts.
    EXPECT_EQ(docs[0], BuiltinConfig::linksDocument(testHosts()));
    EXPECT_EQ(docs[1], BuiltinConfig::distributionDocument());
    EXPECT_EQ(docs[2], BuiltinConfig::offlineConfig(testHosts()));
    EXPECT_EQ(docs[3], BuiltinConfig::storeItems());
}

}  // namespace
