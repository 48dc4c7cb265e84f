// ListView (and the ScrollView under it): layout, jumps, percents, drags,
// bounce, inertia, timed scrolls, scroll events and item events.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ListView;
using engine::ui::ScrollView;
using engine::ui::Widget;
using Ev = engine::ui::ScrollView::EventType;

namespace {

class ListTest : public uitest::UiTest {
protected:
    // A vertical 200 x 250 list at (100, 100) with `rows` rows of 200 x 100
    // (tag = index): the content is rows x 100 high.
    ListView* makeList(int rows, ScrollView::Direction direction = ScrollView::Direction::VERTICAL) {
        // A second call replaces the pointer but leaves the old list in the scene and the recorded
        // events in place. Tests that loop over cases clear the scene and, where they count
        // events, the events too.
        list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(direction == ScrollView::Direction::VERTICAL ? Size(200, 250) : Size(300, 100));
        list->setPosition(100.f, 100.f);
        // Without inertia the content stays where the finger leaves it, which gives exact
        // percentages. The inertia tests turn it on again.
        list->setInertiaScrollEnabled(false);
        const Size rowSize = direction == ScrollView::Direction::VERTICAL ? Size(200, 100) : Size(100, 100);
        for (int i = 0; i < rows; ++i) list->pushBackCustomItem(row(i, rowSize));
        // Added after the rows, so whatever filling the list reports is not recorded.
        list->addEventListener([this](engine::Ref*, Ev e) { events.push_back(static_cast<int>(e)); });
        scene->addChild(list);
        return list;
    }
    Layout* row(int tag, const Size& size) {
        Layout* r = Layout::create();
        r->setContentSize(size);
        r->setTag(tag);
        return r;
    }
    // Gives -1 for no item, so a missing item shows up as a failed comparison and not as a crash.
    int tagOf(Widget* w) const { return w ? w->getTag() : -1; }
    size_t countOf(Ev e) const {
        size_t n = 0;
        for (int x : events) n += x == static_cast<int>(e) ? 1 : 0;
        return n;
    }

    ListView* list = nullptr;
    // Scroll events as plain numbers, in order. Tests compare them with lists such as {1, 9}.
    std::vector<int> events;
};

TEST_F(ListTest, ScrollEventNumbersAreFixed) {
    // The lists of numbers expected in the other tests rest on these values, so a reordered enum
    // fails here with a clear cause.
    const std::vector<std::pair<Ev, int>> numbers = {
        {Ev::SCROLL_TO_TOP, 0}, {Ev::SCROLL_TO_BOTTOM, 1}, {Ev::SCROLL_TO_LEFT, 2}, {Ev::SCROLL_TO_RIGHT, 3},
        {Ev::SCROLLING, 4},     {Ev::BOUNCE_TOP, 5},       {Ev::BOUNCE_BOTTOM, 6},  {Ev::BOUNCE_LEFT, 7},
        {Ev::BOUNCE_RIGHT, 8},  {Ev::CONTAINER_MOVED, 9},
    };
    for (const auto& [type, number] : numbers) EXPECT_EQ(static_cast<int>(type), number);
    // The item events are an enum of their own and start at 0 too, so a bare number does not tell
    // which kind of event it was.
    EXPECT_EQ(static_cast<int>(ListView::EventType::ON_SELECTED_ITEM_START), 0);
    EXPECT_EQ(static_cast<int>(ListView::EventType::ON_SELECTED_ITEM_END), 1);
}

TEST_F(ListTest, StartsAtTheTopAndJumpsReportTheEndsTheyReach) {
    makeList(10);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 1000));
    // At the top the container's upper edge meets the view's: 250 - 1000 = -750. At the bottom y
    // is 0.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -750));
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.f);
    EXPECT_EQ(tagOf(list->getTopmostItemInCurrentView()), 0);
    // The view shows the content from y 750 to 1000: rows 0 and 1 and the upper half of row 2. An
    // item that is partly in view counts.
    EXPECT_EQ(tagOf(list->getBottommostItemInCurrentView()), 2);
    EXPECT_EQ(tagOf(list->getCenterItemInCurrentView()), 1);

    struct Step {
        const char* what;
        std::function<void()> act;
        // The exact sequence. A jump to an end reports that end (0 or 1) first and the move (9)
        // after it.
        std::vector<int> events;
        float percent;
    };
    // The steps run in a row, each starting where the last one stopped. Row 5 covers y 400 to 500
    // of the content, so its centre, 450, meets the view's centre, 125, with the container at
    // -325. That is 750 - 325 = 425 points from the top. Row 9's top is at 100; bringing it to 250
    // would put the container at +150, which is clamped to 0.
    const std::vector<Step> steps = {
        {"to the bottom", [&] { list->jumpToBottom(); }, {1, 9}, 100.f},
        {"again: no move, no event", [&] { list->jumpToBottom(); }, {}, 100.f},
        {"half way", [&] { list->jumpToPercentVertical(50.f); }, {9}, 50.f},
        {"to the top", [&] { list->jumpToTop(); }, {0, 9}, 0.f},
        {"item 5 in the middle", [&] { list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f)); }, {9},
         100.f * 425.f / 750.f},
        {"last item's top at the view's top: clamped to the bottom",
         [&] { list->jumpToItem(9, Vec2(0.f, 1.f), Vec2(0.f, 1.f)); }, {1, 9}, 100.f},
        {"no such item", [&] { list->jumpToItem(99, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f)); }, {}, 100.f},
        {"percent is clamped", [&] { list->jumpToPercentVertical(-20.f); }, {0, 9}, 0.f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        events.clear();
        s.act();
        EXPECT_EQ(events, s.events);
        EXPECT_NEAR(list->getScrolledPercentVertical(), s.percent, 1e-3);
    }
    list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    EXPECT_EQ(tagOf(list->getCenterItemInCurrentView()), 5);
    list->jumpToBottom();
    // At the bottom the view shows the content from 0 to 250, so row 7, at 200 to 300, is half in
    // view.
    EXPECT_EQ(tagOf(list->getTopmostItemInCurrentView()), 7);
    EXPECT_EQ(tagOf(list->getBottommostItemInCurrentView()), 9);
}

