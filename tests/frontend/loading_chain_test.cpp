// The download chain against the HTTP fixture server: what is stored, what
// each parser is handed, registration, the built-in switch, "crash", joining
// chains, the periodic and the telemetry reloads, and the home-screen rebuild.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChainTestEnv.h"
#include "platform/StringUtil.h"
#include "core/AppDelegate.h"
#include "core/BuiltinConfig.h"
#include "core/ConfigLoader.h"
#include "engine/scene/TreePtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LoginView.h"
#include "platform/ZRPSocketIO.h"
#include "social/HandleParseNoti.h"
#include "social/SystemMessage.h"
#include "ui/BannerView.h"
#include "ui/BannerViewData.h"
#include "ui/DialogUtil.h"
#include "table/GameView.h"

namespace {

// Keys of every stored document and the fixture each one holds after a good chain.
const struct {
    const char* key;
    const char* fixture;
    const char* path;
} kStored[] = {
    {"config_1", "links.json", ChainEnv::kLinks},       {"config_2", "reg.json", ChainEnv::kRegister},
    {"config_3", "config3.json", ChainEnv::kConfig3},   {"config_4", "config4.json", ChainEnv::kStore},
    {"u_bl", "bl.json", ChainEnv::kBl},                 {"benefit_config", "benefit.json", ChainEnv::kBenefit},
    {"dthuong_config", "dt.json", ChainEnv::kDt},       {"config_text_en", "text_en.json", ChainEnv::kTextEn},
    {"config_text_other", "text_other.json", ChainEnv::kTextOther},
};

// fixture with one more member in front, so a test can tell two copies apart.
std::string revised(const std::string& fixture) { return "{\"rev\":2," + fixture.substr(fixture.find('{') + 1); }

}  // namespace

TEST(LoadingChainTest, FirstStartRegistersThenTheNextStartDoesNot) {
    ChainEnv env;
    env.startShell(true);
    ASSERT_TRUE(env.settle());

    EXPECT_EQ(env.server.hits(ChainEnv::kLinks), 1);
    EXPECT_EQ(env.server.hits(ChainEnv::kRegister), 1);
    EXPECT_EQ(env.server.lastBody(ChainEnv::kRegister),
              R"({"bundleID":"mm.test.app","version":"1.2","operatorID":7000,"os":"Android_engine",)"
              R"("publisher":"lxig_2_86_rzoalrw_qzbhvlhpfkr"})");
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "dis=2701&dev=dev1");
    EXPECT_EQ(env.kv()->getStringForKey("default_disId"), "2701");
    EXPECT_EQ(ChainEnv::config()->disId, "2701");
    for (const auto& s : kStored) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(env.server.hits(s.path), 1);
        EXPECT_EQ(env.kv()->getStringForKey(s.key), env.doc(s.fixture));
    }
    EXPECT_TRUE(ChainEnv::config()->isDownloadingConfig);
    EXPECT_FALSE(env.loading()->chainRunning);
    EXPECT_NE(ChainEnv::ui()->loginView, nullptr);  // "status" true, "umode" 0, "loadconfig" true

    // Same package, version, operator, OS and publisher: no registration.
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kLinks), 2);
    EXPECT_EQ(env.server.hits(ChainEnv::kRegister), 1);
    EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 2);
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "dis=2701&dev=dev1");
    EXPECT_EQ(env.logCount("isRegisterNewDisID = false url_dis_get_update_info"), 1u);

    // A main configuration naming another version makes the next start register again.
    std::string otherVersion = env.doc("config3.json");
    otherVersion.replace(otherVersion.find("\"version\": \"1.2\""), 16, "\"version\": \"9.9\"");
    env.server.serve(ChainEnv::kConfig3, otherVersion);
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kRegister), 2);
}

