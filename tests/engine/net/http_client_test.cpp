// HttpClient against a local server on 127.0.0.1: answers, failures, limits,
// delivery on the main thread, and shutdown.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "http_test_util.h"
#include "local_http_server.h"

namespace {

using namespace httptest;
using Type = HttpRequest::Type;

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is
// refused.
class RefusingPort {
public:
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (_fd >= 0 && ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            _port = ntohs(addr.sin_port);
    }
    ~RefusingPort() {
        if (_fd >= 0) ::close(_fd);
    }
    int port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

// A listening socket on 127.0.0.1 that never accepts. The kernel still
// completes handshakes while its backlog has room, so a client connects and
// then hears nothing; once fillBacklog() has filled it, further handshakes go
// unanswered and a connect hangs.
class SilentListener {
public:
    explicit SilentListener(int backlog) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = loopback(0);
        socklen_t len = sizeof addr;
        if (_fd >= 0 && ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(_fd, backlog) == 0 &&
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            _port = ntohs(addr.sin_port);
    }
    ~SilentListener() {
        for (int fd : _fillers) ::close(fd);
        if (_fd >= 0) ::close(_fd);
    }
    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/never"; }

    // Connects until a connect stays pending (up to 16 tries, 200 ms each);
    // true when one does, i.e. the backlog is full.
    bool fillBacklog() {
        for (int i = 0; i < 16; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0) return false;
            _fillers.push_back(fd);
            sockaddr_in addr = loopback(_port);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) continue;
            if (errno != EINPROGRESS) return false;
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 200) == 0) return true;
        }
        return false;
    }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        return addr;
    }
    int _fd = -1;
    int _port = 0;
    std::vector<int> _fillers;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& s = server.server();
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo-Method", req.method);
            res.set_header("X-Echo-Probe", req.get_header_value("X-Probe"));
            res.set_content(req.body, "application/octet-stream");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Delete("/echo", echo);
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++stalled;
            gate.wait();
            res.set_content("late", "text/plain");
        });
        s.Get(R"(/id/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.matches[1], "text/plain");
        });
        s.Get("/html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>Not a picture</body></html>", "text/html");
        });
        s.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("landed", "text/plain");
            else
                res.set_redirect(server.url("/redirect/" + std::to_string(left - 1)));
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            auto total = std::make_shared<size_t>(std::stoul(req.matches[1]));
            res.set_chunked_content_provider("text/plain", [total](size_t, httplib::DataSink& sink) {
                size_t n = std::min<size_t>(*total, 512);
                if (n > 0) {
                    std::string part(n, 'y');
                    sink.write(part.data(), part.size());
                    *total -= n;
                } else {
                    sink.done();
                }
                return true;
            });
        });
        // A peer that drips: one byte every 50 ms (far below the low-speed
        // limit) for at most 20 s, or until the client goes away.
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            ++dripping;
            auto left = std::make_shared<int>(400);
            res.set_chunked_content_provider("image/png", [left](size_t, httplib::DataSink& sink) {
                if (--*left < 0) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write("x", 1);
            });
        });
        // Enough workers that every drip and the requests beside them are served.
        s.new_task_queue = [] { return new httplib::ThreadPool(24); };
        ASSERT_TRUE(server.start());
        client = HttpClient::getInstance();
    }

    void TearDown() override {
        recorder.answers.clear();
        HttpClient::destroyInstance();
        engine::MainThreadQueue::getInstance().runPending();
        gate.open();
        server.stop();
    }

    // Sends and pumps frames until every answer is in.
    void sendAll(const std::vector<HttpRequest*>& requests) {
        size_t want = recorder.answers.size() + requests.size();
        for (HttpRequest* r : requests) client->send(r);
        ASSERT_TRUE(pumpUntil(driver, [&] { return recorder.answers.size() >= want; }));
    }
    const HttpResponse& only() const { return *recorder.answers.at(0).response; }

    engine::testing::Driver driver;
    testsupport::LocalHttpServer server;
    Gate gate;
    std::atomic<int> stalled{0};
    std::atomic<int> dripping{0};
    Recorder recorder;
    HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, EchoesMethodHeadersAndBodyForEveryType) {
    struct Case {
        Type type;
        std::string body;
    };
    const std::vector<Case> cases = {
        {Type::GET, ""}, {Type::POST, "{\"os\":\"Android\"}"}, {Type::PUT, "put body"}, {Type::DEL, "gone"},
        {Type::POST, ""}};
    std::vector<HttpRequest*> requests;
    for (size_t i = 0; i < cases.size(); ++i) {
        HttpRequest* r = recorder.request(server.url("/echo"), cases[i].type, "case" + std::to_string(i));
        r->setHeaders({"X-Probe: probe-" + std::to_string(i), "X-Injected: a\r\nX-Evil: 1"});
        r->setRequestData(cases[i].body);
        requests.push_back(r);
    }
    sendAll(requests);
    ASSERT_EQ(recorder.answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Answer* a = recorder.byTag("case" + std::to_string(i));
        ASSERT_NE(a, nullptr);
        const HttpResponse& res = *a->response;
        EXPECT_EQ(a->client, client);
        EXPECT_TRUE(res.isSucceed());
        EXPECT_EQ(res.getErrorText(), "");
        EXPECT_EQ(res.getResponseCode(), 200);
        EXPECT_EQ(res.getResponseHeader("x-echo-method"), HttpRequest::typeName(cases[i].type));
        EXPECT_EQ(res.getResponseHeader("X-Echo-Probe"), "probe-" + std::to_string(i));
        EXPECT_EQ(res.getResponseDataString(), cases[i].body);
    }
    // The header with a line break never reached the wire.
    EXPECT_TRUE(engine::LogSink::getInstance().contains("header with a line break"));
}

