#pragma once
// The behaviour-and-traffic telemetry client: one socket.io connection to the
// configured "u_SIO" server. It reports the device ("reginfo"), the account
// ("login", "update"), behaviour values and banner actions, and mirrors the
// game-server traffic as far as the server's "filter" admits it. Its server
// sends "filter", "banner" and "getcf".
//
// Never needed for play: while it is not connected what it is asked to send
// is dropped, except mirror records, which wait (capped) for the connection
// and its filter. It never reconnects by itself; the UI shell's frame update
// calls startSIO 5 s after it sees the client idle. Main thread only.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/SIODelegate.h"
#include "platform/DataResend.h"

namespace engine::network {
class SIOClient;
}

class ZRPSocketIO : public engine::Ref, public engine::network::SIODelegate {
public:
    using SIOClient = engine::network::SIOClient;

    // Most mirror records kept while waiting; the oldest go first.
    static constexpr size_t kMaxDataResend = 400;
    // The list entry that matches every key or value.
    static constexpr const char* kAll = "all_sio";

    static ZRPSocketIO* getInstance();

    // Opens a connection to GameConfigManager::u_SIO unless one is open or
    // being opened, or the URL is empty.
    void startSIO();
    bool getIsConnected() const { return isConnected; }
    bool getIsConnecting() const { return isConnecting; }

    // Sends text as the socket.io event "event" when connected, else drops
    // it; name is not transmitted.
    void emitSIO(std::string name, std::string text);
    // {"event": name, then the entries in key order (empty keys or values
    // left out; an all-digit value except under "name" as an integer), then
    // "timestamp"}.
    void emitSIOWithMapData(std::string name, std::map<std::string, std::string> values);
    // False when mirror records go nowhere: not connected (or no filter yet)
    // and no server configured to buffer them for (logged once). A caller
    // may then skip building its record.
    bool keepsMirrorRecords();
    // Mirrors one packet: its detail record, then its bare record.
    void emitSIOWithValue(const rapidjson::Value& document, std::string packetName, bool isSendData);
    // Buffers, filters or sends one mirror record; timestamp 0 means now.
    void emitSIOWithValuePacket(const rapidjson::Value& document, std::string packetName, bool isSendData,
                                bool isDetail, int64_t timestamp);
    // A behaviour event unless the filter blocks it; label is only logged.
    void emitSIOCCC(std::string label, std::string behaviour);
    void emitReginfo();
    void emitLogin();
    void emitUpdateInfo();

    // Handlers of the socket.io events "connect", "event" and "disconnect".
    void connect(SIOClient* client, const std::string& text);
    void message(SIOClient* client, const std::string& text);
    void disconnect(SIOClient* client, const std::string& text);

    void onClose(SIOClient* client) override;
    void onError(SIOClient* client, const std::string& text) override;

    // Back to the constructed state, forgetting any connection (tests shut the
    // engine's socket.io down first).
    void resetForTests();

    // The current connection, or null. Not owned: cleared by its closing
    // callback, after which the engine lets it go.
    SIOClient* sioClient = nullptr;
    bool isLoginPending = true;
    bool isFilterReceived = false;
    bool isConnected = false;
    bool isConnecting = false;
    std::vector<std::string> listPacketDetail;
    std::vector<std::string> blackListBehaviorIgnore;
    std::vector<std::string> listIgnoreData;
    std::vector<DataResend> listDataResend;

private:
    ZRPSocketIO() = default;

    // The common end of close, error and the server's disconnect.
    void dropConnection();
    void applyFilter(const rapidjson::Value& command);
    void sendLoginValues(const char* name, bool withDistribution);
    void keepForResend(const rapidjson::Value& copy, const std::string& packetName, bool isSendData, bool isDetail,
                       int64_t timestamp);

    // One log line per overflow of the resend buffer, and one for mirror
    // records dropped because no server is configured.
    bool _loggedResendFull = false;
    bool _loggedNoServer = false;
};
