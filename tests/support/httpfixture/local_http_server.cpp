#include "local_http_server.h"

#include <sys/socket.h>

#include <chrono>

namespace testsupport {

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
    : _server(std::move(server)), _scheme(std::move(scheme)) {
    // Enough workers that stalled handlers never starve the rest of a test.
    _server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    _server->set_keep_alive_timeout(1);
    _server->set_tcp_nodelay(true);
    _server->set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        if (_listenSocket < 0) _listenSocket = sock;
    });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start() {
    if (!_server->is_valid()) return false;
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    // The library listens with a tiny backlog; parallel connects would then
    // wait for a SYN retry. Listening again only raises the backlog.
    if (_listenSocket >= 0) ::listen(_listenSocket, SOMAXCONN);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _server->is_running();
}

void LocalHttpServer::stop() {
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
    return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
}

}  // namespace testsupport
