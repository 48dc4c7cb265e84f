#pragma once
// PNG and JPEG to pixels and back. Pixels are RGBA, 8 bits a channel,
// straight (not premultiplied) alpha, rows top to bottom.
//
// Decoding refuses pictures of more than MAX_PIXELS pixels, so a forged header
// never sizes a huge buffer. Every failure is reported through the return
// value and `error`; nothing is logged here (callers log once per file).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ImageCodec {
public:
    static constexpr size_t MAX_PIXELS = size_t(4096) * 4096;

    // Sniffs the format from the bytes.
    static bool decode(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                       int& height, std::string* error = nullptr);
    static bool decodePng(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                          int& height, std::string* error = nullptr);
    static bool decodeJpeg(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                           int& height, std::string* error = nullptr);

    // withAlpha false writes RGB (the alpha channel is dropped, not blended).
    static bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::string& out);
    // Quality 1..100; alpha is dropped.
    static bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::string& out);

    // PNG, or JPEG for names ending in .jpg / .jpeg (any case).
    static bool isJpegName(const std::string& path);
};

}  // namespace engine
