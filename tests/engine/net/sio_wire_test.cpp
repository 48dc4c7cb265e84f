// The client against a bare WebSocket server that the test scripts frame by
// frame: the exact frames on the wire, malformed input, closes, time-outs and
// shutdown.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "sio_test_util.h"

namespace siotest {
namespace {

using State = SIOClient::State;
using Strings = std::vector<std::string>;

// The Engine.IO open packet, type "0" followed by the handshake as JSON. Its times are in
// milliseconds, so a test that never sends a ping has 45 s before the client may time out, and its
// payload limit leaves room for the 64 KiB emits further down.
constexpr const char* kOpen =
    R"(0{"sid":"s1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";

// Each test has its own server and plays the Engine.IO side by hand, so the client gets no
// handshake or reply until the test sends one.
class SioWireTest : public SioFixture {
protected:
    void SetUp() override {
        SioFixture::SetUp();
        // Asked before the start, so that an unavailable server is reported with its reason and
        // not as a failed start.
        const std::string why = SioTestServer::whyUnavailable();
        if (!why.empty()) VEVI_PEER_MISSING("socket.io server unavailable: " << why);
        std::string error;
        ASSERT_TRUE(server.start({"--raw"}, error)) << error;
    }

    // The next text frame the server received.
    std::string received() {
        std::string line;
        // A placeholder instead of an empty string: it never equals a JSON-quoted frame, so a
        // missing frame shows up plainly in the failed comparison.
        if (!server.waitLine("RECV ", &line)) return "<nothing>";
        return line;
    }

    // Connects, plays the server's part of the opening and steps until the
    // connect callbacks ran. Frames the client sent after "40" stay unread.
    engine::RefPtr<SIOClient> open(RecordingDelegate& d, const std::string& path = "",
                                   const std::string& open = kOpen,
                                   const std::function<void(SIOClient*)>& beforeOpen = nullptr) {
        engine::RefPtr<SIOClient> c(SocketIO::connect(server.url("ws", path), d));
        // Runs before the handshake is answered, so whatever it emits is emitted while the client
        // is still connecting.
        if (beforeOpen) beforeOpen(c.get());
        std::string target;
        EXPECT_TRUE(server.waitLine("RAWCONNECT ", &target)) << server.transcript();
        // The target is the same for each path, because the namespace is not part of the URL. It
        // travels in the "40" frame instead.
        EXPECT_EQ(target, "/socket.io/?EIO=4&transport=websocket");
        server.sendFrame(open);
        // The main namespace has no prefix on the wire, so "" and "/" both give "40", while
        // "/tele" gives "40/tele,".
        const std::string nsp = path.empty() || path == "/" ? "" : path + ",";
        // Reading the join frame here also takes it out of the way, so the caller's next
        // received() starts with what the client sent after it.
        EXPECT_EQ(received(), jsonQuote("40" + nsp));
        server.sendFrame("40" + nsp + R"({"sid":"n1"})");
        // Either outcome ends the wait. A refused or broken connection therefore returns here too,
        // and callers must check isConnected() themselves.
        EXPECT_TRUE(pump([&] { return c->isConnected() || d.ended(); }));
        return c;
    }

