#pragma once
// The one rule for links from outside data (configuration, server messages,
// banners, notices, pages): what the in-app web view may load and what may
// go to the system's URL opener. Everything else opens nothing.
//
// The checks are pure (built with rules); check(), openOutside() and the
// web view's own gates log a refused link by its scheme and host only.

#include <string>

class LinkRule {
public:
    enum class Target {
        WebView,  // http or https, with a host
        Opener,   // http or https with a host, or the store scheme "market"
    };

    static bool allows(Target target, const std::string& url);
    // "scheme://host", "scheme:" when it names no host, "(no scheme)"
    // otherwise: all a log line shows of a refused link.
    static std::string schemeAndHost(const std::string& url);

    // allows(); when refused, one log line "<what> refused: <scheme and host>".
    static bool check(Target target, const std::string& url, const char* what);
    // Hands url to the system's URL opener when the rule allows it.
    static bool openOutside(const std::string& url, const char* what);
};
