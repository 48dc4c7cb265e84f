#pragma once
// Tiny PNG and JPEG files built in memory: real headers and chunk/segment
// structure, with placeholder image data (nothing here is ever decoded).

#include <cstdint>
#include <string>

namespace assettest {

// CRC-32 as PNG uses it (table form, independent of the engine's).
inline uint32_t pngCrc(const std::string& bytes) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline std::string be32(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string be16(uint32_t v) { return std::string{char(v >> 8), char(v)}; }

inline std::string pngChunk(const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(pngCrc(type + data));
}

inline std::string makePng(uint32_t width, uint32_t height, unsigned depth = 8, unsigned colourType = 6) {
    std::string ihdr = be32(width) + be32(height);
    ihdr += char(depth);
    ihdr += char(colourType);
    ihdr += std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("tEXt", std::string("Comment\0made by a test", 22)) +
           pngChunk("IDAT", std::string("\x78\x9c\x63\x00\x01\x00\x00\x05\x00\x01", 10)) +
           pngChunk("IEND", "");
}

inline std::string jpegSegment(unsigned char marker, const std::string& body) {
    return std::string{char(0xFF), char(marker)} + be16(static_cast<uint32_t>(body.size() + 2)) + body;
}

// SOI, APP0, an APP1 whose body holds bytes that look like a start-of-frame
// marker (a reader must skip it by length), DQT, the frame header (baseline
// C0 or another SOFn), SOS, scan data with a stuffed FF 00, EOI.
inline std::string makeJpeg(uint32_t width, uint32_t height, unsigned char sof = 0xC0) {
    std::string s{char(0xFF), char(0xD8)};
    s += jpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    s += jpegSegment(0xE1, std::string("Exif\0\0\xFF\xC0\x00\x11\x08\x00\x01\x00\x01", 15));
    s += jpegSegment(0xDB, std::string(65, '\x01'));
    std::string frame;
    frame += char(8);
    frame += be16(height) + be16(width);
    frame += char(3);
    for (int c = 1; c <= 3; ++c) frame += std::string{char(c), char(0x11), char(0)};
    s += std::string(1, char(0xFF));  // a fill byte before the marker
    s += jpegSegment(sof, frame);
    s += jpegSegment(0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00", 10));
    s += std::string("\x12\x34\xFF\x00\x56\x78\x9a", 7);
    s += std::string{char(0xFF), char(0xD9)};
    return s;
}

}  // namespace assettest
