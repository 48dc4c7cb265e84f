#pragma once
// Small shared helpers of every screen.

#include <cstdint>

class Util {
public:
    // Wall-clock milliseconds since 1970 (the engine's clock).
    static int64_t getMillisecondTimestamp();
    static int64_t getSecondTimestamp();
};
