#pragma once
// A scriptable game server on 127.0.0.1 (an ephemeral port) for socket tests.
// It speaks frames through its own codec (WireCodec.h).
//
// Drive it step by step from the test thread (accept, expectFrame, send,
// sendSplit, close, reset, stall), or hand it a script that a server thread
// plays while the test drives the client (play, then finish). Don't do both
// at once. Every wait is bounded; a step that times out fails and says why.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fakeserver/WireCodec.h"

namespace fakeserver {

class FakeGameServer {
public:
    static constexpr int kDefaultWaitMillis = 2000;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return _port; }
    bool listening() const { return _listenFd >= 0; }

    // --- steps ---
    // Takes the next client connection; it becomes the current one (an
    // earlier one stays open until close() or the destructor).
    bool accept(int waitMillis = kDefaultWaitMillis);
    // Reads one whole frame from the current client.
    bool expectFrame(Frame& out, int waitMillis = kDefaultWaitMillis);
    // The same, and checks the class id.
    bool expectFrame(uint8_t classId, Frame* out = nullptr, int waitMillis = kDefaultWaitMillis);
    // True when no byte arrives within waitMillis.
    bool expectSilence(int waitMillis);
    // True when the client closes or shuts down its side within waitMillis
    // (bytes that arrive meanwhile are kept for expectFrame).
    bool expectClientClosed(int waitMillis = kDefaultWaitMillis);
    // One write of the bytes (several frames laid end to end arrive together);
    // it fails when the client takes none of what is left for kDefaultWaitMillis.
    bool send(const Bytes& bytes);
    bool send(const std::vector<Bytes>& frames);
    // The bytes in pieces of the given sizes (the rest in a last piece), with
    // a pause between writes so that they arrive as separate reads.
    bool sendSplit(const Bytes& bytes, const std::vector<size_t>& pieces, int pauseMillis = 30);
    // Closes the current client in order (the client reads end of stream).
    void close();
    // Closes it with a reset (the client's read fails).
    void reset();
    // Neither reads nor writes for a while.
    void stall(int millis);

    // --- scripts ---
    struct Step {
        enum Kind { Accept, Expect, Send, SendSplit, Close, Reset, Stall } kind = Stall;
        int classId = -1;  // Expect: -1 takes any class
        Bytes bytes;
        std::vector<size_t> pieces;
        int millis = kDefaultWaitMillis;
    };
    static Step acceptStep(int waitMillis = kDefaultWaitMillis);
    static Step expectStep(int classId = -1, int waitMillis = kDefaultWaitMillis);
    static Step sendStep(const Bytes& bytes);
    static Step splitStep(const Bytes& bytes, std::vector<size_t> pieces, int pauseMillis = 30);
    static Step closeStep();
    static Step resetStep();
    static Step stallStep(int millis);

    // Plays the script on a server thread, stopping at the first failing step.
    void play(std::vector<Step> script);
    // Waits for the script; true when every step succeeded.
    bool finish(int waitMillis = 5 * kDefaultWaitMillis);

    // Frames read by expectFrame and Expect steps, in order.
    std::vector<Frame> received() const;
    // Why the last failing step failed ("" when none did).
    std::string failure() const;

private:
    bool fill(size_t wanted, int waitMillis);
    bool writeAll(const uint8_t* data, size_t size);
    void fail(const std::string& why);
    bool runStep(const Step& step);

    int _listenFd = -1;
    int _port = 0;
    int _clientFd = -1;
    std::vector<int> _oldClients;
    Bytes _inbox;  // bytes read and not yet framed
    std::thread _player;
    std::atomic<bool> _playing{false};
    std::atomic<bool> _scriptOk{true};
    mutable std::mutex _mutex;  // guards the two below
    std::vector<Frame> _received;
    std::string _failure;
};

}  // namespace fakeserver
