/*
 * Tells PNG from JPEG by the leading bytes and reads the picture size from the headers without
 * decoding anything. The header readers also look for the end marker, so a cut file is refused at
 * load time. The encoded bytes are kept next to the size, and decodePixels() turns them into RGBA
 * on demand, holding the decoder to the size already announced. Raw pixels can also be put in
 * directly, with no encoded bytes behind them. A process-wide counter numbers new content for the
 * caches.
 */
#include "engine/assets/Image.h"

#include <atomic>
#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// No texture holds more than this on a side; larger headers are taken as
// corrupt so a decoder never sizes a buffer from them.
constexpr uint32_t kMaxSide = 32768;

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Each byte is widened before its shift: a plain byte promotes to a signed int, where a top byte
// of 0x80 or more would not fit after moving up 24 bits.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t be16(const unsigned char* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

// Bitwise CRC-32 as PNG uses it, low bit first. The term 0u - (crc & 1u) is either all ones or
// zero, so the polynomial is applied without a branch. Only the 17 bytes of the IHDR type and body
// go through here, so a lookup table would gain little.
uint32_t crc32(const unsigned char* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the reason.
bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

// Palette images (type 3) stop at 8 bits because a PNG palette has at most 256 entries, and the
// types with several channels (2, 4 and 6) start at 8.
bool validPngDepth(unsigned depth, unsigned colourType) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Signature, IHDR (checked with its CRC), then a chunk walk to IEND so a cut
// file is caught without decoding anything.
bool readPngSize(const unsigned char* d, size_t n, int& w, int& h, std::string* error) {
    // Signature 8, chunk length and type 8, IHDR body 13, CRC 4: 33 bytes, enough for the fixed
    // offsets read below, the last being d + 32.
    if (n < 8 + 8 + 13 + 4) return fail(error, "truncated PNG header");
    if (std::memcmp(d, kPngSignature, 8) != 0) return fail(error, "bad PNG signature");
    if (be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) return fail(error, "PNG without IHDR");
    const unsigned char* ihdr = d + 16;
    // The checksum covers the chunk type as well as the body, hence 17 bytes from offset 12; the
    // stored value follows at 12 + 17 = 29.
    if (crc32(d + 12, 4 + 13) != be32(d + 29)) return fail(error, "PNG IHDR checksum mismatch");
    uint32_t width = be32(ihdr);
    uint32_t height = be32(ihdr + 4);
    if (width == 0 || height == 0) return fail(error, "PNG of zero size");
    if (width > kMaxSide || height > kMaxSide) return fail(error, "PNG too large");
    if (!validPngDepth(ihdr[8], ihdr[9])) return fail(error, "bad PNG bit depth or colour type");
    if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) return fail(error, "bad PNG IHDR method");

    size_t pos = 33;
    bool sawData = false;
    for (;;) {
        // pos starts at 33 and never passes n, so the subtraction cannot wrap. 12 is a chunk
        // without its body: length, type and CRC.
        if (n - pos < 12) return fail(error, "truncated PNG");
        uint32_t len = be32(d + pos);
        const unsigned char* type = d + pos + 4;
        // Comparing len with what is left, instead of adding it to pos first, keeps a huge length
        // from overflowing. With n = 100 and pos = 33 a body may hold at most 55 bytes.
        if (len > 0x7FFFFFFFu || len > n - pos - 12) return fail(error, "truncated PNG");
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (!sawData) return fail(error, "PNG without image data");
            break;
        }
        pos += 12 + len;
    }
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// C4, C8 and CC lie inside the range but are not frame headers (C4 defines Huffman tables), so a
// size read from them would be nonsense.
bool isStartOfFrame(unsigned m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments up to the first start-of-frame; then makes sure
// the scan data ends with an end-of-image marker.
bool readJpegSize(const unsigned char* d, size_t n, int& w, int& h, std::string* error) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return fail(error, "bad JPEG signature");
    size_t pos = 2;
    uint32_t width = 0, height = 0;
    bool haveFrame = false;
    for (;;) {
        if (pos >= n || d[pos] != 0xFF)
            return fail(error, haveFrame ? "truncated JPEG" : "corrupt JPEG marker");
        while (pos < n && d[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= n) return fail(error, "truncated JPEG");
        unsigned marker = d[pos++];
        if (marker == 0x00) return fail(error, "corrupt JPEG marker");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8) return fail(error, "corrupt JPEG marker");
        if (marker == 0xD9) return fail(error, "JPEG ends before its image");
        if (n - pos < 2) return fail(error, "truncated JPEG");
        // The length counts its own two bytes, so 2 is the smallest legal value and pos + len is
        // where the next marker starts. Segments are skipped whole, so a thumbnail embedded in one
        // is not taken for the picture.
        uint32_t len = be16(d + pos);
        if (len < 2) return fail(error, "corrupt JPEG segment length");
        if (len > n - pos) return fail(error, "truncated JPEG");
        if (isStartOfFrame(marker) && !haveFrame) {
            if (len < 8) return fail(error, "corrupt JPEG frame header");
            height = be16(d + pos + 3);
            width = be16(d + pos + 5);
            unsigned components = d[pos + 7];
            // A frame header takes 8 bytes plus 3 per component: 11 for one component, 17 for
            // three.
            if (components == 0 || len < 8 + 3 * components) return fail(error, "corrupt JPEG frame header");
            if (width == 0 || height == 0) return fail(error, "JPEG of zero size");
            haveFrame = true;
        }
        if (marker == 0xDA) {
            if (!haveFrame) return fail(error, "JPEG scan before its frame header");
            // Scan data stuffs 0xFF as FF 00, so FF D9 here is the real end.
            for (size_t i = pos + len; i + 1 < n; ++i) {
                if (d[i] == 0xFF && d[i + 1] == 0xD9) {
                    w = static_cast<int>(width);
                    h = static_cast<int>(height);
                    return true;
                }
            }
            return fail(error, "truncated JPEG");
        }
        pos += len;
    }
}

}  // namespace

