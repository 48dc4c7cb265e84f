// Login, registration, play-now and reconnect against the fake game server
// on 127.0.0.1: the frames the server reads, the answers it sends, and what
// the client's records show after each. Waits on the reader thread are
// bounded wall-clock polls; game time moves only when the Director steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClientFlowTest.h"
#include "core/CoreTestEnv.h"
#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "fakeserver/FakeGameServer.h"
#include "frontend/LoginView.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "network/SocketReceive.h"
#include "platform/JavaBridgeCodes.h"
#include "platform/JsonUtil.h"
#include "platform/TrackingManager.h"
#include "ui/GameUIManager.h"
#include "ui/DialogUtil.h"
#include "ui/ProgressLayer.h"
#include "ui/ReconnectWatchdog.h"
#include "ui/UiCallLog.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::Frame;

namespace {

constexpr const char* kSignid = "SIGNID-SECRET-0123456";
// The Driver's clock: 2024-01-01T00:00:00Z.
constexpr const char* kSeconds = "1704067200";

bool waitUntil(const std::function<bool()>& done, int millis = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string profileAnswer(const std::string& name) {
    return R"({"evt":"0","auth":"tok-secret","data":"{\"VIP\":1,\"AG\":1000,\"Username\":\")" + name + R"(\"}"})";
}

// The evt (or "idevt:N") of a service frame.
std::string serviceKind(const Frame& frame) {
    fakeserver::Fields f(frame.body);
    int32_t pid = 0, seq = 0;
    int8_t idtype = 0;
    std::string service, data;
    if (!f.i32(pid) || !f.i32(seq) || !f.str(service) || !f.i8(idtype) || !f.bytes(data)) return "?";
    rapidjson::Document doc;
    if (!JsonUtil::parse(data, doc)) return "?";
    if (JsonUtil::isString(doc, "evt")) return JsonUtil::getString(doc, "evt");
    return "idevt:" + std::to_string(JsonUtil::getInt(doc, "idevt"));
}

const std::vector<std::string> kAfterLogin = {"ref",       "getChatWorld", "promotion_info", "idevt:200", "idevt:300",
                                              "followlist", "pctable",      "toprich",        "payPkg",    "pigBank",
                                              "15",         "messagelist",  "selectG2",       "displayrule"};

}  // namespace

class LoginFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        startClient(kSignid);
        GameConfigManager::getInstance()->versionCode = "1.0";
    }
    // One spinner shown, without auto-hide, so its slow-network warning comes after 20 s.
    void expectWaitingSpinner() {
        EXPECT_EQ(engine::LogSink::getInstance().count("show cai xoay xoay o day"), 1u);
        ASSERT_NE(ui->progressLayer, nullptr);
        EXPECT_FALSE(ui->progressLayer->isAutoHide());
        EXPECT_FLOAT_EQ(ui->progressLayer->getTimeOut(), 20.f);
    }

    // Takes the next connection and its login request.
    void expectLogin(wire::LoginRequest& request) {
        Frame frame;
        ASSERT_TRUE(acceptLogin(&frame)) << server.failure();
        ASSERT_TRUE(wire::parseLoginRequest(frame, request));
    }
    std::vector<std::string> serviceKinds(size_t count) {
        std::vector<std::string> kinds;
        for (size_t i = 0; i < count; ++i) {
            Frame frame;
            if (!server.expectFrame(101, &frame)) break;
            kinds.push_back(serviceKind(frame));
        }
        return kinds;
    }
    void accountLogin() {
        session->userName = "ann";
        session->password = "pw-secret";
        LoginManager::loginGame("127.0.0.1");
        wire::LoginRequest request;
        expectLogin(request);
        deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
        EXPECT_EQ(serviceKinds(kAfterLogin.size()), kAfterLogin);
    }
    // Frames of the Director with the shell's frame step (not scheduled here).
    void shellFrames(int count) {
        for (int i = 0; i < count; ++i) {
            env->driver().step();
            ui->update(1.f / 60.f);
        }
    }
    std::string lastDialog() const {
        return ui->listDialog.empty() ? std::string() : ui->listDialog.back()->getMessage();
    }
    // Whether an analytics event of that type went to the Java side.
    bool sentAnalytics(const std::string& type) const {
        for (const std::string& command : env->commands())
            if (command.find("ANDROID_" + type + "\"") != std::string::npos) return true;
        return false;
    }
    void expectNoSecretInLog(const std::vector<std::string>& secrets) {
        for (const std::string& line : env->driver().logLines())
            for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

};

