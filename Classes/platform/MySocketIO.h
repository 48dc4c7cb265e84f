#pragma once
// The tracking telemetry client. Not connected yet: the socket.io connection
// comes with the telemetry clients; until then events wait in the pending
// list.

#include <string>
#include <utility>
#include <vector>

class MySocketIO {
public:
    static MySocketIO* getInstance();

    void startSIO();
    // Emits when connected, else keeps the event for after the next
    // registration.
    void emitSIO(std::string name, std::string text);
    bool checkSIO() const { return isConnected && !isConnecting; }
    // Restarts the client unless it is connected or connecting; always false.
    bool reconnectSIO();

    bool isConnected = false;
    bool isConnecting = false;
    std::vector<std::pair<std::string, std::string>> listPendingEmit;

private:
    MySocketIO() = default;
};
