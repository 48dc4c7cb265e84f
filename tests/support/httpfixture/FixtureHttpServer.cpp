/*
 * Answers HTTP requests on a loopback port from a table of routes and records what was asked.
 * start() binds the port and starts a thread; run() takes one connection at a time, and
 * serveConnection reads the request, finds the route for its path, updates the records and writes
 * the answer. Other threads may change routes and read records meanwhile, since both are guarded
 * by _mutex, which is not held during socket reads and writes. Call start() before url(), because
 * the port is known from then on. Routes and records outlast stop().
 */
#include "FixtureHttpServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

// Head and body together may reach 1048576 bytes; beyond that the connection is closed without an
// answer or a record.
constexpr size_t kMaxRequestBytes = size_t(1) << 20;

// Waits up to ms for the socket to be readable.
bool readable(int socket, int ms) {
    pollfd p{socket, POLLIN, 0};
    // A hang-up or error also counts as readable, and the recv that follows reports it. A timeout
    // and a failed poll both give false.
    return ::poll(&p, 1, ms) > 0;
}

// The server answers one connection at a time: a client that takes nothing
// of its answer for this long is given up, so it cannot hold the others.
constexpr int kStalledWriteMillis = 1000;

bool sendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_DONTWAIT makes a full socket buffer return EAGAIN, so the waiting happens in the
        // poll below, where it is bounded. The limit starts afresh after each wait that ends in
        // time, so a slow client that keeps reading is served to the end.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{socket, POLLOUT, 0};
            if (::poll(&p, 1, kStalledWriteMillis) > 0) continue;
        }
        return false;
    }
    return true;
}

// The Content-Length header of a request head (0 when missing).
size_t contentLength(const std::string& head) {
    std::string lower = head;
    // Header names may come in any case, so the search runs on a lower-case copy.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break ties the match to the start of a line, so a header such as
    // X-Content-Length is not taken for it.
    const size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // 17 is the length of the searched text. strtoul skips the blanks and stops at the first
    // non-digit: " 12" gives 12, and a value without digits gives 0.
    return static_cast<size_t>(std::strtoul(lower.c_str() + at + 17, nullptr, 10));
}

}  // namespace

FixtureHttpServer::FixtureHttpServer() = default;

FixtureHttpServer::~FixtureHttpServer() { stop(); }

bool FixtureHttpServer::start() {
    // A second start() while running changes nothing. After stop() it binds again and may get
    // another port.
    if (_thread.joinable()) return true;
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listen < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, SOMAXCONN) != 0 ||
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(_listen);
        _listen = -1;
        return false;
    }
    _port = ntohs(addr.sin_port);
    // An earlier stop() leaves this true, and run() would then return at once.
    _stop = false;
    _thread = std::thread([this] { run(); });
    return true;
}

void FixtureHttpServer::stop() {
    if (!_thread.joinable()) return;
    _stop = true;
    // The thread ends before its listening socket is closed, so run() cannot poll a descriptor
    // that has been given away.
    _thread.join();
    ::close(_listen);
    _listen = -1;
}

void FixtureHttpServer::run() {
    while (!_stop) {
        if (!readable(_listen, 20)) continue;
        const int c = ::accept(_listen, nullptr, nullptr);
        if (c < 0) continue;
        // serveConnection returns early in several places; the close that follows covers them all.
        serveConnection(c);
        ::close(c);
    }
}

