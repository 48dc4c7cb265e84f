/*
 * Plays the server's side of a TCP connection on the loopback address, so a client can be tested
 * against real sockets. A test either calls accept, expect and send directly or hands a list of
 * steps to play(), which runs them on a thread until finish() collects the result. Incoming bytes
 * gather in _inbox, from which whole frames are cut. Only _failure and _received are guarded by
 * the mutex; the client socket and inbox are not, so a test should leave them alone while a script
 * runs.
 */
#include "fakeserver/FakeGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace fakeserver {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative time-out as "wait for ever".
int millisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd is readable; false on time-out.
bool waitReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, millisLeft(deadline));
        // The deadline is a fixed point in time, so a retry after a signal waits only for what is
        // left.
        if (ready < 0 && errno == EINTR) continue;
        // A closed connection counts as readable too; the following recv() tells it from data.
        return ready > 0;
    }
}

}  // namespace

FakeGameServer::FakeGameServer() {
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On failure the object still exists with _listenFd at -1, and accept() then reports "not
    // listening".
    if (_listenFd < 0) return;
    const int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() reads back below.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listenFd, 8) != 0 ||
        ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(_listenFd);
        _listenFd = -1;
        return;
    }
    _port = ntohs(address.sin_port);
}

FakeGameServer::~FakeGameServer() {
    // The script thread uses the sockets, so it has to end before they are closed.
    if (_player.joinable()) _player.join();
    close();
    for (int fd : _oldClients) ::close(fd);
    if (_listenFd >= 0) ::close(_listenFd);
}

void FakeGameServer::fail(const std::string& why) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The latest reason replaces the one before.
    _failure = why;
}

bool FakeGameServer::accept(int waitMillis) {
    if (_listenFd < 0) return fail("not listening"), false;
    if (!waitReadable(_listenFd, Clock::now() + std::chrono::milliseconds(waitMillis)))
        return fail("no client connected"), false;
    const int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return fail("accept failed"), false;
    // The previous connection stays open until the destructor, so its client does not see a close
    // just because a new one arrived.
    if (_clientFd >= 0) _oldClients.push_back(_clientFd);
    _clientFd = fd;
    // Leftover bytes belong to the previous connection and would corrupt the first frame of this
    // one.
    _inbox.clear();
    return true;
}

// wanted is the total the inbox must hold, not the number of bytes to add. A read may bring more;
// the surplus stays for the next frame.
bool FakeGameServer::fill(size_t wanted, int waitMillis) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    while (_inbox.size() < wanted) {
        if (_clientFd < 0 || !waitReadable(_clientFd, deadline)) return false;
        uint8_t chunk[4096];
        const ssize_t n = ::recv(_clientFd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        _inbox.insert(_inbox.end(), chunk, chunk + n);
    }
    return true;
}

bool FakeGameServer::expectFrame(Frame& out, int waitMillis) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    if (!fill(4, waitMillis)) return fail("no frame length arrived"), false;
    // The length is big-endian and counts its own four bytes: 00 00 00 0A means a frame of 10
    // bytes, 6 of them after the length.
    const uint32_t length =
        (uint32_t(_inbox[0]) << 24) | (uint32_t(_inbox[1]) << 16) | (uint32_t(_inbox[2]) << 8) | _inbox[3];
    if (length < 5 || length > (1u << 24)) return fail("frame length out of range: " + std::to_string(length)), false;
    // Both reads share one deadline, so a slow frame cannot take twice the wait.
    if (!fill(length, millisLeft(deadline))) return fail("frame incomplete"), false;
    const Bytes bytes(_inbox.begin(), _inbox.begin() + length);
    _inbox.erase(_inbox.begin(), _inbox.begin() + length);
    if (!parseFrame(bytes, out)) return fail("not a frame"), false;
    // Locked only here because fail() takes the same mutex; calling it with the lock held would
    // deadlock.
    std::lock_guard<std::mutex> lock(_mutex);
    _received.push_back(out);
    return true;
}

