#pragma once
// A texture: a picture's size, where it came from, and (later) its pixels.
// Sizes are in pixels, which equal points in this engine. A texture made from
// a missing or unreadable picture is never handed out by the cache; one built
// empty has a zero size and isValid() is false.

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // Autoreleased, empty texture.
    static Texture2D* create();
    Texture2D() = default;
    ~Texture2D() override;

    // Takes the image's size and keeps the image (retained) for decoding on
    // demand. False when the image is null or has no size.
    bool initWithImage(Image* image);
    // A texture of a given size with no source picture (render targets,
    // placeholders). False for a negative or zero size.
    bool initWithSize(int pixelsWide, int pixelsHigh);

    Size getContentSize() const {
        return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh));
    }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // The key it was cached under (a full path for files); "" when uncached.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }
    bool isValid() const { return _pixelsWide > 0 && _pixelsHigh > 0; }

    // The source picture (nullptr for sized textures). The renderer asks it to
    // decode its pixels when it first draws the texture.
    Image* getImage() const { return _image; }

    // Sampling choice only; remembered for the renderer.
    void setAntiAliasTexParameters() { _antiAlias = true; }
    void setAliasTexParameters() { _antiAlias = false; }
    bool isAntiAlias() const { return _antiAlias; }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::string _path;
    Image* _image = nullptr;
    bool _antiAlias = true;
};

}  // namespace engine
