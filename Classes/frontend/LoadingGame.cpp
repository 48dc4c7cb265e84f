/*
 * Fetches the configuration documents, keeps the last valid copy of each in the key-value store
 * and applies them. The main chain starts in getConfig_0 with the links document, registers the
 * client by POST if its identity changed, then fetches the update info that getConfig_3 applies.
 * Each document answer goes through storeAnswer, whose result is the stored text, so after a
 * failed download the older copy is used. chainRunning admits one chain at a time and has to be
 * cleared wherever a chain ends. Showing the login or rebuilding the home screen waits for an open
 * table by means of tagged, self-renewing actions on GameUIManager.
 */
#include "frontend/LoadingGame.h"

#include <exception>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/BuiltinConfig.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/ConfigDocCheck.h"
#include "frontend/GameListView.h"
#include "frontend/HomeRules.h"
#include "frontend/LobbyView.h"
#include "frontend/LoginView.h"
#include "platform/JsonUtil.h"
#include "platform/NodeBackground.h"
#include "platform/UrlUtil.h"
#include "social/HandleParseNoti.h"
#include "social/SystemMessage.h"
#include "ui/GameUIManager.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

ConfigDocCheck::Answer answerOf(HttpResponse* response) {
    ConfigDocCheck::Answer answer;
    // Handlers get a null response for a refused address; exists then stays false, and storeAnswer
    // leaves out the "Response code" line.
    if (response == nullptr) return answer;
    answer.exists = true;
    answer.succeeded = response->isSucceed();
    answer.status = response->getResponseCode();
    answer.body = response->getResponseDataString();
    return answer;
}

}  // namespace

// The log lines of one callback; null for a line it does not write.
struct LoadingGame::AnswerLogs {
    const char* fail;        // a failed transfer or status
    bool failWithStatus;     // the fail line ends with the status
    bool responseCode;       // "Response code = <status>" after the fail line
    const char* empty;       // an empty body
    const char* parseError;  // a body that is not a JSON object of the document's shape
    const char* parseBody;   // prefix of the body logged after a parse error
};

// The new screen is in the autorelease pool on return, so the caller has to add it to the tree or
// retain it to keep it. A failed init deletes the object and gives null.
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
    urlConfigLinks = HostSettings::getInstance()->getLinksUrl();
    linkUpdate.clear();
    // Settings of the one shared client: they hold for every request of the app.
    HttpClient::getInstance()->setTimeoutForConnect(8);
    HttpClient::getInstance()->setTimeoutForRead(8);
    if (NodeBackground* background = NodeBackground::create("img/gamelistnew/bkg_default.jpg"))
        addChild(background, -1);
    return true;
}

// The cached path applies the stored copies and opens the login within this call. The download
// path only starts the chain and returns; the rest happens in the response handlers.
void LoadingGame::startLoading(bool cached) {
    GameConfigManager* config = GameConfigManager::getInstance();
    config->checkInternetConnection();
    engine::log("startLoading %s", cached ? "stored copies" : "download");
    if (cached) {
        config->isDownloadingConfig = false;
        loadDefaultConfig();
        return;
    }
    config->isDownloadingConfig = true;
    getConfig_0();
}

void LoadingGame::loadDefaultConfig() {
    // Both documents are applied before the login is shown, so the screen is built with their
    // settings in place.
    handleConfig_3(store()->getStringForKey("config_3", ""));
    handleConfig_4(store()->getStringForKey("config_4", ""));
    GameUIManager::getInstance()->showLogin();
}

void LoadingGame::showLogin() {
    // Does nothing until "loadconfig" has been stored as true, because the default is false.
    if (store()->getBoolForKey("loadconfig", false)) GameUIManager::getInstance()->showLogin();
}

void LoadingGame::onQuit(engine::Ref*) { engine::Director::getInstance()->end(); }

void LoadingGame::onOption1(engine::Ref* sender) {
    GamePlayManager::getInstance()->openUrl(linkUpdate);
    onQuit(sender);
}

