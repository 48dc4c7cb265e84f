#pragma once
// The socket.io wire format, free of any socket: address parsing, the frames
// the client writes and the decoding of the frames it reads.
//
// Layers: every WebSocket text frame is one Engine.IO packet, a type digit and
// a payload ("0" open, "1" close, "2" ping, "3" pong, "4" message, "6" noop).
// A message carries one socket.io packet: a type digit, then "/nsp," when the
// namespace is not "/", then an acknowledgement id in digits, then JSON
// ("0" connect, "1" disconnect, "2" event, "3" ack, "4" connect error,
// "5"/"6" binary forms, which this client does not take).
//
// Emitted event (the frame for emit(name, text) on namespace "/"):
//   42["name",<argument>]
// with "42/nsp,[...]" on another namespace. The argument is the text itself
// when the whole text is one JSON object or array (so the server receives an
// object, e.g. 42["event",{"event":"login","id":7}]); any other text, the empty
// one included, goes as one JSON string (42["changeScene","hello"]). Bytes of
// the name or text that are not UTF-8 become U+FFFD, as WebSocket text frames
// must be UTF-8.
//
// Received event: the data text handed to the callbacks is its first argument:
// a string argument as its content (unescaped), any other value as its JSON
// text exactly as the server wrote it, "" when there is none. Further
// arguments are ignored.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::network {

// Where a client connects. The WebSocket endpoint is always
// "/socket.io/?EIO=4&transport=websocket"; the address's path names the
// socket.io namespace, as socket.io clients do.
struct SioUrl {
    bool secure = false;  // wss (https/wss) or ws (http/ws)
    std::string host;     // an IPv6 literal without its brackets
    uint16_t port = 0;    // 443 / 80 when the address gives none
    std::string nsp = "/";
    std::string query;    // the address's query (without "?"), may be empty

    // "/socket.io/?EIO=4&transport=websocket", then "&" and the query.
    std::string handshakeTarget() const;
    // The Host header: host, with ":port" when it is not the scheme's default.
    std::string hostHeader() const;
    // host:port for log lines (never the query, which may carry tokens).
    std::string endpoint() const;
};

struct SioPacket {
    enum Type { CONNECT = 0, DISCONNECT = 1, EVENT = 2, ACK = 3, CONNECT_ERROR = 4,
                BINARY_EVENT = 5, BINARY_ACK = 6 };
    int type = -1;
    std::string nsp = "/";
    int64_t ackId = -1;     // -1 when the packet asks for none
    std::string eventName;  // EVENT
    // EVENT: the data text (see above). CONNECT_ERROR: the server's message.
    // CONNECT: the JSON payload as written ("" when none).
    std::string data;
};

// What the Engine.IO open packet tells the client.
struct SioOpenInfo {
    std::string sid;
    int pingInterval = 25000;  // ms
    int pingTimeout = 20000;   // ms
    size_t maxPayload = 1000000;
};

class SioProtocol {
public:
    // "http(s)://host[:port][/path][?query]" or "ws(s)://...". Schemes are
    // case-insensitive; a user-info part is dropped; trailing slashes of the
    // path are ignored ("/" and "" are the main namespace). Characters that
    // could break the HTTP request (controls, spaces) or the packet framing
    // (',' in the namespace) are refused. Query pairs named EIO, transport or
    // sid are dropped (the client sets those). False with a reason otherwise.
    static bool parseUrl(const std::string& address, SioUrl& out, std::string& error);

    // Full Engine.IO frames.
    static std::string encodeConnect(const std::string& nsp);
    static std::string encodeDisconnect(const std::string& nsp);
    static std::string encodeEvent(const std::string& nsp, const std::string& name,
                                   const std::string& text);
    // An empty acknowledgement ("43<nsp,>id[]") so a server waiting for one
    // does not hang.
    static std::string encodeAck(const std::string& nsp, int64_t ackId);

    // The argument of an emitted event: the text when it is one JSON object or
    // array, else the text as a JSON string.
    static std::string eventArgument(const std::string& text);
    // A JSON string literal of the text; invalid UTF-8 becomes U+FFFD.
    static std::string quote(const std::string& text);
    // True when the text is exactly one valid JSON value (UTF-8, no NUL).
    static bool isJson(const std::string& text);

    // Decodes a socket.io packet (the payload after the Engine.IO "4").
    static bool decodePacket(const std::string& payload, SioPacket& out, std::string& error);
    // Reads the JSON payload of the Engine.IO open packet. Missing or
    // unusable ping values keep their defaults; anything but a JSON object is
    // an error.
    static bool parseOpen(const std::string& json, SioOpenInfo& out, std::string& error);

    // Event names the client keeps for its own notices; never sent or
    // dispatched as events.
    static bool isReservedEventName(const std::string& name);
};

}  // namespace engine::network