// The counter is atomic and shared by all images, so two threads cannot draw the same number. The
// first one handed out is 1.
uint64_t Image::nextGeneration() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

Image::Image() : _generation(nextGeneration()) {}

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    if (!data) return Format::UNKNOWN;
    if (length >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return Format::PNG;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
    return Format::UNKNOWN;
}

bool Image::readSize(const unsigned char* data, size_t length, Format format, int& width, int& height,
                     std::string* error) {
    if (!data) return fail(error, "no image data");
    switch (format) {
        case Format::PNG: return readPngSize(data, length, width, height, error);
        case Format::JPEG: return readJpegSize(data, length, width, height, error);
        default: return fail(error, "unknown image format");
    }
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    _filePath.clear();
    return load(data, length);
}

// Callers settle _filePath first, because the failure message names it. The old content is dropped
// before the new bytes are looked at, so a failed load leaves an empty image under a fresh
// generation. For the same reason data must not point into this image's own buffers.
bool Image::load(const unsigned char* data, size_t length) {
    _generation = nextGeneration();
    _format = Format::UNKNOWN;
    _width = _height = 0;
    _encoded.clear();
    _pixels.clear();
    Format format = detectFormat(data, length);
    int w = 0, h = 0;
    std::string error;
    if (!readSize(data, length, format, w, h, &error)) {
        std::string where = _filePath.empty() ? std::string("image data") : _filePath;
        std::string line = "Image: " + error + " in " + where;
        logOnce(line, line);
        return false;
    }
    _format = format;
    _width = w;
    _height = h;
    _encoded.assign(reinterpret_cast<const char*>(data), length);
    return true;
}

bool Image::initWithImageFile(const std::string& name) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    if (path.empty()) {
        _filePath.clear();
        _format = Format::UNKNOWN;
        _width = _height = 0;
        _encoded.clear();
        _pixels.clear();
        return false;
    }
    // An unreadable file comes back as an empty string, which load() turns down as an unknown
    // format, so it needs no test of its own here.
    std::string bytes = fu->getDataFromFile(path);
    _filePath = path;
    return load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// An empty _pixels means "not decoded yet", so the decoder fills a local vector that is swapped in
// only on success, and a later call after a failure tries again. The generation stays as it is,
// since the picture has not changed.
bool Image::decodePixels() {
    if (!_pixels.empty()) return true;
    if (_encoded.empty()) return false;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    const auto* bytes = reinterpret_cast<const unsigned char*>(_encoded.data());
    // Rows in getPixels() are getWidth() * 4 bytes long, so a decoded size that differs from the
    // header counts as a failure even when the decoder itself succeeded.
    if (!ImageCodec::decode(bytes, _encoded.size(), pixels, w, h, &error) || w != _width || h != _height) {
        if (error.empty()) error = "decoded size differs from the header";
        std::string where = _filePath.empty() ? std::string("image data") : _filePath;
        std::string line = "Image: cannot decode " + where + ": " + error;
        logOnce("Image.decode " + where, line);
        return false;
    }
    _pixels.swap(pixels);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    // Dividing the limit by height avoids multiplying two unchecked sizes. A refused call returns
    // before touching anything, so unlike load() it keeps the old content.
    if (!rgba || width <= 0 || height <= 0 || size_t(width) > ImageCodec::MAX_PIXELS / size_t(height)) return false;
    _generation = nextGeneration();
    _format = Format::UNKNOWN;
    _filePath.clear();
    _encoded.clear();
    _width = width;
    _height = height;
    // The buffer must hold width * height * 4 bytes: a 2 by 3 image copies 24.
    _pixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    return true;
}

}  // namespace engine