namespace {

bool trusted(const std::string& url) {
    if (UrlUtil::isTrustedTransport(url)) return true;
    engine::log("configuration document refused: %s is neither https nor http to a loopback address",
                UrlUtil::originForLog(url).c_str());
    return false;
}

// A redirect may move a trusted request elsewhere: the answer's own URL
// meets the same rule, and a refused one reaches the handler as a failure.
HttpRequest::Callback documentCallback(engine::RefPtr<LoadingGame> self,
                                       void (LoadingGame::*handler)(LoadingGame::Client*, LoadingGame::Response*)) {
    // The captured RefPtr keeps the screen alive until the answer arrives, even if it has left the
    // tree meanwhile. A refused answer is replaced by two nulls, so its body never reaches the
    // handler.
    return [self, handler](HttpClient* client, HttpResponse* response) {
        if (response != nullptr && !response->getEffectiveUrl().empty() && !trusted(response->getEffectiveUrl()))
            (self.get()->*handler)(nullptr, nullptr);
        else
            (self.get()->*handler)(client, response);
    };
}

}  // namespace

// True means the address was refused and the handler is already queued, so the caller must return
// without sending, or the handler would run twice. Queuing rather than calling lets the current
// handler finish before the next step of the chain begins.
bool LoadingGame::refuseTransport(const std::string& url, Handler handler) {
    if (trusted(url)) return false;
    // Answered as a failed transfer in the next frame: the stored copy stays
    // and the chain goes on as it does after any failure.
    engine::RefPtr<LoadingGame> self(this);
    engine::MainThreadQueue::getInstance().post([self, handler] { (self.get()->*handler)(nullptr, nullptr); });
    return true;
}

// With document set, the rule for addresses is applied twice: to the url before sending and to the
// answer's effective URL afterwards. Without it the handler gets whatever response arrives.
void LoadingGame::sendGet(const std::string& url, Handler handler, bool document) {
    if (document && refuseTransport(url, handler)) return;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    request->setTag(url);
    engine::RefPtr<LoadingGame> self(this);
    if (document)
        request->setResponseCallback(documentCallback(self, handler));
    else
        request->setResponseCallback(
            [self, handler](HttpClient* client, HttpResponse* response) { (self.get()->*handler)(client, response); });
    HttpClient::getInstance()->send(request);
}

// There is no document flag here: a POST gets both address checks each time.
void LoadingGame::sendPost(const std::string& url, const std::string& body, Handler handler) {
    if (refuseTransport(url, handler)) return;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::POST);
    request->setTag(url);
    request->setRequestData(body);
    request->setResponseCallback(documentCallback(engine::RefPtr<LoadingGame>(this), handler));
    HttpClient::getInstance()->send(request);
}

// Writes only a valid answer, then reads the key back, so the caller can't tell a new document
// from an older one. If config_4 holds A and the download fails, A stays and is returned; if
// nothing was ever stored, the result is empty text. The links flag selects the stricter kind of
// check used for config_1, which can also end in NoLinks.
std::string LoadingGame::storeAnswer(Response* response, const char* key, const AnswerLogs& logs, bool links) {
    const ConfigDocCheck::Answer answer = answerOf(response);
    switch (ConfigDocCheck::check(answer, links ? ConfigDocCheck::Kind::Links : ConfigDocCheck::Kind::Document)) {
        case ConfigDocCheck::Result::Valid:
            store()->setStringForKey(key, answer.body);
            break;
        case ConfigDocCheck::Result::Failed:
            if (logs.failWithStatus) engine::log("%s %ld", logs.fail, answer.status);
            else engine::logLine(logs.fail);
            if (logs.responseCode && answer.exists) engine::log("Response code = %ld", answer.status);
            break;
        case ConfigDocCheck::Result::Empty:
            engine::logLine(logs.empty);
            break;
        // All three count as a body of the wrong shape and leave the stored copy alone. Either log
        // line may be null, as parseError is for config_2.
        case ConfigDocCheck::Result::NotJson:
        case ConfigDocCheck::Result::NotObject:
        case ConfigDocCheck::Result::NoLinks:
            if (logs.parseError != nullptr) engine::logLine(logs.parseError);
            if (logs.parseBody != nullptr) engine::logLine(logs.parseBody, answer.body);
            break;
    }
    return store()->getStringForKey(key, "");
}

