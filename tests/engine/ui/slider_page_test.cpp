// Slider percent and events (also rotated), and PageView turning.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::PageView;
using engine::ui::Slider;

namespace {

// Fixture that records each slider event as "name:percent", with the percent read at the moment of
// the event. Tests can therefore check both the order of the events and whether the value had
// already changed.
class SliderTest : public uitest::UiTest {
protected:
    // A 200 x 10 bar with a 20 x 30 ball, centred at (640, 360): the bar runs
    // from x 540 to 740.
    Slider* makeSlider() {
        slider = Slider::create("bar.png", "ball.png");
        slider->loadProgressBarTexture("bar.png");
        slider->setPosition(640.f, 360.f);
        slider->addEventListener([this](engine::Ref*, Slider::EventType t) {
            // Indexed by the numeric value of EventType, so the names must stay in the order of
            // that enum: 0 is changed, 1 down, 2 up, 3 cancel.
            static const char* names[] = {"changed", "down", "up", "cancel"};
            rec.add(std::string(names[static_cast<int>(t)]) + ":" + std::to_string(slider->getPercent()));
        });
        scene->addChild(slider);
        return slider;
    }
    // A plain pointer set by makeSlider and kept valid by the scene, so each test calls makeSlider
    // first.
    Slider* slider = nullptr;
    uitest::Recorder rec;
};

TEST_F(SliderTest, TouchesSetThePercentAndReportItSetPercentNever) {
    makeSlider();
    EXPECT_EQ(slider->getContentSize(), Size(200, 10));
    struct Step {
        const char* what;
        Vec2 tap;
        std::vector<std::string> events;
        int percent;
    };
    // The steps run in order on one slider, each starting from the percent the last one left. A
    // tap at x 590 gives (590 - 540) / 200 = 25 percent, and "down" still shows the old value
    // because it is sent before the percent is set. At y 372 the tap is above the bar, which ends
    // at 365, but the ball reaches 375, so it counts at x 590 under the ball and not at x 700.
    const std::vector<Step> steps = {
        {"a quarter along the bar", {590, 360}, {"down:0", "changed:25", "up:25"}, 25},
        {"the same place: no change", {590, 362}, {"down:25", "up:25"}, 25},
        {"on the ball above the bar", {590, 372}, {"down:25", "up:25"}, 25},
        {"above the bar, away from the ball", {700, 372}, {}, 25},
        {"the far end", {740, 360}, {"down:25", "changed:100", "up:100"}, 100},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        rec.clear();
        driver.tap(s.tap);
        EXPECT_EQ(rec.events, s.events);
        EXPECT_EQ(slider->getPercent(), s.percent);
    }
    rec.clear();
    slider->setPercent(80);
    slider->setPercent(300);  // clamped
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(40);
    EXPECT_TRUE(rec.events.empty());
    // 40 percent of the 200 wide bar is x 80, and y 5 is half its height.
    EXPECT_EQ(slider->getSlidBallRenderer()->getPosition(), Vec2(80, 5));
    EXPECT_FLOAT_EQ(slider->getProgressBarRenderer()->getScaleX(), 0.4f);
}

TEST_F(SliderTest, DragsReportEachChangeUpToTheMaximumPercent) {
    makeSlider();
    // Five units over 200 leave 40 per unit, so the moves of 20 below advance half a unit each.
    // Ten moves then give only five "changed" events, as a move that leaves the whole number alone
    // reports nothing.
    slider->setMaxPercent(5);
    driver.touchDown({540, 360});
    for (int i = 1; i <= 10; ++i) driver.touchMove({540.f + 20.f * i, 360});
    // A cancelled touch keeps the percent it reached instead of going back to the one before the
    // touch.
    driver.touchCancel({740, 360});
    EXPECT_EQ(slider->getPercent(), 5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down:0", "changed:1", "changed:2", "changed:3", "changed:4",
                                                    "changed:5", "cancel:5"}));
    slider->setMaxPercent(2);  // the percent follows the smaller range
    EXPECT_EQ(slider->getPercent(), 2);

    rec.clear();
    // With a negative maximum the percent drops to 0 at once, as "down:0" shows, and the touch
    // still reports down and up but no change.
    slider->setMaxPercent(-1);  // no range: the slider cannot change
    driver.tap({700, 360});
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down:0", "up:0"}));
}

