/*
 * Keeps one TCP connection in two atomic descriptors that hold the same value once adoptConnection
 * has installed it. openConnection works on locals alone and hands back a connected descriptor,
 * which adoptConnection then publishes to readData and sendData. Closing has two stages:
 * closeSocket shuts the connection down and parks the descriptor, and closeRetiredDescriptors
 * releases it later from the reading thread. Were it closed at once, the system could give the
 * same number to another file while a blocked recv still used it.
 */
#include "network/DefaultSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "engine/base/Log.h"

namespace {

// A non-blocking connect watched with poll, so an unanswered address costs at
// most timeoutMillis; the socket is blocking again afterwards.
bool connectWithTimeout(int fd, const sockaddr* address, socklen_t length, int timeoutMillis) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    bool connected = false;
    if (::connect(fd, address, length) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS) {
        // The deadline is fixed once, so a poll interrupted by a signal resumes with the time left
        // instead of a full wait: with 8000 ms and a signal after 3000, the next poll gets about
        // 5000.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) break;
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            int error = 0;
            socklen_t size = sizeof error;
            // poll also reports a socket ready when its connect was refused, so SO_ERROR decides
            // whether the connection was really made.
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
            break;
        }
    }
    // readData relies on a blocking recv, so a socket whose original flags cannot be restored
    // counts as not connected.
    if (connected && ::fcntl(fd, F_SETFL, flags) < 0) connected = false;
    return connected;
}

}  // namespace

DefaultSocket::~DefaultSocket() {
    closeSocket();
    closeRetiredDescriptors();
}

bool DefaultSocket::connectSocket(const char* host, int port) {
    // A connection still open is let go first, so it cannot leak.
    closeSocket();
    return adoptConnection(openConnection(host, port));
}

int DefaultSocket::openConnection(const char* host, int port) {
    if (host == nullptr) host = "";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // The empty-host test comes first and keeps getaddrinfo from being asked about it; a null host
    // has become an empty one by now.
    if (*host == '\0' || ::getaddrinfo(host, service.c_str(), &hints, &found) != 0 || found == nullptr) {
        engine::log("ERROR, no such host\n");
        return -1;
    }

    bool opened = false;
    int connected = -1;
    for (addrinfo* a = found; a != nullptr && connected < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        opened = true;
        if (connectWithTimeout(fd, a->ai_addr, a->ai_addrlen, kConnectTimeoutMillis)) {
            connected = fd;
        } else {
            // Never published to the reader, and no linger set: closing here is safe and quick.
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (connected < 0) engine::log(opened ? "Unable to connect to server " : "Unable to init socket");
    return connected;
}

bool DefaultSocket::adoptConnection(int fd) {
    // This comes before the check of fd, so adopting the -1 of a failed attempt still ends the
    // previous connection.
    closeSocket();
    if (fd < 0) return false;
    engine::log("Connect id %d", fd);
    sock.store(fd);
    peerSock.store(fd);
    lingerOption.l_onoff = 1;
    lingerOption.l_linger = kLingerSeconds;
    if (::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lingerOption, sizeof lingerOption) == 0)
        engine::log("Option DONE!!");
    else
        engine::log("Option Error");
    return true;
}

int DefaultSocket::readData(std::vector<char>& buffer, int size) {
    if (size <= 0) return 0;
    // The buffer only grows. Bytes past the returned count are left from earlier reads and must be
    // ignored.
    if (buffer.size() < static_cast<size_t>(size)) buffer.resize(static_cast<size_t>(size));
    ssize_t n;
    do {
        n = ::recv(peerSock.load(), buffer.data(), static_cast<size_t>(size), 0);
    } while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
}

int DefaultSocket::sendData(const char* data, int size) {
    if (size <= 0) return 0;
    ssize_t n;
    do {
        // One send may take fewer than size bytes; the count is returned as it is, with no loop
        // here for the rest.
        n = ::send(peerSock.load(), data, static_cast<size_t>(size), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
}

void DefaultSocket::closeSocket() {
    peerSock.store(-1);
    // The exchange lets one caller alone take the descriptor, so closing twice, even from two
    // threads, retires it once.
    const int fd = sock.exchange(-1);
    if (fd < 0) return;
    ::shutdown(fd, SHUT_RDWR);
    retire(fd);
}

void DefaultSocket::retire(int fd) {
    std::lock_guard<std::mutex> lock(_retiredMutex);
    _retired.push_back(fd);
}

void DefaultSocket::closeRetiredDescriptors() {
    std::vector<int> closing;
    {
        // The list is swapped out under the lock and closed outside it, because close may wait up
        // to the 4 linger seconds and would hold up retire.
        std::lock_guard<std::mutex> lock(_retiredMutex);
        closing.swap(_retired);
    }
    for (int fd : closing) ::close(fd);
}

size_t DefaultSocket::retiredCount() {
    std::lock_guard<std::mutex> lock(_retiredMutex);
    return _retired.size();
}
