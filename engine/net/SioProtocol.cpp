/*
 * Converts between address or packet text and plain structs, keeping no state between calls.
 * parseUrl splits and checks an address, and SioUrl then builds the handshake pieces from the
 * result. Outgoing events pass through eventArgument and quote, which settle whether text travels
 * as JSON or as a string. Incoming packets go through decodePacket, which peels off type,
 * namespace and id from the left, validates the JSON and only then cuts it into elements. The
 * decoders reset their output first and return false with a reason on bad input, when the output
 * may be partly filled.
 */
#include "engine/net/SioProtocol.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cctype>
#include <utility>
#include <vector>

namespace engine::network {

namespace {

// Iterative parsing keeps deeply nested input from using up the call stack; encoding validation
// rejects strings that are not valid UTF-8.
constexpr unsigned kJsonFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t skipSpace(const std::string& s, size_t i) {
    while (i < s.size() && isJsonSpace(s[i])) ++i;
    return i;
}

// Gives NUL for empty or blank text, which matches none of the characters callers compare it with.
char firstNonSpace(const std::string& s) {
    size_t i = skipSpace(s, 0);
    return i < s.size() ? s[i] : '\0';
}

std::string toLower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, and char may be signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isUnreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelim(char c) {
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=':
        return true;
    default:
        return false;
    }
}

// Path characters, without ',' (it ends the namespace inside a packet).
bool isPathChar(char c) {
    return c != ',' && (isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '%' || c == '/');
}

bool isQueryChar(char c) {
    return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '%' || c == '/' || c == '?';
}

// Rebuilds the query without empty pairs and the three names the client sets itself:
// "EIO=3&a=1&&sid=x&b=2" becomes "a=1&b=2". A pair without '=' counts as all key.
std::string filterQuery(const std::string& query) {
    std::string out;
    size_t start = 0;
    // With <=, an empty tail still gets one harmless pass; amp + 1 then moves start past the end
    // and stops the loop.
    while (start <= query.size()) {
        size_t amp = query.find('&', start);
        if (amp == std::string::npos) amp = query.size();
        std::string pair = query.substr(start, amp - start);
        std::string key = pair.substr(0, pair.find('='));
        if (!pair.empty() && key != "EIO" && key != "transport" && key != "sid") {
            if (!out.empty()) out += '&';
            out += pair;
        }
        start = amp + 1;
    }
    return out;
}

// Appends the code point as UTF-8.
void appendUtf8(std::string& out, uint32_t cp) {
    // The ranges select one to four bytes. U+FFFD takes the three-byte branch and gives EF BF BD.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are not).
size_t utf8SequenceAt(const std::string& s, size_t i, uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t min;
    if (b0 < 0x80) { cp = b0; return 1; }
    // The lead byte gives the length and the top bits of cp; min is the smallest value that needs
    // that length. E2 82 AC starts with cp = 2 and ends as 0x20AC.
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is invalid; this also keeps the loop below inside
    // the string.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80, for example, decodes to 0, which is below min 0x80, and is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Spans [begin, end) of the top-level elements of a valid JSON array.
bool arrayElements(const std::string& s, std::vector<std::pair<size_t, size_t>>& out) {
    // Tracks only strings and bracket depth, so the text must have passed isJson first. For ["ev",
    // 12 ] the spans are [1,5) and [7,9), with surrounding spaces left out.
    size_t i = skipSpace(s, 0);
    if (i >= s.size() || s[i] != '[') return false;
    int depth = 0;
    size_t start = std::string::npos;
    auto push = [&](size_t end) {
        // No element has begun in "[]", so the closing bracket adds no span.
        if (start == std::string::npos) return;
        while (end > start && isJsonSpace(s[end - 1])) --end;
        out.emplace_back(start, end);
        start = std::string::npos;
    };
    for (++i; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            if (start == std::string::npos) start = i;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                // Skips the escaped character, so that \" does not end the string. Brackets and
                // commas inside strings are passed over by this loop too.
                if (s[i] == '\\') ++i;
            }
            continue;
        }
        if (isJsonSpace(c)) continue;
        if (c == '[' || c == '{') {
            if (start == std::string::npos) start = i;
            ++depth;
        } else if (c == ']' || c == '}') {
            // At depth 0 this bracket closes the outer array; otherwise it closes a nested value
            // and the element goes on.
            if (depth == 0) {
                push(i);
                return true;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            push(i);
        } else if (start == std::string::npos) {
            start = i;
        }
    }
    return false;
}

bool decodeJsonString(const std::string& literal, std::string& out) {
    rapidjson::Document doc;
    doc.Parse<kJsonFlags>(literal.data(), literal.size());
    if (doc.HasParseError() || !doc.IsString()) return false;
    out.assign(doc.GetString(), doc.GetStringLength());
    return true;
}

bool isReserved(const std::string& name) {
    return name == "connect" || name == "connect_error" || name == "disconnect" ||
           name == "disconnecting" || name == "newListener" || name == "removeListener";
}

// The main namespace is left out of packets; "/chat" becomes "/chat,".
std::string nspPrefix(const std::string& nsp) {
    return nsp.empty() || nsp == "/" ? std::string() : nsp + ",";
}

}  // namespace

std::string SioUrl::handshakeTarget() const {
    std::string target = "/socket.io/?EIO=4&transport=websocket";
    if (!query.empty()) target += "&" + query;
    return target;
}

// A colon in host marks an IPv6 literal, whose brackets must return so the port stays distinct:
// ::1 on port 8080 gives "[::1]:8080", and on its default port "[::1]".
std::string SioUrl::hostHeader() const {
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != (secure ? 443 : 80)) h += ":" + std::to_string(port);
    return h;
}

