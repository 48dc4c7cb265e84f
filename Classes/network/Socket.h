#pragma once
// The one TCP connection to the game server.
//
// connect() blocks the caller; connectInBackground() connects on a worker
// thread and hands the result to the main thread through the engine's
// main-thread queue, so frames keep coming meanwhile. Sending writes each frame
// at once from the calling thread. A reader thread of its own reads whole
// frames into the response queue (up to its bound); every 0.1 s the main
// thread takes at most one frame, decodes it, filters it by class and hands
// it to the packet handlers. A failed read, an end of stream (in the
// foreground) and a frame length outside styx::FrameReader's bounds are
// reported to the watchdog at once (GamePlayManager::reportReadFailure).
//
// Threads: the main thread connects, sends, disconnects and dispatches; the
// reader thread only reads. Each queue has its own mutex and the two are
// never held together; no lock is held during a blocking read or write.
// Every connect and disconnect starts a new generation: frames are tagged
// with the generation they were read in, and a frame from an older one never
// reaches a handler. Descriptors that were shut down are closed by the
// reader once it has left its read.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"
#include "network/CommonSocket.h"
#include "styx/FrameReader.h"
#include "styx/StyxBuffer.h"

namespace styx {
class ProtocolObject;
}

class GamePlayManager;
class SocketReceive;

class Socket : public engine::Ref {
public:
    static constexpr int kReaderPauseMillis = 17;
    static constexpr float kDispatchInterval = 0.1f;
    // The most one frame's write may take in all. A peer that stops reading
    // would otherwise hold the main thread (and the watchdog on it) until the
    // kernel gives up; a write that runs out of time is a failed write.
    static constexpr int kSendTimeoutMillis = 10000;
    // The reader leaves frames in the transport while this many (or this
    // many bytes) wait for the dispatcher, which takes ten a second: a peer
    // that sends faster is slowed by the connection instead of growing the
    // queue, and nothing is dropped. One frame is always taken.
    static constexpr size_t kMaxQueuedFrames = 256;
    static constexpr size_t kMaxQueuedBytes = size_t{64} << 20;

    // A received frame and the connection generation it was read in.
    struct ReceivedFrame {
        uint64_t generation = 0;
        styx::StyxBuffer frame;
    };

    // Created on first use (on the main thread); never freed.
    static Socket* getInstance();

    // Replaces the DefaultSocket; only while the reader is not running yet.
    void createSocket();
    // Blocks until connected or failed; isConnected tells which.
    void connect(const char* host, int port);
    // Connects on a worker thread; on the main thread, once it is done,
    // isConnected tells the result and done(connected) runs. A later connect
    // or emptyRequestQueue() makes the result stale: it is closed and done
    // never runs.
    void connectInBackground(const std::string& host, int port, std::function<void(bool)> done);
    // A background connect is under way.
    bool isConnecting() const { return _connecting.load(); }
    // Marks the socket disconnected and empties both queues.
    void emptyRequestQueue();
    void onDisconnected();
    // onDisconnected() when connected.
    void onConnectionClose();
    // Writes the packet's frame at once; dropped when disconnected, kept
    // for after the connect's own request while a background connect is
    // under way. The caller keeps the packet.
    void sendPacket(styx::ProtocolObject* packet);
    // Writes queued frames in order; a failed write, or a flush whose frames
    // take more than sendTimeoutMillis in all, disconnects.
    void processSending();

    // The reader thread's body: forever pause 17 ms, then readPacket().
    static void* networkThread(void* socket);
    // Reads at most one frame (reader thread only).
    void readPacket();
    // The 0.1 s tick on the main thread: at most one frame to the handlers.
    void dispatchResponseCallbacks(float dt);

    // True for every class the dispatcher does not pass.
    bool isDataError(styx::ProtocolObject* packet);
    // True when a ping's frame is not the 9 bytes a ping takes.
    bool isLostData(styx::ProtocolObject* packet, styx::StyxBuffer frame);

