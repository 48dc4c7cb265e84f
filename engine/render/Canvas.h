#pragma once
// A software drawing surface (cairo, 32-bit premultiplied ARGB) that the
// renderer draws node trees onto. Design points map 1:1 to pixels; y grows
// upwards from the bottom-left corner as in the scene, while getPixel() and
// the pixel buffers count rows from the top, as image files do.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Canvas {
public:
    // Sides are clamped to 0..MAX_SIDE; a canvas with a zero side is invalid
    // (drawing on it does nothing).
    static constexpr int MAX_SIDE = 8192;

    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool isValid() const { return _cr != nullptr; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    // Fills every pixel with the colour (alpha included).
    void clear(const Color4B& color);
    // Straight-alpha colour of a pixel, row y counted from the top;
    // transparent black outside the canvas.
    Color4B getPixel(int x, int y) const;
    // RGBA, straight alpha, rows top to bottom.
    std::vector<uint8_t> getPixels() const;
    // Copies RGBA pixels (straight alpha, top row first) of the canvas's size.
    bool setPixels(const std::vector<uint8_t>& rgba);

    // PNG (or JPEG for .jpg/.jpeg names) at a full path; parent folders are
    // created. withAlpha false drops the alpha channel (PNG as RGB).
    bool saveToFile(const std::string& fullPath, bool withAlpha = true) const;
    bool encodePng(std::string& out, bool withAlpha = true) const;

    // For the renderer.
    cairo_t* context() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }

private:
    int _width = 0;
    int _height = 0;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

}  // namespace engine
