/*
 * Reads fields from a frame by moving a position through its bytes, with a bounds check before
 * each read. The constructors set the data pointer and size, then start() consumes the header if
 * there is one. A failure is recorded once and makes the later reads do nothing, so callers can
 * chain reads and check the status at the end.
 */
#include "styx/PacketInputStream.h"

#include <algorithm>
#include <limits>

namespace styx {

const char* describe(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "ok";
        case ReadStatus::ShortFrame: return "frame shorter than its header";
        case ReadStatus::PastEnd: return "field past the end of the frame";
        case ReadStatus::BadCount: return "impossible list count";
    }
    return "?";
}

PacketInputStream::PacketInputStream(const StyxBuffer& input, bool isFrame) : _data(input.data()) {
    _size = static_cast<uint32_t>(std::min<size_t>(input.size(), std::numeric_limits<uint32_t>::max()));
    start(isFrame);
}

PacketInputStream::PacketInputStream(StyxBuffer&& input, bool isFrame) : _owned(std::move(input)) {
    // Points into the stream's own copy, since the argument may be gone after this call.
    _data = _owned.data();
    _size = static_cast<uint32_t>(std::min<size_t>(_owned.size(), std::numeric_limits<uint32_t>::max()));
    start(isFrame);
}

void PacketInputStream::start(bool isFrame) {
    if (!isFrame) return;
    if (_size < 5) {
        fail(ReadStatus::ShortFrame, 0);
        return;
    }
    *this >> _length >> _classId;
}

void PacketInputStream::fail(ReadStatus status, uint32_t at) {
    // Keeps the first failure, so failedAt() names the place where the trouble began.
    if (_status != ReadStatus::Ok) return;
    _status = status;
    _failedAt = at;
}

bool PacketInputStream::read(void* data, uint32_t n) {
    if (!require(n)) return false;
    if (n > 0) std::memcpy(data, _data + _position, n);
    _position += n;
    return true;
}

PacketInputStream& PacketInputStream::operator>>(bool& value) {
    if (!require(1)) return *this;
    value = _data[_position++] != 0;
    return *this;
}

PacketInputStream& PacketInputStream::operator>>(std::string& value) {
    // Remembered so that a string running past the end is reported at its count: a count of 10 at
    // position 20 with 4 bytes left fails at 20, not 22.
    const uint32_t begin = _position;
    uint16_t n = 0;
    *this >> n;
    if (!ok()) return *this;
    if (static_cast<uint32_t>(_size - _position) < n) {
        fail(ReadStatus::PastEnd, begin);
        return *this;
    }
    value.assign(reinterpret_cast<const char*>(_data + _position), n);
    _position += n;
    return *this;
}

PacketInputStream& operator>>(PacketInputStream& in, std::vector<unsigned char>& bytes) {
    int32_t count = 0;
    in >> count;
    // Cleared before the checks, so a refused count leaves an empty list and no old bytes.
    bytes.clear();
    if (!in.ok() || !in.acceptCount(count, 1)) return in;
    in.readBytes(bytes, static_cast<uint32_t>(count));
    return in;
}

}  // namespace styx
