/*
 * Converts PNG and JPEG bytes to RGBA buffers and back, using libpng's simplified API and libjpeg.
 * decode() picks a decoder from the leading bytes, and each decoder checks the size in the header
 * before it allocates pixels. Decoders work in a local buffer and hand it over on success, so a
 * failure leaves the caller's pixels and size as they were. The JPEG work sits in two helpers that
 * turn libjpeg's jump-based errors into result codes, which the public methods translate into a
 * bool and, for decoding, a message.
 */
#include "engine/render/ImageCodec.h"

#include <png.h>
#include <setjmp.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace engine {

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Divides instead of multiplying so that huge sides cannot overflow. With height 4096 the limit
// for width is 16777216 / 4096 = 4096. The zero test comes first and also guards the division.
bool sizeAllowed(size_t width, size_t height) {
    return width > 0 && height > 0 && width <= ImageCodec::MAX_PIXELS / height;
}

// --- JPEG error handling: libjpeg reports fatal errors through error_exit,
// which must not return; we jump back to the decode call. Only C objects live
// between the setjmp and the jump.
struct JpegError {
    // Has to stay the first member: libjpeg hands back a pointer to this manager, and the
    // callbacks cast it to the enclosing JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void jpegErrorExit(j_common_ptr cinfo) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void jpegEmitMessage(j_common_ptr cinfo, int level) {
    // Level -1 is a warning; a cut file is the one worth refusing (the
    // library would fill the rest with grey).
    if (level < 0) {
        JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
        // Only recorded here, because the library carries on after a warning; runJpegDecode()
        // looks at the flag once the picture is finished.
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
        cinfo->err->num_warnings++;
    }
}

