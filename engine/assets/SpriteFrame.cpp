/*
 * Builds autoreleased frames that pair a texture with a region of it. Both create overloads load
 * through the texture cache and end in createWithTexture, whose init also serves clone. A frame
 * owns one reference to its texture, taken in setTexture and given back in the destructor.
 */
#include "engine/assets/SpriteFrame.h"

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return nullptr;  // logged by the cache
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    SpriteFrame* frame = new SpriteFrame();
    frame->init(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    // A zero size stands for "not given", so a 30 x 40 rect without one counts as untrimmed at 30
    // x 40.
    _originalSize = originalSize.isZero() ? rect.size : originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // Retaining comes before releasing, since dropping the old texture could otherwise free the
    // new one if it held the last reference to it.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = new SpriteFrame();
    copy->init(_texture, _rect, _rotated, _offset, _originalSize);
    copy->autorelease();
    return copy;
}

}  // namespace engine
