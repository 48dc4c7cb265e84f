#include "frontend/GameListView.h"

GameListView* GameListView::create() {
    auto* screen = new GameListView();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool GameListView::init() {
    if (!engine::Layer::init()) return false;
    setName("gameListView");
    return true;
}

void GameListView::updateListBet() { ++_updateListBetCount; }
