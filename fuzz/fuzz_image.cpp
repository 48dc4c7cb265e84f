// Arbitrary bytes as an encoded picture: header probing, then (when the
// header reads) decoding. Byte 0 holds flags: bit 0 rewrites every PNG chunk
// checksum so mutations get past the checksums into the decoders; bit 1
// skips decoding. Decoded pixels must match the header's size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Log.h"

namespace {

uint32_t crcTable[256];

void buildCrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = crcTable[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void fixPngChecksums(std::vector<uint8_t>& png) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return;
    size_t pos = 8;
    while (png.size() - pos >= 12) {
        const uint32_t len = be32(png.data() + pos);
        if (len > png.size() - pos - 12) return;
        const uint32_t crc = crc32(png.data() + pos + 4, 4 + size_t(len));
        uint8_t* out = png.data() + pos + 8 + len;
        out[0] = uint8_t(crc >> 24);
        out[1] = uint8_t(crc >> 16);
        out[2] = uint8_t(crc >> 8);
        out[3] = uint8_t(crc);
        pos += 12 + size_t(len);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The log keeps one line: an input then frees the lines it adds, so the
    // fuzzer's leak check has nothing to look at.
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    buildCrcTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (flags & 1) fixPngChecksums(bytes);

    engine::Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        if (image.getWidth() != 0 || image.getHeight() != 0 || !image.getEncodedData().empty()) __builtin_trap();
        return 0;
    }
    if (image.getWidth() <= 0 || image.getHeight() <= 0) __builtin_trap();
    if (flags & 2) return 0;
    if (image.decodePixels()) {
        const size_t expected = size_t(image.getWidth()) * size_t(image.getHeight()) * 4;
        if (image.getPixels().size() != expected) __builtin_trap();
    } else if (image.hasPixels()) {
        __builtin_trap();
    }
    return 0;
}
