// URL parts as the web view and the picture cache read them.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/LinkRule.h"
#include "platform/UrlUtil.h"
#include "support/Peers.h"
#include "support/TempDir.h"

namespace {

TEST(UrlUtil, ReadsWhereAUrlGoes) {
    struct Row {
        std::string url;
        bool ok;
        std::string scheme, host, port, path;
    };
    const std::vector<Row> rows = {
        {"https://Pay.Example.com/a/b?q=1#f", true, "https", "pay.example.com", "", "/a/b"},
        {"HTTP://127.0.0.1:8080", true, "http", "127.0.0.1", "8080", ""},
        {"https://user:pw@host.example:443/p", true, "https", "host.example", "443", "/p"},
        {"https://pay.example.com@evil.example/p", true, "https", "evil.example", "", "/p"},
        {"https://evil.example\\@pay.example.com/", true, "https", "evil.example", "", "\\@pay.example.com/"},
        {"https://[::1]:9/x", true, "https", "::1", "9", "/x"},
        {"https://host?x=/y", true, "https", "host", "", ""},
        {"javascript:alert(1)", false, "", "", "", ""},
        {"//host/p", false, "", "", "", ""},
        {"https://", false, "", "", "", ""},
        {"https://ho st/", false, "", "", "", ""},
        {"https://host:80a/", false, "", "", "", ""},
        {"https://[::1/", false, "", "", "", ""},
        {"https://h%6fst/", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // Refused rows expect four empty parts, so parse must leave no half-read pieces behind; a
        // new object per row keeps the previous row's parts out of that check.
        UrlParts parts;
        ASSERT_EQ(UrlUtil::parse(row.url, parts), row.ok);
        EXPECT_EQ(parts.scheme, row.scheme);
        EXPECT_EQ(parts.host, row.host);
        EXPECT_EQ(parts.port, row.port);
        EXPECT_EQ(parts.path, row.path);
    }
}

TEST(UrlUtil, LoopbackEncodingAndLogForm) {
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.9.8.7", "127.255.0.1", "::1"})
        EXPECT_TRUE(UrlUtil::isLoopbackHost(host)) << host;
    // Near misses: text after a full address, a number above 255, one of four digits, an empty
    // one, too few of them, or a trailing dot.
    for (const char* host : {"127.0.0.1.evil", "128.0.0.1", "127.0.0", "localhost.evil", "0.0.0.0", "",
                             "127.0.0.999", "127.0.0.1000", "127..0.1", "127.0.0.", "localhost."})
        EXPECT_FALSE(UrlUtil::isLoopbackHost(host)) << host;

    EXPECT_EQ(UrlUtil::percentEncode("aZ09-._~"), "aZ09-._~");
    // Encoding works on bytes and writes upper-case hex, so one three-byte character gives three
    // escapes. A space becomes %20, and a plus sign %2B.
    EXPECT_EQ(UrlUtil::percentEncode("a b&c=d/e+%\xE1\x80\x80"), "a%20b%26c%3Dd%2Fe%2B%25%E1%80%80");

    EXPECT_EQ(UrlUtil::forLog("https://u:p@Host.example:8443/pay/x?sid=S#frag"), "https://host.example:8443/pay/x");
    // parse takes the brackets off an IPv6 host, so the log form has to put them back.
    EXPECT_EQ(UrlUtil::forLog("http://[::1]/p?t=1"), "http://[::1]/p");
    EXPECT_EQ(UrlUtil::forLog("not a url ?token=1"), "(unreadable URL)");
    EXPECT_EQ(UrlUtil::originForLog("https://u:p@Host.example:8443/pay/1234?sid=S"), "https://host.example:8443");
    EXPECT_EQ(UrlUtil::originForLog("http://[::1]/otp/99"), "http://[::1]");
    EXPECT_EQ(UrlUtil::originForLog("not a url /code/1"), "(unreadable URL)");
}

// What configuration documents may travel over, read as the HTTP client reads the URL.
TEST(UrlUtil, TrustedTransports) {
    const std::pair<const char*, bool> rows[] = {
        {"HTTPS://Pay.Example/x", true},
        {"http://127.0.0.1:8080/c", true},
        {"http://[::1]:9/c", true},
        {"http://user@127.0.0.1/c", true},
        {"http://pay.example/c", false},
        {"http://localhost./c", false},
        {"http://127.0.0.1.evil.example/c", false},
        {"http://127.0.0.1@evil.example/c", false},
        {"http://127.0.0.1\\@evil.example/c", false},
        {"https://pay.example\\@evil.example/c", false},
        {"http:/127.0.0.1/c", false},
        {" https://pay.example/", false},
        {"\x01https://pay.example/", false},
    };
    for (const auto& [url, trusted] : rows) EXPECT_EQ(UrlUtil::isTrustedTransport(url), trusted) << url;
}

// Makes a single-byte locale, where <cctype> calls letters of 0x80 and up,
// the process's LC_CTYPE for the scope (compiled with localedef into a
// temporary folder; no root needed). active() is false when it cannot be had.
class Latin1Ctype {
public:
    // setlocale with nullptr only asks for the current name. That name and the old LOCPATH are
    // copied at once, because later setlocale and setenv calls may overwrite what the returned
    // pointers refer to. An early return leaves _active false, and the destructor still restores
    // both.
    Latin1Ctype() {
        _saved = std::setlocale(LC_CTYPE, nullptr);
        const char* old = std::getenv("LOCPATH");
        _hadLocPath = old != nullptr;
        if (_hadLocPath) _oldLocPath = old;
        // The slash in the output path makes localedef write a folder there instead of adding to
        // the system's archive. The folder carries the name that setlocale later looks for under
        // LOCPATH.
        const std::string command =
            "localedef -i de_DE -f ISO-8859-1 " + _dir.file("de_DE.ISO-8859-1") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        ::setenv("LOCPATH", _dir.path().c_str(), 1);
        // Byte 0xE4 must count as a letter, or the locale would not put the URL code to the test.
        _active = std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1") != nullptr && std::isalnum(0xE4);
    }
    // The body runs before the members are destroyed, so the process leaves the compiled locale
    // while its folder in _dir still exists.
    ~Latin1Ctype() {
        std::setlocale(LC_CTYPE, _saved.c_str());
        if (_hadLocPath)
            ::setenv("LOCPATH", _oldLocPath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    bool active() const { return _active; }

private:
    testsupport::TempDir _dir;
    std::string _saved;
    std::string _oldLocPath;
    bool _hadLocPath = false;
    bool _active = false;
};

TEST(UrlUtil, HighBytesAreNeverLettersWhateverTheLocale) {
    Latin1Ctype latin1;
    // In the C locale, code built on <cctype> would also pass the checks below, so without this
    // locale they would prove nothing.
    if (!latin1.active()) VEVI_PEER_MISSING("no single-byte locale can be compiled (the Debian locales package)");
    EXPECT_EQ(UrlUtil::percentEncode("a\xE4\xC4\xFF"), "a%E4%C4%FF");
    UrlParts parts;
    EXPECT_FALSE(UrlUtil::parse("https://h\xE4st.example/", parts));
    EXPECT_FALSE(UrlUtil::parse("h\xE4ttps://host/", parts));
    EXPECT_FALSE(UrlUtil::parse("\xC4x://host/", parts));
    ASSERT_TRUE(UrlUtil::parse("HTTPS://HOST.Example/P", parts));
    EXPECT_EQ(parts.scheme, "https");
    EXPECT_EQ(parts.host, "host.example");
}

TEST(LinkRule, ARefusedLinkIsNamedByItsSchemeAndHostOnly) {
    const std::pair<const char*, const char*> rows[] = {
        {"javascript:location='https://evil.example/?c='+document.cookie", "javascript:"},
        {"file:///data/data/app/shared_prefs/login.xml", "file:"},
        {"intent://scan/#Intent;scheme=zxing;end", "intent://scan"},
        {"HTTPS://User:Pw@Pay.Example.COM:8443/otp/123456?s=1", "https://pay.example.com"},
        {"http://[::1]:9000/x", "http://[::1]"},
        {"data:text/html,<b>", "data:"},
        {"1nvalid:x", "(no scheme)"},
        {"no scheme at all", "(no scheme)"},
        {"", "(no scheme)"},
        {"java\nscript:x", "(no scheme)"},
    };
    for (const auto& [url, logged] : rows) EXPECT_EQ(LinkRule::schemeAndHost(url), logged) << url;
    // The store scheme goes to the system's opener only.
    EXPECT_TRUE(LinkRule::allows(LinkRule::Target::Opener, "market://details?id=a"));
    EXPECT_FALSE(LinkRule::allows(LinkRule::Target::WebView, "market://details?id=a"));
    // The scheme alone is not enough for the opener: the same link without "//" is refused.
    EXPECT_FALSE(LinkRule::allows(LinkRule::Target::Opener, "market:details?id=a"));
}

}  // namespace
