/*
 * Acts on each packet that Socket's dispatcher has decoded, on the main thread. handlePacket is
 * the entry: it first does what any arrival calls for, such as zeroing the no-packet timer, then
 * routes by class id to one handler, which casts the packet and updates the shared session
 * (GamePlayManager) and screens (GameUIManager). Login, join, leave and service answers are also
 * mirrored as JSON through ZRPSocketIO, service text and profiles in redacted or stripped form.
 * The dispatcher owns the packet and frees it after the broadcast, so pointers and views into it
 * must not outlive the call.
 */
#include "network/SocketReceive.h"

#include <string_view>

#include "core/ConfigLoader.h"
#include "core/CredentialStore.h"
#include "core/DelayEvtQueue.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "messages/HandleServicePacket.h"
#include "messages/LogRedactor.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/TrackingManager.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"
#include "protocol/Packets.h"
#include "table/GameView.h"
#include "ui/GameUIManager.h"

#ifndef VEVI_CLIENT_OS
// Used unless the build defines its own value; it goes to the server as "Os" in the displayrule
// request after login.
#define VEVI_CLIENT_OS "Android_engine"
#endif

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

constexpr int kNetworkIconTag = 31;
constexpr int kOperatorId = 7000;
constexpr const char* kPublisherId = "lxig_2_86_rzoalrw_qzbhvlhpfkr";

// Copies by length, so zero bytes inside the data survive here, though addText() cuts its value at
// the first one.
std::string bytesText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void mirror(const rapidjson::Value& object, const char* name) {
    ZRPSocketIO::getInstance()->emitSIOWithValue(object, name, false);
}

// Key and value are both copied into doc's allocator, so callers may pass temporaries. The value
// goes in through c_str() and therefore ends at its first zero byte.
void addText(rapidjson::Document& doc, const char* key, const std::string& value) {
    doc.AddMember(rapidjson::Value(key, doc.GetAllocator()), rapidjson::Value(value.c_str(), doc.GetAllocator()),
                  doc.GetAllocator());
}

// Sends an object of two members: a join refused with code -6, for example, gives codeError -6 and
// the message under MsgError.
void mirrorError(const char* name, int code, const std::string& message) {
    rapidjson::Document doc(rapidjson::kObjectType);
    doc.AddMember("codeError", code, doc.GetAllocator());
    addText(doc, "MsgError", message);
    mirror(doc, name);
}

std::string cfs(const char* key) { return ConfigLoader::getInstance()->CFS(key); }

// Whether the event was already reported (its switch is off once sent).
bool reported(TRACKING_TYPE type) { return !TrackingManager::isTracking(type, false, ""); }

}  // namespace

SocketReceive::SocketReceive() { installGamePacketHandler(); }

// The installed function captures nothing and calls a static method, so it does not depend on this
// object's lifetime.
void SocketReceive::installGamePacketHandler() {
    GamePlayManager::getInstance()->setGamePacketHandler(
        [](const std::string& text) { SocketReceive::handleGameTransportPacketWithStr(text); });
}

// Returns true on every path, including a null packet and a class without a case.
bool SocketReceive::handlePacket(styx::ProtocolObject* packet) {
    if (packet == nullptr) return true;
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    // Works once per flag: the first packet to arrive while it is set resets the delayed events
    // before being handled, and clearing it leaves the list alone for the packets that follow.
    if (config->isReconnectAfterBg) {
        engine::log("qua thoi gian cho phep");
        DelayEvtQueue::reset(session->listDelayEvt);
        config->isReconnectAfterBg = false;
    }
    const int classId = packet->classId();
    engine::log("received packet classId ==========  %d ", classId);
    // Any packet counts as a sign of life, not just a ping. Relaxed order makes the store atomic
    // but orders no other memory around it.
    session->timeWithoutPing.store(0.f, std::memory_order_relaxed);
    // An arriving packet shows that the link works, so the icon goes. There may be no running
    // scene, hence the check.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        if (scene->getChildByTag(kNetworkIconTag) != nullptr) scene->removeChildByTag(kNetworkIconTag);

    // The handlers use static_cast without a check of their own, so this match on the class id is
    // what makes their casts valid. Socket::isDataError passes the same eight classes; a new class
    // needs an entry in both places.
    switch (classId) {
        case fb::PingPacket::kClassId: handlePingPacket(packet); break;
        case fb::LoginResponsePacket::kClassId: handleLoginResponsePacket(packet); break;
        case fb::ForcedLogoutPacket::kClassId:
            engine::log("received ForcedLogoutPacket");
            handleForcedLogoutPacket(packet);
            break;
        case fb::JoinResponsePacket::kClassId:
            engine::log("received JoinResponsePacket");
            handleJoinResponsePacket(packet);
            break;
        case fb::LeaveResponsePacket::kClassId:
            engine::log("received LeaveResponsePacket");
            handleLeaveResponsePacket(packet);
            break;
        case fb::GameTransportPacket::kClassId: handleGameTransportPacket(packet); break;
        case fb::ServiceTransportPacket::kClassId: handleServiceTransportPacket(packet); break;
        case fb::TableSnapshotListPacket::kClassId:
            engine::log("received TableSnapshotListPacket");
            handleTableSnapshotPacket(packet);
            break;
        default: break;
    }
    return true;
}

