// The socket.io wire format without a socket: addresses, emitted frames and
// decoding of what a server may send, hostile input included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/net/SioProtocol.h"

using engine::network::SioOpenInfo;
using engine::network::SioPacket;
using engine::network::SioProtocol;
using engine::network::SioUrl;

namespace {

// Rows with ok false fill the remaining fields with placeholders, since Parses returns before
// comparing them. secure is true for https and wss, and nsp is "/" when the address has no path.
struct UrlCase {
    const char* address;
    bool ok;
    bool secure;
    const char* host;
    int port;
    const char* nsp;
    const char* query;
    const char* hostHeader;
};

// The address with controls shown as "?" (test names stay one line).
void PrintTo(const UrlCase& c, std::ostream* os) {
    for (const char* p = c.address; *p; ++p) *os << (static_cast<unsigned char>(*p) < 0x20 ? '?' : *p);
}

class SioUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(SioUrlTest, Parses) {
    const UrlCase& c = GetParam();
    SioUrl url;
    std::string error;
    // An assert rather than an expect, so the fields below are not compared after an unexpected
    // parse result.
    ASSERT_EQ(SioProtocol::parseUrl(c.address, url, error), c.ok) << c.address << ": " << error;
    if (!c.ok) {
        // A refusal must come with a reason, because callers print error when parsing fails.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(url.secure, c.secure);
    EXPECT_EQ(url.host, c.host);
    EXPECT_EQ(url.port, c.port);
    EXPECT_EQ(url.nsp, c.nsp);
    EXPECT_EQ(url.query, c.query);
    // The port is left out when it is the scheme's default (80 for ws, 443 for https) and kept
    // otherwise, as in "h:81". An IPv6 host is stored without brackets, "::1", and gets them back
    // here.
    EXPECT_EQ(url.hostHeader(), c.hostHeader);
}

// The long wss row covers several rules at once: trailing slashes leave the namespace "/a/b", EIO
// and transport are dropped because the client sets its own, %20 stays escaped and "#frag"
// disappears. User and password never reach the host. Among the refusals, 65536 is one above the
// highest port, a CR LF would start a new header line in the handshake request, and a comma would
// end the namespace early in a frame such as "40/tele,".
INSTANTIATE_TEST_SUITE_P(
    Addresses, SioUrlTest,
    ::testing::Values(
        UrlCase{"http://127.0.0.1:3000", true, false, "127.0.0.1", 3000, "/", "", "127.0.0.1:3000"},
        UrlCase{"https://sio.example.com", true, true, "sio.example.com", 443, "/", "", "sio.example.com"},
        UrlCase{"HTTPS://sio.example.com:443/", true, true, "sio.example.com", 443, "/", "", "sio.example.com"},
        UrlCase{"ws://h:80/tele", true, false, "h", 80, "/tele", "", "h"},
        UrlCase{"wss://h:8443/a/b//?token=x%20y&EIO=3&transport=polling&v=2#frag", true, true, "h", 8443,
                "/a/b", "token=x%20y&v=2", "h:8443"},
        UrlCase{"http://user:secret@h:81", true, false, "h", 81, "/", "", "h:81"},
        UrlCase{"http://[::1]:9000/x", true, false, "::1", 9000, "/x", "", "[::1]:9000"},
        UrlCase{"ftp://h", false, false, "", 0, "", "", ""},
        UrlCase{"h:3000", false, false, "", 0, "", "", ""},
        UrlCase{"http://:3000", false, false, "", 0, "", "", ""},
        UrlCase{"http://h:0", false, false, "", 0, "", "", ""},
        UrlCase{"http://h:65536", false, false, "", 0, "", "", ""},
        UrlCase{"http://h:12ab", false, false, "", 0, "", "", ""},
        UrlCase{"http://h/a b", false, false, "", 0, "", "", ""},
        UrlCase{"http://h/?a=1\r\nX-Evil: 1", false, false, "", 0, "", "", ""},
        UrlCase{"http://h/a,b", false, false, "", 0, "", "", ""},
        UrlCase{"http://h/?q=<script>", false, false, "", 0, "", "", ""},
        UrlCase{"http://ho$t/", false, false, "", 0, "", "", ""},
        UrlCase{"http://[::1/", false, false, "", 0, "", "", ""}));

TEST(SioProtocolTest, HandshakeTargetCarriesTheQuery) {
    SioUrl url;
    std::string error;
    ASSERT_TRUE(SioProtocol::parseUrl("http://h:1/?token=abc", url, error));
    // The fixed EIO and transport parameters come first and the address's own query is appended
    // after "&".
    EXPECT_EQ(url.handshakeTarget(), "/socket.io/?EIO=4&transport=websocket&token=abc");
    // Parsing into the same url again shows that the earlier query is replaced: a leftover
    // token=abc would appear in the second target.
    ASSERT_TRUE(SioProtocol::parseUrl("http://h:1", url, error));
    EXPECT_EQ(url.handshakeTarget(), "/socket.io/?EIO=4&transport=websocket");
}

// Text that is one complete JSON object or array is placed in the frame as it stands; everything
// else becomes a JSON string. In "42", 4 is the Engine.IO message type and 2 the Socket.IO event
// type.
TEST(SioProtocolTest, EmittedFrames) {
    struct Case {
        const char* nsp;
        const char* name;
        // std::string rather than const char*, so that a row can hold a NUL in the middle of its
        // text.
        std::string text;
        std::string frame;
    };
    // "123" and "true" are valid JSON but still go out quoted, as only objects and arrays are
    // embedded. Cut-off or doubled objects are quoted too, and so is the 9-byte row, whose 7-byte
    // object is followed by a NUL and "x". Each invalid UTF-8 byte turns into one U+FFFD:
    // "\xff\xc3" gives two, and the encoded surrogate ED A0 80 gives three. An object containing
    // such a byte is quoted instead of embedded.
    const Case cases[] = {
        {"/", "event", R"({"event":"login","id":7})", R"(42["event",{"event":"login","id":7}])"},
        {"/", "event", R"( [1, {"a":null}] )", R"(42["event", [1, {"a":null}] ])"},
        {"/", "changeScene", "home", R"(42["changeScene","home"])"},
        {"/", "e", "", R"(42["e",""])"},
        {"/", "e", "123", R"(42["e","123"])"},
        {"/", "e", "true", R"(42["e","true"])"},
        {"/", "e", R"({"a":1)", R"(42["e","{\"a\":1"])"},
        {"/", "e", R"({"a":1}{"b":2})", R"(42["e","{\"a\":1}{\"b\":2}"])"},
        {"/", "e", std::string("{\"a\":1}\0x", 9), "42[\"e\",\"{\\\"a\\\":1}\\u0000x\"]"},
        {"/", "e", "line\n\t\"q\"\\", R"(42["e","line\n\t\"q\"\\"])"},
        {"/", "e", "\x01", R"(42["e","\u0001"])"},
        {"/", "e", "xin ch\xc3\xa0o", "42[\"e\",\"xin ch\xc3\xa0o\"]"},
        {"/", "e", "bad\xff\xc3", "42[\"e\",\"bad\xef\xbf\xbd\xef\xbf\xbd\"]"},
        {"/", "e", "\xed\xa0\x80", "42[\"e\",\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"]"},
        {"/", "e", "{\"a\":\"\xff\"}", "42[\"e\",\"{\\\"a\\\":\\\"\xef\xbf\xbd\\\"}\"]"},
        {"/tele", "n\"ame", "x", R"(42/tele,["n\"ame","x"])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SioProtocol::encodeEvent(c.nsp, c.name, c.text), c.frame) << c.text;
    }
    // The root namespace is left out of the frame; another one is written after the type and
    // closed by a comma, even when nothing follows.
    EXPECT_EQ(SioProtocol::encodeConnect("/"), "40");
    EXPECT_EQ(SioProtocol::encodeConnect("/tele"), "40/tele,");
    EXPECT_EQ(SioProtocol::encodeDisconnect("/"), "41");
    EXPECT_EQ(SioProtocol::encodeDisconnect("/tele"), "41/tele,");
    // The id follows the type digits directly, so "4312[]" reads as 43, id 12, no arguments. With
    // a namespace, its comma separates the two.
    EXPECT_EQ(SioProtocol::encodeAck("/", 12), "4312[]");
    EXPECT_EQ(SioProtocol::encodeAck("/x", 3), "43/x,3[]");
}

