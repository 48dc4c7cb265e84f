// Picture downloads against a local HTTP server: the record a waiting object
// receives, the answers that end without a callback, the hold on the waiting
// object, and cache file names made from hostile URLs.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "MediaTestEnv.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"
#include "local_http_server.h"
#include "platform/ImageUrlLoaderUtil.h"
#include "ui/AsyncData.h"

namespace {

// What a screen waiting for pictures looks like; counts the live ones.
class Waiter : public engine::Node {
public:
    // Shared by the whole class, so a test can still tell whether a waiter was destroyed once its
    // own pointer may no longer be used.
    static int alive;
    Waiter() { ++alive; }
    ~Waiter() override { --alive; }

    // Plain copies of what the record held, because the record is released before the callback
    // returns. The antiAlias default is the opposite of what the tests expect, so only a value
    // really read from the texture can pass.
    struct Got {
        std::string name;
        int textureWidth = 0;
        int textureHeight = 0;
        bool antiAlias = true;
        bool hasPixels = false;
        unsigned recordRefs = 0;
    };

    void onImage(engine::Ref* ref) {
        auto* record = dynamic_cast<AsyncData*>(ref);
        ASSERT_NE(record, nullptr);
        Got g;
        g.name = record->name;
        g.textureWidth = record->texture->getPixelsWide();
        g.textureHeight = record->texture->getPixelsHigh();
        g.antiAlias = record->texture->isAntiAlias();
        g.hasPixels = record->image != nullptr && record->image->hasPixels();
        // Has to be read before the release below, which may free the record.
        g.recordRefs = record->getReferenceCount();
        got.push_back(g);
        record->release();  // the callback owns the record
    }