// A call during a running chain is dropped, not queued. Any new way out of the chain has to clear
// chainRunning, or no later download can start until the flag is reset.
void LoadingGame::getConfig_0() {
    if (chainRunning) {
        engine::log("config chain already running");
        return;
    }
    chainRunning = true;
    sendGet(urlConfigLinks, &LoadingGame::getConfig_1);
}

void LoadingGame::getConfig_1(Client*, Response* response) {
    static const AnswerLogs logs{"Load Fail config1", true, true, "Load success data config1 ra null rồi :(",
                                 "doc config1 error", "cf1 = "};
    // On failure the stored links document is handled instead, so the chain can still go on to the
    // next request with the links known from before.
    handleConfig_1(storeAnswer(response, "config_1", logs, true));
}

void LoadingGame::getConfig_2(Client*, Response* response) {
    static const AnswerLogs logs{"Load Fail config2", false, true, "Load success data config2 ra null rồi :(",
                                 nullptr, "cf2 = "};
    handleConfig_2(storeAnswer(response, "config_2", logs));
}

void LoadingGame::getConfig_3(Client*, Response* response) {
    static const AnswerLogs logs{"Load Fail config3", false, true, "Load success data config3 ra null rồi :(",
                                 "doc config3 error", nullptr};
    // Looks for the end request before storeAnswer runs, so a document that ends the app never
    // replaces the stored config_3 and is not applied again from there at the next start. Only a
    // fresh, valid answer is examined; a failed one falls through to the stored copy.
    const ConfigDocCheck::Answer answer = answerOf(response);
    if (ConfigDocCheck::check(answer, ConfigDocCheck::Kind::Document) == ConfigDocCheck::Result::Valid) {
        rapidjson::Document doc;
        if (ConfigDocCheck::parseObject(answer.body, doc) && ConfigDocCheck::asksToEnd(doc)) {
            engine::log("config3 crash: the app ends");
            chainRunning = false;
            engine::Director::getInstance()->end();
            return;
        }
    }
    const std::string stored = storeAnswer(response, "config_3", logs);
    // Lowered before the document is applied, so a getConfig_0 called while handleConfig_3 runs
    // would be let through.
    chainRunning = false;
    handleConfig_3(stored);
}

// This handler and the three after it store and apply one document each. They stand outside the
// main chain and leave chainRunning as it is.
void LoadingGame::getConfig_4(Client*, Response* response) {
    static const AnswerLogs logs{"Load Fail config4", false, true, "Load success data config4 ra null rồi :(",
                                 "doc config4 error", nullptr};
    handleConfig_4(storeAnswer(response, "config_4", logs));
}

void LoadingGame::get_bl_config(Client*, Response* response) {
    static const AnswerLogs logs{"load fail blacklist config", false, true, "load blacklist config null",
                                 "data blacklist config error", nullptr};
    handleConfig_bl(storeAnswer(response, "u_bl", logs));
}

void LoadingGame::get_benefit_config(Client*, Response* response) {
    static const AnswerLogs logs{"load fail benefit config", false, true, "load benefit config null",
                                 "data benefit config error", nullptr};
    handle_benefit_config(storeAnswer(response, "benefit_config", logs));
}

void LoadingGame::get_dt_config(Client*, Response* response) {
    static const AnswerLogs logs{"load fail dt_list config", false, true, "load dt_list config null",
                                 "data st_list config error", nullptr};
    handle_dt_config(storeAnswer(response, "dthuong_config", logs));
}