// Every document answered badly in one way, with good copies stored before:
// nothing is overwritten and every parser works from the stored copy.
TEST(LoadingChainTest, BadAnswersKeepTheStoredCopies) {
    using Lines = std::vector<std::pair<std::string, size_t>>;
    // Six callbacks write the status line: links, main, store, blacklist, benefit, cash-out.
    const struct {
        const char* name;
        std::function<void(testsupport::FixtureHttpServer&, const char* path)> answer;
        Lines logs;
    } rows[] = {
        {"200 with an empty body", [](auto& s, const char* p) { s.failWith(p, 200); },
         {{"Load success data config1 ra null rồi :(", 1}, {"Load success data config3 ra null rồi :(", 1},
          {"load benefit config null", 1}, {"load blacklist config null", 1},
          {"Load success data configtext ra null rồi :(", 2}}},
        {"300", [](auto& s, const char* p) { s.serve(p, R"({"a":1})", 300); },
         {{"Load Fail config3", 1}, {"Response code = 300", 6}}},
        {"404", [](auto& s, const char* p) { s.failWith(p, 404); },
         {{"Load Fail config1 404", 1}, {"Response code = 404", 6}, {"load fail benefit config", 1}}},
        {"500", [](auto& s, const char* p) { s.failWith(p, 500); }, {{"Load Fail config3", 1}, {"Response code = 500", 6}}},
        {"502", [](auto& s, const char* p) { s.failWith(p, 502); },
         {{"Load Fail config4", 1}, {"load fail dt_list config", 1}, {"Load Fail congetConfig_textfig6", 2}}},
        {"not JSON", [](auto& s, const char* p) { s.serve(p, "{\"a\":"); },
         {{"doc config1 error", 1}, {"doc config3 error", 1}, {"data st_list config error", 1},
          {"doc configtext error", 2}}},
        {"array root", [](auto& s, const char* p) { s.serve(p, "[1,2]"); },
         {{"doc config3 error", 1}, {"data benefit config error", 1}, {"data blacklist config error", 1}}},
        {"closed mid-answer", [](auto& s, const char* p) { s.drop(p); }, {{"Load Fail config3", 1}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChainEnv env;
        env.registered();
        for (const auto& s : kStored) env.kv()->setStringForKey(s.key, env.doc(s.fixture));
        for (const auto& s : kStored) row.answer(env.server, s.path);
        // The stored main configuration still points the chain at the server.
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        for (const auto& s : kStored) {
            SCOPED_TRACE(s.key);
            EXPECT_EQ(env.kv()->getStringForKey(s.key), env.doc(s.fixture));
        }
        for (const auto& line : row.logs) EXPECT_EQ(env.logCount(line.first), line.second) << line.first;
        // The parsers saw the stored copies.
        GameConfigManager* c = ChainEnv::config();
        EXPECT_EQ(c->hotline, "0900 111 222");
        EXPECT_EQ(c->ip_list.size(), 3u);
        ASSERT_EQ(c->listCardItem[4].size(), 1u);
        EXPECT_EQ(c->listCardItem[4][0].items.size(), 2u);
        EXPECT_EQ(c->listBenefitItem.size(), 2u);
        EXPECT_EQ(c->listDTData.size(), 1u);
        EXPECT_THAT(c->bl_list, ::testing::ElementsAre("dev-blocked"));
        EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    }
}

TEST(LoadingChainTest, DocumentsOverPlainHttpFromAfarAreRefusedAndTheStoredCopiesKept) {
    // 0.0.0.0 reaches this machine's server, yet it is no loopback address:
    // it stands for any host on the path of a plain-http request.
    for (bool mainFromAfar : {true, false}) {
        SCOPED_TRACE(mainFromAfar ? "the main configuration from afar" : "the documents it names from afar");
        engine::LogSink::getInstance().clear();
        ChainEnv env;
        env.registered();
        for (const auto& s : kStored) env.kv()->setStringForKey(s.key, env.doc(s.fixture));
        const std::string afar = "http://0.0.0.0:" + std::to_string(env.server.port());
        auto fromAfar = [&](const char* fixture) {
            return StringUtil::replaceAll(revised(env.doc(fixture)), env.server.base(), afar);
        };
        for (const auto& s : kStored) env.server.serve(s.path, revised(env.doc(s.fixture)));
        env.server.serve(mainFromAfar ? ChainEnv::kLinks : ChainEnv::kConfig3,
                         fromAfar(mainFromAfar ? "links.json" : "config3.json"));
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_TRUE(engine::LogSink::getInstance().contains("configuration document refused: " + afar));
        if (mainFromAfar) {
            EXPECT_EQ(env.kv()->getStringForKey("config_3"), env.doc("config3.json"));
        } else {
            EXPECT_EQ(env.kv()->getStringForKey("config_3"), fromAfar("config3.json"));
            for (const auto& s : kStored) {
                if (s.path == ChainEnv::kLinks || s.path == ChainEnv::kRegister || s.path == ChainEnv::kConfig3)
                    continue;
                SCOPED_TRACE(s.key);
                EXPECT_EQ(env.kv()->getStringForKey(s.key), env.doc(s.fixture));
            }
        }
        EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
    }
}

TEST(LoadingChainTest, ARedirectFromLoopbackToPlainHttpAfarIsRefusedAndTheStoredCopiesKept) {
    ChainEnv env;
    env.registered();
    // 0.0.0.0 reaches this machine's server, yet it is no loopback address.
    const std::string afar = "http://0.0.0.0:" + std::to_string(env.server.port());
    for (const auto& s : kStored) {
        env.kv()->setStringForKey(s.key, env.doc(s.fixture));
        env.server.serve(std::string(s.path) + "-afar", revised(env.doc(s.fixture)));
        env.server.redirect(s.path, afar + s.path + "-afar");
    }
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_GE(env.logCount("configuration document refused: " + afar), 1u);
    for (const auto& s : kStored) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(env.kv()->getStringForKey(s.key), env.doc(s.fixture));
    }
    EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
}

TEST(LoadingChainTest, AValidAnswerReplacesTheStoredCopyAndIsApplied) {
    ChainEnv env;
    env.registered();
    for (const auto& s : kStored) env.kv()->setStringForKey(s.key, env.doc(s.fixture));
    const std::string fresh = revised(env.doc("config3.json"));
    std::string newHotline = fresh;
    newHotline.replace(newHotline.find("0900 111 222"), 12, "0900 333 444");
    env.server.serve(ChainEnv::kConfig3, newHotline);
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.kv()->getStringForKey("config_3"), newHotline);
    EXPECT_EQ(ChainEnv::config()->hotline, "0900 333 444");
    EXPECT_EQ(env.kv()->getStringForKey("hotline"), "0900 333 444");
}

