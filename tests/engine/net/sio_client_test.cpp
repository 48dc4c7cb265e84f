// The socket.io client against the npm socket.io server (version 4) on
// 127.0.0.1: connecting, events both ways, server-side closes, pings, and
// callbacks that only ever run inside a Director frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "sio_test_util.h"

namespace siotest {
namespace {

using State = SIOClient::State;
using Strings = std::vector<std::string>;

// A loopback port nobody listens on.
int closedPort() {
    // Binding to port 0 makes the kernel choose a free port, getsockname reads the choice back,
    // and closing the socket leaves that port without a listener, so a connection to it is
    // refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The kernel reports the port in network byte order; callers need host order to print it in a
    // URL.
    return ntohs(addr.sin_port);
}

// One socket.io server for the suite; each test but the first works in its
// own namespace, so lines a test leaves behind never reach the next one.
class SioClientTest : public SioFixture {
protected:
    // Built on first use and shared by the suite, so the server is started once and each fixture's
    // `server` reference binds to the same object.
    static SioTestServer& shared() {
        static SioTestServer instance;
        return instance;
    }

    // A failed start is only stored here; SetUp turns it into a failure of each test. When the
    // server is unavailable nothing is started, and SetUp reports the cause.
    static void SetUpTestSuite() {
        if (!SioTestServer::whyUnavailable().empty()) return;
        std::string error;
        if (!shared().start({}, error)) startError_ = error;
    }

    static void TearDownTestSuite() { shared().stop(); }

    void SetUp() override {
        SioFixture::SetUp();
        const std::string why = SioTestServer::whyUnavailable();
        if (!why.empty()) VEVI_PEER_MISSING("socket.io server unavailable: " << why);
        ASSERT_TRUE(startError_.empty()) << startError_;
    }

