// The socket against a real server on 127.0.0.1: connecting, sending,
// the reader thread, the 0.1 s dispatch, the class filter and the failure
// paths. Waits on the reader thread are bounded wall-clock polls; game time
// only moves when the Director is stepped.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "fakeserver/FakeGameServer.h"
#include "network/DefaultSocket.h"
#include "network/Socket.h"
#include "protocol/Packets.h"
#include "protocol/ProtocolObjectFactory.h"
#include "styx/PacketHandler.h"
#include "styx/PacketManager.h"

namespace fb = com_cubeia_firebase_io_protocol;
namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::Frame;

namespace {

// Sees every packet the socket hands out, ahead of the socket's own handler,
// and lets that handler have it too.
struct Recorder : styx::PacketHandler {
    struct Seen {
        int classId;
        std::string text;  // gamedata / servicedata
    };
    bool handlePacket(styx::ProtocolObject* packet) override {
        Seen seen{packet->classId(), ""};
        if (auto* game = dynamic_cast<fb::GameTransportPacket*>(packet))
            seen.text.assign(game->gamedata.begin(), game->gamedata.end());
        if (auto* service = dynamic_cast<fb::ServiceTransportPacket*>(packet))
            seen.text.assign(service->servicedata.begin(), service->servicedata.end());
        seen_.push_back(seen);
        return false;
    }
    std::vector<int> classes() const {
        std::vector<int> ids;
        for (const Seen& s : seen_) ids.push_back(s.classId);
        return ids;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Seen& s : seen_) out.push_back(s.text);
        return out;
    }
    std::vector<Seen> seen_;
};

Recorder* recorder = nullptr;
// Written by the reader thread.
std::atomic<int> exitCalls{0};
std::atomic<int> exitStatus{-1};

bool waitUntil(const std::function<bool()>& done, int millis = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A loopback port nothing listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(fd);
    return ntohs(a.sin_port);
}

size_t openDescriptors() {
    size_t n = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++n;
        ::closedir(dir);
    }
    return n;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

class SocketTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static testsupport::TempDir* writable = new testsupport::TempDir();
        engine::FileUtils::getInstance()->setWritablePath(writable->path());
        engine::KeyValueStore::resetForTests();
        if (recorder == nullptr) {
            recorder = new Recorder();
            // Registered before the socket makes its own handler.
            styx::PacketManager::getInstance()->addHandler(recorder);
        }
        Socket::getInstance();
        Socket::exitProcess = [](int status) {
            ++exitCalls;
            exitStatus = status;
        };
    }

    void SetUp() override {
        driver = std::make_unique<engine::testing::Driver>();
        socket = Socket::getInstance();
        socket->scheduleDispatch();  // the driver's reset dropped it
        disconnect();
        recorder->seen_.clear();
        timer().store(0.f);
        GamePlayManager::getInstance()->clearReadFailure();
        Socket::setDidEnterBackground(false);
        exitCalls = 0;
        exitStatus = -1;
        engine::LogSink::getInstance().clear();
    }

    void TearDown() override {
        socket->sendTimeoutMillis = Socket::kSendTimeoutMillis;
        socket->maxQueuedFrames = Socket::kMaxQueuedFrames;
        disconnect();
        Socket::setDidEnterBackground(false);
        driver.reset();
    }

    static std::atomic<float>& timer() { return GamePlayManager::getInstance()->timeWithoutPing; }

    void disconnect() {
        socket->commonSocket->closeSocket();
        socket->emptyRequestQueue();
    }

    void connectTo(FakeGameServer& server) {
        socket->connect("127.0.0.1", server.port());
        ASSERT_TRUE(socket->isConnected);
        ASSERT_TRUE(server.accept()) << server.failure();
    }

    bool waitQueued(size_t n) {
        return waitUntil([&] { return socket->responseQueueSize() >= n; });
    }

    bool waitLog(const std::string& text) {
        return waitUntil([&] { return engine::LogSink::getInstance().contains(text); });
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) driver->advance(Socket::kDispatchInterval);
    }

    std::unique_ptr<engine::testing::Driver> driver;
    Socket* socket = nullptr;
};