TEST_F(SliderTest, ARotatedSliderRunsAlongItsOwnAxis) {
    makeSlider();
    // Turned about its centre, the bar covers y 260 to 460 at x 640. A tap at y 410 is 150 of 200
    // along it, so 75 percent, and y 310 is 50 of 200, so 25.
    slider->setRotation(-90.f);  // runs upwards
    driver.tap({640, 410});
    EXPECT_EQ(slider->getPercent(), 75);
    driver.tap({640, 310});
    EXPECT_EQ(slider->getPercent(), 25);
    rec.clear();
    driver.tap({690, 360});  // where the bar would be unrotated
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(SliderTest, AListenerMaySnapThePercentWithoutAnotherEvent) {
    makeSlider();
    slider->addEventListener([this](engine::Ref*, Slider::EventType t) {
        rec.add("event");
        // The tap sets 100 and the listener lowers it to 98 from inside the event. setPercent
        // sends no event, so this does not call itself again, and the release leaves 98 in place.
        if (t == Slider::EventType::ON_PERCENTAGE_CHANGED && slider->getPercent() >= 98) slider->setPercent(98);
    });
    driver.tap({740, 360});
    EXPECT_EQ(slider->getPercent(), 98);
    EXPECT_EQ(rec.count("event"), 3u);  // down, changed, up
}

TEST_F(SliderTest, Scale9SizesTheBarAndTheBallKeepsItsChildren) {
    makeSlider();
    engine::Node* plate = engine::Node::create();
    slider->getSlidBallRenderer()->addChild(plate);
    slider->setScale9Enabled(true);
    slider->setContentSize(Size(300, 20));
    slider->setPercent(50);
    EXPECT_EQ(slider->getBarRenderer()->getPreferredSize(), Size(300, 20));
    // With scale9 on, the progress bar is resized rather than scaled: 50 percent of 300 is a width
    // of 150, which is also the x of the ball.
    EXPECT_EQ(slider->getProgressBarRenderer()->getPreferredSize(), Size(150, 20));
    EXPECT_EQ(slider->getSlidBallRenderer()->getPosition(), Vec2(150, 10));
    slider->loadSlidBallTextures("btn.png", "btn_pressed.png");
    slider->loadProgressBarTexture("big.png");
    // Code may hang its own nodes on the ball, so loading new textures must not lose them.
    EXPECT_EQ(plate->getParent(), slider->getSlidBallRenderer());
    EXPECT_EQ(slider->getSlidBallRenderer()->getContentSize(), Size(100, 40));
    // At 50 percent the ball sits at the centre of the slider, right under this touch.
    driver.touchDown({640, 360});
    EXPECT_TRUE(slider->getSlidBallPressedRenderer()->isVisible());
    driver.touchUp({640, 360});
    EXPECT_FALSE(slider->getSlidBallPressedRenderer()->isVisible());
}

// Fixture with a 300 x 200 view of three pages that are given no size of their own; the view sizes
// them and lays them side by side.
class PageTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pages = PageView::create();
        pages->setContentSize(Size(300, 200));
        pages->setPosition(100.f, 100.f);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setTag(i);
            pages->addPage(page);
        }
        // Counts page view events whatever their type, so a test can tell a reported turn from a
        // silent one.
        pages->addEventListener([this](engine::Ref*, PageView::EventType) { ++turns; });
        scene->addChild(pages);
    }
    PageView* pages = nullptr;
    int turns = 0;
};

TEST_F(PageTest, PagesFillTheViewAndADragTurnsOrSettles) {
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(pages->getPages().size(), 3u);
    EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(300, 200));
    EXPECT_EQ(pages->getItem(1)->getPosition(), Vec2(300, 0));

    driver.drag({300, 200}, {200, 200}, 5);  // a third of a page to the left
    driver.advance(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, 1);
    // Three pages leave two page widths to scroll, 600 in all, so page 1 at offset 300 is 50
    // percent.
    EXPECT_FLOAT_EQ(pages->getScrolledPercentHorizontal(), 50.f);

    // Moving 20 of 300 is about 7 percent of a page, so the view settles back, and settling on the
    // same page adds no turn.
    driver.drag({300, 200}, {280, 200}, 2);  // too little: back to page 1
    driver.advance(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, 1);
    EXPECT_FLOAT_EQ(pages->getScrolledPercentHorizontal(), 50.f);

    driver.drag({200, 200}, {350, 200}, 5);  // back to page 0
    driver.advance(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns, 2);
}

TEST_F(PageTest, JumpsDoNotReportTimedTurnsDo) {
    // The jump takes effect without any driver time and sends no event, unlike scrollToPage.
    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(pages->getScrolledPercentHorizontal(), 100.f);
    EXPECT_EQ(turns, 0);
    pages->scrollToPage(0);
    driver.advance(PageView::PAGE_TURN_TIME);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns, 1);
    // A duration of 0 also finishes without driver time but still counts as a turn, so what
    // decides the report is the method called, not whether the move is animated.
    pages->scrollToPage(7, 0.f);  // clamped to the last page, at once
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 2);
    pages->removeAllPages();
    // With no pages left the index is -1, not 0, so callers must check it before using it to fetch
    // a page.
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
}

}  // namespace