    // The test's own namespace: "/" + the test's name.
    static std::string nsp() {
        // In EventsBothWays this gives "/EventsBothWays". The server's lines carry the namespace,
        // so waiting for "EVENT " + nsp() picks out this test's own traffic.
        return std::string("/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    std::string url() const { return server.url("http", nsp()); }

    // Connects and steps until the connect callbacks have run.
    engine::RefPtr<SIOClient> connected(const std::string& url, RecordingDelegate& d) {
        // The pump also stops on d.ended(), so a refused connection fails quickly instead of using
        // up the whole wait. These are EXPECTs because a function that returns a value cannot use
        // ASSERT; a caller that depends on the connection checks it again.
        engine::RefPtr<SIOClient> c(SocketIO::connect(url, d));
        EXPECT_TRUE(pump([&] { return c->isConnected() || d.ended(); })) << server.transcript();
        EXPECT_TRUE(c->isConnected()) << ::testing::PrintToString(d.calls);
        return c;
    }

    // Empty means the start succeeded or was not attempted.
    static inline std::string startError_;
    SioTestServer& server = shared();
};

TEST_F(SioClientTest, ConnectsAndCallsBackOnlyInsideAFrame) {
    // Open clients are compared with this starting count, so the checks hold even if other clients
    // are open.
    const size_t openBefore = SocketIO::openClientCount();
    RecordingDelegate d;
    EventLog connectLog;
    engine::RefPtr<SIOClient> c(SocketIO::connect(server.url("http", "/?token=abc"), d));
    c->setTag("Log Event Socket");
    // Binding after connect() has returned is early enough, because the connect event waits for a
    // frame.
    c->on("connect", connectLog.callback());
    EXPECT_EQ(SocketIO::openClientCount(), openBefore + 1);

    std::string query;
    // waitLine puts the part of the line after the prefix into `query`, here the handshake query
    // with the token taken from the URL.
    ASSERT_TRUE(server.waitLine("CONNECT / ", &query)) << server.transcript();
    EXPECT_NE(query.find(R"("token":"abc")"), std::string::npos) << query;
    EXPECT_NE(query.find(R"("EIO":"4")"), std::string::npos) << query;
    EXPECT_NE(query.find(R"("transport":"websocket")"), std::string::npos) << query;

    // The network thread has the answer; nothing is called until a frame runs.
    ASSERT_TRUE(waitQueued(1));
    EXPECT_TRUE(d.calls.empty());
    EXPECT_TRUE(connectLog.data_.empty());
    // The state also changes inside the frame, not when the network answer arrives.
    EXPECT_EQ(c->getState(), State::CONNECTING);

    driver->step();
    // The delegate's connect callback comes first, then the catch-all hook, recorded as "script:",
    // the event name, ":" and the data, which is empty for connect.
    EXPECT_EQ(d.calls, (Strings{"connect", "script:connect:"}));
    EXPECT_EQ(connectLog.data_, (Strings{""}));
    EXPECT_EQ(d.clients.front(), c.get());
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(c->getTag(), "Log Event Socket");
    EXPECT_EQ(c->getDelegate(), &d);

    c->disconnect();
    // CLOSING is set at once; CLOSED, the close callback and the cleared delegate follow in a
    // later frame.
    EXPECT_EQ(c->getState(), State::CLOSING);
    c->disconnect();  // a second call does nothing
    ASSERT_TRUE(pump([&] { return d.ended(); }));
    EXPECT_EQ(d.calls.back(), "close");
    EXPECT_EQ(c->getState(), State::CLOSED);
    EXPECT_EQ(c->getDelegate(), nullptr);
    // The reason shows that the client sent a socket.io disconnect rather than just dropping the
    // connection.
    EXPECT_TRUE(server.waitLine("DISCONNECT / client namespace disconnect")) << server.transcript();
    // A closed client leaves the count even though `c` still holds a reference to it.
    EXPECT_EQ(SocketIO::openClientCount(), openBefore);
    EXPECT_FALSE(d.offMainThread);
}

TEST_F(SioClientTest, EventsBothWays) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(url(), d);
    ASSERT_TRUE(c->isConnected());

    // What the server receives for emit(name, text), and what its echo hands back.
    struct Case {
        std::string text;
        std::string received;
        std::string echoed;
    };
    // Text that parses as a JSON object or array is sent as JSON, so the spaces in { "spaced" :
    // [1, 2] } disappear. Other text goes as a string: 123 arrives as "123", and the cut-off
    // {"cut": is escaped. The invalid byte ff becomes U+FFFD, the bytes ef bf bd.
    const Case cases[] = {
        {R"({"event":"login","id":7})", R"(["echo",{"event":"login","id":7}])", R"({"event":"login","id":7})"},
        {R"({ "spaced" : [1, 2] })", R"(["echo",{"spaced":[1,2]}])", R"({"spaced":[1,2]})"},
        {"[1,2,3]", R"(["echo",[1,2,3]])", "[1,2,3]"},
        {R"(hello "world")", R"(["echo","hello \"world\""])", R"(hello "world")"},
        {"", R"(["echo",""])", ""},
        {"123", R"(["echo","123"])", "123"},
        {R"({"cut":)", R"(["echo","{\"cut\":"])", R"({"cut":)"},
        {"xin ch\xc3\xa0o", "[\"echo\",\"xin ch\xc3\xa0o\"]", "xin ch\xc3\xa0o"},
        {"bad\xff", "[\"echo\",\"bad\xef\xbf\xbd\"]", "bad\xef\xbf\xbd"},
    };
    EventLog echoes;
    c->on("echo", echoes.callback());
    // Everything is emitted before any line is read, so the loop below also checks that the server
    // receives the emits in order.
    for (const Case& k : cases) c->emit("echo", k.text);
    for (const Case& k : cases) {
        std::string line;
        ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " ", &line)) << server.transcript();
        EXPECT_EQ(line, k.received);
    }
    ASSERT_TRUE(pump([&] { return echoes.data_.size() == std::size(cases); }));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(echoes.data_[i], cases[i].echoed) << i;
        // An event with a bound handler still reaches the catch-all hook.
        EXPECT_TRUE(d.has("script:echo:" + cases[i].echoed)) << i;
    }

    // Server-pushed events: the first argument is the data text.
    EventLog news;
    c->on("news", news.callback());
    // "second" is discarded, because a handler gets the first argument alone. In the pushes that
    // follow, no argument gives empty text, 5 gives "5" and null gives "null".
    c->emit("push", R"({"event":"news","args":[{"a":[1,"x"]},"second"]})");
    c->emit("push", R"({"event":"news","args":["plain text"]})");
    c->emit("push", R"({"event":"news","args":[]})");
    c->emit("push", R"({"event":"news","args":[5]})");
    c->emit("push", R"({"event":"news","args":[null]})");
    c->emit("push", R"({"event":"unbound","args":["x"]})");
    // The server answers with a message event, which reaches the delegate both as a message and
    // through the catch-all hook.
    c->emit("send_message", "hi");
    ASSERT_TRUE(pump([&] { return news.data_.size() == 5 && d.has("message:hi") && d.has("script:unbound:x"); }))
        << ::testing::PrintToString(d.calls);
    EXPECT_EQ(news.data_, (Strings{R"({"a":[1,"x"]})", "plain text", "", "5", "null"}));
    EXPECT_TRUE(d.has("script:message:hi"));

    // A server asking for an acknowledgement gets an empty one.
    c->emit("ask", "q");
    EXPECT_TRUE(server.waitLine("ACKED " + nsp() + " []")) << server.transcript();