void LoadingGame::reloadTextTable(Response* response, const char* key, bool english) {
    static const AnswerLogs logs{"Load Fail congetConfig_textfig6", false, false,
                                 "Load success data configtext ra null rồi :(", "doc configtext error",
                                 "cf text = "};
    // An exception while storing or loading the texts is logged here and does not escape into the
    // HTTP callback that called the handler.
    try {
        storeAnswer(response, key, logs);
        const int language =
            store()->getIntegerForKey("language_en", GameConfigManager::getInstance()->languageConfig);
        // Language 0 stands for the English table. With language 0 the English answer reloads the
        // texts and the other one doesn't; with language 1 it is the reverse. The table not in use
        // is still stored.
        if ((language == 0) == english) ConfigLoader::getInstance()->loadLookupData();
    } catch (const std::exception& e) {
        engine::log("ex: %s", e.what());
    }
}

void LoadingGame::getConfig_text_en(Client*, Response* response) {
    reloadTextTable(response, "config_text_en", true);
}

void LoadingGame::getConfig_text_other(Client*, Response* response) {
    reloadTextTable(response, "config_text_other", false);
}

void LoadingGame::onRequestUrlTrackingEvent(Client*, Response* response) {
    // Status 502 is treated like no answer even when the transfer itself succeeded, so no
    // reconnect follows it.
    if (response != nullptr && response->isSucceed() && response->getResponseCode() != 502)
        GamePlayManager::getInstance()->reconnectSIO();
    else
        engine::log("Not Response");
}

bool LoadingGame::replace(std::string& text, const std::string& from, const std::string& to) {
    // find reports position 0 for an empty pattern, so without this test the new text would be put
    // in front of the old.
    if (from.empty()) return false;
    const size_t pos = text.find(from);
    if (pos == std::string::npos) return false;
    // Only the first occurrence is replaced: "%id%/%id%" with "7" becomes "7/%id%".
    text.replace(pos, from.size(), to);
    return true;
}

// Compares the five stored identity values with the current ones; one difference is enough for a
// new registration. A stored version "1.0" against a current "1.1" returns true though the other
// four match. handleConfig_1 rewrites all five when the result is true.
bool LoadingGame::isRegisterNewDisID() {
    GameConfigManager* config = GameConfigManager::getInstance();
    engine::KeyValueStore* kv = store();
    if (kv->getStringForKey("default_bundleID", "") != config->bundleID) return true;
    if (kv->getStringForKey("default_version", "") != config->versionCode) return true;
    if (kv->getIntegerForKey("default_operatorID", 0) != kOperatorId) return true;
    if (kv->getStringForKey("default_os", "") != BuiltinConfig::kClientPlatform) return true;
    if (kv->getStringForKey("default_publisher", "") != kPublisher) return true;
    return false;
}

void LoadingGame::setDefaultCf() {
    const auto documents = BuiltinConfig::documents(HostSettings::getInstance()->getHosts());
    // Keys and documents are paired by index, so kKeys must follow the order of documents and be
    // at least as long.
    for (size_t i = 0; i < documents.size(); ++i) store()->setStringForKey(BuiltinConfig::kKeys[i], documents[i]);
}

// Needs disId set beforehand; both callers do that first. It changes urlUpdateInfo in place, so
// the placeholders are gone afterwards and a new chain relies on handleConfig_1 reading the
// address afresh. The encoding keeps characters such as & in an id from splitting the query.
void LoadingGame::fillUpdateInfo() {
    GameConfigManager* config = GameConfigManager::getInstance();
    replace(urlUpdateInfo, "%dis_id%", UrlUtil::percentEncode(config->disId));
    replace(urlUpdateInfo, "%dev_id%", UrlUtil::percentEncode(config->deviceId));
}