TEST_F(ListTest, DragsMoveTheContentWithinItsEnds) {
    struct Case {
        const char* what;
        bool bounce;
        float startPercent;
        float fingerDy;  // up is positive: the content follows the finger
        int frames;
        float percentAtRelease;
        std::vector<std::pair<Ev, size_t>> counts;
    };
    // A drag of 1000 in 10 moves goes 100 at a time: seven reach 700, the eighth stops at 750 and
    // the last two move nothing, hence 8 moves and one end event. Past an end the content follows
    // at half speed: 60 points give 30, and -30 / 750 is -4%.
    const std::vector<Case> cases = {
        {"up by 100", false, 0.f, 100.f, 10, 100.f * 100.f / 750.f,
         {{Ev::SCROLLING, 10}, {Ev::CONTAINER_MOVED, 10}, {Ev::SCROLL_TO_TOP, 0}, {Ev::SCROLL_TO_BOTTOM, 0}}},
        {"down at the top without bounce: nothing moves", false, 0.f, -60.f, 6, 0.f,
         {{Ev::SCROLLING, 0}, {Ev::CONTAINER_MOVED, 0}}},
        {"far up without bounce: stops at the bottom, once", false, 0.f, 1000.f, 10, 100.f,
         {{Ev::SCROLL_TO_BOTTOM, 1}, {Ev::BOUNCE_BOTTOM, 0}, {Ev::CONTAINER_MOVED, 8}}},
        {"down past the top with bounce: half speed", true, 0.f, -60.f, 6, -4.f,
         {{Ev::BOUNCE_TOP, 6}, {Ev::SCROLLING, 6}, {Ev::SCROLL_TO_TOP, 0}}},
        {"up past the bottom with bounce", true, 100.f, 40.f, 4, 100.f + 100.f * 20.f / 750.f,
         {{Ev::BOUNCE_BOTTOM, 4}, {Ev::SCROLL_TO_BOTTOM, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        makeList(10);
        list->setBounceEnabled(c.bounce);
        // Comes before the events are cleared, so a case that starts at the bottom does not count
        // the end event of this jump.
        list->jumpToPercentVertical(c.startPercent);
        events.clear();
        driver.touchDown({200, 200});
        // Positions are worked out from the start, not added up. In the longest case the finger
        // ends at y 1200, far above the list, whose top is at 350, and the touch still belongs to
        // the list.
        for (int i = 1; i <= c.frames; ++i) driver.touchMove({200, 200 + c.fingerDy * i / c.frames});
        EXPECT_NEAR(list->getScrolledPercentVertical(), c.percentAtRelease, 1e-3);
        for (const auto& [type, n] : c.counts) EXPECT_EQ(countOf(type), n) << static_cast<int>(type);
        driver.touchUp({200, 200 + c.fingerDy});
        driver.advance(0.5f);
        // Past an end it springs back onto that end.
        EXPECT_NEAR(list->getScrolledPercentVertical(), std::min(100.f, std::max(0.f, c.percentAtRelease)), 1e-3);
        EXPECT_FALSE(list->isAutoScrolling());
    }
}

TEST_F(ListTest, SpringBackReportsBounceUntilItLandsWithoutAScrollToEvent) {
    makeList(10);
    list->setBounceEnabled(true);
    driver.drag({200, 200}, {200, 140}, 6);
    // The drag itself reported bounces; from here on the events come from the spring-back alone.
    events.clear();
    driver.advance(ScrollView::BOUNCE_BACK_TIME + 0.1f);
    ASSERT_FALSE(events.empty());
    // Each step reports its bounce first and the move (9) last, so the sequence ends with a 9.
    EXPECT_EQ(events.back(), 9);
    EXPECT_GT(countOf(Ev::BOUNCE_TOP), 0u);
    // Landing on the end by springing back does not count as scrolling to it.
    EXPECT_EQ(countOf(Ev::SCROLL_TO_TOP), 0u);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.f);
}

TEST_F(ListTest, InertiaCarriesAFlickOnAndATouchStopsIt) {
    makeList(10);
    list->setInertiaScrollEnabled(true);
    driver.drag({200, 110}, {200, 210}, 5);  // 1000 points per second
    const float atRelease = list->getScrolledPercentVertical();
    driver.step();
    const float next = list->getScrolledPercentVertical();
    EXPECT_GT(next, atRelease);
    EXPECT_TRUE(list->isAutoScrolling());
    driver.advance(3.f);
    EXPECT_FALSE(list->isAutoScrolling());
    const float rest = list->getScrolledPercentVertical();
    // About speed / deceleration (333 points) more.
    EXPECT_GT(rest, 100.f * 380.f / 750.f);
    EXPECT_LT(rest, 100.f * 480.f / 750.f);

    list->jumpToTop();
    driver.drag({200, 110}, {200, 210}, 5);
    driver.frames(3);
    // Touching the list while it coasts must stop it at once. The percentage is read right after
    // the touch and must then hold, both while the finger rests and after it lifts.
    driver.touchDown({200, 200});
    const float held = list->getScrolledPercentVertical();
    driver.frames(10);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), held);
    driver.touchUp({200, 200});
    driver.frames(10);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), held);  // a still finger gives no speed
}

