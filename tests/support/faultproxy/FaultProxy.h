#pragma once
// A TCP proxy on 127.0.0.1 (an ephemeral port) in front of a server on
// 127.0.0.1:targetPort, for link-fault tests. One thread accepts and pumps
// bytes both ways; the calls below may come from any thread and take effect
// within one pump round (about 10 ms).
//
// Faults: reset the links (both ends read a failed read), close them in order
// (end of stream), hold one or both directions (bytes wait in the kernel until
// release), inject bytes towards either end, cut the next frame in a direction
// (only its first bytes pass, then the link closes), refuse connects (a new
// connection is reset at once) or leave them unanswered (taken, never
// forwarded, never closed) until allowed again. No fault has a wall-clock
// duration: the test ends each one when its own clock says so.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace faultproxy {

enum class Direction { ToServer, ToClient, Both };

class FaultProxy {
public:
    explicit FaultProxy(int targetPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    int port() const { return _port; }
    bool listening() const { return _listenFd >= 0; }

    void reset();
    void close();
    void hold(Direction direction);
    void release();
    void inject(Direction direction, std::vector<uint8_t> bytes);
    // The next bytes in direction pass up to keep of them, then the link closes.
    void cutNextFrame(Direction direction, size_t keep);
    // New connections: refused (reset at once) while set.
    void refuseConnects(bool on);
    // New connections: taken and left silent while set; released as plain
    // links when it is cleared.
    void leaveConnectsUnanswered(bool on);

    // Sees every piece of bytes that passes (on the pump thread), e.g. to
    // start a fault when a message goes by.
    using Watcher = std::function<void(Direction, const uint8_t*, size_t)>;
    void watch(Watcher watcher);

    // Links accepted so far (refused ones included), links open now.
    int accepted() const { return _accepted.load(); }
    int openLinks() const;

private:
    struct Link {
        int client = -1;
        int server = -1;  // -1 while unanswered
    };
    struct Command {
        enum Kind { Reset, Close, Inject, Cut } kind = Reset;
        Direction direction = Direction::Both;
        std::vector<uint8_t> bytes;
        size_t keep = 0;
    };
    void run();
    void acceptOne();
    bool pump(Link& link, bool toServer);  // false: the link is over
    void apply(const Command& command);
    void endLink(Link& link, bool abortive);
    int connectTarget() const;

    int _targetPort = 0;
    int _listenFd = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
    std::atomic<bool> _holdToServer{false};
    std::atomic<bool> _holdToClient{false};
    std::atomic<bool> _refuse{false};
    std::atomic<bool> _unanswered{false};
    mutable std::mutex _mutex;  // guards the two below
    std::vector<Command> _commands;
    std::vector<Link> _links;
    Watcher _watcher;  // guarded by _mutex too
    // Owned by the pump thread: a cut waiting for bytes, per direction.
    long _cutToServer = -1;
    long _cutToClient = -1;
};

}  // namespace faultproxy