// There are four ways out: text that doesn't parse ends the chain, the built-in switch ends it
// with the built-in documents, a known identity goes straight to the update info, and a changed
// one registers first. The two that end the chain clear chainRunning; the other two leave it set
// for the next handler.
void LoadingGame::handleConfig_1(std::string text) {
    engine::logLine("======Config:   ", text);
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("handleConfig_1 parse error");
        chainRunning = false;
        return;
    }
    const std::string urlRegister = JsonUtil::getString(doc, "url_dis_register");
    // Kept in a member because handleConfig_2 still needs it after the registration answer;
    // urlRegister is used within this call and can stay local.
    urlUpdateInfo = JsonUtil::getString(doc, "url_dis_get_update_info");

    if (ConfigDocCheck::isBuiltinSwitch(doc)) {
        engine::log("CF off");
        chainRunning = false;
        // The built-in documents overwrite the stored ones first, so the reads just below are
        // served from them.
        setDefaultCf();
        handleConfig_3(store()->getStringForKey("config_3", ""));
        handleConfig_4(store()->getStringForKey("config_4", ""));
        showLoginAfterTable();
        return;
    }

    GameConfigManager* config = GameConfigManager::getInstance();
    if (!isRegisterNewDisID()) {
        // An unchanged identity keeps the id stored by an earlier registration, which saves the
        // POST.
        config->disId = store()->getStringForKey("default_disId", "");
        fillUpdateInfo();
        engine::logLine("isRegisterNewDisID = false url_dis_get_update_info ", urlUpdateInfo);
        sendGet(urlUpdateInfo, &LoadingGame::getConfig_3);
        return;
    }

    engine::KeyValueStore* kv = store();
    kv->setStringForKey("default_bundleID", config->bundleID);
    kv->setStringForKey("default_version", config->versionCode);
    kv->setIntegerForKey("default_operatorID", kOperatorId);
    kv->setStringForKey("default_os", BuiltinConfig::kClientPlatform);
    kv->setStringForKey("default_publisher", kPublisher);

    // The writer escapes quotes and backslashes in the values, so the body stays valid JSON. Its
    // shape is {"bundleID":"...","version":"...","operatorID":n,"os":"...","publisher":"..."}.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("bundleID");
    writer.String(config->bundleID.c_str(), static_cast<rapidjson::SizeType>(config->bundleID.size()));
    writer.Key("version");
    writer.String(config->versionCode.c_str(), static_cast<rapidjson::SizeType>(config->versionCode.size()));
    writer.Key("operatorID");
    writer.Int(kOperatorId);
    writer.Key("os");
    writer.String(BuiltinConfig::kClientPlatform);
    writer.Key("publisher");
    writer.String(kPublisher);
    writer.EndObject();
    // GetString points into the local buffer; the conversion to std::string for the body parameter
    // copies the text.
    sendPost(urlRegister, buffer.GetString(), &LoadingGame::getConfig_2);
}

// The text may be the stored answer of an earlier registration, since storeAnswer falls back to it
// when the POST fails.
void LoadingGame::handleConfig_2(std::string text) {
    engine::logLine("cf2 = ", text);
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("handleConfig_2 parse error");
        chainRunning = false;
        return;
    }
    GameConfigManager* config = GameConfigManager::getInstance();
    engine::logLine("======device Id =      ", config->deviceId);
    config->disId = JsonUtil::getString(doc, "id");
    // An empty id is not written, so it can't wipe an id stored before.
    if (!config->disId.empty()) store()->setStringForKey("default_disId", config->disId);
    fillUpdateInfo();
    engine::logLine("isRegisterNewDisID = true url_dis_get_update_info ", urlUpdateInfo);
    sendGet(urlUpdateInfo, &LoadingGame::getConfig_3);
}

