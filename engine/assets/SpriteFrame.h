#pragma once
// A rectangle of a texture, as an atlas describes it.
//
// rect: where the (trimmed) picture sits in the texture, in pixels; for a
// rotated frame it keeps the unrotated width and height, and the texture
// holds the picture turned 90 degrees clockwise.
// offset: shift of the trimmed picture's centre from the untrimmed centre.
// originalSize: the untrimmed size; it defaults to the rect's size.

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Loads the texture through the TextureCache. nullptr (logged once) when the
    // file is missing or unreadable.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    // nullptr when the texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                          const Vec2& offset = {}, const Size& originalSize = {});
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    // Retains the new texture, releases the old one.
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // Autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
