#pragma once
// A cpp-httplib server on 127.0.0.1, an ephemeral port, run on its own thread
// for the length of a test. Add routes through server() before start().

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    // `scheme` is what url() puts in front ("http" or "https" for an
    // httplib::SSLServer).
    explicit LocalHttpServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                             std::string scheme = "http");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *_server; }
    // Binds and starts serving; false when it could not (bounded wait).
    bool start();
    // Stops and joins; safe to call twice.
    void stop();
    int port() const { return _port; }
    // scheme://127.0.0.1:port + path
    std::string url(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    std::thread _thread;
    int _port = 0;
    int _listenSocket = -1;
};

}  // namespace testsupport
