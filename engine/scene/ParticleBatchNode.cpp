/*
 * Makes nodes that hold one retained texture and a non-negative capacity, with no drawing code of
 * their own. Both factories run init() first, store the texture through setTexture() and return an
 * autoreleased node, so a caller that wants to keep it must retain it or add it to a parent.
 */
#include "engine/scene/ParticleBatchNode.h"

#include <algorithm>
#include <new>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* node = new (std::nothrow) ParticleBatchNode();
    if (node && node->init()) {
        if (!texture) logOnce("ParticleBatchNode.nullTexture", "ParticleBatchNode: no texture given");
        node->setTexture(texture);
        node->_capacity = std::max(0, capacity);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity) {
    auto* node = new (std::nothrow) ParticleBatchNode();
    if (node && node->init()) {
        node->setTexture(TextureCache::getInstance()->addImage(imageFile));
        node->_capacity = std::max(0, capacity);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (_texture) _texture->release();
}

// Retaining first keeps the new texture alive even if releasing the old one frees its last other
// owner.
void ParticleBatchNode::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

}  // namespace engine