    // Removing a handler: later events reach only the catch-all hook.
    c->on("news", nullptr);
    c->emit("push", R"({"event":"news","args":["late"]})");
    ASSERT_TRUE(pump([&] { return d.has("script:news:late"); }));
    // The hook has already seen "late", so the event was delivered; an unchanged count of five
    // shows that the removed handler did not run.
    EXPECT_EQ(news.data_.size(), 5u);
    EXPECT_FALSE(d.ended());
    EXPECT_FALSE(d.offMainThread);
}

TEST_F(SioClientTest, EmitsFromAnyThread) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(url(), d);
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the thread runs.
        // Values are t * 100 + i, so thread 2's seventh emit sends 206; kEach must not exceed 100
        // or the ranges would overlap.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) c->emit("count", std::to_string(t * 100 + i));
        });
    }
    for (auto& thread : threads) thread.join();
    // Each thread's emits arrive in its own order.
    std::vector<int> next(kThreads, 0);
    for (int n = 0; n < kThreads * kEach; ++n) {
        std::string line;
        ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " ", &line)) << n;
        // Numbers travel as strings, so a line looks like ["count","206"]. Skipping the
        // 10-character prefix leaves 206"], and atoi stops at the quote.
        const int value = std::atoi(line.substr(std::string(R"(["count",")").size()).c_str());
        // 206 / 100 picks thread 2 and 206 % 100 gives 6, the index expected next from that
        // thread. Lines from different threads may interleave freely.
        EXPECT_EQ(value % 100, next[value / 100]++) << line;
    }
}

TEST_F(SioClientTest, ReservedOrEmptyNamesAreNotSent) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(url(), d);
    c->emit("connect", "x");
    c->emit("disconnect", "x");
    c->emit("", "x");
    // A valid emit sent last acts as a marker: if it is the first EVENT line the server logs, the
    // three before it were not sent.
    c->emit("echo", "after");
    std::string line;
    ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " ", &line));
    EXPECT_EQ(line, R"(["echo","after"])");
    EXPECT_EQ(driver->logCount("is empty or reserved"), 3u);
}

TEST_F(SioClientTest, NamespaceComesFromThePath) {
    RecordingDelegate d;
    // A trailing slash is not part of the name.
    engine::RefPtr<SIOClient> c = connected(server.url("http", nsp() + "/"), d);
    ASSERT_TRUE(server.waitLine("CONNECT " + nsp() + " ")) << server.transcript();
    EventLog echoes;
    c->on("echo", echoes.callback());
    // The echo shows that events travel both ways under the trimmed name, not just the connect.
    c->emit("echo", R"({"k":1})");
    std::string line;
    ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " ", &line));
    EXPECT_EQ(line, R"(["echo",{"k":1}])");
    ASSERT_TRUE(pump([&] { return !echoes.data_.empty(); }));
    EXPECT_EQ(echoes.data_, (Strings{R"({"k":1})"}));
}

TEST_F(SioClientTest, ServerDisconnectRunsTheDisconnectEventThenOnClose) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(url(), d);
    EventLog disconnects;
    c->on("disconnect", disconnects.callback());
    // Asks the server to end the connection, so the close starts at the far end.
    c->emit("close_me", "");
    ASSERT_TRUE(pump([&] { return d.ended(); })) << server.transcript();
    EXPECT_EQ(disconnects.data_, (Strings{""}));
    ASSERT_GE(d.calls.size(), 2u);
    // The disconnect event must come immediately before the close callback; a server-side close is
    // not reported as an error.
    EXPECT_EQ(d.calls[d.calls.size() - 2], "script:disconnect:");
    EXPECT_EQ(d.calls.back(), "close");
    EXPECT_FALSE(d.hasPrefix("error:"));
    EXPECT_EQ(c->getState(), State::CLOSED);
    EXPECT_FALSE(d.offMainThread);
    EXPECT_TRUE(server.waitLine("DISCONNECT " + nsp() + " server namespace disconnect"));

    // Nothing more after the close: emits are dropped, callbacks never run.
    c->emit("echo", "x");
    c->disconnect();
    // Extra frames give any callback still queued a chance to run and be noticed.
    driver->frames(5);
    EXPECT_EQ(d.calls.back(), "close");
    // The emit logs one line; the repeated disconnect() adds none.
    EXPECT_EQ(driver->logCount("dropped: the client is closed"), 1u);
}

// Needs no server at all.
class SioNoServerTest : public SioFixture {};

