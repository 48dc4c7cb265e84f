#pragma once
// What the socket.io client tests share: a delegate that records its calls,
// a fixture with a Driver and bounded pumps.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SIODelegate.h"
#include "engine/net/SocketIO.h"
#include "engine/testing/Driver.h"
#include "sio_test_server.h"
#include "support/Peers.h"

namespace siotest {

using engine::network::SIOClient;
using engine::network::SIODelegate;
using engine::network::SocketIO;

// Calls as text: "connect", "message:<data>", "close", "error:<text>",
// "script:<event>:<data>", in order. Notes any call off the main thread.
class RecordingDelegate : public SIODelegate {
public:
    void onConnect(SIOClient* c) override { note(c, "connect"); }
    void onMessage(SIOClient* c, const std::string& data) override { note(c, "message:" + data); }
    void onClose(SIOClient* c) override { note(c, "close"); }
    void onError(SIOClient* c, const std::string& data) override { note(c, "error:" + data); }
    void fireEventToScript(SIOClient* c, const std::string& name, const std::string& data) override {
        note(c, "script:" + name + ":" + data);
    }

    bool has(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
    bool hasPrefix(const std::string& prefix) const {
        for (const auto& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    bool ended() const { return has("close") || hasPrefix("error:"); }

    std::vector<std::string> calls;
    std::vector<SIOClient*> clients;
    bool offMainThread = false;
    // Runs after each call is recorded.
    std::function<void(SIOClient*, const std::string&)> hook;

private:
    void note(SIOClient* client, const std::string& call) {
        if (std::this_thread::get_id() != _main) offMainThread = true;
        calls.push_back(call);
        clients.push_back(client);
        if (hook) hook(client, call);
    }
    std::thread::id _main = std::this_thread::get_id();
};

// Data handed to an on() handler, in order.
struct EventLog {
    SIOClient::EventCallback callback() {
        return [this](SIOClient*, const std::string& data) { data_.push_back(data); };
    }
    std::vector<std::string> data_;
};

class SioFixture : public ::testing::Test {
protected:
    void SetUp() override { driver = std::make_unique<engine::testing::Driver>(); }

    void TearDown() override {
        SocketIO::shutdown();
        driver->frames(3);
        driver.reset();
    }

    // Steps frames (about a millisecond of real time apart, so the network
    // thread gets to run) until done() holds; false after `cap` frames.
    bool pump(const std::function<bool()>& done, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            driver->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Waits without stepping the Director until the main-thread queue holds
    // at least n entries.
    static bool waitQueued(size_t n, int capMs = 3000) {
        for (int i = 0; i < capMs; ++i) {
            if (engine::MainThreadQueue::getInstance().pendingCount() >= n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::unique_ptr<engine::testing::Driver> driver;
};

// Starts a server, or skips (fails under scripts/test.sh) when node or
// socket.io is missing.
#define SIO_START_SERVER(server, ...)                                              \
    do {                                                                           \
        const std::string why_ = ::siotest::SioTestServer::whyUnavailable();       \
        if (!why_.empty()) VEVI_PEER_MISSING("socket.io server unavailable: " << why_); \
        std::string error_;                                                        \
        ASSERT_TRUE((server).start({__VA_ARGS__}, error_)) << error_;              \
    } while (0)

}  // namespace siotest
