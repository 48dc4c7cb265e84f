/*
 * Tracks one socket.io connection in a few flags and turns game events into JSON texts for it.
 * startSIO opens the client, connect announces device and login, and message takes the server's
 * commands. Mirror records wait in listDataResend until the filter command arrives; applyFilter
 * then passes them through emitSIOWithValuePacket a second time. Outgoing texts meet in emitSIO,
 * which drops them while disconnected. Close, error and disconnect end in dropConnection, which
 * clears sioClient, so the pointer comparison at the top of the handlers turns away late
 * callbacks.
 */
#include "platform/ZRPSocketIO.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SocketIO.h"
#include "engine/scene/Director.h"
#include "frontend/LoadingGame.h"
#include "messages/LogRedactor.h"
#include "platform/JsonUtil.h"
#include "platform/Util.h"
#include "ui/GameUIManager.h"

namespace {

using engine::network::SIOClient;
using engine::network::SocketIO;

constexpr const char* kCaFile = "img/cacert.pem";

// An empty list matches nothing, so empty packet lists hold mirror records back, while an empty
// behaviour blacklist lets behaviours through.
bool admits(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end() ||
           std::find(list.begin(), list.end(), ZRPSocketIO::kAll) != list.end();
}

// The mirror key of a member value: a string as it stands, a number in
// decimal, anything else as its JSON text.
std::string keyText(const rapidjson::Value& v) {
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    return JsonUtil::toString(v);
}

// A text of the digits 0 to 9 only, as a 64-bit value; false when it is not
// one or does not fit.
bool digitValue(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With value
        // 922337203685477580 the digit 7 passes and gives INT64_MAX; for 8 the limit falls to
        // 922337203685477579 and the text is refused.
        if (value > (INT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written only on success. Leading zeros are accepted and lost: "007" gives 7.
    out = value;
    return true;
}

// Copies key and value into the document's allocator, so temporaries may be passed. AddMember does
// not look for an existing key: a member of the same name has to be erased first, or the text
// carries it twice.
void addText(rapidjson::Document& doc, const char* key, const std::string& value) {
    auto& alloc = doc.GetAllocator();
    doc.AddMember(rapidjson::Value(key, alloc),
                  rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), alloc), alloc);
}

void addInt64(rapidjson::Document& doc, const char* key, int64_t value) {
    doc.AddMember(rapidjson::Value(key, doc.GetAllocator()), rapidjson::Value(value), doc.GetAllocator());
}

}  // namespace

// Created at the first call and never deleted, so the lambdas that startSIO registers with this
// cannot outlive it.
ZRPSocketIO* ZRPSocketIO::getInstance() {
    static ZRPSocketIO* instance = new ZRPSocketIO();
    return instance;
}

void ZRPSocketIO::resetForTests() {
    sioClient = nullptr;
    isLoginPending = true;
    isFilterReceived = false;
    isConnected = false;
    isConnecting = false;
    listPacketDetail.clear();
    blackListBehaviorIgnore.clear();
    listIgnoreData.clear();
    listDataResend.clear();
    _loggedResendFull = false;
    _loggedNoServer = false;
}

// --- connection ---------------------------------------------------------

void ZRPSocketIO::startSIO() {
    const std::string url = GameConfigManager::getInstance()->u_SIO;
    engine::log("\n\n SIO: START!\n\n");
    engine::log("\n\n ZRP SIO: START TRACKING EVENT WITH URL : %s \n\n", url.c_str());
    // isConnecting counts too: until the server answers, isConnected is still false and a second
    // call would open a second client.
    if (isConnecting || isConnected || url.empty()) {
        engine::log("\n\n ZRP SIO: Bo da hoac dang tim kiem co hoi!\n\n");
        return;
    }
    engine::log("\n\n ZRP SIO: START RUN!\n\n");
    isConnected = false;
    isConnecting = true;
    _loggedNoServer = false;
    sioClient = SocketIO::connect(url, this, kCaFile);
    sioClient->setTag("Log_Event_ZRPSocketIO");
    // Server commands arrive under the same event name that emitSIO sends with; which command it
    // is stands in the "event" member of the JSON text.
    sioClient->on("event", [this](SIOClient* c, const std::string& text) { message(c, text); });
    sioClient->on("connect", [this](SIOClient* c, const std::string& text) { connect(c, text); });
    sioClient->on("disconnect", [this](SIOClient* c, const std::string& text) { disconnect(c, text); });
}

