/*
 * Reads a URL by hand and answers, from that one reading, where it goes and how it may be shown.
 * parse cuts the text from left to right into scheme, authority and path; the transport test and
 * both log forms start from its result, so a change there reaches them too. When parse refuses a
 * URL, the transport test says no and the log forms return a fixed text instead of the input.
 * percentEncode stands apart: it works on single values and shares only the character classes.
 */
#include "platform/UrlUtil.h"

#include <cctype>

namespace {

// ASCII only, whatever the process locale: under a single-byte locale the
// <cctype> tests also pass bytes from 0x80 up.
bool isAsciiAlpha(unsigned char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool isAsciiAlnum(unsigned char ch) { return isAsciiAlpha(ch) || (ch >= '0' && ch <= '9'); }
bool isUnreserved(unsigned char ch) { return isAsciiAlnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~'; }

std::string lower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

bool isHostChar(unsigned char ch) { return isUnreserved(ch); }

// True for an empty text as well, so parse accepts a URL without a port and one whose host ends in
// a bare colon.
bool isDigits(const std::string& text) {
    for (unsigned char ch : text)
        if (!std::isdigit(ch)) return false;
    return true;
}

}  // namespace

bool UrlUtil::parse(const std::string& url, UrlParts& out) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!isAsciiAlpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char ch = static_cast<unsigned char>(url[i]);
        if (!isAsciiAlnum(ch) && ch != '+' && ch != '-' && ch != '.') return false;
    }
    // A colon at the very end does no harm here: compare may start at the end of the string and
    // then finds no match.
    if (url.compare(colon + 1, 2, "//") != 0) return false;
    const size_t start = colon + 3;
    size_t end = url.find_first_of("/\\?#", start);
    if (end == std::string::npos) end = url.size();
    std::string authority = url.substr(start, end - start);
    // The last '@' counts: in the authority "a@b@c" the host is c, not b@c.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);

    std::string host;
    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        // A bracketed host has colons of its own, so the port is looked for only behind the ']':
        // "[::1]:8080" gives host ::1 and port 8080.
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        for (unsigned char ch : host)
            if (!std::isxdigit(ch) && ch != ':' && ch != '.') return false;
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else {
        // The first colon ends the host. A second one falls into the port, as in "h:1:2" with port
        // "1:2", and isDigits then refuses it.
        const size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != std::string::npos) port = authority.substr(portColon + 1);
        for (unsigned char ch : host)
            if (!isHostChar(ch)) return false;
    }
    if (host.empty() || !isDigits(port)) return false;

    size_t pathEnd = url.find_first_of("?#", end);
    if (pathEnd == std::string::npos) pathEnd = url.size();
    // The last check is behind us: writing to out any earlier would leave it half filled on a
    // failure.
    out.scheme = lower(url.substr(0, colon));
    out.host = lower(host);
    out.port = port;
    out.path = url.substr(end, pathEnd - end);
    return true;
}

bool UrlUtil::isLoopbackHost(const std::string& host) {
    const std::string h = lower(host);
    if (h == "localhost" || h == "::1") return true;
    if (h.compare(0, 4, "127.") != 0) return false;
    // Four numbers of at most 255: anything else is no address, and the
    // resolver would ask the network for it as a name.
    int dots = 0;
    int octet = 0;
    size_t digits = 0;
    for (unsigned char ch : h) {
        if (ch == '.') {
            if (digits == 0) return false;
            ++dots;
            octet = 0;
            digits = 0;
        } else if (std::isdigit(ch) && digits < 3) {
            octet = octet * 10 + (ch - '0');
            ++digits;
            if (octet > 255) return false;
        } else {
            return false;
        }
    }
    // Catches what the loop lets through: 127.1 has too few dots, and "127.0.0." ends without a
    // digit.
    return dots == 3 && digits > 0;
}

bool UrlUtil::isTrustedTransport(const std::string& url) {
    UrlParts parts;
    if (!parse(url, parts)) return false;
    // The HTTP client reads a backslash as part of the authority: for it
    // http://127.0.0.1\@far.example/ goes to far.example (and a payment
    // host's URL of that form would carry the session elsewhere).
    if (!parts.path.empty() && parts.path[0] == '\\') return false;
    return parts.scheme == "https" || (parts.scheme == "http" && isLoopbackHost(parts.host));
}

std::string UrlUtil::percentEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char ch : text) {
        if (isUnreserved(ch)) {
            out.push_back(static_cast<char>(ch));
        } else {
            out.push_back('%');
            // High four bits first, then the low four: a space, 0x20, becomes %20. ch must be
            // unsigned, or a byte from 0x80 up could give a negative index.
            out.push_back(hex[ch >> 4]);
            out.push_back(hex[ch & 0x0F]);
        }
    }
    return out;
}

std::string UrlUtil::forLog(const std::string& url) {
    UrlParts parts;
    if (!parse(url, parts)) return "(unreadable URL)";
    // parse took the brackets off an IPv6 host; they go back on so that its own colons can't be
    // taken for the start of a port.
    std::string host = parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
    return parts.scheme + "://" + host + (parts.port.empty() ? "" : ":" + parts.port) + parts.path;
}

std::string UrlUtil::originForLog(const std::string& url) {
    UrlParts parts;
    if (!parse(url, parts)) return "(unreadable URL)";
    const std::string host = parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
    return parts.scheme + "://" + host + (parts.port.empty() ? "" : ":" + parts.port);
}
