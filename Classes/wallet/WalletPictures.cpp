/*
 * Cuts a picture's width and height to the limit separately, so an oversized picture is squeezed
 * on the side that exceeds it rather than scaled in proportion.
 */
#include "wallet/WalletPictures.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

// A 300 x 80 picture in a 200 x 100 limit takes 200 x 80.
engine::Size WalletPictures::fit(const engine::Size& own, const engine::Size& limit) {
    return engine::Size(std::min(own.width, limit.width), std::min(own.height, limit.height));
}

engine::Node* WalletPictures::fitted(const std::string& image, const engine::Size& limit) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(image);
    if (sprite == nullptr || sprite->getContentSize().width <= 0.f) {
        engine::Node* empty = engine::Node::create();
        empty->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        empty->setContentSize(limit);
        return empty;
    }
    sprite->setContentSize(fit(sprite->getContentSize(), limit));
    return sprite;
}
