/*
 * Checks that picture headers are read correctly and that damaged PNG and JPEG data is refused.
 * The pictures are built in memory by helper functions, and one fixed PNG verifies the PNG helper
 * first. Valid data must give format and size without decoding pixels, while bad data must leave
 * the image empty. The corrupt cases change one place in a valid picture, found by its byte
 * offset, or assemble a short broken one. The last test goes through real files and the shared
 * file lookup and log, which it resets itself because there is no fixture.
 */
#include "engine/assets/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ImageBytes.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "support/TempDir.h"

using engine::Image;
using namespace assettest;

namespace {

// The pointer refers to the string's own storage, so the string has to outlive its use and stay
// unchanged.
const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The well-known 1x1 RGBA PNG, byte for byte: checks the test's own builder.
const unsigned char kOnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
    0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(ImageTest, KnownPngMatchesBuilderAndReads) {
    std::string known(reinterpret_cast<const char*>(kOnePixelPng), sizeof kOnePixelPng);
    // The first 33 bytes are the 8-byte signature and the 25-byte IHDR chunk: 4 length, 4 type, 13
    // data, 4 checksum. The compressed data after them may differ between encoders, so it is not
    // compared.
    EXPECT_EQ(known.substr(0, 33), makePng(1, 1).substr(0, 33));
    Image image;
    ASSERT_TRUE(image.initWithImageData(kOnePixelPng, sizeof kOnePixelPng));
    EXPECT_EQ(image.getFormat(), Image::Format::PNG);
    EXPECT_EQ(image.getWidth(), 1);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getEncodedData(), known);
    // Pixels come on demand: one transparent pixel.
    EXPECT_FALSE(image.hasPixels());
    EXPECT_TRUE(image.decodePixels());
    // One pixel with four channels of one byte each gives 4 bytes.
    EXPECT_EQ(image.getPixels(), std::vector<uint8_t>(4, 0));
}

struct SizeCase {
    const char* what;
    std::string data;
    Image::Format format;
    int width;
    int height;
};