TEST(LoadingChainTest, LinksWithoutUrlsAndAStoredCopyThatDoesNotParse) {
    ChainEnv env;
    env.registered();
    env.kv()->setStringForKey("config_1", env.doc("links.json"));
    env.server.serve(ChainEnv::kLinks, R"({"screen_name":"","other":1})");
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.kv()->getStringForKey("config_1"), env.doc("links.json"));
    EXPECT_EQ(env.logCount("doc config1 error"), 1u);
    EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 1);  // went on from the stored links

    // Nothing stored that parses: the chain stops before the main configuration.
    ChainEnv bare;
    bare.server.serve(ChainEnv::kLinks, "[]");
    bare.startShell(true);
    ASSERT_TRUE(bare.settle());
    EXPECT_EQ(bare.logCount("handleConfig_1 parse error"), 1u);
    EXPECT_EQ(bare.server.hits(ChainEnv::kConfig3), 0);
    EXPECT_FALSE(bare.loading()->chainRunning);
    EXPECT_EQ(ChainEnv::ui()->loginView, nullptr);
}

TEST(LoadingChainTest, CrashEndsTheAppOnlyForAValidDownloadedMember) {
    {
        ChainEnv env;
        env.registered();
        env.kv()->setStringForKey("config_3", env.doc("config3.json"));
        env.server.serve(ChainEnv::kConfig3, "{\"crash\":1," + env.doc("config3.json").substr(1));
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
        EXPECT_EQ(env.kv()->getStringForKey("config_3"), env.doc("config3.json"));
        EXPECT_EQ(env.server.hits(ChainEnv::kStore), 0);  // nothing handled
    }
    {
        ChainEnv env;
        env.registered();
        const std::string withNull = "{\"crash\":null," + env.doc("config3.json").substr(1);
        env.server.serve(ChainEnv::kConfig3, withNull);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
        EXPECT_EQ(env.kv()->getStringForKey("config_3"), withNull);
        EXPECT_EQ(env.server.hits(ChainEnv::kStore), 1);
    }
    {
        // A stored copy never ends the app.
        ChainEnv env;
        env.kv()->setStringForKey("config_3", "{\"crash\":1," + env.doc("config3.json").substr(1));
        env.startShell(false);
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
        EXPECT_EQ(ChainEnv::config()->hotline, "0900 111 222");
    }
}

