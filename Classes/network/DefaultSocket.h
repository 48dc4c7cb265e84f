#pragma once
// TCP over POSIX sockets. Connecting resolves the host for any address family
// and tries each address in turn, each with a connect time-out, until one
// answers or all fail; openConnection does that on any thread and
// adoptConnection installs the result.

#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "network/CommonSocket.h"

class DefaultSocket : public CommonSocket {
public:
    static constexpr int kConnectTimeoutMillis = 8000;
    static constexpr int kLingerSeconds = 4;

    DefaultSocket() = default;
    ~DefaultSocket() override;
    DefaultSocket(const DefaultSocket&) = delete;
    DefaultSocket& operator=(const DefaultSocket&) = delete;

    bool connectSocket(const char* host, int port) override;
    int openConnection(const char* host, int port) override;
    bool adoptConnection(int fd) override;
    int readData(std::vector<char>& buffer, int size) override;
    int sendData(const char* data, int size) override;
    void closeSocket() override;
    int getPeerSock() override { return peerSock.load(); }
    void closeRetiredDescriptors() override;

    // Descriptors shut down and waiting to be closed (tests).
    size_t retiredCount();

    std::atomic<int> peerSock{-1};  // the established connection
    linger lingerOption{0, 0};      // on, 4 s after each successful connect
    std::atomic<int> sock{-1};      // the socket being set up; equal to peerSock once connected

private:
    void retire(int fd);

    std::mutex _retiredMutex;
    std::vector<int> _retired;
};
