#pragma once
// The client against the local table server: the server runs on its own
// thread with one game script, on the test's game clock, and the login port
// points at it. Game time and the server's clock move together in
// stepUntil; every wait is a bounded poll while the Director steps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "ClientFlowTest.h"
#include "TableServer.h"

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

    std::unique_ptr<tableserver::TableServer> tables;
    Script* script = nullptr;
    std::atomic<int64_t> gameMillis{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    // stepUntil's default step count and its sleep per step.
    int stepLimit = 1200;
    int stepSleepMs = 3;
};