bool FakeGameServer::expectFrame(uint8_t classId, Frame* out, int waitMillis) {
    Frame frame;
    if (!expectFrame(frame, waitMillis)) return false;
    // Copied before the class is checked, so the caller can look at an unexpected frame, which is
    // recorded in _received as well.
    if (out != nullptr) *out = frame;
    if (frame.classId != classId) {
        fail("expected class " + std::to_string(classId) + ", got " + std::to_string(frame.classId));
        return false;
    }
    return true;
}

bool FakeGameServer::expectSilence(int waitMillis) {
    // Bytes already read but not yet consumed count as noise at once.
    if (!_inbox.empty()) return false;
    if (_clientFd < 0) return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    if (!waitReadable(_clientFd, deadline)) return true;
    uint8_t byte;
    // Peeking leaves the byte in the socket, so a later expectFrame() still gets the frame whole.
    const ssize_t n = ::recv(_clientFd, &byte, 1, MSG_PEEK);
    return n <= 0;  // a close is silence too
}

bool FakeGameServer::expectClientClosed(int waitMillis) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    while (_clientFd >= 0 && waitReadable(_clientFd, deadline)) {
        uint8_t chunk[4096];
        const ssize_t n = ::recv(_clientFd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        // Both an orderly close (0) and a connection error (below 0) end the wait with success;
        // data that arrives earlier is kept in the inbox.
        if (n <= 0) return true;
        _inbox.insert(_inbox.end(), chunk, chunk + n);
    }
    return fail("client did not close"), false;
}

bool FakeGameServer::writeAll(const uint8_t* data, size_t size) {
    if (_clientFd < 0) return fail("no client"), false;
    // A client that stops reading fills the socket's buffers; the write then
    // waits for room, but only so long without progress.
    auto deadline = Clock::now() + std::chrono::milliseconds(kDefaultWaitMillis);
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test run. MSG_DONTWAIT keeps send() from blocking, so the waiting
        // happens in poll(), under the deadline.
        const ssize_t n = ::send(_clientFd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) deadline = Clock::now() + std::chrono::milliseconds(kDefaultWaitMillis);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{_clientFd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, millisLeft(deadline));
            if (ready == 0) return fail("write timed out: the client is not reading"), false;
            if (ready < 0 && errno != EINTR) return fail("write failed"), false;
            continue;
        }
        if (n <= 0) return fail("write failed"), false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool FakeGameServer::send(const Bytes& bytes) { return writeAll(bytes.data(), bytes.size()); }

bool FakeGameServer::send(const std::vector<Bytes>& frames) {
    // Joined into one buffer, so the client may receive several frames in a single read.
    Bytes all;
    for (const Bytes& f : frames) all.insert(all.end(), f.begin(), f.end());
    return send(all);
}

