#pragma once
// The reader's verdict on a frame. Once a read fails the stream stops: later
// reads change nothing, so a packet is left partly filled and must be dropped.

#include <cstdint>

namespace styx {

enum class ReadStatus : uint8_t {
    Ok,
    ShortFrame,  // fewer than the 5 header bytes
    PastEnd,     // a field runs past the end of the frame
    BadCount,    // a list count that is negative or more than the bytes left can hold
};

const char* describe(ReadStatus status);

}  // namespace styx