std::string SioUrl::endpoint() const {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool SioProtocol::parseUrl(const std::string& address, SioUrl& out, std::string& error) {
    out = SioUrl();
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            error = "the address holds a space or control character";
            return false;
        }
    }
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) {
        error = "the address has no scheme";
        return false;
    }
    const std::string scheme = toLower(address.substr(0, schemeEnd));
    if (scheme == "https" || scheme == "wss") {
        out.secure = true;
    } else if (scheme != "http" && scheme != "ws") {
        error = "unsupported scheme '" + scheme + "'";
        return false;
    }
    std::string rest = address.substr(schemeEnd + 3);
    // The fragment goes first, so a '/', '?' or '@' inside it cannot affect the splits below. With
    // no '#', find gives npos and substr keeps everything.
    rest = rest.substr(0, rest.find('#'));
    const size_t authEnd = rest.find_first_of("/?");
    std::string authority = rest.substr(0, authEnd);
    std::string tail = authEnd == std::string::npos ? std::string() : rest.substr(authEnd);
    // The last '@' ends the user info, so one that itself contains '@' is dropped whole.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);

    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            error = "unterminated IPv6 address";
            return false;
        }
        out.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                error = "unexpected text after the IPv6 address";
                return false;
            }
            portText = after.substr(1);
        }
        for (char c : out.host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                error = "bad IPv6 address";
                return false;
            }
        }
    } else {
        // Splitting at the last colon leaves any other colon in the host, where the character
        // check refuses it; an IPv6 literal therefore needs brackets. "host:" leaves portText
        // empty and takes the default port.
        const size_t colon = authority.rfind(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
        for (char c : out.host) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') {
                error = "bad host name";
                return false;
            }
        }
    }
    if (out.host.empty()) {
        error = "the address has no host";
        return false;
    }
    if (portText.empty()) {
        out.port = out.secure ? 443 : 80;
    } else {
        // Five digits bound the sum at 99999, so it cannot overflow before the range check;
        // leading zeros count towards the limit.
        if (portText.size() > 5) {
            error = "bad port";
            return false;
        }
        unsigned long port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                error = "bad port";
                return false;
            }
            port = port * 10 + static_cast<unsigned long>(c - '0');
        }
        if (port == 0 || port > 65535) {
            error = "bad port";
            return false;
        }
        out.port = static_cast<uint16_t>(port);
    }

    const size_t q = tail.find('?');
    std::string path = tail.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : tail.substr(q + 1);
    for (char c : path) {
        if (!isPathChar(c)) {
            error = "the path holds a character a namespace cannot have";
            return false;
        }
    }
    for (char c : query) {
        if (!isQueryChar(c)) {
            error = "the query holds a character that must be percent-encoded";
            return false;
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The loop above turns "/chat//" into "/chat" but stops at a single "/", so only a missing
    // path needs the fallback.
    out.nsp = path.empty() ? "/" : path;
    out.query = filterQuery(query);
    return true;
}

std::string SioProtocol::encodeConnect(const std::string& nsp) {
    return "40" + nspPrefix(nsp);
}

std::string SioProtocol::encodeDisconnect(const std::string& nsp) {
    return "41" + nspPrefix(nsp);
}

// Both parts are escaped before being joined, so neither can break the array. Namespace "/chat",
// name "say" and text "hi" give 42/chat,["say","hi"].
std::string SioProtocol::encodeEvent(const std::string& nsp, const std::string& name,
                                     const std::string& text) {
    return "42" + nspPrefix(nsp) + "[" + quote(name) + "," + eventArgument(text) + "]";
}

// The id sits between the namespace and the empty array: id 7 on "/chat" gives 43/chat,7[].
std::string SioProtocol::encodeAck(const std::string& nsp, int64_t ackId) {
    return "43" + nspPrefix(nsp) + std::to_string(ackId) + "[]";
}

std::string SioProtocol::eventArgument(const std::string& text) {
    const char first = firstNonSpace(text);
    // Looking at the first character keeps texts such as 12 or true as strings, though they are
    // valid JSON, and spares plain text a parse. A text like {oops fails isJson and is quoted.
    if ((first == '{' || first == '[') && isJson(text)) return text;
    return quote(text);
}

std::string SioProtocol::quote(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = 0;
        const size_t len = utf8SequenceAt(text, i, cp);
        // Only one byte is skipped after a replacement, so a valid character right after a broken
        // lead byte survives: E2 followed by 'A' becomes U+FFFD and then A.
        if (len == 0) {
            appendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        if (len > 1) {
            out.append(text, i, len);
        } else {
            const char c = text[i];
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xF];
                    out += hex[c & 0xF];
                } else {
                    out += c;
                }
            }
        }
        i += len;
    }
    out += '"';
    return out;
}

