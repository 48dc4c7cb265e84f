#include "network/Socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/store/KeyValueStore.h"
#include "network/DefaultSocket.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "protocol/ProtocolObjectFactory.h"
#include "styx/PacketManager.h"
#include "styx/ProtocolObject.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {
constexpr const char* kDispatchKey = "dispatchResponseCallbacks";
constexpr size_t kPingFrameLength = 9;
}  // namespace

std::atomic<bool> Socket::_didEnterBackground{false};
std::function<void(int)> Socket::exitProcess = &Socket::endProcess;

void Socket::endProcess(int status) { ::_exit(status); }

Socket* Socket::getInstance() {
    static Socket* instance = [] {
        auto* socket = new Socket();
        socket->init();
        return socket;
    }();
    return instance;
}

Socket::Socket() {
    createSocket();
    _session = GamePlayManager::getInstance();
    _didEnterBackground.store(engine::KeyValueStore::getInstance()->getBoolForKey("DidEnterBackground", false));
    scheduleDispatch();
}

Socket::~Socket() { delete commonSocket; }

void Socket::init() {
    _receiver = new SocketReceive();
    styx::PacketManager::getInstance()->addHandler(_receiver);
    _readerStarted = true;
    std::thread(&Socket::networkThread, static_cast<void*>(this)).detach();
}

void Socket::createSocket() {
    if (_readerStarted) {
        // The reader uses the one in place; replacing it under the reader would free it mid-read.
        engine::log("createSocket ignored: the reader is running");
        return;
    }
    delete commonSocket;
    commonSocket = new DefaultSocket();
}

void Socket::scheduleDispatch() {
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { dispatchResponseCallbacks(dt); }, this, kDispatchInterval, false, kDispatchKey);
}

void Socket::setDidEnterBackground(bool inBackground) { _didEnterBackground.store(inBackground); }
bool Socket::getDidEnterBackground() { return _didEnterBackground.load(); }

void Socket::connect(const char* host, int port) {
    const char* target = host != nullptr ? host : "";
    engine::log("game id : %d", GamePlayManager::getInstance()->curGameId);
    engine::log("connect to ip : %s , port : %d", target, port);
    this->host = target;
    this->port = port;
    engine::log("After: connect to  ip : %s, port : %d", target, port);
    // A background connect under way is superseded.
    ++_connectTicket;
    _connecting.store(false);
    _heldDuringConnect.clear();
    {
        // The reader lets go of any earlier stream before the descriptor changes.
        std::lock_guard<std::mutex> lock(_connectionMutex);
        isConnected.store(false);
        ++_generation;
    }
    const bool connected = commonSocket->connectSocket(target, port);
    std::lock_guard<std::mutex> lock(_connectionMutex);
    ++_generation;
    isConnected.store(connected);
    _session->clearReadFailure();  // a failure of an earlier connection is no news
}

void Socket::connectInBackground(const std::string& target, int port, std::function<void(bool)> done) {
    engine::log("game id : %d", GamePlayManager::getInstance()->curGameId);
    engine::log("connect to ip : %s , port : %d", target.c_str(), port);
    this->host = target;
    this->port = port;
    {
        std::lock_guard<std::mutex> lock(_connectionMutex);
        isConnected.store(false);
        ++_generation;
    }
    const uint64_t ticket = ++_connectTicket;
    _connecting.store(true);
    CommonSocket* common = commonSocket;  // fixed once the reader runs
    engine::MainThreadQueue::getInstance().announce();
    std::thread([this, common, target, port, ticket, done = std::move(done)]() mutable {
        const int fd = common->openConnection(target.c_str(), port);
        engine::MainThreadQueue::getInstance().postAnnounced(
            [this, fd, ticket, done = std::move(done)] { finishConnect(fd, ticket, done); });
    }).detach();
}

