/*
 * Appends header and fields to one growing buffer. The length is unknown until the last field is
 * in, so reset() puts four zero bytes in its place and finish() overwrites them; it can run
 * repeatedly, each time storing the current size.
 */
#include "styx/PacketOutputStream.h"

namespace styx {

PacketOutputStream::PacketOutputStream(unsigned char classId) { reset(classId); }

PacketOutputStream::PacketOutputStream(unsigned char classId, size_t expectedSize) {
    // Reserved before reset(), whose clear() keeps the capacity.
    _buffer.reserve(expectedSize);
    reset(classId);
}

void PacketOutputStream::reset(unsigned char classId) {
    _buffer.clear();
    for (int i = 0; i < 4; ++i) _buffer.push_back(0);  // the length, stored by finish()
    _buffer.push_back(classId);
    _truncated = false;
}

void PacketOutputStream::write(const void* data, int n) {
    if (n <= 0 || data == nullptr) return;
    append(data, static_cast<size_t>(n));
}

PacketOutputStream& PacketOutputStream::operator<<(bool value) {
    _buffer.push_back(value ? 1 : 0);
    return *this;
}

PacketOutputStream& PacketOutputStream::operator<<(const std::string& value) {
    size_t n = value.size();
    if (n > kMaxStringBytes) {
        // value[n] is the first byte left out. If a three-byte character fills bytes 65534 to
        // 65536, value[65535] is a continuation byte, so n drops to 65534 and the whole character
        // is left out.
        n = kMaxStringBytes;
        // Back off continuation bytes so no code point is split.
        while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
        _truncated = true;
    }
    *this << static_cast<uint16_t>(n);
    write(value.data(), static_cast<int>(n));
    return *this;
}

unsigned int PacketOutputStream::finish() {
    const uint32_t size = static_cast<uint32_t>(_buffer.size());
    if (size < 4) return size;  // taken out already
    // Highest byte first: a size of 258 is stored as 00 00 01 02.
    _buffer[0] = static_cast<unsigned char>(size >> 24);
    _buffer[1] = static_cast<unsigned char>(size >> 16);
    _buffer[2] = static_cast<unsigned char>(size >> 8);
    _buffer[3] = static_cast<unsigned char>(size);
    return size;
}

PacketOutputStream& operator<<(PacketOutputStream& out, const std::vector<unsigned char>& bytes) {
    out << static_cast<int32_t>(bytes.size());
    out.write(bytes.data(), static_cast<int>(bytes.size()));
    return out;
}

}  // namespace styx
