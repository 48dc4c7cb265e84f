/*
 * Shows one of up to three child pictures according to the item's state. Image setters and state
 * changes all end in updateImagesVisibility, which works out the visible picture afresh from the
 * flags and the pictures present, so pictures and states can be set in any order. replaceImage
 * does the swapping of children for all three slots.
 */
#include "engine/ui/MenuItemSprite.h"

#include <new>

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, Callback());
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

Node* MenuItemSprite::replaceImage(Node* old, Node* image) {
    // Setting the same node again must stop here, or the removal below could destroy it before it
    // is added back.
    if (old == image) return old;
    if (old) removeChild(old, true);
    if (image == nullptr) return nullptr;
    // Held because leaving its old parent may drop the last reference before addChild takes one.
    RefPtr<Node> keep(image);
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    image->setPosition(Vec2::ZERO);
    addChild(image);
    return image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    _normalImage = replaceImage(_normalImage, image);
    // The normal picture alone sets the item's size and so its hit box; a larger selected picture
    // does not widen the touch area.
    setContentSize(_normalImage ? _normalImage->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    _selectedImage = replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    _disabledImage = replaceImage(_disabledImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The two flags need opposite values of _enabled, so at most one is true and the normal
    // picture covers the rest. A disabled item without a disabled picture shows the normal one,
    // even if it is still marked selected.
    const bool showDisabled = !_enabled && _disabledImage != nullptr;
    const bool showSelected = _enabled && _selected && _selectedImage != nullptr;
    if (_normalImage) _normalImage->setVisible(!showDisabled && !showSelected);
    if (_selectedImage) _selectedImage->setVisible(showSelected);
    if (_disabledImage) _disabledImage->setVisible(showDisabled);
}

}  // namespace engine
