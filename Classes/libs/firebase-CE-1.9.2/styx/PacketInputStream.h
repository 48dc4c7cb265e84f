#pragma once
// Takes one frame apart: the header (length, class id), then the fields in
// wire order. Every read first checks that the bytes it needs remain; the
// first failure stops the stream (status() says why and where).
//
// A stream built on an lvalue buffer reads it in place, so that buffer must
// outlive the stream (every packet's load() keeps its frame for the call); a
// stream built on a temporary keeps its own copy.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "styx/ByteSwap.h"
#include "styx/ReadStatus.h"
#include "styx/StyxBuffer.h"
#include "styx/WireSize.h"

namespace styx {

class PacketInputStream {
public:
    // With isFrame true the input must hold at least 5 bytes; the length and
    // class id are read and the position is left at 5. They are kept for
    // inspection only; nothing checks them against the buffer.
    PacketInputStream(const StyxBuffer& input, bool isFrame);
    PacketInputStream(StyxBuffer&& input, bool isFrame);
    PacketInputStream(const PacketInputStream&) = delete;
    PacketInputStream& operator=(const PacketInputStream&) = delete;

    // Bytes not yet read.
    int available() const { return static_cast<int>(_size - _position); }
    uint32_t position() const { return _position; }
    unsigned int length() const { return _length; }
    unsigned char classId() const { return _classId; }

    ReadStatus status() const { return _status; }
    bool ok() const { return _status == ReadStatus::Ok; }
    // Where the failing read began.
    uint32_t failedAt() const { return _failedAt; }

    PacketInputStream& operator>>(bool& value);
    PacketInputStream& operator>>(std::string& value);

    template <class T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value,
                                               int>::type = 0>
    PacketInputStream& operator>>(T& value) {
        if (!require(sizeof(T))) return *this;
        T wire;
        std::memcpy(&wire, _data + _position, sizeof(T));
        _position += sizeof(T);
        value = byteSwap(wire);
        return *this;
    }

    // Copies n raw bytes out; false (and the stream stopped) when they are not there.
    bool read(void* data, uint32_t n);
    // Replaces bytes with the next n bytes.
    bool readBytes(std::vector<unsigned char>& bytes, uint32_t n) {
        if (!require(n)) return false;
        bytes.assign(_data + _position, _data + _position + n);
        _position += n;
        return true;
    }

    // Checks a list count before anything is sized for it: not negative, and
    // count elements of at least minElementBytes each fit in what is left.
    bool acceptCount(int32_t count, size_t minElementBytes) {
        if (_status != ReadStatus::Ok) return false;
        if (minElementBytes == 0) minElementBytes = 1;
        if (count >= 0 && static_cast<uint64_t>(count) * minElementBytes <= static_cast<uint64_t>(_size - _position))
            return true;
        fail(ReadStatus::BadCount, _position >= 4 ? _position - 4 : 0);  // at the count itself
        return false;
    }

private:
    void start(bool isFrame);
    bool require(size_t n) {
        if (_status == ReadStatus::Ok && static_cast<size_t>(_size - _position) >= n) return true;
        fail(ReadStatus::PastEnd, _position);
        return false;
    }
    void fail(ReadStatus status, uint32_t at);

    StyxBuffer _owned;
    const unsigned char* _data = nullptr;
    uint32_t _size = 0;
    uint32_t _position = 0;
    uint32_t _length = 0;
    unsigned char _classId = 0;
    ReadStatus _status = ReadStatus::Ok;
    uint32_t _failedAt = 0;
};

// A byte list: int count, then the bytes in one piece.
PacketInputStream& operator>>(PacketInputStream& in, std::vector<unsigned char>& bytes);

// The most a list reserves ahead of its elements. The count is checked only
// against the smallest wire size of an element, which for records is far
// below their size in memory; past this the list grows as elements load.
constexpr size_t kMaxListReserveBytes = 4096;

template <class T>
constexpr size_t listReserveCap() {
    return sizeof(T) >= kMaxListReserveBytes ? 1 : kMaxListReserveBytes / sizeof(T);
}

// Other lists: int count (checked against the smallest element's wire size),
// then each element with its own operator. The list grows only with elements
// actually read.
template <class T>
PacketInputStream& operator>>(PacketInputStream& in, std::vector<T>& list) {
    int32_t count = 0;
    in >> count;
    list.clear();
    if (!in.ok() || !in.acceptCount(count, minWireSize<T>())) return in;
    const size_t wanted = static_cast<size_t>(count);
    list.reserve(wanted < listReserveCap<T>() ? wanted : listReserveCap<T>());
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        list.emplace_back();
        in >> list.back();
    }
    return in;
}

}  // namespace styx
