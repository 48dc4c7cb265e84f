#pragma once
// Turns each packet received from the game server into client actions. The
// socket registers the one instance with the packet manager; packets arrive
// on the main thread, one per dispatch tick.

#include "styx/PacketHandler.h"

class SocketReceive : public styx::PacketHandler {
public:
    // Handles the packet by its class; true for every packet. The packet
    // stays the caller's.
    bool handlePacket(styx::ProtocolObject* packet) override;
    ~SocketReceive() override = default;

private:
    // Answers with a ping carrying the same id.
    void handlePingPacket(styx::ProtocolObject* packet);
    void handleLoginResponsePacket(styx::ProtocolObject* packet);
    void handleForcedLogoutPacket(styx::ProtocolObject* packet);
    void handleJoinResponsePacket(styx::ProtocolObject* packet);
    void handleLeaveResponsePacket(styx::ProtocolObject* packet);
    void handleGameTransportPacket(styx::ProtocolObject* packet);
    void handleServiceTransportPacket(styx::ProtocolObject* packet);
    void handleTableSnapshotPacket(styx::ProtocolObject* packet);
};
