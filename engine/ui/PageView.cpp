/*
 * Turns a list view into a pager by resizing items to the view and replacing the release glide
 * with a timed scroll to a page. scrollToPage records _targetPage, and only onAutoScrollFinished
 * copies it to _currentPage, so a scroll stopped halfway leaves the current page as it was.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::ui {

PageView* PageView::create() {
    auto* view = new (std::nothrow) PageView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool PageView::init() {
    if (!ListView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

void PageView::doItemsLayout() {
    syncItems();
    for (Widget* page : _items) {
        // Sizes are set before the base layout runs, and only where they differ.
        if (page->getContentSize() != _contentSize) page->setContentSize(_contentSize);
    }
    ListView::doItemsLayout();
}

ssize_t PageView::clampIndex(ssize_t index) const {
    const ssize_t count = static_cast<ssize_t>(getItems().size());
    // With 3 pages, index 5 becomes 2 and -4 becomes 0.
    if (count == 0) return -1;
    return std::min(count - 1, std::max<ssize_t>(0, index));
}

ssize_t PageView::getCurrentPageIndex() const { return clampIndex(_currentPage); }

void PageView::setCurrentPageIndex(ssize_t index) {
    const ssize_t page = clampIndex(index);
    if (page < 0) return;
    // Both indices change together, so a later finish finds no difference and reports no turn.
    _currentPage = _targetPage = page;
    jumpToItem(page, Vec2::ZERO, Vec2::ZERO);
}

void PageView::scrollToPage(ssize_t index, float timeInSec) {
    prepareGeometry();
    const ssize_t page = clampIndex(index);
    if (page < 0) return;
    _targetPage = page;
    startAutoScroll(positionForItem(getItem(page), Vec2::ZERO, Vec2::ZERO), timeInSec, true);
}

float PageView::pagePosition() const {
    const Vec2& pos = _innerContainer->getPosition();
    if (_direction == Direction::VERTICAL) {
        // Page 0 is at the top: the container's top edge on the view's.
        const float height = _contentSize.height;
        if (!(height > 0.f)) return 0.f;
        // With a lowest y of -200 and a height of 100, y = -50 gives 1.5.
        return (pos.y - getMinPosition().y) / height;
    }
    const float width = _contentSize.width;
    return width > 0.f ? -pos.x / width : 0.f;
}

void PageView::handleReleaseLogic(Touch* touch) {
    ListView::handleReleaseLogic(touch);
    // Pages settle instead of gliding.
    stopAutoScroll();
    const ssize_t current = getCurrentPageIndex();
    if (current < 0) return;
    // On page 1 with width 200, x = -240 gives 1.2, so moved is 0.2 and the target is page 2. A
    // longer drag still turns by one page.
    const float moved = pagePosition() - static_cast<float>(current);
    ssize_t target = current;
    if (moved > TURN_THRESHOLD) target = current + 1;
    if (moved < -TURN_THRESHOLD) target = current - 1;
    scrollToPage(target);
}

void PageView::onAutoScrollFinished() {
    const ssize_t target = clampIndex(_targetPage);
    if (target < 0 || target == getCurrentPageIndex()) return;
    _currentPage = target;
    if (PageCallback cb = _pageCallback) cb(this, EventType::TURNING);
}

}  // namespace engine::ui
