/*
 * Carries the session from login to logout and passes its events to the socket, the screens and
 * the tracking service. Held game packets leave listDelayEvt through scheduleUpdateTime, at most
 * one per call, and go to the registered handler. The socket reader reports through
 * timeWithoutPing and _readFailed, which are atomic because the main thread counts and reads them
 * meanwhile. Both logout paths show the login screen, close the connection and then reset the
 * banners. On a tracking connection, buildRegInfo describes device, user and scene for
 * sioFireEvenConnectHandle to send.
 */
#include "core/GamePlayManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "core/DelayEvtQueue.h"
#include "core/GameConfigManager.h"
#include "core/ViewId.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "messages/SocketSend.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "platform/MySocketIO.h"
#include "platform/Tracking.h"
#include "platform/ZRPSocketIO.h"
#include "social/HandleParseNoti.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"
#include "wallet/NTView.h"

GamePlayManager* GamePlayManager::getInstance() {
    static GamePlayManager* instance = [] {
        auto* manager = new GamePlayManager();
        manager->init();
        return manager;
    }();
    return instance;
}

GamePlayManager::GamePlayManager() : user(new User()) {}

GamePlayManager::~GamePlayManager() { delete user; }

// The User record is overwritten rather than replaced, so pointers to it stay valid.
void GamePlayManager::resetForTests() {
    *user = User();
    curGameId = 0;
    curGameIp.clear();
    userName.clear();
    password.clear();
    passwordNew.clear();
    userNameReg.clear();
    passwordReg.clear();
    tokenFacebook.clear();
    accountUserId.clear();
    loginType.clear();
    isLogin = false;
    isUserLogout = false;
    isChangeServer = false;
    isLoggingIn = false;
    isLoginFacebook = false;
    isPlayNow = false;
    isServerLogout = false;
    loginCount = 0;
    isReconnected = false;
    isChangeLanguage = 0;
    lastLoginType = -1;
    curView = 0;
    tableId = 0;
    curTableId = 0;
    curStake = 0;
    isChangeTable = false;
    leaveReason = 0;
    inviteTableId = 0;
    isInLobby = false;
    isPlayFromBanner = false;
    isShowDialogKet = false;
    isEnoughAg = true;
    countGamePlayed = 0;
    timeWithoutPing.store(0.f, std::memory_order_relaxed);
    _readFailed.store(false);
    isSlowNetwork = false;
    timeBgElapsed = 0;
    time_when_enter_bg = 0;
    isConnectInternet = false;
    listDelayEvt.clear();
    listTableSubRoom.clear();
    listPlayersSubRoom.clear();
    listGameIdShown.clear();
    _gamePacketHandler = nullptr;
}

void GamePlayManager::reportReadFailure() {
    // The timer is stored before the flag, so a thread that takes the flag in takeReadFailure also
    // sees this timer value or a later one.
    timeWithoutPing.store(kNoPacketAfterReadFailure, std::memory_order_relaxed);
    _readFailed.store(true);
}

// Reading and clearing happen in one step, so one report reaches one caller, and a failure
// reported just afterwards is kept for the next call.
bool GamePlayManager::takeReadFailure() { return _readFailed.exchange(false); }

// Only the flag is dropped; timeWithoutPing keeps the value that the failure stored.
void GamePlayManager::clearReadFailure() { _readFailed.store(false); }

// A negative timer is left alone, so it does not count. From 2.0 with dt 0.5 the result is 2.5; if
// the reader stores 0 in between, the exchange fails, seconds becomes 0 and the result is 0.5.
void GamePlayManager::addTimeWithoutPing(float dt) {
    float seconds = timeWithoutPing.load(std::memory_order_relaxed);
    // A failed compare reloads the timer, so a value the reader stored in
    // between is what gets dt added, not what gets lost.
    while (seconds >= 0.f &&
           !timeWithoutPing.compare_exchange_weak(seconds, seconds + dt, std::memory_order_relaxed)) {
    }
}

