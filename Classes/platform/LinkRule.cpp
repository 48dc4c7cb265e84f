/*
 * Judges a URL by its parsed scheme, and cuts it down to scheme and host for logging; neither
 * function keeps any state.
 */
#include "platform/LinkRule.h"

#include "platform/UrlUtil.h"

namespace {

bool isWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

bool LinkRule::allows(Target target, const std::string& url) {
    UrlParts parts;
    if (!UrlUtil::parse(url, parts)) return false;
    if (isWebScheme(parts.scheme)) return true;
    return target == Target::Opener && parts.scheme == "market";
}

std::string LinkRule::schemeAndHost(const std::string& url) {
    UrlParts parts;
    if (UrlUtil::parse(url, parts)) {
        const bool ipv6 = parts.host.find(':') != std::string::npos;
        return parts.scheme + "://" + (ipv6 ? "[" + parts.host + "]" : parts.host);
    }
    // No readable host: the scheme alone, when it is one.
    const size_t colon = url.find(':');
    // The limit on the colon's position keeps a long text from filling the log line.
    if (colon == std::string::npos || colon == 0 || colon > 32) return "(no scheme)";
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char ch = url[i];
        const bool alpha = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool other = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
        // Digits, '+', '-' and '.' count only after a first letter: "1a:x" gives "(no scheme)",
        // "Tel:12" gives "tel:".
        if (!alpha && (i == 0 || !other)) return "(no scheme)";
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        scheme.push_back(ch);
    }
    return scheme + ":";
}
