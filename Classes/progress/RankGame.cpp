#include "progress/RankGame.h"

#include "ui/UiCallLog.h"

engine::TreePtr<RankGame> RankGame::instance;

RankGame* RankGame::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new RankGame();
    view->_effect = effect;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

bool RankGame::init() {
    if (!engine::Layer::init()) return false;
    setName("RankGame");
    return true;
}

void RankGame::reloadListView() { UiCallLog::record("RankGame::reloadListView()"); }