TEST_F(ListTest, InertiaStopsAtAnEndOrSpringsBackFromIt) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        scene->removeAllChildren();
        makeList(10);
        list->setInertiaScrollEnabled(true);
        list->setBounceEnabled(bounce);
        // 80% is 600 points down and the drag adds 100, so just 50 are left. The flick would go
        // much further, so it is sure to meet the end.
        list->jumpToPercentVertical(80.f);
        events.clear();
        driver.drag({200, 110}, {200, 210}, 5);
        driver.advance(2.f);
        EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
        // Without bounce the content stops at the end and reports it once. With bounce it runs
        // past and comes back, reporting bounces and no SCROLL_TO_BOTTOM.
        EXPECT_EQ(countOf(Ev::SCROLL_TO_BOTTOM), bounce ? 0u : 1u);
        EXPECT_EQ(countOf(Ev::BOUNCE_BOTTOM) > 0, bounce);
    }
}

TEST_F(ListTest, TimedScrollsRunOnTheEngineClock) {
    makeList(10);
    list->scrollToBottom(0.3f, true);
    driver.advance(0.2f);
    const float part = list->getScrolledPercentVertical();
    EXPECT_GT(part, 90.f);  // attenuated: most of the way in two thirds of the time
    EXPECT_LT(part, 100.f);
    // The end is reported when the scroll arrives, not when it is asked for.
    EXPECT_EQ(countOf(Ev::SCROLL_TO_BOTTOM), 0u);
    driver.advance(0.1f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
    EXPECT_EQ(countOf(Ev::SCROLL_TO_BOTTOM), 1u);
    // One event for each frame: 0.3 s at 60 frames per second is 18.
    EXPECT_EQ(countOf(Ev::SCROLLING), 18u);
    EXPECT_FALSE(list->isAutoScrolling());

    list->scrollToPercentVertical(0.f, 1.f, false);
    driver.advance(0.5f);
    // Without attenuation half the time gives half the way, from 100 down to 50.
    EXPECT_NEAR(list->getScrolledPercentVertical(), 50.f, 1e-3);  // linear
    // If the timed scroll went on, it would carry the list to 0 within the next second.
    list->jumpToBottom();  // a jump ends a timed scroll
    driver.advance(1.f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
}

TEST_F(ListTest, ADragThatStartsOnAButtonScrollsTheListAndCancelsThePress) {
    makeList(10);
    uitest::Recorder rec;
    for (Widget* item : list->getItems()) {
        Button* b = Button::create("btn.png");
        b->setPosition(100.f, 50.f);
        // Copied out, so the listeners hold a number and not a pointer to the row.
        const int tag = item->getTag();
        b->addClickEventListener([&rec, tag](engine::Ref*) { rec.add("click " + std::to_string(tag)); });
        b->addTouchEventListener([&rec, tag](engine::Ref*, Widget::TouchEventType t) {
            if (t == Widget::TouchEventType::CANCELED) rec.add("cancel " + std::to_string(tag));
        });
        item->addChild(b);
    }
    // The parameter type of the listener picks the overload: this one hears item events, the one
    // in makeList scroll events.
    list->addEventListener([&rec](engine::Ref*, ListView::EventType t) {
        rec.add(t == ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end");
    });
    // Row 0's button: content (100, 950), the container at y -750, the list at (100, 100).
    driver.tap({200, 300});
    // The list reports its item before the button reports the click.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "end", "click 0"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 0);

    rec.clear();
    driver.drag({200, 300}, {200, 400}, 10);
    // Once the touch turns into a drag the button is cancelled. There is neither a click nor an
    // "end" for the item.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "cancel 0"}));
    // The first 10 points only decide that it is a drag.
    EXPECT_NEAR(list->getScrolledPercentVertical(), 100.f * 90.f / 750.f, 1e-3);

    rec.clear();
    driver.tap({200, 300});  // a tap still clicks after the drag
    // The content has moved up by 90, so row 0's button is now at y 390 and row 1's at 290. The
    // button is 40 high, so it covers 270 to 310 and takes the tap.
    EXPECT_EQ(rec.count("click 1"), 1u);

    // Content outside the list's box takes no touch.
    list->jumpToPercentVertical(100.f * (1.f - 680.f / 750.f));  // row 0's button at y 370, above the list
    rec.clear();
    driver.tap({200, 370});
    driver.tap({200, 270});
    EXPECT_EQ(rec.count("click 0"), 0u);
    // Row 1's button is at 270, inside the list, which shows that the list still takes taps and
    // that just the first one was turned away.
    EXPECT_EQ(rec.count("click 1"), 1u);
}

TEST_F(ListTest, ItemsArePushedInsertedAndRemoved) {
    makeList(3);
    list->insertCustomItem(row(7, Size(200, 100)), 1);
    auto tags = [&] {
        std::vector<int> out;
        for (Widget* w : list->getItems()) out.push_back(w->getTag());
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<int>{0, 7, 1, 2}));
    EXPECT_EQ(list->getIndex(list->getItem(1)), 1);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    // Four rows are 400 high, so the first one starts at 300 and the last at 0.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 300));  // the first item on top
    EXPECT_EQ(list->getItem(3)->getPosition(), Vec2(0, 0));

    list->removeItem(1);
    list->removeItem(10);  // nothing
    EXPECT_EQ(tags(), (std::vector<int>{0, 1, 2}));
    list->removeLastItem();
    EXPECT_EQ(tags(), (std::vector<int>{0, 1}));
    // Two rows need just 200, but the content is at least as high as the view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 250));

    list->getItem(0)->removeFromParent();  // by hand: leaves the list
    EXPECT_EQ(tags(), (std::vector<int>{1}));
    list->addChild(row(5, Size(200, 100)));  // a widget child becomes an item
    EXPECT_EQ(tags(), (std::vector<int>{1, 5}));
    EXPECT_EQ(list->getChildrenCount(), 2u);
    EXPECT_EQ(list->getChildByTag(5), list->getItem(1));

    Layout* owned = row(9, Size(10, 10));
    scene->addChild(owned);
    list->pushBackCustomItem(owned);  // has a parent: refused
    list->pushBackCustomItem(nullptr);
    EXPECT_EQ(tags(), (std::vector<int>{1, 5}));
    {
        // An ancestor of the list: its content refuses it, and the list lets
        // it go again.
        Layout* holder = row(8, Size(10, 10));
        ListView* inner = ListView::create();
        holder->addChild(inner);
        // An ordinary item goes in first, so a size of 1 below shows that the refusal left it
        // alone.
        inner->pushBackCustomItem(row(1, Size(10, 10)));
        // Accepting it would close a circle, with holder both above and below the list.
        inner->pushBackCustomItem(holder);
        EXPECT_EQ(inner->getItems().size(), 1u);
        // A count of 1 shows that the list kept no reference to the node it refused.
        EXPECT_EQ(holder->getReferenceCount(), 1u);
    }
    EXPECT_EQ(logCount("ListView: a null item"), 1u);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getTopmostItemInCurrentView(), nullptr);
    makeList(4);
    // Emptying the list through the general node call must clear the items as well, or getItems
    // would return rows that are gone.
    list->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(ListTest, MarginGravityAndItemSizesShapeTheLayout) {
    makeList(0);
    list->setItemsMargin(10.f);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row(i, Size(50, 100)));
    // Three rows and two gaps: 3 x 100 + 2 x 10. There is no margin before the first or after the
    // last.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 320));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 110));  // left by default
    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    // (200 - 50) / 2 = 75, and to the right 200 - 50 = 150. The height stays 100 + 10 = 110.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(75, 110));
    list->setGravity(ListView::Gravity::RIGHT);
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(150, 110));

    list->getItem(0)->setContentSize(Size(50, 200));  // seen at the next query
    // 200 + 100 + 100 for the rows and 20 for the gaps. The query itself brings the layout up to
    // date; no frame has to run first.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 420));
    list->getItem(2)->setScale(0.5f);
    list->forceDoLayout();
    // The scaled box counts, not the content size: x is 200 - 25 = 175.
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(175, 0));  // box 25 x 50, anchor (0, 0)

    scene->removeAllChildren();
    makeList(0, ScrollView::Direction::HORIZONTAL);
    list->setItemsMargin(5.f);
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(row(i, Size(120, 50)));
    // 3 x 120 + 2 x 5 = 370. Item 1 starts at 120 + 5 = 125.
    EXPECT_EQ(list->getInnerContainerSize(), Size(370, 100));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(125, 25));  // centred vertically by default
    list->setGravity(ListView::Gravity::BOTTOM);
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(125, 0));
    list->setGravity(ListView::Gravity::TOP);
    // Items are 50 high in a list of 100: centred they stand at 25, at the bottom at 0 and at the
    // top at 50.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(125, 50));
}