TEST_F(SocketTest, SendingWhileDisconnectedWritesAndQueuesNothing) {
    FakeGameServer server;
    fb::PingPacket early(1);
    socket->sendPacket(&early);
    EXPECT_TRUE(socket->requestQueue.empty());

    connectTo(server);
    EXPECT_TRUE(server.expectSilence(100));  // nothing kept from before
    fb::PingPacket now(2);
    socket->sendPacket(&now);
    Frame frame;
    ASSERT_TRUE(server.expectFrame(7, &frame)) << server.failure();
    int32_t id = 0;
    EXPECT_TRUE(wire::parsePing(frame, id));
    EXPECT_EQ(id, 2);
    EXPECT_TRUE(socket->requestQueue.empty());
}

TEST_F(SocketTest, AConnectThatFailsLeavesTheSocketDisconnected) {
    socket->connect("127.0.0.1", closedPort());
    EXPECT_FALSE(socket->isConnected);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("Unable to connect to server "));

    for (const char* host : {"", "no-such-host.invalid"}) {
        engine::LogSink::getInstance().clear();
        socket->connect(host, 4123);
        EXPECT_FALSE(socket->isConnected) << host;
        EXPECT_TRUE(engine::LogSink::getInstance().contains("ERROR, no such host")) << host;
    }
    EXPECT_EQ(socket->host, "no-such-host.invalid");
    EXPECT_EQ(socket->port, 4123);
}

TEST_F(SocketTest, ConnectsByNameToWhicheverAddressAnswers) {
    FakeGameServer server;  // IPv4 loopback only; "localhost" may list ::1 first
    socket->connect("localhost", server.port());
    EXPECT_TRUE(socket->isConnected);
    EXPECT_TRUE(server.accept()) << server.failure();
    EXPECT_TRUE(engine::LogSink::getInstance().contains("Option DONE!!"));
}

TEST_F(SocketTest, FramesSentTogetherReachTheHandlerOneTickApartInWireOrder) {
    FakeGameServer server;
    connectTo(server);
    std::vector<Bytes> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(wire::gameTransport(9, 1, "{\"n\":" + std::to_string(i) + "}"));
    ASSERT_TRUE(server.send(frames));
    ASSERT_TRUE(waitQueued(5));

    driver->frames(5);  // not yet a full interval
    EXPECT_TRUE(recorder->seen_.empty());
    driver->step();
    EXPECT_EQ(recorder->seen_.size(), 1u);
    for (size_t n = 2; n <= 5; ++n) {
        ticks(1);
        EXPECT_EQ(recorder->seen_.size(), n);
    }
    ticks(2);
    EXPECT_EQ(recorder->texts(),
              (std::vector<std::string>{"{\"n\":0}", "{\"n\":1}", "{\"n\":2}", "{\"n\":3}", "{\"n\":4}"}));
    EXPECT_EQ(timer().load(), 0.f);
}

// The dispatcher takes ten frames a second whatever arrives; a peer that
// sends faster fills the queue only up to its bound, the rest waits in the
// transport, and every frame still arrives, in wire order.
TEST_F(SocketTest, AFloodWaitsInTheTransportOnceTheQueueIsFull) {
    FakeGameServer server;
    connectTo(server);
    socket->maxQueuedFrames = 4;
    std::vector<Bytes> frames;
    std::vector<std::string> sent;
    for (int i = 0; i < 20; ++i) {
        sent.push_back("{\"n\":" + std::to_string(i) + "}");
        frames.push_back(wire::gameTransport(9, 1, sent.back()));
    }
    ASSERT_TRUE(server.send(frames));
    ASSERT_TRUE(waitQueued(4));
    // Twenty reader passes: without the bound all twenty would be queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * (Socket::kReaderPauseMillis + 5)));
    EXPECT_EQ(socket->responseQueueSize(), 4u);
    for (int i = 0; i < 200 && recorder->seen_.size() < sent.size(); ++i) {
        ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(Socket::kReaderPauseMillis));
        EXPECT_LE(socket->responseQueueSize(), 4u);
    }
    EXPECT_EQ(recorder->texts(), sent);
}

