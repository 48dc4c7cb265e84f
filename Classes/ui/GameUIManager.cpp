/*
 * Swaps the login, home and table screens under one root node and watches the connection behind
 * them. init builds the scene and the loading screen; 0.1 s later startAfterDelay puts this layer
 * on the scene and starts update. As long as neither the login screen nor the spinner is up,
 * update adds up the time without packets, and checkReconnect answers it with a slow mark, an
 * icon, a toast or reconnectGame. That call returns to the login screen, where the watch rests and
 * stepReconnectRetry drives the further tries until a login is answered.
 */
#include "ui/GameUIManager.h"

#include <cstdio>
#include <map>

#include "core/ConfigLoader.h"
#include "core/DELAYEVT.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "frontend/LoadingGame.h"
#include "frontend/LobbyView.h"
#include "frontend/LoginView.h"
#include "games/bohn/BohnGameView.h"
#include "games/boogyi/BoogyiView.h"
#include "games/binh/BinhGameView.h"
#include "games/vevi2/Vevi2View.h"
#include "games/show/ShowView.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/pokdeng/PokdengView.h"
#include "games/baucua/BauCuaView.h"
#include "games/rummy/RummyGameView.h"
#include "games/slot/SlotView.h"
#include "messages/MailData.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "platform/MySocketIO.h"
#include "platform/TrackingManager.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"
#include "progress/DataFreeChip.h"
#include "progress/MissionView.h"
#include "progress/ProfileView.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/rules/MoneyMath.h"
#include "ui/LocalNotiPlanner.h"
#include "ui/ProgressLayer.h"
#include "ui/ReconnectWatchdog.h"
#include "wallet/DTView.h"
#include "wallet/NTView.h"

namespace {

// Read once when the library loads: the process start reported to telemetry.
const int64_t g_processStartMillis = engine::Clock::nowMillis();

// False when there is no host to try.
bool askLoginReconnect() {
    // Connecting to no host would only fail; the login screen stays for a
    // login by hand.
    if (GamePlayManager::getInstance()->curGameIp.empty()) {
        engine::log("reconnect: no game server known, staying on the login screen");
        return false;
    }
    // True means only that a login was asked for; its outcome reaches the retry steps later,
    // through onLoginAnswered or a link that is down.
    LoginManager::reconnect();
    return true;
}

// Closes the link and empties the request queue, so that nothing queued for the failed try is left
// for the next. isLoggingIn must fall too, or startReconnectTries would take the dead login for
// one still under way.
void endFailedTry() {
    Socket* socket = Socket::getInstance();
    if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
    socket->emptyRequestQueue();
    GamePlayManager::getInstance()->isLoggingIn = false;
}

// showNetworkIcon looks its frames up by name in this cache, so the sheets are loaded before a
// scene is built, and again after a test reset.
void loadSpriteSheets() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("animation/network/network.plist");
    frames->addSpriteFramesWithFile("animation/load/ic.plist");
    frames->addSpriteFramesWithFile("img/card/sprites.plist");
}

// The table screen of each game id.
using TableFactory = engine::Node* (*)();

// A captureless lambda per game casts its view to Node, so the creators fit one function type.
// showGame treats an id that is not listed here as a game without a table, so a new game needs its
// entry.
const std::map<int, TableFactory>& tableScreens() {
    static const std::map<int, TableFactory> screens = {
        {1001, [] { return static_cast<engine::Node*>(Vevi2View::create()); }},
        {1004, [] { return static_cast<engine::Node*>(VeviPlusGameView::create()); }},
        {8044, [] { return static_cast<engine::Node*>(BinhGameView::create()); }},
        {8802, [] { return static_cast<engine::Node*>(PokdengView::create()); }},
        {8803, [] { return static_cast<engine::Node*>(BauCuaView::create()); }},
        {8807, [] { return static_cast<engine::Node*>(BohnGameView::create()); }},
        {8808, [] { return static_cast<engine::Node*>(ShowView::create()); }},
        {8810, [] { return static_cast<engine::Node*>(BoogyiView::create()); }},
        {8818, [] { return static_cast<engine::Node*>(SlotView::create()); }},
        {8819, [] { return static_cast<engine::Node*>(RummyGameView::create()); }},
    };
    return screens;
}

