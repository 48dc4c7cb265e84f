#include "frontend/LoginView.h"

#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "ui/UiCallLog.h"

LoginView* LoginView::create() {
    auto* screen = new LoginView();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool LoginView::init() {
    if (!engine::Layer::init()) return false;
    setName("loginView");
    GamePlayManager::getInstance()->isLogin = false;
    DataPopupManager::getInstance()->clearAllData();
    ConfigLoader::getInstance()->loadLookupData();
    GameConfigManager::getInstance()->isLoginViewShown = true;
    return true;
}

void LoginView::autoLoginNoti() { UiCallLog::record("LoginView::autoLoginNoti()"); }
