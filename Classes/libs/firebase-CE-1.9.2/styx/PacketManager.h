#pragma once
// The registry through which every decoded packet reaches its handlers, in
// order of registration. It does not own the handlers. Main thread only.

#include <cstddef>
#include <vector>

namespace styx {

class PacketHandler;
class ProtocolObject;

class PacketManager {
public:
    // The process-wide instance, made while the program loads; never freed.
    static PacketManager* getInstance();

    // Tests may keep a registry of their own.
    PacketManager() = default;
    PacketManager(const PacketManager&) = delete;
    PacketManager& operator=(const PacketManager&) = delete;

    // Appends the handler unless it is registered already.
    void addHandler(PacketHandler* handler);
    // Offers the packet to each handler until one consumes it; true when one did.
    bool broadcastPacket(ProtocolObject* packet);

    size_t handlerCount() const { return _handlers.size(); }

private:
    std::vector<PacketHandler*> _handlers;
};

}  // namespace styx