TEST(LoadingChainTest, AStoredUpdateNoticeStandsOverTheLoginScreen) {
    ChainEnv env;
    env.registered();
    env.serveFixtures();
    const std::string withNotice =
        R"({"status":true,"umode":2,"umsg":"Update now","uop1":"Go","utar":"https://u",)" + env.doc("config3.json").substr(1);
    env.kv()->setStringForKey("config_3", withNotice);
    env.server.serve(ChainEnv::kConfig3, withNotice);
    env.kv()->setIntegerForKey("LAST_LOGIN_TYPE", 3);
    auto noticesUp = [] {
        int n = 0;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<DialogUtil*>(child)) n += dialog->getMessage() == "Update now" ? 1 : 0;
        return n;
    };
    env.startShell(false);  // the stored copies first: the login screen under the notice
    ASSERT_NE(ChainEnv::ui()->loginView, nullptr);
    EXPECT_EQ(noticesUp(), 1);
    EXPECT_NE(ChainEnv::ui()->dialogUpdate, nullptr);
    EXPECT_EQ(env.logCount("auto login kind"), 0u);
    EXPECT_EQ(env.logCount("auto login held: an update notice stands"), 1u);
    // The downloaded copy brings the same notice: it takes the place of the first.
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(noticesUp(), 1);
    EXPECT_EQ(env.logCount("auto login kind"), 0u);
}

TEST(LoadingChainTest, BuiltinSwitchRestoresTheBuiltInDocuments) {
    const std::string cfOff = R"({"url_dis_register":"","screen_name":"login","url_dis_get_update_info":"x"})";
    {
        // From the home screen (a periodic reload after a login): the login screen replaces it.
        ChainEnv env;
        env.registered();
        for (const auto& s : kStored) env.kv()->setStringForKey(s.key, env.doc(s.fixture));
        env.server.serve(ChainEnv::kLinks, cfOff);
        env.startShell(false);
        ChainEnv::ui()->showGameList();
        ASSERT_NE(ChainEnv::ui()->gameListView, nullptr);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.logCount("CF off"), 1u);
        const auto builtins = BuiltinConfig::documents(HostSettings::getInstance()->getHosts());
        for (size_t i = 0; i < builtins.size(); ++i)
            EXPECT_EQ(env.kv()->getStringForKey(BuiltinConfig::kKeys[i]), builtins[i]) << BuiltinConfig::kKeys[i];
        EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 0);
        EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
        EXPECT_EQ(ChainEnv::ui()->gameListView, nullptr);
        // The built-in main configuration was applied.
        EXPECT_EQ(ChainEnv::config()->listGame.size(), 12u);
        EXPECT_FALSE(env.loading()->chainRunning);
    }
    {
        // With a table open: the table stays until the player leaves it.
        ChainEnv env;
        env.registered();
        for (const auto& s : kStored) env.kv()->setStringForKey(s.key, env.doc(s.fixture));
        env.server.serve(ChainEnv::kLinks, cfOff);
        env.startShell(false);
        ChainEnv::ui()->showGameList();
        GamePlayManager::getInstance()->curGameId = 8802;
        ChainEnv::ui()->showGame();
        auto* table = dynamic_cast<GameView*>(ChainEnv::ui()->gameView.get());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.logCount("CF off"), 1u);
        env.driver().advance(5.f);
        EXPECT_EQ(ChainEnv::ui()->gameView.get(), table);
        EXPECT_NE(table->getParent(), nullptr);
        EXPECT_EQ(ChainEnv::ui()->loginView, nullptr);
        table->leave();
        env.driver().advance(1.1f);
        EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
        EXPECT_EQ(ChainEnv::ui()->gameListView, nullptr);
    }
    {
        // With the login screen up it is not shown again.
        ChainEnv env;
        env.registered();
        env.server.serve(ChainEnv::kLinks, cfOff);
        env.startShell(false);  // the stored copies show the login screen first
        ASSERT_NE(ChainEnv::ui()->loginView, nullptr);
        LoginView* login = ChainEnv::ui()->loginView;
        const size_t shown = env.logCount("====> vao ham show login");
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.logCount("CF off"), 1u);
        EXPECT_EQ(env.logCount("====> vao ham show login"), shown);
        EXPECT_EQ(ChainEnv::ui()->loginView.get(), login);
    }
    {
        // An empty "screen_name": a known device goes on to the main configuration.
        ChainEnv env;
        env.registered();
        std::string links = env.doc("links.json");
        env.server.serve(ChainEnv::kLinks, links);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.logCount("CF off"), 0u);
        EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 1);
    }
}