void GamePlayManager::scheduleUpdateTime(float dt) {
    std::string packet;
    if (!DelayEvtQueue::tick(listDelayEvt, dt, packet)) return;
    // The packet has already left the queue here, so the handler may change listDelayEvt, and
    // without a handler the packet is not tried again.
    if (_gamePacketHandler) _gamePacketHandler(packet);
    else engine::log("held game packet dropped: no game-packet handler");
}

void GamePlayManager::closeConnection() {
    Socket* socket = Socket::getInstance();
    if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
    // Called even when there was no common socket to close, so the disconnect handling runs on
    // each logout.
    socket->onDisconnected();
}

// The generation counters are raised, not zeroed like the others, so a number remembered by a load
// from the old session does not match the new one.
void GamePlayManager::resetBanners() {
    GameConfigManager::getInstance()->listBannerList.clear();
    GameUIManager* ui = GameUIManager::getInstance();
    ui->listBannerView.clear();
    ui->listBannerPopup.clear();
    ui->countBannerShown = 0;
    ui->indexBannerList = 0;
    ui->countBannerCreated = 0;
    ui->countBannerFailed = 0;
    // Views still loading belong to the session that ended.
    ++ui->bannerPopupGeneration;
    ++ui->bannerListGeneration;
}

void GamePlayManager::logout(bool) {
    engine::KeyValueStore::getInstance()->setBoolForKey("alwayShowFormLogin", true);
    GameUIManager::getInstance()->showLogin();
    engine::log("Thoat tai khoan!");
    // Set before closeConnection, so the flag is already true when the disconnect handling runs.
    isUserLogout = true;
    closeConnection();
    GameConfigManager::getInstance()->isReconnectAfterBg = true;
    resetBanners();
}

// Differs from logout in leaving isUserLogout and isReconnectAfterBg as they were.
void GamePlayManager::forceLogout() {
    engine::KeyValueStore::getInstance()->setBoolForKey("alwayShowFormLogin", true);
    GameUIManager::getInstance()->showLogin();
    closeConnection();
    resetBanners();
}

std::string GamePlayManager::getCurrentSceneName() {
    // Only an open table reports the game scene: on a first-run login screen
    // both ids are 0 and must not read as a table.
    if (GameUIManager::getInstance()->gameView != nullptr && curView == curGameId) return SceneName::ofGame(curGameId);
    return SceneName::ofView(curView);
}

void GamePlayManager::setCurView(int viewId) {
    // While a table is open the requested viewId is ignored and the game id is kept, which is the
    // match getCurrentSceneName needs to report the game scene.
    curView = GameUIManager::getInstance()->gameView != nullptr ? curGameId : viewId;
    if (isLogin) ZRPSocketIO::getInstance()->emitUpdateInfo();
    Tracking::logEvent();
}

void GamePlayManager::gotoNapGold(bool) {
    // An open table, a missing scene or a popup already on screen ends the call without a message.
    if (GameUIManager::getInstance()->gameView != nullptr) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // One top-up popup at a time.
    if (NTView::getInstance() != nullptr) return;
    NTView* view = NTView::create(EFFECT_SLIDE);
    if (view == nullptr) return;
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // The origin is added because the visible area need not start at 0: origin (0, 20) and size
    // 1280 x 720 put the popup at (640, 380).
    view->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    scene->addChild(view, 2147483647, 4);
}

