// Decoding pictures to pixels: the formats the renderer meets, and data it
// must refuse without sizing a buffer from a forged header.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/Image.h"
#include "engine/render/ImageCodec.h"

using engine::Color4B;
using engine::ImageCodec;

namespace {

// PNG stores its numbers with the highest byte first. Each cast keeps the low eight bits, so 258
// becomes the bytes 0, 0, 1, 2.
std::string be32(uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The CRC-32 that PNG puts at the end of each chunk, worked out bit by bit without a table.
uint32_t crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in for set bits without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum covers the type and the data. An empty
    // IEND thus has length 0 but still a checksum over its four letters.
    return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
}

// A header that claims a huge picture, with a token data chunk.
std::string forgedPng(uint32_t w, uint32_t h) {
    // The explicit lengths matter where the bytes include zeros, since a string built from a bare
    // literal would stop at the first one. The checksums are right, so the picture is not refused
    // for a damaged header.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x63\x00\x01\x00\x00\x05\x00\x01", 10)) + chunk("IEND", "");
}

TEST(ImageDecodeTest, DecodesWhatTheEncoderWritesAndRefusesTheRest) {
    // Red follows x and green follows y, so swapped axes or channels would show. The largest
    // values are 4 * 50 = 200 and 2 * 80 = 160, so nothing wraps in eight bits.
    const std::vector<uint8_t> rgba = rendertest::makePixels(5, 3, [](int x, int y) {
        return Color4B(uint8_t(x * 50), uint8_t(y * 80), 7, uint8_t(255 - x * 10));
    });
    std::string rgbaPng, rgbPng, jpeg;
    ASSERT_TRUE(ImageCodec::encodePng(rgba.data(), 5, 3, true, rgbaPng));
    ASSERT_TRUE(ImageCodec::encodePng(rgba.data(), 5, 3, false, rgbPng));
    ASSERT_TRUE(ImageCodec::encodeJpeg(rgba.data(), 5, 3, 90, jpeg));

    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
        std::string errorPart;
    };
    std::string cut = rgbaPng.substr(0, rgbaPng.size() / 2);
    // The forged header asks for 30000 x 30000 pixels, which at four bytes each would be
    // 3,600,000,000 bytes. The last column is a fragment the error must contain, so each input has
    // to fail for its own reason.
    const std::vector<Case> cases = {
        {"RGBA PNG", rgbaPng, true, ""},
        {"RGB PNG", rgbPng, true, ""},
        {"JPEG", jpeg, true, ""},
        {"forged huge PNG", forgedPng(30000, 30000), false, "too large"},
        {"cut PNG", cut, false, "corrupt PNG"},
        {"cut JPEG", jpeg.substr(0, jpeg.size() / 2), false, "JPEG"},
        {"not a picture", std::string("GIF89a....."), false, "unknown"},
        {"empty", std::string(), false, "no image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        std::string error;
        const bool ok = ImageCodec::decode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), out,
                                           w, h, &error);
        EXPECT_EQ(ok, c.decodes) << error;
        if (!ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            // A refused input has no size or pixels to check.
            continue;
        }
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        // The output has four bytes per pixel for each of the three formats, so inputs without
        // alpha also give 60 bytes.
        ASSERT_EQ(out.size(), 5u * 3u * 4u);
    }

    // Exact round trips where the format keeps the pixels.
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    ASSERT_TRUE(ImageCodec::decodePng(reinterpret_cast<const unsigned char*>(rgbaPng.data()), rgbaPng.size(), out, w,
                                      h));
    EXPECT_EQ(out, rgba);
    ASSERT_TRUE(ImageCodec::decodePng(reinterpret_cast<const unsigned char*>(rgbPng.data()), rgbPng.size(), out, w,
                                      h));
    EXPECT_EQ(out[3], 255) << "no alpha channel reads as opaque";
    // Byte 4 is the red of the second pixel, 1 * 50 = 50. It lands there only if the three-channel
    // input was spread to four bytes per pixel.
    EXPECT_EQ(out[4], rgba[4]);
}

TEST(ImageDecodeTest, ImageDecodesOnDemandAndTakesRawPixels) {
    std::string png = rendertest::pngBytes(3, 2, rendertest::solid(Color4B(1, 2, 3, 4)));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    // Taking the encoded data does not decode it; the pixels appear after decodePixels.
    EXPECT_FALSE(image.hasPixels());
    ASSERT_TRUE(image.decodePixels());
    EXPECT_EQ(image.getPixels().size(), 24u);
    // Byte 2 is the first pixel's blue. It is still 3 although alpha is just 4, so colours are not
    // multiplied by alpha.
    EXPECT_EQ(image.getPixels()[2], 3);

    const std::vector<uint8_t> raw(2 * 2 * 4, 9);
    engine::Image target;
    ASSERT_TRUE(target.initWithRawData(raw.data(), 2, 2));
    // Raw pixels need no decoding, yet the call succeeds and leaves them unchanged, so callers
    // need not know where an image came from.
    EXPECT_TRUE(target.decodePixels());
    EXPECT_EQ(target.getPixels(), raw);
    // A null buffer and a zero width are both refused, even on an image that already holds pixels.
    EXPECT_FALSE(target.initWithRawData(nullptr, 2, 2));
    EXPECT_FALSE(target.initWithRawData(raw.data(), 0, 2));
}

}  // namespace