// isConnected has to be true before the emit calls, or emitSIO would drop them. The server hears
// of the device first, then the login, then the stored login profile.
void ZRPSocketIO::connect(SIOClient* client, const std::string&) {
    if (client == nullptr || client != sioClient) return;
    isConnected = true;
    isConnecting = false;
    emitReginfo();
    if (isLoginPending) {
        // Cleared even when nobody is logged in. The login event then waits for a call of
        // emitLogin or for the next connection, as dropConnection sets the flag again.
        isLoginPending = false;
        if (GamePlayManager::getInstance()->isLogin) emitLogin();
    }
    // The last login profile goes out again at every connection, as of now.
    const std::string& profile = GameUIManager::getInstance()->sioLoginJson;
    rapidjson::Document doc;
    if (!profile.empty() && JsonUtil::parse(profile, doc) && doc.IsObject()) {
        // The stored text still has the time of its recording, and adding the new one without
        // erasing it would leave two timestamps.
        doc.EraseMember("timestamp");
        addInt64(doc, "timestamp", Util::getMillisecondTimestamp());
        emitSIO("0", JsonUtil::toString(doc));
    }
}

void ZRPSocketIO::disconnect(SIOClient* client, const std::string&) {
    if (client == nullptr || client != sioClient) return;
    dropConnection();
}

void ZRPSocketIO::onClose(SIOClient* client) {
    // A client that was already let go (the server's disconnect came first)
    // changes nothing.
    if (client == nullptr || client != sioClient) return;
    dropConnection();
}

void ZRPSocketIO::onError(SIOClient* client, const std::string& text) {
    if (client == nullptr || client != sioClient) return;
    engine::log("\n\n ZRP SIO::onError received: %s", text.c_str());
    dropConnection();
}

// The filter flag falls with the connection, so mirror records are buffered again until a new
// filter comes. The buffer and the three lists stay, and the behaviour blacklist keeps applying
// meanwhile.
void ZRPSocketIO::dropConnection() {
    engine::log("\n\n ZRP SIO: onClose called");
    // The engine lets the client go after its closing callback.
    sioClient = nullptr;
    isConnected = false;
    isConnecting = false;
    isFilterReceived = false;
    isLoginPending = true;
    engine::log("\n\n ZRP SIO: CALL RECONNECT EVENT !\n\n");
}

// --- sending ------------------------------------------------------------

void ZRPSocketIO::emitSIO(std::string, std::string text) {
    if (!isConnected || sioClient == nullptr) return;
    sioClient->emit("event", text);
}

// The writer puts out text directly and does not notice repeated keys, so values must not hold
// "event" or "timestamp".
void ZRPSocketIO::emitSIOWithMapData(std::string name, std::map<std::string, std::string> values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto string = [&w](const std::string& s) { w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size())); };
    w.StartObject();
    w.Key("event");
    string(name);
    for (const auto& [key, value] : values) {
        if (key.empty() || value.empty()) continue;
        string(key);
        int64_t number = 0;
        // A player named "12345" stays a string. Elsewhere "1500" is written as 1500, while "-5",
        // "1.5" and digits beyond 64 bits fail digitValue and go out as strings.
        if (key != "name" && digitValue(value, number))
            w.Int64(number);
        else
            string(value);
    }
    w.Key("timestamp");
    w.Int64(Util::getMillisecondTimestamp());
    w.EndObject();
    const std::string text(buffer.GetString(), buffer.GetSize());
    engine::log("\n\n===== ZRP SIO: TRACKING EVENT CONNECT emitSIOWithMapData: %s", text.c_str());
    emitSIO(name, text);
}

