#include "engine/render/TextureSurfaces.h"

#include <cairo.h>

#include <algorithm>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/PixelFormat.h"

namespace engine {

namespace {

cairo_surface_t* makeSurface(const Image& image, int x, int y, int w, int h, const Color3B& tint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    pixelformat::rgbaToSurface(image.getPixels().data(), image.getWidth(), x, y, w, h,
                               cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                               tint.r, tint.g, tint.b);
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

TextureSurfaces& TextureSurfaces::getInstance() {
    // Never destroyed: textures may still be released during exit.
    static TextureSurfaces* instance = new TextureSurfaces();
    return *instance;
}

TextureSurfaces::~TextureSurfaces() { clear(); }

void TextureSurfaces::release(Entry& entry) {
    for (auto& region : entry.regions) {
        if (region.second != entry.whole) cairo_surface_destroy(region.second);
    }
    entry.regions.clear();
    if (entry.whole) cairo_surface_destroy(entry.whole);
    entry.whole = nullptr;
}

TextureSurfaces::Entry* TextureSurfaces::entryFor(Texture2D* texture) {
    if (!texture || !texture->isValid()) return nullptr;
    Image* image = texture->getImage();
    if (!image) return nullptr;
    auto it = _entries.find(image);
    if (it == _entries.end()) {
        Entry entry;
        entry.image = image;
        entry.failed = !image->decodePixels() || image->getWidth() <= 0 || image->getHeight() <= 0 ||
                       image->getPixels().size() != size_t(image->getWidth()) * size_t(image->getHeight()) * 4;
        it = _entries.emplace(image, std::move(entry)).first;
    }
    return it->second.failed ? nullptr : &it->second;
}

bool TextureSurfaces::isDrawable(Texture2D* texture) { return entryFor(texture) != nullptr; }

cairo_surface_t* TextureSurfaces::region(Texture2D* texture, int x, int y, int w, int h, const Color3B& tint) {
    Entry* entry = entryFor(texture);
    if (!entry) return nullptr;
    const Image& image = *entry->image;
    const int iw = image.getWidth();
    const int ih = image.getHeight();
    const int x0 = std::max(0, std::min(x, iw));
    const int y0 = std::max(0, std::min(y, ih));
    const int x1 = std::max(x0, std::min(x + std::max(w, 0), iw));
    const int y1 = std::max(y0, std::min(y + std::max(h, 0), ih));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const bool white = tint == Color3B::WHITE;
    const bool whole = x0 == 0 && y0 == 0 && x1 == iw && y1 == ih;
    if (whole && white) {
        if (!entry->whole) entry->whole = makeSurface(image, 0, 0, iw, ih, tint);
        return entry->whole;
    }
    const uint32_t rgb = (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b;
    const auto key = std::make_tuple(x0, y0, x1 - x0, y1 - y0, rgb);
    auto it = entry->regions.find(key);
    if (it != entry->regions.end()) return it->second;
    if (entry->regions.size() >= MAX_REGIONS_PER_IMAGE) {
        for (auto& region : entry->regions) cairo_surface_destroy(region.second);
        entry->regions.clear();
    }
    cairo_surface_t* surface = makeSurface(image, x0, y0, x1 - x0, y1 - y0, tint);
    if (surface) entry->regions.emplace(key, surface);
    return surface;
}

void TextureSurfaces::forget(Image* image) {
    auto it = _entries.find(image);
    if (it == _entries.end()) return;
    release(it->second);
    _entries.erase(it);
}

void TextureSurfaces::purgeUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.image->getReferenceCount() <= 1) {
            release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureSurfaces::clear() {
    for (auto& entry : _entries) release(entry.second);
    _entries.clear();
}

}  // namespace engine
