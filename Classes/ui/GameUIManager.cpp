#include "ui/GameUIManager.h"

#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/DELAYEVT.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "frontend/LoadingGame.h"
#include "frontend/LoginView.h"
#include "table/GameView.h"
#include "ui/UiCallLog.h"
#include "messages/SocketSend.h"
#include "platform/MySocketIO.h"
#include "platform/ZRPSocketIO.h"
#if __has_include("network/LoginManager.h")
#include "network/LoginManager.h"
#define VEVI_HAS_LOGIN_MANAGER 1
#endif

namespace {

// Read once when the library loads: the process start reported to telemetry.
const int64_t g_processStartMillis = engine::Clock::nowMillis();

void askLoginReconnect() {
#ifdef VEVI_HAS_LOGIN_MANAGER
    LoginManager::reconnect();
#else
    engine::log("reconnect asked: the login flow is not wired yet");
#endif
}

}  // namespace

GameUIManager* GameUIManager::getInstance() {
    static GameUIManager* instance = new GameUIManager();
    return instance;
}

GameUIManager::GameUIManager() { timeStart = static_cast<uint64_t>(g_processStartMillis); }

void GameUIManager::resetForTests() {
    unscheduleAllCallbacks();
    unscheduleUpdate();
    if (getParent() != nullptr) removeFromParent();
    if (loadingGame != nullptr) loadingGame->release();
    loadingGame = nullptr;
    rootNode = nullptr;
    loginView = nullptr;
    lobbyView = nullptr;
    gameListView = nullptr;
    gameView = nullptr;
    listDialog.clear();
    dialogInvite = nullptr;
    dialogMail = nullptr;
    progressLayer = nullptr;
    timeOutProgress = 20.f;
    timeLoadConfig = 0.f;
    isLoginError = false;
    isJoiningTable = false;
    countNewMessage = 0;
    isShowPopupFirst = true;
    idClickNotification = -1;
    idClickNotificationInApp = -1;
    isReloadNoti = false;
    timeReconnectSIO1 = 0.f;
    timeReconnectSIO = 0.f;
    leavePacketJson.clear();
    sioLoginJson.clear();
    isShowFreeChip = false;
    isShowGiftCode = false;
    giftCode.clear();
    listBannerView.clear();
    listBannerPopup.clear();
    countBannerShown = 0;
    indexBannerList = 0;
    countBannerCreated = 0;
    countBannerFailed = 0;
    resetPopupState();
    _scene = nullptr;
}

bool GameUIManager::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    _scene = engine::Scene::create();
    if (director->getRunningScene() == nullptr) director->runWithScene(_scene);
    else director->replaceScene(_scene);

    if (rootNode != nullptr) {
        rootNode->removeFromParent();
        rootNode = nullptr;
    }
    GamePlayManager::getInstance();
    GameConfigManager::getInstance()->getInfoGame();

    rootNode = engine::Node::create();
    _scene->addChild(rootNode, 10);
    rootNode->setPosition(0.f, 0.f);

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const int starts = store->getIntegerForKey("count_load_config", 0) + 1;
    store->setIntegerForKey("count_load_config", starts);
    if (starts > 1) {
        store->setIntegerForKey("count_load_config", 0);
        store->setBoolForKey("loadconfig", true);
    }

    if (loadingGame != nullptr) loadingGame->release();
    loadingGame = LoadingGame::create();
    if (loadingGame != nullptr) {
        loadingGame->retain();
        rootNode->addChild(loadingGame);
    }

    _scene->scheduleOnce([this](float) { startAfterDelay(); }, 0.1f, "ui_start");
    return true;
}

