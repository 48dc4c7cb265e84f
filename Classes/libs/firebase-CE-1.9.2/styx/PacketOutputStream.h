#pragma once
// Builds one frame: four length bytes held open, the class id, then the
// fields in wire order (all numbers big-endian). finish() stores the length.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "styx/ByteSwap.h"
#include "styx/StyxBuffer.h"

namespace styx {

class PacketOutputStream {
public:
    // Longest string the 16-bit length can announce.
    static constexpr size_t kMaxStringBytes = 65535;

    explicit PacketOutputStream(unsigned char classId);
    // Room for a frame of expectedSize bytes in one allocation.
    PacketOutputStream(unsigned char classId, size_t expectedSize);

    // Empties the buffer, then appends 00 00 00 00 and the class id.
    void reset(unsigned char classId);
    // Appends n raw bytes (nothing when n <= 0).
    void write(const void* data, int n);

    PacketOutputStream& operator<<(bool value);
    // A 16-bit byte count, then the bytes. A string over 65,535 bytes is cut
    // to its longest UTF-8-whole prefix that fits, and truncated() turns true:
    // the count always matches the bytes that follow.
    PacketOutputStream& operator<<(const std::string& value);
    // A character pointer would quietly become a bool byte: pass a std::string.
    PacketOutputStream& operator<<(const char*) = delete;

    // Integers, big-endian, sizeof(T) bytes.
    template <class T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value,
                                               int>::type = 0>
    PacketOutputStream& operator<<(T value) {
        const T wire = byteSwap(value);
        append(&wire, sizeof(T));
        return *this;
    }

    // Writes the buffer's current size into bytes 0 to 3; returns that size.
    unsigned int finish();

    // The frame so far; the caller copies it.
    const StyxBuffer& packet() const { return _buffer; }
    // Moves the frame out (the stream is left empty).
    StyxBuffer takePacket() { return std::move(_buffer); }

    // True when some string had to be cut.
    bool truncated() const { return _truncated; }

private:
    // Numbers go byte by byte (cheap once the frame's room is reserved), runs
    // of bytes in one piece.
    void append(const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        if (n <= 8) {
            for (size_t i = 0; i < n; ++i) _buffer.push_back(bytes[i]);
        } else {
            _buffer.insert(_buffer.end(), bytes, bytes + n);
        }
    }

    StyxBuffer _buffer;
    bool _truncated = false;
};

// Lists: an int count, then each element with its own operator. A byte list
// is copied in one piece.
PacketOutputStream& operator<<(PacketOutputStream& out, const std::vector<unsigned char>& bytes);

template <class T>
PacketOutputStream& operator<<(PacketOutputStream& out, const std::vector<T>& list) {
    out << static_cast<int32_t>(list.size());
    for (const T& element : list) out << element;
    return out;
}

}  // namespace styx
