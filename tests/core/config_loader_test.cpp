// The UI text lookup: the downloaded table first, the shipped table for its
// gaps, the missing-key text, and nothing at all without a shipped table.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Drives the UI text lookup by writing shipped tables as asset files and downloaded ones as stored
// strings, loading them, and asking for single keys. Assets, stored texts and the language setting
// must be in place before loadLookupData runs, because CFS answers from the tables loaded last.
// The bracketed marks in the values tell which table gave the answer. The loader and the store are
// singletons, so a test that runs several cases has to clear them itself.
const char* kShippedEn = R"({"ConfigClient":{"ok":"OK [shipped]","cancel":"Cancel","n":"shipped n"}})";
// Holds no "cancel", so a "cancel" found under this language must come from a download.
const char* kShippedMy = R"({"ConfigClient":{"ok":"OK [my]"}})";

class ConfigLoaderTest : public ::testing::Test {
protected:
    // The flags leave a language's file out, for cases that need its shipped table absent.
    void shipAssets(bool en = true, bool my = true) {
        if (en) env.assets().write("config/text_en.json", kShippedEn);
        if (my) env.assets().write("config/text_rodudor.json", kShippedMy);
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    ConfigLoader* loader() { return ConfigLoader::getInstance(); }

    CoreTestEnv env;
};

TEST_F(ConfigLoaderTest, LookupOrder) {
    struct Case {
        const char* name;
        bool shipped;
        const char* downloaded;  // stored "config_text_en"; nullptr: none
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"downloaded table wins", true, R"({"ConfigClient":{"ok":"OK [downloaded]"}})", "ok", "OK [downloaded]"},
        {"shipped table fills a gap", true, R"({"ConfigClient":{"ok":"OK [downloaded]"}})", "cancel", "Cancel"},
        {"missing from both", true, R"({"ConfigClient":{}})", "nope", "Config key: nope is Missing"},
        {"no download: shipped is the main table", true, nullptr, "ok", "OK [shipped]"},
        {"downloaded value not a string", true, R"({"ConfigClient":{"n":7}})", "n", "shipped n"},
        {"downloaded null value", true, R"({"ConfigClient":{"cancel":null}})", "cancel", "Cancel"},
        {"downloaded table not JSON", true, "{not json", "ok", "OK [shipped]"},
        {"no tables at all", false, nullptr, "poker_confirm", ""},
        {"no tables at all, a recovery text is built in", false, nullptr, "ok", "OK"},
        {"no tables at all, the slow-network warning", false, nullptr, "low_network",
         ConfigLoader::builtInText("low_network")},
        {"download without a shipped table, key found", false, R"({"ConfigClient":{"ok":"D"}})", "ok", "D"},
        {"download without a shipped table, key missing", false, R"({"ConfigClient":{"ok":"D"}})", "x", ""},
    };
    // All cases share one fixture, so each starts by clearing the loader, the stored download and
    // the asset. The loader reset matters most: a load that finds nothing usable keeps the earlier
    // tables, and the previous case's texts would answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader()->resetForTests();
        store()->deleteValueForKey("config_text_en");
        engine::FileUtils::getInstance()->removeFile(env.assets().file("config/text_en.json"));
        if (c.shipped) shipAssets(true, false);
        // With nullptr the key stays absent, which is a different case from a stored text that is
        // not a table.
        if (c.downloaded) store()->setStringForKey("config_text_en", c.downloaded);
        loader()->loadLookupData();
        EXPECT_EQ(loader()->CFS(c.key), c.expected);
    }
}

// With nothing downloaded the shipped file serves as the main table as well, so both report loaded
// from the one asset.
TEST_F(ConfigLoaderTest, EnglishWithoutDownloadLoadsTheAssetTwice) {
    shipAssets();
    loader()->loadLookupData();
    EXPECT_TRUE(loader()->getMainTable().isLoaded());
    EXPECT_TRUE(loader()->getShippedTable().isLoaded());
    EXPECT_TRUE(engine::LogSink::getInstance().contains("load text config success!"));
}

TEST_F(ConfigLoaderTest, LanguageSwitchReloadsBothTables) {
    shipAssets();
    store()->setStringForKey("config_text_other", R"({"ConfigClient":{"cancel":"Cancel [my, downloaded]"}})");
    loader()->loadLookupData();
    EXPECT_EQ(loader()->CFS("ok"), "OK [shipped]");

    // The new language is stored and the change flag raised before the reload. "cancel" then comes
    // from the download and "ok" from the shipped file of the same language; had the shipped table
    // not been switched, "ok" would still read "OK [shipped]".
    store()->setIntegerForKey("language_en", 1);
    GamePlayManager::getInstance()->isChangeLanguage = 1;
    loader()->loadLookupData();
    EXPECT_EQ(loader()->CFS("cancel"), "Cancel [my, downloaded]");
    EXPECT_EQ(loader()->CFS("ok"), "OK [my]");
}

TEST_F(ConfigLoaderTest, LanguageDefaultsToTheConfigurationRecord) {
    shipAssets();
    // No "language_en" is stored here, so the language comes from this record.
    GameConfigManager::getInstance()->languageConfig = 1;
    loader()->loadLookupData();
    EXPECT_EQ(loader()->CFS("ok"), "OK [my]");
}

TEST_F(ConfigLoaderTest, BadOrEmptyReloadKeepsTheTables) {
    shipAssets();
    store()->setStringForKey("config_text_en", R"({"ConfigClient":{"ok":"first"}})");
    loader()->loadLookupData();
    ASSERT_EQ(loader()->CFS("ok"), "first");

    engine::LogSink::getInstance().clear();
    // A shipped file exists, yet it does not take over: once a table is loaded, a reload without a
    // download keeps it. Only a first load falls back to the shipped file, as the lookup cases
    // show.
    store()->deleteValueForKey("config_text_en");
    loader()->loadLookupData();
    EXPECT_EQ(loader()->CFS("ok"), "first");
    EXPECT_TRUE(engine::LogSink::getInstance().contains("Content NULL!!!"));

    // Three ways to be no table: the wrong top-level type, the wrong type under "ConfigClient",
    // and text that is not JSON.
    for (const char* bad : {"[]", "{\"ConfigClient\":[]}", "garbage"}) {
        store()->setStringForKey("config_text_en", bad);
        loader()->loadLookupData();
        EXPECT_EQ(loader()->CFS("ok"), "first") << bad;
    }
    // A stored text of the wrong type reads as its text form: not a table.
    store()->setIntegerForKey("config_text_en", 5);
    loader()->loadLookupData();
    EXPECT_EQ(loader()->CFS("ok"), "first");
}

TEST_F(ConfigLoaderTest, ShippedTableThatIsNotJsonCountsAsNotLoaded) {
    env.assets().write("config/text_en.json", "not json at all");
    loader()->loadLookupData();
    EXPECT_FALSE(loader()->getShippedTable().isLoaded());
    // An empty result, not the "is Missing" text, shows that the broken file is treated like an
    // absent one.
    EXPECT_EQ(loader()->CFS("poker_confirm"), "");
    EXPECT_EQ(loader()->CFS("ok"), "OK");  // built in
}

}  // namespace
