#include "frontend/GameListView.h"

#include <string>

#include "ui/UiCallLog.h"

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
    engine::ui::Button* banner = engine::ui::Button::create();
    banner->setVisible(false);
    addChild(banner);
    btnBanner = banner;
    return true;
}

void GameListView::updateListBet() { ++_updateListBetCount; }

void GameListView::updateMoney(int kind) { UiCallLog::record("GameListView::updateMoney(" + std::to_string(kind) + ")"); }
void GameListView::updatePromotionInfo() { UiCallLog::record("GameListView::updatePromotionInfo()"); }
void GameListView::updateDotRed(int kind) { UiCallLog::record("GameListView::updateDotRed(" + std::to_string(kind) + ")"); }
void GameListView::setTimeGetMoney() { UiCallLog::record("GameListView::setTimeGetMoney()"); }
void GameListView::effectPromotionDay() { UiCallLog::record("GameListView::effectPromotionDay()"); }
void GameListView::initBannerOffer() { UiCallLog::record("GameListView::initBannerOffer()"); }
void GameListView::onPlayNow(engine::Ref*) { UiCallLog::record("GameListView::onPlayNow()"); }
void GameListView::checkBtnBanner() { ++_checkBtnBannerCount; }
void GameListView::onSelectGame(engine::Ref*, int gameId) {
    UiCallLog::record("GameListView::onSelectGame(" + std::to_string(gameId) + ")");
}
