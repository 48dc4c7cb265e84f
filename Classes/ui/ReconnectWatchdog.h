#pragma once
// What the reconnect watchdog does for a number of seconds without a packet
// from the game server. Engine-free.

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

    // A negative (stopped) or NaN timer is None.
    static Window windowFor(float secondsWithoutPacket);
};