    // The copy of "DidEnterBackground" that the reader may read; the start-up
    // code sets it wherever it writes the key.
    static void setDidEnterBackground(bool inBackground);
    static bool getDidEnterBackground();
    // Called on the reader thread after an end of stream in the background,
    // which ends the process at once: the main thread's queue may not run
    // while the app is in the background. endProcess by default; tests put a
    // recorder here (set it before connecting).
    static std::function<void(int)> exitProcess;
    // _exit: no static destructors run under the reader, and the key-value
    // store has nothing to flush (every write commits).
    [[noreturn]] static void endProcess(int status);

    // (Re-)arms the 0.1 s dispatch on the engine's scheduler; the constructor
    // does it once, a Director reset (tests) drops it.
    void scheduleDispatch();
    uint64_t generation() const { return _generation.load(); }
    size_t responseQueueSize();

    CommonSocket* commonSocket = nullptr;  // owned
    std::atomic<bool> isConnected{false};
    std::string host;
    int port = 0;
    std::deque<styx::StyxBuffer> requestQueue;
    std::mutex requestMutex;
    std::deque<ReceivedFrame> responseQueue;
    std::mutex responseMutex;
    // The write bound in use (main thread; tests shorten it).
    int sendTimeoutMillis = kSendTimeoutMillis;
    // The queue bound in use (tests shorten it).
    std::atomic<size_t> maxQueuedFrames{kMaxQueuedFrames};

private:
    Socket();
    ~Socket() override;
    void init();
    // Under the connection lock: the state a read may start from, and
    // whether it still holds.
    bool snapshotConnection(int& fd, uint64_t& generation);
    bool isCurrent(int fd, uint64_t generation);
    bool isCurrentLocked(int fd, uint64_t generation);
    // Reports a failed read (GamePlayManager::reportReadFailure) when the
    // connection is still the current one.
    bool reportIfCurrent(int fd, uint64_t generation);
    void onReadFailed(int fd, uint64_t generation, long result);
    void onEndOfStream(int fd, uint64_t generation, long result);
    // Ends the process from the reader, once per ended stream.
    void exitInBackground();
    void onBadLength(int fd, uint64_t generation, uint32_t length);
    // True when the response queue holds its bound of frames or bytes.
    bool responseQueueFull();
    // The peer's end (POLLRDHUP, POLLHUP) and a failed link (POLLERR) as they
    // stand now; reads nothing.
    static short linkEvents(int fd);
    // Pops the front frame; responseMutex is held.
    void popResponseLocked();
    bool writeAll(int fd, const styx::StyxBuffer& frame, std::chrono::steady_clock::time_point deadline);
    void dropAfterFailedWrite(int fd);
    // Main thread: installs a background connect's descriptor when ticket is still the latest.
    void finishConnect(int fd, uint64_t ticket, const std::function<void(bool)>& done);

    size_t _responseBytes = 0;  // the frames' sizes in responseQueue (under responseMutex)
    SocketReceive* _receiver = nullptr;
    GamePlayManager* _session = nullptr;  // where failed reads are reported
    bool _readerStarted = false;

    // Pairs the descriptor, the generation and isConnected for the reader.
    std::mutex _connectionMutex;
    std::atomic<uint64_t> _generation{0};
    // The latest background connect; older results are dropped (main thread).
    uint64_t _connectTicket = 0;
    std::atomic<bool> _connecting{false};
    // Frames sent during a background connect (main thread).
    std::deque<styx::StyxBuffer> _heldDuringConnect;

    // Reader-thread state.
    styx::FrameReader _frameReader;
    uint64_t _readGeneration = 0;
    bool _streamEnded = false;
    bool _endedByPeer = false;    // the server ended the current stream
    bool _exitCalled = false;

    static std::atomic<bool> _didEnterBackground;
};