bool SioProtocol::isJson(const std::string& text) {
    // StringStream takes NUL as the end of input, so anything behind one would go unchecked
    // without this test.
    if (text.find('\0') != std::string::npos) return false;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    // This handler discards the values, so the text is validated without building a document.
    rapidjson::BaseReaderHandler<> handler;
    return !reader.Parse<kJsonFlags>(stream, handler).IsError();
}

// Reads left to right with pos marking what is consumed. 2/chat,12["say","hi"] yields type 2,
// namespace "/chat", ackId 12, event name "say" and data "hi".
bool SioProtocol::decodePacket(const std::string& payload, SioPacket& out, std::string& error) {
    out = SioPacket();
    if (payload.empty()) {
        error = "empty socket.io packet";
        return false;
    }
    if (payload[0] < '0' || payload[0] > '6') {
        error = "unknown socket.io packet type";
        return false;
    }
    out.type = payload[0] - '0';
    // Binary forms succeed with only the type filled in; the other fields keep their defaults.
    if (out.type == SioPacket::BINARY_EVENT || out.type == SioPacket::BINARY_ACK) return true;

    size_t pos = 1;
    if (pos < payload.size() && payload[pos] == '/') {
        const size_t comma = payload.find(',', pos);
        // A namespace may end the packet without a comma, in which case no id or JSON follows.
        if (comma == std::string::npos) {
            out.nsp = payload.substr(pos);
            pos = payload.size();
        } else {
            out.nsp = payload.substr(pos, comma - pos);
            pos = comma + 1;
        }
    }
    size_t digits = 0;
    int64_t id = 0;
    while (pos < payload.size() && std::isdigit(static_cast<unsigned char>(payload[pos]))) {
        // Eighteen digits fit in int64_t, so the sum below cannot overflow.
        if (++digits > 18) {
            error = "acknowledgement id too long";
            return false;
        }
        id = id * 10 + (payload[pos] - '0');
        ++pos;
    }
    if (digits > 0) out.ackId = id;
    const std::string json = payload.substr(pos);

    switch (out.type) {
    case SioPacket::CONNECT:
        if (!json.empty() && (firstNonSpace(json) != '{' || !isJson(json))) {
            error = "connect payload is not a JSON object";
            return false;
        }
        out.data = json;
        return true;
    case SioPacket::DISCONNECT:
    // The namespace and id are already set; whatever follows is ignored and not validated.
    case SioPacket::ACK:
        return true;
    case SioPacket::CONNECT_ERROR: {
        rapidjson::Document doc;
        doc.Parse<kJsonFlags>(json.data(), json.size());
        // A payload in neither form still counts as a connect error, with empty data, so the
        // refusal itself is not lost.
        if (!doc.HasParseError()) {
            if (doc.IsString()) {
                out.data.assign(doc.GetString(), doc.GetStringLength());
            } else if (doc.IsObject() && doc.HasMember("message") && doc["message"].IsString()) {
                out.data.assign(doc["message"].GetString(), doc["message"].GetStringLength());
            }
        }
        return true;
    }
    default:
        break;
    }

    // EVENT
    std::vector<std::pair<size_t, size_t>> elements;
    // The order matters: arrayElements relies on the validation isJson has just done. An empty
    // array is refused because it has no name.
    if (firstNonSpace(json) != '[' || !isJson(json) || !arrayElements(json, elements) || elements.empty()) {
        error = "event payload is not a JSON array";
        return false;
    }
    const std::string nameLiteral = json.substr(elements[0].first, elements[0].second - elements[0].first);
    // The literal keeps its quotes, so a first element that is a number or an object fails here.
    if (!decodeJsonString(nameLiteral, out.eventName) || out.eventName.empty()) {
        error = "event name is not a text";
        return false;
    }
    // Otherwise a server event could pass for one of the client's own notices, such as
    // "disconnect".
    if (isReserved(out.eventName)) {
        error = "reserved event name";
        return false;
    }
    if (elements.size() > 1) {
        const std::string arg = json.substr(elements[1].first, elements[1].second - elements[1].first);
        // Spans are never empty, so arg[0] exists. Only strings are decoded; an argument like
        // {"id":7} keeps the server's exact spelling.
        if (arg[0] == '"') {
            if (!decodeJsonString(arg, out.data)) {
                error = "bad event argument";
                return false;
            }
        } else {
            out.data = arg;
        }
    }
    return true;
}

