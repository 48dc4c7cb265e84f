#pragma once
// Base of the UI widgets: enabled and bright states, touches with touch-event
// and click callbacks, and the hit test.
//
// A widget takes a touch when it and all its ancestors are visible, it and
// every ancestor widget are enabled, it is touch-enabled, and the point lies
// in its box (0, 0, content size; a box without area takes nothing), in the
// box of every ancestor layout that clips and in the mask of every clipping
// node above it. Opacity plays no
// part (an opacity-0 button still takes taps); setBright(false) changes only
// the look (a button that is not bright still clicks).
//
// Phases: BEGAN when a touch lands on the widget (it becomes highlighted);
// MOVED on every move (it stays highlighted while the finger is over it); on
// release ENDED and then the click when it is still highlighted, CANCELED
// otherwise (released outside, or a scroll view took the drag over). A
// touch the system cancels reports CANCELED.
//
// Each phase is first offered to the nearest ancestor widget
// (interceptTouchEvent, passed on up by default), unless propagation is off:
// a scroll view uses it to scroll when a drag starts on one of its items and
// to cancel the item's press once the finger has moved a few points.
//
// Swallowing (on by default): a claimed touch goes to no listener behind.
//
// Content size: widgets that show a picture or a text (Button, ImageView,
// Text, ...) follow it while ignoreContentAdaptWithSize is on (their
// default); setContentSize then records the custom size taken when it is
// turned off (scale9 turns it off).
//
// A widget's own renderers (pictures, title, background) are children at
// the z orders from RENDERER_Z up, so they draw under every child added by
// the game, and removeAllChildren keeps them.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Pictures come from files (LOCAL) or from sprite frames of a loaded
    // atlas (PLIST).
    enum class TextureResType { LOCAL, PLIST };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using TouchEventCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static constexpr int RENDERER_Z = -1000000000;
    // Distance (points, along the scroll axis) after which a scroll view
    // takes a drag over from the widget it began on.
    static constexpr float SCROLL_TAKEOVER_DISTANCE = 10.f;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- states ---
    // Also sets bright to the same value.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The look only: not bright shows the disabled look.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }

    // --- touches ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // Replace any earlier callback; an empty function removes it.
    void addTouchEventListener(const TouchEventCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }

    // The point (world space) is in the widget's box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // No clipping layout or clipping node above hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsEnabled() const;
    // Everything a new touch at the point needs (see the top of this file).
    bool canTakeTouchAt(const Vec2& worldPoint) const;

    // Where the current (or last) touch began, moved and ended, world space.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // The nearest ancestor that is a widget (non-widget nodes are skipped).
    Widget* getWidgetParent() const;
    // Offered every phase of a touch of a descendant; passes it on up.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Called by a scroll view that takes the drag over: the press ends as a
    // cancel and the widget stays un-highlighted until the touch ends.
    void yieldTouchToScroll();

    // The listener's entry points.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // --- size ---
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // The size last given to setContentSize.
    const Size& getCustomSize() const { return _customSize; }
    // The size of what the widget shows (its picture or text).
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }

    // --- layout ---
    // Retained; read by vertical and horizontal layouts and their parents.
    void setLayoutParameter(LinearLayoutParameter* parameter);
    LinearLayoutParameter* getLayoutParameter() const { return _layoutParameter.get(); }

    // --- tree ---
    // Keep the widget's own renderers.
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;

protected:
    Widget();

    // Look changes of the bright state.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The content size changed.
    virtual void onSizeChanged() {}

    // Adds one of the widget's own renderers as a child at RENDERER_Z + order.
    void addRendererChild(Node* renderer, int order);
    // The same at a local z of its own (content that must be in front of the
    // widget itself for touches, like a scroll view's content).
    void addRendererChildAtZ(Node* renderer, int localZOrder);
    // Removes it (with cleanup) and forgets it.
    void removeRendererChild(Node* renderer);
    bool isRendererChild(const Node* node) const;
    // Sets the content size without touching the custom size.
    void applyContentSize(const Size& size);
    // After the renderer's own size changed: follow it when adapting.
    void updateContentSizeFromRenderer();

    // Touch phases to the callbacks (released inside: ENDED, then the click).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void propagateTouchEvent(TouchEventType event, Touch* touch);

    bool _enabled = true;
    bool _bright = true;
    bool _highlight = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    // A scroll view took the current touch over.
    bool _yielded = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    Size _customSize;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

    TouchEventCallback _touchEventCallback;
    ClickCallback _clickCallback;

private:
    void registerTouchListener();

    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<LinearLayoutParameter> _layoutParameter;
    std::vector<Node*> _renderers;
};

}  // namespace engine::ui
