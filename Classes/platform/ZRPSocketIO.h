#pragma once
// The behaviour-and-traffic telemetry client. Not connected yet: the
// socket.io connection comes with the telemetry clients; until then it stays
// disconnected and emits nothing.

#include <rapidjson/document.h>

#include <string>

class ZRPSocketIO {
public:
    static ZRPSocketIO* getInstance();

    bool getIsConnected() const { return isConnected; }
    bool getIsConnecting() const { return isConnecting; }
    void startSIO();
    // The "update" event (name, current view, game, host, ...).
    void emitUpdateInfo();
    // Mirrors a copy of a sent (true) or received packet under a kind name.
    void emitSIOWithValue(const rapidjson::Value& packet, std::string packetName, bool isSendData);

    bool isConnected = false;
    bool isConnecting = false;

private:
    ZRPSocketIO() = default;
};