// The frame's layout check runs a layout exactly when an item's box changed
// or an item left by hand since the last one: a layout puts an item moved by
// hand back in its place, so the moved item tells whether one ran.
TEST_F(ListTest, AFrameLaysTheItemsOutOnlyWhenAnItemBoxChanged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(ListView*)> change;
        bool laidOut;
    };
    // What counts is the box an item had at the last layout against the one it has at the check.
    // Changes that cancel out before a check go unseen, and a mirrored item still covers 200 x
    // 100.
    const std::vector<Case> cases = {
        {"nothing", [](ListView*) {}, false},
        {"the same size again", [](ListView* l) { l->getItem(0)->setContentSize(Size(200, 100)); }, false},
        {"a size and back", [](ListView* l) {
             Widget* first = l->getItem(0);  // a query lays out what is due
             // No query may come between these two calls: it would lay out for the height of 40,
             // and the change back would then be due as well.
             first->setContentSize(Size(200, 40));
             first->setContentSize(Size(200, 100));
         }, false},
        {"a mirror (the same box)", [](ListView* l) { l->getItem(0)->setScaleX(-1.f); }, false},
        {"a new size", [](ListView* l) { l->getItem(0)->setContentSize(Size(200, 40)); }, true},
        {"a new scale", [](ListView* l) { l->getItem(0)->setScale(0.5f); }, true},
        {"a new y scale", [](ListView* l) { l->getItem(0)->setScaleY(2.f); }, true},
        {"an item taken out by hand", [](ListView* l) { l->getItem(0)->removeFromParent(); }, true},
        {"a size read after a check", [](ListView* l) {
             (void)l->getItems();  // a check that finds nothing due
             l->getItem(0)->setContentSize(Size(200, 40));
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        makeList(3);
        // Lets the layouts due from building the list run first, so they are not taken for the
        // effect of the change.
        driver.frames(2);
        // Fetched before the change, because getItem is itself a query and would lay out what the
        // frame is meant to find.
        Widget* last = list->getItem(2);
        c.change(list);
        // A mark that no layout produces, since rows stand at x 0. If it is still there after the
        // frame, no layout ran.
        last->setPosition(Vec2(7, 7));
        driver.step();
        EXPECT_EQ(last->getPosition() != Vec2(7, 7), c.laidOut);
    }

    // A NaN size never matches what the layout saw: every frame lays out.
    scene->removeAllChildren();
    makeList(3);
    // NaN is not equal even to itself, so comparing this size with the stored one finds a
    // difference at each check.
    list->getItem(0)->setContentSize(Size(200, nan));
    driver.step();
    Widget* last = list->getItem(2);
    // Two rounds show that the layout is repeated and not just run once for the new size.
    for (int frame = 0; frame < 2; ++frame) {
        last->setPosition(Vec2(7, 7));
        driver.step();
        EXPECT_NE(last->getPosition(), Vec2(7, 7));
    }
}

TEST_F(ListTest, HorizontalListsReportLeftRightAndTheirBounces) {
    makeList(6, ScrollView::Direction::HORIZONTAL);  // 300 wide view, 600 of content
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 0.f);
    list->jumpToRight();
    // 3 is the right end and 9 the move; the left end below is 2.
    EXPECT_EQ(events, (std::vector<int>{3, 9}));
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100.f);
    EXPECT_EQ(list->getRightmostItemInCurrentView()->getTag(), 5);
    events.clear();
    list->jumpToLeft();
    EXPECT_EQ(events, (std::vector<int>{2, 9}));
    EXPECT_EQ(list->getLeftmostItemInCurrentView()->getTag(), 0);

    driver.drag({300, 150}, {250, 150}, 5);  // the finger goes left: the content follows
    // The content is 600 wide in a view of 300, so the 50 points dragged are measured against 300.
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), 100.f * 50.f / 300.f, 1e-3);
    list->setBounceEnabled(true);
    // Leaves the finger down, so the caller can read how far the content was pulled before the
    // release lets it spring back.
    auto pull = [&](float fromX, float dx) {
        events.clear();
        driver.touchDown({fromX, 150});
        for (int i = 1; i <= 4; ++i) driver.touchMove({fromX + dx * i / 4, 150});
    };
    list->jumpToLeft();
    pull(200, 40);
    EXPECT_EQ(countOf(Ev::BOUNCE_LEFT), 4u);
    // 40 points past the left end count half: 20 of 300, negative because the content is before
    // its start.
    EXPECT_NEAR(list->getScrolledPercentHorizontal(), -100.f * 20.f / 300.f, 1e-3);
    driver.touchUp({240, 150});
    // Comes straight after the release, so the jump also has to hold against the spring-back from
    // the left end.
    list->jumpToRight();
    pull(300, -40);
    EXPECT_EQ(countOf(Ev::BOUNCE_RIGHT), 4u);
    EXPECT_EQ(countOf(Ev::BOUNCE_TOP) + countOf(Ev::BOUNCE_BOTTOM), 0u);
    driver.touchUp({260, 150});
    driver.advance(0.5f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100.f);
}