struct JpegOut {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// Decodes into `rgba`; returns 0 on success, 1 on a library error, 2 on a
// refused size, 3 on a cut file, 4 on an unsupported colour space.
int runJpegDecode(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width, int& height,
                  JpegError& err) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmitMessage;
    err.truncated = false;
    err.message[0] = '\0';
    // Reached a second time through the longjmp in jpegErrorExit(). It must be set before the
    // first libjpeg call that can fail, and after the error manager is installed. The pixel vector
    // belongs to the caller, so the jump skips no destructor of it.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 1;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    if (cmyk) {
        // libjpeg turns YCCK into CMYK itself but does not go from CMYK to RGB, so the loop after
        // the scanlines does that step.
        cinfo.out_color_space = JCS_CMYK;
    } else if (cinfo.num_components == 1 || cinfo.num_components == 3) {
        // An extension of libjpeg-turbo: grey and three-channel pictures come out as four bytes a
        // pixel, with the fourth set to 255.
        cinfo.out_color_space = JCS_EXT_RGBA;
    } else {
        jpeg_destroy_decompress(&cinfo);
        return 4;
    }
    if (!sizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    jpeg_start_decompress(&cinfo);
    const size_t w = cinfo.output_width;
    const size_t h = cinfo.output_height;
    // Both output formats requested above have four components. The row arithmetic and the buffer
    // size below depend on that, so it is confirmed before the allocation.
    if (!sizeAllowed(w, h) || cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    rgba.assign(w * h * 4, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgba.data() + size_t(cinfo.output_scanline) * w * 4;
        // May deliver fewer rows than asked for, so the loop follows output_scanline, which the
        // library advances, and not a counter of its own.
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (cmyk) {
        // Adobe writes CMYK inverted, which is what nearly every file holds.
        const bool inverted = cinfo.saw_Adobe_marker;
        for (size_t i = 0; i < w * h; ++i) {
            uint8_t* p = rgba.data() + i * 4;
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            // Here the values count light, not ink: 255 means no ink. Full c with k at 128 gives
            // 255 * 128 / 255 = 128, a mid tone, while k at 0 gives black whatever the other
            // channels hold.
            p[0] = static_cast<uint8_t>(c * k / 255);
            p[1] = static_cast<uint8_t>(m * k / 255);
            p[2] = static_cast<uint8_t>(y * k / 255);
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Tested after the decompressor is destroyed, so a cut file takes the same cleanup path as a
    // good one. The size outputs are not set in that case.
    if (err.truncated) return 3;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return 0;
}

int runJpegEncode(const uint8_t* rgba, int width, int height, int quality, JpegOut& out, JpegError& err) {
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return 1;
    }
    jpeg_create_compress(&cinfo);
    // The library allocates the buffer and stores its address and size in `out`; the caller has to
    // free it.
    jpeg_mem_dest(&cinfo, &out.buffer, &out.size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // Four input bytes a pixel, with the fourth skipped by the encoder. These fields must be set
    // before jpeg_set_defaults(), which reads the input colour space to choose the JPEG one.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + size_t(cinfo.next_scanline) * size_t(width) * 4);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 0;
}

}  // namespace

bool ImageCodec::decode(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                        int& height, std::string* error) {
    if (!data || length < 4) return fail(error, "no image data");
    // The full eight-byte PNG signature is compared, so shorter data is not tested as PNG. The
    // JPEG test below needs three bytes, which the length check above already covers.
    if (length >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return decodePng(data, length, rgba, width, height, error);
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data, length, rgba, width, height, error);
    return fail(error, "unknown image format");
}

bool ImageCodec::decodePng(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                           int& height, std::string* error) {
    if (!data || length == 0) return fail(error, "no image data");
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        std::string reason = std::string("corrupt PNG (") + image.message + ")";
        png_image_free(&image);
        return fail(error, reason);
    }
    if (!sizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return fail(error, "PNG too large to decode");
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the byte count from it. Asking for RGBA
    // makes libpng convert palette, grey and 16-bit pictures to 8-bit channels, with opaque alpha
    // where the file has none.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::string reason = std::string("corrupt PNG (") + image.message + ")";
        png_image_free(&image);
        return fail(error, reason);
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.swap(pixels);
    png_image_free(&image);
    return true;
}

bool ImageCodec::decodeJpeg(const unsigned char* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                            int& height, std::string* error) {
    if (!data || length == 0) return fail(error, "no image data");
    JpegError err;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    const int result = runJpegDecode(data, length, pixels, w, h, err);
    switch (result) {
        case 0:
            rgba.swap(pixels);
            width = w;
            height = h;
            return true;
        case 2: return fail(error, "JPEG too large to decode");
        case 3: return fail(error, "truncated JPEG data");
        case 4: return fail(error, "unsupported JPEG colour space");
        default: return fail(error, std::string("corrupt JPEG (") + err.message + ")");
    }
}

bool ImageCodec::encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::string& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || !sizeAllowed(size_t(width), size_t(height))) return false;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> rgb;
    const void* source = rgba;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!withAlpha) {
        rgb.resize(count * 3);
        // Copies the first three bytes of each pixel: pixel 2 goes from bytes 8..10 of the source
        // to bytes 6..8 of the packed RGB.
        for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], rgba + i * 4, 3);
        source = rgb.data();
    }
    png_alloc_size_t size = 0;
    // A first pass without a destination that just finds the encoded size; the second pass then
    // writes into a string of that length. A row stride of 0 means tightly packed rows in both.
    if (!png_image_write_get_memory_size(image, size, 0, source, 0, nullptr) || size == 0) {
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, &out[0], &size, 0, source, 0, nullptr)) {
        png_image_free(&image);
        out.clear();
        return false;
    }
    // The write stores the number of bytes it produced in `size`, so the string is cut to exactly
    // that.
    out.resize(size);
    return true;
}

bool ImageCodec::encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::string& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || !sizeAllowed(size_t(width), size_t(height))) return false;
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    JpegError err;
    JpegOut buffer;
    const int result = runJpegEncode(rgba, width, height, quality, buffer, err);
    if (result == 0 && buffer.buffer) out.assign(reinterpret_cast<const char*>(buffer.buffer), buffer.size);
    // The buffer comes from malloc inside libjpeg, hence free() and not delete. The bytes have
    // been copied into `out` by then, and a null pointer is fine here.
    std::free(buffer.buffer);
    return result == 0 && !out.empty();
}

bool ImageCodec::isJpegName(const std::string& path) {
    auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        if (path.size() < n) return false;
        for (size_t i = 0; i < n; ++i) {
            char c = path[path.size() - n + i];
            // Lowers ASCII letters by hand, so the result does not depend on the locale: "A.JPG"
            // matches ".jpg".
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != suffix[i]) return false;
        }
        return true;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

}  // namespace engine