TEST_F(LoginFlowTest, GuestLoginFromNothing) {
    session->isPlayNow = true;
    LoginManager::playNow();
    wire::LoginRequest request;
    expectLogin(request);
    const std::string name = std::string("Te.") + kSeconds + "_dev1";
    EXPECT_EQ(request.user, std::string(R"({"Userid":1,"From":"mtoska","gameid":8802,"deviceId":"dev1","Signid":")") +
                                kSignid + R"(","loginCount":1,"versionCode":"1.0","language":"en","Reg":1,"Username":")" +
                                name + R"(","Usertype":1})");
    ASSERT_EQ(request.password.size(), 26u);
    EXPECT_EQ(request.password.substr(0, 10), kSeconds);
    EXPECT_EQ(request.password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVW1234567890", 10), std::string::npos);
    EXPECT_EQ(request.operatorid, 7000);
    EXPECT_TRUE(request.credentials.empty());
    EXPECT_FALSE(session->isLoggingIn);  // a registration
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("CLICKED_PLAY_NOW", false));
    expectWaitingSpinner();

    deliver(wire::loginResponse(name, 42, 0, 0, "", profileAnswer(name)));
    EXPECT_EQ(serviceKinds(kAfterLogin.size()), kAfterLogin);
    EXPECT_TRUE(session->isLogin);
    EXPECT_EQ(session->user->pid, 42);
    EXPECT_EQ(session->user->username, name);
    EXPECT_EQ(CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR"), name);
    EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), request.password);
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_EQ(ui->loginView, nullptr);
    EXPECT_TRUE(ui->listDialog.empty());

    // The guest then names the account, still without a secret in the log.
    SocketSend::sendRegPlayNow("Te.named", "reg-pass-secret");
    SocketSend::sendChangePass("old-pass-secret", "new-pass-secret");
    EXPECT_EQ(serviceKinds(2), (std::vector<std::string>{"idevt:202", "changepass"}));
    expectNoSecretInLog({request.password, "tok-secret", kSignid, "reg-pass-secret", "old-pass-secret",
                         "new-pass-secret"});
}

TEST_F(LoginFlowTest, RefusedGuestRegistersANewOneWithoutADialog) {
    CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", "Te.old_dev1");
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "old-guest-secret");
    session->isPlayNow = true;
    LoginManager::playNow();
    wire::LoginRequest first;
    expectLogin(first);
    EXPECT_NE(first.user.find(R"("Username":"Te.old_dev1")"), std::string::npos);
    EXPECT_EQ(first.user.find("\"Reg\""), std::string::npos);
    EXPECT_EQ(first.password, "old-guest-secret");
    EXPECT_EQ(first.credentials, std::string("\x01", 1));
    EXPECT_TRUE(session->isLoggingIn);

    deliver(wire::loginResponse("", 0, 1, -3, "gone", ""));
    wire::LoginRequest second;
    expectLogin(second);
    EXPECT_NE(second.user.find(R"("Reg":1,"Username":"Te.)"), std::string::npos);
    EXPECT_TRUE(second.credentials.empty());
    EXPECT_TRUE(ui->listDialog.empty());
    EXPECT_TRUE(session->isLoggingIn);
    EXPECT_EQ(CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR"), "");
    EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "");
    expectNoSecretInLog({"old-guest-secret", second.password, kSignid});
}