TEST_F(ListTest, ContentThatFitsReadsAsTheEnd) {
    makeList(2);
    // 200 points of rows in a view of 250 leave no distance to divide by, so the percentage is
    // fixed at 100. Code that follows the end by the percentage then treats a short list as being
    // at its end.
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 100.f);
    list->jumpToTop();
    list->jumpToBottom();
    EXPECT_TRUE(events.empty());
    // 250 - 100 = 150: short content hangs from the top and leaves the space below it.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 150));  // from the top of the view
}

TEST_F(ListTest, AppendingKeepsWhatIsInViewSoAReaderIsNotMoved) {
    makeList(10);
    list->jumpToPercentVertical(50.f);
    const int top = list->getTopmostItemInCurrentView()->getTag();
    // Measured in the world, as the row's place inside the container changes when the content
    // grows below it.
    const float worldY = list->getItem(top)->convertToWorldSpace(Vec2::ZERO).y;
    list->pushBackCustomItem(row(10, Size(200, 100)));
    EXPECT_EQ(list->getTopmostItemInCurrentView()->getTag(), top);
    EXPECT_FLOAT_EQ(list->getItem(top)->convertToWorldSpace(Vec2::ZERO).y, worldY);
    // The 375 points scrolled stay the same while the range grows from 750 to 850, so 50% becomes
    // about 44%.
    EXPECT_LT(list->getScrolledPercentVertical(), 50.f);

    // Following the end: note the percent, append, jump when it was at the end.
    list->jumpToBottom();
    // Must be read before appending: the new row lowers the percentage, so afterwards a list that
    // was at its end no longer looks like it.
    const float noted = list->getScrolledPercentVertical();
    list->pushBackCustomItem(row(11, Size(200, 100)));
    if (noted >= 99.f) list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
    EXPECT_EQ(list->getBottommostItemInCurrentView()->getTag(), 11);
}

