#pragma once
// Shows its children only where its stencil is (or, inverted, only where it
// is not). The stencil is not a child: it lives in this node's space, is
// retained, and enters and leaves the scene with this node so its actions run.
//
// A missing or hidden stencil masks nothing: everything shows, inverted or
// not. The stencil's area is the union of the boxes (0, 0, content size) of
// its visible nodes, and for draw nodes their filled shapes. The alpha
// threshold (1 = every drawn pixel counts) is kept for the renderer; hit
// tests use the areas above whatever the picture's alpha.

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    // Clamped to 0..1.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }

    // True when a visible stencil limits what shows.
    bool isMasking() const;
    // True when content at the world point shows through this node's mask.
    bool containsPoint(const Vec2& worldPoint) const;
    // True when no clipping ancestor of the node hides the world point (hit
    // tests use it so masked-out parts of a child take no touches).
    static bool isPointVisibleThroughClipping(const Node* node, const Vec2& worldPoint);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    // Whether the point (in this node's space) falls in the stencil's area.
    bool stencilContains(const Vec2& localPoint) const;

    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.f;
};

}  // namespace engine