void ZRPSocketIO::emitSIOCCC(std::string label, std::string behaviour) {
    // Here a match blocks, and an entry equal to kAll blocks every behaviour. isFilterReceived is
    // not consulted, so behaviours can go out before the first filter.
    if (admits(blackListBehaviorIgnore, behaviour)) {
        engine::log("\n\n ZRP SIO: emitSIOCCC EVT NAY THUOC DIEN CHINH SACH KO DUOC GUI DI :( -  evt: %s",
                    label.c_str());
        return;
    }
    engine::log("ZRP SIO: check tracking: %s   ----  %s", label.c_str(), behaviour.c_str());
    emitSIOWithMapData("behavior", {{"behavior", behaviour}});
}

// Built as a document because emitSIOWithMapData knows no arrays and would turn an all-digit
// versionCode into an integer; here it stays a string.
void ZRPSocketIO::emitReginfo() {
    GameConfigManager* config = GameConfigManager::getInstance();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& alloc = doc.GetAllocator();
    addText(doc, "event", "reginfo");
    addText(doc, "location", "WHERE");
    addText(doc, "pkgname", config->bundleID);
    addText(doc, "versionCode", config->versionCode);
    addText(doc, "versionDevice", config->versionDevice);
    addText(doc, "os", "Android");
    addText(doc, "language", config->languageDevice);
    addText(doc, "model", config->model);
    addText(doc, "brand", config->brand);
    rapidjson::Value resolution(rapidjson::kArrayType);
    resolution.PushBack(static_cast<double>(window.width), alloc);
    resolution.PushBack(static_cast<double>(window.height), alloc);
    doc.AddMember("resolution", resolution, alloc);
    addText(doc, "carrier", config->carrier);
    addText(doc, "devID", config->deviceId);
    doc.AddMember("time_start", rapidjson::Value(static_cast<uint64_t>(GameUIManager::getInstance()->timeStart)),
                  alloc);
    const std::string text = JsonUtil::toString(doc);
    engine::log("\n\n===== ZRP SIO: TRACKING EVENT CONNECT: %s", text.c_str());
    emitSIO("reginfo", text);
}

// The session must have a user when this runs; connect tests isLogin first. emitSIOWithMapData
// turns the number texts back into integers and leaves out an empty curView or gameIP.
void ZRPSocketIO::sendLoginValues(const char* name, bool withDistribution) {
    GamePlayManager* session = GamePlayManager::getInstance();
    const User* user = session->user;
    std::map<std::string, std::string> values{
        {"ag", std::to_string(user->ag)},
        {"curView", session->getCurrentSceneName()},
        {"gameID", std::to_string(session->curGameId)},
        {"gameIP", session->curGameIp},
        {"id", std::to_string(user->pid)},
        {"lq", std::to_string(user->lq)},
        {"name", user->username},
        {"vip", std::to_string(user->vip)},
    };
    if (withDistribution) values["disID"] = GameConfigManager::getInstance()->disId;
    emitSIOWithMapData(name, std::move(values));
}

void ZRPSocketIO::emitLogin() {
    // Cleared only when the event can go out. A login made while offline leaves the flag set, and
    // connect sends the event later.
    if (isConnected && sioClient != nullptr) isLoginPending = false;
    sendLoginValues("login", true);
}

void ZRPSocketIO::emitUpdateInfo() { sendLoginValues("update", false); }

// --- the traffic mirror ---------------------------------------------------

bool ZRPSocketIO::keepsMirrorRecords() {
    // With a server configured the answer is true even while disconnected, because keepForResend
    // then buffers the record. Both methods share the log flag, which startSIO resets when it
    // opens a connection.
    if (isConnected && isFilterReceived) return true;
    if (!GameConfigManager::getInstance()->u_SIO.empty()) return true;
    if (!_loggedNoServer) engine::log("ZRP SIO: no behaviour server configured: mirror records are dropped");
    _loggedNoServer = true;
    return false;
}

void ZRPSocketIO::emitSIOWithValue(const rapidjson::Value& document, std::string packetName, bool isSendData) {
    // Each record takes its own current time. While waiting, one packet fills two places, so the
    // 400 records of the buffer cover 200 packets.
    emitSIOWithValuePacket(document, packetName, isSendData, true, 0);
    emitSIOWithValuePacket(document, packetName, isSendData, false, 0);
}

