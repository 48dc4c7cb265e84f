#pragma once
// Textures by key, loaded once. A file's key is its full path, so two names
// for the same file share a texture. Only the header is read when a texture is
// added (size and format); pixels are decoded when the renderer asks.
// Main thread only.
//
// A name once looked up is remembered with its answer (the texture, or none
// for a missing file or one that is no picture), so asking again costs no disk
// check. The answers hold until FileUtils' lookup generation moves on (search
// paths or root changed, a file written or removed through FileUtils or
// reported by FileUtils::filesChanged()) or a texture leaves the cache.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Cached texture of the file (found through the search paths), loading it
    // on first use. nullptr when the file is missing or not a picture (logged
    // once per name). The cache keeps a reference; callers retain to keep it
    // past removeAllTextures().
    Texture2D* addImage(const std::string& name);
    // Caches a texture of an already-read image under the key (replacing an
    // older texture with that key). nullptr when the image is null or empty.
    Texture2D* addImage(Image* image, const std::string& key);
    // Loads now and hands the result (maybe nullptr) to the callback on the
    // next frame, through the main-thread queue.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback);

    // By the key as given or by the file's full path; nullptr when absent.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures only the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    // Forgets the remembered answers (textures left, or files changed).
    void forgetNames() { _names.clear(); }
    // Forgets the names that answered this texture (it leaves the cache);
    // the other answers still hold.
    void forgetNamesOf(const Texture2D* texture);

    std::map<std::string, Texture2D*> _textures;
    // Names as asked to addImage(name): their texture, or nullptr when none
    // loads. Valid for the FileUtils lookup generation _namesGeneration.
    std::unordered_map<std::string, Texture2D*> _names;
    uint64_t _namesGeneration = 0;
};

}  // namespace engine