TEST_F(HttpClientTest, BinaryBodiesRoundTripByteForByte) {
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    HttpRequest* r = recorder.request(server.url("/echo"), Type::POST);
    r->setHeaders({"Content-Type: application/octet-stream"});
    r->setRequestData(bytes.data(), bytes.size());
    sendAll({r});
    EXPECT_TRUE(only().isSucceed());
    EXPECT_EQ(only().getResponseCode(), 200);
    EXPECT_EQ(only().getResponseDataString(), bytes);
}

TEST_F(HttpClientTest, ErrorStatusesAreAnswersWithTheirCode) {
    for (int code : {404, 502, 500}) {
        SCOPED_TRACE(code);
        recorder.answers.clear();
        sendAll({recorder.request(server.url("/status/" + std::to_string(code)))});
        EXPECT_TRUE(only().isSucceed());
        EXPECT_EQ(only().getResponseCode(), code);
        EXPECT_EQ(only().getResponseDataString(), "status " + std::to_string(code));
    }
}

TEST_F(HttpClientTest, ReadTimeOutFailsWithoutAnswerAndLogsNoQuery) {
    engine::LogSink::getInstance().clear();
    client->setTimeoutForRead(1);
    sendAll({recorder.request(server.url("/stall?session=SECRET42"))});
    EXPECT_FALSE(only().isSucceed());
    EXPECT_EQ(only().getResponseCode(), 0);
    EXPECT_NE(only().getErrorText(), "");
    EXPECT_TRUE(only().getResponseData().empty());
    EXPECT_TRUE(engine::LogSink::getInstance().contains("GET " + server.url("") + " failed"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("/stall"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("SECRET42"));
}

TEST_F(HttpClientTest, ConnectAndReadTimeOutsEachEndASilentPeer) {
    // Each case's other time-out is far beyond the wait's bound, so only the
    // one under test can end the transfer in time.
    struct Case {
        const char* name;
        bool fillBacklog;  // never accepts (connect time-out) / accepts, never answers (read time-out)
        int connectTimeout;
        int readTimeout;
        bool connectInError;
    };
    const Case cases[] = {
        {"accepted, never answered", false, 30, 1, false},
        {"never accepted", true, 1, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SilentListener peer(c.fillBacklog ? 0 : 8);
        ASSERT_GT(peer.port(), 0);
        if (c.fillBacklog) {
            ASSERT_TRUE(peer.fillBacklog());
        }
        client->setTimeoutForConnect(c.connectTimeout);
        client->setTimeoutForRead(c.readTimeout);
        recorder.answers.clear();
        client->send(recorder.request(peer.url()));
        // About 4 s of wall time at most: well past 1 s, well short of the other time-out.
        ASSERT_TRUE(pumpUntil(driver, [&] { return !recorder.answers.empty(); }, 4000));
        ASSERT_EQ(recorder.answers.size(), 1u);
        EXPECT_FALSE(only().isSucceed());
        EXPECT_EQ(only().getResponseCode(), 0);
        EXPECT_TRUE(only().getResponseData().empty());
        std::string error = only().getErrorText();
        for (char& ch : error) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(error.find("connect") != std::string::npos, c.connectInError) << only().getErrorText();
    }
}

TEST_F(HttpClientTest, ADrippingPeerMeetsTheLowSpeedLimitAndTheTotalDeadline) {
    // Each case's other limit is far beyond the wait's bound.
    struct Case {
        const char* name;
        int readTimeout;
        int totalTimeout;
    };
    const Case cases[] = {{"low speed", 1, 60}, {"total deadline", 60, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->setTimeoutForRead(c.readTimeout);
        client->setTimeoutForTotal(c.totalTimeout);
        recorder.answers.clear();
        client->send(recorder.request(server.url("/drip")));
        ASSERT_TRUE(pumpUntil(driver, [&] { return !recorder.answers.empty(); }, 4000));
        EXPECT_FALSE(only().isSucceed());
        EXPECT_TRUE(only().getResponseData().empty());
    }
}

TEST_F(HttpClientTest, DrippingPicturesNeverHoldBackOtherRequests) {
    std::vector<HttpRequest*> pictures;
    for (int i = 0; i < HttpClient::MAX_PARALLEL_TRANSFERS; ++i) {
        HttpRequest* picture = recorder.request(server.url("/drip"), Type::GET, "picture");
        picture->setBulk(true);
        client->send(picture);
    }
    // The pictures have every slot they may take before the others are sent.
    ASSERT_TRUE(waitUntil([&] { return dripping >= HttpClient::MAX_BULK_TRANSFERS; }));
    waitUntil([&] { return dripping >= HttpClient::MAX_PARALLEL_TRANSFERS; }, 300);
    EXPECT_EQ(dripping, HttpClient::MAX_BULK_TRANSFERS);
    HttpRequest* config = recorder.request(server.url("/id/7"), Type::GET, "config");
    HttpRequest* payment = recorder.request(server.url("/echo"), Type::POST, "payment");
    client->send(config);
    client->send(payment);
    ASSERT_TRUE(pumpUntil(driver, [&] { return recorder.byTag("config") && recorder.byTag("payment"); }, 4000));
    EXPECT_EQ(recorder.byTag("config")->response->getResponseDataString(), "7");
    EXPECT_TRUE(recorder.byTag("payment")->response->isSucceed());
    EXPECT_EQ(recorder.byTag("picture"), nullptr);  // still dripping
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    RefusingPort closed;
    ASSERT_GT(closed.port(), 0);
    engine::LogSink::getInstance().clear();
    const std::string origin = "http://127.0.0.1:" + std::to_string(closed.port());
    // Typed values filled into a path (a phone number, a one-time password)
    // and a user part never reach the failure line.
    sendAll({recorder.request("http://user:pw77@127.0.0.1:" + std::to_string(closed.port()) +
                              "/e2p/0912345678/otp/482913")});
    EXPECT_FALSE(only().isSucceed());
    EXPECT_EQ(only().getResponseCode(), 0);
    EXPECT_NE(only().getErrorText(), "");
    const engine::LogSink& log = engine::LogSink::getInstance();
    EXPECT_TRUE(log.contains("GET " + origin + " failed"));
    for (const char* secret : {"0912345678", "482913", "pw77", "/e2p"}) EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(HttpClientTest, MalformedAndNonHttpUrlsFailRedirectsIncluded) {
    const std::vector<std::string> urls = {"",
                                           "file:///etc/hostname",
                                           "ftp://127.0.0.1:1/x",
                                           "gopher://127.0.0.1:1/x",
                                           server.url("/to-file"),
                                           server.url("/echo\r\nX-Evil: 1")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        recorder.answers.clear();
        sendAll({recorder.request(url)});
        EXPECT_FALSE(only().isSucceed());
        EXPECT_TRUE(only().getResponseData().empty());
    }
    // A line break in a URL never splits a log line.
    for (const std::string& line : engine::LogSink::getInstance().lines())
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    HttpRequest* within = recorder.request(server.url("/redirect/" + std::to_string(HttpClient::MAX_REDIRECTS)),
                                           Type::GET, "within");
    HttpRequest* beyond = recorder.request(
        server.url("/redirect/" + std::to_string(HttpClient::MAX_REDIRECTS + 1)), Type::GET, "beyond");
    sendAll({within, beyond});
    const HttpResponse& ok = *recorder.byTag("within")->response;
    EXPECT_TRUE(ok.isSucceed());
    EXPECT_EQ(ok.getResponseCode(), 200);
    EXPECT_EQ(ok.getResponseDataString(), "landed");
    EXPECT_EQ(ok.getEffectiveUrl(), server.url("/redirect/0"));
    EXPECT_FALSE(recorder.byTag("beyond")->response->isSucceed());
}

TEST_F(HttpClientTest, BodiesOverTheCapFail) {
    client->setMaxResponseSize(1024);
    struct Case {
        std::string path;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"/sized/1024", true}, {"/sized/1025", false}, {"/chunked/1024", true}, {"/chunked/4096", false}};
    std::vector<HttpRequest*> requests;
    for (const Case& c : cases) requests.push_back(recorder.request(server.url(c.path), Type::GET, c.path));
    sendAll(requests);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse& res = *recorder.byTag(c.path)->response;
        EXPECT_EQ(res.isSucceed(), c.succeeds);
        EXPECT_EQ(res.getResponseData().size(), c.succeeds ? 1024u : 0u);
        if (!c.succeeds) {
            EXPECT_NE(res.getErrorText().find("larger than 1024"), std::string::npos);
        }
    }
}

TEST_F(HttpClientTest, BodyThatIsNotAPictureSucceedsButDoesNotDecode) {
    sendAll({recorder.request(server.url("/html"))});
    ASSERT_TRUE(only().isSucceed());
    EXPECT_EQ(only().getResponseCode(), 200);
    EXPECT_EQ(only().getResponseHeader("Content-Type"), "text/html");
    const std::vector<char>& body = only().getResponseData();
    engine::Image image;
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    EXPECT_EQ(image.getWidth(), 0);
}

TEST_F(HttpClientTest, AnswerWaitsForTheFrameAndKeepsTagAndUserData) {
    int userData = 7;
    auto* request = new HttpRequest();
    request->setUrl(server.url("/id/3"));
    request->setTag("avatar-3");
    request->setUserData(&userData);
    request->setResponseCallback(recorder.callback());
    client->send(request);
    request->release();  // the client keeps its own reference
    EXPECT_EQ(client->getPendingCount(), 1u);

    ASSERT_TRUE(waitUntil([] { return engine::MainThreadQueue::getInstance().pendingCount() > 0; }));
    EXPECT_TRUE(recorder.answers.empty());
    EXPECT_EQ(client->getPendingCount(), 1u);

    driver.step();
    ASSERT_EQ(recorder.answers.size(), 1u);
    const HttpResponse& res = only();
    EXPECT_EQ(recorder.answers[0].client, HttpClient::getInstance());
    EXPECT_EQ(res.getHttpRequest()->getTag(), "avatar-3");
    EXPECT_EQ(res.getHttpRequest()->getUserData(), &userData);
    EXPECT_EQ(res.getHttpRequest()->getUrl(), server.url("/id/3"));
    EXPECT_EQ(res.getResponseDataString(), "3");
    EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, AnswersArriveInCompletionOrder) {
    client->send(recorder.request(server.url("/stall"), Type::GET, "slow"));
    ASSERT_TRUE(waitUntil([this] { return stalled.load() == 1; }));
    client->send(recorder.request(server.url("/id/1"), Type::GET, "fast"));
    ASSERT_TRUE(pumpUntil(driver, [this] { return recorder.answers.size() == 1; }));
    gate.open();
    ASSERT_TRUE(pumpUntil(driver, [this] { return recorder.answers.size() == 2; }));
    EXPECT_EQ(recorder.answers[0].response->getHttpRequest()->getTag(), "fast");
    EXPECT_EQ(recorder.answers[1].response->getHttpRequest()->getTag(), "slow");
    EXPECT_EQ(recorder.answers[1].response->getResponseDataString(), "late");
}

TEST_F(HttpClientTest, ManyRequestsFromManyThreadsAreEachAnsweredOnce) {
    constexpr int MAIN = 24, THREADS = 4, PER_THREAD = 8;
    constexpr size_t TOTAL = MAIN + THREADS * PER_THREAD;
    for (int i = 0; i < MAIN; ++i)
        client->send(recorder.request(server.url("/id/" + std::to_string(i)), Type::GET, std::to_string(i)));
    std::vector<std::thread> senders;
    for (int t = 0; t < THREADS; ++t) {
        senders.emplace_back([this, t] {
            for (int k = 0; k < PER_THREAD; ++k) {
                int id = MAIN + t * PER_THREAD + k;
                auto* r = new HttpRequest();
                r->setUrl(server.url("/id/" + std::to_string(id)));
                r->setTag(std::to_string(id));
                r->setResponseCallback(recorder.callback());
                HttpClient::getInstance()->send(r);
                // Reference counts belong to the main thread.
                engine::MainThreadQueue::getInstance().post([r] { r->release(); });
            }
        });
    }
    for (std::thread& s : senders) s.join();
    ASSERT_TRUE(pumpUntil(driver, [&] { return recorder.answers.size() >= TOTAL; }));
    driver.frames(10);
    ASSERT_EQ(recorder.answers.size(), TOTAL);
    std::set<std::string> tags;
    for (const Answer& a : recorder.answers) {
        const HttpResponse& res = *a.response;
        EXPECT_TRUE(res.isSucceed());
        EXPECT_EQ(res.getResponseDataString(), res.getHttpRequest()->getTag());
        tags.insert(res.getHttpRequest()->getTag());
    }
    EXPECT_EQ(tags.size(), TOTAL);
    EXPECT_EQ(client->getPendingCount(), 0u);
}

// A send from another thread waits in the main-thread queue: cleared there,
// or reaching a client destroyed meanwhile, it is dropped; it never makes a
// new client nor leaves the request held.
TEST_F(HttpClientTest, ASendFromAnotherThreadNeverOutlivesItsClient) {
    auto* r = new HttpRequest();
    r->setUrl(server.url("/id/7"));
    r->setResponseCallback(recorder.callback());
    auto sendFromAnotherThread = [&] { std::thread([&] { client->send(r); }).join(); };

    sendFromAnotherThread();
    EXPECT_EQ(client->getPendingCount(), 1u);
    engine::MainThreadQueue::getInstance().clear();
    EXPECT_EQ(client->getPendingCount(), 0u);
    EXPECT_EQ(r->getReferenceCount(), 1u);

    sendFromAnotherThread();
    HttpClient::destroyInstance();
    engine::MainThreadQueue::getInstance().runPending();
    EXPECT_EQ(r->getReferenceCount(), 1u);  // no client took it
    client = HttpClient::getInstance();
    EXPECT_EQ(client->getPendingCount(), 0u);
    driver.frames(20);
    EXPECT_TRUE(recorder.answers.empty());

    // The client in place still takes one.
    sendFromAnotherThread();
    ASSERT_TRUE(pumpUntil(driver, [&] { return recorder.answers.size() == 1; }));
    EXPECT_EQ(recorder.answers[0].response->getResponseDataString(), "7");
    EXPECT_EQ(client->getPendingCount(), 0u);
    r->release();
}

TEST_F(HttpClientTest, DestroyDropsUnansweredRequestsAndANewClientWorks) {
    auto token = std::make_shared<int>(0);
    constexpr int SENT = HttpClient::MAX_PARALLEL_TRANSFERS + 3;  // some in flight, some queued
    for (int i = 0; i < SENT; ++i) {
        HttpRequest* r = recorder.request(server.url("/stall"));
        r->setResponseCallback([this, token](HttpClient* c, HttpResponse* res) { recorder.answers.push_back({c, res}); });
        client->send(r);
    }
    driver.step();  // the autorelease pool lets go; only the client holds them
    ASSERT_TRUE(waitUntil([this] { return stalled.load() == HttpClient::MAX_PARALLEL_TRANSFERS; }));
    HttpClient::destroyInstance();
    driver.frames(2);
    EXPECT_TRUE(recorder.answers.empty());
    EXPECT_EQ(token.use_count(), 1);  // every request (and its callback) is freed

    gate.open();
    client = HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForRead(), HttpClient::DEFAULT_READ_TIMEOUT);
    sendAll({recorder.request(server.url("/id/9"))});
    EXPECT_EQ(only().getResponseDataString(), "9");
}

TEST_F(HttpClientTest, ExitWithATransferInFlightEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            client->send(recorder.request(server.url("/stall")));
            waitUntil([this] { return stalled.load() == 1; });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HttpClientTest, SettingsHaveDefaultsAndFloors) {
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    EXPECT_EQ(client->getTimeoutForTotal(), 120);
    EXPECT_EQ(client->getMaxResponseSize(), size_t(32) << 20);
    EXPECT_EQ(client->getSSLVerification(), "");
    client->setTimeoutForConnect(8);
    client->setTimeoutForRead(0);
    client->setTimeoutForTotal(-5);
    client->setMaxResponseSize(0);
    EXPECT_EQ(client->getTimeoutForConnect(), 8);
    EXPECT_EQ(client->getTimeoutForRead(), 1);
    EXPECT_EQ(client->getTimeoutForTotal(), 1);
    EXPECT_EQ(client->getMaxResponseSize(), HttpClient::DEFAULT_MAX_RESPONSE_SIZE);

    client->setSSLVerification("img/no-such-cacert.pem");
    EXPECT_EQ(client->getSSLVerification(), "");
    EXPECT_TRUE(engine::LogSink::getInstance().contains("img/no-such-cacert.pem not found"));
    client->send(nullptr);  // ignored
    EXPECT_EQ(client->getPendingCount(), 0u);
}

}  // namespace
