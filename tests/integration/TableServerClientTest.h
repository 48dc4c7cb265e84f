#pragma once
// The client against the local table server: the server runs on its own
// thread with one game script, on the test's game clock, and the login port
// points at it. Game time and the server's clock move together in
// stepUntil; every wait is a bounded poll while the Director steps. The
// client reads its texts from the server's own text document, so a key the
// document lacks shows as "Config key: <key> is Missing" (missingTexts).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ClientFlowTest.h"
#include "TableServer.h"
#include "core/ConfigLoader.h"
#include "engine/testing/Driver.h"

template <class Script>
class TableServerClientTest : public ClientFlowTest {
protected:
    void TearDown() override {
        stop.store(true);
        if (thread.joinable()) thread.join();
        ClientFlowTest::TearDown();
    }

    // Starts the server with owned as the script of gameId, the player "ann"
    // holding money.
    void startServer(int32_t gameId, std::unique_ptr<Script> owned, int64_t money = 200000) {
        std::ifstream document(std::string(VEVI_TABLE_SERVER_DOCS) + "/text_en.json");
        std::stringstream text;
        text << document.rdbuf();
        ASSERT_FALSE(text.str().empty());
        env->assets().write("config/text_en.json", text.str());
        ConfigLoader::getInstance()->loadLookupData();
        tableserver::Options options;
        options.docsDir = VEVI_TABLE_SERVER_DOCS;
        options.playerName = "ann";
        options.money = money;
        options.log = [](const std::string&) {};
        options.clock = [this] { return gameMillis.load(); };
        tables = std::make_unique<tableserver::TableServer>(options);
        ASSERT_TRUE(tables->start());
        script = owned.get();
        tables->setGameScript(gameId, std::move(owned));
        LoginManager::serverPort = tables->gamePort();
        thread = std::thread([this] { tables->runGame(stop); });
    }

    // Game time and the server's clock move together, 50 ms a step; the short
    // sleep lets the server's thread keep up.
    template <class Done>
    bool stepUntil(Done done, int maxSteps) {
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            env->driver().advance(0.05f);
            gameMillis.fetch_add(50);
            std::this_thread::sleep_for(std::chrono::milliseconds(stepSleepMs));
        }
        return done();
    }
    template <class Done>
    bool stepUntil(Done done) {
        return stepUntil(done, stepLimit);
    }

    static bool shown(engine::Node* node) {
        for (engine::Node* n = node; n != nullptr; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr && node->isRunning();
    }

    // Every text in the scene that names a key the text document lacks.
    std::vector<std::string> missingTexts() const {
        std::vector<std::string> found;
        std::vector<engine::Node*> open{scene};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            std::string text;
            if (engine::testing::Driver::textOf(node, text) && text.find("Config key: ") != std::string::npos)
                found.push_back(text);
            for (engine::Node* child : node->getChildren()) open.push_back(child);
        }
        return found;
    }

    std::unique_ptr<tableserver::TableServer> tables;
    Script* script = nullptr;
    std::atomic<int64_t> gameMillis{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    // stepUntil's default step count and its sleep per step.
    int stepLimit = 1200;
    int stepSleepMs = 3;
};