    SioTestServer server;
};

TEST_F(SioWireTest, FramesOnTheWire) {
    RecordingDelegate d;
    // Emitted while connecting: held until the namespace is joined.
    engine::RefPtr<SIOClient> c = open(d, "", kOpen, [](SIOClient* client) { client->emit("early", "1"); });
    ASSERT_TRUE(c->isConnected());
    // The held text "1" goes out as a JSON string, not as the number 1.
    EXPECT_EQ(received(), jsonQuote(R"(42["early","1"])"));

    struct Case {
        const char* name;
        std::string text;
        std::string frame;
    };
    // Text that is a JSON object goes into the frame unquoted and unchanged, down to "1280.0".
    // Plain words and broken JSON are sent as quoted strings.
    const Case cases[] = {
        {"event", R"({"event":"reginfo","os":"Android","resolution":[1280.0,720.0]})",
         R"(42["event",{"event":"reginfo","os":"Android","resolution":[1280.0,720.0]}])"},
        {"changeScene", "home", R"(42["changeScene","home"])"},
        {"event", R"({"broken")", R"(42["event","{\"broken\""])"},
    };
    for (const Case& k : cases) {
        c->emit(k.name, k.text);
        EXPECT_EQ(received(), jsonQuote(k.frame));
    }

    // Ping, acknowledgement request, events with and without arguments.
    server.sendFrame("2");
    EXPECT_EQ(received(), jsonQuote("3"));
    EventLog asks;
    c->on("ask", asks.callback());
    // "421" is message 4, event 2, acknowledgement id 1. The client answers "431[]" with the same
    // id and an empty list, and the handler gets the first argument alone, as JSON text.
    server.sendFrame(R"(421["ask",{"q":[1,2]},"extra"])");
    EXPECT_EQ(received(), jsonQuote("431[]"));
    // The acknowledgement on the wire does not prove that the handler ran, so its data is waited
    // for separately.
    ASSERT_TRUE(pump([&] { return !asks.data_.empty(); }));
    EXPECT_EQ(asks.data_, (Strings{R"({"q":[1,2]})"}));

    c->disconnect();
    EXPECT_EQ(received(), jsonQuote("41"));
    ASSERT_TRUE(pump([&] { return d.ended(); }));
    EXPECT_EQ(d.calls.back(), "close");
}

TEST_F(SioWireTest, EmitsOverTheServersLimitAreDropped) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c =
        open(d, "", R"(0{"sid":"s","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":30})");
    ASSERT_TRUE(c->isConnected());
    // The whole frame counts, not just the text: 42["e","..."] adds 10 bytes to the 40, which
    // makes the 50 in the log line and is over the limit of 30.
    c->emit("e", std::string(40, 'x'));
    c->emit("e", "fits");
    // The next frame to arrive is the second emit, 14 bytes long, which shows that nothing of the
    // first one was sent.
    EXPECT_EQ(received(), jsonQuote(R"(42["e","fits"])"));
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(driver->logCount("dropped an emit of 50 bytes (the server takes at most 30)"), 1u);
}

TEST_F(SioWireTest, NamespaceFraming) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = open(d, "/tele");
    ASSERT_TRUE(c->isConnected());
    EventLog news;
    c->on("news", news.callback());
    // Sent ahead of the frame for "/tele", so a wrong delivery would stand first in news.data_ and
    // fail the comparison below.
    server.sendFrame(R"(42["news","main namespace"])");  // not ours
    server.sendFrame(R"(42/tele,["news","ours"])");
    ASSERT_TRUE(pump([&] { return !news.data_.empty(); }));
    EXPECT_EQ(news.data_, (Strings{"ours"}));
    c->emit("x", "y");
    EXPECT_EQ(received(), jsonQuote(R"(42/tele,["x","y"])"));
    c->disconnect();
    EXPECT_EQ(received(), jsonQuote("41/tele,"));
}

TEST_F(SioWireTest, MalformedFramesAreLoggedOnceAndIgnored) {
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = open(d);
    ASSERT_TRUE(c->isConnected());
    // The ten frames go wrong at different depths, from the packet type to the event name. The
    // last one nests 100,000 brackets, which must not exhaust the stack of a recursive parser.
    const std::string bad[] = {
        "9zz", "42not json", "42[]", "42[5]", R"(42["connect"])", "", "4", "0{}",
        R"(451-["b",{"_placeholder":true,"num":0}])", "42[\"n\"," + std::string(100000, '[') + "]",
    };
    // The second round repeats the same faults. With the binary frame that makes 22 bad frames,
    // against the 9 log lines expected at the end.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& frame : bad) server.sendFrame(frame);
        server.command("SENDBIN abc");
    }
    EventLog after;
    c->on("after", after.callback());
    // Frames arrive in the order sent, so once this event is delivered the bad ones before it have
    // been dealt with and the log can be counted.
    server.sendFrame(R"(42["after",1])");
    ASSERT_TRUE(pump([&] { return !after.data_.empty(); }));
    EXPECT_EQ(after.data_, (Strings{"1"}));
    EXPECT_TRUE(c->isConnected());
    EXPECT_FALSE(d.ended());
    // One line per kind of fault, however often it comes.
    EXPECT_EQ(driver->logCount("(an unknown Engine.IO packet type)"), 1u);
    EXPECT_EQ(driver->logCount("(event payload is not a JSON array)"), 1u);
    EXPECT_EQ(driver->logCount("(a binary frame)"), 1u);
    EXPECT_EQ(driver->logCount("(an unexpected open packet)"), 1u);
    EXPECT_EQ(driver->logCount("(reserved event name)"), 1u);
    EXPECT_EQ(driver->logCount("ignored a malformed frame"), 9u);
}

TEST_F(SioWireTest, AServerThatClosesGivesOnClose) {
    // A WebSocket close, an end of the TCP stream, an Engine.IO close packet.
    const std::string ways[] = {"CLOSE", "END", "SEND \"1\""};
    for (const std::string& way : ways) {
        RecordingDelegate d;
        engine::RefPtr<SIOClient> c = open(d);
        ASSERT_TRUE(c->isConnected()) << way;
        server.command(way);
        ASSERT_TRUE(pump([&] { return d.ended(); })) << way;
        // Comparing the whole list also rules out a second close or an additional error call.
        EXPECT_EQ(d.calls, (Strings{"connect", "script:connect:", "close"})) << way;
        EXPECT_EQ(c->getState(), State::CLOSED);
        EXPECT_FALSE(d.offMainThread);
    }
}

