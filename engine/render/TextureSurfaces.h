#pragma once
// Cairo surfaces of pictures, kept between frames (internal to engine/render).
//
// Decoded pictures: an entry per image, keyed by the image's generation (never
// by its address, which a later image may reuse) and retaining the image; an
// entry whose image nobody else holds any more is dropped by purgeUnused()
// (the renderer calls it after each frame), with every surface made from it.
// A picture that does not decode is remembered as failed, so it is decoded
// (and logged) once.
//
// Surfaces: regions of pictures (atlas frames, tinted or not) and copies the
// painters make (pictures already turned and scaled, nine-slices, labels), all
// bounded together by a budget in bytes; the least recently used go first.
// Each surface has one pattern (no extension, so painting it covers only the
// surface) that painters reuse. Main thread only.

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace engine {

class Image;
class Texture2D;

// A cached surface as handed out: it holds its own references, so it stays
// valid while held whatever the cache drops meanwhile.
class CachedSurface {
public:
    CachedSurface() = default;
    // Takes new references to both.
    CachedSurface(cairo_surface_t* surface, cairo_pattern_t* pattern, int originX, int originY);
    ~CachedSurface();
    CachedSurface(const CachedSurface& other);
    CachedSurface& operator=(const CachedSurface& other);
    CachedSurface(CachedSurface&& other) noexcept;
    CachedSurface& operator=(CachedSurface&& other) noexcept;

    explicit operator bool() const { return _surface != nullptr; }
    cairo_surface_t* surface() const { return _surface; }
    cairo_pattern_t* pattern() const { return _pattern; }
    int width() const;
    int height() const;
    // Regions: where the (clamped) region starts in the picture. Copies: the
    // pixel of the copy where the drawn thing's local origin lies.
    int originX() const { return _originX; }
    int originY() const { return _originY; }

private:
    void drop();

    cairo_surface_t* _surface = nullptr;
    cairo_pattern_t* _pattern = nullptr;
    int _originX = 0;
    int _originY = 0;
};

class TextureSurfaces {
public:
    static constexpr size_t DEFAULT_BUDGET = size_t(48) << 20;

    static TextureSurfaces& getInstance();
    ~TextureSurfaces();

    // The region (x, y, w, h in texture pixels) clamped to the picture, tinted
    // by the colour; originX/Y say where the clamped region starts. Empty when
    // the texture has no picture that decodes, or the clamped region is empty.
    CachedSurface region(Texture2D* texture, int x, int y, int w, int h, const Color3B& tint);
    // Whether the texture has a picture that decodes (decoding it now).
    bool isDrawable(Texture2D* texture);
    // The generation of the texture's picture when it decodes, else 0.
    uint64_t generationOf(Texture2D* texture);

    // Copies made by painters, under keys of their own. A copy of a picture
    // names the picture's generation as its owner (0 for none), so it goes
    // with the picture.
    CachedSurface findCopy(const std::string& key);
    // True once a key has been asked for before: a copy pays off from the
    // second use (a picture animated in scale or angle would make one copy a
    // frame otherwise).
    bool askedBefore(const std::string& key);
    // Takes over the surface; empty when it does not fit the budget at all.
    CachedSurface addCopy(const std::string& key, uint64_t owner, cairo_surface_t* surface, int originX,
                          int originY);

    // The image's pixels changed (render targets): its surfaces are rebuilt.
    void forget(Image* image);
    void purgeUnused();
    void clear();

    void setBudget(size_t bytes);
    size_t getBudget() const { return _budget; }
    // Bytes of every surface held (regions and copies).
    size_t getBytes() const { return _bytes; }
    size_t getSurfaceCount() const { return _items.size(); }
    // Pictures with an entry.
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        RefPtr<Image> image;
        bool failed = false;
    };
    struct Item {
        std::string key;
        uint64_t owner = 0;
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
        size_t bytes = 0;
        int originX = 0;
        int originY = 0;
    };
    using Items = std::list<Item>;

    TextureSurfaces() = default;
    Entry* entryFor(Texture2D* texture, uint64_t* generation = nullptr);
    CachedSurface find(const std::string& key);
    CachedSurface insert(const std::string& key, uint64_t owner, cairo_surface_t* surface, int originX,
                         int originY);
    void erase(Items::iterator it);
    void dropOwner(uint64_t owner);
    void dropEntry(uint64_t generation);
    void trim();

    std::unordered_map<uint64_t, Entry> _entries;
    std::unordered_map<const Image*, uint64_t> _generationOf;
    Items _items;  // most recently used first
    std::unordered_map<std::string, Items::iterator> _byKey;
    std::unordered_set<std::string> _asked;
    size_t _budget = DEFAULT_BUDGET;
    size_t _bytes = 0;
};

}  // namespace engine
