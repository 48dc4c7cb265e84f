/*
 * Turns the session's state into a login or registration request and sends it over a new
 * connection. loginGame and regGame both lead to sendLogin, which drops the old connection and
 * starts a background connect whose callback runs sendLoginRequest. playNow first fills in the
 * guest's name and password, then picks one of the two. The session object carries these values
 * between the steps, so it has to be filled in before either call.
 */
#include "network/LoginManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sodium.h>

#include <fstream>
#include <sstream>

#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "messages/LogRedactor.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "protocol/Packets.h"
#include "ui/GameUIManager.h"

#ifndef VEVI_SIGNID
#define VEVI_SIGNID ""
#endif

namespace fb = com_cubeia_firebase_io_protocol;

namespace {
constexpr int kOperatorId = 7000;
constexpr const char* kGuestAlphabet = "ABCDEFGHIJKLMNOPQRSTUVW1234567890";
// Must equal the alphabet's length, 23 letters and 10 digits, because it is the exclusive upper
// bound of the random index.
constexpr uint32_t kGuestAlphabetSize = 33;
constexpr int kGuestRandomChars = 16;
}  // namespace

bool LoginManager::isClickedPlayNow = false;
int LoginManager::serverPort = 4123;

std::string LoginManager::signid() {
    const std::string& path = HostSettings::getInstance()->getFilePath();
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        // A missing file, a text that does not parse or a "signid" that is not a string all fall
        // through to the build setting. The file is read again on each call.
        if (in && JsonUtil::parse(text.str(), doc) &&
            JsonUtil::isString(doc, "signid"))
            return JsonUtil::getString(doc, "signid");
    }
    return VEVI_SIGNID;
}

std::string LoginManager::buildCredentials(bool registration, bool withSignid) {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    // A stored choice wins over the configured language; 0 gives "en" and any other number "mym".
    const int language =
        engine::KeyValueStore::getInstance()->getIntegerForKey("language_en", config->languageConfig);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](const char* key, const std::string& value) {
        w.Key(key);
        w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    w.StartObject();
    w.Key("Userid");
    w.Int(1);
    text("From", "mtoska");
    w.Key("gameid");
    w.Int(session->curGameId);
    text("deviceId", config->deviceId);
    if (withSignid) text("Signid", signid());
    w.Key("loginCount");
    w.Int(session->loginCount);
    text("versionCode", config->versionCode);
    text("language", language != 0 ? "mym" : "en");
    if (registration) {
        w.Key("Reg");
        w.Int(1);
    }
    w.Key("Username");
    // A Facebook login sends the number 1 here in place of a name; the token that identifies the
    // user travels as the packet's secret, outside this JSON.
    if (session->isLoginFacebook) w.Int(1);
    else w.String(session->userName.c_str(), static_cast<rapidjson::SizeType>(session->userName.size()));
    w.Key("Usertype");
    w.Int(session->isLoginFacebook ? 2 : 1);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void LoginManager::sendLogin(const std::string& host, bool registration) {
    GamePlayManager* session = GamePlayManager::getInstance();
    GameUIManager::getInstance()->showProgressLayer(false, 20.0f);
    Socket* socket = Socket::getInstance();
    if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
    // Requests queued earlier are discarded, so they are not left waiting when the new connection
    // comes up.
    socket->emptyRequestQueue();
    // Counted before the credentials are built, so a session starting at 0 reports 1 on its first
    // attempt. The count stops at INT32_MAX because a signed overflow would be undefined.
    if (session->loginCount < INT32_MAX) ++session->loginCount;
    engine::KeyValueStore::getInstance()->setBoolForKey("last_login_success", false);
    // The login is under way from here; its frame leaves once connected.
    if (!registration) session->isLoggingIn = true;
    // The connect runs off the main thread; the request goes once it is made.
    socket->connectInBackground(host, serverPort, [registration](bool connected) {
        if (connected) sendLoginRequest(registration);
    });
}

void LoginManager::sendLoginRequest(bool registration) {
    GamePlayManager* session = GamePlayManager::getInstance();
    Socket* socket = Socket::getInstance();
    // Built only now, after the connect, so a change to the session's name, game or login type
    // made while connecting ends up in this request.
    const std::string credentials = buildCredentials(registration, true);
    // The log sees the client constant as the marker, like every secret.
    const std::string shown = LogRedactor::redactedText(std::string_view(credentials));
    if (registration) {
        engine::log("\n\nUser Login %s \n\n", shown.c_str());
        engine::log("user = %s    OP_ID: %d", shown.c_str(), kOperatorId);
    } else {
        engine::log("user = %s  OP_ID:  %d", shown.c_str(), kOperatorId);
    }
    const std::string& secret = session->isLoginFacebook ? session->tokenFacebook : session->password;
    std::vector<unsigned char> bytes;
    if (!registration) bytes.push_back(0x01);
    fb::LoginRequestPacket request(credentials, secret, kOperatorId, bytes);
    socket->sendPacket(&request);

    // The mirror holds no password and no client constant.
    rapidjson::Document mirror;
    // The credentials are built a second time without "Signid" instead of reusing the text just
    // sent. A failed parse skips only the mirror; the packet has already been handed to the
    // socket.
    if (JsonUtil::parse(buildCredentials(registration, false), mirror))
        ZRPSocketIO::getInstance()->emitSIOWithValue(mirror, "LoginPacket", true);
}

void LoginManager::loginGame(std::string host) { sendLogin(host, false); }

void LoginManager::regGame() { sendLogin(GamePlayManager::getInstance()->curGameIp, true); }

std::string LoginManager::guestName(int64_t seconds, const std::string& deviceId) {
    return "Te." + std::to_string(seconds) + "_" + deviceId;
}

std::string LoginManager::guestPassword(int64_t seconds) {
    std::string password = std::to_string(seconds);
    // Calling this for each password is fine: it returns 1 once the library is initialised, and
    // only a negative result means failure.
    if (sodium_init() < 0) engine::log("random source unavailable");
    // randombytes_uniform picks from 0 to 32 without the bias a plain modulo would give.
    for (int i = 0; i < kGuestRandomChars; ++i) password += kGuestAlphabet[randombytes_uniform(kGuestAlphabetSize)];
    return password;
}

void LoginManager::playNow() {
    GamePlayManager* session = GamePlayManager::getInstance();
    const std::string name = CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR");
    const std::string pass = CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR");
    // An empty stored name means no guest account is kept on this device, so a new one is made up
    // and registered.
    if (!name.empty()) {
        session->userName = name;
        session->password = pass;
        loginGame(session->curGameIp);
        TrackingManager::SendTracking(ContinueClick, "");
    } else {
        // One reading serves both values: at 5999 ms with device id "ab" the name is "Te.5_ab" and
        // the password starts with 5.
        const int64_t seconds = engine::Clock::nowMillis() / 1000;
        session->userName = guestName(seconds, GameConfigManager::getInstance()->deviceId);
        session->password = guestPassword(seconds);
        TrackingManager::SendTracking(LoginPlayNowClick, "");
        regGame();
    }
    engine::KeyValueStore::getInstance()->setBoolForKey("CLICKED_PLAY_NOW", true);
}

void LoginManager::reconnect() {
    GamePlayManager* session = GamePlayManager::getInstance();
    // sendLogin sets this flag for a login, so a repeated call does not tear down the connection
    // being made.
    if (session->isLoggingIn) return;
    loginGame(session->curGameIp);
}