// The looping network icon near the top right corner, over a tinted board.
void showNetworkIcon(engine::Scene* scene) {
    // checkReconnect may call this on every frame of its window; the tag keeps the scene to one
    // icon and is also how the icon is removed.
    if (scene == nullptr || scene->getChildByTag(GameUIManager::kTagNetworkIcon) != nullptr) return;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("network/network_0.png");
    if (icon == nullptr) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "network/network_%i.png", i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    // Four frames of 0.8 s make one round of 3.2 s.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, 0.8f);
    animation->setRestoreOriginalFrame(true);
    icon->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = icon->getContentSize();
    // The centre is 0.7 of the icon's size from the edges, which leaves a gap of 0.2: 20 units for
    // an icon 100 wide.
    icon->setPosition(visible.width - 0.7f * size.width, visible.height - 0.7f * size.height);
    if (engine::Scale9Sprite* board = engine::Scale9Sprite::create("img/common/tip_board.png")) {
        board->setContentSize(engine::Size(100.f, 100.f));
        board->setPosition(size.width / 2.f, size.height / 2.f);
        board->setColor(engine::Color3B(153, 102, 102));
        // The negative order draws the board behind its own parent, the icon.
        icon->addChild(board, -1);
    }
    scene->addChild(icon, GameUIManager::kZNetworkIcon, GameUIManager::kTagNetworkIcon);
}

}  // namespace

// Made on the first call and never deleted. The reference from new is kept, so a scene that drops
// this layer does not free it.
GameUIManager* GameUIManager::getInstance() {
    static GameUIManager* instance = new GameUIManager();
    return instance;
}

int32_t GameUIManager::countLocalNoti = 0;

GameUIManager::GameUIManager() {
    // The time the library was loaded, not the time of the first getInstance call.
    timeStart = static_cast<uint64_t>(g_processStartMillis);
    loadSpriteSheets();
}

// Stops the timers first, so that no callback runs on half-cleared state, then puts the fields
// back to their starting values. loadingGame is released here because init retains it. A field
// added to the class needs its line here, or its value leaks from one test into the next.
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
    dialogUpdate = nullptr;
    progressLayer = nullptr;
    reconnectRetry.stop();
    lastNetworkCheck = -1.f;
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
    timeChangeServer = 0.f;
    isGameSelected = false;
    isRenameInvited = false;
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
    countLocalNoti = 0;
    resetMediaState();
    resetPopupState();
    _scene = nullptr;
    loadSpriteSheets();
}

bool GameUIManager::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    _scene = engine::Scene::create();
    // A first scene has to be started; once one is running, the new scene takes its place.
    if (director->getRunningScene() == nullptr)
        director->runWithScene(_scene);
    else
        director->replaceScene(_scene);

    // On a repeated init the old root goes with its screens before a new one is made.
    if (rootNode != nullptr) {
        rootNode->removeFromParent();
        rootNode = nullptr;
    }
    GamePlayManager::getInstance();
    GameConfigManager::getInstance()->getInfoGame();

    rootNode = engine::Node::create();
    // Order 10 keeps the screens above this layer, which startAfterDelay adds at 0.
    _scene->addChild(rootNode, 10);
    rootNode->setPosition(0.f, 0.f);

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Counts starts in the store: the first leaves 1, the second reaches 2, sets loadconfig and
    // puts the count back to 0. startAfterDelay reads that flag to choose its loads.
    const int starts = store->getIntegerForKey("count_load_config", 0) + 1;
    store->setIntegerForKey("count_load_config", starts);
    if (starts > 1) {
        store->setIntegerForKey("count_load_config", 0);
        store->setBoolForKey("loadconfig", true);
    }

    if (loadingGame != nullptr) loadingGame->release();
    loadingGame = LoadingGame::create();
    if (loadingGame != nullptr) {
        // This reference outlives the loading screen's place in the tree: reconnectGame empties
        // rootNode, yet update still calls startLoading on it for the periodic reload.
        loadingGame->retain();
        rootNode->addChild(loadingGame);
    }

    // The timer hangs on the scene because this layer joins it only in startAfterDelay.
    _scene->scheduleOnce([this](float) { startAfterDelay(); }, 0.1f, "ui_start");
    return true;
}