void ZRPSocketIO::keepForResend(const rapidjson::Value& copy, const std::string& packetName, bool isSendData,
                                bool isDetail, int64_t timestamp) {
    // Without a server to reach, nothing is kept.
    if (GameConfigManager::getInstance()->u_SIO.empty()) {
        if (!_loggedNoServer) engine::log("ZRP SIO: no behaviour server configured: mirror records are dropped");
        _loggedNoServer = true;
        return;
    }
    if (listDataResend.size() >= kMaxDataResend) {
        // Room is made before the push, so the cap holds: at 400 records drop is 1 and the new one
        // becomes the 400th.
        const size_t drop = listDataResend.size() - kMaxDataResend + 1;
        listDataResend.erase(listDataResend.begin(), listDataResend.begin() + static_cast<std::ptrdiff_t>(drop));
        if (!_loggedResendFull)
            engine::log("ZRP SIO: resend buffer full (%zu records): the oldest are dropped", kMaxDataResend);
        _loggedResendFull = true;
    }
    DataResend record;
    // Kept as text because the copy's values live in the caller's stack buffer and pool, which end
    // with that call.
    record.data = JsonUtil::toString(copy);
    record.name = packetName;
    record.isSendData = isSendData;
    record.isDetail = isDetail;
    record.timestamp = timestamp;
    listDataResend.push_back(std::move(record));
}

// A waiting record passes here twice: first it is buffered with its time fixed, later applyFilter
// hands it back with that timestamp. The filter lists are consulted only on the second pass, so
// the buffer may hold records that are then refused.
void ZRPSocketIO::emitSIOWithValuePacket(const rapidjson::Value& document, std::string packetName, bool isSendData,
                                         bool isDetail, int64_t timestamp) {
    const int64_t now = Util::getMillisecondTimestamp();
    if (!document.IsObject()) {
        engine::log("ZRP SIO: mirror of %s dropped: not a JSON object", packetName.c_str());
        return;
    }
    if (!keepsMirrorRecords()) return;
    // No record, buffered request or log line carries a password, a token or
    // the login signature; the request itself is sent elsewhere. A record
    // mostly fits the buffer, so it costs no pool chunk.
    alignas(alignof(std::max_align_t)) char buffer[4096];
    // Declared before the document that uses it, so that it is destroyed after it.
    rapidjson::MemoryPoolAllocator<> pool(buffer, sizeof buffer);
    rapidjson::Document copy(&pool);
    LogRedactor::strippedCopy(document, copy);
    if (!copy.IsObject()) return;
    auto& alloc = copy.GetAllocator();

    if (!isConnected || !isFilterReceived) {
        keepForResend(copy, packetName, isSendData, isDetail, timestamp != 0 ? timestamp : now);
        return;
    }

    std::string key;
    const rapidjson::Value* evt = JsonUtil::member(copy, "evt");
    const rapidjson::Value* idevt = JsonUtil::member(copy, "idevt");
    // The filter key is evt, else idevt, else the packet name; a JSON null counts as absent. It is
    // copied to a string here because the edits below invalidate both pointers.
    if (evt != nullptr && !evt->IsNull()) {
        key = keyText(*evt);
    } else if (idevt == nullptr || idevt->IsNull()) {
        key = packetName;
        // A null evt may still be present and would otherwise appear beside the new one. A packet
        // with only "idevt": 12 gets the key "12" and its detail record no evt.
        copy.EraseMember("evt");
        addText(copy, "evt", packetName);
    } else {
        key = keyText(*idevt);
    }
    copy.EraseMember("event");

    if (isDetail) {
        if (!admits(listPacketDetail, key)) {
            engine::log("\n\n ZRP SIO: EVT NAY THUOC DIEN CHINH SACH KO DUOC GUI DI :( -  evt: %s", key.c_str());
            return;
        }
        addText(copy, "event", "packetDetail");
    } else {
        // Despite its name this list admits: a bare record goes out only when the list holds its
        // key or kAll.
        if (!admits(listIgnoreData, key)) {
            engine::log("=-=-=-=-====ZRP SIO: CHIM CUT %s", key.c_str());
            return;
        }
        // Leaves nothing of the packet but its key, written as text: an evt of 12 goes out as
        // "12".
        copy.RemoveAllMembers();
        if (!key.empty()) addText(copy, "evt", key);
        addText(copy, "event", "packet");
    }
    addText(copy, "packetData", packetName);
    copy.AddMember("isSendData", isSendData, alloc);
    addInt64(copy, "timestamp", timestamp != 0 ? timestamp : now);

    const std::string text = JsonUtil::toString(copy);
    const bool loginProfile = key == "0";
    // This is the profile that connect sends again. It is stored only when the filter admits its
    // detail record, and its text is kept out of the log line below.
    if (isDetail && loginProfile) GameUIManager::getInstance()->sioLoginJson = text;
    engine::log("====> ZRP SIO: DATA ====> %s", loginProfile ? "" : text.c_str());
    emitSIO(key, text);
}