// With no table open the login appears at once, unless it is already there. With a table open a
// waiting action is started, and the tag test keeps repeated calls from piling up more of them.
void LoadingGame::showLoginAfterTable() {
    GameUIManager* ui = GameUIManager::getInstance();
    if (ui->gameView == nullptr) {
        if (ui->loginView == nullptr) ui->showLogin();
        return;
    }
    // A table is never torn down by a reload: the player leaves it first.
    if (ui->getActionByTag(kTagLoginAfterTable) == nullptr) scheduleLoginAfterTable();
}

void LoadingGame::scheduleLoginAfterTable() {
    // The action belongs to GameUIManager and can outlast this screen in the tree, so it holds its
    // own reference.
    engine::RefPtr<LoadingGame> self(this);
    auto* wait = engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([self] {
        GameUIManager* shell = GameUIManager::getInstance();
        if (shell->gameView != nullptr)
            self->scheduleLoginAfterTable();
        else if (shell->loginView == nullptr)
            shell->showLogin();
    }));
    wait->setTag(kTagLoginAfterTable);
    GameUIManager::getInstance()->runAction(wait);
}

void LoadingGame::refreshGame() {
    // Set ahead of the tag test, so a call that joins a pending rebuild marks the reload too.
    GameConfigManager::getInstance()->isReloadUI = true;
    GameUIManager* ui = GameUIManager::getInstance();
    // One pending rebuild: a second store document within the second joins it.
    if (ui->getActionByTag(kTagRefresh) != nullptr) return;
    scheduleRefresh();
}

void LoadingGame::scheduleRefresh() {
    GameUIManager* ui = GameUIManager::getInstance();
    engine::RefPtr<LoadingGame> self(this);
    auto* wait = engine::Sequence::create(engine::DelayTime::create(1.0f),
                                          engine::CallFunc::create([self] { self->rebuildHome(); }));
    wait->setTag(kTagRefresh);
    ui->runAction(wait);
}

// Replaces the home screen so that it shows the new settings: remember the view, remove the old
// screen and its popups, show a new list, then restore notices and the banner button. Without a
// home screen nothing is built and only the flag is cleared.
void LoadingGame::rebuildHome() {
    GameUIManager* ui = GameUIManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    if (ui->gameView != nullptr) {
        // A table is never torn down by a reload: poll until it closes.
        config->isReloadUI = true;
        // Goes to scheduleRefresh and not refreshGame, whose tag test could still find the action
        // that is just running and return without a new wait.
        scheduleRefresh();
        return;
    }
    if (ui->gameListView != nullptr) {
        // Recorded while the old screen still stands, since the calls below take it down and build
        // another.
        config->viewReload = GamePlayManager::getInstance()->curView;
        ui->gameListView->removeAllChildren();
        ui->gameListView->removeFromParent();
        // The pointers are cleared before showGameList, so nothing below can reach the removed
        // views through the shell.
        ui->gameListView = nullptr;
        ui->lobbyView = nullptr;
        ui->clearAllPopup();
        if (ui->dialogMail != nullptr) {
            ui->dialogMail->removeFromParent();
            ui->dialogMail = nullptr;
        }
        ui->showGameList();
        SystemMessage::getInstance()->hide(true);
        if (!config->listNotiViewData.empty()) HandleParseNoti::showNotiView(0);
        ui->reloadUIWithConfig();
        ui->isReloadNoti = true;
        // Read again because the pointer was nulled above; it is set here only if showGameList
        // made a new view.
        if (GameListView* home = ui->gameListView) {
            home->setTimeGetMoney();
            // The live banner-button check's rule and counters: shown when the
            // loaded views are the records not yet shown, at least one; else hidden.
            const home::BannerButton rule =
                home::bannerButton(static_cast<int64_t>(ui->listBannerView.size()),
                                   static_cast<int64_t>(config->listBannerList.size()), ui->countBannerShown);
            if (home->btnBanner != nullptr) home->btnBanner->setVisible(rule == home::BannerButton::Show);
        }
    }
    // Reached only when no table was open; the waiting path above returns with the flag still set.
    config->isReloadUI = false;
}
