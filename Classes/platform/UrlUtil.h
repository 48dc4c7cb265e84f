#pragma once
// Small checked reads of URLs: the parts that decide where a URL goes, a
// form fit for log lines, and percent-encoding of values put into one.
// Stateless; pure (no engine).

#include <string>

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address without its brackets
    std::string port;    // digits, or empty
    std::string path;    // up to the query or fragment
};

class UrlUtil {
public:
    // Reads scheme://[user@]host[:port][path][?query][#fragment]. The
    // authority ends at the first '/', '\\', '?' or '#' (as browsers read
    // it), and the host is what follows the last '@' in it. False, with out
    // unchanged, when there is no scheme, no "//", an empty or malformed
    // host, or a port that is not digits.
    static bool parse(const std::string& url, UrlParts& out);
    // "localhost", 127.x.x.x or ::1.
    static bool isLoopbackHost(const std::string& host);
    // https, or plain http to a loopback address: the only transports that
    // configuration documents and session values travel over.
    static bool isTrustedTransport(const std::string& url);
    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
    static std::string percentEncode(const std::string& text);
    // scheme://host[:port]path of a URL, without user, query or fragment,
    // for log lines; "(unreadable URL)" when it does not parse.
    static std::string forLog(const std::string& url);
    // scheme://host[:port] only, for URLs whose path may carry typed values
    // (codes, passwords, phone numbers).
    static std::string originForLog(const std::string& url);
};
