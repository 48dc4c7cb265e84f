/*
 * Builds picture items from file names or sprite frame names. The shorter create overloads end in
 * the one with four arguments, whose init turns names into sprites and passes them to
 * initWithNormalSprite, which makes them children. The frame setters later swap one picture at a
 * time through the inherited image setters.
 */
#include "engine/ui/MenuItemImage.h"

#include <new>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// An empty sprite stands in for a picture that could not be made.
Sprite* spriteOrEmpty(const std::string& file) {
    // An empty name means "no picture", and the item then keeps showing its normal one in that
    // state. A name that fails to load gives an empty sprite instead, which fills the slot and
    // shows nothing.
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    return sprite ? sprite : Sprite::create();
}

Sprite* frameSpriteOrEmpty(const std::string& frameName) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    return sprite ? sprite : Sprite::create();
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage) {
    return create(normalImage, selectedImage, "", Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback) {
    Node* normal = spriteOrEmpty(normalImage);
    // The normal slot is filled even for an empty name, unlike the other two.
    if (normal == nullptr) normal = Sprite::create();
    return initWithNormalSprite(normal, spriteOrEmpty(selectedImage), spriteOrEmpty(disabledImage), callback);
}

void MenuItemImage::setNormalSpriteFrame(const std::string& frameName) {
    // This also resizes the item, and so its hit box, to the new frame.
    setNormalImage(frameSpriteOrEmpty(frameName));
}

void MenuItemImage::setSelectedSpriteFrame(const std::string& frameName) {
    setSelectedImage(frameSpriteOrEmpty(frameName));
}

void MenuItemImage::setDisabledSpriteFrame(const std::string& frameName) {
    setDisabledImage(frameSpriteOrEmpty(frameName));
}

}  // namespace engine
