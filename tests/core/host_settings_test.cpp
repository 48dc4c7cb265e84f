// The host's settings file: defaults at the loopback address, valid members
// taken, bad ones refused without a crash.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/HostSettings.h"

namespace {

// Checks how the shared settings object takes values from JSON text or from a file, and which
// values stay in force when a member is refused. The tests reach the same object through
// getInstance(), so whatever one load changes is still there for the next one until
// resetToDefaults() is called. `env` is a fixture member, so it is built before each test body and
// supplies the writable folder for the tests that name a file.
class HostSettingsTest : public ::testing::Test {
protected:
    HostSettings* settings() { return HostSettings::getInstance(); }
    CoreTestEnv env;
};

// Nothing is loaded here, so these are the values in force without a settings file. rfind(prefix,
// 0) can match only at position 0, which makes it a starts-with test that leaves port and path
// open.
TEST_F(HostSettingsTest, DefaultsPointAtLoopback) {
    const BuiltinHosts& h = settings()->getHosts();
    for (const std::string* url : {&h.distributionService, &h.trackingService, &h.paymentService, &h.facebookGraph})
        EXPECT_EQ(url->rfind("http://127.0.0.1", 0), 0u) << *url;
    EXPECT_EQ(h.serverFor(1001).ip, "127.0.0.1");
    EXPECT_EQ(h.serverFor(1001).ipDm, "127.0.0.1");
    EXPECT_EQ(settings()->getLinksUrl().rfind("http://127.0.0.1", 0), 0u);
}

TEST_F(HostSettingsTest, ReadsTheFile) {
    env.writable().write("settings.json", R"({
        "distribution_service": "https://dist.example.test/",
        "tracking_service": "https://10.0.0.5:9000",
        "payment_service": "http://localhost:8081",
        "links_url": "https://10.0.0.5:9000/links.json",
        "game_server": {"ip": "10.0.0.7", "ip_dm": "game.example.test"},
        "game_servers": {"8803": {"ip": "10.0.0.8"}}
    })");
    EXPECT_TRUE(settings()->loadFromFile(env.writable().file("settings.json")));
    const BuiltinHosts& h = settings()->getHosts();
    // The slash that ends the URL in the file is dropped on loading.
    EXPECT_EQ(h.distributionService, "https://dist.example.test");
    EXPECT_EQ(h.trackingService, "https://10.0.0.5:9000");
    EXPECT_EQ(h.paymentService, "http://localhost:8081");
    // The document has no member for this host, so its default stays: a file may name just some of
    // the hosts.
    EXPECT_EQ(h.facebookGraph, "http://127.0.0.1:8080");
    EXPECT_EQ(settings()->getLinksUrl(), "https://10.0.0.5:9000/links.json");
    // Game 1001 has no entry under game_servers and gets the common game_server pair. Game 8803
    // overrides `ip` alone, so its `ipDm` still comes from the common pair.
    EXPECT_EQ(h.serverFor(1001).ip, "10.0.0.7");
    EXPECT_EQ(h.serverFor(8803).ip, "10.0.0.8");
    EXPECT_EQ(h.serverFor(8803).ipDm, "game.example.test");
}

