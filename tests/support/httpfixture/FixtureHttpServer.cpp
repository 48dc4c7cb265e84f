#include "FixtureHttpServer.h"

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

std::string queryOf(const std::string& target) {
    auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

}  // namespace

FixtureHttpServer::FixtureHttpServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); };
    _server.server().Get(".*", handler);
    _server.server().Post(".*", handler);
}

FixtureHttpServer::~FixtureHttpServer() { stop(); }

bool FixtureHttpServer::start() { return _server.start(); }

void FixtureHttpServer::stop() { _server.stop(); }

void FixtureHttpServer::serve(const std::string& path, std::string body, int status) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{Kind::Body, std::move(body), status};
}

void FixtureHttpServer::failWith(const std::string& path, int status) { serve(path, std::string(), status); }

void FixtureHttpServer::drop(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = Route{Kind::Drop, std::string(), 200};
}

void FixtureHttpServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes.erase(path);
}

int FixtureHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _seen.find(path);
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
    return _order;
}

std::string FixtureHttpServer::url(const std::string& path) const { return _server.url(path); }

std::string FixtureHttpServer::withBase(std::string text) const {
    const std::string token = "{{BASE}}";
    const std::string b = base();
    for (auto pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + b.size()))
        text.replace(pos, token.size(), b);
    return text;
}

std::string FixtureHttpServer::readFixture(const std::string& relativePath) {
    std::ifstream in(std::string(VEVI_HTTP_FIXTURE_DIR) + "/" + relativePath, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void FixtureHttpServer::answer(const httplib::Request& req, httplib::Response& res) {
    Route route;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Seen& seen = _seen[req.path];
        ++seen.hits;
        seen.lastBody = req.body;
        seen.lastQuery = queryOf(req.target);
        _order.push_back(req.path);
        auto it = _routes.find(req.path);
        if (it != _routes.end()) {
            route = it->second;
            found = true;
        }
    }
    if (!found) {
        res.status = 404;
        return;
    }
    if (route.kind == Kind::Drop) {
        // Promise a body, then abort: the client sees a broken answer.
        res.set_content_provider(
            64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.status = route.status;
    if (!route.body.empty()) res.set_content(route.body, "application/json");
}

}  // namespace testsupport