TEST(LoadingChainTest, UpdateInfoTemplateFilledOnceEach) {
    ChainEnv env;
    env.registered();
    env.server.serve(ChainEnv::kLinks,
                     env.server.withBase(R"({"url_dis_register":"{{BASE}}/register",)"
                                         R"("url_dis_get_update_info":"{{BASE}}/config3?d=%dev_id%&e=%dev_id%"})"));
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kRegister), 0);
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "d=dev1&e=%dev_id%");
    EXPECT_EQ(env.loading()->urlUpdateInfo, env.server.url("/config3?d=dev1&e=%dev_id%"));

    std::string text = "a%x%b%x%";
    EXPECT_TRUE(LoadingGame::replace(text, "%x%", "1"));
    EXPECT_EQ(text, "a1b%x%");
    EXPECT_FALSE(LoadingGame::replace(text, "%y%", "2"));
    EXPECT_EQ(text, "a1b%x%");
}

TEST(LoadingChainTest, FailedRegistrationUsesTheStoredAnswer) {
    ChainEnv env;
    env.kv()->setStringForKey("config_2", R"({"id":"2650"})");
    env.server.failWith(ChainEnv::kRegister, 502);
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.logCount("Load Fail config2"), 1u);
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "dis=2650&dev=dev1");
    // The values were stored before the answer, whatever it was.
    EXPECT_FALSE(env.loading()->isRegisterNewDisID());
}

TEST(LoadingChainTest, TextTablesReloadOnlyTheLanguageInUse) {
    const struct {
        int language;
        const char* path;  // the only text table that answers
        bool reloaded;
    } rows[] = {{0, ChainEnv::kTextEn, true}, {0, ChainEnv::kTextOther, false}, {1, ChainEnv::kTextOther, true},
                {1, ChainEnv::kTextEn, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.language) + row.path);
        ChainEnv env;
        env.registered();
        env.kv()->setIntegerForKey("language_en", row.language);
        env.server.failWith(row.path == std::string(ChainEnv::kTextEn) ? ChainEnv::kTextOther : ChainEnv::kTextEn,
                            404);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_FALSE(env.kv()->getStringForKey(row.path == std::string(ChainEnv::kTextEn) ? "config_text_en"
                                                                                          : "config_text_other")
                         .empty());
        const std::string expected = row.path == std::string(ChainEnv::kTextEn) ? "Log in" : "Enter";
        EXPECT_EQ(ConfigLoader::getInstance()->CFS("login") == expected, row.reloaded);
    }
}

TEST(LoadingChainTest, ASecondDownloadJoinsTheRunningChain) {
    ChainEnv env;
    env.registered();
    env.startShell(true);  // the shell's own download runs
    env.loading()->startLoading(false);
    env.loading()->startLoading(false);
    EXPECT_EQ(env.logCount("config chain already running"), 2u);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kLinks), 1);
    EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 1);
    EXPECT_EQ(env.server.hits(ChainEnv::kStore), 1);
    // Once it has ended, a new one runs.
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kLinks), 2);
}

TEST(LoadingChainTest, PeriodicReloadFollowsTimeLoadcf) {
    const struct {
        const char* value;
        int64_t period;
        int reloads;  // links requests after the first chain, over 2.5 s
    } rows[] = {{"2", 2, 1}, {"-5", 1800, 0}, {"\"x\"", 1800, 0}, {"2.5", 1800, 0}, {"0", 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        ChainEnv env;
        env.registered();
        std::string doc = env.doc("config3.json");
        doc.replace(doc.find("\"time_loadcf\": 1800"), 19, std::string("\"time_loadcf\": ") + row.value);
        env.server.serve(ChainEnv::kConfig3, doc);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(ChainEnv::config()->time_loadcf, row.period);
        ChainEnv::ui()->timeLoadConfig = 0.f;
        const int before = env.server.hits(ChainEnv::kLinks);
        env.driver().advance(2.5f);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.server.hits(ChainEnv::kLinks) - before, row.reloads);
    }
}

