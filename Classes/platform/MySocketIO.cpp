#include "platform/MySocketIO.h"

#include "engine/base/Log.h"

MySocketIO* MySocketIO::getInstance() {
    static MySocketIO* instance = new MySocketIO();
    return instance;
}

void MySocketIO::startSIO() { engine::log("\n\n SIO: START!\n\n"); }

void MySocketIO::emitSIO(std::string name, std::string text) {
    engine::log("\n\n SIO: EMIT!\n\n");
    if (isConnected) {
        // Texts may carry a push token: the event is logged by its name only.
        engine::log("\n\n ===== SIO: EMIT DONE WITH DATA NAME: %s =====", name.c_str());
        return;
    }
    engine::log("\n\n SIO: emitSIO RECONNECT!\n\n");
    listPendingEmit.emplace_back(std::move(name), std::move(text));
}

bool MySocketIO::reconnectSIO() {
    if (isConnected || isConnecting) return false;
    startSIO();
    return false;
}
