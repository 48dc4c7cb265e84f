/*
 * Keeps one Scale9Sprite in step with the widget's box. Loading replaces the sprite and then
 * updates the content size, while changes of size, slicing and insets meet in fitPicture, which
 * works out scale, preferred size and position again from the stored fields. Those fields do not
 * depend on the sprite, so they can be set while there is none.
 */
#include "engine/ui/ImageView.h"

#include <new>

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

ImageView* ImageView::create() { return create("", TextureResType::LOCAL); }

ImageView* ImageView::create(const std::string& imageFile, TextureResType type) {
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init(imageFile, type)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& imageFile, TextureResType type) {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    loadTexture(imageFile, type);
    return true;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType type) {
    _file = fileName;
    _type = type;
    // The old sprite has to go first, because _renderer is the only handle on it here and the next
    // line overwrites it.
    removeRendererChild(_renderer);
    _renderer = UIHelper::createPicture(fileName, type);
    if (_renderer) {
        _renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addRendererChild(_renderer, 0);
    }
    updateContentSizeFromRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    // A sliced picture takes the widget's size, so turning scale9 on stops the box from following
    // the picture.
    ignoreContentAdaptWithSize(!enabled);
    fitPicture();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    fitPicture();
}

Size ImageView::getVirtualRendererSize() const { return _renderer ? _renderer->getOriginalSize() : Size::ZERO; }

Node* ImageView::getVirtualRenderer() { return _renderer; }

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    fitPicture();
}

void ImageView::fitPicture() {
    if (_renderer == nullptr) return;
    _renderer->setCapInsets(_capInsets);
    _renderer->setScale9Enabled(_scale9Enabled);
    const Size& original = _renderer->getOriginalSize();
    if (_scale9Enabled) {
        _renderer->setPreferredSize(_contentSize);
        _renderer->setScale(1.f);
    } else {
        _renderer->setPreferredSize(original);
        // Stretches by box over picture: a 100 by 50 picture in a 200 by 50 box gets scales 2 and
        // 1. A picture side of zero keeps scale 1, which avoids a division by zero.
        _renderer->setScale(original.width > 0.f ? _contentSize.width / original.width : 1.f,
                            original.height > 0.f ? _contentSize.height / original.height : 1.f);
    }
    _renderer->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

}  // namespace engine::ui