TEST_F(LoginFlowTest, AccountLoginThenForcedLogout) {
    accountLogin();
    EXPECT_FALSE(session->isLoggingIn);
    EXPECT_EQ(session->loginCount, 0);
    EXPECT_NE(ui->gameListView, nullptr);

    deliver(fakeserver::frame(14, Body().i32(3).str("bye")));
    EXPECT_EQ(lastDialog(), "bye");
    EXPECT_NE(ui->loginView, nullptr);
    EXPECT_EQ(ui->gameListView, nullptr);
    EXPECT_TRUE(server.expectClientClosed());
    expectNoSecretInLog({"pw-secret", "tok-secret", kSignid});
}

TEST_F(LoginFlowTest, AccountRequestFields) {
    engine::KeyValueStore::getInstance()->setIntegerForKey("language_en", 1);
    session->userName = "ann";
    session->password = "pw-secret";
    LoginManager::loginGame("127.0.0.1");
    wire::LoginRequest request;
    expectLogin(request);
    EXPECT_EQ(request.user, std::string(R"({"Userid":1,"From":"mtoska","gameid":8802,"deviceId":"dev1","Signid":")") +
                                kSignid + R"(","loginCount":1,"versionCode":"1.0","language":"mym","Username":"ann","Usertype":1})");
    EXPECT_EQ(request.password, "pw-secret");
    EXPECT_EQ(request.credentials, std::string("\x01", 1));

    // A second attempt without an answer counts 2; reconnect waits for the answer.
    LoginManager::reconnect();
    EXPECT_TRUE(socket->isConnected.load());
    session->isLoggingIn = false;
    LoginManager::loginGame("127.0.0.1");
    wire::LoginRequest again;
    expectLogin(again);
    EXPECT_NE(again.user.find(R"("loginCount":2)"), std::string::npos);

    // Pings are answered with their id.
    deliver(wire::ping(12345));
    Frame pong;
    ASSERT_TRUE(server.expectFrame(7, &pong));
    int32_t id = 0;
    ASSERT_TRUE(wire::parsePing(pong, id));
    EXPECT_EQ(id, 12345);
    deliver(wire::tableSnapshotList({5, 6}));
    EXPECT_TRUE(env->driver().logContains("received TableSnapshotListPacket"));
}

TEST_F(LoginFlowTest, RefusedLoginsShowTheMessageAndReportTheirEvent) {
    struct Case {
        bool playNow;
        bool clickedBefore;
        const char* click;
        const char* failure;
    };
    const Case cases[] = {
        {true, false, "ContinueClick", "LoginPlayNowFail"},
        {true, true, "ContinueClick", "ContinueFail"},
        {false, false, nullptr, "LoginFail"},
    };
    for (const Case& c : cases) {
        TrackingManager::resetForTests();
        env->clearCommands();
        CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", "Te.old_dev1");
        CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "old-guest-secret");
        session->isPlayNow = c.playNow;
        session->isLoggingIn = false;
        LoginManager::isClickedPlayNow = c.clickedBefore;
        session->userName = "ann";
        session->password = "pw-secret";
        if (c.playNow)
            LoginManager::playNow();
        else
            LoginManager::loginGame("127.0.0.1");
        wire::LoginRequest request;
        expectLogin(request);
        if (c.click != nullptr) {
            EXPECT_TRUE(sentAnalytics(c.click)) << c.failure;
        }
        // The log shows the client constant as the marker.
        EXPECT_TRUE(env->driver().logContains(R"("Signid":"***")")) << c.failure;

        deliver(wire::loginResponse("", 0, 1, -1, "refused", ""));
        EXPECT_EQ(lastDialog(), "refused") << c.failure;
        EXPECT_TRUE(sentAnalytics(c.failure)) << c.failure;
        EXPECT_FALSE(session->isLoggingIn) << c.failure;
    }
    LoginManager::isClickedPlayNow = false;
    expectNoSecretInLog({"old-guest-secret", "pw-secret", kSignid});
}