// Payloads start at the Socket.IO type digit, without the leading 4 that the encoders write. An
// ackId of -1 means the packet carried no id.
TEST(SioProtocolTest, DecodesPackets) {
    struct Case {
        std::string payload;
        int type;
        const char* nsp;
        int64_t ackId;
        const char* name;
        std::string data;
    };
    // A string argument is unescaped, while any other value keeps its exact source text, so the
    // 23-digit number loses no precision. A null argument gives "null" but an absent one gives "".
    // Only the first argument after the name is kept: "second" is dropped, and the brackets inside
    // strings do not end the value early. A connect error yields its message field or the bare
    // string. The binary event is recognised by type, with name and data left empty.
    const Case cases[] = {
        {R"(0{"sid":"abc"})", SioPacket::CONNECT, "/", -1, "", R"({"sid":"abc"})"},
        {R"(0/tele,{"sid":"abc"})", SioPacket::CONNECT, "/tele", -1, "", R"({"sid":"abc"})"},
        {"1", SioPacket::DISCONNECT, "/", -1, "", ""},
        {"1/tele,", SioPacket::DISCONNECT, "/tele", -1, "", ""},
        {R"(2["event",{"event":"filter","packet":["all_sio"]}])", SioPacket::EVENT, "/", -1, "event",
         R"({"event":"filter","packet":["all_sio"]})"},
        {R"(2["event","{\"event\":\"banner\"}"])", SioPacket::EVENT, "/", -1, "event", R"({"event":"banner"})"},
        {R"(2[ "news" , [1, "]", {"a":"}"}] , "second"])", SioPacket::EVENT, "/", -1, "news",
         R"([1, "]", {"a":"}"}])"},
        {R"(2["n",12345678901234567890123])", SioPacket::EVENT, "/", -1, "n", "12345678901234567890123"},
        {R"(2["n",null])", SioPacket::EVENT, "/", -1, "n", "null"},
        {R"(2["n"])", SioPacket::EVENT, "/", -1, "n", ""},
        {R"(2["n","a\u0000b"])", SioPacket::EVENT, "/", -1, "n", std::string("a\0b", 3)},
        {R"(2/tele,7["ask","q"])", SioPacket::EVENT, "/tele", 7, "ask", "q"},
        {R"(37[])", SioPacket::ACK, "/", 7, "", ""},
        {R"(4{"message":"Invalid namespace"})", SioPacket::CONNECT_ERROR, "/", -1, "", "Invalid namespace"},
        {R"(4"old style")", SioPacket::CONNECT_ERROR, "/", -1, "", "old style"},
        {R"(51-["b",{"_placeholder":true,"num":0}])", SioPacket::BINARY_EVENT, "/", -1, "", ""},
    };
    for (const Case& c : cases) {
        // A new packet for each row keeps fields of an earlier payload from making a later
        // comparison pass.
        SioPacket p;
        std::string error;
        ASSERT_TRUE(SioProtocol::decodePacket(c.payload, p, error)) << c.payload << ": " << error;
        EXPECT_EQ(p.type, c.type) << c.payload;
        EXPECT_EQ(p.nsp, c.nsp) << c.payload;
        EXPECT_EQ(p.ackId, c.ackId) << c.payload;
        EXPECT_EQ(p.eventName, c.name) << c.payload;
        EXPECT_EQ(p.data, c.data) << c.payload;
    }
}

