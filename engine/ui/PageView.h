#pragma once
// A list view of pages, each sized to the view, that settles on one page.
//
// Horizontal by default (vertical works the same way along y) and bouncing.
// On release the view turns to the next or previous page when the finger
// moved it more than TURN_THRESHOLD of a page from the current one, and
// otherwise settles back, scrolling in PAGE_TURN_TIME. TURNING (0) is
// reported when a scroll settles on another page than before (touch or
// scrollToPage); setCurrentPageIndex jumps without reporting.

#include <sys/types.h>

#include <functional>

#include "engine/ui/ListView.h"

namespace engine::ui {

class PageView : public ListView {
public:
    enum class EventType { TURNING = 0 };
    using PageCallback = std::function<void(Ref*, EventType)>;

    static constexpr float PAGE_TURN_TIME = 0.3f;
    static constexpr float TURN_THRESHOLD = 0.15f;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page) { pushBackCustomItem(page); }
    void insertPage(Widget* page, ssize_t index) { insertCustomItem(page, index); }
    void removePage(Widget* page) { removeItem(getIndex(page)); }
    void removePageAtIndex(ssize_t index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    const std::vector<Widget*>& getPages() const { return getItems(); }

    // -1 without pages.
    ssize_t getCurrentPageIndex() const;
    void setCurrentPageIndex(ssize_t index);
    void scrollToPage(ssize_t index) { scrollToPage(index, PAGE_TURN_TIME); }
    void scrollToPage(ssize_t index, float timeInSec);

    using ListView::addEventListener;
    // Replaces any earlier page listener; an empty function removes it.
    void addEventListener(const PageCallback& callback) { _pageCallback = callback; }

protected:
    PageView() = default;
    void doItemsLayout() override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollFinished() override;

private:
    ssize_t clampIndex(ssize_t index) const;
    // Which page the container shows, as a fraction (1.5 = half way to 2).
    float pagePosition() const;

    ssize_t _currentPage = 0;
    ssize_t _targetPage = 0;
    PageCallback _pageCallback;
};

}  // namespace engine::ui