TEST_F(LoginFlowTest, FacebookAnswers) {
    session->isLoginFacebook = true;
    session->tokenFacebook = "fb-token-secret";
    LoginManager::loginGame("127.0.0.1");
    wire::LoginRequest request;
    expectLogin(request);
    EXPECT_NE(request.user.find(R"("Username":1,"Usertype":2})"), std::string::npos);
    EXPECT_EQ(request.password, "fb-token-secret");

    env->clearCommands();
    deliver(wire::loginResponse("", 0, 1, -6, "again", ""));
    EXPECT_TRUE(ui->listDialog.empty());
    EXPECT_TRUE(session->isLoggingIn);
    EXPECT_FALSE(session->isLoginFacebook);
    // A new Facebook login asked of the Java side, and the failure reported.
    const std::vector<int> codes = env->commandCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<int>(JAVA_FN_FACEBOOK_LOGIN)), 1);
    EXPECT_TRUE(sentAnalytics("FacebookFail"));

    // Another code shows the server's message.
    session->isLoginFacebook = true;
    session->isLoggingIn = false;
    LoginManager::loginGame("127.0.0.1");
    expectLogin(request);
    deliver(wire::loginResponse("", 0, 1, -1, "refused", ""));
    EXPECT_EQ(lastDialog(), "refused");
    EXPECT_FALSE(session->isLoggingIn);
    EXPECT_TRUE(ui->isLoginError);
    expectNoSecretInLog({"fb-token-secret", kSignid});
}

TEST_F(LoginFlowTest, ReconnectAfterTheServerCloses) {
    accountLogin();
    server.close();
    // The reader sees the end of stream; the watchdog (not built here) would
    // then ask the UI shell to reconnect.
    ASSERT_TRUE(waitUntil([&] { return env->driver().logContains("byteRead__1__"); }));
    ui->reconnectGame();
    EXPECT_NE(ui->loginView, nullptr);
    wire::LoginRequest request;
    expectLogin(request);
    EXPECT_NE(request.user.find(R"("loginCount":1)"), std::string::npos);
    deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
    EXPECT_EQ(serviceKinds(kAfterLogin.size()), kAfterLogin);
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_EQ(ui->loginView, nullptr);
}

TEST_F(LoginFlowTest, WatchdogReconnectsAfterAFailedReadThatAPacketFollowed) {
    accountLogin();
    ASSERT_NE(ui->gameListView, nullptr);
    // A ping, then a frame of an impossible length: the reader queues the
    // ping and reports the failure before the ping is dispatched.
    ASSERT_TRUE(server.send({wire::ping(5), fakeserver::frameWithLength(0x7FFFFFF0u, 7, Body{})}));
    ASSERT_TRUE(waitUntil([&] { return env->driver().logContains("out of range, connection dropped"); }));
    ASSERT_TRUE(waitUntil([&] { return socket->responseQueueSize() > 0; }));
    env->driver().advance(0.1f);  // the dispatch tick hands the ping over
    EXPECT_EQ(session->timeWithoutPing.load(), 0.f);
    ui->update(1.f / 60.f);  // the shell's frame step
    EXPECT_NE(ui->loginView, nullptr);
    wire::LoginRequest request;
    expectLogin(request);
    deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
    EXPECT_EQ(serviceKinds(kAfterLogin.size()), kAfterLogin);
    // The new connection starts without the old failure.
    ui->update(1.f / 60.f);
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_EQ(ui->loginView, nullptr);
}

// The server's close is a lost session at once: the next frame of the shell
// logs in again, with no wait for the no-packet timer.
TEST_F(LoginFlowTest, AServersCloseIsMetWithANewLoginOnTheNextFrame) {
    accountLogin();
    ASSERT_NE(ui->gameListView, nullptr);
    session->timeWithoutPing.store(0.f);
    server.close();
    ASSERT_TRUE(waitUntil([&] { return session->timeWithoutPing.load() == 1000.f; }));
    shellFrames(1);
    EXPECT_NE(ui->loginView, nullptr);
    wire::LoginRequest request;
    expectLogin(request);
    deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_FALSE(ui->reconnectRetry.isActive());
}

