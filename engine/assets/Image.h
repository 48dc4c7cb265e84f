#pragma once
// An encoded picture (PNG or JPEG) whose format and size are read from its
// header bytes. The encoded bytes are kept; pixels are not decoded yet.
//
// decodePixels() decodes PNG and JPEG when the renderer first needs the
// pixels; a picture that does not decode is logged once per file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPEG };

    // Autoreleased, empty image.
    static Image* create();
    Image();

    // Sniffs the format and reads the size. False on unknown, truncated or
    // corrupt data, or a zero size (logged once per reason); the image stays
    // empty then.
    bool initWithImageData(const unsigned char* data, size_t length);
    // Reads the file through FileUtils (search paths apply). False when it is
    // missing or its bytes are not a picture.
    bool initWithImageFile(const std::string& name);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Format getFormat() const { return _format; }
    // Full path of the file it came from; "" for in-memory data.
    const std::string& getFilePath() const { return _filePath; }
    // The encoded bytes, kept for decoding later.
    const std::string& getEncodedData() const { return _encoded; }

    // RGBA, 8 bits a channel, rows top to bottom, getWidth() * 4 bytes a row.
    // Empty until decodePixels() succeeds.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // A number unique in the process to this image and its current content:
    // new whenever the image is (re)initialised, never reused after the image
    // is gone. Caches of pictures made from it are keyed by it.
    uint64_t getGeneration() const { return _generation; }
    bool hasPixels() const { return !_pixels.empty(); }
    // Fills getPixels() from the encoded bytes (true at once when the pixels
    // are there). False, logged once per file, when they do not decode.
    bool decodePixels();
    // Takes RGBA pixels (straight alpha, top row first) as they are: an image
    // with pixels and no encoded bytes (render targets). False for a null
    // buffer or a bad size.
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    // --- header probing, usable without an Image ---
    static Format detectFormat(const unsigned char* data, size_t length);
    // Reads width and height from a PNG IHDR or a JPEG start-of-frame marker.
    // False (and no output change) on truncated or corrupt data; `error`, when
    // given, names the reason.
    static bool readSize(const unsigned char* data, size_t length, Format format, int& width, int& height,
                         std::string* error = nullptr);

private:
    bool load(const unsigned char* data, size_t length);

    static uint64_t nextGeneration();

    uint64_t _generation = 0;
    Format _format = Format::UNKNOWN;
    int _width = 0;
    int _height = 0;
    std::string _filePath;
    std::string _encoded;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