TEST_F(HostSettingsTest, BadInputKeepsTheDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The look-alike begins with the loopback address and the user-part case holds it before the
    // '@', yet both name another host. A plain prefix test on the URL would let them through.
    const Case cases[] = {
        {"not JSON", "{"},
        {"not an object", "[1]"},
        {"URL without scheme", R"({"tracking_service":"127.0.0.1:80"})"},
        {"URL of the wrong type", R"({"tracking_service":80})"},
        // Documents that name the payment hosts never come over plain http from afar.
        {"plain http to another machine", R"({"tracking_service":"http://10.0.0.5:9000"})"},
        {"plain http to a look-alike", R"({"tracking_service":"http://127.0.0.1.evil.example"})"},
        {"plain http behind a user part", R"({"tracking_service":"http://127.0.0.1@evil.example"})"},
        {"bad address", R"({"game_server":{"ip":"1.2.3.4\"; rm"}})"},
        {"server not an object", R"({"game_server":"10.0.0.1"})"},
        {"game id not a number", R"({"game_servers":{"abc":{"ip":"10.0.0.1"}}})"},
        {"servers not an object", R"({"game_servers":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the defaults, so a value taken by an earlier case cannot hide or
        // cause a failure in this one.
        settings()->resetToDefaults();
        EXPECT_FALSE(settings()->loadFromText(c.text));
        EXPECT_EQ(settings()->getHosts().trackingService, "http://127.0.0.1:8080");
        EXPECT_EQ(settings()->getHosts().serverFor(1001).ip, "127.0.0.1");
        EXPECT_TRUE(settings()->getHosts().gameServerByGame.empty());
    }
    EXPECT_FALSE(settings()->loadFromFile(env.writable().file("missing.json")));
}

TEST_F(HostSettingsTest, ConfigurationKeyNames) {
    const ConfigKeyNames defaults;
    EXPECT_EQ(settings()->getConfigKeys().storeLists, defaults.storeLists);
    EXPECT_EQ(settings()->getConfigKeys().storeChannel, "iap");
    EXPECT_TRUE(settings()->getConfigKeys().editionPackage.empty());

    // `edition` stands beside `config_keys` at the top level, not inside it.
    EXPECT_TRUE(settings()->loadFromText(R"({"config_keys":{"store_lists":["a","b","c","d","e"],)"
                                         R"("store_partner2":"QQ","payment_page":["w","x","y","z"],)"
                                         R"("channels":{"3":"three","agency":"ag"}},)"
                                         R"("edition":{"package":"pkg","product_prefix":"pre"}})"));
    const ConfigKeyNames& k = settings()->getConfigKeys();
    EXPECT_EQ(k.storeLists[4], "e");
    EXPECT_EQ(k.storePartner2, "QQ");
    EXPECT_EQ(k.paymentPage[1], "x");
    // Channel slots do not follow their ids: id 3 lands in channels[1], while channels[0] keeps
    // its default because the document gives no id 1.
    EXPECT_EQ(k.channels[0], "channel_1");
    EXPECT_EQ(k.channels[1], "three");
    EXPECT_EQ(k.agencyChannel, "ag");
    EXPECT_EQ(k.editionPackage + k.editionProductPrefix, "pkgpre");

    // Refused members keep the names in force; the valid ones next to them are taken.
    const struct {
        const char* name;
        const char* text;
    } bad[] = {
        {"four store lists", R"({"config_keys":{"store_lists":["a","b","c","d"]}})"},
        {"an empty name in a list", R"({"config_keys":{"payment_page":["w","","y","z"]}})"},
        {"a number for a name", R"({"config_keys":{"store_partner2":7}})"},
        {"an empty channel name", R"({"config_keys":{"channels":{"1":""}}})"},
        {"channels not an object", R"({"config_keys":{"channels":[]}})"},
        {"config_keys not an object", R"({"config_keys":"x"})"},
        {"edition without its prefix", R"({"edition":{"package":"p2"}})"},
    };
    // There is no reset between these cases, so each one is checked against the names loaded above
    // rather than the defaults. A half-applied list would show up as a changed storeLists[4] or
    // paymentPage[1].
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(settings()->loadFromText(b.text));
        EXPECT_EQ(settings()->getConfigKeys().storeLists[4], "e");
        EXPECT_EQ(settings()->getConfigKeys().paymentPage[1], "x");
        EXPECT_EQ(settings()->getConfigKeys().storePartner2, "QQ");
        EXPECT_EQ(settings()->getConfigKeys().channels[0], "channel_1");
        EXPECT_EQ(settings()->getConfigKeys().editionPackage, "pkg");
    }
    settings()->resetToDefaults();
    EXPECT_EQ(settings()->getConfigKeys().storePartner2, "SC");
}

}  // namespace
