#pragma once
// A node showing a rectangle of a texture.
//
// Files are found through the search paths and loaded by the TextureCache. A
// missing or unreadable picture, or an unknown frame name, makes the create
// functions return nullptr (the cache logs the name once); they never crash.
// The content size is the texture rect's size, or the frame's original
// (untrimmed) size for sprite frames. The anchor starts at the middle.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Empty sprite: no texture, zero size.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // nullptr (logged) for a null texture. Without a rect the whole texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // --- texture ---
    // Loads the file and shows all of it; a missing file leaves the sprite
    // without a texture and with a zero size.
    virtual void setTexture(const std::string& file);
    // Keeps the texture rect, except that a sprite showing nothing (zero rect)
    // takes the whole texture. nullptr removes the texture; the size stays.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Shows the rect of the texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Bottom-left corner of the shown (trimmed) rect inside the content box.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    // The picture's untrimmed size (what a plain sprite's content size follows).
    const Size& getPictureSize() const { return _untrimmedSize; }

    // --- frames ---
    // Unknown names leave the sprite as it is (the cache logs them once).
    virtual void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame being shown: the one last set, or one describing the current
    // texture and rect (nullptr without a texture).
    SpriteFrame* getSpriteFrame() const;
    // True when the sprite shows that frame's texture and rect.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // --- flips (a look only; the content size does not change) ---
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

protected:
    Sprite();
    // Called when the shown picture's size changes; a plain sprite takes it as
    // its content size.
    virtual void onPictureSizeChanged(const Size& size);
    void setTextureRetained(Texture2D* texture);
    void setFrameRetained(SpriteFrame* frame) const;

    Texture2D* _texture = nullptr;
    // The frame last set, or made on demand by getSpriteFrame().
    mutable SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;
    // The picture's size before trimming (the frame's original size).
    Size _untrimmedSize;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
