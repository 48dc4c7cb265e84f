/*
 * Builds sprites with a preferred size and cap insets for nine-part stretching. The factories that
 * take a picture start from the plain create(), set the picture or an empty placeholder, and apply
 * the cap insets last. The caps are held in two forms, the _capInsets rectangle and four edge
 * distances, and a change to either recomputes the other. The size follows the picture until a
 * caller sets one.
 */
#include "engine/scene/Scale9Sprite.h"

#include <new>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite && sprite->Sprite::init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// A null rect selects the whole texture. The picture is set before the insets because the right
// and bottom distances are measured against _untrimmedSize.
Scale9Sprite* Scale9Sprite::make(const std::string& file, const Rect* rect, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->_resourceName = file;
    // The cache logs a missing picture once.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) {
        sprite->setTextureRetained(texture);
        sprite->setTextureRect(rect ? *rect : Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        sprite->usePlaceholderTexture();
    }
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return make(file, nullptr, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    return make(file, &rect, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make(file, &rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return make(file, nullptr, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    if (frame) {
        sprite->setSpriteFrame(frame);
    } else {
        logOnce("Scale9Sprite.nullFrame", "Scale9Sprite: no sprite frame given");
        sprite->usePlaceholderTexture();
    }
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->_resourceName = frameName;
    // The frame cache logs an unknown name once.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        sprite->setSpriteFrame(frame);
    } else {
        sprite->usePlaceholderTexture();
    }
    sprite->setCapInsets(capInsets);
    return sprite;
}

void Scale9Sprite::usePlaceholderTexture() {
    Texture2D* empty = Texture2D::create();
    if (!empty) return;
    // Callers that know a file or frame name store it in _resourceName first, so the placeholder
    // carries the name that was asked for.
    empty->setPath(_resourceName);
    setTextureRetained(empty);
    setTextureRect(Rect::ZERO);
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    _preferredSet = true;
    _preferredSize = size;
    // Must name Node explicitly: this class's setContentSize() calls back into setPreferredSize()
    // and would recurse without end.
    Node::setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) { setPreferredSize(size); }

void Scale9Sprite::onPictureSizeChanged(const Size& size) {
    // Once a size has been set by a caller, a new picture no longer changes it. Writing through
    // Node leaves _preferredSet false, so later pictures can still resize the sprite.
    if (!_preferredSet) {
        _preferredSize = size;
        Node::setContentSize(size);
    }
    // Recomputed from the rectangle, so left and top keep their values while right and bottom take
    // up the change in picture size.
    insetsFromRect();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    insetsFromRect();
}

void Scale9Sprite::insetsFromRect() {
    // An all-zero rectangle means no caps. Without this case the formulas below would make the
    // right and bottom insets as large as the picture.
    if (_capInsets == Rect::ZERO) {
        _insetLeft = _insetRight = _insetTop = _insetBottom = 0.f;
        return;
    }
    _insetLeft = _capInsets.origin.x;
    _insetTop = _capInsets.origin.y;
    // For a 100 x 40 picture and a rectangle at (10, 5) sized 70 x 20, the insets are left 10, top
    // 5, right 20 and bottom 15.
    _insetRight = _untrimmedSize.width - _capInsets.origin.x - _capInsets.size.width;
    _insetBottom = _untrimmedSize.height - _capInsets.origin.y - _capInsets.size.height;
}

// The inverse of insetsFromRect(): left 10 and right 20 on a width of 100 give a centre 70 wide.
// Each single-edge setter calls it, so that a later picture change starts from a current
// rectangle.
void Scale9Sprite::applyInsets() {
    _capInsets = Rect(_insetLeft, _insetTop, _untrimmedSize.width - _insetLeft - _insetRight,
                      _untrimmedSize.height - _insetTop - _insetBottom);
}

void Scale9Sprite::setInsetLeft(float inset) {
    _insetLeft = inset;
    applyInsets();
}

void Scale9Sprite::setInsetRight(float inset) {
    _insetRight = inset;
    applyInsets();
}

void Scale9Sprite::setInsetTop(float inset) {
    _insetTop = inset;
    applyInsets();
}

void Scale9Sprite::setInsetBottom(float inset) {
    _insetBottom = inset;
    applyInsets();
}

}  // namespace engine