TEST_F(SioNoServerTest, AServerThatIsNotThereGivesOnError) {
    // Two refused connections, one of them with a namespace path, then a scheme that is not
    // socket.io's and a URL containing a space.
    const std::string addresses[] = {
        "http://127.0.0.1:" + std::to_string(closedPort()),
        "ws://127.0.0.1:" + std::to_string(closedPort()) + "/tele",
        "ftp://127.0.0.1:1",
        "http://127.0.0.1:1/a b",
    };
    for (const std::string& address : addresses) {
        RecordingDelegate d;
        EventLog connects;
        // Even an unusable address yields a client; its failure is queued and delivered in a frame
        // like any network error, which leaves time to bind handlers.
        engine::RefPtr<SIOClient> c(SocketIO::connect(address, &d));
        c->on("connect", connects.callback());
        ASSERT_TRUE(waitQueued(1)) << address;
        EXPECT_TRUE(d.calls.empty()) << address;  // not before a frame runs
        ASSERT_TRUE(pump([&] { return d.ended(); })) << address;
        // The error is the sole callback: no close follows it, though the client ends up CLOSED.
        ASSERT_EQ(d.calls.size(), 1u) << address;
        EXPECT_TRUE(d.hasPrefix("error:")) << d.calls[0];
        EXPECT_TRUE(connects.data_.empty());
        EXPECT_EQ(c->getState(), State::CLOSED);
        EXPECT_FALSE(d.offMainThread);
    }
}

TEST_F(SioClientTest, DisconnectFromInsideTheConnectCallback) {
    RecordingDelegate d;
    // The hook receives each recorded call as text, so the disconnect happens inside the
    // delegate's connect callback, before the connect event goes to handlers.
    d.hook = [](SIOClient* c, const std::string& call) {
        if (call == "connect") c->disconnect();
    };
    EventLog connects;
    engine::RefPtr<SIOClient> c(SocketIO::connect(url(), d));
    c->on("connect", connects.callback());
    ASSERT_TRUE(pump([&] { return d.ended(); })) << server.transcript();
    // In a normal connect "script:connect:" would come next. Disconnecting first suppresses it
    // along with the bound handler, and a close begun by the client brings no disconnect event
    // here.
    EXPECT_EQ(d.calls, (Strings{"connect", "close"}));
    EXPECT_TRUE(connects.data_.empty());
    EXPECT_TRUE(server.waitLine("DISCONNECT " + nsp() + " client namespace disconnect")) << server.transcript();
}

TEST_F(SioClientTest, DisconnectInsideAnEventDropsEventsAlreadyQueued) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(url(), d);
    EventLog news;
    // The handler records the data itself instead of using callback(), because it must also
    // disconnect while the second event is still waiting.
    c->on("news", [&](SIOClient* client, const std::string& data) {
        news.data_.push_back(data);
        client->disconnect();
    });
    c->emit("push", R"({"event":"news","args":["one"]})");
    c->emit("push", R"({"event":"news","args":["two"]})");
    ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " "));
    ASSERT_TRUE(server.waitLine("EVENT " + nsp() + " "));
    // Without this wait the second event might arrive after the disconnect, and the test would not
    // show that a queued event is dropped.
    ASSERT_TRUE(waitQueued(2));  // both events wait for the same frame
    ASSERT_TRUE(pump([&] { return d.ended(); }));
    EXPECT_EQ(news.data_, (Strings{"one"}));
    EXPECT_FALSE(d.has("script:news:two"));
    EXPECT_EQ(d.calls.back(), "close");
}

TEST_F(SioClientTest, AnswersPings) {
    // A server of its own, because the ping options would affect every test on the shared one. It
    // is declared before the client reference and so outlives it.
    SioTestServer pinger;
    SIO_START_SERVER(pinger, "--ping-interval", "30", "--ping-timeout", "150");
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = connected(pinger.url(), d);
    // This loop steps no frames, so the pongs must be sent without help from the main thread's
    // frame loop.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pinger.waitLine("PONG /")) << pinger.transcript();
    EventLog echoes;
    c->on("echo", echoes.callback());
    // The echo proves that the connection still carries events after several pings.
    c->emit("echo", "still here");
    ASSERT_TRUE(pump([&] { return !echoes.data_.empty(); }));
    EXPECT_TRUE(c->isConnected());
    EXPECT_FALSE(d.ended());
}

TEST_F(SioClientTest, ADelegateThatIsGoneIsNeverCalled) {
    // Allocated on the heap so that the test can destroy it while the client is alive.
    auto* d = new RecordingDelegate();
    EventLog connects;
    engine::RefPtr<SIOClient> c(SocketIO::connect(url(), d));
    c->on("connect", connects.callback());
    ASSERT_TRUE(server.waitLine("CONNECT " + nsp() + " "));
    // The connect must already be queued for the delete to fall between its arrival and its
    // delivery.
    ASSERT_TRUE(waitQueued(1));
    delete d;  // before the connect is delivered
    EXPECT_EQ(c->getDelegate(), nullptr);
    // The bound handler still runs without a delegate, so its log is what the pump watches.
    ASSERT_TRUE(pump([&] { return !connects.data_.empty(); }));
    c->emit("close_me", "");
    // With the delegate gone there is no ended() to ask, so the client's own state shows that the
    // close was handled.
    ASSERT_TRUE(pump([&] { return c->getState() == State::CLOSED; }));
}

}  // namespace
}  // namespace siotest
