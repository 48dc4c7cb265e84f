#pragma once
// What the reconnect watchdog does for a number of seconds without a packet
// from the game server, and the schedule of the tries that bring a lost
// session back. Engine-free.

class ReconnectWatchdog {
public:
    enum class Window {
        None,         // up to 1 s, and from 5 s to 15 s
        Slow,         // above 1 s and below 5 s: the network is marked slow
        NetworkIcon,  // above 15 s and below 20 s
        Toast,        // 20 s to 25 s: the "reconnecting" toast
        Reconnect,    // above 25 s
    };

    static constexpr float kReconnectAfter = 25.f;
    // The platform's network check in the toast window runs at most this often.
    static constexpr float kNetworkCheckInterval = 1.f;

    // A negative (stopped) or NaN timer is None.
    static Window windowFor(float secondsWithoutPacket);
};

// The tries of one reconnect: a try runs until the login is answered (the
// owner stops the schedule), the link is seen down, or kTryBound passes;
// a failed try is followed by the next after a growing wait.
class ReconnectRetry {
public:
    enum class Step { None, TryNow, TryFailed };

    // Connect plus login answer.
    static constexpr float kTryBound = 10.f;
    static constexpr float kLongestWait = 15.f;

    // The wait after the n-th failed try (n from 1): 1, 2, 4, 8, then 15 s.
    static float waitAfter(int failedTries);

    // A try has just been started (the first one by the caller).
    void start();
    void stop();
    bool isActive() const { return _phase != Phase::Idle; }
    bool isWaiting() const { return _phase == Phase::Waiting; }
    int failedTries() const { return _failed; }
    // Seconds until the next try while waiting, else 0.
    float waitLeft() const { return _phase == Phase::Waiting ? _left : 0.f; }

    // One frame. linkDown: the try's connection failed or was lost.
    // TryNow: the owner starts the next try (the schedule counts it as
    // running). TryFailed: the owner ends the try's connection.
    Step step(float dt, bool linkDown);

private:
    enum class Phase { Idle, Trying, Waiting };
    Phase _phase = Phase::Idle;
    float _left = 0.f;  // Trying: time the try has left; Waiting: until the next
    int _failed = 0;
};
