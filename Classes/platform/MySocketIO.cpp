/*
 * Runs the tracking connection through three states: startSIO opens a client and marks it as
 * connecting, the "connect" event marks it as connected, and dropConnection returns to idle. Text
 * given to emitSIO goes straight out while connected and otherwise into listPendingEmit, which the
 * "connect" event empties. The callbacks first compare their client with sioClient, so a late call
 * from an earlier connection changes nothing.
 */
#include "platform/MySocketIO.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SocketIO.h"

namespace {

using engine::network::SIOClient;

constexpr const char* kCaFile = "img/cacert.pem";

}  // namespace

MySocketIO* MySocketIO::getInstance() {
    // The lambda runs on the first call only, so init() is done before a caller gets the pointer.
    static MySocketIO* instance = [] {
        auto* client = new MySocketIO();
        client->init();
        return client;
    }();
    return instance;
}

void MySocketIO::resetForTests() {
    sioClient = nullptr;
    isConnected = false;
    isConnecting = false;
    listPendingEmit.clear();
    _loggedPendingFull = false;
    _loggedNoServer = false;
}

void MySocketIO::startSIO() {
    engine::log("\n\n SIO: START!\n\n");
    // A second connection while one is open would leave the first unowned.
    if (isConnecting || isConnected) return;
    const std::string url = GameConfigManager::getInstance()->urlLogGame;
    if (url.empty()) return;
    isConnected = false;
    // Stays set until "connect" arrives or the client is dropped; meanwhile further startSIO calls
    // return early.
    isConnecting = true;
    sioClient = engine::network::SocketIO::connect(url, this, kCaFile);
    sioClient->setTag("Log Event Socket");
    engine::log("\n\n SIO: START TRACKING EVENT WITH URL : %s \n\n", url.c_str());
    sioClient->on("event", [this](SIOClient* c, const std::string& text) { sioevent(c, text); });
    sioClient->on("disconnect", [this](SIOClient* c, const std::string& text) { disconnect(c, text); });
}

bool MySocketIO::reconnectSIO() {
    if (isConnected || isConnecting) return false;
    startSIO();
    return false;
}

void MySocketIO::emitSIO(std::string name, std::string text) {
    engine::log("\n\n SIO: EMIT!\n\n");
    if (isConnected && sioClient != nullptr) {
        sioClient->emit(name, text);
        // The registration holds the push token: it is logged by name only.
        if (name == "reginfo")
            engine::log("\n\n ===== SIO: EMIT DONE WITH DATA NAME: %s =====", name.c_str());
        else
            engine::log("\n\n ===== SIO: EMIT DONE WITH DATA NAME: %s, DATA: %s =====", name.c_str(), text.c_str());
        return;
    }
    engine::log("\n\n SIO: emitSIO RECONNECT!\n\n");
    // Without a server to reach, nothing is kept.
    if (GameConfigManager::getInstance()->urlLogGame.empty()) {
        // Only resetForTests clears this flag, so the line is logged once however many events are
        // dropped.
        if (!_loggedNoServer) engine::log("SIO: no tracking server configured: events are dropped");
        _loggedNoServer = true;
        return;
    }
    // With 100 events waiting, the next one pushes out the first, and the size stays at 100.
    if (listPendingEmit.size() >= kMaxPendingEmit) {
        listPendingEmit.erase(listPendingEmit.begin());
        if (!_loggedPendingFull)
            engine::log("SIO: %zu events wait for the connection: the oldest are dropped", kMaxPendingEmit);
        _loggedPendingFull = true;
    }
    listPendingEmit.emplace_back(std::move(name), std::move(text));
}

void MySocketIO::sioevent(SIOClient* client, const std::string& text) {
    if (client == nullptr || client != sioClient) return;
    GamePlayManager::getInstance()->sioevent(client, text);
}

void MySocketIO::fireEventToScript(SIOClient* client, const std::string& eventName, const std::string&) {
    engine::log("\n\n SIO: FIRE EVENT TO SCRIPT !\n\n");
    engine::log("evt = %s", eventName.c_str());
    if (eventName != "connect" || client == nullptr || client != sioClient) return;
    isConnected = true;
    isConnecting = false;
    // The session is told before the waiting events are sent, and with isConnected already true,
    // so what it emits here goes out ahead of them.
    GamePlayManager::getInstance()->sioFireEvenConnectHandle();
    std::vector<std::pair<std::string, std::string>> waiting;
    // The list is emptied before the loop because emitSIO may append to it again if the connection
    // drops midway, which must not change the vector being walked.
    waiting.swap(listPendingEmit);
    _loggedPendingFull = false;
    for (auto& [name, text] : waiting) emitSIO(std::move(name), std::move(text));
}

void MySocketIO::disconnect(SIOClient* client, const std::string&) {
    if (client == nullptr || client != sioClient) return;
    engine::log("\n\n SIO: EVENT SOCKET CLOSED!\n\n");
    dropConnection();
}

void MySocketIO::onClose(SIOClient* client) {
    // A client that was already let go (the server's disconnect came first)
    // changes nothing.
    if (client == nullptr || client != sioClient) return;
    engine::log("\n\n SIO: EVENT SOCKET CLOSED!\n\n");
    dropConnection();
}

void MySocketIO::onError(SIOClient* client, const std::string&) {
    if (client == nullptr || client != sioClient) return;
    engine::log("\n\n SIO: EVENT SOCKET ERROR!\n\n");
    dropConnection();
}

// Shared by disconnect, onClose and onError once they have matched the client. With the pointer
// cleared, a second closing callback for that client fails the match, and with both flags cleared
// startSIO may connect again. The waiting events are kept for that next connection.
void MySocketIO::dropConnection() {
    // The engine lets the client go after its closing callback.
    sioClient = nullptr;
    isConnected = false;
    isConnecting = false;
}
