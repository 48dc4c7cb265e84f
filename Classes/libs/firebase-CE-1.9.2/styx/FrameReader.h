#pragma once
// Cuts frames out of a byte stream: the 4-byte big-endian length (which counts
// itself), then the rest of the frame. It asks for no more bytes than the
// current frame still needs, so a blocking reader never reads into the next
// frame. A length outside 5 to kMaxFrameLength is refused before anything is
// allocated; a valid length is filled in a buffer that grows only as bytes
// arrive, so a lying length costs no memory up front.
//
// Use with a blocking read: p = prepare(n) gives room for n bytes (n <= the
// chunk asked for), read into it, commit(bytesRead); repeat until complete(),
// then takeFrame().

#include <cstddef>
#include <cstdint>

#include "styx/StyxBuffer.h"

namespace styx {

class FrameReader {
public:
    static constexpr uint32_t kMinFrameLength = 5;
    // The longest frame this protocol carries: the largest real ones (table
    // lists, long service replies) are tens of kilobytes, so 4 MiB leaves
    // room to grow while a length read from garbage (any 32-bit word) is
    // refused at once far more often than it is waited for. The one bound
    // of the reader and everything that judges a frame length.
    static constexpr uint32_t kMaxFrameLength = 4u * 1024u * 1024u;
    static constexpr size_t kDefaultChunk = 64 * 1024;

    enum class State { Length, Body, Complete, BadLength };

    static bool isValidLength(uint32_t length) { return length >= kMinFrameLength && length <= kMaxFrameLength; }

    State state() const { return _state; }
    bool complete() const { return _state == State::Complete; }
    bool badLength() const { return _state == State::BadLength; }
    // The length announced by the header (0 until its 4 bytes are in).
    uint32_t announcedLength() const { return _length; }
    // Bytes of the current frame received so far.
    size_t received() const { return _frame.size(); }

    // Room for the next read: at most maxBytes, never past the current frame.
    // Sets n to the room given (0 when complete or refused).
    unsigned char* prepare(size_t maxBytes, size_t& n);
    // Records that got bytes (<= the room prepare gave) arrived.
    void commit(size_t got);

    // Copies in up to n bytes of a stream; returns how many it took (it stops
    // at the end of a frame or at a refused length).
    size_t feed(const unsigned char* data, size_t n);

    // The complete frame, length bytes in front; the reader starts over.
    StyxBuffer takeFrame();
    // Drops a partial frame or a refused length.
    void reset();

private:
    size_t stillNeeded() const;

    StyxBuffer _frame;
    uint32_t _length = 0;
    size_t _room = 0;  // bytes handed out by the last prepare
    State _state = State::Length;
};

}  // namespace styx