TEST(LoadingChainTest, TelemetryGetcfReloadsTheConfiguration) {
    ChainEnv env;
    env.registered();
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    // The behaviour client's own message entry, as its socket delivers it.
    auto* client = reinterpret_cast<ZRPSocketIO::SIOClient*>(&env);
    zrp->sioClient = client;
    zrp->message(client, R"({"event":"getcf"})");
    zrp->sioClient = nullptr;
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.hits(ChainEnv::kLinks), 2);
    EXPECT_EQ(env.server.hits(ChainEnv::kConfig3), 2);
}

TEST(LoadingChainTest, StoreDocumentRebuildsTheHomeScreenOnlyAfterTheTableCloses) {
    ChainEnv env;
    env.registered();
    env.startShell(false);
    ASSERT_TRUE(env.settle());
    GameUIManager* ui = ChainEnv::ui();
    ui->showGameList();
    GameListView* home = ui->gameListView;
    ASSERT_NE(home, nullptr);
    env.driver().advance(1.1f);  // the first chain's rebuild
    home = ui->gameListView;
    ASSERT_NE(home, nullptr);

    GameView* table = env.dispatch.openTable();
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
    EXPECT_TRUE(ChainEnv::config()->isReloadUI);
    EXPECT_EQ(ChainEnv::config()->listCardItem[4].size(), 1u);  // applied at once
    env.driver().advance(3.0f);
    EXPECT_EQ(ui->gameListView.get(), home);  // never while the table is open
    EXPECT_TRUE(ChainEnv::config()->isReloadUI);

    // Cleared when the old home screen leaves the tree (its address may be
    // reused by the rebuilt one, so it is not compared).
    engine::TreePtr<GameListView> oldHome(home);
    table->removeFromParent();
    ASSERT_EQ(ui->gameView, nullptr);
    env.driver().advance(1.05f);
    ASSERT_NE(ui->gameListView, nullptr);
    EXPECT_EQ(oldHome.get(), nullptr);
    EXPECT_FALSE(ChainEnv::config()->isReloadUI);
    // Rebuilt once.
    GameListView* rebuilt = ui->gameListView;
    env.driver().advance(2.0f);
    EXPECT_EQ(ui->gameListView.get(), rebuilt);
}

TEST(LoadingChainTest, TrackingProbeRestartsTheTrackingClientUnless502) {
    for (int status : {200, 502}) {
        SCOPED_TRACE(status);
        ChainEnv env;
        env.registered();
        env.server.serve("/probe", "{}", status);
        std::string doc = env.doc("config3.json");
        doc.insert(1, "\"urlLogGame\":\"" + env.server.url("/probe") + "\",");
        env.server.serve(ChainEnv::kConfig3, doc);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        EXPECT_EQ(env.server.hits("/probe"), 1);
        EXPECT_EQ(env.logCount("Not Response"), status == 502 ? 1u : 0u);
    }
}

TEST(LoadingChainTest, TheRegisteredIdGoesIntoTheUpdateAddressEncoded) {
    ChainEnv env;
    env.server.serve(ChainEnv::kRegister, R"({"id":"27&dev=x/../y#"})");
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "dis=27%26dev%3Dx%2F..%2Fy%23&dev=dev1");
}

TEST(LoadingChainTest, AFirstStartThatReachesNoServerAppliesTheBuiltInCopies) {
    ChainEnv env;
    const std::string base = env.server.base();
    HostSettings::getInstance()->loadFromText(R"({"distribution_service":")" + base + R"(","tracking_service":")" +
                                              base + R"(","payment_service":")" + base + "\"}");
    AppDelegate::seedFirstRunDefaults();
    env.failEverything(502);
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    const auto builtins = BuiltinConfig::documents(HostSettings::getInstance()->getHosts());
    for (size_t i = 0; i < builtins.size(); ++i)
        EXPECT_EQ(env.kv()->getStringForKey(BuiltinConfig::kKeys[i]), builtins[i]) << BuiltinConfig::kKeys[i];
    EXPECT_EQ(env.server.lastQuery(ChainEnv::kConfig3), "");
    EXPECT_EQ(env.server.hits("/getupdateinfo/2700/dev1"), 1);  // the built-in registration answer's id
    EXPECT_EQ(ChainEnv::config()->listGame.size(), 12u);
    EXPECT_NE(ChainEnv::ui()->loginView, nullptr);
}

