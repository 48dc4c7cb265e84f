/*
 * Turns decoded pictures into Cairo surfaces and keeps them for reuse, together with surfaces
 * handed in by painters. A region request gets the picture's entry from entryFor, looks its key up
 * among the kept surfaces, and converts pixels only on a miss. The recency list, the key index and
 * the byte total must change together, which insert and erase see to. Surfaces are tied to their
 * picture by generation number, so dropping an entry also removes what was made from it. Results
 * hold their own Cairo references and therefore outlast eviction.
 */
#include "engine/render/TextureSurfaces.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/PixelFormat.h"

namespace engine {

namespace {

// Keys asked for once are forgotten in bulk past this many.
constexpr size_t kMaxAsked = 8192;

// The rectangle must already lie inside the image, since nothing is clamped here. The caller owns
// the one reference returned; null means Cairo could not create the surface.
cairo_surface_t* makeSurface(const Image& image, int x, int y, int w, int h, const Color3B& tint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixel memory is written directly and a mark_dirty
    // afterwards, otherwise it may go on using stale content.
    cairo_surface_flush(surface);
    pixelformat::rgbaToSurface(image.getPixels().data(), image.getWidth(), x, y, w, h,
                               cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                               tint.r, tint.g, tint.b);
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Appends the raw bytes, so each field has a fixed width and neighbours cannot run together: as
// text, 1 then 12 and 11 then 2 would both give "112". Use it only for plain values without
// padding.
template <typename T>
void append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// --- CachedSurface ---

CachedSurface::CachedSurface(cairo_surface_t* surface, cairo_pattern_t* pattern, int originX, int originY)
    : _surface(surface ? cairo_surface_reference(surface) : nullptr),
      _pattern(pattern ? cairo_pattern_reference(pattern) : nullptr),
      _originX(originX),
      _originY(originY) {}

CachedSurface::~CachedSurface() { drop(); }

CachedSurface::CachedSurface(const CachedSurface& other)
    : CachedSurface(other._surface, other._pattern, other._originX, other._originY) {}

CachedSurface& CachedSurface::operator=(const CachedSurface& other) {
    if (this != &other) {
        // The copy takes its references before the move drops the old ones.
        CachedSurface copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CachedSurface::CachedSurface(CachedSurface&& other) noexcept
    : _surface(other._surface), _pattern(other._pattern), _originX(other._originX), _originY(other._originY) {
    other._surface = nullptr;
    other._pattern = nullptr;
}

CachedSurface& CachedSurface::operator=(CachedSurface&& other) noexcept {
    // Without this check a self-move would drop the very references it is about to take over.
    if (this != &other) {
        drop();
        _surface = other._surface;
        _pattern = other._pattern;
        _originX = other._originX;
        _originY = other._originY;
        other._surface = nullptr;
        other._pattern = nullptr;
    }
    return *this;
}

void CachedSurface::drop() {
    if (_pattern) cairo_pattern_destroy(_pattern);
    if (_surface) cairo_surface_destroy(_surface);
    _pattern = nullptr;
    _surface = nullptr;
}

int CachedSurface::width() const { return _surface ? cairo_image_surface_get_width(_surface) : 0; }
int CachedSurface::height() const { return _surface ? cairo_image_surface_get_height(_surface) : 0; }

// --- TextureSurfaces ---

TextureSurfaces& TextureSurfaces::getInstance() {
    // Never destroyed: textures may still be released during exit.
    static TextureSurfaces* instance = new TextureSurfaces();
    return *instance;
}

TextureSurfaces::~TextureSurfaces() { clear(); }

// Finds or creates the entry for the texture's current picture. The generation is written even
// when the picture failed to decode, although the result is then null.
TextureSurfaces::Entry* TextureSurfaces::entryFor(Texture2D* texture, uint64_t* generation) {
    if (!texture || !texture->isValid()) return nullptr;
    Image* image = texture->getImage();
    if (!image) return nullptr;
    const uint64_t gen = image->getGeneration();
    auto it = _entries.find(gen);
    if (it == _entries.end()) {
        // The same image under an older generation: its content changed.
        auto old = _generationOf.find(image);
        if (old != _generationOf.end()) dropEntry(old->second);
        Entry entry;
        entry.image = image;
        // Decoding comes first because the sizes are checked after it. The byte count must match
        // exactly, for example 400 for a 10 by 10 picture, since makeSurface reads the pixels
        // relying on it.
        entry.failed = !image->decodePixels() || image->getWidth() <= 0 || image->getHeight() <= 0 ||
                       image->getPixels().size() != size_t(image->getWidth()) * size_t(image->getHeight()) * 4;
        // Decoding does not change the generation; read it again all the same.
        it = _entries.emplace(image->getGeneration(), std::move(entry)).first;
        _generationOf[image] = it->first;
    }
    if (generation) *generation = it->first;
    return it->second.failed ? nullptr : &it->second;
}

bool TextureSurfaces::isDrawable(Texture2D* texture) { return entryFor(texture) != nullptr; }

uint64_t TextureSurfaces::generationOf(Texture2D* texture) {
    uint64_t gen = 0;
    return entryFor(texture, &gen) ? gen : 0;
}

CachedSurface TextureSurfaces::region(Texture2D* texture, int x, int y, int w, int h, const Color3B& tint) {
    uint64_t gen = 0;
    Entry* entry = entryFor(texture, &gen);
    if (!entry) return CachedSurface();
    const Image& image = *entry->image;
    const int iw = image.getWidth();
    const int ih = image.getHeight();
    // Both edges are clamped, not the size: in a picture 64 wide, x = 60 with w = 10 gives x0 = 60
    // and x1 = 64, so 4 columns remain. A negative size counts as zero and ends as an empty
    // region.
    const int x0 = std::max(0, std::min(x, iw));
    const int y0 = std::max(0, std::min(y, ih));
    const int x1 = std::max(x0, std::min(x + std::max(w, 0), iw));
    const int y1 = std::max(y0, std::min(y + std::max(h, 0), ih));
    if (x1 <= x0 || y1 <= y0) return CachedSurface();
    // The key uses the clamped edges, so requests that differ only outside the picture share one
    // surface. The generation in it keeps changed content from matching old surfaces.
    std::string key = "region";
    append(key, gen);
    append(key, x0);
    append(key, y0);
    append(key, x1);
    append(key, y1);
    // One byte per channel: a tint of (255, 128, 0) packs to 0xFF8000.
    const uint32_t rgb = (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b;
    append(key, rgb);
    CachedSurface found = find(key);
    if (found) return found;
    cairo_surface_t* surface = makeSurface(image, x0, y0, x1 - x0, y1 - y0, tint);
    if (!surface) return CachedSurface();
    CachedSurface added = insert(key, gen, surface, x0, y0);
    if (added) return added;
    // Larger than the whole budget: used once, not kept.
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // This object takes its own references, so the two local ones are released right after.
    CachedSurface once(surface, pattern, x0, y0);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    return once;
}

CachedSurface TextureSurfaces::findCopy(const std::string& key) { return find(key); }

// The first call for a key records it and returns false, the next returns true. After a bulk
// clear, a key counts as new again.
bool TextureSurfaces::askedBefore(const std::string& key) {
    if (_asked.size() >= kMaxAsked) _asked.clear();
    return !_asked.insert(key).second;
}

CachedSurface TextureSurfaces::addCopy(const std::string& key, uint64_t owner, cairo_surface_t* surface,
                                       int originX, int originY) {
    // Once the copy is later evicted, its key has to be asked for twice again before it counts as
    // asked before.
    _asked.erase(key);
    CachedSurface added = insert(key, owner, surface, originX, originY);
    if (!added) cairo_surface_destroy(surface);
    return added;
}

CachedSurface TextureSurfaces::find(const std::string& key) {
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return CachedSurface();
    // Splicing moves the node to the front without invalidating iterators, so the one stored in
    // _byKey stays good.
    _items.splice(_items.begin(), _items, it->second);
    const Item& item = *it->second;
    return CachedSurface(item.surface, item.pattern, item.originX, item.originY);
}

// On success the cache takes over the caller's reference to the surface. An empty result means the
// surface exceeds the whole budget and the caller still owns it.
CachedSurface TextureSurfaces::insert(const std::string& key, uint64_t owner, cairo_surface_t* surface, int originX,
                                      int originY) {
    const size_t bytes =
        size_t(cairo_image_surface_get_stride(surface)) * size_t(cairo_image_surface_get_height(surface));
    if (bytes > _budget) return CachedSurface();
    auto existing = _byKey.find(key);
    // An older surface under the same key goes first, so its bytes are subtracted and no orphan
    // stays in the list.
    if (existing != _byKey.end()) erase(existing->second);
    Item item;
    item.key = key;
    item.owner = owner;
    item.surface = surface;
    item.pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_extend(item.pattern, CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(item.pattern, CAIRO_FILTER_NEAREST);
    item.bytes = bytes;
    item.originX = originX;
    item.originY = originY;
    _items.push_front(std::move(item));
    _byKey[key] = _items.begin();
    _bytes += bytes;
    const Item& front = _items.front();
    CachedSurface out(front.surface, front.pattern, originX, originY);
    // Trimming works from the back, and the new item alone fits the budget, so it survives. With
    // 48 MiB, twelve surfaces of 1024 by 1024 at 4 bytes a pixel fit; a thirteenth pushes out the
    // least recently used.
    trim();
    return out;
}

void TextureSurfaces::erase(Items::iterator it) {
    _bytes -= it->bytes;
    cairo_pattern_destroy(it->pattern);
    cairo_surface_destroy(it->surface);
    // The key lives inside the list item, so the index entry must go before the item does.
    _byKey.erase(it->key);
    _items.erase(it);
}

void TextureSurfaces::trim() {
    while (_bytes > _budget && !_items.empty()) erase(std::prev(_items.end()));
}

void TextureSurfaces::dropOwner(uint64_t owner) {
    for (auto it = _items.begin(); it != _items.end();) {
        // Erasing invalidates only the erased item's iterator, so the next one is fetched
        // beforehand.
        auto next = std::next(it);
        if (it->owner == owner) erase(it);
        it = next;
    }
}

void TextureSurfaces::dropEntry(uint64_t generation) {
    auto it = _entries.find(generation);
    if (it == _entries.end()) return;
    dropOwner(generation);
    // The entry may hold the last reference to the image, so its address is used before the entry
    // is erased. The mapping is removed only if it still names this generation.
    auto byImage = _generationOf.find(it->second.image.get());
    if (byImage != _generationOf.end() && byImage->second == generation) _generationOf.erase(byImage);
    _entries.erase(it);
}

// Looks up the generation recorded for this address, not the image's current one, which may
// already have moved on. An image without an entry is ignored.
void TextureSurfaces::forget(Image* image) {
    auto it = _generationOf.find(image);
    if (it != _generationOf.end()) dropEntry(it->second);
}

void TextureSurfaces::purgeUnused() {
    std::vector<uint64_t> unused;
    for (const auto& entry : _entries) {
        // A count of one is the entry's own reference. The generations are collected first because
        // dropEntry erases from the map being walked.
        if (entry.second.image->getReferenceCount() <= 1) unused.push_back(entry.first);
    }
    for (uint64_t gen : unused) dropEntry(gen);
}

void TextureSurfaces::clear() {
    while (!_items.empty()) erase(_items.begin());
    _entries.clear();
    _generationOf.clear();
    _asked.clear();
}

// Lowering the budget evicts at once. Only surfaces count towards it, not the decoded pixels held
// by the images.
void TextureSurfaces::setBudget(size_t bytes) {
    _budget = bytes;
    trim();
}

}  // namespace engine
