/*
 * Moves an inner container behind a stencil and reports each change of its position to one
 * listener. Touches arrive directly or through interceptTouchEvent and feed the same press, move
 * and release steps, and a release may start inertia or a spring-back that update() then advances.
 * Drags, jumps and timed steps all go through moveContainerTo, which places the container,
 * refreshes the bars and sends the events, while resizes set the position directly. Listeners run
 * in the middle of these steps and may start another scroll, so _autoGeneration is bumped on each
 * start or stop and compared after a move.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"

namespace engine::ui {

namespace {
// Tolerance for being at or past an end, so that float rounding alone does not count as leaving
// the range.
constexpr float EPS = 1e-3f;
// The content sits in front of the view itself (non-negative z), so its
// widgets hear touches before the view does.
constexpr int CLIPPER_Z = 0;
constexpr int BAR_Z = 1;
constexpr size_t MAX_SAMPLES = 32;

// One axis of a drag: past an end the finger moves the content at a reduced
// rate (bounce on) or not at all (bounce off).
float dragAxis(float value, float delta, float lo, float hi, bool bounce) {
    const float target = value + delta;
    if (!bounce) return std::min(hi, std::max(lo, target));
    // Only movement further outward is slowed; pulling back towards the range runs at the full
    // rate.
    if (target > hi && delta > 0.f) {
        const float start = std::max(value, hi);
        // The part of delta that reaches the end counts in full and only the rest is scaled. With
        // value -10, delta 30 and hi 0, 10 units lead to the end and the other 20 count half,
        // giving 10.
        return start + (delta - (start - value)) * ScrollView::OUT_OF_BOUNDS_DRAG_FACTOR;
    }
    if (target < lo && delta < 0.f) {
        const float start = std::min(value, lo);
        return start + (delta - (start - value)) * ScrollView::OUT_OF_BOUNDS_DRAG_FACTOR;
    }
    return target;
}

// NaN and infinite percents become 0, so they cannot reach the container's position.
float clampPercent(float p) { return std::isfinite(p) ? std::min(100.f, std::max(0.f, p)) : 0.f; }
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _clipper = ClippingNode::create();
    _stencil = DrawNode::create();
    _innerContainer = Layout::create();
    _verticalBar = LayerColor::create();
    _horizontalBar = LayerColor::create();
    if (!_clipper || !_stencil || !_innerContainer || !_verticalBar || !_horizontalBar) return false;
    _clipper->setStencil(_stencil);
    _clipper->setCascadeOpacityEnabled(true);
    _clipper->setCascadeColorEnabled(true);
    // addChild is overridden to forward to the inner container, which exists by now, so the
    // clipper and the bars have to be attached to the view itself by this other call.
    addRendererChildAtZ(_clipper, CLIPPER_Z);
    _clipper->addChild(_innerContainer);
    for (LayerColor* bar : {_verticalBar, _horizontalBar}) {
        bar->setContentSize(Size::ZERO);
        bar->setVisible(false);
        addRendererChildAtZ(bar, BAR_Z);
    }
    setTouchEnabled(true);
    setClippingEnabled(true);
    scheduleUpdate();
    return true;
}

// --- geometry ---

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
    updateScrollBars();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = _contentSize;
    const Size old = _innerContainer->getContentSize();
    const Vec2 pos = _innerContainer->getPosition();
    const Size next(std::max(size.width, view.width), std::max(size.height, view.height));
    // The size is set before the position because clampPosition reads the range from it. With a
    // view 100 high, a container 300 high at y = -200 shows its top; grown to 500 it moves to -200
    // + 300 - 500 = -400, again the top.
    _innerContainer->setContentSize(next);
    // Keep the content's top edge where it was.
    _innerContainer->setPosition(clampPosition(Vec2(pos.x, pos.y + old.height - next.height)));
    updateScrollBars();
}

const Size& ScrollView::getInnerContainerSize() const {
    // Reading may first have to bring the content up to date, which is not a const operation,
    // hence the cast.
    const_cast<ScrollView*>(this)->prepareGeometry();
    return _innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { jumpTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const {
    const_cast<ScrollView*>(this)->prepareGeometry();
    return _innerContainer->getPosition();
}

Vec2 ScrollView::getMinPosition() const {
    const Size& inner = _innerContainer->getContentSize();
    // The cap at 0 leaves an axis without range when the container is no larger than the view.
    return Vec2(std::min(0.f, _contentSize.width - inner.width), std::min(0.f, _contentSize.height - inner.height));
}

Vec2 ScrollView::getMaxPosition() const { return Vec2::ZERO; }

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Vec2 lo = getMinPosition();
    const Vec2 hi = getMaxPosition();
    return Vec2(std::min(hi.x, std::max(lo.x, position.x)), std::min(hi.y, std::max(lo.y, position.y)));
}

bool ScrollView::isOutOfBounds() const {
    const Vec2& pos = _innerContainer->getPosition();
    // The tolerance keeps a rounding error at an end from starting a spring-back.
    return !pos.fuzzyEquals(clampPosition(pos), EPS);
}

Vec2 ScrollView::flatten(const Vec2& v) const { return Vec2(hasAxisX() ? v.x : 0.f, hasAxisY() ? v.y : 0.f); }

Vec2 ScrollView::positionForPercent(const Vec2& percent) const {
    const Vec2 lo = getMinPosition();
    // y is flipped because the top is the low end: with lo.y = -200, 25 percent gives -150. x
    // needs no flip, since the left end is at 0.
    return Vec2(lo.x * clampPercent(percent.x) / 100.f, lo.y * (1.f - clampPercent(percent.y) / 100.f));
}

float ScrollView::getScrolledPercentVertical() const {
    const_cast<ScrollView*>(this)->prepareGeometry();
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    // Leaves before the division when there is no range. Otherwise, with minY = -200, y = -50
    // reads (1 - 0.25) * 100 = 75.
    if (minY > -EPS) return 100.f;
    return (1.f - _innerContainer->getPositionY() / minY) * 100.f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const_cast<ScrollView*>(this)->prepareGeometry();
    const float minX = _contentSize.width - _innerContainer->getContentSize().width;
    if (minX > -EPS) return 100.f;
    return _innerContainer->getPositionX() / minX * 100.f;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
    return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

// --- moving ---

void ScrollView::dispatchScrollEvent(EventType type) {
    // Calls a copy, so the listener can replace or remove itself while it is running. An empty
    // function is skipped.
    if (ScrollCallback cb = _scrollCallback) cb(this, type);
}

void ScrollView::moveContainerTo(const Vec2& position, bool scrolling) {
    const Vec2 old = _innerContainer->getPosition();
    // A container that does not move sends no events and does not bring the bars back.
    if (position == old) return;
    _innerContainer->setPosition(position);
    // The timer is restarted before the bars are refreshed, because a running timer is one of the
    // things that make them visible.
    _scrollBarShowTimer = _scrollBarAutoHideTime;
    updateScrollBars();

    // A listener may drop the last outside reference to the view; this one keeps it alive until
    // the remaining events are sent.
    RefPtr<ScrollView> keep(this);
    // The range is read once, before the first event, so a listener that resizes the content does
    // not change how this move is judged.
    const Vec2 lo = getMinPosition();
    const Vec2 hi = getMaxPosition();
    if (scrolling) dispatchScrollEvent(EventType::SCROLLING);
    // A bounce event repeats on every move that ends past the end. An arrival needs the old
    // position to be short of the end, so resting or sliding along it does not report it again.
    // With bounce off, a position past the end counts as an arrival.
    auto end = [&](bool past, bool at, bool wasAt, EventType bounce, EventType arrive) {
        if (past && _bounceEnabled) {
            dispatchScrollEvent(bounce);
        } else if (at && !wasAt) {
            dispatchScrollEvent(arrive);
        }
    };
    // The top is the low end of y: the container has to be pushed down, to a negative y, for its
    // upper edge to meet the view's.
    if (hasAxisY()) {
        end(position.y < lo.y - EPS, position.y <= lo.y + EPS, old.y <= lo.y + EPS, EventType::BOUNCE_TOP,
            EventType::SCROLL_TO_TOP);
        end(position.y > hi.y + EPS, position.y >= hi.y - EPS, old.y >= hi.y - EPS, EventType::BOUNCE_BOTTOM,
            EventType::SCROLL_TO_BOTTOM);
    }
    if (hasAxisX()) {
        end(position.x > hi.x + EPS, position.x >= hi.x - EPS, old.x >= hi.x - EPS, EventType::BOUNCE_LEFT,
            EventType::SCROLL_TO_LEFT);
        end(position.x < lo.x - EPS, position.x <= lo.x + EPS, old.x <= lo.x + EPS, EventType::BOUNCE_RIGHT,
            EventType::SCROLL_TO_RIGHT);
    }
    dispatchScrollEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::jumpTo(const Vec2& position) {
    // Without this, a running scroll or inertia would carry the container away again on the next
    // update.
    stopAutoScroll();
    moveContainerTo(position, false);
}

void ScrollView::jumpToTop() {
    // Has to come before the range is read, since bringing the content up to date can change the
    // container's size. The other jumps and the timed scrolls keep the same order.
    prepareGeometry();
    jumpTo(Vec2(_innerContainer->getPositionX(), getMinPosition().y));
}

void ScrollView::jumpToBottom() {
    prepareGeometry();
    jumpTo(Vec2(_innerContainer->getPositionX(), getMaxPosition().y));
}

void ScrollView::jumpToLeft() {
    prepareGeometry();
    jumpTo(Vec2(getMaxPosition().x, _innerContainer->getPositionY()));
}

void ScrollView::jumpToRight() {
    prepareGeometry();
    jumpTo(Vec2(getMinPosition().x, _innerContainer->getPositionY()));
}

void ScrollView::jumpToTopLeft() {
    prepareGeometry();
    jumpTo(Vec2(getMaxPosition().x, getMinPosition().y));
}

void ScrollView::jumpToTopRight() {
    prepareGeometry();
    // Right and top are both low ends, so this corner is the minimum position itself; bottom left
    // is likewise the maximum.
    jumpTo(getMinPosition());
}

void ScrollView::jumpToBottomLeft() {
    prepareGeometry();
    jumpTo(getMaxPosition());
}

void ScrollView::jumpToBottomRight() {
    prepareGeometry();
    jumpTo(Vec2(getMinPosition().x, getMaxPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    prepareGeometry();
    jumpTo(Vec2(_innerContainer->getPositionX(), positionForPercent(Vec2(0.f, percent)).y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    prepareGeometry();
    jumpTo(Vec2(positionForPercent(Vec2(percent, 0.f)).x, _innerContainer->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    prepareGeometry();
    jumpTo(positionForPercent(percent));
}

// --- timed scrolls ---

void ScrollView::startAutoScroll(const Vec2& target, float timeInSec, bool attenuated, bool springBack) {
    _inertiaScrolling = false;
    const unsigned int generation = ++_autoGeneration;
    // Written as a negation so that a NaN time also moves at once instead of starting a scroll
    // that could never finish.
    if (!(timeInSec > 0.f)) {
        _autoScrolling = false;
        moveContainerTo(target, true);
        // The hook is skipped when a listener started or stopped a scroll during the move, since
        // this scroll is then no longer the latest.
        if (!springBack && generation == _autoGeneration) onAutoScrollFinished();
        return;
    }
    _autoScrolling = true;
    _springBack = springBack;
    _attenuated = attenuated;
    _autoElapsed = 0.f;
    _autoDuration = timeInSec;
    // Starts from wherever the container is, which may be past an end when this is a spring-back.
    _autoStart = _innerContainer->getPosition();
    _autoTarget = target;
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(_innerContainer->getPositionX(), getMinPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToBottom(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(_innerContainer->getPositionX(), getMaxPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(getMaxPosition().x, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(getMinPosition().x, _innerContainer->getPositionY()), timeInSec, attenuated);
}

void ScrollView::scrollToTopLeft(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(getMaxPosition().x, getMinPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToTopRight(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(getMinPosition(), timeInSec, attenuated);
}

void ScrollView::scrollToBottomLeft(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(getMaxPosition(), timeInSec, attenuated);
}

void ScrollView::scrollToBottomRight(float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(getMinPosition().x, getMaxPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(_innerContainer->getPositionX(), positionForPercent(Vec2(0.f, percent)).y), timeInSec,
                    attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(Vec2(positionForPercent(Vec2(percent, 0.f)).x, _innerContainer->getPositionY()), timeInSec,
                    attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated) {
    prepareGeometry();
    startAutoScroll(positionForPercent(percent), timeInSec, attenuated);
}

void ScrollView::stopAutoScroll() {
    _autoScrolling = false;
    _inertiaScrolling = false;
    _velocity = Vec2::ZERO;
    // Tells a step that is still inside its move that its scroll was stopped, so it does not
    // report a finish.
    ++_autoGeneration;
}

void ScrollView::updateAutoScroll(float dt) {
    _autoElapsed += dt;
    float t = std::min(1.f, _autoElapsed / _autoDuration);
    // Frame times summed as floats fall a hair short of the duration.
    const bool done = _autoElapsed >= _autoDuration - 1e-4f;
    if (done) t = 1.f;
    // Cubic ease-out: halfway through the time, 1 - 0.5^3 = 0.875 of the way is already covered.
    const float eased = _attenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
    // The last step takes the target itself, so interpolation rounding cannot leave the container
    // slightly off.
    const Vec2 position = done ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * eased;
    // Copied before the move, because a scroll started by a listener overwrites these fields.
    const bool springBack = _springBack;
    const unsigned int generation = _autoGeneration;
    // Cleared before the move: clearing it afterwards would also cancel a scroll that a listener
    // had just started.
    if (done) _autoScrolling = false;
    moveContainerTo(position, true);
    // A callback may have started another scroll meanwhile.
    if (done && !springBack && generation == _autoGeneration) onAutoScrollFinished();
}

// --- inertia ---

void ScrollView::startInertia() {
    // The press leaves one sample, so fewer than two means the finger never moved.
    if (_samples.size() < 2) return;
    const float now = _time;
    // Looks for the newest sample older than the window; if there is none, the oldest sample
    // serves as the base.
    size_t base = 0;
    for (size_t i = _samples.size(); i-- > 0;) {
        if (_samples[i].time < now - VELOCITY_WINDOW - 1e-4f) {
            base = i;
            break;
        }
    }
    Vec2 moved;
    // The base only marks the start of the span, as its own delta was travelled before that time.
    // With samples of 10 units at 0.85, 0.95 and 1.0 and now = 1.0, the base is 0.85 and the speed
    // is 20 / 0.15, about 133 units per second.
    for (size_t i = base + 1; i < _samples.size(); ++i) moved += _samples[i].delta;
    const float span = now - _samples[base].time;
    // A press and release within one frame have no time between them, so no speed can be derived.
    if (!(span > 0.f)) return;
    const Vec2 velocity = flatten(moved / span);
    if (velocity.length() <= INERTIA_STOP_SPEED) return;
    _velocity = velocity;
    _inertiaScrolling = true;
    ++_autoGeneration;
}

void ScrollView::updateInertia(float dt) {
    const Vec2 lo = getMinPosition();
    const Vec2 hi = getMaxPosition();
    Vec2 target = _innerContainer->getPosition() + flatten(_velocity * dt);
    bool springBack = false;
    auto axis = [&](float& value, float& speed, float low, float high) {
        // An axis that overshoots with bounce on keeps its position for this frame and ends the
        // inertia on both axes. With bounce off it is held at the end and loses its speed, while
        // the other axis glides on.
        if (value >= low && value <= high) return;
        if (_bounceEnabled) {
            springBack = true;
        } else {
            value = std::min(high, std::max(low, value));
            speed = 0.f;
        }
    };
    axis(target.x, _velocity.x, lo.x, hi.x);
    axis(target.y, _velocity.y, lo.y, hi.y);
    // Exponential decay by elapsed time gives the same speed for one long frame as for several
    // short ones. A speed of 100 drops to about 22 after half a second (e^-1.5).
    _velocity *= std::exp(-INERTIA_DECELERATION * dt);
    if (springBack || _velocity.length() < INERTIA_STOP_SPEED) _inertiaScrolling = false;
    RefPtr<ScrollView> keep(this);
    moveContainerTo(target, true);
    // The flags are tested again after the move, so a scroll started by a listener takes
    // precedence over the spring-back.
    if (springBack && !_autoScrolling && !_inertiaScrolling && isOutOfBounds())
        startAutoScroll(clampPosition(_innerContainer->getPosition()), BOUNCE_BACK_TIME, true, true);
}

// --- touches ---

void ScrollView::handlePressLogic(Touch* touch) {
    (void)touch;
    prepareGeometry();
    stopAutoScroll();
    _dragging = false;
    _samples.clear();
    // This sample without movement gives the velocity a starting time even when the finger moves
    // only once.
    _samples.push_back({_time, Vec2::ZERO});
}

void ScrollView::handleMoveLogic(Touch* touch) {
    const Vec2 delta = flatten(touch->getLocation() - touch->getPreviousLocation());
    // Recorded before the zero check, so a move across the scroll direction still supplies a time
    // for the velocity.
    _samples.push_back({_time, delta});
    // Drops the oldest sample. If more than this many fall inside the window, the speed is
    // measured from the oldest one kept.
    if (_samples.size() > MAX_SAMPLES) _samples.erase(_samples.begin());
    if (delta == Vec2::ZERO) return;
    _dragging = true;
    const Vec2 lo = getMinPosition();
    const Vec2 hi = getMaxPosition();
    const Vec2 pos = _innerContainer->getPosition();
    moveContainerTo(Vec2(dragAxis(pos.x, delta.x, lo.x, hi.x, _bounceEnabled),
                         dragAxis(pos.y, delta.y, lo.y, hi.y, _bounceEnabled)),
                    true);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    (void)touch;
    _dragging = false;
    if (_bounceEnabled && isOutOfBounds()) {
        // Springing back takes priority over inertia. The last argument marks it as a spring-back,
        // which keeps onAutoScrollFinished from being called when it ends.
        startAutoScroll(clampPosition(_innerContainer->getPosition()), BOUNCE_BACK_TIME, true, true);
    } else if (_inertiaEnabled) {
        startInertia();
    }
    _samples.clear();
    updateScrollBars();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch only this view still holds has ended without telling it.
    if (_activeTouch && _activeTouch->getReferenceCount() == 1) _activeTouch.reset();
    // A second finger is refused while the first one is tracked.
    if (_activeTouch) return false;
    RefPtr<ScrollView> keep(this);  // the began callback may remove the view
    if (!Layout::onTouchBegan(touch, event)) return false;
    _activeTouch = touch;
    // Marks the touch as the view's own, so interceptTouchEvent ignores it; the direct handlers in
    // turn ignore touches that came through a child.
    _viaChild = false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchMoved(touch, event);
    // Tested after the base call, because callbacks run there can take the view off the scene, and
    // onExit clears _activeTouch.
    if (_activeTouch.get() == touch && !_viaChild) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchEnded(touch, event);
    if (_activeTouch.get() == touch && !_viaChild) {
        _activeTouch.reset();
        handleReleaseLogic(touch);
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keep(this);
    Layout::onTouchCancelled(touch, event);
    if (_activeTouch.get() == touch && !_viaChild) {
        _activeTouch.reset();
        handleReleaseLogic(touch);
    }
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // A view that cannot scroll does not track the touch and leaves it to the base handler.
    if (!_touchEnabled || !_enabled || _direction == Direction::NONE) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    RefPtr<ScrollView> keep(this);
    switch (event) {
        case TouchEventType::BEGAN:
            if (_activeTouch && _activeTouch->getReferenceCount() == 1) _activeTouch.reset();
            if (_activeTouch) return;
            _activeTouch = touch;
            _viaChild = true;
            _takenOver = false;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            if (_activeTouch.get() != touch || !_viaChild) return;
            // The distance counts from where the child was pressed, and only along the scrolled
            // axes, so a sideways drag in a vertical view stays with the child. Once taken over,
            // the touch keeps scrolling even if the finger returns.
            if (!_takenOver &&
                flatten(touch->getLocation() - sender->getTouchBeganPosition()).length() > SCROLL_TAKEOVER_DISTANCE) {
                _takenOver = true;
                sender->yieldTouchToScroll();
            }
            // Travel before the takeover is not made up for: the container starts with the delta
            // of the move that crossed the distance, so it does not jump.
            if (_takenOver) handleMoveLogic(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_activeTouch.get() != touch || !_viaChild) return;
            _activeTouch.reset();
            // Runs even when the child kept its touch. The press has already stopped any movement,
            // so a container caught past its end still needs its spring-back; inside the range,
            // the single press sample starts no inertia.
            handleReleaseLogic(touch);
            break;
    }
}

// --- frame ---

void ScrollView::update(float dt) {
    // Advances before the movement steps and is the clock that stamps the samples, so touches
    // handled between two updates share one time.
    _time += dt;
    if (_inertiaScrolling) {
        updateInertia(dt);
    } else if (_autoScrolling) {
        updateAutoScroll(dt);
    }
    if (_scrollBarShowTimer > 0.f) {
        _scrollBarShowTimer -= dt;
        // Refreshed once, when the timer runs out, so that auto-hidden bars disappear although the
        // container has stopped moving.
        if (_scrollBarShowTimer <= 0.f) updateScrollBars();
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // A cleanup drops the update: bring it back.
    scheduleUpdate();
}

void ScrollView::onExit() {
    Layout::onExit();
    // Forgets the touch, since otherwise a view that enters again could refuse new ones on account
    // of it.
    _activeTouch.reset();
    _dragging = false;
}

// --- size, clipping, bars ---

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container is null until init() has created it, and there is nothing to resize before
    // that.
    if (_innerContainer == nullptr) return;
    const Size view = _contentSize;
    const Size inner = _innerContainer->getContentSize();
    const Vec2 pos = _innerContainer->getPosition();
    // How far the content's top edge stands above the view's: kept.
    const float topGap = pos.y + inner.height - _lastViewSize.height;
    const Size next(std::max(inner.width, view.width), std::max(inner.height, view.height));
    _innerContainer->setContentSize(next);
    // Growing the view from 100 to 150 with a container 300 high at y = -200 gives a topGap of 0
    // and y = 150 + 0 - 300 = -150, which is the top of the new range.
    _innerContainer->setPosition(clampPosition(Vec2(pos.x, view.height + topGap - next.height)));
    // _contentSize already holds the new size when this method runs, so the previous one has to be
    // remembered here.
    _lastViewSize = view;
    updateStencil();
    updateScrollBars();
}

void ScrollView::setClippingEnabled(bool enabled) {
    Layout::setClippingEnabled(enabled);
    updateStencil();
}

void ScrollView::setLayoutType(Type type) {
    if (_innerContainer) _innerContainer->setLayoutType(type);
}

void ScrollView::updateStencil() {
    if (_stencil == nullptr) return;
    // The old rectangle has to go first, or a view that shrinks would still show content in its
    // former area.
    _stencil->clear();
    _stencil->drawSolidRect(Vec2::ZERO, Vec2(_contentSize.width, _contentSize.height), Color4F::WHITE);
    // A hidden stencil masks nothing.
    _stencil->setVisible(isClippingEnabled());
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    _scrollBarEnabled = enabled;
    updateScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    _scrollBarColor = color;
    updateScrollBars();
}

void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    _scrollBarOpacity = opacity;
    updateScrollBars();
}

void ScrollView::setScrollBarWidth(float width) {
    _scrollBarWidth = width;
    updateScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    _scrollBarCorner = position;
    updateScrollBars();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    _scrollBarAutoHide = enabled;
    updateScrollBars();
}

bool ScrollView::isScrollBarShown() const {
    return (_verticalBar && _verticalBar->isVisible()) || (_horizontalBar && _horizontalBar->isVisible());
}

void ScrollView::updateScrollBars() {
    if (_verticalBar == nullptr || _horizontalBar == nullptr || _innerContainer == nullptr) return;
    const Size view = _contentSize;
    const Size inner = _innerContainer->getContentSize();
    const bool active = _dragging || _autoScrolling || _inertiaScrolling || _scrollBarShowTimer > 0.f;
    const bool show = _scrollBarEnabled && (!_scrollBarAutoHide || active);
    const Vec2 pos = _innerContainer->getPosition();
    const Vec2 lo = getMinPosition();

    const bool vertical = show && hasAxisY() && inner.height > view.height + EPS;
    _verticalBar->setVisible(vertical);
    if (vertical) {
        const float track = std::max(0.f, view.height - 2.f * _scrollBarCorner.y);
        // The bar takes the share of the track that the view takes of the content. A view of 100
        // with content of 400 and a corner of 8 has a track of 84 and a bar of 21. The lower limit
        // of twice the width keeps the bar visible for long content, and the track caps it.
        const float length = std::min(track, std::max(2.f * _scrollBarWidth, track * view.height / inner.height));
        // 0 at the top and 1 at the bottom, clamped so that a bounce does not push the bar off its
        // track. The position below uses 1 - fromTop because y grows upwards.
        const float fromTop = lo.y < -EPS ? std::min(1.f, std::max(0.f, (pos.y - lo.y) / -lo.y)) : 0.f;
        _verticalBar->setContentSize(Size(_scrollBarWidth, length));
        _verticalBar->setPosition(view.width - _scrollBarCorner.x - _scrollBarWidth,
                                  _scrollBarCorner.y + (track - length) * (1.f - fromTop));
        _verticalBar->setColor(_scrollBarColor);
        _verticalBar->setOpacity(_scrollBarOpacity);
    }
    const bool horizontal = show && hasAxisX() && inner.width > view.width + EPS;
    _horizontalBar->setVisible(horizontal);
    if (horizontal) {
        const float track = std::max(0.f, view.width - 2.f * _scrollBarCorner.x);
        const float length = std::min(track, std::max(2.f * _scrollBarWidth, track * view.width / inner.width));
        // Both values are negative inside the range, so the quotient runs from 0 at the left to 1
        // at the right.
        const float fromLeft = lo.x < -EPS ? std::min(1.f, std::max(0.f, pos.x / lo.x)) : 0.f;
        _horizontalBar->setContentSize(Size(length, _scrollBarWidth));
        _horizontalBar->setPosition(_scrollBarCorner.x + (track - length) * fromLeft, _scrollBarCorner.y);
        _horizontalBar->setColor(_scrollBarColor);
        _horizontalBar->setOpacity(_scrollBarOpacity);
    }
}

// --- tree ---

void ScrollView::addChild(Node* child, int localZOrder) {
    // Until init() has created the container, children go to the view itself.
    if (_innerContainer == nullptr) {
        Layout::addChild(child, localZOrder);
        return;
    }
    _innerContainer->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only the container's own children are removed from it; any other node is left to the base
    // class.
    if (child != nullptr && _innerContainer != nullptr && child->getParent() == _innerContainer) {
        _innerContainer->removeChild(child, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The clipper and the bars are not children of the container, so they survive this.
    if (_innerContainer) _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

// This getter and the ones below read the container without a check, so they need a view whose
// init() has succeeded, as create() returns.
const std::vector<Node*>& ScrollView::getChildren() const { return _innerContainer->getChildren(); }

size_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }

Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }

}  // namespace engine::ui
