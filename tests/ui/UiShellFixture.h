#pragma once
// The UI shell started on a stepped engine, on top of the service reply test
// environment: the shell's start and 0.1 s step run, no screen is shown yet
// beyond the loading screen, and the reconnect's login stays off the network.

#include <gtest/gtest.h>

#include <string>

#include "../messages/DispatchTestEnv.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/GameUIManager.h"

class UiShellTest : public ::testing::Test {
protected:
    static GameUIManager* ui() { return GameUIManager::getInstance(); }
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }
    engine::testing::Driver& driver() { return env.core().driver(); }

    void SetUp() override { session()->isLoggingIn = true; }

    // The start and its 0.1 s step.
    void startShell() {
        ui()->init();
        driver().advance(0.1f);
    }
    // A table of the game with the local seat holding money.
    Player* openTableWithSeat(int gameId, int64_t money) {
        session()->curGameId = gameId;
        ui()->showGame();
        auto* table = static_cast<GameView*>(ui()->gameView.get());
        Player* seat = Player::create();
        table->addChild(seat->playerView);
        table->addPlayer(seat);
        table->myPlayer = seat;
        seat->money = money;
        return seat;
    }

    DispatchEnv env;
};
