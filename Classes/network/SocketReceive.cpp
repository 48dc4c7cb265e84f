#include "network/SocketReceive.h"

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "network/Socket.h"
#include "protocol/Packets.h"

namespace fb = com_cubeia_firebase_io_protocol;

bool SocketReceive::handlePacket(styx::ProtocolObject* packet) {
    if (packet == nullptr) return true;
    const int classId = packet->classId();
    engine::log("received packet classId ==========  %d ", classId);
    GamePlayManager::getInstance()->timeWithoutPing.store(0.f, std::memory_order_relaxed);
    switch (classId) {
        case fb::PingPacket::kClassId: handlePingPacket(packet); break;
        case fb::LoginResponsePacket::kClassId: handleLoginResponsePacket(packet); break;
        case fb::ForcedLogoutPacket::kClassId: handleForcedLogoutPacket(packet); break;
        case fb::JoinResponsePacket::kClassId: handleJoinResponsePacket(packet); break;
        case fb::LeaveResponsePacket::kClassId: handleLeaveResponsePacket(packet); break;
        case fb::GameTransportPacket::kClassId: handleGameTransportPacket(packet); break;
        case fb::ServiceTransportPacket::kClassId: handleServiceTransportPacket(packet); break;
        case fb::TableSnapshotListPacket::kClassId: handleTableSnapshotPacket(packet); break;
        default: break;
    }
    return true;
}

void SocketReceive::handlePingPacket(styx::ProtocolObject* packet) {
    const auto* ping = static_cast<fb::PingPacket*>(packet);
    engine::log("received PingPacket %d", ping->id);
    fb::PingPacket answer(ping->id);
    Socket::getInstance()->sendPacket(&answer);
}

// The steps below come with the login, table and message handling.
void SocketReceive::handleLoginResponsePacket(styx::ProtocolObject*) {}
void SocketReceive::handleForcedLogoutPacket(styx::ProtocolObject*) {}
void SocketReceive::handleJoinResponsePacket(styx::ProtocolObject*) {}
void SocketReceive::handleLeaveResponsePacket(styx::ProtocolObject*) {}
void SocketReceive::handleGameTransportPacket(styx::ProtocolObject*) {}
void SocketReceive::handleServiceTransportPacket(styx::ProtocolObject*) {}
void SocketReceive::handleTableSnapshotPacket(styx::ProtocolObject*) {}
