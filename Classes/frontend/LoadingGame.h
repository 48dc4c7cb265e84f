#pragma once
// The loading screen, which owns the remote configuration. Lives for the
// process (the UI shell keeps a counted reference); every configuration
// reload runs through it.
//
// The chain: the links document, a registration when the device's stored
// registration values differ from the app's, the main configuration, then
// (sent by the main configuration's parser) the tracking-host probe, the
// blacklist, the store document, the text tables, the benefit and the
// cash-out documents. An answer is stored under its key only when it is
// valid (see ConfigDocCheck); each parser then works from the stored copy,
// so a failed download re-applies the last good one.

#include <string>

#include "engine/scene/Layer.h"

namespace engine::network {
class HttpClient;
class HttpResponse;
}  // namespace engine::network

class LoadingGame : public engine::Layer {
public:
    using Client = engine::network::HttpClient;
    using Response = engine::network::HttpResponse;

    static LoadingGame* create();
    bool init() override;

    // true: apply the stored main and store documents and show the login
    // screen; false: download the chain (joins a chain already running).
    void startLoading(bool cached);
    void loadDefaultConfig();
    // The login screen, only while the key-value flag "loadconfig" is true.
    void showLogin();
    void onQuit(engine::Ref* sender);
    // Opens the update page, then ends the app.
    void onOption1(engine::Ref* sender);

    void getConfig_0();
    void getConfig_1(Client* client, Response* response);
    void getConfig_2(Client* client, Response* response);
    void getConfig_3(Client* client, Response* response);
    void getConfig_4(Client* client, Response* response);
    void get_bl_config(Client* client, Response* response);
    void get_benefit_config(Client* client, Response* response);
    void get_dt_config(Client* client, Response* response);
    void getConfig_text_en(Client* client, Response* response);
    void getConfig_text_other(Client* client, Response* response);
    void onRequestUrlTrackingEvent(Client* client, Response* response);

    // Links document and registration answer.
    void handleConfig_1(std::string text);
    void handleConfig_2(std::string text);
    // Main configuration (LoadingGameMainConfig.cpp).
    void handleConfig_3(std::string text);
    // Store, benefit, cash-out and blacklist documents (LoadingGameDocuments.cpp).
    void handleConfig_4(std::string text);
    void handle_benefit_config(std::string text);
    void handle_dt_config(std::string text);
    void handleConfig_bl(std::string text);

    // Rebuilds the home screen 1 s from now, waiting while a table is open.
    void refreshGame();

    // Replaces the first occurrence of from; false (text unchanged) when none.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    // True when a stored registration value differs from the app's.
    bool isRegisterNewDisID();
    // Writes the four built-in documents to "config_1" .. "config_4".
    void setDefaultCf();

    // The registration's fixed values.
    static constexpr int kOperatorId = 7000;
    static constexpr const char* kPublisher = "lxig_2_86_rzoalrw_qzbhvlhpfkr";
    // Tag of the delayed home-screen rebuild on the UI shell's node.
    static constexpr int kTagRefresh = 71011;
    // Tag of the "CF off" login screen waiting for an open table to close.
    static constexpr int kTagLoginAfterTable = 71012;

    std::string urlConfigLinks;
    std::string urlUpdateInfo;
    std::string linkUpdate;
    // A download chain is between the links request and the main configuration.
    bool chainRunning = false;

private:
    LoadingGame() = default;
    using Handler = void (LoadingGame::*)(Client*, Response*);
    // Configuration documents travel over https, or over http to a loopback
    // address only; any other URL is refused (logged) and its handler hears
    // a failed transfer. `document` false: a request that fetches no document.
    void sendGet(const std::string& url, Handler handler, bool document = true);
    void sendPost(const std::string& url, const std::string& body, Handler handler);
    bool refuseTransport(const std::string& url, Handler handler);
    // Stores a valid answer under key and returns the stored copy.
    struct AnswerLogs;
    std::string storeAnswer(Response* response, const char* key, const AnswerLogs& logs, bool links = false);
    void fillUpdateInfo();
    void scheduleRefresh();
    void rebuildHome();
    // The login screen of the "CF off" fallback, once no table is open
    // (polled every second, like the rebuild).
    void showLoginAfterTable();
    void scheduleLoginAfterTable();
    void reloadTextTable(Response* response, const char* key, bool english);
};