// --- messages of the behaviour server -------------------------------------

void ZRPSocketIO::message(SIOClient* client, const std::string& text) {
    if (client == nullptr || client != sioClient) return;
    rapidjson::Document doc;
    if (!JsonUtil::parse(text, doc) || !JsonUtil::isString(doc, "event")) {
        engine::log("ZRP SIO: server message ignored: not a JSON object with a text \"event\"");
        return;
    }
    const std::string command = JsonUtil::getString(doc, "event");
    if (command == "filter") {
        // Only the first filter of a connection is applied; dropConnection makes room for the
        // next.
        if (!isFilterReceived) applyFilter(doc);
    } else if (command == "banner") {
        const rapidjson::Value* data = JsonUtil::member(doc, "data");
        if (data != nullptr && data->IsArray()) {
            GameUIManager::getInstance()->handleBannerSIO(*data);
        } else {
            if (data != nullptr) engine::log("ZRP SIO: banner \"data\" is not a list: none shown");
            const rapidjson::Value none(rapidjson::kArrayType);
            GameUIManager::getInstance()->handleBannerSIO(none);
        }
    } else if (command == "getcf") {
        if (LoadingGame* loading = GameUIManager::getInstance()->loadingGame) loading->startLoading(false);
    }
}

void ZRPSocketIO::applyFilter(const rapidjson::Value& command) {
    // Each list is replaced as a whole. Entries that are not strings are skipped, so a numeric key
    // has to be listed as text, such as "12".
    auto fill = [&command](std::vector<std::string>& list, const char* name) {
        list.clear();
        const rapidjson::Value* entries = JsonUtil::getArray(command, name);
        for (size_t i = 0; i < JsonUtil::size(entries); ++i) {
            const rapidjson::Value* entry = JsonUtil::at(entries, i);
            if (entry != nullptr && entry->IsString()) list.emplace_back(entry->GetString(), entry->GetStringLength());
        }
    };
    fill(listPacketDetail, "packetDetail");
    engine::log("ZRP SIO: size packetDetail %lu", static_cast<unsigned long>(listPacketDetail.size()));
    fill(listIgnoreData, "packet");
    engine::log(" ZRP SIO: size listIgnoreData %lu", static_cast<unsigned long>(listIgnoreData.size()));
    fill(blackListBehaviorIgnore, "behaviorI");
    engine::log("ZRP SIO: size blackListBehaviorIgnore %lu",
                static_cast<unsigned long>(blackListBehaviorIgnore.size()));
    // Must be set before the waiting records are sent, or emitSIOWithValuePacket would buffer them
    // again.
    isFilterReceived = true;

    // What waited goes out now, oldest first, with the time it was made.
    std::vector<DataResend> waiting;
    // Swapped out first, so a record that has to be buffered again lands in the emptied member and
    // not in the vector being walked.
    waiting.swap(listDataResend);
    _loggedResendFull = false;
    for (const DataResend& record : waiting) {
        rapidjson::Document doc;
        if (!JsonUtil::parse(record.data, doc)) continue;
        emitSIOWithValuePacket(doc, record.name, record.isSendData, record.isDetail, record.timestamp);
    }
}
