/*
 * Builds menu items from two sprites of the same picture, one of them tinted for the pressed
 * state. Both creators fall back to a pair of empty sprites, so makeItem gets two valid sprites in
 * either case.
 */
#include "platform/ButtonUtil.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

engine::MenuItemSprite* makeItem(engine::Sprite* normal, engine::Sprite* pressed, const ButtonUtil::Handler& handler) {
    // The tint belongs to the sprite, which is why normal and pressed must be two separate
    // objects.
    pressed->setColor(engine::Color3B::GRAY);
    return engine::MenuItemSprite::create(normal, pressed, nullptr, handler);
}

}  // namespace

engine::MenuItemSprite* ButtonUtil::createButtonWithImage(const char* imageFile, const Handler& handler) {
    // A null name is treated as an empty one, since building a string from null is undefined.
    const std::string file = imageFile != nullptr ? imageFile : "";
    engine::Sprite* normal = file.empty() ? nullptr : engine::Sprite::create(file);
    engine::Sprite* pressed = file.empty() ? nullptr : engine::Sprite::create(file);
    // If either sprite is missing, both are replaced.
    if (normal == nullptr || pressed == nullptr) {
        engine::logOnce("ButtonUtil.image." + file, "ButtonUtil: no picture '" + file + "'; the item is empty");
        normal = engine::Sprite::create();
        pressed = engine::Sprite::create();
    }
    return makeItem(normal, pressed, handler);
}

engine::MenuItemSprite* ButtonUtil::createButtonWithSprite(engine::Texture2D* texture, const Handler& handler) {
    engine::Sprite* normal = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
    engine::Sprite* pressed = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (normal == nullptr || pressed == nullptr) {
        // The key holds no name, so this is logged once for all items together.
        engine::logOnce("ButtonUtil.texture", "ButtonUtil: no texture; the item is empty");
        normal = engine::Sprite::create();
        pressed = engine::Sprite::create();
    }
    return makeItem(normal, pressed, handler);
}