// Echoes the ping's id. The answer can live on the stack because sendPacket() serializes it with
// save() before returning.
void SocketReceive::handlePingPacket(styx::ProtocolObject* packet) {
    const auto* ping = static_cast<fb::PingPacket*>(packet);
    engine::log("received PingPacket %d", ping->id);
    fb::PingPacket answer(ping->id);
    Socket::getInstance()->sendPacket(&answer);
}

void SocketReceive::handleLoginResponsePacket(styx::ProtocolObject* packet) {
    const auto* answer = static_cast<fb::LoginResponsePacket*>(packet);
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager::getInstance()->closeProgressLayer();
    engine::log("handleloginresponsepacket pid :%dcode: %d mess: %s", answer->pid, answer->code,
                answer->message.c_str());
    // Reset by every answer, refusals included.
    session->loginCount = 0;
    if (reported(ClickPlayNow)) {
        TrackingManager::SendTracking(ClickPlayNowSuccess, "");
        TrackingManager::SendTracking(ClickPlayNowSuccess_, "");
    }
    if (reported(ClickCreateTable)) {
        TrackingManager::SendTracking(CreateTableSuccess, "");
        TrackingManager::SendTracking(CreateTableSuccess_, "");
    }
    // False means that the failure path has handed over to another login attempt, so isLoggingIn
    // must stay set.
    bool endsLogin = true;
    // Success takes both a zero status and a positive pid: status 0 with pid 0 is handled as a
    // failure.
    if (answer->status != 0 || answer->pid <= 0) endsLogin = handleLoginFailure(answer->code, answer->message);
    else handleLoginSuccess(answer->pid, bytesText(answer->data));
    if (endsLogin) session->isLoggingIn = false;
    GameUIManager::getInstance()->onLoginAnswered();
}

// Returns true when the attempt is over, and false in the two cases that carry on with another
// one: a guest login refused with -3 and a Facebook login refused with -6. The guest flag is
// tested first, so it wins if both are set.
bool SocketReceive::handleLoginFailure(int code, const std::string& message) {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* ui = GameUIManager::getInstance();
    mirrorError("LoginPacket", code, message);
    engine::KeyValueStore::getInstance()->setBoolForKey("alwayShowFormLogin", true);
    if (ui->loginView == nullptr) {
        // A login started from another screen: back to the login screen.
        ui->reconnectGame();
        ui->forceLogOut(message);
        return true;
    }
    // Saved before the flag is cleared, because the branches below still need to know how this
    // login began.
    const bool wasFacebook = session->isLoginFacebook;
    session->isLoginFacebook = false;
    Socket* socket = Socket::getInstance();
    // Both calls are needed: emptyRequestQueue() only marks the socket disconnected, clears the
    // queues and starts a new generation, without closing the descriptor. The packet in hand left
    // the response queue before the broadcast, so message stays valid.
    if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
    socket->emptyRequestQueue();
    ui->isLoginError = true;
    ui->backToFormLogin_errorNetwork();
    if (session->isPlayNow) {
        if (code == -3) {
            // The stored guest account is gone: forget it and register a new one.
            engine::KeyValueStore::getInstance()->setBoolForKey("CLICKED_PLAY_NOW", true);
            CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", "");
            CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "");
            LoginManager::playNow();
            return false;
        }
        TrackingManager::SendTracking(LoginManager::isClickedPlayNow ? ContinueFail : LoginPlayNowFail, message);
    } else if (wasFacebook) {
        TrackingManager::SendTracking(FacebookFail, message);
        // The failure is tracked even when, as here, the login continues; the dialog below is
        // skipped.
        if (code == -6) {
            V2Utils::onFacebookLogin(1);
            return false;
        }
    } else {
        // A failure counts as a registration only if the RegisterClick event was already reported.
        TrackingManager::SendTracking(reported(RegisterClick) ? RegisterFail : LoginFail, message);
    }
    ui->showConfirmDialog(message, false);
    return true;
}