void GameUIManager::startAfterDelay() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (loadingGame != nullptr) {
        // Until loadconfig is set, the load with true goes ahead of the usual one with false.
        if (!store->getBoolForKey("loadconfig", false)) loadingGame->startLoading(true);
        loadingGame->startLoading(false);
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The parent test keeps a later init from adding the layer a second time.
    if (running != nullptr && getParent() == nullptr) running->addChild(this, 0);
    scheduleUpdate();
    GamePlayManager* session = GamePlayManager::getInstance();
    session->listDelayEvt.emplace_back(0.f);
    // The session gets its own 0.1 s tick, apart from the per-frame update.
    schedule([session](float dt) { session->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
}

// Climbs to the topmost parent and compares it with the running scene. A node in a detached
// branch, or in a scene that has been replaced, ends at another top and counts as off screen.
bool GameUIManager::isOnScreen(const engine::Node* node) {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (node == nullptr || running == nullptr) return false;
    while (node->getParent() != nullptr) node = node->getParent();
    return node == running;
}

void GameUIManager::update(float dt) {
    dropAvatarsOffScreen();
    dropDialogsOffScreen();
    dropSettledBannerViews();

    // A dropped telemetry client is restarted after 5 s.
    ZRPSocketIO* behaviour = ZRPSocketIO::getInstance();
    if (!behaviour->getIsConnected() && !behaviour->getIsConnecting()) {
        // Time adds up only while the client is neither connected nor connecting. Either state
        // sets it back to zero, so a new drop waits the full 5 s.
        timeReconnectSIO1 += dt;
        if (timeReconnectSIO1 >= 5.f) {
            timeReconnectSIO1 = 0.f;
            behaviour->startSIO();
        }
    } else {
        timeReconnectSIO1 = 0.f;
    }
    MySocketIO* tracking = MySocketIO::getInstance();
    // The second client follows the same rule with its own timer, so one being connected does not
    // delay the restart of the other.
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
    // A period of 0 switches the reload off.
    if (config->time_loadcf != 0) {
        timeLoadConfig += dt;
        if (timeLoadConfig >= static_cast<float>(config->time_loadcf)) {
            timeLoadConfig = 0.f;
            if (loadingGame != nullptr) loadingGame->startLoading(false);
        }
    }

    // A notification tapped while the app was away.
    if (idClickNotificationInApp == 1 || idClickNotificationInApp == 2) {
        const int kind = idClickNotificationInApp;
        // Cleared before the call, or the same tap would be opened again on the next frame.
        idClickNotificationInApp = -1;
        openTappedNotification(kind);
    }

    GamePlayManager* session = GamePlayManager::getInstance();
    // A server switch that has not logged in on the new host in time has
    // failed: the watchdog judges the connection again.
    if (session->isChangeServer) {
        // checkReconnect does nothing during a switch, so without this limit a switch that hangs
        // would leave a dead link unnoticed.
        timeChangeServer += dt;
        if (timeChangeServer >= kChangeServerWait) {
            engine::log("server switch not done after %.0f s; watching the connection again",
                        static_cast<double>(kChangeServerWait));
            session->isChangeServer = false;
            timeChangeServer = 0.f;
        }
    } else {
        timeChangeServer = 0.f;
    }
    // Must stay ahead of the returns below: the tries run while the login screen is up, which is
    // just when the packet watch is off.
    stepReconnectRetry(dt);
    // A negative time means the watch is off, as the Reconnect case of checkReconnect leaves it.
    if (session->timeWithoutPing.load(std::memory_order_relaxed) < 0.f) return;
    // Time behind the login screen or the spinner is not counted, so it cannot set off a reconnect
    // by itself.
    if (progressLayer != nullptr || loginView != nullptr) return;
    session->addTimeWithoutPing(dt);
    checkReconnect();
}

// On the login screen the tap becomes a login, and idClickNotification is kept. It is also kept
// when there is no home screen to open a popup on; it is cleared only after a popup was asked for.
// Kind 1 opens the free chip popup, another kind the join popup with the stored gift code.
void GameUIManager::openTappedNotification(int kind) {
    if (loginView != nullptr) {
        loginView->autoLoginNoti();
        return;
    }
    if (gameListView == nullptr) return;
    if (kind == 1)
        addPopupFreeChip();
    else
        addPopupJoinTable(1, engine::KeyValueStore::getInstance()->getStringForKey("giftcodenoti", ""));
    idClickNotification = -1;
}

void GameUIManager::checkReconnect() {
    GamePlayManager* session = GamePlayManager::getInstance();
    // A server switch logs out and in again by itself; a failure report waits.
    if (session->isChangeServer) return;
    // A failed read is a lost connection whatever packet came after it.
    const bool failed = session->takeReadFailure();
    // The failure overwrites the counted time, so one choice of window serves both a silent link
    // and a broken one.
    if (failed) session->timeWithoutPing.store(GamePlayManager::kNoPacketAfterReadFailure, std::memory_order_relaxed);
    const float seconds = session->timeWithoutPing.load(std::memory_order_relaxed);
    const ReconnectWatchdog::Window window = ReconnectWatchdog::windowFor(seconds);
    if (window == ReconnectWatchdog::Window::Reconnect && Socket::getInstance()->responseQueueSize() > 0) {
        // The frames read before the link went are handled first: a forced
        // logout among them ends the session instead of a new login.
        if (failed) session->reportReadFailure();
        return;
    }
    // -1 stands for no check yet. Leaving the Toast window restores it, so the next stay there
    // checks the network at once.
    if (window != ReconnectWatchdog::Window::Toast) lastNetworkCheck = -1.f;
    switch (window) {
        case ReconnectWatchdog::Window::None:
            break;
        case ReconnectWatchdog::Window::Slow:
            session->isSlowNetwork = true;
            break;
        case ReconnectWatchdog::Window::NetworkIcon:
            showNetworkIcon(engine::Director::getInstance()->getRunningScene());
            break;
        case ReconnectWatchdog::Window::Toast:
            // Checks on the first frame of the window, again after each full interval, and also
            // when the time is smaller than at the last check, which means the count has started
            // over.
            if (lastNetworkCheck < 0.f || seconds < lastNetworkCheck ||
                seconds - lastNetworkCheck >= ReconnectWatchdog::kNetworkCheckInterval) {
                lastNetworkCheck = seconds;
                GameConfigManager::getInstance()->checkInternetConnection();
            }
            if (session->isSlowNetwork) showToast(ConfigLoader::getInstance()->CFS("reconnecting"));
            break;
        case ReconnectWatchdog::Window::Reconnect: {
            engine::log("time wihout ping3 %f", static_cast<double>(seconds));
            reconnectGame();
            // Switches the watch off. reconnectGame can return without doing anything, as for a
            // player who logged out, and the same window would otherwise call it again on the next
            // frame.
            session->timeWithoutPing.store(-1.f, std::memory_order_relaxed);
            // The icon is a child of the scene and not of rootNode, so clearing the screens does
            // not take it away.
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                if (scene->getChildByTag(kTagNetworkIcon) != nullptr) scene->removeChildByTag(kTagNetworkIcon);
            break;
        }
    }
}

void GameUIManager::showLogin() {
    engine::log("====> vao ham show login");
    // Back on the login screen no server switch is under way any more, and
    // the next login's home screen starts afresh.
    GamePlayManager::getInstance()->isChangeServer = false;
    isGameSelected = false;
    isRenameInvited = false;
    if (rootNode != nullptr) {
        // A login screen that is already up is kept, so a repeated call does not discard it.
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
    // The home screen is built anew on each call, not reused.
    if (gameListView != nullptr) {
        gameListView->removeFromParent();
        gameListView = nullptr;
    }
    if (rootNode != nullptr) {
        gameListView = GameListView::create();
        if (gameListView != nullptr) {
            // showGame finds the home screen by this name to hide it or show it again.
            gameListView->setName("gameListView");
            rootNode->addChild(gameListView);
        }
    }
    // With loginView null, update counts the time without packets again.
    if (loginView != nullptr) {
        loginView->removeFromParent();
        loginView = nullptr;
    }
    clearAllPopup();
}

// Looks up the table of the current game id and puts it in place of the one before. The home
// screen is only hidden behind it, not removed, which is why the branch for an unknown id can
// simply make it visible again.
void GameUIManager::showGame() {
    GamePlayManager* session = GamePlayManager::getInstance();
    const int gameId = session->curGameId;
    engine::Node* home = rootNode != nullptr ? rootNode->getChildByName("gameListView") : nullptr;
    const auto screen = tableScreens().find(gameId);
    if (screen == tableScreens().end()) {
        engine::log("CREATE VIEW GAME DI NHE_---------KO CON LAU MOI VAO DC ");
        // No table to show: the player stays on the home screen and the
        // server is told the table was left.
        if (home != nullptr) home->setVisible(true);
        SocketSend::sendBackGame();
        return;
    }
    if (home != nullptr) home->setVisible(false);
    if (gameView != nullptr) {
        gameView->removeFromParent();
        gameView = nullptr;
    }
    engine::Node* table = screen->second();
    if (table != nullptr && rootNode != nullptr) {
        rootNode->addChild(table);
        gameView = table;
    }
    session->setCurView(gameId);
    TrackingManager::SendTracking(JoinTable_, "");
}

// The open views are told to refresh themselves; delta matters only for the player's seat at a
// table. That seat adds it to its own amount, so 500 with a delta of -200 becomes 300, and a
// change passed in twice would count twice.
void GameUIManager::updateMoney(long long delta) {
    if (gameListView != nullptr) gameListView->updateMoney(0);
    if (lobbyView != nullptr) lobbyView->updateMoney();
    if (ProfileView::instance != nullptr) ProfileView::instance->updateMoney();
    if (DTView::instance != nullptr) DTView::instance->updateMoney();
    if (NTView::instance != nullptr) NTView::instance->updateMoneyNT();
    if (MissionView::instance != nullptr) MissionView::instance->updateMoney();
    if (gameView == nullptr) return;
    GamePlayManager* session = GamePlayManager::getInstance();
    const int gameId = session->curGameId;
    // The slot machine's money box follows the balance.
    if (gameId == 8818)
        if (auto* slot = dynamic_cast<SlotView*>(gameView.get())) slot->showBalance();
    // Show, Boogyi, Vevi2 and Binh keep the seat money their messages set.
    if (gameId == 8808 || gameId == 8810 || gameId == 1001 || gameId == 8044) return;
    // gameView is a plain Node. A screen that is not a GameView, or one without the player's seat,
    // ends here.
    auto* table = dynamic_cast<GameView*>(gameView.get());
    if (table == nullptr || table->myPlayer == nullptr) return;
    Player* seat = table->myPlayer;
    seat->updateMoney(money::addSaturated(seat->money, delta), false);
    seat->vip = session->user->vip;
    seat->updateVip();
}

// Does nothing for a player who logged out. With the login screen already up it keeps the screens
// and just starts the tries, unless a login error is showing. Otherwise it tears down all screens,
// goes back to the login screen and starts the tries there.
void GameUIManager::reconnectGame() {
    GamePlayManager* session = GamePlayManager::getInstance();
    // A reconnect ends a server switch, also one whose login failed.
    session->isChangeServer = false;
    if (session->isUserLogout) return;
    if (loginView != nullptr) {
        if (isLoginError) return;
        startReconnectTries();
        return;
    }
    engine::log("vao reconnnect ne");
    clearAllPopup();
    if (rootNode != nullptr) rootNode->removeAllChildren();
    // The dialogs stay on the scene until they close; only the list lets go.
    listDialog.clear();
    dialogInvite = nullptr;
    loginView = nullptr;
    lobbyView = nullptr;
    // The screens left the tree with removeAllChildren; with these pointers cleared, showLogin
    // finds no old screen to remove.
    gameView = nullptr;
    gameListView = nullptr;
    session->isReconnected = true;
    showLogin();
    startReconnectTries();
}

// The first try at once, or the login already under way counts as it (its
// answer, if one comes, settles the tries; a login answer handler that
// reconnects is such a case, and shows no spinner of its own).
void GameUIManager::startReconnectTries() {
    // Read before asking, since the reconnect call may set the flag itself.
    const bool underWay = GamePlayManager::getInstance()->isLoggingIn;
    if (!askLoginReconnect()) {
        reconnectRetry.stop();
        return;
    }
    // Stop and start together begin a new series even when one was still running.
    reconnectRetry.stop();
    reconnectRetry.start();
    if (underWay) return;
    if (ProgressLayer* spinner = progressLayer) spinner->setMessage(ConfigLoader::getInstance()->CFS("reconnecting"));
}

void GameUIManager::stopReconnectRetry() { reconnectRetry.stop(); }

// Takes no result: whatever the answer was, the tries end here, and a refused login is not
// repeated by the timer.
void GameUIManager::onLoginAnswered() {
    if (reconnectRetry.isActive()) engine::log("reconnect: login answered");
    reconnectRetry.stop();
}

void GameUIManager::stepReconnectRetry(float dt) {
    if (!reconnectRetry.isActive()) return;
    GamePlayManager* session = GamePlayManager::getInstance();
    // A logout or a login error on the login screen ends the tries for good, where a failed link
    // only leads to the next one.
    if (session->isUserLogout || (loginView != nullptr && isLoginError)) {
        reconnectRetry.stop();
        return;
    }
    // In the background nothing is tried; the tries go on on return.
    if (Socket::getDidEnterBackground()) return;
    // A failure report waits for the frames read before it: the login answer
    // among them settles the try.
    Socket* socket = Socket::getInstance();
    // The link is down when the socket is neither connected nor connecting, or when a read failed.
    // The queue is tested before takeReadFailure, so the report is not used up while frames still
    // wait to be handled.
    const bool linkDown = (!socket->isConnected.load() && !socket->isConnecting()) ||
                          (socket->responseQueueSize() == 0 && session->takeReadFailure());
    ConfigLoader* texts = ConfigLoader::getInstance();
    switch (reconnectRetry.step(dt, linkDown)) {
        case ReconnectRetry::Step::None:
            break;
        case ReconnectRetry::Step::TryFailed:
            engine::log("reconnect: try failed (%d); next try in %.0f s", reconnectRetry.failedTries(),
                        static_cast<double>(reconnectRetry.waitLeft()));
            // Cleans up at once and then only waits; the new login is asked for when a later step
            // gives TryNow.
            endFailedTry();
            if (ProgressLayer* spinner = progressLayer) spinner->setMessage(texts->CFS("reconnect_failed"));
            break;
        case ReconnectRetry::Step::TryNow:
            // The number is the failed tries plus one: after two failures this logs try 3.
            engine::log("reconnect: trying again (try %d)", reconnectRetry.failedTries() + 1);
            session->isLoggingIn = false;
            if (!askLoginReconnect()) {
                reconnectRetry.stop();
                break;
            }
            // The spinner is shown first, because progressLayer may be null until then and the
            // message would be skipped.
            showProgressLayer(false, timeOutProgress);
            if (ProgressLayer* spinner = progressLayer) spinner->setMessage(texts->CFS("reconnecting"));
            break;
    }
}

void GameUIManager::forceLogOut(std::string message) { showConfirmDialog(message, false); }

void GameUIManager::onPushLocalNotification() {
    GameConfigManager* config = GameConfigManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    if (!config->allowPushOffline || !session->isLogin) return;
    // Stored before the reward test, so the login kind is up to date even when no notice is
    // planned.
    engine::KeyValueStore::getInstance()->setIntegerForKey(
        "AUTO_LOGIN_NOTI", LocalNotiPlanner::loginKindFor(session->isPlayNow, session->isLoginFacebook));

    // The free chip amounts and the mail amounts go to the planner as two plain lists, without
    // null entries. When it finds no reward waiting, no notice is set.
    std::vector<int64_t> chips;
    for (const DataFreeChip* chip : config->listDataFreeChip)
        if (chip != nullptr) chips.push_back(chip->money);
    std::vector<int64_t> mails;
    for (const auto& mail : DataPopupManager::getInstance()->listMailGold)
        if (mail != nullptr) mails.push_back(mail->ag);
    if (!LocalNotiPlanner::rewardWaits(chips, mails)) return;

    const User* user = session->user;
    for (const LocalNotiPlanner::Notice& notice :
         LocalNotiPlanner::plan(config->listPushNoti, user->ag, user->username, countLocalNoti))
        V2Utils::onPushNotiLocal(notice.title, notice.text, "FREECHIP", notice.id, notice.delay);
}

// Records which notification was tapped, in the member and in the store, and opens it at once only
// when asked. An unknown kind changes nothing.
void GameUIManager::onClickNotification(std::string kind, std::string giftCode, bool openNow) {
    const int id = LocalNotiPlanner::kindOf(kind);
    if (id < 0) {
        engine::log("notification of unknown kind ignored: %s", kind.c_str());
        return;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // An empty code leaves an earlier stored one in place. The write comes before the opening,
    // which reads the code back from this key.
    if (id == 2 && !giftCode.empty()) store->setStringForKey("giftcodenoti", giftCode);
    // Set before openTappedNotification, which puts it back to -1 once a popup is asked for.
    idClickNotification = id;
    store->setIntegerForKey("idClickNotification", id);
    // The screens act on the kind when they are built; the Java side never
    // asks for it at once.
    if (openNow) openTappedNotification(id);
}

void GameUIManager::showResultShareFB(int result) {
    // Only result 1 is reported to the server; other values are dropped.
    if (result == 1) SocketSend::sendShareScreenshotSuccess();
}
