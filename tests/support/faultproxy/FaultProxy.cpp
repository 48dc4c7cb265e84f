/*
 * Relays bytes between accepted clients and a local target server, and breaks the links on demand.
 * run() is the loop of the one pump thread: it applies queued commands, polls the sockets and
 * hands ready ones to acceptOne or pump. Resets, closes, injections and cuts are queued under
 * _mutex, while the hold, refuse and unanswered switches are atomics that the loop reads as it
 * goes. The pump thread takes the lock to change the list of links, because openLinks reads its
 * size from other threads. If the listening socket cannot be set up no thread starts, so check
 * listening() first.
 */
#include "faultproxy/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace faultproxy {

namespace {

// Writes all of data to a blocking socket; false when the peer is gone.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a vanished peer into an error; without it SIGPIPE could
        // end the test process. send may take fewer bytes than asked, so the loop goes on from
        // sent.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void closeAbortive(int fd) {
    if (fd < 0) return;
    // Lingering for zero seconds makes close drop unsent data and send a reset instead of an
    // orderly end of stream.
    const linger abortive{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(fd);
}

bool towardsServer(Direction d) { return d == Direction::ToServer || d == Direction::Both; }
bool towardsClient(Direction d) { return d == Direction::ToClient || d == Direction::Both; }

}  // namespace

FaultProxy::FaultProxy(int targetPort) : _targetPort(targetPort) {
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listenFd < 0) return;
    const int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, so the kernel picks a free one and getsockname reports which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listenFd, 16) != 0 ||
        ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(_listenFd);
        _listenFd = -1;
        return;
    }
    _port = ntohs(address.sin_port);
    // The thread starts last, when the fields that run() reads are set.
    _thread = std::thread([this] { run(); });
}

FaultProxy::~FaultProxy() {
    // The loop looks at _stop once a round. Joining before the sockets are closed keeps the pump
    // thread off dead descriptors, and lets the links be ended here without the lock.
    _stop = true;
    if (_thread.joinable()) _thread.join();
    for (Link& link : _links) endLink(link, false);
    if (_listenFd >= 0) ::close(_listenFd);
}

void FaultProxy::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _commands.push_back(Command{Command::Reset, Direction::Both, {}, 0});
}

void FaultProxy::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    _commands.push_back(Command{Command::Close, Direction::Both, {}, 0});
}

// Holds add up: ToServer followed by ToClient holds both ways, and release() lifts both together.
void FaultProxy::hold(Direction direction) {
    if (towardsServer(direction)) _holdToServer = true;
    if (towardsClient(direction)) _holdToClient = true;
}

void FaultProxy::release() {
    _holdToServer = false;
    _holdToClient = false;
}

void FaultProxy::inject(Direction direction, std::vector<uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _commands.push_back(Command{Command::Inject, direction, std::move(bytes), 0});
}

void FaultProxy::cutNextFrame(Direction direction, size_t keep) {
    std::lock_guard<std::mutex> lock(_mutex);
    _commands.push_back(Command{Command::Cut, direction, {}, keep});
}

void FaultProxy::watch(Watcher watcher) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Replaces the earlier watcher; an empty one turns watching off, since pump tests it before
    // the call.
    _watcher = std::move(watcher);
}

// Read when a connection is accepted, so links already open carry on.
void FaultProxy::refuseConnects(bool on) { _refuse = on; }

void FaultProxy::leaveConnectsUnanswered(bool on) { _unanswered = on; }

int FaultProxy::openLinks() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_links.size());
}