// A profile that does not parse does not undo the login: the pid is kept, the displayrule request
// still goes out and the session flags are still cleared. Only the profile handling, the mirror,
// the game list and the game selection are skipped.
void SocketReceive::handleLoginSuccess(int pid, const std::string& profile) {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* ui = GameUIManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    session->user->pid = pid;
    ui->isLoginError = false;
    session->timeWithoutPing.store(0.f, std::memory_order_relaxed);

    rapidjson::Document doc;
    if (!JsonUtil::parse(profile, doc)) {
        engine::log("Error parse handleServiceTransportPacket");
    } else {
        HandleServicePacket::handleDataLogin(doc);
        rapidjson::Document shown(rapidjson::kObjectType);
        rapidjson::Document stripped;
        // handleDataLogin() gets the full profile; what is mirrored is this stripped copy, nested
        // as text under "data".
        LogRedactor::strippedCopy(doc, stripped);
        addText(shown, "data", JsonUtil::toString(stripped));
        if (JsonUtil::isString(doc, "evt")) addText(shown, "evt", JsonUtil::getString(doc, "evt"));
        mirror(shown, "LoginPacket");
        // Logging in again with the list still open keeps both the list and the count of games
        // played.
        if (ui->gameListView == nullptr) {
            session->countGamePlayed = 0;
            ui->showGameList();
        }
        SocketSend::sendSelectGame(engine::KeyValueStore::getInstance()->getIntegerForKey("curGameId", 0));
    }

    rapidjson::Document rule(rapidjson::kObjectType);
    auto& alloc = rule.GetAllocator();
    rule.AddMember("evt", "displayrule", alloc);
    addText(rule, "VersionId", config->versionCode);
    addText(rule, "PackageId", config->bundleID);
    rule.AddMember("OperatorId", kOperatorId, alloc);
    rule.AddMember("Os", VEVI_CLIENT_OS, alloc);
    // rapidjson takes string literals directly, but a const char* needs an explicit StringRef.
    // Nothing is copied, which is fine for a constant that lives as long as the program.
    rule.AddMember("PublisherId", rapidjson::StringRef(kPublisherId), alloc);
    SocketSend::sendService(rule);
    session->isUserLogout = false;
    session->isChangeServer = false;
}

void SocketReceive::handleForcedLogoutPacket(styx::ProtocolObject* packet) {
    const auto* logout = static_cast<fb::ForcedLogoutPacket*>(packet);
    // The login screen first: it closes every open dialog when it is built.
    GamePlayManager::getInstance()->forceLogout();
    GameUIManager::getInstance()->forceLogOut(logout->message);
}

void SocketReceive::handleJoinResponsePacket(styx::ProtocolObject* packet) {
    const auto* answer = static_cast<fb::JoinResponsePacket*>(packet);
    GameUIManager* ui = GameUIManager::getInstance();
    GamePlayManager* session = GamePlayManager::getInstance();
    ui->closeProgressLayer();
    // With a table already open the answer is ignored, but only after the progress layer has been
    // closed.
    if (ui->gameView != nullptr) return;
    engine::log("======================join status: %d , tableid:  %d, code:  %d, seat:  %d", answer->status,
                answer->tableid, answer->code, answer->seat);
    if (!session->isLogin) return;
    if (answer->status == 0) {
        rapidjson::Document doc(rapidjson::kObjectType);
        doc.AddMember("tableId", answer->tableid, doc.GetAllocator());
        doc.AddMember("curGameID", session->curGameId, doc.GetAllocator());
        mirror(doc, "JoinPacket");
        // Set before showGame(), so the table id is in place when the game screen opens.
        session->tableId = answer->tableid;
        ui->showGame();
        return;
    }
    engine::log("error %d ", answer->status);
    // The status decides between success and failure; the code only picks the text. Code -6 gives
    // err_table_full, while an unlisted one such as -9 keeps this default.
    const char* key = "err_table_when_join";
    switch (answer->code) {
        case -5: key = "err_table_another_table"; break;
        case -6: key = "err_table_full"; break;
        case -7: key = "err_table_vip"; break;
        case -8: key = "err_table_chip"; break;
        default: break;
    }
    const std::string text = cfs(key);
    ui->showConfirmDialog(text, false);
    // The mirror gets the raw code with one general text, not the specific text shown to the
    // player.
    mirrorError("JoinPacket", answer->code, cfs("show_join_error"));
    if (reported(ClickCreateTable)) {
        TrackingManager::SendTracking(CreateTableFail, "");
        TrackingManager::SendTracking(CreateTableFail_, "");
    }
}

