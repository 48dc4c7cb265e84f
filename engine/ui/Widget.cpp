/*
 * Turns the touches of one listener into highlight changes, offers to ancestor widgets and user
 * callbacks, and keeps the content size and the widget's own renderers in order. A touch is
 * checked in full when it begins; later phases only recheck whether the finger is over the visible
 * box. The _highlight and _yielded flags carry the press from phase to phase and decide between a
 * click and a cancel. Size changes pass through applyContentSize, which tells the subclass and a
 * parent layout.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

Widget::Widget() = default;

// Defined here, where the listener's full type is known; the header only forward-declares it, and
// destroying the RefPtr member may need it.
Widget::~Widget() = default;

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    if (widget && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Fading or tinting a widget fades or tints its renderers with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Applies the first look through the virtual hooks, so a subclass's hook can run before its
    // own init has finished.
    setBright(true);
    return true;
}

// --- states ---

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (_bright) {
        // The disabled look does not change _brightStyle. Without this reset, going NORMAL,
        // disabled, bright again would find NORMAL already set, return early and keep the disabled
        // look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (_brightStyle == style) return;
    _brightStyle = style;
    switch (style) {
        case BrightStyle::NORMAL: onPressStateChangedToNormal(); break;
        case BrightStyle::HIGHLIGHT: onPressStateChangedToPressed(); break;
        case BrightStyle::NONE: break;
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlight == highlighted) return;
    // Remembered even while not bright, so a later setBright(true) picks the matching look.
    _highlight = highlighted;
    if (_bright) {
        setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// --- touches ---

void Widget::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        registerTouchListener();
    } else if (_touchListener) {
        // The listener object is kept, so enabling touches again registers the same one.
        _eventDispatcher->removeEventListener(_touchListener.get());
    }
}

void Widget::registerTouchListener() {
    if (!_touchListener) {
        // The handlers capture a plain this: the widget owns the listener, so a RefPtr stored in
        // them would form a cycle and neither would be freed.
        _touchListener = EventListenerTouchOneByOne::create();
        // The dispatcher stops calling the listener once the node is gone
        // (the node's destructor removes its listeners).
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);  // a callback inside may remove the last owner
            return onTouchBegan(t, e);
        };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchMoved(t, e);
        };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchEnded(t, e);
        };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) {
            RefPtr<Widget> keep(this);
            onTouchCancelled(t, e);
        };
    }
    // Set on every registration, because setSwallowTouches called before the listener existed
    // could only store the flag.
    _touchListener->setSwallowTouches(_swallowTouches);
    // Both setTouchEnabled and onEnter come here, so a listener still registered must not be added
    // twice.
    if (!_touchListener->isRegistered())
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// The size test is a negated "greater than", so a NaN size is refused as well. A point that cannot
// be mapped into the node counts as a miss.
bool Widget::hitTest(const Vec2& worldPoint) const {
    // A box without area takes nothing (a widget whose picture is missing).
    if (!(_contentSize.width > 0.f && _contentSize.height > 0.f)) return false;
    Vec2 local;
    if (!UIHelper::toNodeSpace(this, worldPoint, local)) return false;
    return Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Walks all ancestors, not just widgets, since a clipping layout may sit above plain nodes.
    // Layouts are tested by their box here; the masks of clipping nodes are left to the call at
    // the end.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return ClippingNode::isPointVisibleThroughClipping(this, worldPoint);
}

bool Widget::isAncestorsEnabled() const {
    for (const Widget* w = getWidgetParent(); w != nullptr; w = w->getWidgetParent())
        if (!w->isEnabled()) return false;
    return true;
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const {
    // The flags and tree checks come first, so the matrix work of the hit tests is skipped for
    // widgets that cannot take the touch anyway.
    return _touchEnabled && _enabled && isVisibleInTree() && isAncestorsEnabled() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n != nullptr; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // The sender stays the touched widget all the way up. An override that does not call this
    // version ends the chain there.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::yieldTouchToScroll() {
    // The flag must outlast this call: while it is set, moves no longer restore the highlight, and
    // the release reports CANCELED even over the widget.
    _yielded = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    const Vec2 point = touch->getLocation();
    // Refusing before any state changes leaves the previous touch's positions and flags intact.
    if (!canTakeTouchAt(point)) return false;
    RefPtr<Widget> keep(this);
    // The press is fully set up before anyone hears of it: ancestors are told first, then the
    // widget's own callback, and both see it highlighted.
    _yielded = false;
    _touchBeganPosition = point;
    _touchMovePosition = point;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // Leaving the box removes the highlight and coming back restores it, so only the last position
    // counts for the click.
    if (!_yielded) setHighlighted(hitTest(_touchMovePosition) && isClippingParentContainsPoint(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    // Where the finger is lifted decides, even without a move before it.
    if (!_yielded) setHighlighted(hitTest(_touchEndPosition) && isClippingParentContainsPoint(_touchEndPosition));
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the ancestors were told, since one of them may take the touch over during ENDED.
    // Pressing inside and releasing outside gives BEGAN, MOVED, CANCELED for the widget's
    // callback, while ancestors still see ENDED.
    const bool highlighted = _highlight && !_yielded;
    // The press is cleared before the callbacks, so they see a widget at rest and a highlight they
    // set themselves is not undone.
    _yielded = false;
    setHighlighted(false);
    if (highlighted) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    _yielded = false;
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType event, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, this, touch);
}

// Copies of the callbacks are called: a callback may replace itself.
void Widget::pushDownEvent() {
    if (TouchEventCallback cb = _touchEventCallback) cb(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (TouchEventCallback cb = _touchEventCallback) cb(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (TouchEventCallback cb = _touchEventCallback) cb(this, TouchEventType::ENDED);
    // The click callback is read only after ENDED has run, so one replaced there takes effect for
    // this same release. The caller's RefPtr keeps the widget alive between the two calls.
    if (ClickCallback click = _clickCallback) click(this);
}

void Widget::cancelUpEvent() {
    if (TouchEventCallback cb = _touchEventCallback) cb(this, TouchEventType::CANCELED);
}

// --- size ---

void Widget::setContentSize(const Size& size) {
    // Stored even while adapting. With a 120 x 40 picture, asking for 200 x 80 keeps the box at
    // 120 x 40; turning adaptation off then applies 200 x 80, unless a renderer update has
    // overwritten it meanwhile.
    _customSize = size;
    applyContentSize(_ignoreSize ? getVirtualRendererSize() : size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore) return;
    _ignoreSize = ignore;
    applyContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
}

void Widget::applyContentSize(const Size& size) {
    // Node's version is named explicitly: the virtual call would come back through setContentSize,
    // overwrite the custom size and recurse.
    Node::setContentSize(size);
    onSizeChanged();
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

void Widget::updateContentSizeFromRenderer() {
    if (_ignoreSize) {
        // While adapting, the custom size follows the picture, so turning
        // adaptation off (scale9) starts from the picture's size.
        _customSize = getVirtualRendererSize();
        applyContentSize(_customSize);
    } else {
        // The box stays the same, but the hook still runs so a subclass can fit the changed
        // renderer into it.
        onSizeChanged();
    }
}

void Widget::setLayoutParameter(LinearLayoutParameter* parameter) {
    _layoutParameter = parameter;
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->requestDoLayout();
}

// --- tree ---

void Widget::addRendererChild(Node* renderer, int order) { addRendererChildAtZ(renderer, RENDERER_Z + order); }

// The list holds plain pointers used to tell renderers from other children; it does not keep them
// alive. An order of 2 from addRendererChild arrives here as z -999999998.
void Widget::addRendererChildAtZ(Node* renderer, int localZOrder) {
    if (renderer == nullptr) return;
    // A widget has a few renderers (a button three or four): room for them at once.
    if (_renderers.capacity() == 0) _renderers.reserve(4);
    _renderers.push_back(renderer);
    // Naming Node's addChild bypasses any addChild a subclass defines for the children added from
    // outside.
    Node::addChild(renderer, localZOrder);
}

void Widget::removeRendererChild(Node* renderer) {
    if (renderer == nullptr) return;
    // Forgotten first, while the pointer is surely valid, as the removal below may destroy the
    // renderer. The parent check covers one that was already taken out by hand.
    _renderers.erase(std::remove(_renderers.begin(), _renderers.end(), renderer), _renderers.end());
    if (renderer->getParent() == this) Node::removeChild(renderer, true);
}

bool Widget::isRendererChild(const Node* node) const {
    return std::find(_renderers.begin(), _renderers.end(), node) != _renderers.end();
}

void Widget::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    // Forget renderers that are no longer children (removed by hand).
    _renderers.erase(std::remove_if(_renderers.begin(), _renderers.end(),
                                    [this](Node* r) {
                                        // Only addresses are compared, because a renderer removed
                                        // by hand may no longer exist.
                                        return std::find(_children.begin(), _children.end(), r) == _children.end();
                                    }),
                     _renderers.end());
    // Iterates over a copy, since removeChild changes _children. The parent check below skips a
    // child that an earlier removal already moved.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->getParent() == this && !isRendererChild(child)) removeChild(child, cleanup);
    }
}

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup (removal, then a new parent) drops the listener: bring it back.
    if (_touchEnabled) registerTouchListener();
}

}  // namespace engine::ui