TEST(ImageTest, SizesFromHeaders) {
    // The sizes reach for the limits: 32768 is accepted for a PNG, while 40000 is refused in the
    // corrupt cases, and 65535 is the largest value a JPEG's 16-bit size field can hold.
    const std::vector<SizeCase> cases = {
        {"png rgba", makePng(300, 200), Image::Format::PNG, 300, 200},
        {"png palette", makePng(7, 4096, 4, 3), Image::Format::PNG, 7, 4096},
        {"png grey 16", makePng(32768, 1, 16, 0), Image::Format::PNG, 32768, 1},
        {"jpeg baseline", makeJpeg(640, 480), Image::Format::JPEG, 640, 480},
        {"jpeg progressive", makeJpeg(1, 65535, 0xC2), Image::Format::JPEG, 1, 65535},
        {"jpeg extended", makeJpeg(1280, 720, 0xC1), Image::Format::JPEG, 1280, 720},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Image::detectFormat(bytes(c.data), c.data.size()), c.format);
        Image image;
        ASSERT_TRUE(image.initWithImageData(bytes(c.data), c.data.size()));
        EXPECT_EQ(image.getFormat(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    }
}

// Overwrites as many bytes as the replacement has, so the total size and later offsets stay the
// same. The string is taken by value, which leaves the caller's picture intact for the next case.
std::string replaced(std::string s, size_t at, const std::string& with) {
    s.replace(at, with.size(), with);
    return s;
}

TEST(ImageTest, CorruptDataIsRejected) {
    const std::string png = makePng(10, 10);
    const std::string jpeg = makeJpeg(10, 10);
    // The match is the frame marker FF C0 and its length 00 11. Counted from here, the length is
    // at +2, the precision at +4 and the height at +5, which the cases below use.
    const size_t sof = jpeg.find(std::string("\xFF\xC0\x00\x11", 4), 31);  // past the look-alike in APP1
    ASSERT_NE(sof, std::string::npos);
    const size_t sos = jpeg.find(std::string("\xFF\xDA", 2));
    // Signature, the valid IHDR taken from offset 8, then IEND. The chunks themselves are well
    // formed, so the missing image data is the reason to refuse.
    std::string noIdat = std::string("\x89PNG\r\n\x1a\n", 8) + png.substr(8, 25) + pngChunk("IEND", "");

    // PNG offsets: the IHDR checksum starts at 8 + 4 + 4 + 13 = 29, the next chunk's length at 33,
    // and the closing IEND chunk is the last 12 bytes. For JPEG, offset 4 is the first segment's
    // length, after two 2-byte markers. A length counts its own two bytes, so 1 is impossible, and
    // 0x4000 = 16384 runs far past a 10-byte string. A frame length of 6 has no room for the
    // width, which ends at byte 7.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"gif", "GIF89a\x01\x00\x01\x00\x80\x00\x00"},
        {"png signature only", png.substr(0, 8)},
        {"png cut in IHDR", png.substr(0, 24)},
        {"png ihdr checksum", replaced(png, 29, std::string(4, '\0'))},
        {"png zero width", makePng(0, 5)},
        {"png too large", makePng(40000, 1)},
        {"png bad colour type", makePng(4, 4, 8, 5)},
        {"png bad depth", makePng(4, 4, 4, 6)},
        {"png huge chunk length", replaced(png, 33, "\x7f\xff\xff\xff")},
        {"png without image data", noIdat},
        {"png without IEND", png.substr(0, png.size() - 12)},
        {"jpeg soi only", "\xFF\xD8"},
        {"jpeg segment past end", std::string("\xFF\xD8\xFF\xE0\x40\x00JFIF", 10)},
        {"jpeg segment length 1", replaced(jpeg, 4, std::string("\x00\x01", 2))},
        {"jpeg zero height", replaced(jpeg, sof + 5, std::string("\x00\x00", 2))},
        {"jpeg frame too short", replaced(jpeg, sof + 2, std::string("\x00\x06", 2))},
        {"jpeg scan before frame", jpeg.substr(0, sof) + jpeg.substr(sos)},
        {"jpeg end before frame", jpeg.substr(0, 2) + std::string("\xFF\xD9", 2)},
        {"jpeg without end marker", jpeg.substr(0, jpeg.size() - 2)},
        {"jpeg garbage between segments", replaced(jpeg, sof, "\x12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes(c.second), c.second.size()));
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(image.getHeight(), 0);
        EXPECT_EQ(image.getFormat(), Image::Format::UNKNOWN);
        EXPECT_TRUE(image.getEncodedData().empty());
    }
    Image image;
    // A null pointer has to be refused even though the size claims 100 bytes.
    EXPECT_FALSE(image.initWithImageData(nullptr, 100));
}

// Every cut of a valid file fails cleanly (AddressSanitizer watches the reads:
// each prefix is copied to a buffer of exactly its size).
TEST(ImageTest, EveryTruncationIsRejected) {
    struct Whole {
        std::string data;
        int width, height;
    };
    for (const Whole& c :
         {Whole{makePng(3, 5), 3, 5}, Whole{makeJpeg(3, 5), 3, 5}, Whole{makeJpeg(9, 2, 0xC2), 9, 2}}) {
        const std::string& full = c.data;
        for (size_t n = 0; n < full.size(); ++n) {
            std::vector<unsigned char> cut(full.begin(), full.begin() + static_cast<long>(n));
            // The -1 shows whether a failed read wrote to the output: it has to stay untouched.
            int w = -1, h = -1;
            Image::Format f = Image::detectFormat(cut.data(), cut.size());
            EXPECT_FALSE(Image::readSize(cut.data(), cut.size(), f, w, h)) << "prefix " << n;
            EXPECT_EQ(w, -1);
        }
        // The uncut data must succeed, which proves that the failures above come from the cut.
        std::vector<unsigned char> whole(full.begin(), full.end());
        int w = 0, h = 0;
        EXPECT_TRUE(Image::readSize(whole.data(), whole.size(),
                                    Image::detectFormat(whole.data(), whole.size()), w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST(ImageTest, FromFileAndRejectionLoggedOnce) {
    testsupport::TempDir dir;
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    fu->resetForTests();
    fu->setResourceRoot(dir.path());
    dir.write("pics/a.jpg", makeJpeg(12, 34));
    dir.write("pics/bad.png", "not a picture at all");
    engine::LogSink::getInstance().clear();

    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile("pics/a.jpg"));
    EXPECT_EQ(image->getWidth(), 12);
    EXPECT_EQ(image->getHeight(), 34);
    EXPECT_EQ(image->getFilePath(), dir.path() + "/pics/a.jpg");

    // The same image object held a valid 12 x 34 picture until now, so the zero width below shows
    // that a failed load clears the old state.
    EXPECT_FALSE(image->initWithImageFile("pics/bad.png"));
    EXPECT_FALSE(image->initWithImageFile("pics/bad.png"));
    EXPECT_EQ(image->getWidth(), 0);
    // Two failed loads of the same file leave one log line.
    EXPECT_EQ(engine::LogSink::getInstance().count("bad.png"), 1u);
    EXPECT_FALSE(image->initWithImageFile("pics/none.png"));
    // The image came from create() and is not released by hand, so the pool is drained here, after
    // its last use.
    engine::AutoreleasePool::getInstance().clear();
    fu->resetForTests();
}

}  // namespace
