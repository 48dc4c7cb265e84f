#pragma once
// A local HTTP/1.1 server on 127.0.0.1 (an ephemeral port, its own thread)
// answering fixed documents by path, for tests of the download chain and for
// tools. Every route answers any method; the query string is not part of the
// path. One request per connection ("Connection: close"); requests are
// answered one after another. Plain sockets only: no TLS library joins the
// program. Thread-safe: routes may change while the server runs.

#include <atomic>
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
    // Every request path in arrival order.
    std::vector<std::string> requests() const;

    // http://127.0.0.1:port + path
    std::string url(const std::string& path) const;
    // http://127.0.0.1:port
    std::string base() const { return url(""); }
    // `text` with every "{{BASE}}" replaced by base().
    std::string withBase(std::string text) const;

    // Contents of a file under the tests' fixture folder ("" when missing).
    static std::string readFixture(const std::string& relativePath);

private:
    enum class Kind { Body, Drop };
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
    std::vector<std::string> _order;
};

}  // namespace testsupport
