#pragma once
// Cairo surfaces of texture pictures, kept between frames.
//
// An entry retains its Image, so the pointer it is keyed by stays unique; an
// entry whose image nobody else holds any more is dropped by purgeUnused()
// (the renderer calls it after each frame). A picture that does not decode is
// remembered as failed, so it is decoded (and logged) once. Regions of a
// picture (atlas frames) and tinted copies are cached per entry, a bounded
// number each. Main thread only.

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Image;
class Texture2D;

class TextureSurfaces {
public:
    static TextureSurfaces& getInstance();
    ~TextureSurfaces();

    // The region (x, y, w, h in texture pixels, clamped to the picture) tinted
    // by the colour; owned by the cache and valid until the next purge.
    // nullptr when the texture has no picture that decodes, or the region is
    // empty.
    cairo_surface_t* region(Texture2D* texture, int x, int y, int w, int h, const Color3B& tint);
    // Whether the texture has a picture that decodes (decoding it now).
    bool isDrawable(Texture2D* texture);

    // The image's pixels changed (render targets): its surfaces are rebuilt.
    void forget(Image* image);
    void purgeUnused();
    void clear();
    size_t size() const { return _entries.size(); }

private:
    static constexpr size_t MAX_REGIONS_PER_IMAGE = 64;

    struct Entry {
        RefPtr<Image> image;
        cairo_surface_t* whole = nullptr;
        bool failed = false;
        // (x, y, w, h, rgb) -> surface.
        std::map<std::tuple<int, int, int, int, uint32_t>, cairo_surface_t*> regions;
    };
    TextureSurfaces() = default;
    Entry* entryFor(Texture2D* texture);
    static void release(Entry& entry);

    std::map<Image*, Entry> _entries;
};

}  // namespace engine