int FaultProxy::connectTarget() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(_targetPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

void FaultProxy::endLink(Link& link, bool abortive) {
    if (abortive) {
        closeAbortive(link.client);
        closeAbortive(link.server);
    } else {
        if (link.client >= 0) ::close(link.client);
        if (link.server >= 0) ::close(link.server);
    }
    // With both ends at -1 a second call closes nothing. Taking the link out of _links is left to
    // the caller.
    link.client = link.server = -1;
}

void FaultProxy::acceptOne() {
    const int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // Counted before the switches are looked at, so refused connections and those whose server is
    // away count too.
    _accepted.fetch_add(1);
    // Refusing wins over leaving unanswered when both are set.
    if (_refuse) {
        closeAbortive(fd);
        return;
    }
    Link link;
    link.client = fd;
    if (!_unanswered) {
        // The connect runs before the lock is taken, so it does not hold up callers of the other
        // methods.
        link.server = connectTarget();
        if (link.server < 0) {
            closeAbortive(fd);  // the server is away: the client sees the link fail
            return;
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _links.push_back(link);
}

void FaultProxy::apply(const Command& command) {
    switch (command.kind) {
        case Command::Reset:
        case Command::Close: {
            std::lock_guard<std::mutex> lock(_mutex);
            for (Link& link : _links) endLink(link, command.kind == Command::Reset);
            _links.clear();
            break;
        }
        case Command::Inject:
            // Injected bytes go straight to the sockets: the watcher does not see them, a hold
            // does not stop them and they do not use up a waiting cut.
            for (Link& link : _links) {
                if (towardsClient(command.direction) && link.client >= 0)
                    writeAll(link.client, command.bytes.data(), command.bytes.size());
                if (towardsServer(command.direction) && link.server >= 0)
                    writeAll(link.server, command.bytes.data(), command.bytes.size());
            }
            break;
        case Command::Cut:
            // A cut belongs to a direction, not to a link: the first link with bytes that way
            // takes it. A second cut replaces one still waiting.
            if (towardsServer(command.direction)) _cutToServer = static_cast<long>(command.keep);
            if (towardsClient(command.direction)) _cutToClient = static_cast<long>(command.keep);
            break;
    }
}

bool FaultProxy::pump(Link& link, bool toServer) {
    const int from = toServer ? link.client : link.server;
    const int to = toServer ? link.server : link.client;
    uint8_t chunk[16384];
    const ssize_t n = ::recv(from, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;  // one end went: the other end sees it go too
    Watcher watcher;
    {
        // The watcher is copied out and called without the lock, because it may call reset() or
        // inject(), which take the same mutex and would deadlock.
        std::lock_guard<std::mutex> lock(_mutex);
        watcher = _watcher;
    }
    // The watcher runs before the bytes go on, but a command it queues is applied in the next
    // round, so this piece still passes.
    if (watcher) watcher(toServer ? Direction::ToServer : Direction::ToClient, chunk, static_cast<size_t>(n));
    long& cut = toServer ? _cutToServer : _cutToClient;
    if (cut >= 0) {
        // With keep 3 and 10 bytes read, 3 pass; with keep 20 all 10 pass. Either way the link
        // ends, even if the frame was not complete, and the cut is spent.
        const size_t keep = std::min(static_cast<size_t>(cut), static_cast<size_t>(n));
        cut = -1;
        writeAll(to, chunk, keep);
        return false;
    }
    return writeAll(to, chunk, static_cast<size_t>(n));
}

void FaultProxy::run() {
    while (!_stop) {
        std::vector<Command> commands;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The swap empties the queue under a short lock. apply() takes the mutex itself, so it
            // must run after this one is released.
            commands.swap(_commands);
        }
        for (const Command& command : commands) apply(command);

        if (!_unanswered) {
            // Links left silent become plain links once connects are answered again.
            std::lock_guard<std::mutex> lock(_mutex);
            for (Link& link : _links) {
                if (link.server >= 0) continue;
                // A client that gave up meanwhile is not passed on.
                pollfd p{link.client, POLLRDHUP, 0};
                if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
                    endLink(link, false);
                    continue;
                }
                link.server = connectTarget();
                if (link.server < 0) endLink(link, true);
            }
            // endLink leaves client at -1, which marks the links to drop here.
            _links.erase(std::remove_if(_links.begin(), _links.end(), [](const Link& l) { return l.client < 0; }),
                         _links.end());
        }

        // Only the pump thread changes _links, so it reads them without the lock.
        std::vector<pollfd> fds{{_listenFd, POLLIN, 0}};
        // A held or unanswered side is left out of the poll (a negative fd), hang-ups included.
        for (const Link& link : _links) {
            fds.push_back({_holdToServer || link.server < 0 ? -1 : link.client, POLLIN, 0});
            fds.push_back({_holdToClient ? -1 : link.server, POLLIN, 0});
        }
        // The 10 ms limit lets queued commands and changed switches be noticed when no socket is
        // busy.
        const int ready = ::poll(fds.data(), fds.size(), 10);
        if (ready <= 0) continue;
        if (fds[0].revents & POLLIN) acceptOne();
        std::vector<size_t> over;
        // acceptOne may have just added a link that has no poll entry. With one old link fds holds
        // 3 entries: i = 0 needs index 2 and passes, i = 1 needs index 4 and waits for the next
        // round.
        for (size_t i = 0; i < _links.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
            Link& link = _links[i];
            const pollfd& c = fds[1 + 2 * i];
            const pollfd& s = fds[2 + 2 * i];
            bool alive = true;
            // Errors and hang-ups are seen by the read that follows.
            if (c.revents & (POLLIN | POLLHUP | POLLERR)) alive = pump(link, true);
            if (alive && (s.revents & (POLLIN | POLLHUP | POLLERR))) alive = pump(link, false);
            if (!alive) over.push_back(i);
        }
        if (over.empty()) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        // Goes from the back so that the remaining indexes stay right: for 0 and 2, erasing 0
        // first would move link 2 to index 1.
        for (auto it = over.rbegin(); it != over.rend(); ++it) {
            endLink(_links[*it], false);
            _links.erase(_links.begin() + static_cast<long>(*it));
        }
    }
}

}  // namespace faultproxy