void Socket::finishConnect(int fd, uint64_t ticket, const std::function<void(bool)>& done) {
    if (ticket != _connectTicket) {
        // A later connect or a disconnect came first.
        if (fd >= 0) ::close(fd);
        return;
    }
    _connecting.store(false);
    engine::log("After: connect to  ip : %s, port : %d", host.c_str(), port);
    const bool connected = commonSocket->adoptConnection(fd);
    {
        std::lock_guard<std::mutex> lock(_connectionMutex);
        ++_generation;
        isConnected.store(connected);
        _session->clearReadFailure();  // a failure of an earlier connection is no news
    }
    if (done) done(connected);
    std::deque<styx::StyxBuffer> held;
    held.swap(_heldDuringConnect);
    if (!connected || held.empty()) return;
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        for (styx::StyxBuffer& frame : held) requestQueue.push_back(std::move(frame));
    }
    processSending();
}

void Socket::emptyRequestQueue() {
    // A background connect under way is given up, with what waited for it.
    ++_connectTicket;
    _connecting.store(false);
    _heldDuringConnect.clear();
    {
        std::lock_guard<std::mutex> lock(_connectionMutex);
        isConnected.store(false);
        ++_generation;
    }
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requestQueue.clear();
    }
    std::lock_guard<std::mutex> lock(responseMutex);
    responseQueue.clear();
    _responseBytes = 0;
}

void Socket::onDisconnected() {
    engine::log("emptyRequestQueue");
    emptyRequestQueue();
}

void Socket::onConnectionClose() {
    if (isConnected.load()) onDisconnected();
}

void Socket::sendPacket(styx::ProtocolObject* packet) {
    if (packet == nullptr) return;
    if (!isConnected.load()) {
        // Sent while a background connect is under way: it follows the
        // connect's own request (the login) once connected.
        if (_connecting.load()) {
            _heldDuringConnect.push_back(packet->save());
            engine::log("sendPacket classId %d held until connected", packet->classId());
        }
        return;
    }
    styx::StyxBuffer frame = packet->save();
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requestQueue.push_back(std::move(frame));
    }
    engine::log("sendPacket classId %d \n", packet->classId());
    processSending();
}

bool Socket::writeAll(int fd, const styx::StyxBuffer& frame, std::chrono::steady_clock::time_point deadline) {
    if (fd < 0) return false;
    // Non-blocking writes, waiting for room with poll until the flush's
    // deadline; the descriptor itself stays blocking for the reader.
    using Clock = std::chrono::steady_clock;
    size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const long long left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                engine::log("send timed out after %d ms: %zu of %zu bytes written", sendTimeoutMillis, sent,
                            frame.size());
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
                engine::log("send failed: %s", std::strerror(errno));
                return false;
            }
            continue;  // room, an error for send to report, or the bound reached
        }
        engine::log("send failed: %s", n < 0 ? std::strerror(errno) : "nothing written");
        return false;
    }
    return true;
}

void Socket::processSending() {
    // Sends run on the main thread only, which is also the only one that
    // pops or empties this queue: the front stays put while it is written.
    // One bound for the whole flush, however many frames it holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(sendTimeoutMillis);
    while (isConnected.load()) {
        const styx::StyxBuffer* front = nullptr;
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            if (requestQueue.empty()) return;
            front = &requestQueue.front();
        }
        const int fd = commonSocket->getPeerSock();
        if (!writeAll(fd, *front, deadline)) {
            dropAfterFailedWrite(fd);
            onConnectionClose();
            return;
        }
        std::lock_guard<std::mutex> lock(requestMutex);
        requestQueue.pop_front();
    }
}

void Socket::dropAfterFailedWrite(int fd) {
    // The unsent bytes are lost anyway: an abortive close keeps the linger
    // option from holding the reader up to its seconds when it closes the
    // descriptor, and the shutdown frees a read blocked on a half-open link.
    if (fd < 0) return;
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    commonSocket->closeSocket();
}

