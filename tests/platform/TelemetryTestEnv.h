#pragma once
// What the telemetry tests share: a fresh process's records (CoreTestEnv),
// both telemetry clients and the analytics tables back at their start, and
// for the socket.io tests one npm socket.io server for the suite, each test
// talking to it in a namespace of its own ("/" + the test's name), so lines
// a test leaves behind never reach the next one.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SocketIO.h"
#include "platform/JsonUtil.h"
#include "platform/MySocketIO.h"
#include "platform/TrackingManager.h"
#include "platform/ZRPSocketIO.h"
#include "sio_test_server.h"
#include "support/Peers.h"
#include "ui/UiCallLog.h"

namespace telemetrytest {

inline void resetTelemetry() {
    ZRPSocketIO::getInstance()->resetForTests();
    MySocketIO::getInstance()->resetForTests();
    TrackingManager::resetForTests();
    UiCallLog::clear();
}

// Member names of a JSON object text, in order.
inline std::vector<std::string> memberNames(const rapidjson::Value& v) {
    std::vector<std::string> names;
    if (!v.IsObject()) return names;
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) names.emplace_back(it->name.GetString());
    return names;
}

// Offline tests: no server, the clients never connect.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override { resetTelemetry(); }
    void TearDown() override { resetTelemetry(); }
    CoreTestEnv env;
};

// One event the server saw: its name and its first argument.
struct SeenEvent {
    std::string name;
    rapidjson::Document arg;
    std::string argText() const { return JsonUtil::toString(arg); }
};

class TelemetrySioTest : public ::testing::Test {
protected:
    static siotest::SioTestServer& server() {
        static siotest::SioTestServer instance;
        return instance;
    }

    static void SetUpTestSuite() {
        if (!siotest::SioTestServer::whyUnavailable().empty()) return;
        std::string error;
        if (!server().start({}, error)) startError_ = error;
    }
    static void TearDownTestSuite() { server().stop(); }

    void SetUp() override {
        resetTelemetry();
        const std::string why = siotest::SioTestServer::whyUnavailable();
        if (!why.empty()) VEVI_PEER_MISSING("socket.io server unavailable: " << why);
        ASSERT_TRUE(startError_.empty()) << startError_;
    }

    void TearDown() override {
        // The closing callbacks run in the frames after the shutdown.
        engine::network::SocketIO::shutdown();
        env.driver().frames(3);
        resetTelemetry();
    }

    static std::string nsp() {
        return std::string("/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    static std::string url() { return server().url("http", nsp()); }

    // Steps frames (about a millisecond of real time apart, so the network
    // thread gets to run) until done() holds; false after `cap` frames.
    bool pump(const std::function<bool()>& done, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            env.driver().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The next event the server saw in this test's namespace.
    bool nextEvent(SeenEvent& out, int timeoutMs = 3000) {
        std::string rest;
        if (!server().waitLine("EVENT " + nsp() + " ", &rest, timeoutMs)) return false;
        rapidjson::Document line;
        if (!JsonUtil::parse(rest, line) || !line.IsArray() || line.Size() < 1 || !line[0].IsString()) return false;
        out.name = line[0].GetString();
        out.arg.SetNull();
        if (line.Size() > 1) out.arg.CopyFrom(line[1], out.arg.GetAllocator());
        return true;
    }
    // Names of the events the server saw, waiting for `count` of them.
    std::vector<SeenEvent> events(size_t count) {
        std::vector<SeenEvent> seen(count);
        for (size_t i = 0; i < count; ++i) {
            if (!nextEvent(seen[i])) {
                ADD_FAILURE() << "event " << i << " of " << count << " missing: " << server().transcript();
                seen.resize(i);
                break;
            }
        }
        return seen;
    }
    // No further event arrives in this namespace within a short wait.
    bool quiet(int waitMs = 150) { return server().countLines("EVENT " + nsp() + " ") == 0 && !waitFor(waitMs); }

    // The server emits `event` with the one argument (a JSON text) to the
    // client, which asks for it through its own connection.
    static void serverSends(engine::network::SIOClient* client, const std::string& event, const std::string& arg) {
        ASSERT_NE(client, nullptr);
        client->emit("push", R"({"event":")" + event + R"(","args":[)" + arg + "]}");
    }

    bool connectBehaviour() {
        GameConfigManager::getInstance()->u_SIO = url();
        ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
        zrp->startSIO();
        return pump([zrp] { return zrp->isConnected || !zrp->isConnecting; }) && zrp->isConnected;
    }
    bool connectTracking() {
        GameConfigManager::getInstance()->urlLogGame = url();
        MySocketIO* my = MySocketIO::getInstance();
        my->startSIO();
        return pump([my] { return my->isConnected || !my->isConnecting; }) && my->isConnected;
    }

    // Every "push" the test asked for shows up as a server event too.
    bool skipPush() {
        SeenEvent e;
        return nextEvent(e) && e.name == "push";
    }

    CoreTestEnv env;

private:
    bool waitFor(int waitMs) { return server().waitLine("EVENT " + nsp() + " ", nullptr, waitMs); }
    static inline std::string startError_;
};

}  // namespace telemetrytest
