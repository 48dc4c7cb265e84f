#pragma once
// A view onto an inner container that the finger drags, that keeps moving
// after a flick (inertia) and that springs back after being pulled past an
// end (bounce).
//
// Geometry: the inner container (a Layout, anchor (0, 0)) is at least as big
// as the view. Its position runs from (view - inner) (the far ends: right,
// top) to (0, 0) (left, bottom): at the top the container's top edge is on
// the view's top edge, at the bottom its bottom edge on the view's. Resizing
// the container or the view keeps the content's top edge (and left edge)
// where it was, as far as the range allows.
// Scrolled percent: vertical 0 at the top and 100 at the bottom, horizontal 0
// at the left and 100 at the right; beyond the range while bouncing it runs
// past 0 or 100. Content that fits the view (no range) reads 100.
//
// Children added to the scroll view go into the inner container (so do
// getChildren, getChildByTag/Name and removeAllChildren). It clips its
// content to its box (clipping on, by default) through a clipping node.
//
// Touches: touch-enabled and swallowing. A drag on the view moves the
// container along the direction; a drag that starts on a child widget moves
// it too once the finger has gone Widget::SCROLL_TAKEOVER_DISTANCE along the
// direction, and that child's press then ends as a cancel. Without bounce the
// container stops at the ends; with bounce it can be pulled past them at half
// the finger's speed and springs back in BOUNCE_BACK_TIME after release.
// Inertia: on release the container keeps the finger's speed over its last
// VELOCITY_WINDOW seconds and slows by e^(-INERTIA_DECELERATION x t) until
// slower than INERTIA_STOP_SPEED; it stops at an end, or overshoots one frame
// and springs back when bouncing. A touch stops any such movement. Time is
// the engine's (the view's per-frame update), so tests are exact.
//
// Events (the numbers are part of the contract): 0 SCROLL_TO_TOP,
// 1 SCROLL_TO_BOTTOM, 2 SCROLL_TO_LEFT, 3 SCROLL_TO_RIGHT, 4 SCROLLING,
// 5 BOUNCE_TOP, 6 BOUNCE_BOTTOM, 7 BOUNCE_LEFT, 8 BOUNCE_RIGHT,
// 9 CONTAINER_MOVED. After every change of the container's position (drag,
// inertia, spring-back, timed scroll, jump): SCROLLING first unless it was
// a jump; then for each end of the direction's axes, BOUNCE_<end> while the
// container is past that end (bounce on) or SCROLL_TO_<end> when the move
// brought it onto or past that end from inside; CONTAINER_MOVED last. Laying
// out (resizes) moves the container silently.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"

namespace engine {
class ClippingNode;
class DrawNode;
class LayerColor;
}  // namespace engine

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
    };
    using ScrollCallback = std::function<void(Ref*, EventType)>;

    static constexpr float BOUNCE_BACK_TIME = 0.3f;
    static constexpr float OUT_OF_BOUNDS_DRAG_FACTOR = 0.5f;
    static constexpr float VELOCITY_WINDOW = 0.1f;
    static constexpr float INERTIA_DECELERATION = 3.f;
    static constexpr float INERTIA_STOP_SPEED = 10.f;
    static constexpr float SCROLL_BAR_AUTO_HIDE_TIME = 0.2f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    // --- geometry ---
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    // Grown to the view's size on each axis where smaller.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container there as a jump (not clamped).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    Layout* getInnerContainer() const { return _innerContainer; }

    // --- jumps (events as described above, without SCROLLING) ---
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // Percent clamped to 0..100.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // --- timed scrolls (attenuated: fast start, slow end) ---
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    // Stops a timed scroll, inertia or spring-back where the container is.
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling || _inertiaScrolling; }
    // A finger is dragging the container.
    bool isScrolling() const { return _dragging; }

    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;

    // --- behaviour ---
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }

    // --- scroll bar (drawn as colour layers at the right or bottom edge) ---
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return _scrollBarWidth; }
    void setScrollBarPositionFromCorner(const Vec2& position);
    const Vec2& getScrollBarPositionFromCorner() const { return _scrollBarCorner; }
    // Auto-hide (on by default): the bar shows while the container moves and
    // for the auto-hide time after.
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHide; }
    void setScrollBarAutoHideTime(float seconds) { _scrollBarAutoHideTime = seconds; }
    float getScrollBarAutoHideTime() const { return _scrollBarAutoHideTime; }
    // True while a bar is on screen.
    bool isScrollBarShown() const;

    // Replaces any earlier listener; an empty function removes it.
    void addEventListener(const ScrollCallback& callback) { _scrollCallback = callback; }

    // --- tree: the inner container's children ---
    using Layout::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }

    void setClippingEnabled(bool enabled) override;
    // Lays out the inner container's child widgets.
    void setLayoutType(Type type) override;

    // --- touches ---
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    ScrollView() = default;
    void onSizeChanged() override;
    // Brings the content up to date before geometry is read or changed
    // (the list view lays its items out here).
    virtual void prepareGeometry() {}

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // A timed scroll (not a spring-back) reached its end.
    virtual void onAutoScrollFinished() {}

    // The container's range: lowest and highest position on each axis.
    Vec2 getMinPosition() const;
    Vec2 getMaxPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    bool isOutOfBounds() const;
    // Zeroes the axes the direction does not scroll.
    Vec2 flatten(const Vec2& v) const;
    // Moves the container and reports the events; scrolling = not a jump.
    void moveContainerTo(const Vec2& position, bool scrolling);
    // A jump: stops timed scrolls and inertia, then moves.
    void jumpTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float timeInSec, bool attenuated, bool springBack = false);
    // Position of the container for the percents (clamped to 0..100).
    Vec2 positionForPercent(const Vec2& percent) const;
    void dispatchScrollEvent(EventType type);

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;

private:
    struct Sample {
        float time;
        Vec2 delta;
    };
    void startInertia();
    void updateAutoScroll(float dt);
    void updateInertia(float dt);
    void updateScrollBars();
    void updateStencil();
    bool hasAxisX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool hasAxisY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }

    ClippingNode* _clipper = nullptr;
    DrawNode* _stencil = nullptr;
    LayerColor* _verticalBar = nullptr;
    LayerColor* _horizontalBar = nullptr;
    Size _lastViewSize;

    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    ScrollCallback _scrollCallback;

    // Touch tracking: one touch at a time, direct or through a child.
    RefPtr<Touch> _activeTouch;
    bool _viaChild = false;
    bool _takenOver = false;
    bool _dragging = false;
    std::vector<Sample> _samples;
    float _time = 0.f;

    // Timed scroll or spring-back.
    bool _autoScrolling = false;
    bool _springBack = false;
    bool _attenuated = false;
    float _autoElapsed = 0.f;
    float _autoDuration = 0.f;
    Vec2 _autoStart;
    Vec2 _autoTarget;

    unsigned int _autoGeneration = 0;

    bool _inertiaScrolling = false;
    Vec2 _velocity;

    bool _scrollBarEnabled = true;
    Color3B _scrollBarColor = Color3B(52, 65, 87);
    uint8_t _scrollBarOpacity = 100;
    float _scrollBarWidth = 4.f;
    Vec2 _scrollBarCorner = Vec2(8.f, 8.f);
    bool _scrollBarAutoHide = true;
    float _scrollBarAutoHideTime = SCROLL_BAR_AUTO_HIDE_TIME;
    float _scrollBarShowTimer = 0.f;
};

}  // namespace engine::ui
