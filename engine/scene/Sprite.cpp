/*
 * Shows a texture, or a region of one, as a node. The factories share one pattern: allocate, run
 * an init method, then autorelease, or delete and return null on failure. The init methods lead
 * either to setTextureRect or to setSpriteFrame, which record the region, rotation and trim offset
 * and finish by reporting the untrimmed size to onPictureSizeChanged. The sprite holds its own
 * references to the texture and the frame, changed only through the two retained setters until the
 * destructor releases them. The frame may lag behind the texture and region, so getSpriteFrame
 * checks it before handing it out.
 */
#include "engine/scene/Sprite.h"

#include <new>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // Frame animations restore their first frame when stopped; stop them while
    // this is still a whole sprite.
    stopAllActions();
    // Released only after the actions have stopped, since restoring a first frame can still
    // replace both the frame and the texture.
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

Sprite* Sprite::create() {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// A file that cannot be loaded yields null instead of an empty sprite, so callers have to check
// the result.
Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(file, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithTexture(texture, rect, rotated)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithSpriteFrameName(frameName)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The cache logs a missing or unreadable file once.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        logOnce("Sprite.nullTexture", "Sprite: no texture given");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

// The other texture and file inits end up here. The region counts as untrimmed, so its own size
// becomes the picture size and the offset is zero.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logOnce("Sprite.nullTexture", "Sprite: no texture given");
        return false;
    }
    // The qualified call runs this class's init even when a subclass overrides init().
    if (!Sprite::init()) return false;
    setTextureRetained(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logOnce("Sprite.nullFrame", "Sprite: no sprite frame given");
        return false;
    }
    if (!Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    // The frame cache logs an unknown name once.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

// The early return matters: releasing and re-taking the same texture could drop its last reference
// in between. Null is allowed and leaves the sprite without a texture.
void Sprite::setTextureRetained(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// const because getSpriteFrame, a const getter, stores the frame it builds through this.
void Sprite::setFrameRetained(SpriteFrame* frame) const {
    if (frame == _spriteFrame) return;
    if (frame) frame->retain();
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
}

// A file that fails to load empties the sprite: no texture, no frame and a zero region. Compare
// setSpriteFrame by name, which keeps the current picture when the name is unknown.
void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    setTextureRetained(texture);
    setFrameRetained(nullptr);
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

// Swaps the texture under the current region, so a sprite showing part of a sheet shows the same
// part of the new one. Only when both sides of the region are zero or less does it take the whole
// texture. A frame held from before stays, but getSpriteFrame hands it out only if it still
// matches.
void Sprite::setTexture(Texture2D* texture) {
    const bool showsNothing = _rect.size.width <= 0.f && _rect.size.height <= 0.f;
    setTextureRetained(texture);
    if (texture && showsNothing) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = Vec2::ZERO;
    _untrimmedSize = untrimmedSize;
    // Centres the region in the untrimmed picture: 60 x 40 inside 100 x 80 gives an offset of (20,
    // 20), and equal sizes give (0, 0).
    _offsetPosition = Vec2((untrimmedSize.width - rect.size.width) / 2.f,
                           (untrimmedSize.height - rect.size.height) / 2.f);
    // Comes last so that an override finds the region, offset and untrimmed size already updated.
    onPictureSizeChanged(untrimmedSize);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logOnce("Sprite.nullFrame", "Sprite: no sprite frame given");
        return;
    }
    // Retain first: the frame may be held only by this sprite.
    frame->retain();
    setFrameRetained(frame);
    setTextureRetained(frame->getTexture());
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    Size original = frame->getOriginalSize();
    // A frame without an original size counts as untrimmed; otherwise the centring below would
    // work from zero and give a negative offset.
    if (original.width <= 0.f && original.height <= 0.f) original = _rect.size;
    _frameOffset = frame->getOffset();
    _untrimmedSize = original;
    // The frame's offset is measured from the centred position: an original of 100 x 80, a region
    // of 60 x 40 and an offset of (5, -3) give (25, 17).
    _offsetPosition = Vec2((original.width - _rect.size.width) / 2.f + _frameOffset.x,
                           (original.height - _rect.size.height) / 2.f + _frameOffset.y);
    frame->release();
    onPictureSizeChanged(original);
}

// Returns the held frame while it matches what is shown; after a texture or region change it
// builds a new one from the current state and keeps it. The sprite retains the frame, so a caller
// who needs it for longer must retain it too. Null means there is no texture.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (_spriteFrame && isFrameDisplayed(_spriteFrame)) return _spriteFrame;
    if (!_texture) return nullptr;
    setFrameRetained(SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _frameOffset, _untrimmedSize));
    return _spriteFrame;
}

// Compares the texture, region and rotation by value instead of by frame identity, so two frame
// objects describing the same region both count as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && _texture && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated;
}

// The qualified call bypasses a subclass's setContentSize, which may treat the size as one chosen
// by the caller, as Scale9Sprite does with its preferred size.
void Sprite::onPictureSizeChanged(const Size& size) { Node::setContentSize(size); }

}  // namespace engine
