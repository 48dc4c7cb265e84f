#pragma once
// The tracking telemetry client: one socket.io connection to the configured
// "urlLogGame" server. It carries the session's registration ("reginfo") and
// the tracking messages, and hands every "event" message of its server to
// the session. Events emitted while it is not connected wait (capped, oldest
// dropped) and go out right after the next registration; while no server is
// configured they are dropped.
//
// An engine node that is never added to a scene. It never reconnects by
// itself; the UI shell's frame update calls startSIO 5 s after it sees the
// client idle. Main thread only.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/SIODelegate.h"
#include "engine/scene/Node.h"

namespace engine::network {
class SIOClient;
}

class MySocketIO : public engine::Node, public engine::network::SIODelegate {
public:
    using SIOClient = engine::network::SIOClient;

    // Most events kept while offline; the oldest go first.
    static constexpr size_t kMaxPendingEmit = 100;

    static MySocketIO* getInstance();

    // Opens a connection to GameConfigManager::urlLogGame unless one is open
    // or being opened, or the URL is empty.
    void startSIO();
    // Restarts the client unless it is connected or connecting; always false.
    bool reconnectSIO();
    // Emits text under the event name when connected, else keeps the pair
    // (unless no server is configured).
    void emitSIO(std::string name, std::string text);
    bool checkSIO() const { return isConnected && !isConnecting; }

    // Handler of the socket.io event "event": the text goes to the session.
    void sioevent(SIOClient* client, const std::string& text);
    // Called by the engine for every event; acts on "connect" only.
    void fireEventToScript(SIOClient* client, const std::string& eventName, const std::string& text) override;
    void disconnect(SIOClient* client, const std::string& text);
    void onClose(SIOClient* client) override;
    void onError(SIOClient* client, const std::string& text) override;

    // Back to the constructed state, forgetting any connection (tests shut the
    // engine's socket.io down first).
    void resetForTests();

    // The current connection, or null. Not owned: cleared by its closing
    // callback, after which the engine lets it go. The flags are only ever
    // set while it is held.
    SIOClient* sioClient = nullptr;
    bool isConnected = false;
    bool isConnecting = false;
    std::vector<std::pair<std::string, std::string>> listPendingEmit;

private:
    MySocketIO() = default;
    void dropConnection();

    bool _loggedPendingFull = false;
    bool _loggedNoServer = false;
};