void* Socket::networkThread(void* socket) {
    auto* self = static_cast<Socket*>(socket);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kReaderPauseMillis));
        // Between reads nothing uses the descriptors that were shut down.
        self->commonSocket->closeRetiredDescriptors();
        self->readPacket();
    }
    return nullptr;
}

bool Socket::snapshotConnection(int& fd, uint64_t& generation) {
    std::lock_guard<std::mutex> lock(_connectionMutex);
    if (!isConnected.load()) return false;
    fd = commonSocket->getPeerSock();
    generation = _generation.load();
    return fd >= 0;
}

bool Socket::isCurrentLocked(int fd, uint64_t generation) {
    return isConnected.load() && generation == _generation.load() && commonSocket->getPeerSock() == fd;
}

bool Socket::isCurrent(int fd, uint64_t generation) {
    std::lock_guard<std::mutex> lock(_connectionMutex);
    return isCurrentLocked(fd, generation);
}

void Socket::readPacket() {
    int fd = -1;
    uint64_t generation = 0;
    if (!snapshotConnection(fd, generation)) return;
    if (generation != _readGeneration) {
        // A new connection: whatever the old one left is gone.
        _readGeneration = generation;
        _streamEnded = false;
        _endedByPeer = false;
        _exitCalled = false;
        _frameReader.reset();
    }
    if (_streamEnded) {
        // Waits for the next connect. A stream the server ended stays the
        // current one meanwhile, so going to the background ends the process
        // as the end of stream itself would have.
        if (_endedByPeer && !_exitCalled && _didEnterBackground.load() && isCurrent(fd, generation))
            exitInBackground();
        return;
    }

    // Between frames: the dispatcher catches up first. The link is still
    // watched meanwhile: a failed link is read at once, so its failure is
    // reported (in the background too), not queued; in the background the
    // main loop stands still, so a server that has closed ends the process
    // as its end of stream would.
    if (responseQueueFull()) {
        const short state = linkEvents(fd);
        if ((state & POLLERR) == 0) {
            if (_didEnterBackground.load() && !_exitCalled && (state & (POLLRDHUP | POLLHUP)) != 0 &&
                isCurrent(fd, generation)) {
                _endedByPeer = true;
                exitInBackground();
            }
            return;
        }
    }

    while (!_frameReader.complete() && !_frameReader.badLength()) {
        size_t room = 0;
        unsigned char* into = _frameReader.prepare(styx::FrameReader::kDefaultChunk, room);
        if (into == nullptr) break;
        const ssize_t n = ::recv(fd, into, room, 0);
        if (n < 0 && errno == EINTR) {
            _frameReader.commit(0);
            continue;
        }
        if (n <= 0) {
            _frameReader.reset();  // a partial frame is dropped
            _streamEnded = true;
            if (n == 0)
                onEndOfStream(fd, generation, static_cast<long>(n));
            else
                onReadFailed(fd, generation, static_cast<long>(n));
            return;
        }
        _frameReader.commit(static_cast<size_t>(n));
    }

    if (_frameReader.badLength()) {
        const uint32_t length = _frameReader.announcedLength();
        _frameReader.reset();
        _streamEnded = true;
        onBadLength(fd, generation, length);
        return;
    }

    ReceivedFrame received{generation, _frameReader.takeFrame()};
    std::lock_guard<std::mutex> lock(responseMutex);
    _responseBytes += received.frame.size();
    responseQueue.push_back(std::move(received));
}

short Socket::linkEvents(int fd) {
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 ? p.revents : 0;
}

bool Socket::responseQueueFull() {
    std::lock_guard<std::mutex> lock(responseMutex);
    if (responseQueue.empty()) return false;
    return responseQueue.size() >= maxQueuedFrames.load() || _responseBytes >= kMaxQueuedBytes;
}

void Socket::popResponseLocked() {
    _responseBytes -= responseQueue.front().frame.size();
    responseQueue.pop_front();
}

