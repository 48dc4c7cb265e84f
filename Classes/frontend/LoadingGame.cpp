#include "frontend/LoadingGame.h"

#include "core/GameConfigManager.h"
#include "engine/base/Log.h"

LoadingGame* LoadingGame::create() {
    auto* screen = new LoadingGame();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool LoadingGame::init() {
    if (!engine::Layer::init()) return false;
    setName("loadingGame");
    return true;
}

void LoadingGame::startLoading(bool fromStoredCopies) {
    GameConfigManager::getInstance()->isDownloadingConfig = !fromStoredCopies;
    engine::log("startLoading %s", fromStoredCopies ? "stored copies" : "download");
}
