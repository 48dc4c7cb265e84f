/*
 * Keeps textures under their keys in _textures, one reference per entry, and remembers in _names
 * how looked-up names were answered. A name is tried against the keys, then the remembered
 * answers, then the disk, so repeats stop early. _names holds bare pointers without references, so
 * a texture's names are forgotten before the cache releases it.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    // Keys come first because an image cached by hand may have a key that is no path.
    if (_textures.count(name)) return name;
    std::string full = FileUtils::getInstance()->lookupFullPath(name);
    return full.empty() ? name : full;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    // A key hit returns before FileUtils is asked, so an entry stays in use even after the lookup
    // generation moves on.
    auto hit = _textures.find(name);
    if (hit != _textures.end()) return hit->second;
    FileUtils* files = FileUtils::getInstance();
    const uint64_t generation = files->lookupGeneration();
    if (generation != _namesGeneration) {
        forgetNames();
        _namesGeneration = generation;
    }
    auto known = _names.find(name);
    if (known != _names.end()) return known->second;

    Texture2D* texture = nullptr;
    std::string full = files->fullPathForFilename(name);  // a miss is logged by the lookup
    if (!full.empty()) {
        hit = _textures.find(full);
        if (hit != _textures.end()) {
            texture = hit->second;
        } else {
            Image* image = new Image();
            if (image->initWithImageFile(full)) {
                texture = new Texture2D();
                texture->initWithImage(image);
                texture->setPath(full);
                // The reference from new becomes the cache's own, so nothing is retained here.
                _textures[full] = texture;
            }  // else the image logged why
            image->release();
        }
    }
    _names.emplace(name, texture);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    Texture2D* texture = new Texture2D();
    // Checked before the old entry is touched: a failing image leaves the texture already under
    // this key in place.
    if (!texture->initWithImage(image)) {
        texture->release();
        logOnce("TextureCache: empty image " + key, "TextureCache: empty image for key " + key);
        return nullptr;
    }
    texture->setPath(key);
    auto old = _textures.find(key);
    if (old != _textures.end()) {
        forgetNamesOf(old->second);
        old->second->release();
        old->second = texture;
    } else {
        _textures[key] = texture;
    }
    return texture;
}

// The load blocks the caller; what is deferred is the callback. The extra reference keeps the
// count above 1, so removeUnusedTextures() leaves the texture in the cache until the callback has
// run.
void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> callback) {
    Texture2D* texture = addImage(name);
    if (texture) texture->retain();  // kept alive until the callback ran
    MainThreadQueue::getInstance().post([texture, callback = std::move(callback)]() {
        if (callback) callback(texture);
        if (texture) texture->release();
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto hit = _textures.find(key);
    if (hit != _textures.end()) return hit->second;
    // Second try, for a name that the search paths turn into a key; nothing is loaded.
    hit = _textures.find(keyFor(key));
    return hit != _textures.end() ? hit->second : nullptr;
}

void TextureCache::forgetNamesOf(const Texture2D* texture) {
    for (auto it = _names.begin(); it != _names.end();) {
        if (it->second == texture)
            it = _names.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    forgetNamesOf(texture);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto hit = _textures.find(key);
    if (hit == _textures.end()) hit = _textures.find(keyFor(key));
    if (hit == _textures.end()) return;
    forgetNamesOf(hit->second);
    hit->second->release();
    _textures.erase(hit);
}

void TextureCache::removeAllTextures() {
    forgetNames();
    std::map<std::string, Texture2D*> old;
    // Emptied before any release, so code that a release sets off finds the cache already empty
    // and cannot disturb this loop.
    old.swap(_textures);
    for (auto& entry : old) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    forgetNames();
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. A texture with one other holder has 2 and
        // stays, though its names were forgotten and are looked up again when asked for.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
