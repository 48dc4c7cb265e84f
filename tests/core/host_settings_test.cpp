// The host's settings file: defaults at the loopback address, valid members
// taken, bad ones refused without a crash.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/HostSettings.h"

namespace {

class HostSettingsTest : public ::testing::Test {
protected:
    HostSettings* settings() { return HostSettings::getInstance(); }
    CoreTestEnv env;
};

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
        "tracking_service": "http://10.0.0.5:9000",
        "links_url": "http://10.0.0.5:9000/links.json",
        "game_server": {"ip": "10.0.0.7", "ip_dm": "game.example.test"},
        "game_servers": {"8803": {"ip": "10.0.0.8"}}
    })");
    EXPECT_TRUE(settings()->loadFromFile(env.writable().file("settings.json")));
    const BuiltinHosts& h = settings()->getHosts();
    EXPECT_EQ(h.distributionService, "https://dist.example.test");
    EXPECT_EQ(h.trackingService, "http://10.0.0.5:9000");
    EXPECT_EQ(h.paymentService, "http://127.0.0.1:8080");
    EXPECT_EQ(settings()->getLinksUrl(), "http://10.0.0.5:9000/links.json");
    EXPECT_EQ(h.serverFor(1001).ip, "10.0.0.7");
    EXPECT_EQ(h.serverFor(8803).ip, "10.0.0.8");
    EXPECT_EQ(h.serverFor(8803).ipDm, "game.example.test");
}

TEST_F(HostSettingsTest, BadInputKeepsTheDefaults) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"not an object", "[1]"},
        {"URL without scheme", R"({"tracking_service":"127.0.0.1:80"})"},
        {"URL of the wrong type", R"({"tracking_service":80})"},
        {"bad address", R"({"game_server":{"ip":"1.2.3.4\"; rm"}})"},
        {"server not an object", R"({"game_server":"10.0.0.1"})"},
        {"game id not a number", R"({"game_servers":{"abc":{"ip":"10.0.0.1"}}})"},
        {"servers not an object", R"({"game_servers":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->resetToDefaults();
        EXPECT_FALSE(settings()->loadFromText(c.text));
        EXPECT_EQ(settings()->getHosts().trackingService, "http://127.0.0.1:8080");
        EXPECT_EQ(settings()->getHosts().serverFor(1001).ip, "127.0.0.1");
        EXPECT_TRUE(settings()->getHosts().gameServerByGame.empty());
    }
    EXPECT_FALSE(settings()->loadFromFile(env.writable().file("missing.json")));
}

}  // namespace
