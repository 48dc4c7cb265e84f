#pragma once
// A scroll view that lays its items out in one column (vertical) or one row
// (horizontal).
//
// Items are widgets, kept in order; a vertical list stacks them from the top
// of its content down, a horizontal one from the left, with the items margin
// between neighbours. The content (inner container) is as long as the items
// and the margins, and at least the view's size; across the axis it is the
// view's size. Across the axis each item is placed by the gravity: in a
// vertical list LEFT, RIGHT or CENTER_HORIZONTAL (anything else: left), in a
// horizontal one TOP, BOTTOM or CENTER_VERTICAL (the default: centred;
// anything else: top). Box sizes include the items' scale.
//
// The layout runs at once when items are added, inserted or removed, and
// again before geometry is read or changed (jumps, scrolls, percents, item
// queries, touches) and every frame whenever an item's size, the margin,
// the gravity, the direction or the view's size changed; forceDoLayout runs
// it now. An item taken out of the list by other means (removeFromParent)
// leaves the list at the next layout.
//
// Item events: ON_SELECTED_ITEM_START (0) when a touch begins on a widget
// inside an item, ON_SELECTED_ITEM_END (1) when that touch ends as a tap (the
// widget still pressed; not after the list took the drag over).
// getCurSelectedIndex() names that item.
//
// "In current view" queries return the item whose middle is closest to a
// point of the view (top edge middle, bottom edge middle, centre, left or
// right edge middle); nullptr for an empty list.

#include <sys/types.h>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    using ItemCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;
    ~ListView() override;

    // --- items ---
    // A null item, or one that already has a parent, is logged once and refused.
    void pushBackCustomItem(Widget* item);
    // index is clamped to 0..count.
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indexes do nothing.
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const;
    // -1 when the widget is not an item.
    ssize_t getIndex(Widget* item) const;

    // --- layout ---
    void setDirection(Direction direction) override;
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void requestDoLayout() override;
    void forceDoLayout() override;
    // The list lays its items out itself: other layout types are ignored.
    void setLayoutType(Type type) override { (void)type; }

    // --- positions ---
    // Puts the item's point at itemAnchorPoint (fractions of its box) on the
    // view's point at positionRatioInView (fractions of the view), as far as
    // the range allows.
    void jumpToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
    void scrollToItem(ssize_t index, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                      float timeInSec = 1.f);
    // The item whose itemAnchorPoint is closest to the point (content space).
    Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const;
    Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView,
                                                  const Vec2& itemAnchorPoint) const;
    Widget* getCenterItemInCurrentView() const;
    Widget* getLeftmostItemInCurrentView() const;
    Widget* getRightmostItemInCurrentView() const;
    Widget* getTopmostItemInCurrentView() const;
    Widget* getBottommostItemInCurrentView() const;

    // --- selection ---
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
    void setCurSelectedIndex(ssize_t index) { _curSelectedIndex = index; }
    using ScrollView::addEventListener;
    // Replaces any earlier item listener; an empty function removes it.
    void addEventListener(const ItemCallback& callback) { _itemCallback = callback; }

    // --- tree: widgets added as children become items ---
    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    ListView() = default;
    void onSizeChanged() override;
    void prepareGeometry() override;
    // Lays the items out now.
    virtual void doItemsLayout();
    // Whether a layout is due (something changed since the last one).
    bool isLayoutDue() const;
    void syncItems() const;
    // Container position that puts the item's point on the view's point.
    Vec2 positionForItem(Widget* item, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
    void dispatchItemEvent(EventType type);

    // Retained, in list order.
    mutable std::vector<Widget*> _items;

private:
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.f;
    bool _layoutDirty = true;
    bool _inItemsLayout = false;
    // What the last layout saw.
    std::vector<Size> _laidOutSizes;
    Size _laidOutView;
    // No laid-out size holds a NaN.
    bool _laidOutSizesComparable = true;
    // The content's child box stamp when the items last matched
    // _laidOutSizes (a layout, or a check that found nothing due).
    mutable uint64_t _checkedStamp = 0;
    mutable bool _checkedStampValid = false;
    // The content's child box stamp when every item was last seen in it.
    mutable uint64_t _syncedStamp = 0;
    mutable bool _syncedStampValid = false;
    void keptInSync(uint64_t before);
    ssize_t _curSelectedIndex = -1;
    ItemCallback _itemCallback;
};

}  // namespace engine::ui
