#pragma once
// A local HTTP/1.1 server on 127.0.0.1 (an ephemeral port, its own thread)
// answering fixed documents by path, for tests of the download chain and for
// tools. Every route answers any method; the query string is not part of the
// path. One request per connection ("Connection: close"); requests are
// answered one after another. Plain sockets only: no TLS library joins the
// program. Thread-safe: routes may change while the server runs.

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FixtureHttpServer {
public:
    FixtureHttpServer();
    ~FixtureHttpServer();
    FixtureHttpServer(const FixtureHttpServer&) = delete;
    FixtureHttpServer& operator=(const FixtureHttpServer&) = delete;

    // Binds 127.0.0.1 on an ephemeral port; false when it could not.
    bool start();
    // Stops and joins; safe to call twice.
    void stop();
    int port() const { return _port; }

    // Answers `path` with `body` and `status` (type application/json).
    void serve(const std::string& path, std::string body, int status = 200);
    // Answers `path` with a 302 to `location`.
    void redirect(const std::string& path, const std::string& location);
    // Answers `path` with an empty body and `status`.
    void failWith(const std::string& path, int status);
    // Sends headers for `path`, then closes the connection mid-body.
    void drop(const std::string& path);
    // Forgets the route: `path` answers 404.
    void remove(const std::string& path);

    // Requests seen for `path` (any method, any answer, including 404).
    int hits(const std::string& path) const;
    // Body of the last request for `path` (a POST's payload).
    std::string lastBody(const std::string& path) const;
    // Query string of the last request for `path`, without "?".
    std::string lastQuery(const std::string& path) const;
    // Request paths in arrival order (the newest maxRequests of them).
    std::vector<std::string> requests() const;
    // Requests seen since the start (also those no longer kept).
    size_t requestCount() const;
    // Paths of the requests from number `cursor` on that are still kept, in
    // arrival order; moves `cursor` to requestCount().
    std::vector<std::string> requestsSince(size_t& cursor) const;
    // The records stay bounded: the newest `maxRequests` paths in order, and
    // counts for at most `maxPaths` paths (a path with a route is always
    // counted).
    void setRecordLimits(size_t maxPaths, size_t maxRequests);
    static constexpr size_t kMaxPaths = 1000;
    static constexpr size_t kMaxRequests = 10000;

    // http://127.0.0.1:port + path
    std::string url(const std::string& path) const;
    // http://127.0.0.1:port
    std::string base() const { return url(""); }
    // `text` with every "{{BASE}}" replaced by base().
    std::string withBase(std::string text) const;

    // Contents of a file under the tests' fixture folder ("" when missing).
    static std::string readFixture(const std::string& relativePath);

private:
    enum class Kind { Body, Drop, Redirect };
    struct Route {
        Kind kind = Kind::Body;
        std::string body;
        int status = 200;
    };
    struct Seen {
        int hits = 0;
        std::string lastBody;
        std::string lastQuery;
    };

    void run();
    void serveConnection(int socket);

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::map<std::string, Route> _routes;
    std::map<std::string, Seen> _seen;
    std::deque<std::string> _order;
    size_t _requestCount = 0;
    size_t _maxPaths = kMaxPaths;
    size_t _maxRequests = kMaxRequests;
};

}  // namespace testsupport
