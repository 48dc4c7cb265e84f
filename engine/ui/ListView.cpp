/*
 * Keeps an ordered list of widgets beside the scroll view's inner container and lays them out in a
 * row or column. The list holds its own reference to each item, and syncItems drops those that
 * have left the container by another way. Adding and removing lay out at once, whereas setters and
 * resizing only mark the layout dirty; prepareGeometry then runs the pass before geometry is read
 * or the next update. The container's child box stamp lets both the sync and the layout check skip
 * looking at every item while nothing has changed.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/base/Log.h"

namespace engine::ui {

namespace {
Size scaledSize(const Node* item) {
    const Size& s = item->getContentSize();
    return Size(s.width * std::fabs(item->getScaleX()), s.height * std::fabs(item->getScaleY()));
}

// The item's box in the content's space, whatever its anchor.
Rect itemBox(const Node* item) {
    const Size size = scaledSize(item);
    const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
    // Undoes the anchor offset: a 40 by 20 item at (30, 20) with anchor (0.5, 0.5) has its origin
    // at (10, 10).
    const Vec2 origin = item->getPosition() - Vec2(anchor.x * size.width, anchor.y * size.height);
    return Rect(origin, size);
}

// size: the item's scaled size.
void placeBottomLeft(Node* item, const Vec2& corner, const Size& size) {
    const Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
    item->setPosition(corner + Vec2(anchor.x * size.width, anchor.y * size.height));
}
}  // namespace

ListView* ListView::create() {
    auto* view = new (std::nothrow) ListView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ListView::~ListView() {
    // Gives back the references taken when the items were inserted.
    for (Widget* item : _items) item->release();
    _items.clear();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

// --- items ---

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    // Refusing comes before retain and insert, so a refused item leaves the list and its reference
    // count untouched.
    if (item == nullptr || item->getParent() != nullptr) {
        logOnce("ListView.insert.refused", "ListView: a null item or one that already has a parent is refused");
        return;
    }
    syncItems();
    const ssize_t count = static_cast<ssize_t>(_items.size());
    // Out of range indexes are clamped: with 4 items, -3 inserts at the front and 9 at the end.
    const ssize_t at = std::min(count, std::max<ssize_t>(0, index));
    item->retain();
    _items.insert(_items.begin() + at, item);
    // The stamp is read right before the change so that keptInSync can tell whether this add was
    // the only thing that moved it.
    const uint64_t before = _innerContainer->getChildBoxStamp();
    _innerContainer->addChild(item);
    keptInSync(before);
    // Keeps the selection on the same item: with index 2 selected, an insert at 1 makes it 3. No
    // selection, -1, is below every valid place and stays.
    if (_curSelectedIndex >= at) ++_curSelectedIndex;
    doItemsLayout();
}

void ListView::removeItem(ssize_t index) {
    // Syncing first may shorten the list, so the index is checked against what is really left.
    syncItems();
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) return;
    Widget* item = _items[static_cast<size_t>(index)];
    _items.erase(_items.begin() + index);
    // Removing the selected item clears the selection; removing an earlier one shifts it down, so
    // 3 becomes 2 when item 1 goes.
    if (_curSelectedIndex == index) {
        _curSelectedIndex = -1;
    } else if (_curSelectedIndex > index) {
        --_curSelectedIndex;
    }
    if (item->getParent() == _innerContainer) {
        const uint64_t before = _innerContainer->getChildBoxStamp();
        _innerContainer->removeChild(item, true);
        keptInSync(before);
    }
    // The list's reference is given up last, which keeps the item alive while the container
    // removes it.
    item->release();
    doItemsLayout();
}

// On an empty list this passes -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(_items.size()) - 1); }

void ListView::removeAllItems() {
    std::vector<Widget*> items;
    // The list is emptied before any item is touched, so code that runs during the removal finds
    // no half-removed items in it.
    items.swap(_items);
    _curSelectedIndex = -1;
    for (Widget* item : items) {
        if (item->getParent() == _innerContainer) _innerContainer->removeChild(item, true);
        item->release();
    }
    doItemsLayout();
}

Widget* ListView::getItem(ssize_t index) const {
    // Runs a due layout first, so the caller gets an item whose position is current; this is why a
    // const getter can move items.
    const_cast<ListView*>(this)->prepareGeometry();
    syncItems();
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)];
}

const std::vector<Widget*>& ListView::getItems() const {
    const_cast<ListView*>(this)->prepareGeometry();
    syncItems();
    return _items;
}

ssize_t ListView::getIndex(Widget* item) const {
    // An index needs no geometry, so this only syncs and never starts a layout.
    syncItems();
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<ssize_t>(it - _items.begin());
}

void ListView::keptInSync(uint64_t before) {
    // Only the one change the caller made moved the stamp: the items were in
    // sync before it and still are (the item came or went in both lists).
    // Anything else (a refused add, exit or enter calls that changed the
    // content) and the next sync looks at every item.
    if (_syncedStampValid && _syncedStamp == before && _innerContainer->getChildBoxStamp() == before + 1) {
        _syncedStamp = before + 1;
    } else {
        _syncedStampValid = false;
    }
}

void ListView::syncItems() const {
    // Items leave the content only through the tree, which moves its stamp.
    const uint64_t stamp = _innerContainer != nullptr ? _innerContainer->getChildBoxStamp() : 0;
    if (_syncedStampValid && stamp == _syncedStamp) return;
    // When there is no container the stamp is not marked valid, so the next sync compares parents
    // again.
    auto gone = [this](Widget* item) { return item->getParent() != _innerContainer; };
    _syncedStamp = stamp;
    _syncedStampValid = _innerContainer != nullptr;
    if (std::none_of(_items.begin(), _items.end(), gone)) return;
    std::vector<Widget*> kept;
    for (Widget* item : _items) {
        if (gone(item)) {
            item->release();
        } else {
            kept.push_back(item);
        }
    }
    _items.swap(kept);
}

// --- layout ---

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    // Only marks the layout, so several settings changed in a row cost one pass.
    _layoutDirty = true;
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    _layoutDirty = true;
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    _layoutDirty = true;
}

// Unlike forceDoLayout, this waits for the next update or geometry query.
void ListView::requestDoLayout() { _layoutDirty = true; }

void ListView::forceDoLayout() { doItemsLayout(); }

// Goes from cheap to costly: flag and view size, item count, stamp, and only then every item's
// parent and size. A full look that finds no difference records the stamp, so the next call can
// stop early.
bool ListView::isLayoutDue() const {
    if (_layoutDirty || _laidOutView != _contentSize) return true;
    if (_laidOutSizes.size() != _items.size()) return true;
    // While the content's child stamp stands where the last pass left it, no
    // item left the content or took another size or scale since: the pass
    // would find what it found then. (A NaN size never compares equal, so
    // such a layout is always due and the pass runs.)
    const uint64_t stamp = _innerContainer != nullptr ? _innerContainer->getChildBoxStamp() : 0;
    if (_checkedStampValid && stamp == _checkedStamp) return false;
    // An item taken out from outside also makes a layout due (the layout
    // drops it).
    for (size_t i = 0; i < _items.size(); ++i) {
        const Widget* item = _items[i];
        if (item->getParent() != _innerContainer || scaledSize(item) != _laidOutSizes[i]) return true;
    }
    _checkedStamp = stamp;
    _checkedStampValid = _innerContainer != nullptr && _laidOutSizesComparable;
    return false;
}

void ListView::prepareGeometry() {
    // During a pass the flag is set, so a getter called from inside it does not start another one.
    if (!_inItemsLayout && isLayoutDue()) doItemsLayout();
}

void ListView::doItemsLayout() {
    // A nested call is dropped, since the outer pass is still using the recorded sizes by index.
    if (_innerContainer == nullptr || _inItemsLayout) return;
    _inItemsLayout = true;
    syncItems();
    // Taken before the sizes are read: a change made while laying out moves
    // the stamp past it, and the next check looks again.
    _checkedStamp = _innerContainer->getChildBoxStamp();
    const bool horizontal = _direction == Direction::HORIZONTAL;
    const Size view = _contentSize;
    float length = 0.f;
    _laidOutSizes.clear();
    _laidOutSizesComparable = true;
    for (Widget* item : _items) {
        const Size size = scaledSize(item);
        _laidOutSizes.push_back(size);
        // Only NaN differs from itself; one such size keeps the stamp shortcut off.
        if (size != size) _laidOutSizesComparable = false;
        length += horizontal ? size.width : size.height;
    }
    // The margin goes between items only: three items 50 high with margin 10 need 3 * 50 + 2 * 10
    // = 170.
    if (_items.size() > 1) length += _itemsMargin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back instead of reusing the requested size, so items are placed in the box the
    // container really has.
    const Size inner = _innerContainer->getContentSize();

    // In an inner height of 170, three items 50 high with margin 10 get their bottoms at 120, 60
    // and 0, so the first item is at the top.
    float cursor = horizontal ? 0.f : inner.height;
    for (size_t i = 0; i < _items.size(); ++i) {
        Widget* item = _items[i];
        const Size size = _laidOutSizes[i];
        if (horizontal) {
            float y = inner.height - size.height;
            if (_gravity == Gravity::BOTTOM) y = 0.f;
            if (_gravity == Gravity::CENTER_VERTICAL) y = (inner.height - size.height) / 2.f;
            placeBottomLeft(item, Vec2(cursor, y), size);
            cursor += size.width + _itemsMargin;
        } else {
            float x = 0.f;
            if (_gravity == Gravity::RIGHT) x = inner.width - size.width;
            if (_gravity == Gravity::CENTER_HORIZONTAL) x = (inner.width - size.width) / 2.f;
            placeBottomLeft(item, Vec2(x, cursor - size.height), size);
            cursor -= size.height + _itemsMargin;
        }
    }
    // Stores the size read at the start of the pass, so a view resized meanwhile still differs and
    // makes a layout due.
    _laidOutView = view;
    _layoutDirty = false;
    _checkedStampValid = _laidOutSizesComparable;
    _inItemsLayout = false;
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    _layoutDirty = true;
}

void ListView::update(float dt) {
    // Items are placed before the base class runs its update, so scrolling works with the current
    // content size.
    prepareGeometry();
    ScrollView::update(dt);
}

// --- positions ---

Vec2 ListView::positionForItem(Widget* item, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const {
    // Finds the container position that brings a point of the item onto a point of the view. Both
    // are given as ratios, so (0.5, 0.5) is the middle.
    const Rect box = itemBox(item);
    const Vec2 itemPoint(box.origin.x + box.size.width * itemAnchorPoint.x,
                         box.origin.y + box.size.height * itemAnchorPoint.y);
    const Vec2 viewPoint(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
    const Vec2 current = _innerContainer->getPosition();
    // The container's position is what moves: an item point at y 300 meant for view height 100
    // gives 100 - 300 = -200, which is then clamped.
    Vec2 target = clampPosition(viewPoint - itemPoint);
    // Only the scrolling axes move.
    if (_direction == Direction::VERTICAL) target.x = current.x;
    if (_direction == Direction::HORIZONTAL) target.y = current.y;
    return target;
}

void ListView::jumpToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
    // The layout must be current before the item's box is measured, or the jump would aim at its
    // old place.
    prepareGeometry();
    Widget* item = getItem(index);
    if (item == nullptr) return;
    jumpTo(positionForItem(item, positionRatioInView, itemAnchorPoint));
}

void ListView::scrollToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
    prepareGeometry();
    Widget* item = getItem(index);
    // An index out of range leaves the view where it is, without starting a scroll.
    if (item == nullptr) return;
    startAutoScroll(positionForItem(item, positionRatioInView, itemAnchorPoint), timeInSec, true);
}

// Takes the target in the content's space and compares it with the anchor point of each item's
// box. The strict comparison keeps the earlier item on a tie, and an empty list gives nullptr.
Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const {
    const_cast<ListView*>(this)->prepareGeometry();
    Widget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Widget* item : _items) {
        const Rect box = itemBox(item);
        const Vec2 point(box.origin.x + box.size.width * itemAnchorPoint.x,
                         box.origin.y + box.size.height * itemAnchorPoint.y);
        const float distance = point.distance(targetPosition);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item;
        }
    }
    return best;
}

Widget* ListView::getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView,
                                                        const Vec2& itemAnchorPoint) const {
    // A layout may resize the container, so it runs before the container's position is read below.
    const_cast<ListView*>(this)->prepareGeometry();
    const Vec2 viewPoint(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
    // Turns a view point into a content point: with the container at y -200, view height 100 is
    // content height 300.
    return getClosestItemToPosition(viewPoint - _innerContainer->getPosition(), itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
}

Widget* ListView::getLeftmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE_LEFT, Vec2::ANCHOR_MIDDLE);
}

Widget* ListView::getRightmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE_RIGHT, Vec2::ANCHOR_MIDDLE);
}

Widget* ListView::getTopmostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE_TOP, Vec2::ANCHOR_MIDDLE);
}

Widget* ListView::getBottommostItemInCurrentView() const {
    return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE_BOTTOM, Vec2::ANCHOR_MIDDLE);
}

// --- selection ---

void ListView::dispatchItemEvent(EventType type) {
    // Calls a local copy, so the function being run stays alive even if it replaces _itemCallback.
    if (ItemCallback cb = _itemCallback) cb(this, type);
}

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // A callback may drop the last outside reference to the list, which is still used after the
    // base class call.
    RefPtr<ListView> keep(this);
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (!_touchEnabled || event == TouchEventType::MOVED) return;
    ssize_t index = -1;
    // Climbs from the touched widget to the direct child of the container, so a touch on a button
    // inside an item counts for that item. A sender outside the container, or a child that is not
    // a listed widget, leaves -1.
    for (Node* n = sender; n != nullptr; n = n->getParent()) {
        if (n->getParent() == _innerContainer) {
            index = getIndex(dynamic_cast<Widget*>(n));
            break;
        }
    }
    if (index < 0) return;
    // The index is stored before the highlight check and the callback, so the callback can read
    // it, and it is updated even when no event is sent.
    _curSelectedIndex = index;
    if (!sender->isHighlighted()) return;
    if (event == TouchEventType::BEGAN) {
        dispatchItemEvent(EventType::ON_SELECTED_ITEM_START);
    } else if (event == TouchEventType::ENDED) {
        dispatchItemEvent(EventType::ON_SELECTED_ITEM_END);
    }
}

// --- tree ---

void ListView::addChild(Node* child, int localZOrder) {
    auto* widget = dynamic_cast<Widget*>(child);
    // Plain nodes are not items and take the base class's way, as does anything added while there
    // is no inner container.
    if (widget == nullptr || _innerContainer == nullptr) {
        ScrollView::addChild(child, localZOrder);
        return;
    }
    if (widget->getParent() != nullptr) {
        logOnce("ListView.addChild.hasParent", "ListView: addChild of a widget that already has a parent ignored");
        return;
    }
    syncItems();
    widget->retain();
    // The item goes to the end of the list whatever its z order, which is passed on to the
    // container and does not decide its place in the row.
    _items.push_back(widget);
    const uint64_t before = _innerContainer->getChildBoxStamp();
    _innerContainer->addChild(widget, localZOrder);
    keptInSync(before);
    doItemsLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        const ssize_t index = getIndex(widget);
        if (index >= 0) {
            // removeItem always cleans up, so keeping the child's running state needs this
            // separate path. The local reference holds the widget after the list has released its
            // own.
            if (!cleanup) {
                RefPtr<Widget> keep(widget);
                _items.erase(_items.begin() + index);
                widget->release();
                _innerContainer->removeChild(widget, false);
                doItemsLayout();
                return;
            }
            removeItem(index);
            return;
        }
    }
    // A child that is not a listed item is left to the base class.
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _curSelectedIndex = -1;
    // Releases the items whose parent is no longer the container; the layout then works on what
    // remains.
    syncItems();
    doItemsLayout();
}

}  // namespace engine::ui
