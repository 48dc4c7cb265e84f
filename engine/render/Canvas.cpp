/*
 * Owns a cairo image surface with its context, and converts between cairo's premultiplied ARGB and
 * the straight RGBA buffers that pictures use. The constructor either sets up both handles or
 * leaves them null with both sides zero; the methods test those handles and turn into no-ops or
 * empty results. Reads flush cairo's pending drawing first, and writes also mark the surface dirty
 * afterwards. Saving runs from getPixels() through ImageCodec to FileUtils.
 */
#include "engine/render/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelFormat.h"

namespace engine {

Canvas::Canvas(int width, int height) {
    _width = std::max(0, std::min(width, MAX_SIDE));
    _height = std::max(0, std::min(height, MAX_SIDE));
    // One zero side zeroes the other too: 0 x 600 becomes 0 x 0, with no surface or context.
    if (_width == 0 || _height == 0) {
        _width = _height = 0;
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        _width = _height = 0;
        return;
    }
    _surface = surface;
    _cr = cairo_create(surface);
}

Canvas::~Canvas() {
    if (_cr) cairo_destroy(_cr);
    if (_surface) cairo_surface_destroy(_surface);
}

void Canvas::clear(const Color4B& color) {
    if (!_cr) return;
    cairo_save(_cr);
    cairo_reset_clip(_cr);
    // SOURCE replaces the old pixels, so clearing to a transparent colour erases them; the default
    // OVER would leave them showing.
    cairo_set_operator(_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

Color4B Canvas::getPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    uint32_t argb;
    // The row stride may exceed width * 4, so it has to come from cairo. With a stride of 40,
    // pixel (3, 2) starts at byte 2 * 40 + 3 * 4 = 92.
    std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
    uint8_t rgba[4];
    pixelformat::premultipliedToRgba(argb, rgba);
    return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::vector<uint8_t> Canvas::getPixels() const {
    std::vector<uint8_t> out;
    if (!_surface) return out;
    cairo_surface_flush(_surface);
    pixelformat::surfaceToRgba(cairo_image_surface_get_data(_surface), cairo_image_surface_get_stride(_surface),
                               _width, _height, out);
    return out;
}

bool Canvas::setPixels(const std::vector<uint8_t>& rgba) {
    if (!_surface || rgba.size() != size_t(_width) * size_t(_height) * 4) return false;
    cairo_surface_flush(_surface);
    pixelformat::rgbaToSurface(rgba.data(), _width, _height, cairo_image_surface_get_data(_surface),
                               cairo_image_surface_get_stride(_surface));
    // Tells cairo that the pixels changed behind its back; without it, later drawing could use
    // stale cached contents.
    cairo_surface_mark_dirty(_surface);
    return true;
}

bool Canvas::encodePng(std::string& out, bool withAlpha) const {
    std::vector<uint8_t> pixels = getPixels();
    if (pixels.empty()) return false;
    return ImageCodec::encodePng(pixels.data(), _width, _height, withAlpha, out);
}

bool Canvas::saveToFile(const std::string& fullPath, bool withAlpha) const {
    std::vector<uint8_t> pixels = getPixels();
    // getPixels() returns an empty buffer for an invalid canvas, which ends the save before a file
    // is touched.
    if (pixels.empty() || fullPath.empty()) return false;
    std::string bytes;
    const bool encoded = ImageCodec::isJpegName(fullPath)
                             ? ImageCodec::encodeJpeg(pixels.data(), _width, _height, 90, bytes)
                             : ImageCodec::encodePng(pixels.data(), _width, _height, withAlpha, bytes);
    return encoded && FileUtils::getInstance()->writeDataToFile(bytes, fullPath);
}

}  // namespace engine