void FixtureHttpServer::serveConnection(int c) {
    // The head, then as much body as it announces (bounded waits throughout).
    std::string request;
    char buf[8192];
    size_t headEnd = std::string::npos;
    // 250 rounds of at most 20 ms: a client that sends nothing holds the server for about 5
    // seconds.
    for (int i = 0; i < 250 && !_stop; ++i) {
        headEnd = request.find("\r\n\r\n");
        // The 4 is the blank line: a head ending at 40 with Content-Length 10 needs 54 bytes in
        // all.
        if (headEnd != std::string::npos && request.size() >= headEnd + 4 + contentLength(request.substr(0, headEnd)))
            break;
        if (!readable(c, 20)) continue;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
        if (request.size() > kMaxRequestBytes) return;
    }
    // Searched again because the loop can end right after an append. A request with a whole head
    // and a short body is still answered and recorded with what came.
    headEnd = request.find("\r\n\r\n");
    if (headEnd == std::string::npos) return;
    const size_t sp1 = request.find(' ');
    const size_t sp2 = request.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos || sp2 > headEnd) return;
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, the target is "/a?x=1", the path "/a"
    // and the query "x=1". Without a question mark q is npos and the path is the whole target.
    const std::string target = request.substr(sp1 + 1, sp2 - sp1 - 1);
    const size_t q = target.find('?');
    const std::string path = target.substr(0, q);

    Route route;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _routes.find(path);
        if (it != _routes.end()) {
            // The route is copied, so the answer can be sent after the lock is released even if a
            // test replaces the route meanwhile.
            route = it->second;
            found = true;
        }
        // Unrouted paths are counted only while there is room, so a flood of
        // distinct paths cannot grow the records.
        if (found || _seen.count(path) != 0 || _seen.size() < _maxPaths) {
            Seen& seen = _seen[path];
            ++seen.hits;
            seen.lastBody = request.substr(headEnd + 4);
            seen.lastQuery = q == std::string::npos ? std::string() : target.substr(q + 1);
        }
        // Counts requests whose path found no room in _seen too, and does not go down when _order
        // is trimmed; requestsSince relies on that.
        ++_requestCount;
        _order.push_back(path);
        while (_order.size() > _maxRequests) _order.pop_front();
    }
    if (!found) route = Route{Kind::Body, std::string(), 404};
    if (route.kind == Kind::Drop) {
        // Promise a body, then close: the client sees a broken answer.
        sendAll(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n"
                   "Connection: close\r\n\r\n{\"cut");
        return;
    }
    if (route.kind == Kind::Redirect) {
        // For a redirect, body carries the location.
        sendAll(c, "HTTP/1.1 302 Found\r\nLocation: " + route.body +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    sendAll(c, "HTTP/1.1 " + std::to_string(route.status) +
                   " Fixture\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body);
}

void FixtureHttpServer::serve(const std::string& path, std::string body, int status) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Replaces whatever the path had, a redirect or a drop included.
    _routes[path] = Route{Kind::Body, std::move(body), status};
}

void FixtureHttpServer::failWith(const std::string& path, int status) { serve(path, std::string(), status); }

void FixtureHttpServer::redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{Kind::Redirect, location, 302};
}

void FixtureHttpServer::drop(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{Kind::Drop, std::string(), 200};
}

void FixtureHttpServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The path answers 404 from now on, but its hits and last request stay recorded.
    _routes.erase(path);
}

int FixtureHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _seen.find(path);
    // 0 also stands for a path that was asked for but not recorded for lack of room.
    return it == _seen.end() ? 0 : it->second.hits;
}

std::string FixtureHttpServer::lastBody(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _seen.find(path);
    return it == _seen.end() ? std::string() : it->second.lastBody;
}

std::string FixtureHttpServer::lastQuery(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _seen.find(path);
    return it == _seen.end() ? std::string() : it->second.lastQuery;
}

std::vector<std::string> FixtureHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::vector<std::string>(_order.begin(), _order.end());
}

size_t FixtureHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requestCount;
}

std::vector<std::string> FixtureHttpServer::requestsSince(size_t& cursor) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // The number of the oldest request still in _order. With 10 counted and 4 kept it is 6: a
    // cursor of 3 starts at 6 and gets four paths, the trimmed ones being skipped, and moves to
    // 10. The next call returns nothing until another request comes.
    const size_t firstKept = _requestCount - _order.size();
    std::vector<std::string> out;
    for (size_t i = std::max(cursor, firstKept); i < _requestCount; ++i) out.push_back(_order[i - firstKept]);
    cursor = _requestCount;
    return out;
}

void FixtureHttpServer::setRecordLimits(size_t maxPaths, size_t maxRequests) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Paths already recorded stay and go on counting even if they exceed the new limit; the
    // request list is trimmed at once.
    _maxPaths = maxPaths;
    _maxRequests = maxRequests;
    while (_order.size() > _maxRequests) _order.pop_front();
}

std::string FixtureHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::string FixtureHttpServer::withBase(std::string text) const {
    const std::string token = "{{BASE}}";
    const std::string b = base();
    // The search goes on behind the inserted address, so replaced text is not scanned again.
    for (auto pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + b.size()))
        text.replace(pos, token.size(), b);
    return text;
}

std::string FixtureHttpServer::readFixture(const std::string& relativePath) {
    std::ifstream in(std::string(VEVI_HTTP_FIXTURE_DIR) + "/" + relativePath, std::ios::binary);
    // A file that cannot be opened gives the same empty string as an empty file.
    if (!in) return std::string();
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace testsupport
