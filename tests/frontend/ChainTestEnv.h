#pragma once
// The configuration download chain against the HTTP fixture server: a fresh
// process's state, the fixture documents served under their paths (with
// "{{BASE}}" turned into the server's address), the host settings pointing
// the links URL at the server, and the app's registration values set. Waits
// for HTTP answers are bounded wall-clock polls while the Director steps.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../messages/DispatchTestEnv.h"
#include "FixtureHttpServer.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "core/BuiltinConfig.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoadingGame.h"
#include "ui/GameUIManager.h"

class ChainEnv {
public:
    // Paths the fixture documents are served under.
    static constexpr const char* kLinks = "/links.json";
    static constexpr const char* kRegister = "/register";
    static constexpr const char* kConfig3 = "/config3";
    static constexpr const char* kStore = "/store.json";
    static constexpr const char* kBenefit = "/benefit.json";
    static constexpr const char* kDt = "/dt.json";
    static constexpr const char* kBl = "/bl.json";
    static constexpr const char* kTextEn = "/text_en.json";
    static constexpr const char* kTextOther = "/text_other.json";

    ChainEnv() {
        EXPECT_TRUE(server.start());
        HostSettings::getInstance()->loadFromText(std::string(R"({"links_url":")") + server.url(kLinks) + "\"}");
        GameConfigManager* c = config();
        c->bundleID = "mm.test.app";
        c->versionCode = "1.2";
        c->deviceId = "dev1";
        GamePlayManager::getInstance()->isLoggingIn = true;  // the watchdog's login stays off the network
        serveFixtures();
    }
    ~ChainEnv() { drain(); }

    static GameConfigManager* config() { return GameConfigManager::getInstance(); }
    static GameUIManager* ui() { return GameUIManager::getInstance(); }
    static engine::KeyValueStore* kv() { return engine::KeyValueStore::getInstance(); }
    engine::testing::Driver& driver() { return dispatch.core().driver(); }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }

    // A fixture document with the server's address filled in.
    std::string doc(const std::string& name) const {
        return server.withBase(testsupport::FixtureHttpServer::readFixture("config/" + name));
    }
    void serveFixtures() {
        server.serve(kLinks, doc("links.json"));
        server.serve(kRegister, doc("reg.json"));
        server.serve(kConfig3, doc("config3.json"));
        server.serve(kStore, doc("config4.json"));
        server.serve(kBenefit, doc("benefit.json"));
        server.serve(kDt, doc("dt.json"));
        server.serve(kBl, doc("bl.json"));
        server.serve(kTextEn, doc("text_en.json"));
        server.serve(kTextOther, doc("text_other.json"));
    }
    // Every path of the chain answers status with an empty body.
    void failEverything(int status) {
        for (const char* path : {kLinks, kRegister, kConfig3, kStore, kBenefit, kDt, kBl, kTextEn, kTextOther})
            server.failWith(path, status);
    }

    // The stored registration values of a device registered as 2701.
    void registered() {
        kv()->setStringForKey("default_bundleID", config()->bundleID);
        kv()->setStringForKey("default_version", config()->versionCode);
        kv()->setIntegerForKey("default_operatorID", LoadingGame::kOperatorId);
        kv()->setStringForKey("default_os", BuiltinConfig::kClientPlatform);
        kv()->setStringForKey("default_publisher", LoadingGame::kPublisher);
        kv()->setStringForKey("default_disId", "2701");
    }

    // The UI shell's start and its 0.1 s step; "loadconfig" as given (true:
    // the chain shows the login screen; false: the stored copies do, first).
    void startShell(bool loadconfig) {
        kv()->setIntegerForKey("count_load_config", 0);
        kv()->setBoolForKey("loadconfig", loadconfig);
        ASSERT_TRUE(ui()->init());
        driver().advance(0.1f);
        ASSERT_NE(ui()->loadingGame, nullptr);
    }
    LoadingGame* loading() const { return GameUIManager::getInstance()->loadingGame; }

    // Steps the Director until no HTTP answer is outstanding (bounded).
    bool settle() {
        engine::network::HttpClient* http = engine::network::HttpClient::getInstance();
        for (int i = 0; i < 1000; ++i) {
            driver().advance(0.05f);
            if (http->getPendingCount() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Lets answers still on their way land before the next test starts.
    void drain() {
        engine::network::HttpClient* http = engine::network::HttpClient::getInstance();
        for (int i = 0; i < 1000 && http->getPendingCount() != 0; ++i) {
            if (!engine::Director::getInstance()->isEnded()) driver().step();
            else engine::MainThreadQueue::getInstance().runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    DispatchEnv dispatch;
    testsupport::FixtureHttpServer server;
};