    std::vector<Got> got;
};
int Waiter::alive = 0;

// Encodes a plain picture with all four channel bytes at 200. A 3 by 2 picture needs 3 * 2 * 4 =
// 24 bytes of pixels. The tests use different sizes only to tell pictures apart.
std::string pngBytes(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
    std::string out;
    engine::ImageCodec::encodePng(rgba.data(), width, height, true, out);
    return out;
}

class ImageUrlLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string png = pngBytes(3, 2);
        httplib::Server& s = server.server();
        // One request per connection, so stopping waits for no idle one.
        s.set_keep_alive_max_count(1);
        // The handler runs after SetUp has returned, so it keeps its own copy of the bytes.
        s.Get("/pic.png", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
        s.Get("/other.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(5, 4), "image/png");
        });
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
        });
        // The body is a valid picture, so only the status can make this download fail.
        s.Get("/gone.png", [png](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(png, "image/png");
        });
        s.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<!doctype html><html><body>hello</body></html>", "text/html");
        });
        ASSERT_TRUE(server.start());
        // The counter outlives each test, so it starts again from zero here.
        Waiter::alive = 0;
    }

    // Steps frames until every download has ended (bounded).
    bool settle(const std::function<bool()>& done) {
        // With a sleep of 1 ms per round, this gives up after at least five seconds. The condition
        // is checked after each step, so at least one frame runs even if it already holds.
        for (int i = 0; i < 5000; ++i) {
            env.driver().step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Counts log lines, not callbacks. The error lines hold the same text, so failed downloads
    // count as ended too.
    size_t ended() { return env.driver().logCount("onHttpRequestCompleted"); }

    // Members are destroyed in reverse order, so the server goes first while the engine and its
    // folders still exist.
    MediaTestEnv env;
    testsupport::LocalHttpServer server;
};

TEST_F(ImageUrlLoaderTest, APictureReachesTheWaiterAsATextureRecord) {
    engine::RefPtr<Waiter> waiter(new Waiter());
    waiter->release();  // the RefPtr holds the only reference
    ImageUrlLoaderUtil::createAsyncWithUrl(server.url("/pic.png"), 7, waiter.get(), &Waiter::onImage, "avatar_3");
    EXPECT_EQ(waiter->getReferenceCount(), 2u);  // the downloader holds it
    ASSERT_TRUE(settle([&] { return ended() >= 1; }));

    ASSERT_EQ(waiter->got.size(), 1u);
    const Waiter::Got& g = waiter->got[0];
    EXPECT_EQ(g.name, "avatar_3");
    EXPECT_EQ(g.textureWidth, 3);
    EXPECT_EQ(g.textureHeight, 2);
    EXPECT_FALSE(g.antiAlias);
    EXPECT_TRUE(g.hasPixels);
    // The single reference is the one the callback gives up, so its release frees the record.
    EXPECT_EQ(g.recordRefs, 1u);
    EXPECT_EQ(waiter->getReferenceCount(), 1u);
}

TEST_F(ImageUrlLoaderTest, TwoRequestsOfOneWaiterGiveTwoRecordsAndAnEmptyTagAnEmptyName) {
    engine::RefPtr<Waiter> waiter(new Waiter());
    waiter->release();
    ImageUrlLoaderUtil::createAsyncWithUrl(server.url("/pic.png"), 0, waiter.get(), &Waiter::onImage, "");
    ImageUrlLoaderUtil::createAsyncWithUrl(server.url("/other.png"), 0, waiter.get(), &Waiter::onImage, "b");
    // One reference from the RefPtr plus one for each pending request: 1 + 2 = 3. Each request
    // takes its own hold, even for the same waiter.
    EXPECT_EQ(waiter->getReferenceCount(), 3u);
    ASSERT_TRUE(settle([&] { return ended() >= 2; }));
    ASSERT_EQ(waiter->got.size(), 2u);
    // Compared as a set, so either download may finish first.
    std::set<std::string> names{waiter->got[0].name, waiter->got[1].name};
    EXPECT_EQ(names, (std::set<std::string>{"", "b"}));
    EXPECT_EQ(waiter->getReferenceCount(), 1u);
}

TEST_F(ImageUrlLoaderTest, AWaiterNobodyElseHoldsIsNotCalledAndIsFreedAtTheEnd) {
    // A raw pointer on purpose: a RefPtr would keep a second reference, and the release below
    // would not leave the downloader as the only holder.
    auto* waiter = new Waiter();
    ImageUrlLoaderUtil::createAsyncWithUrl(server.url("/pic.png"), 0, waiter, &Waiter::onImage, "x");
    waiter->release();  // its popup closed
    EXPECT_EQ(Waiter::alive, 1);
    ASSERT_TRUE(settle([&] { return ended() >= 1; }));
    // The waiter may be gone by now, so the check goes through the static counter and never
    // touches the pointer.
    EXPECT_EQ(Waiter::alive, 0);
}

TEST_F(ImageUrlLoaderTest, FailedAnswersEndWithoutACallbackAndLetTheWaiterGo) {
    struct Row {
        std::string url;
        std::string logLine;  // "" when the end is silent
    };
    // The number in the log line is the HTTP status, or 0 when no answer came at all, as for the
    // refused connection and the empty URL.
    const std::vector<Row> rows = {
        {server.url("/missing.png"), "onHttpRequestCompleted error - 404"},
        {server.url("/gone.png"), "onHttpRequestCompleted error - 404"},  // a picture, but not an answer
        {server.url("/page.png"), ""},                                    // succeeds, does not decode
        {"http://127.0.0.1:1/refused.png", "onHttpRequestCompleted error - 0"},
        {"", "onHttpRequestCompleted error - 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        env.driver().step();
        // ended() counts log lines, so a line left from the previous row would end the wait below
        // at once.
        engine::LogSink::getInstance().clear();
        engine::RefPtr<Waiter> waiter(new Waiter());
        waiter->release();
        ImageUrlLoaderUtil::createAsyncWithUrl(row.url, 0, waiter.get(), &Waiter::onImage, "t");
        ASSERT_TRUE(settle([&] { return ended() >= 1; }));
        EXPECT_TRUE(waiter->got.empty());
        // The hold is given back on failure as well; otherwise a waiter would leak with every
        // broken picture.
        EXPECT_EQ(waiter->getReferenceCount(), 1u);
        if (!row.logLine.empty()) EXPECT_TRUE(env.driver().logContains(row.logLine));
        else EXPECT_FALSE(env.driver().logContains("onHttpRequestCompleted error"));
    }
}

TEST(ImageCacheNames, HostileUrlsStayInsideTheCacheFolder) {
    MediaTestEnv env;
    // Sixteen hex digits, a dot and one of two extensions leave no room for a slash or "..", so a
    // matching name cannot point outside the folder.
    const std::regex shape("^[0-9a-f]{16}\\.(png|jpg)$");
    struct Row {
        std::string url;
        std::string extension;
    };
    // The array keeps the NUL in the middle. The row below passes the length as sizeof minus 1,
    // which drops only the closing NUL; built from the pointer alone, the string would end at
    // "nul".
    static const char withNul[] = "https://x/nul\0/../../y.png";
    // The extension comes from the path, not the query: "p.jpg?size=200" gives jpg but
    // "p.php?fake=.jpg" gives png. Case is ignored, JPEG becomes jpg, and anything unknown falls
    // back to png.
    const std::vector<Row> rows = {
        {"https://cdn.example/av/12.png", "png"},
        {"https://cdn.example/av/12.JPEG", "jpg"},
        {"https://cdn.example/p.jpg?size=200", "jpg"},
        {"https://cdn.example/p.php?fake=.jpg", "png"},
        {"https://cdn.example/run.exe", "png"},
        {"../../../../etc/passwd", "png"},
        {"https://x/..%2F..%2Fetc%2Fpasswd.png", "png"},
        {"https://x/a\\..\\..\\b.jpg", "jpg"},
        {"file:///etc/shadow", "png"},
        {"https://x/" + std::string(5000, 'a') + ".png", "png"},
        {std::string(withNul, sizeof(withNul) - 1), "png"},
        {"", "png"},
        {"https://x/dir/.jpg/../", "png"},
    };
    std::set<std::string> names;
    const std::string folder = ImageUrlLoaderUtil::cacheFolder();
    EXPECT_EQ(folder, engine::FileUtils::getInstance()->getWritablePath() + "imgcache/");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url.substr(0, 80));
        const std::string name = ImageUrlLoaderUtil::cacheFileNameForUrl(row.url);
        EXPECT_TRUE(std::regex_match(name, shape)) << name;
        EXPECT_EQ(name.substr(name.size() - 3), row.extension);
        EXPECT_EQ(name, ImageUrlLoaderUtil::cacheFileNameForUrl(row.url));  // stable
        EXPECT_EQ(ImageUrlLoaderUtil::cachePathForUrl(row.url), folder + name);
        names.insert(name);
    }
    // No two URLs may share a name, or one picture would be served for another.
    EXPECT_EQ(names.size(), rows.size());

    ASSERT_TRUE(ImageUrlLoaderUtil::writeCacheFile("../../../../tmp/evil.png", "bytes"));
    const std::vector<std::string> written = engine::FileUtils::getInstance()->listFiles(folder);
    // The temporary folder starts empty, so exactly one file here shows that the write landed
    // inside the cache folder.
    ASSERT_EQ(written.size(), 1u);
    // A substring search, so it holds whether the listing gives bare names or full paths.
    EXPECT_NE(written[0].find(ImageUrlLoaderUtil::cacheFileNameForUrl("../../../../tmp/evil.png")), std::string::npos);
}

}  // namespace