// In the background the main loop stands still and the queue stays full;
// a server that closes meanwhile still ends the process from the reader.
TEST_F(SocketTest, AFullQueueInTheBackgroundStillMeetsTheServersClose) {
    FakeGameServer server;
    connectTo(server);
    socket->maxQueuedFrames = 2;
    Socket::setDidEnterBackground(true);
    std::vector<Bytes> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(wire::gameTransport(9, 1, "{}"));
    ASSERT_TRUE(server.send(frames));
    ASSERT_TRUE(waitQueued(2));
    server.close();
    EXPECT_TRUE(waitUntil([&] { return exitCalls > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(exitCalls, 1);  // once
    EXPECT_EQ(socket->responseQueueSize(), 2u);
}

// A link that fails while the queue is full is still reported at once: the
// watchdog reconnects without first replaying what the dead link left.
TEST_F(SocketTest, AFullQueueStillReportsAFailedLinkAtOnce) {
    FakeGameServer server;
    connectTo(server);
    socket->maxQueuedFrames = 2;
    std::vector<Bytes> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(wire::gameTransport(9, 1, "{}"));
    ASSERT_TRUE(server.send(frames));
    ASSERT_TRUE(waitQueued(2));
    server.reset();
    EXPECT_TRUE(waitUntil([] { return timer().load() == 1000.f; }));
    EXPECT_TRUE(GamePlayManager::getInstance()->takeReadFailure());
}

// In the background only a server's close ends the process: a failed link is
// a failed read there too, reported for the watchdog, full queue or not.
TEST_F(SocketTest, AFailedLinkInTheBackgroundIsReportedNotAnExit) {
    for (const size_t bound : {Socket::kMaxQueuedFrames, size_t{2}}) {
        FakeGameServer server;
        connectTo(server);
        timer().store(0.f);
        socket->maxQueuedFrames = bound;
        Socket::setDidEnterBackground(true);
        std::vector<Bytes> frames;
        for (int i = 0; i < 5; ++i) frames.push_back(wire::gameTransport(9, 1, "{}"));
        ASSERT_TRUE(server.send(frames));
        ASSERT_TRUE(waitQueued(bound == 2 ? 2 : 5)) << bound;
        server.reset();
        EXPECT_TRUE(waitUntil([] { return timer().load() == 1000.f; })) << bound;
        EXPECT_TRUE(GamePlayManager::getInstance()->takeReadFailure()) << bound;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        EXPECT_EQ(exitCalls, 0) << bound;
        Socket::setDidEnterBackground(false);
        disconnect();
    }
}

TEST_F(SocketTest, OnlyTheAcceptedClassesReachTheHandler) {
    FakeGameServer server;
    connectTo(server);
    const std::vector<Bytes> frames = {
        wire::tableSnapshot(5, "/t", "alone", 9, 1),  // 143 alone: dropped
        wire::tableSnapshotList({5, 6}),              // 153: passes
        wire::version(1, 2, 3),                       // 0: dropped
        wire::gameVersion(1, 2, "v"),                 // 1: dropped
        wire::probeStamp("p", 1),                     // 200: dropped
        fakeserver::frame(250, Body()),               // no such class
        wire::serviceTransport(1, 2, "svc", 0, "{\"evt\":\"s\"}"),
        wire::loginResponse("n", 0, 1, -1, "m", ""),  // 11: passes
        wire::gameTransport(1, 2, "{\"evt\":\"g\"}"),
    };
    // The refused login answers a login in flight, so no new login starts.
    GamePlayManager::getInstance()->isLoggingIn = true;
    ASSERT_TRUE(server.send(frames));
    ASSERT_TRUE(waitQueued(frames.size()));
    ticks(static_cast<int>(frames.size()));
    EXPECT_EQ(recorder->classes(), (std::vector<int>{153, 101, 11, 100}));
    EXPECT_EQ(engine::LogSink::getInstance().count("OBJECT NULL"), 1u);
    EXPECT_EQ(socket->responseQueueSize(), 0u);
}

TEST_F(SocketTest, TheFilterPassesExactlyTheHandledClasses) {
    const std::set<int> handled = {7, 11, 14, 31, 37, 100, 101, 153};
    int made = 0;
    for (int id = 0; id < 256; ++id) {
        std::unique_ptr<styx::ProtocolObject> packet(fb::ProtocolObjectFactory::create(id));
        if (!packet) continue;
        ++made;
        EXPECT_EQ(socket->isDataError(packet.get()), handled.count(id) == 0) << id;
    }
    EXPECT_EQ(made, 77);
    EXPECT_TRUE(socket->isDataError(nullptr));
}

TEST_F(SocketTest, ALengthSplitOverSeveralReadsGivesOneFrame) {
    FakeGameServer server;
    connectTo(server);
    const Bytes frame = wire::gameTransport(3, 4, "{\"evt\":\"split\"}");
    ASSERT_TRUE(server.sendSplit(frame, {2, 2, 3, 5}));
    ASSERT_TRUE(waitQueued(1));
    ticks(1);
    EXPECT_EQ(recorder->texts(), (std::vector<std::string>{"{\"evt\":\"split\"}"}));
}

TEST_F(SocketTest, AFrameLengthOutOfRangeDropsTheConnection) {
    for (uint32_t length : {0u, 4u, styx::FrameReader::kMaxFrameLength + 1u, 58u << 20, 0xFFFFFFFFu}) {
        FakeGameServer server;
        connectTo(server);
        timer().store(0.f);
        engine::LogSink::getInstance().clear();
        ASSERT_TRUE(server.send(fakeserver::frameWithLength(length, 100, Body().i32(1))));
        EXPECT_TRUE(server.expectClientClosed()) << length;
        EXPECT_TRUE(waitUntil([] { return timer().load() == 1000.f; })) << length;
        EXPECT_TRUE(GamePlayManager::getInstance()->takeReadFailure()) << length;
        EXPECT_TRUE(engine::LogSink::getInstance().contains("out of range")) << length;
        ticks(1);
        EXPECT_TRUE(recorder->seen_.empty()) << length;
        EXPECT_TRUE(socket->isConnected) << length;  // left to the watchdog
        disconnect();
    }
}

TEST_F(SocketTest, TheLongestLengthIsAcceptedAndAnEndMidFrameDropsIt) {
    FakeGameServer server;
    connectTo(server);
    ASSERT_TRUE(server.send(
        fakeserver::frameWithLength(styx::FrameReader::kMaxFrameLength, 100, Body().i32(1).i32(2))));
    server.stall(50);
    server.close();
    ASSERT_TRUE(waitLog("___________________byteRead__1__ = 0, true"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("out of range"));
    EXPECT_EQ(socket->responseQueueSize(), 0u);
    // The end is reported at once; the reconnect is the watchdog's.
    EXPECT_TRUE(waitUntil([] { return timer().load() == 1000.f; }));
    EXPECT_TRUE(socket->isConnected);
}

TEST_F(SocketTest, AFailedReadSetsTheNoPacketTimerAndQueuesNothing) {
    FakeGameServer server;
    connectTo(server);
    const Bytes frame = wire::gameTransport(1, 1, "{}");
    ASSERT_TRUE(server.send(Bytes(frame.begin(), frame.begin() + 7)));  // part of a frame
    server.stall(50);
    server.reset();
    ASSERT_TRUE(waitUntil([] { return timer().load() == 1000.f; }));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("___________________byteRead__0__ = -1, false"));
    ticks(1);
    EXPECT_TRUE(recorder->seen_.empty());
    EXPECT_EQ(socket->responseQueueSize(), 0u);
    EXPECT_TRUE(GamePlayManager::getInstance()->takeReadFailure());
    EXPECT_FALSE(GamePlayManager::getInstance()->takeReadFailure());  // once per failure
}

// The main thread writes the timer every frame; a failed read that lands at
// the same moment still reaches the watchdog.
TEST_F(SocketTest, AFailedReadIsNotLostToTheMainThreadsWritesOfTheTimer) {
    GamePlayManager* session = GamePlayManager::getInstance();
    FakeGameServer server;
    connectTo(server);
    server.reset();
    // The frame step and the packet dispatch at full speed meanwhile.
    bool reported = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; i < 10000000 && !reported && std::chrono::steady_clock::now() < deadline; ++i) {
        session->addTimeWithoutPing(1.f / 60);
        if (i % 7 == 0) timer().store(0.f, std::memory_order_relaxed);  // a packet dispatched
        reported = session->takeReadFailure();
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("___________________byteRead__0__"));

    // A report of an old connection is dropped by the next connect.
    session->reportReadFailure();
    connectTo(server);
    EXPECT_FALSE(session->takeReadFailure());
}

TEST_F(SocketTest, EndOfStreamIsReportedOnceAndEndsTheProcessInTheBackground) {
    FakeGameServer server;
    connectTo(server);
    timer().store(0.f);
    server.close();
    ASSERT_TRUE(waitLog("___________________byteRead__1__"));
    // Reported at once, as a failed read is: the watchdog needs no timer.
    EXPECT_TRUE(waitUntil([] { return timer().load() == 1000.f; }));
    EXPECT_TRUE(GamePlayManager::getInstance()->takeReadFailure());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // several reader passes
    EXPECT_EQ(engine::LogSink::getInstance().count("___________________byteRead__1__"), 1u);
    EXPECT_FALSE(GamePlayManager::getInstance()->takeReadFailure());  // once
    EXPECT_TRUE(socket->isConnected);
    ticks(1);
    EXPECT_EQ(exitCalls, 0);

    // Still the ended stream when the app goes to the background: the
    // reader ends the process, with no frame of the main loop.
    Socket::setDidEnterBackground(true);
    EXPECT_TRUE(waitUntil([&] { return exitCalls > 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(exitCalls, 1);  // once
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(SocketTest, EndOfStreamInTheBackgroundEndsTheProcessFromTheReader) {
    FakeGameServer server;
    connectTo(server);
    Socket::setDidEnterBackground(true);
    server.close();
    // No frame of the main loop runs: the main-thread queue stays where it is.
    ASSERT_TRUE(waitUntil([&] { return exitCalls > 0; }));
    EXPECT_EQ(exitStatus, 0);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("___________________byteRead__1__"));
}

// The real exit, in a child process: status 0, reached while the main thread
// never runs a frame, and with no exit handler or static destructor run.
TEST_F(SocketTest, EndOfStreamInTheBackgroundEndsAChildProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with its own reader
    EXPECT_EXIT(
        {
            Socket::exitProcess = &Socket::endProcess;
            std::atexit([] { ::_exit(3); });  // what std::exit would run first
            FakeGameServer server;
            socket->connect("127.0.0.1", server.port());
            if (!socket->isConnected || !server.accept()) ::_exit(5);
            Socket::setDidEnterBackground(true);
            server.close();
            std::this_thread::sleep_for(std::chrono::seconds(5));
            ::_exit(4);  // the reader never ended the process
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SocketTest, AFailedWriteThenAReconnectSendsOnlyTheNewLogin) {
    FakeGameServer server;
    connectTo(server);
    ::shutdown(socket->commonSocket->getPeerSock(), SHUT_WR);  // the next write fails
    fb::PingPacket lost(3);
    socket->sendPacket(&lost);
    EXPECT_FALSE(socket->isConnected);
    EXPECT_TRUE(socket->requestQueue.empty());
    fb::PingPacket dropped(4);
    socket->sendPacket(&dropped);  // disconnected now: dropped

    // The login sequence.
    socket->commonSocket->closeSocket();
    socket->emptyRequestQueue();
    socket->connect("127.0.0.1", server.port());
    ASSERT_TRUE(socket->isConnected);
    fb::LoginRequestPacket login("player", "secret", 7000, {'{', '}'});
    socket->sendPacket(&login);

    EXPECT_TRUE(server.expectClientClosed());  // the old connection: nothing but its end
    ASSERT_TRUE(server.accept());
    Frame frame;
    ASSERT_TRUE(server.expectFrame(frame)) << server.failure();
    wire::LoginRequest request;
    ASSERT_TRUE(wire::parseLoginRequest(frame, request));
    EXPECT_EQ(request.user, "player");
    EXPECT_EQ(request.password, "secret");
    EXPECT_EQ(request.operatorid, 7000);
    EXPECT_EQ(request.credentials, "{}");
    EXPECT_TRUE(server.expectSilence(100));
}

TEST_F(SocketTest, AWriteToAPeerThatStopsReadingIsBoundedAndDisconnects) {
    FakeGameServer server;  // accepts, then reads nothing
    connectTo(server);
    socket->sendTimeoutMillis = 200;

    // Frees a write that never ends by itself, so the fault fails the test
    // instead of hanging it.
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread guard([&] {
        if (waitUntil([&] { return done.load(); }, 10000)) return;
        rescued = true;
        ::shutdown(socket->commonSocket->getPeerSock(), SHUT_RDWR);
    });
    // Frames larger than what the kernel buffers of both ends hold.
    fb::GameTransportPacket big;
    big.tableid = 1;
    big.gamedata.assign(16u << 20, 'x');
    for (int sends = 0; socket->isConnected && sends < 4; ++sends) socket->sendPacket(&big);
    done = true;
    guard.join();

    EXPECT_FALSE(rescued);
    EXPECT_FALSE(socket->isConnected);  // a failed write
    EXPECT_TRUE(socket->requestQueue.empty());
    EXPECT_TRUE(engine::LogSink::getInstance().contains("send timed out after 200 ms"));
    // The dead link is let go at once, without waiting for the watchdog's
    // reconnect or the linger seconds.
    EXPECT_TRUE(server.expectClientClosed(2000)) << server.failure();

    // The login sequence starts clean on a new connection.
    socket->commonSocket->closeSocket();
    socket->emptyRequestQueue();
    socket->connect("127.0.0.1", server.port());
    ASSERT_TRUE(socket->isConnected);
    ASSERT_TRUE(server.accept());
    fb::PingPacket ping(5);
    socket->sendPacket(&ping);
    Frame frame;
    ASSERT_TRUE(server.expectFrame(7, &frame)) << server.failure();
    EXPECT_TRUE(server.expectSilence(100));
}

// A peer that drains slowly: each frame alone would go out within the
// bound, the whole flush cannot. The bound holds for the flush.
TEST_F(SocketTest, TheSendBoundHoldsForAWholeFlushToASlowPeer) {
    // A listener with small buffers whose reader takes 32 KB every 10 ms.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    const int small = 64 << 10;
    ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size);
    std::atomic<bool> stop{false};
    std::atomic<size_t> drained{0};
    std::thread peer([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        std::vector<char> chunk(32 << 10);
        for (int rounds = 0; !stop && rounds < 3000; ++rounds) {
            const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
            if (n > 0) drained += static_cast<size_t>(n);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    });
    socket->connect("127.0.0.1", ntohs(a.sin_port));
    ASSERT_TRUE(socket->isConnected);
    ::setsockopt(socket->commonSocket->getPeerSock(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    socket->sendTimeoutMillis = 500;

    // Sixteen frames of 256 KB (about 80 ms each at this pace; 4 MB in all).
    fb::GameTransportPacket frame;
    frame.tableid = 1;
    frame.gamedata.assign(256u << 10, 'x');
    {
        std::lock_guard<std::mutex> lock(socket->requestMutex);
        for (int i = 0; i < 16; ++i) socket->requestQueue.push_back(frame.save());
    }
    socket->processSending();
    stop = true;
    peer.join();
    ::close(listener);

    EXPECT_FALSE(socket->isConnected);  // a failed write
    EXPECT_TRUE(socket->requestQueue.empty());
    EXPECT_TRUE(engine::LogSink::getInstance().contains("send timed out after 500 ms"));
    EXPECT_LT(drained.load(), size_t{16} * (256u << 10));
}

TEST_F(SocketTest, FramesOfAnOldConnectionNeverReachTheHandlers) {
    FakeGameServer first, second;
    connectTo(first);
    ASSERT_TRUE(first.send({wire::gameTransport(1, 1, "old-1"), wire::gameTransport(1, 1, "old-2")}));
    ASSERT_TRUE(waitQueued(2));
    // A new connect without a disconnect in between.
    connectTo(second);
    ASSERT_TRUE(second.send(wire::gameTransport(2, 2, "new")));
    ASSERT_TRUE(waitQueued(3));
    ticks(3);
    EXPECT_EQ(recorder->texts(), (std::vector<std::string>{"new"}));
    EXPECT_TRUE(first.expectClientClosed());  // the old one was let go
}

TEST_F(SocketTest, ADisconnectFreesAReaderBlockedMidFrame) {
    FakeGameServer server;
    connectTo(server);
    const Bytes frame = wire::gameTransport(1, 1, "{\"evt\":\"half\"}");
    ASSERT_TRUE(server.send(Bytes(frame.begin(), frame.begin() + 9)));
    server.stall(60);  // the reader now waits for the rest

    disconnect();
    EXPECT_TRUE(server.expectClientClosed());
    socket->connect("127.0.0.1", server.port());
    ASSERT_TRUE(socket->isConnected);
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.send(wire::gameTransport(1, 1, "{\"evt\":\"whole\"}")));
    ASSERT_TRUE(waitQueued(1));
    ticks(2);
    EXPECT_EQ(recorder->texts(), (std::vector<std::string>{"{\"evt\":\"whole\"}"}));
    EXPECT_NE(timer().load(), 1000.f);
    EXPECT_FALSE(GamePlayManager::getInstance()->takeReadFailure());
    EXPECT_FALSE(engine::LogSink::getInstance().contains("byteRead"));  // our own close is no failure
}

TEST_F(SocketTest, ReconnectsLeaveNoDescriptorBehind) {
    auto* tcp = dynamic_cast<DefaultSocket*>(socket->commonSocket);
    ASSERT_NE(tcp, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tcp->retiredCount() == 0; }));
    const size_t before = openDescriptors();
    {
        FakeGameServer server;
        for (int i = 0; i < 6; ++i) {
            connectTo(server);
            if (i % 2 == 0) disconnect();  // and every other time a connect over an open one
        }
        disconnect();
        ASSERT_TRUE(waitUntil([&] { return tcp->retiredCount() == 0; }));
    }
    EXPECT_TRUE(waitUntil([&] { return openDescriptors() <= before; })) << openDescriptors() << " > " << before;
}

TEST_F(SocketTest, APingIsAnsweredAndALostPingIsNot) {
    FakeGameServer server;
    connectTo(server);
    ASSERT_TRUE(server.send(wire::ping(12345)));
    ASSERT_TRUE(waitQueued(1));
    ticks(1);
    Frame answer;
    ASSERT_TRUE(server.expectFrame(7, &answer)) << server.failure();
    int32_t id = 0;
    ASSERT_TRUE(wire::parsePing(answer, id));
    EXPECT_EQ(id, 12345);

    ASSERT_TRUE(server.send(fakeserver::frame(7, Body().i32(6).u8(0))));  // 10 bytes: not a ping's 9
    ASSERT_TRUE(waitQueued(1));
    ticks(1);
    EXPECT_TRUE(server.expectSilence(100));
    EXPECT_EQ(recorder->classes(), (std::vector<int>{7}));
}

TEST_F(SocketTest, AnUndecodableFrameIsDroppedWithOneLineAndTheNextOneGoesOn) {
    FakeGameServer server;
    connectTo(server);
    ASSERT_TRUE(server.send(concat({fakeserver::frame(100, Body().i32(1)),  // ends after tableid
                                    fakeserver::frame(153, Body().i32(-1)), wire::gameTransport(1, 1, "ok")})));
    ASSERT_TRUE(waitQueued(3));
    ticks(3);
    EXPECT_EQ(recorder->texts(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(engine::LogSink::getInstance().count("dropped: field past the end of the frame"), 1u);
    EXPECT_EQ(engine::LogSink::getInstance().count("dropped: impossible list count"), 1u);
}

// A connect in the background: while its handshake waits (the server's
// accept queue is full) frames keep coming; the answer, a refusal once the
// server is gone, comes back on the main thread. A frame sent while a connect
// is under way follows it, and a connect given up before its answer leaves
// nothing behind.
TEST_F(SocketTest, ABackgroundConnectKeepsTheFramesComing) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    int frames = 0;
    engine::Scene* scene = driver->scene() != nullptr ? driver->scene() : driver->runEmptyScene();
    scene->schedule([&frames](float) { ++frames; }, "count_frames");

    driver->waitForThreads = false;
    int answers = 0;
    bool connected = true;
    socket->connectInBackground("127.0.0.1", ntohs(a.sin_port), [&](bool ok) {
        ++answers;
        connected = ok;
    });
    for (int i = 0; i < 30; ++i) driver->step();
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(socket->isConnecting());
    EXPECT_EQ(answers, 0);
    // The server goes: the handshake's next try is refused.
    for (int fd : fillers) ::close(fd);
    ::close(listener);
    driver->waitForThreads = true;
    driver->step();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(socket->isConnecting());
    EXPECT_FALSE(socket->isConnected.load());

    FakeGameServer server;
    socket->connectInBackground("127.0.0.1", server.port(), [&](bool ok) {
        ++answers;
        connected = ok;
    });
    fb::PingPacket ping(77);
    socket->sendPacket(&ping);
    driver->step();
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(connected);
    ASSERT_TRUE(server.accept()) << server.failure();
    Frame frame;
    ASSERT_TRUE(server.expectFrame(7, &frame)) << server.failure();
    EXPECT_EQ(frame.bytes, wire::ping(77)) << "the frame sent during the connect follows it";

    // Given up before its answer: the answer is closed, never installed.
    socket->connectInBackground("127.0.0.1", server.port(), [&](bool) { ++answers; });
    socket->emptyRequestQueue();
    driver->step();
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(socket->isConnected.load());
}
