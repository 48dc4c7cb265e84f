#pragma once
// Receives decoded packets from the PacketManager.

namespace styx {

class ProtocolObject;

class PacketHandler {
public:
    // True when the packet was consumed: no later handler sees it. The packet
    // stays the caller's.
    virtual bool handlePacket(ProtocolObject* packet) = 0;
    virtual ~PacketHandler() = default;
};

}  // namespace styx