void GameUIManager::startAfterDelay() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (loadingGame != nullptr) {
        if (!store->getBoolForKey("loadconfig", false)) loadingGame->startLoading(true);
        loadingGame->startLoading(false);
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running != nullptr && getParent() == nullptr) running->addChild(this, 0);
    scheduleUpdate();
    GamePlayManager* session = GamePlayManager::getInstance();
    session->listDelayEvt.emplace_back(0.f);
    schedule([session](float dt) { session->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
}

void GameUIManager::update(float dt) {
    // A dropped telemetry client is restarted after 5 s.
    ZRPSocketIO* behaviour = ZRPSocketIO::getInstance();
    if (!behaviour->getIsConnected() && !behaviour->getIsConnecting()) {
        timeReconnectSIO1 += dt;
        if (timeReconnectSIO1 >= 5.f) {
            timeReconnectSIO1 = 0.f;
            behaviour->startSIO();
        }
    } else {
        timeReconnectSIO1 = 0.f;
    }
    MySocketIO* tracking = MySocketIO::getInstance();
    if (!tracking->isConnected && !tracking->isConnecting) {
        timeReconnectSIO += dt;
        if (timeReconnectSIO >= 5.f) {
            timeReconnectSIO = 0.f;
            tracking->startSIO();
        }
    } else {
        timeReconnectSIO = 0.f;
    }

    // Periodic configuration reload.
    GameConfigManager* config = GameConfigManager::getInstance();
    if (config->time_loadcf != 0) {
        timeLoadConfig += dt;
        if (timeLoadConfig >= static_cast<float>(config->time_loadcf)) {
            timeLoadConfig = 0.f;
            if (loadingGame != nullptr) loadingGame->startLoading(false);
        }
    }
}

void GameUIManager::showLogin() {
    engine::log("====> vao ham show login");
    if (rootNode != nullptr) {
        if (loginView == nullptr) {
            loginView = LoginView::create();
            if (loginView != nullptr) rootNode->addChild(loginView);
        }
        rootNode->removeChildByTag(1709);
    }
    engine::KeyValueStore::getInstance()->setBoolForKey("sio_fromlogin", true);
    clearAllPopup();
    if (gameListView != nullptr) {
        gameListView->removeFromParent();
        gameListView = nullptr;
    }
    if (gameView != nullptr) {
        gameView->removeFromParent();
        gameView = nullptr;
    }
}

void GameUIManager::showGameList() {
    if (gameListView != nullptr) {
        gameListView->removeFromParent();
        gameListView = nullptr;
    }
    if (rootNode != nullptr) {
        gameListView = GameListView::create();
        if (gameListView != nullptr) {
            gameListView->setName("gameListView");
            rootNode->addChild(gameListView);
        }
    }
    if (loginView != nullptr) {
        loginView->removeFromParent();
        loginView = nullptr;
    }
    clearAllPopup();
}

void GameUIManager::showGame() {
    if (gameListView != nullptr) gameListView->setVisible(false);
    if (gameView != nullptr) {
        gameView->removeFromParent();
        gameView = nullptr;
    }
    GamePlayManager* session = GamePlayManager::getInstance();
    // Each game's own table screen takes this place once its table exists.
    GameView* table = GameView::create();
    if (table != nullptr && rootNode != nullptr) {
        rootNode->addChild(table);
        gameView = table;
    }
    session->setCurView(session->curGameId);
}

void GameUIManager::reconnectGame() {
    GamePlayManager* session = GamePlayManager::getInstance();
    if (session->isUserLogout) return;
    if (loginView != nullptr) {
        if (isLoginError) return;
        askLoginReconnect();
        return;
    }
    clearAllPopup();
    if (rootNode != nullptr) rootNode->removeAllChildren();
    for (auto& dialog : listDialog)
        if (dialog->getParent() != nullptr) dialog->removeFromParent();
    listDialog.clear();
    gameListView = nullptr;
    gameView = nullptr;
    lobbyView = nullptr;
    session->isReconnected = true;
    showLogin();
    askLoginReconnect();
}

void GameUIManager::forceLogOut(std::string message) { showConfirmDialog(message, false); }

void GameUIManager::showConfirmDialog(std::string message, bool high) {
    if (message.empty()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    DialogUtil* dialog = DialogUtil::create();
    if (dialog == nullptr) return;
    dialog->setMessage(message);
    dialog->setType(0, ConfigLoader::getInstance()->CFS("poker_confirm"), "", "");
    scene->addChild(dialog, high ? kZDialogHigh : kZDialog);
    listDialog.emplace_back(dialog);
}

DialogUtil* GameUIManager::showWarningDialog(std::string message, std::string firstText,
                                             std::function<void()> firstAction, DIALOG_TYPE type,
                                             std::string secondText, std::function<void()> secondAction,
                                             std::string thirdText, std::function<void()> thirdAction, int tag) {
    if (message.empty()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    DialogUtil* dialog = DialogUtil::create();
    if (dialog == nullptr) return nullptr;
    dialog->setMessage(message);
    dialog->setType(type, firstText, secondText, thirdText);
    dialog->setCallBack1(std::move(firstAction));
    dialog->setCallBack2(std::move(secondAction));
    dialog->setCallBack3(std::move(thirdAction));
    scene->addChild(dialog, kZDialog, tag);
    listDialog.emplace_back(dialog);
    return dialog;
}

void GameUIManager::onPushLocalNotification() {
    // The notices of a trip to the background come with the local
    // notifications of the UI shell.
}

void GameUIManager::onClickNotification(std::string kind, std::string giftCode, bool openNow) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (kind == "FREECHIP") {
        idClickNotification = 1;
        store->setIntegerForKey("idClickNotification", 1);
    } else if (kind == "GIFTCODE") {
        if (!giftCode.empty()) store->setStringForKey("giftcodenoti", giftCode);
        idClickNotification = 2;
        store->setIntegerForKey("idClickNotification", 2);
    } else {
        return;
    }
    // Acting at once (automatic login, the free-chip and gift-code popups)
    // comes with the login and home screens; the Java side never asks for it.
    (void)openNow;
}

void GameUIManager::showResultShareFB(int result) {
    if (result == 1) SocketSend::sendShareScreenshotSuccess();
}

void GameUIManager::showResultVerifyNumber(std::string phone) {
    if (phone.empty() || phone == "error") {
        showConfirmDialog(ConfigLoader::getInstance()->CFS("txt_verify_error"), false);
        return;
    }
    // The mission popup, when open, is closed here once it exists.
    SocketSend::sendUAG();
    SocketSend::sendVerifyNumber(phone, "");
    GameConfigManager::getInstance()->phoneNumber = phone;
}
