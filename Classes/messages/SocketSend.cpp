#include "messages/SocketSend.h"

#include <cstring>

#include "engine/base/Log.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"

namespace {

// Members that never reach a log line or the mirror: the two password
// requests' members, and tokens and purchase receipts.
bool isSecretMember(const char* name) {
    static const char* const secrets[] = {"OP",     "NP",         "pass",      "oldpass", "password",
                                          "Signid", "signedData", "signature", "auth",    "token"};
    for (const char* s : secrets)
        if (std::strcmp(s, name) == 0) return true;
    return false;
}

}  // namespace

void SocketSend::redactedCopy(const rapidjson::Value& request, rapidjson::Document& out) {
    out.CopyFrom(request, out.GetAllocator());
    if (!out.IsObject()) return;
    for (auto it = out.MemberBegin(); it != out.MemberEnd();) {
        if (it->name.IsString() && isSecretMember(it->name.GetString())) it = out.EraseMember(it);
        else ++it;
    }
}

com_cubeia_firebase_io_protocol::ServiceTransportPacket SocketSend::buildServicePacket(const std::string& json) {
    com_cubeia_firebase_io_protocol::ServiceTransportPacket packet;
    packet.pid = 11111;
    packet.seq = 1;
    packet.service = kServiceContract;
    packet.idtype = 1;
    packet.servicedata.assign(json.begin(), json.end());
    packet.reserved = 0;
    return packet;
}

void SocketSend::sendService(const rapidjson::Value& request) {
    com_cubeia_firebase_io_protocol::ServiceTransportPacket packet = buildServicePacket(JsonUtil::toString(request));
    rapidjson::Document mirror;
    redactedCopy(request, mirror);
    engine::log("====> SEND SERVICE DATA ====> %s", JsonUtil::toString(mirror).c_str());
    Socket::getInstance()->sendPacket(&packet);
    ZRPSocketIO::getInstance()->emitSIOWithValue(mirror, "ServiceTransportPacket", true);
}