bool SioProtocol::parseOpen(const std::string& json, SioOpenInfo& out, std::string& error) {
    out = SioOpenInfo();
    rapidjson::Document doc;
    doc.Parse<kJsonFlags>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "open packet is not a JSON object";
        return false;
    }
    constexpr int kMaxMillis = 3600 * 1000;
    // Members are tested before use, because operator[] on a missing name is an error in
    // RapidJSON.
    if (doc.HasMember("sid") && doc["sid"].IsString()) out.sid = doc["sid"].GetString();
    if (doc.HasMember("pingInterval") && doc["pingInterval"].IsInt()) {
        const int v = doc["pingInterval"].GetInt();
        // Zero, negative values and those above 3,600,000 ms leave the default of 25000 in place;
        // a fraction has already failed IsInt.
        if (v > 0 && v <= kMaxMillis) out.pingInterval = v;
    }
    if (doc.HasMember("pingTimeout") && doc["pingTimeout"].IsInt()) {
        const int v = doc["pingTimeout"].GetInt();
        if (v > 0 && v <= kMaxMillis) out.pingTimeout = v;
    }
    if (doc.HasMember("maxPayload") && doc["maxPayload"].IsUint64()) {
        const uint64_t v = doc["maxPayload"].GetUint64();
        // Zero keeps the default limit, like a missing, negative or non-integer value.
        if (v > 0) out.maxPayload = static_cast<size_t>(v);
    }
    return true;
}

bool SioProtocol::isReservedEventName(const std::string& name) {
    return isReserved(name);
}

}  // namespace engine::network
