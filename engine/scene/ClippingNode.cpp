/*
 * Limits where children show by testing points against a separate stencil node, and keeps that
 * stencil's life in step with this node. A hit test climbs the ancestors of a node, and each
 * clipping ancestor converts the world point to its own space and searches its stencil's subtree.
 * Because the stencil is not among the children, the scene callbacks are forwarded to it by hand
 * here, and one reference to it is held from setStencil until replacement or destruction.
 */
#include "engine/scene/ClippingNode.h"

#include <cmath>
#include <functional>
#include <new>

#include "engine/scene/DrawNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    if (node && node->init()) {
        node->setStencil(stencil);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ClippingNode::~ClippingNode() {
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // Retaining the new stencil before releasing the old one matters when the old one holds the
    // only other reference to it, for example as its parent.
    if (stencil) stencil->retain();
    if (_stencil) {
        if (_stencil->isRunning()) _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    // A node that is already running will not get its own enter callbacks again, so a stencil set
    // late receives both here, in their usual order.
    if (_stencil && isRunning() && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // NaN and infinities leave the old threshold in place; 1.5 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(threshold)) return;
    _alphaThreshold = threshold < 0.f ? 0.f : (threshold > 1.f ? 1.f : threshold);
}

bool ClippingNode::isMasking() const { return _stencil && _stencil->isVisible(); }

bool ClippingNode::containsPoint(const Vec2& worldPoint) const {
    // This comes before the inversion, so an inverted node without a visible stencil still shows
    // everything.
    if (!isMasking()) return true;
    const bool inside = stencilContains(convertToNodeSpace(worldPoint));
    return _inverted ? !inside : inside;
}

// Needs a stencil; containsPoint makes sure of that through isMasking.
bool ClippingNode::stencilContains(const Vec2& localPoint) const {
    // Walk the stencil's visible subtree, carrying the point into each node's
    // space; the stencil's parent space is this node's space.
    std::function<bool(const Node*, const Vec2&)> visit = [&](const Node* node, const Vec2& parentPoint) {
        // A hidden node takes its whole subtree out of the area.
        if (!node->isVisible()) return false;
        const Vec2 p = node->getParentToNodeTransform().apply(parentPoint);
        const Size& size = node->getContentSize();
        if (size.width > 0.f && size.height > 0.f && Rect(Vec2::ZERO, size).containsPoint(p)) return true;
        // Shapes are tested apart from the box, so they count even with a zero content size.
        if (auto* shapes = dynamic_cast<const DrawNode*>(node)) {
            if (shapes->containsPoint(p)) return true;
        }
        // Children are tried even when the point misses the parent's box, as they may reach beyond
        // it.
        for (const Node* child : node->getChildren()) {
            if (visit(child, p)) return true;
        }
        return false;
    };
    return visit(_stencil, localPoint);
}

bool ClippingNode::isPointVisibleThroughClipping(const Node* node, const Vec2& worldPoint) {
    // Starts at the parent, so a clipping node's own mask does not apply to itself. Nested masks
    // must all let the point through, and a null node counts as visible.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* clip = dynamic_cast<const ClippingNode*>(n)) {
            if (!clip->containsPoint(worldPoint)) return false;
        }
    }
    return true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check avoids entering a stencil twice if it is already running.
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // On the way out the stencil goes before this node, the reverse of entering.
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

}  // namespace engine
