// URL parts as the web view and the picture cache read them.

#include <gtest/gtest.h>

#include "platform/UrlUtil.h"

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
        UrlParts parts;
        ASSERT_EQ(UrlUtil::parse(row.url, parts), row.ok);
        EXPECT_EQ(parts.scheme, row.scheme);
        EXPECT_EQ(parts.host, row.host);
        EXPECT_EQ(parts.port, row.port);
        EXPECT_EQ(parts.path, row.path);
    }
}

TEST(UrlUtil, LoopbackEncodingAndLogForm) {
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.9.8.7", "::1"})
        EXPECT_TRUE(UrlUtil::isLoopbackHost(host)) << host;
    for (const char* host : {"127.0.0.1.evil", "128.0.0.1", "127.0.0", "localhost.evil", "0.0.0.0", ""})
        EXPECT_FALSE(UrlUtil::isLoopbackHost(host)) << host;

    EXPECT_EQ(UrlUtil::percentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(UrlUtil::percentEncode("a b&c=d/e+%\xE1\x80\x80"), "a%20b%26c%3Dd%2Fe%2B%25%E1%80%80");

    EXPECT_EQ(UrlUtil::forLog("https://u:p@Host.example:8443/pay/x?sid=S#frag"), "https://host.example:8443/pay/x");
    EXPECT_EQ(UrlUtil::forLog("http://[::1]/p?t=1"), "http://[::1]/p");
    EXPECT_EQ(UrlUtil::forLog("not a url ?token=1"), "(unreadable URL)");
}

}  // namespace
