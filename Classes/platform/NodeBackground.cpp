/*
 * Builds the background node in two steps, where create deletes the node and returns null if init
 * fails.
 */
#include "platform/NodeBackground.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

NodeBackground* NodeBackground::create(std::string imageFile) {
    auto* node = new NodeBackground();
    if (!node->init(imageFile)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool NodeBackground::init(const std::string& imageFile) {
    if (!Node::init()) return false;
    _sprite = engine::Sprite::create(imageFile);
    if (_sprite == nullptr) {
        engine::logOnce("NodeBackground.missing." + imageFile, "NodeBackground: no picture '" + imageFile + "'");
        _sprite = engine::Sprite::create();
        if (_sprite == nullptr) return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    _sprite->setPosition(win.width / 2.f, win.height / 2.f);
    addChild(_sprite);
    // Sets both axes, so it has to come before setScaleY, which then replaces the vertical one: a
    // 1600 x 720 window gives 1.25 across and 1 down.
    _sprite->setScale(win.width / 1280.f);
    _sprite->setScaleY(win.height / 720.f);
    return true;
}