// Each way a link dies: the client logs in again by itself, within a second
// of game time for what the reader sees (a reset, garbage, a frame cut by a
// close) and after the watchdog's 25 s for a link that only goes silent.
TEST_F(LoginFlowTest, EveryKindOfDeadLinkIsFollowedByANewLogin) {
    Bytes garbage(64, 0x5A);
    garbage[0] = 0x03;  // a first word of 58 MiB
    garbage[1] = 0xA0;
    garbage[2] = 0x00;
    garbage[3] = 0x00;
    const Bytes frame = wire::ping(9);
    struct Case {
        const char* name;
        std::function<void()> fault;
        float withinSeconds;
    };
    const Case cases[] = {
        {"reset", [&] { server.reset(); }, 1.f},
        {"garbage", [&] { ASSERT_TRUE(server.send(garbage)); }, 1.f},
        {"a frame cut by a close",
         [&] {
             ASSERT_TRUE(server.send(Bytes(frame.begin(), frame.begin() + 6)));
             server.stall(30);
             server.close();
         },
         1.f},
        {"silence", [] {}, ReconnectWatchdog::kReconnectAfter + 1.f},
    };
    accountLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(ui->gameListView, nullptr);
        session->timeWithoutPing.store(0.f);
        const size_t logins = env->driver().logCount("user = ");
        c.fault();
        // The reader's report comes on its own thread; the frames wait for it
        // only so that game time stays exact.
        const bool seenByTheReader = c.withinSeconds < 2.f;
        if (seenByTheReader) {
            ASSERT_TRUE(waitUntil([&] { return session->timeWithoutPing.load() == 1000.f; }));
        }
        int frames = 0;
        while (frames < static_cast<int>(c.withinSeconds * 60.f) && env->driver().logCount("user = ") == logins) {
            shellFrames(1);
            ++frames;
        }
        EXPECT_GT(env->driver().logCount("user = "), logins);
        if (!seenByTheReader) {
            EXPECT_GE(frames, static_cast<int>(ReconnectWatchdog::kReconnectAfter * 60.f));
        }
        wire::LoginRequest request;
        expectLogin(request);
        deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
        EXPECT_NE(ui->gameListView, nullptr);
        EXPECT_FALSE(ui->reconnectRetry.isActive());
        serviceKinds(kAfterLogin.size());
    }
}

// A server away for a minute: the shell keeps trying (connects refused) and
// is logged in again by itself soon after the server is back, with no tap;
// the spinner and its warning go with the answer.
TEST_F(LoginFlowTest, AServerAwayForAMinuteIsLoggedInAgainOnItsReturn) {
    accountLogin();
    ASSERT_NE(ui->gameListView, nullptr);
    const int port = LoginManager::serverPort;
    LoginManager::serverPort = 1;  // refused while the server is away
    server.close();
    ASSERT_TRUE(waitUntil([&] { return session->timeWithoutPing.load() == 1000.f; }));
    shellFrames(61 * 60);
    EXPECT_NE(ui->loginView, nullptr);
    EXPECT_GE(env->driver().logCount("reconnect: trying again"), 6u);
    ASSERT_NE(ui->progressLayer, nullptr);
    EXPECT_FALSE(ui->progressLayer->getMessage().empty());
    EXPECT_FALSE(socket->isConnected.load());

    LoginManager::serverPort = port;  // back
    int waited = 0;
    while (waited < 20 * 60 && !socket->isConnected.load()) {
        shellFrames(1);
        ++waited;
    }
    ASSERT_TRUE(socket->isConnected.load());
    EXPECT_LE(waited, 16 * 60);
    wire::LoginRequest request;
    expectLogin(request);
    deliver(wire::loginResponse("ann", 42, 0, 0, "", profileAnswer("ann")));
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_EQ(ui->progressLayer, nullptr);
    EXPECT_TRUE(env->driver().findAllOf<DialogUtil>().empty());
    EXPECT_FALSE(ui->reconnectRetry.isActive());
}