TEST(SioProtocolTest, RefusesMalformedPackets) {
    // Deep nesting must end in an ordinary refusal; a parser recursing once per bracket could
    // exhaust the stack on 200000 of them.
    const std::string deep(200000, '[');
    // Some rows are well-formed JSON and still refused: an empty or numeric event name, the names
    // "connect" and "disconnect", and an object where the array belongs. The length 11 takes in
    // the NUL and "junk" after a complete packet, so the decoder has to look past the NUL. The
    // last row's id, 1234567890123456789, would fit in 64 signed bits, so the accepted range is
    // narrower than int64_t.
    const std::string cases[] = {
        "",
        "9",
        "x",
        "2",
        "2not json",
        "2[]",
        "2[5]",
        R"(2[""])",
        R"(2["connect"])",
        R"(2["disconnect",1])",
        R"(2["n",1)",
        R"(2["n",1]])",
        R"(2{"a":1})",
        "2[\"n\",\"\xff\"]",
        std::string("2[\"n\"]\0junk", 11),
        "2" + deep,
        "2[\"n\"," + deep + "]",
        "0not an object",
        "0[1]",
        "21234567890123456789[\"n\"]",
    };
    for (const std::string& payload : cases) {
        SioPacket p;
        std::string error;
        // Only 40 characters are printed, since two of the payloads are over 200000 long.
        EXPECT_FALSE(SioProtocol::decodePacket(payload, p, error)) << payload.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

TEST(SioProtocolTest, ReadsTheOpenPacket) {
    SioOpenInfo info;
    std::string error;
    ASSERT_TRUE(SioProtocol::parseOpen(
        R"({"sid":"s1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000})", info, error));
    EXPECT_EQ(info.sid, "s1");
    EXPECT_EQ(info.pingInterval, 300);
    EXPECT_EQ(info.pingTimeout, 200);
    EXPECT_EQ(info.maxPayload, 1000u);

    // Unusable values keep the defaults.
    ASSERT_TRUE(SioProtocol::parseOpen(R"({"pingInterval":-5,"pingTimeout":"x","maxPayload":0})", info, error));
    // info still held 300, 200 and 1000 from the first call, so these values show that parseOpen
    // resets it before reading. A negative number, a string and a zero each count as unusable, and
    // a packet without a sid is still accepted.
    EXPECT_EQ(info.pingInterval, 25000);
    EXPECT_EQ(info.pingTimeout, 20000);
    EXPECT_EQ(info.maxPayload, 1000000u);

    EXPECT_FALSE(SioProtocol::parseOpen("", info, error));
    EXPECT_FALSE(SioProtocol::parseOpen("[1]", info, error));
    // Unclosed braces at this depth must be refused without overrunning the stack.
    EXPECT_FALSE(SioProtocol::parseOpen(std::string(100000, '{'), info, error));
}

}  // namespace
