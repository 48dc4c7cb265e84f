/*
 * Packs RGBA bytes into premultiplied words and back, one pixel at a time, with whole-picture
 * loops on top. Tint applies only on the way into a surface. Both directions use integer division,
 * so a round trip through partial alpha can shift a channel slightly.
 */
#pragma once
// Conversions between straight-alpha RGBA bytes and cairo's premultiplied
// 32-bit ARGB words (native byte order), with an optional colour tint.

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace pixelformat {

// Red 200 at alpha 128, untinted, gives (200 * 128 + 127) / 255 = 100. Tint leaves alpha alone.
inline uint32_t rgbaToPremultiplied(const uint8_t* p, unsigned tr = 255, unsigned tg = 255, unsigned tb = 255) {
    const unsigned a = p[3];
    // Tint first (a multiply per channel), then premultiply; +127 rounds.
    const unsigned r = (p[0] * tr + 127) / 255;
    const unsigned g = (p[1] * tg + 127) / 255;
    const unsigned b = (p[2] * tb + 127) / 255;
    return (uint32_t(a) << 24) | (uint32_t((r * a + 127) / 255) << 16) | (uint32_t((g * a + 127) / 255) << 8) |
           uint32_t((b * a + 127) / 255);
}

inline void premultipliedToRgba(uint32_t argb, uint8_t* out) {
    const unsigned a = argb >> 24;
    if (a == 255) {
        out[0] = static_cast<uint8_t>(argb >> 16);
        out[1] = static_cast<uint8_t>(argb >> 8);
        out[2] = static_cast<uint8_t>(argb);
        out[3] = 255;
        return;
    }
    // Zero alpha keeps no colour to recover, and this return also keeps the division below from
    // dividing by zero.
    if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // Adding a / 2 rounds to nearest: 100 at alpha 128 gives 25564 / 128 = 199. A channel at or
    // above alpha is pinned to 255, since the quotient could otherwise wrap in the byte cast.
    auto un = [a](unsigned c) { return static_cast<uint8_t>(c >= a ? 255 : (c * 255 + a / 2) / a); };
    out[0] = un((argb >> 16) & 0xFF);
    out[1] = un((argb >> 8) & 0xFF);
    out[2] = un(argb & 0xFF);
    out[3] = static_cast<uint8_t>(a);
}

inline void surfaceToRgba(const unsigned char* data, int stride, int width, int height, std::vector<uint8_t>& out) {
    out.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Rows step by stride, which may include padding, while the output is packed at width * 4
        // bytes.
        const unsigned char* row = data + size_t(y) * size_t(stride);
        uint8_t* dst = out.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t argb;
            std::memcpy(&argb, row + size_t(x) * 4, 4);
            premultipliedToRgba(argb, dst + size_t(x) * 4);
        }
    }
}

// Copies a sub-rectangle (sx, sy, w, h) of an RGBA picture of width srcWidth
// into a surface, tinted.
inline void rgbaToSurface(const uint8_t* rgba, int srcWidth, int sx, int sy, int w, int h, unsigned char* data,
                          int stride, unsigned tr = 255, unsigned tg = 255, unsigned tb = 255) {
    for (int y = 0; y < h; ++y) {
        // The sub-rectangle must lie inside the source picture; offsets are taken from srcWidth
        // without clipping.
        const uint8_t* src = rgba + (size_t(sy + y) * size_t(srcWidth) + size_t(sx)) * 4;
        unsigned char* row = data + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = rgbaToPremultiplied(src + size_t(x) * 4, tr, tg, tb);
            std::memcpy(row + size_t(x) * 4, &argb, 4);
        }
    }
}

inline void rgbaToSurface(const uint8_t* rgba, int width, int height, unsigned char* data, int stride) {
    rgbaToSurface(rgba, width, 0, 0, width, height, data, stride);
}

}  // namespace pixelformat
}  // namespace engine
