#pragma once
// Wall clock of epoch milliseconds. Real time by default; tests (and the host's
// fast mode) switch it to manual time, which the Director advances by each
// frame's dt so game time and the clock agree.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Milliseconds since the Unix epoch. Safe from any thread.
    static int64_t nowMillis();
    // Seconds since the epoch, with fractions.
    static double nowSeconds() { return static_cast<double>(nowMillis()) / 1000.0; }

    // Switches to manual time at the given value.
    static void setMillis(int64_t epochMillis);
    // Moves manual time forward (or back, with a negative value). No effect in real time.
    static void advanceMillis(int64_t deltaMillis);
    static void useRealTime();
    static bool isManual();
};

}  // namespace engine