bool FakeGameServer::sendSplit(const Bytes& bytes, const std::vector<size_t>& pieces, int pauseMillis) {
    // No coalescing on our side, so each write leaves as its own segment.
    const int noDelay = 1;
    if (_clientFd >= 0) ::setsockopt(_clientFd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    // With 10 bytes and pieces {1, 3}, the writes carry 1, 3 and then the remaining 6. Pieces
    // beyond the end are cut short or skipped.
    size_t at = 0;
    for (size_t piece : pieces) {
        if (at >= bytes.size()) break;
        const size_t n = std::min(piece, bytes.size() - at);
        if (!writeAll(bytes.data() + at, n)) return false;
        at += n;
        stall(pauseMillis);
    }
    return at >= bytes.size() || writeAll(bytes.data() + at, bytes.size() - at);
}

void FakeGameServer::close() {
    if (_clientFd < 0) return;
    ::close(_clientFd);
    // Marks the client as gone, so a second close() does nothing and cannot close a reused
    // descriptor.
    _clientFd = -1;
}

void FakeGameServer::reset() {
    if (_clientFd < 0) return;
    // Lingering switched on with a time of zero makes close() drop unsent data and send a reset
    // instead of an orderly end.
    const linger abortive{1, 0};
    ::setsockopt(_clientFd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    close();
}

void FakeGameServer::stall(int millis) {
    if (millis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

FakeGameServer::Step FakeGameServer::acceptStep(int waitMillis) {
    Step s;
    s.kind = Step::Accept;
    s.millis = waitMillis;
    return s;
}

// A negative classId accepts a frame of whatever class; runStep() makes that choice.
FakeGameServer::Step FakeGameServer::expectStep(int classId, int waitMillis) {
    Step s;
    s.kind = Step::Expect;
    s.classId = classId;
    s.millis = waitMillis;
    return s;
}

FakeGameServer::Step FakeGameServer::sendStep(const Bytes& bytes) {
    Step s;
    s.kind = Step::Send;
    s.bytes = bytes;
    return s;
}

// millis holds the pause after each piece here, not a time-out as in the accept and expect steps.
FakeGameServer::Step FakeGameServer::splitStep(const Bytes& bytes, std::vector<size_t> pieces, int pauseMillis) {
    Step s;
    s.kind = Step::SendSplit;
    s.bytes = bytes;
    s.pieces = std::move(pieces);
    s.millis = pauseMillis;
    return s;
}

FakeGameServer::Step FakeGameServer::closeStep() {
    Step s;
    s.kind = Step::Close;
    return s;
}

FakeGameServer::Step FakeGameServer::resetStep() {
    Step s;
    s.kind = Step::Reset;
    return s;
}

FakeGameServer::Step FakeGameServer::stallStep(int millis) {
    Step s;
    s.kind = Step::Stall;
    s.millis = millis;
    return s;
}

bool FakeGameServer::runStep(const Step& step) {
    switch (step.kind) {
        case Step::Accept: return accept(step.millis);
        case Step::Expect: {
            Frame frame;
            if (step.classId < 0) return expectFrame(frame, step.millis);
            return expectFrame(static_cast<uint8_t>(step.classId), &frame, step.millis);
        }
        case Step::Send: return send(step.bytes);
        case Step::SendSplit: return sendSplit(step.bytes, step.pieces, step.millis);
        case Step::Close: close(); return true;
        case Step::Reset: reset(); return true;
        case Step::Stall: stall(step.millis); return true;
    }
    return false;
}

void FakeGameServer::play(std::vector<Step> script) {
    // Waits for an earlier script first, since assigning to a thread that is still joinable ends
    // the program.
    if (_player.joinable()) _player.join();
    _scriptOk = true;
    // Set before the thread starts; set inside it, finish() could look too early and take the
    // script for done.
    _playing = true;
    _player = std::thread([this, script = std::move(script)] {
        for (size_t i = 0; i < script.size(); ++i) {
            if (!runStep(script[i])) {
                // failure() returns its copy and frees the mutex before fail() locks it. Steps
                // count from 0, so a third step that fails reads "step 2: " and the reason.
                fail("step " + std::to_string(i) + ": " + failure());
                _scriptOk = false;
                break;
            }
        }
        // Cleared last, after _scriptOk has its final value, because finish() reads the result
        // once this is false.
        _playing = false;
    });
}

bool FakeGameServer::finish(int waitMillis) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
    while (_playing && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (_playing) {
        fail("script still running");
        return false;  // the destructor joins once the step's own wait ends
    }
    // Joining here leaves the sockets free for direct calls by the test and lets finish() be
    // called again.
    if (_player.joinable()) _player.join();
    return _scriptOk;
}

std::vector<Frame> FakeGameServer::received() const {
    // The copy is made under the lock, so it can be read while a script is still adding frames.
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

std::string FakeGameServer::failure() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _failure;
}

}  // namespace fakeserver
