#include "styx/PacketManager.h"

#include <algorithm>

#include "styx/PacketHandler.h"

namespace styx {

PacketManager* PacketManager::getInstance() {
    static PacketManager* instance = new PacketManager();
    return instance;
}

namespace {
// Makes the instance while the program loads, whatever the order of the
// other static initialisers.
PacketManager* const loadedInstance = PacketManager::getInstance();
}  // namespace

void PacketManager::addHandler(PacketHandler* handler) {
    if (handler == nullptr) return;
    if (std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end()) return;
    _handlers.push_back(handler);
}

bool PacketManager::broadcastPacket(ProtocolObject* packet) {
    if (packet == nullptr) return false;
    for (PacketHandler* handler : _handlers) {
        if (handler->handlePacket(packet)) return true;
    }
    return false;
}

}  // namespace styx