namespace {

// A home screen under the running UI shell, rebuilt by refreshGame through its
// real delay; returns the rebuilt home (the old one is held until then).
GameListView* rebuildThroughTheDelay(DispatchEnv& env) {
    GameUIManager* ui = GameUIManager::getInstance();
    env.attachShell();
    ui->showGameList();
    engine::RefPtr<GameListView> old(ui->gameListView.get());
    EXPECT_NE(old.get(), nullptr);
    engine::RefPtr<LoadingGame> loading(LoadingGame::create());
    loading->refreshGame();
    EXPECT_TRUE(GameConfigManager::getInstance()->isReloadUI);
    env.core().driver().advance(0.9f);
    EXPECT_EQ(ui->gameListView.get(), old.get());  // not before the second is over
    env.core().driver().advance(0.15f);
    EXPECT_NE(ui->gameListView.get(), old.get());
    EXPECT_FALSE(GameConfigManager::getInstance()->isReloadUI);
    return ui->gameListView;
}

}  // namespace

// The rebuild hides the ticker at once and builds the first pending notice
// (when notices may be shown).
TEST(HomeRebuild, HidesTheTickerAndShowsThePendingNotice) {
    const struct {
        const char* name;
        size_t notices;
        bool isBn;
        size_t built;
    } cases[] = {
        {"no notice", 0, true, 0},
        {"two notices: the first", 2, true, 1},
        {"notices off", 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchEnv env;
        GameConfigManager* config = GameConfigManager::getInstance();
        config->isBn = c.isBn;
        for (size_t i = 0; i < c.notices; ++i) {
            NotiViewData notice;
            notice.id = "n" + std::to_string(i);
            config->listNotiViewData.push_back(notice);
        }
        SystemMessage::getInstance()->isShowing = true;
        ASSERT_NE(rebuildThroughTheDelay(env), nullptr);
        EXPECT_FALSE(SystemMessage::getInstance()->isShowing);
        const auto& built = GameUIManager::getInstance()->listNotiViewShown;
        ASSERT_EQ(built.size(), c.built);
        if (c.built == 0) continue;
        EXPECT_EQ(built[0]->index, 0);
        EXPECT_EQ(built[0]->viewData.id, "n0");
        EXPECT_EQ(built[0]->getName(), "NOTIVIEW");
        EXPECT_EQ(built[0]->getTag(), HandleParseNoti::kTagNotiView);
        EXPECT_TRUE(GameUIManager::getInstance()->isReloadNoti);
    }
}

// The rebuilt home's banner button follows the live check's rule: shown when
// the loaded views number the banner records not yet shown, at least one.
TEST(HomeRebuild, BannerButtonByTheLiveChecksRule) {
    const struct {
        const char* name;
        int views, records, shown;
        bool visible;
    } cases[] = {
        {"no banner", 0, 0, 0, false},
        {"every record loaded", 2, 2, 0, true},
        {"the records not shown loaded", 1, 2, 1, true},
        {"more views than records waiting", 2, 2, 1, false},
        {"one still loading", 1, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchEnv env;
        GameUIManager* ui = GameUIManager::getInstance();
        for (int i = 0; i < c.records; ++i)
            GameConfigManager::getInstance()->listBannerList.push_back(std::make_shared<BannerViewData>());
        for (int i = 0; i < c.views; ++i)
            ui->listBannerView.emplace_back(BannerView::create(std::make_shared<BannerViewData>(), true));
        ui->countBannerCreated = c.records;  // the carousel chain's own count, not the rule's
        ui->countBannerShown = c.shown;
        GameListView* home = rebuildThroughTheDelay(env);
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->btnBanner, nullptr);
        EXPECT_EQ(home->btnBanner->isVisible(), c.visible);
    }
}
