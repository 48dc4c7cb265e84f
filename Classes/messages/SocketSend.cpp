/*
 * Turns JSON requests into wire packets and pushes them through the socket, leaving a redacted
 * trace in the log and the telemetry mirror. Service and game requests take the same path: text
 * first, then envelope, log line, send and mirror, and a request with no text stops before the
 * envelope. A join carries no JSON, so its packet is built from the table number alone. The
 * builders keep no state; the game path alone reads the joined table and player from the session.
 */
#include "messages/SocketSend.h"

#include <cstdio>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "messages/LogRedactor.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

// The request's text, or empty (logged) when it has no JSON form.
std::string requestText(const rapidjson::Value& request) {
    std::string json = JsonUtil::toString(request);
    if (json.empty()) engine::log("request dropped: it has no JSON text");
    return json;
}

// Strips the request into a fresh document before emitting it, so a new send path should mirror
// through here instead of handing its request to emitSIOWithValue.
void mirror(const rapidjson::Value& request, const char* kind) {
    rapidjson::Document copy;
    SocketSend::redactedCopy(request, copy);
    ZRPSocketIO::getInstance()->emitSIOWithValue(copy, kind, true);
}

}  // namespace

void SocketSend::redactedCopy(const rapidjson::Value& request, rapidjson::Document& out) {
    LogRedactor::strippedCopy(request, out);
}

fb::ServiceTransportPacket SocketSend::buildServicePacket(const std::string& json) {
    fb::ServiceTransportPacket packet;
    packet.pid = kServicePid;
    packet.seq = 1;
    packet.service = kServiceContract;
    packet.idtype = 1;
    packet.servicedata.assign(json.begin(), json.end());
    packet.reserved = 0;
    return packet;
}

fb::GameTransportPacket SocketSend::buildGamePacket(const std::string& json, int32_t tableId, int64_t pid) {
    fb::GameTransportPacket packet;
    packet.tableid = tableId;
    // Keeps the low 32 bits by masking in unsigned arithmetic: a pid of 4294967301 (2^32 + 5) goes
    // out as 5.
    packet.pid = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pid) & 0xFFFFFFFFu));
    packet.gamedata.assign(json.begin(), json.end());
    packet.reserved = 0;
    return packet;
}

fb::JoinRequestPacket SocketSend::buildJoinPacket(int tableId) {
    fb::JoinRequestPacket packet;
    packet.tableid = tableId;
    packet.seat = -1;  // the server picks the seat
    return packet;
}

void SocketSend::sendService(const rapidjson::Value& request) {
    const std::string json = requestText(request);
    if (json.empty()) return;
    fb::ServiceTransportPacket packet = buildServicePacket(json);
    engine::log("====> SEND SERVICE DATA ====> %s", LogRedactor::redactedText(request).c_str());
    Socket::getInstance()->sendPacket(&packet);
    mirror(request, "ServiceTransportPacket");
}

void SocketSend::sendDataGame(const rapidjson::Value& request) {
    const std::string json = requestText(request);
    if (json.empty()) return;
    GamePlayManager* session = GamePlayManager::getInstance();
    // Table and player are read at send time, so the session must already hold a user, and a late
    // call goes to whichever table is current.
    fb::GameTransportPacket packet = buildGamePacket(json, session->tableId, session->user->pid);
    engine::log("====> SEND GAME DATA ====> %s", LogRedactor::redactedText(request).c_str());
    Socket::getInstance()->sendPacket(&packet);
    mirror(request, "GameTransportPacket");
}

void SocketSend::sendJoinTable(int tableId) {
    fb::JoinRequestPacket packet = buildJoinPacket(tableId);
    engine::log("login table ID %d \n", tableId);
    Socket::getInstance()->sendPacket(&packet);
    // There is no request to strip here; the mirrored object is made on the spot and holds just
    // the table number.
    rapidjson::Document copy(rapidjson::kObjectType);
    copy.AddMember("tableid", tableId, copy.GetAllocator());
    ZRPSocketIO::getInstance()->emitSIOWithValue(copy, "JoinPacket", true);
}

std::string SocketSend::iapCountKey(long long pid) {
    char key[64];
    std::snprintf(key, sizeof key, "%lld_%s", pid, "iap_count");
    return key;
}

std::string SocketSend::iapSignedDataKey(long long pid, int n) {
    char key[64];
    // Player 42 and slot 0 give "42_signdata_0". The widest pid and slot number still fit the 64
    // bytes, so the key is not cut.
    std::snprintf(key, sizeof key, "%lld_%s%d", pid, "signdata_", n);
    return key;
}

std::string SocketSend::iapSignatureKey(long long pid, int n) {
    char key[64];
    std::snprintf(key, sizeof key, "%lld_%s%d", pid, "signature_", n);
    return key;
}