std::string GamePlayManager::formatAdmobTime(const std::tm& local) {
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. Hour 9, minute 5, second 7,
    // day 3, tm_mon 1 and tm_year 124 give "09050703022024", 14 characters that fit the buffer
    // with room to spare.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%04d", local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

void GamePlayManager::handleCallbackAdmob(int code) {
    std::time_t seconds = static_cast<std::time_t>(engine::Clock::nowMillis() / 1000);
    std::tm local{};
    // localtime_r fills the caller's own record, so another thread converting a time cannot change
    // it.
    localtime_r(&seconds, &local);
    const std::string time = formatAdmobTime(local);
    // Only code 10 goes on to the reward request; other codes are logged and leave "showVideo" as
    // it is.
    if (code != 10) {
        engine::log("Admob Callback: %d, Time = %s", code, time.c_str());
        return;
    }
    const std::string result = "RewardVideo-" + accountUserId + "-" + time;
    engine::log("%s", result.c_str());
    engine::KeyValueStore::getInstance()->setBoolForKey("showVideo", false);
    engine::log("Show Video False");
    rapidjson::Document request(rapidjson::kObjectType);
    auto& alloc = request.GetAllocator();
    request.AddMember("evt", "promotion_video", alloc);
    // Passing the allocator copies the text into the document, whereas the literal
    // "promotion_video" is only referred to, which is fine for text that lives as long as the
    // program.
    request.AddMember("result", rapidjson::Value(result.c_str(), alloc), alloc);
    SocketSend::sendService(request);
    engine::log("Gui evt promotion_video");
}

// Every link from outside data ends here or in the web view: one rule for both.
void GamePlayManager::openUrl(std::string url) { LinkRule::openOutside(url, "link"); }

std::string GamePlayManager::buildRegInfo() {
    GameConfigManager* config = GameConfigManager::getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();

    std::string scene;
    // The flag works once: reading it here clears it, so the next record names the real scene.
    // Building a record just to look at it would use the flag up.
    if (store->getBoolForKey("sio_fromlogin", false)) {
        scene = "LOGIN_VIEW";
        store->setBoolForKey("sio_fromlogin", false);
    } else {
        scene = getCurrentSceneName();
    }

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](const char* key, const std::string& value) {
        w.Key(key);
        // The explicit length lets the writer escape the whole value, even one with a zero byte
        // inside.
        w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    w.StartObject();
    text("disid", config->disId);
    text("bundle", config->bundleID);
    text("app_version", config->versionCode);
    w.Key("operator");
    w.Int(7000);
    text("did", config->deviceId);
    text("device_OS", "Android");
    text("device_OS_version", config->versionDevice);
    text("onesignal_projectid", store->getStringForKey("onesignal_projectid", ""));
    text("onesignal_playerid", store->getStringForKey("onesignal_playerid", ""));
    text("onesignal_tokenid", store->getStringForKey("onesignal_tokenid", ""));
    // Without a user name the account, game and balance keys are left out altogether, not sent as
    // empty text or zeros.
    if (!user->username.empty()) {
        text("username", user->username);
        w.Key("userid");
        w.Int64(user->pid);
        text("logged_in_game_host", curGameIp);
        w.Key("gameid");
        w.Int(curGameId);
        w.Key("ag");
        w.Int64(user->ag);
        w.Key("vip");
        w.Int(user->vip);
    }
    text("scene_name", scene);
    text("provider", "unknown");
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void GamePlayManager::sioFireEvenConnectHandle() {
    const std::string reginfo = buildRegInfo();
    emitSIO("reginfo", reginfo);
    // The push token never reaches the log.
    std::string shown;
    // The token is removed from a parsed copy, after the full text has been sent. If the text does
    // not parse, the log line carries an empty record rather than the raw one.
    rapidjson::Document logged;
    if (JsonUtil::parse(reginfo, logged) && logged.IsObject()) {
        logged.RemoveMember("onesignal_tokenid");
        shown = JsonUtil::toString(logged);
    }
    engine::log("\n\n===== LOG TRACKING EVENT CONNECT: %s", shown.c_str());
}

// This and the next two methods hand over to the MySocketIO instance; the session keeps no state
// about that connection here.
void GamePlayManager::emitSIO(std::string name, std::string json) { MySocketIO::getInstance()->emitSIO(name, json); }

bool GamePlayManager::checkSIO() { return MySocketIO::getInstance()->checkSIO(); }

void GamePlayManager::reconnectSIO() { MySocketIO::getInstance()->reconnectSIO(); }

// The handler gets its own copy of the text, so the caller's string stays unchanged whatever
// parsing does; the client argument plays no part.
void GamePlayManager::sioevent(engine::network::SIOClient*, const std::string& data) { HandleParseNoti::handle(std::string(data)); }