TEST_F(SioWireTest, FailuresBeforeOrAfterConnectingGiveOnError) {
    struct Case {
        const char* name;
        // Plays the server's part once the WebSocket is open. A script that goes past the
        // handshake calls received() to take the client's "40" before it replies.
        std::function<void()> script;
        std::string error;
    };
    const Case cases[] = {
        {"closed during the opening", [this] { server.command("CLOSE"); },
         "error:the server closed the connection"},
        {"namespace refused",
         [this] {
             server.sendFrame(kOpen);
             received();
             server.sendFrame(R"(44{"message":"not allowed"})");
         },
         "error:the server refused the connection: not allowed"},
        {"no ping",
         [this] {
             // After 20 ms plus 20 ms without a ping the client must give up. The script joins the
             // namespace and then stays silent, so this failure comes after a successful connect.
             server.sendFrame(R"(0{"sid":"s","upgrades":[],"pingInterval":20,"pingTimeout":20})");
             received();
             server.sendFrame(R"(40{"sid":"n"})");
         },
         "error:ping timeout"},
    };
    for (const Case& k : cases) {
        RecordingDelegate d;
        engine::RefPtr<SIOClient> c(SocketIO::connect(server.url("ws"), d));
        ASSERT_TRUE(server.waitLine("RAWCONNECT ")) << k.name;
        k.script();
        ASSERT_TRUE(pump([&] { return d.ended(); })) << k.name;
        EXPECT_EQ(d.calls.back(), k.error) << k.name;
        // A failed connection reports an error in place of a close, not both.
        EXPECT_FALSE(d.has("close")) << k.name;
    }
}

TEST_F(SioWireTest, EveryEmitHeldWhileConnectingGoesOutOnceConnected) {
    // As many as the client holds while it connects: all of them leave at
    // once when the namespace is joined, to a peer that reads.
    const size_t held = 1000;
    // 1000 texts of 6 KiB make about 6 MB in one burst, while each frame stays far below the limit
    // of 1,000,000 in kOpen.
    const std::string text(6 * 1024, 'x');
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = open(d, "", kOpen, [&](SIOClient* client) {
        for (size_t i = 0; i < held; ++i) client->emit("early", text);
    });
    ASSERT_TRUE(c->isConnected());
    // The wait also stops when the connection ends, so a client that gives up on its backlog fails
    // here without using up the whole time-out.
    EXPECT_TRUE(pump([&] { return server.countLines("RECV ") >= held || d.ended(); }));
    EXPECT_EQ(server.countLines("RECV "), held);
    EXPECT_TRUE(c->isConnected());
    EXPECT_FALSE(d.ended()) << d.calls.back();
}

TEST_F(SioWireTest, APeerThatStopsReadingEndsTheConnection) {
    // Once the kernel's buffers are full, emits wait in the client; a peer
    // that never reads them again must not make that backlog grow for ever.
    RecordingDelegate d;
    engine::RefPtr<SIOClient> c = open(d);
    ASSERT_TRUE(c->isConnected());
    server.command("PAUSE");
    const std::string chunk(64 * 1024, 'x');
    // At most 600 emits of 64 KiB, about 37 MiB in total, so the loop ends even if the client
    // never gives up. The step after each emit lets the client work on its queue.
    for (int i = 0; i < 600 && !d.ended(); ++i) {
        c->emit("bulk", chunk);
        driver->step();
    }
    ASSERT_TRUE(pump([&] { return d.ended(); }));
    // rfind() with position 0 tests for a prefix, which leaves the rest of the message open.
    EXPECT_EQ(d.calls.back().rfind("error:the server is not reading", 0), 0u) << d.calls.back();
}

TEST_F(SioWireTest, ShutdownClosesEverythingAndALaterConnectWorks) {
    RecordingDelegate stuck;  // the server never opens this one
    engine::RefPtr<SIOClient> c(SocketIO::connect(server.url("ws"), stuck));
    ASSERT_TRUE(server.waitLine("RAWCONNECT "));
    SocketIO::shutdown();
    ASSERT_TRUE(pump([&] { return stuck.ended(); }));
    // The client never joined a namespace, yet it still gets exactly one callback, a close without
    // a connect before it.
    EXPECT_EQ(stuck.calls, (Strings{"close"}));

    RecordingDelegate d;
    // Runs the full opening again on the same server, so shutdown() must leave nothing behind that
    // blocks a new client.
    engine::RefPtr<SIOClient> again = open(d);
    EXPECT_TRUE(again->isConnected());
}

}  // namespace
}  // namespace siotest
