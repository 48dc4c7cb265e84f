/*
 * Connects the engine's lifecycle callbacks to the session, the configuration, the UI and the
 * key-value store. The start seeds the stored defaults, clears flags left by an earlier process
 * and loads the texts before the UI is set up. Going to the background stamps the time and stops
 * the director. Coming back subtracts that stamp and picks the outcome from two separate limits: a
 * logout, a reconnect dialog, both or neither. The "DidEnterBackground" flag pairs the two
 * callbacks, so a return is handled once for each departure.
 */
#include "core/AppDelegate.h"

#include <algorithm>
#include <cstdint>

#include "core/BuiltinConfig.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/store/KeyValueStore.h"
#include "network/Socket.h"
#include "platform/JavaCall.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "ui/GameUIManager.h"

namespace {

// The one game for which the return to the foreground does not end with an immediate reconnect.
constexpr int kGameBauCua = 8803;

// Gives "%llu" exactly the type it expects, since int64_t is a plain long on some platforms. A
// negative value would print as a huge number.
unsigned long long asLogged(int64_t value) { return static_cast<unsigned long long>(value); }

// The socket reader keeps its own copy of the flag: it may not touch the
// key-value store from its thread.
void setDidEnterBackground(engine::KeyValueStore* store, bool inBackground) {
    // applicationWillEnterForeground tests this stored copy, so the flag should be changed through
    // this function and not by a bare store write.
    store->setBoolForKey("DidEnterBackground", inBackground);
    Socket::setDidEnterBackground(inBackground);
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

void AppDelegate::seedFirstRunDefaults() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The key is absent on the first run and reads as false. It is set in the same pass, so later
    // starts skip the block and keep whatever the store holds by then.
    if (!store->getBoolForKey("firstOpenApp", false)) {
        store->setBoolForKey("firstOpenApp", true);
        store->setBoolForKey("loadconfig", true);
        store->setIntegerForKey("count_load_config", 0);
        store->setIntegerForKey("count_load_link", 0);
        store->setBoolForKey("alwayShowFormLogin", true);
        const auto documents = BuiltinConfig::documents(HostSettings::getInstance()->getHosts());
        // Documents and keys are paired by index: documents[0], the links document, goes under
        // "config_1".
        for (size_t i = 0; i < documents.size(); ++i) store->setStringForKey(BuiltinConfig::kKeys[i], documents[i]);
        store->setIntegerForKey("checkava", 1);
    }
    // Outside the first-run block, so a true left by applicationWillEnterForeground does not
    // outlive a restart.
    store->setBoolForKey("clickReconnectVrok", false);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create("GameV2"));
    director->getOpenGLView()->setDesignResolutionSize(1280.f, 720.f, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::FileUtils::getInstance()->setSearchPaths({"UI_VEVI", "UI_FULL", "LOGO_VEVI_FULL", "UI_GAMELIST_1"});

    seedFirstRunDefaults();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A process that ended in the background leaves a stored true. Without this reset, a
    // foreground callback with no pause before it would pass its guard and subtract a timeEnterBg
    // that this process never stamped.
    setDidEnterBackground(store, false);
    store->setBoolForKey("AllowForBgCall", false);

    ConfigLoader::getInstance()->loadLookupData();
    GameUIManager::getInstance()->init();
    JavaCall::CallAndroid(6636, {});
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    GameUIManager::getInstance()->onPushLocalNotification();

    const int64_t now = Util::getMillisecondTimestamp();
    engine::log("background time in miliseconds is %llu", asLogged(now));
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    // Two copies with different lives: the session's may be zeroed further down, while the
    // configuration's stays, because the time away is computed from it.
    session->time_when_enter_bg = now;
    config->timeEnterBg = now;
    config->isEnterBackground = true;
    engine::log("did_enter_bg: set time_when_enter_bg %llu", asLogged(now));

    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store->getBoolForKey("AllowForBgCall", false)) {
        session->time_when_enter_bg = 0;
        engine::log("did_enter_bg_allow_false: set time_when_enter_bg %d", 0);
    }
    setDidEnterBackground(store, true);
    JavaCall::setWakeLook(false);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A resume without a pause in this process changes nothing.
    if (!store->getBoolForKey("DidEnterBackground", false)) return;

    GameUIManager* ui = GameUIManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();

    // Cleared before the rest of the work, so a repeated foreground callback stops at the guard
    // above.
    setDidEnterBackground(store, false);
    JavaCall::setWakeLook(true);
    JavaCall::getInfoClickNotification();
    ui->idClickNotificationInApp = store->getIntegerForKey("idClickNotificationInApp", -1);
    V2Utils::removeAllHandleNoti();

    const int64_t now = Util::getMillisecondTimestamp();
    // Signed and clamped: a clock set backwards never counts as time away.
    const int64_t away = std::max<int64_t>(0, now - config->timeEnterBg);
    engine::log("background old time in miliseconds is  %llu", asLogged(config->timeEnterBg));
    engine::log("foreground time in miliseconds is  %llu", asLogged(now));
    // Whole seconds, rounded down: 2,999 ms gives 2.
    session->timeBgElapsed = away / 1000;
    session->time_when_enter_bg = 0;
    engine::log("foreground: set time_when_enter_bg %d", 0);
    engine::log("foreground time in resume miliseconds is  %llu", asLogged(away));

    const uint64_t awaySeconds = static_cast<uint64_t>(away / 1000);
    // With time_loadcf at 1800, 1,799,999 ms counts as 1799 seconds and keeps the session, while
    // 1,800,000 ms ends it. The test for more than 0 keeps a limit of zero from logging out on a
    // switch shorter than a second.
    const bool awayTooLong = awaySeconds > 0 && awaySeconds >= static_cast<uint64_t>(config->time_loadcf);
    // The app's own logout; a player who had logged out himself stays out.
    const bool loggedOutHere = awayTooLong && !session->isUserLogout;
    // loggedOutHere must be computed before this call, so that it reflects isUserLogout as the
    // player left it, whatever the logout does to that flag.
    if (awayTooLong) session->logout(false);

    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();

    // Widened before the multiplication so that a large limit cannot overflow int. With
    // secBgLogout at 60, 60,000 ms is still within the limit and 60,001 ms opens the dialog. This
    // limit is independent of time_loadcf.
    if (away <= static_cast<int64_t>(config->secBgLogout) * 1000) {
        engine::log("foreground: resume_milisecond >= 0 || <=miSecBgLogout ");
    } else {
        engine::log("foreground: resume_milisecond > miSecBgLogout => logout");
        store->setBoolForKey("clickReconnectVrok", true);
        config->isReconnectAfterBg = true;
        ConfigLoader* texts = ConfigLoader::getInstance();
        // The button can be pressed long after this function has returned, so the callback
        // captures its flag by value and fetches the singletons again.
        ui->showWarningDialog(texts->CFS("low_network"), texts->CFS("ok"),
                              [loggedOutHere] {
                                  // That logout was the app's, not one the player asked for: OK logs in again.
                                  if (loggedOutHere) GamePlayManager::getInstance()->isUserLogout = false;
                                  GameUIManager::getInstance()->reconnectGame();
                              },
                              0, "", nullptr, "", nullptr, 0);
    }

    // Reached from both branches above: an open game view reconnects without waiting for the
    // dialog's answer.
    if (ui->gameView != nullptr && session->curGameId != kGameBauCua) ui->reconnectGame();
}