TEST_F(LoginFlowTest, FailedLoginWhileTheGameListShows) {
    accountLogin();
    ASSERT_EQ(ui->loginView, nullptr);
    session->isLoggingIn = true;  // a switch to another server is under way
    deliver(wire::loginResponse("", 0, 1, -1, "other server refused", ""));
    EXPECT_NE(ui->loginView, nullptr);
    EXPECT_EQ(lastDialog(), "other server refused");
    EXPECT_FALSE(session->isLoggingIn);
    // No new login by itself, and no spinner over the message.
    EXPECT_EQ(ui->progressLayer, nullptr);
    EXPECT_FALSE(ui->reconnectRetry.isActive());
    shellFrames(20 * 60);
    EXPECT_TRUE(server.expectSilence(100));
}

TEST_F(LoginFlowTest, FailedConnectWritesNothingAndKeepsTheSpinner) {
    server.close();
    LoginManager::serverPort = 1;  // nothing listens there
    session->userName = "ann";
    LoginManager::loginGame("127.0.0.1");
    EXPECT_FALSE(socket->isConnected.load());
    expectWaitingSpinner();
    EXPECT_EQ(engine::LogSink::getInstance().count("dong cai xoay xoay o day"), 0u);
}

// A server that says why it ends the session and then closes the link: the
// frames read before the close are handled first, so the player sees the
// message on the login screen and the client does not log in again.
TEST_F(LoginFlowTest, AForcedLogoutFollowedByTheServersCloseIsNotReconnected) {
    accountLogin();
    ASSERT_NE(ui->gameListView, nullptr);
    session->timeWithoutPing.store(0.f);
    ASSERT_TRUE(server.send(fakeserver::frame(14, Body().i32(3).str("bye"))));
    server.close();
    // The reader has queued the frame and seen the end of the stream.
    for (int i = 0; i < 1000 && session->timeWithoutPing.load() < GamePlayManager::kNoPacketAfterReadFailure; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(socket->responseQueueSize(), 1u);
    shellFrames(30);
    EXPECT_EQ(lastDialog(), "bye");
    EXPECT_NE(ui->loginView, nullptr);
    EXPECT_EQ(session->loginCount, 0) << "no login went out again";
    EXPECT_FALSE(ui->reconnectRetry.isActive());
}

// A reconnect's login refused by a server that then closes the link: the
// refusal ends the tries, as one on a link left open does.
TEST_F(LoginFlowTest, ARefusalFollowedByTheServersCloseEndsTheTries) {
    accountLogin();
    session->timeWithoutPing.store(0.f);
    server.close();
    ASSERT_TRUE(waitUntil([&] { return session->timeWithoutPing.load() == 1000.f; }));
    shellFrames(1);
    wire::LoginRequest request;
    expectLogin(request);
    ASSERT_TRUE(ui->reconnectRetry.isActive());
    session->timeWithoutPing.store(0.f);
    ASSERT_TRUE(server.send(wire::loginResponse("", 0, 1, -3, "gone", "")));
    server.close();
    ASSERT_TRUE(waitUntil([&] { return session->timeWithoutPing.load() == 1000.f; }));
    ASSERT_EQ(socket->responseQueueSize(), 1u);
    shellFrames(30);
    EXPECT_TRUE(ui->isLoginError);
    EXPECT_FALSE(ui->reconnectRetry.isActive());
    // Five seconds of frames: no new connection for another login.
    shellFrames(300);
    EXPECT_FALSE(server.accept(200)) << "a login went out again after the refusal";
}