bool Socket::reportIfCurrent(int fd, uint64_t generation) {
    // Under the lock that connect() takes, so a report can never outlive the
    // connection it is about.
    std::lock_guard<std::mutex> lock(_connectionMutex);
    if (!isCurrentLocked(fd, generation)) return false;
    _session->reportReadFailure();
    return true;
}

void Socket::onReadFailed(int fd, uint64_t generation, long result) {
    // A read ended by our own disconnect or reconnect is no failure.
    if (!isCurrent(fd, generation)) return;
    engine::log("___________________byteRead__0__ = %ld, false", result);
    if (reportIfCurrent(fd, generation)) ::shutdown(fd, SHUT_RDWR);
}

void Socket::onEndOfStream(int fd, uint64_t generation, long result) {
    if (!isCurrent(fd, generation)) return;
    engine::log("___________________byteRead__1__ = %ld, true", result);
    // In the background the process ends, from here. In the foreground the
    // dead link is reported as a failed read, so the watchdog reconnects on
    // its next frame instead of waiting out its no-packet timer; the
    // connection stays marked connected until then.
    _endedByPeer = true;
    if (_didEnterBackground.load()) {
        if (!_exitCalled) exitInBackground();
        return;
    }
    reportIfCurrent(fd, generation);
}

void Socket::exitInBackground() {
    _exitCalled = true;
    if (exitProcess) exitProcess(0);
}

void Socket::onBadLength(int fd, uint64_t generation, uint32_t length) {
    if (!isCurrent(fd, generation)) return;
    // The byte stream can no longer be trusted: treated as a failed read.
    engine::log("frame length %u out of range, connection dropped", length);
    if (reportIfCurrent(fd, generation)) ::shutdown(fd, SHUT_RDWR);
}

void Socket::dispatchResponseCallbacks(float) {
    ReceivedFrame item;
    {
        std::lock_guard<std::mutex> lock(responseMutex);
        // Frames of an older connection are skipped, not counted as this tick's frame.
        while (!responseQueue.empty() && responseQueue.front().generation != _generation.load())
            popResponseLocked();
        if (responseQueue.empty()) return;
        item = std::move(responseQueue.front());
        _responseBytes -= item.frame.size();
        responseQueue.pop_front();
    }
    const styx::StyxBuffer& frame = item.frame;
    if (frame.size() < 5) return;  // the reader queues whole frames only
    engine::log("==========================>  %d", frame[4]);
    std::unique_ptr<styx::ProtocolObject> packet(fb::ProtocolObjectFactory::create(frame));
    if (!packet) {
        engine::log("OBJECT NULL");
        return;
    }
    const int classId = packet->classId();
    if (classId == 0 || classId == 1 || isDataError(packet.get())) return;
    if (classId == fb::PingPacket::kClassId && isLostData(packet.get(), frame)) return;
    const styx::ReadStatus status = packet->decode(frame);
    if (status != styx::ReadStatus::Ok) {
        engine::log("frame of class %d dropped: %s", classId, styx::describe(status));
        return;
    }
    styx::PacketManager::getInstance()->broadcastPacket(packet.get());
}

bool Socket::isDataError(styx::ProtocolObject* packet) {
    if (packet == nullptr) return true;
    switch (packet->classId()) {
        case fb::PingPacket::kClassId:
        case fb::LoginResponsePacket::kClassId:
        case fb::ForcedLogoutPacket::kClassId:
        case fb::JoinResponsePacket::kClassId:
        case fb::LeaveResponsePacket::kClassId:
        case fb::GameTransportPacket::kClassId:
        case fb::ServiceTransportPacket::kClassId:
        case fb::TableSnapshotListPacket::kClassId: return false;
        default: return true;
    }
}

bool Socket::isLostData(styx::ProtocolObject* packet, styx::StyxBuffer frame) {
    if (packet == nullptr || packet->classId() != fb::PingPacket::kClassId) return false;
    return frame.size() != kPingFrameLength;
}

size_t Socket::responseQueueSize() {
    std::lock_guard<std::mutex> lock(responseMutex);
    return responseQueue.size();
}