TEST_F(ListTest, ScrollBarShowsWhileMovingWhenEnabled) {
    makeList(10);
    EXPECT_TRUE(list->isScrollBarEnabled());
    list->setScrollBarColor(engine::Color3B::WHITE);
    list->setScrollBarOpacity(200);
    list->setScrollBarWidth(6.f);
    EXPECT_EQ(list->getScrollBarColor(), engine::Color3B::WHITE);
    EXPECT_EQ(list->getScrollBarOpacity(), 200);
    EXPECT_FLOAT_EQ(list->getScrollBarWidth(), 6.f);
    // Colour, opacity and width do not bring the bar up; a move does.
    EXPECT_FALSE(list->isScrollBarShown());
    driver.touchDown({200, 200});
    driver.touchMove({200, 230});
    EXPECT_TRUE(list->isScrollBarShown());
    driver.touchUp({200, 230});
    driver.advance(0.5f);
    EXPECT_FALSE(list->isScrollBarShown());
    // With auto-hide off the bar is shown at rest as well, with no touch needed.
    list->setScrollBarAutoHideEnabled(false);
    EXPECT_TRUE(list->isScrollBarShown());
    // Switching the bar off wins over auto-hide being off, and a drag does not bring it back.
    list->setScrollBarEnabled(false);
    EXPECT_FALSE(list->isScrollBarShown());
    driver.drag({200, 200}, {200, 260}, 3);
    EXPECT_FALSE(list->isScrollBarShown());
}

TEST_F(ListTest, AListThatDoesNotSwallowLetsTouchesThrough) {
    int behind = 0;
    Button* under = Button::create("big.png");
    under->setPosition(200.f, 200.f);
    under->addClickEventListener([&](engine::Ref*) { ++behind; });
    // Added before the list and so lying below it. The button covers 50 to 350 across and 100 to
    // 300 up, so a tap at (200, 200) is over both.
    scene->addChild(under);
    makeList(10);
    driver.tap({200, 200});
    // A list swallows touches unless told otherwise, even over rows that have no listener.
    EXPECT_EQ(behind, 0);
    list->setSwallowTouches(false);
    driver.tap({200, 200});
    EXPECT_EQ(behind, 1);
}

}  // namespace