void SocketReceive::handleLeaveResponsePacket(styx::ProtocolObject* packet) {
    const auto* answer = static_cast<fb::LeaveResponsePacket*>(packet);
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager* ui = GameUIManager::getInstance();
    // A refused leave is only logged and mirrored; the table view stays as it is.
    if (answer->status != 0) {
        engine::log("error %d ", answer->status);
        rapidjson::Document doc(rapidjson::kObjectType);
        auto& alloc = doc.GetAllocator();
        doc.AddMember("codeError", answer->code, alloc);
        doc.AddMember("statusError", answer->status, alloc);
        // The cast selects rapidjson's signed 64-bit number, whatever numeric type curStake has.
        doc.AddMember("stake", static_cast<int64_t>(session->curStake), alloc);
        doc.AddMember("reason", session->leaveReason, alloc);
        mirror(doc, "LeavePacket");
        return;
    }
    GameView::recordLeavePacket(answer->tableid);
    // The cast gives null when no view is open or it is not a GameView. The leave is recorded and
    // the two requests below are sent either way.
    if (auto* table = dynamic_cast<GameView*>(ui->gameView.get())) {
        session->isEnoughAg = true;
        table->leave();
    }
    SocketSend::sendPromotionInfo();
    SocketSend::sendUAG();
}

void SocketReceive::handleServiceTransportPacket(styx::ProtocolObject* packet) {
    const auto* service = static_cast<fb::ServiceTransportPacket*>(packet);
    // A view of the packet's own bytes, not a copy; it is used only within this call.
    const std::string_view text(reinterpret_cast<const char*>(service->servicedata.data()),
                                service->servicedata.size());
    engine::logLine("ServiceTransportPacket: ", LogRedactor::redactedText(text));
    if (text.empty()) return;
    rapidjson::Document doc;
    if (!JsonUtil::parse(text, doc)) {
        engine::log("Error parse handleServiceTransportPacket");
        return;
    }
    rapidjson::Document shown(rapidjson::kObjectType);
    addText(shown, "data", LogRedactor::redactedText(doc));
    if (JsonUtil::isString(doc, "evt")) addText(shown, "evt", JsonUtil::getString(doc, "evt"));
    // AddMember() moves its value out of the source, so a deep copy in shown's allocator is added
    // and doc stays whole for the handlers below. An idevt that is not a number is left out of the
    // mirror.
    if (const rapidjson::Value* idevt = JsonUtil::member(doc, "idevt"); idevt != nullptr && idevt->IsNumber()) {
        rapidjson::Value copy(*idevt, shown.GetAllocator());
        shown.AddMember("idevt", copy, shown.GetAllocator());
    }
    mirror(shown, "ServiceTransportPacket");
    // Both get the full, unredacted document, and both run for every message that parses.
    HandleServicePacket::handle(doc);
    HandleServicePacket::handleId(doc);
    engine::log("Done");
}

// Only logs the parameters, with their values redacted; no state changes.
void SocketReceive::handleTableSnapshotPacket(styx::ProtocolObject* packet) {
    const auto* list = static_cast<fb::TableSnapshotListPacket*>(packet);
    for (const fb::TableSnapshotPacket& snapshot : list->snapshots)
        for (const fb::Param& param : snapshot.params)
            engine::log("=====>handleTableSnapshotPacket key: %s   type: %d  %s", param.key.c_str(), param.type,
                        LogRedactor::redactedText(bytesText(param.value)).c_str());
}
