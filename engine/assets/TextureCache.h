#pragma once
// Textures by key, loaded once. A file's key is its full path, so two names
// for the same file share a texture. Only the header is read when a texture is
// added (size and format); pixels are decoded when the renderer asks.
// Main thread only.

#include <functional>
#include <map>
#include <string>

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

    std::map<std::string, Texture2D*> _textures;
};

}  // namespace engine
