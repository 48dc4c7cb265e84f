// A widget whose own callback removes it (the only owner letting go) must
// finish the touch without touching freed memory.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// The tests on this fixture share one order: build the widget, add it to the scene, step the
// driver, then send input. The removal inside the callback then drops the last reference while the
// widget is still handling that input.
class RemovalInCallbacks : public uitest::UiTest {};

// One row of the table below: a factory, the event on which the listener removes the widget, and
// the gesture that produces that event.
struct RemovalCase {
    const char* what;
    std::function<Widget*()> make;  // a widget around (640, 360)
    Widget::TouchEventType removeOn;
    // True where a tap is not enough, as for MOVED, which needs the finger to travel.
    bool drag;
};

TEST_F(RemovalInCallbacks, AWidgetRemovedByItsOwnTouchCallbackFinishesQuietly) {
    auto button = [] { return static_cast<Widget*>(engine::ui::Button::create("btn.png")); };
    auto slider = [] { return static_cast<Widget*>(engine::ui::Slider::create("bar.png", "ball.png")); };
    auto checkBox = [] { return static_cast<Widget*>(engine::ui::CheckBox::create("btn.png", "btn.png")); };
    auto list = [] {
        auto* l = engine::ui::ListView::create();
        l->setContentSize(Size(200, 200));
        // With the anchor in the middle, the shared setPosition(640, 360) centres the list, so it
        // covers x 540 to 740 and y 260 to 460 and lies under the touch.
        l->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Five rows of 100 are taller than the view of 200, which leaves the list something to
        // scroll during the drag.
        for (int i = 0; i < 5; ++i) {
            auto* row = engine::ui::Layout::create();
            row->setContentSize(Size(200, 100));
            l->pushBackCustomItem(row);
        }
        return static_cast<Widget*>(l);
    };
    using T = Widget::TouchEventType;
    const std::vector<RemovalCase> cases = {
        {"button on began", button, T::BEGAN, false},      {"button on ended", button, T::ENDED, false},
        {"slider on began", slider, T::BEGAN, false},      {"slider on ended", slider, T::ENDED, false},
        {"slider on moved", slider, T::MOVED, true},       {"check box on began", checkBox, T::BEGAN, false},
        {"check box on ended", checkBox, T::ENDED, false}, {"list on began", list, T::BEGAN, true},
        {"list on moved", list, T::MOVED, true},           {"list on ended", list, T::ENDED, true},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* w = c.make();
        w->setPosition(640.f, 360.f);
        scene->addChild(w);
        int calls = 0;
        // The count goes up first and nothing captured is read after removeFromParent, because the
        // removal can destroy the widget and this closure with it.
        w->addTouchEventListener([&calls, c](engine::Ref* sender, Widget::TouchEventType t) {
            ++calls;
            if (t == c.removeOn) static_cast<Widget*>(sender)->removeFromParent();
        });
        // Without this step another reference would keep the widget alive through the callback,
        // and the removal would not test anything.
        driver.step();  // only the scene owns the widget now
        if (c.drag) {
            // The path goes 60 up and only 5 sideways, so it is a vertical scroll for the list,
            // while the slider row needs just the MOVED touch event, not a changed percent.
            driver.drag(Vec2(640.f, 360.f), Vec2(645.f, 420.f), 5);
        } else {
            driver.tap(Vec2(640.f, 360.f));
        }
        // Time runs on after the touch, so anything still scheduled for the removed widget gets
        // its chance to run here.
        driver.advance(0.5f);
        EXPECT_GT(calls, 0);
        // This also proves that the chosen event arrived: had removeOn not come, the widget would
        // still be a child of the scene.
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // EXPECT failures do not stop the loop, so a widget left over from a failed row is cleared
        // before the next one.
        scene->removeAllChildren();
    }
}

// Removes the box when the named delegate call arrives.
struct RemovingDelegate : engine::ui::EditBoxDelegate {
    explicit RemovingDelegate(std::string at) : removeAt(std::move(at)) {}
    // The call is recorded before the removal, so the list includes the very call that removed the
    // box.
    void note(engine::ui::EditBox* box, const std::string& what) {
        calls.push_back(what);
        if (what == removeAt) box->removeFromParent();
    }
    void editBoxEditingDidBegin(engine::ui::EditBox* b) override { note(b, "begin"); }
    void editBoxTextChanged(engine::ui::EditBox* b, const std::string&) override { note(b, "changed"); }
    void editBoxEditingDidEnd(engine::ui::EditBox* b) override { note(b, "end"); }
    void editBoxReturn(engine::ui::EditBox* b) override { note(b, "return"); }
    std::string removeAt;
    std::vector<std::string> calls;
};

TEST_F(RemovalInCallbacks, AnEditBoxRemovedByItsDelegateStopsQuietly) {
    // Removal on "begin" or "changed" cuts the sequence there, with no "end" or "return" to
    // follow. Removal on "end" does not: "return" is still delivered, so that row expects the same
    // four calls as removal on "return", and the box has to outlive its removal until then.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"begin", {"begin"}},
        {"changed", {"begin", "changed"}},
        {"end", {"begin", "changed", "end", "return"}},
        {"return", {"begin", "changed", "end", "return"}},
    };
    for (const auto& [removeAt, expected] : cases) {
        SCOPED_TRACE(removeAt);
        RemovingDelegate delegate(removeAt);
        auto* box = engine::ui::EditBox::create(Size(300, 50), "btn.png");
        box->setPosition(640.f, 360.f);
        box->setDelegate(&delegate);
        scene->addChild(box);
        driver.step();
        driver.tap(Vec2(640.f, 360.f));
        driver.typeText("a");
        driver.pressReturn();
        driver.step();
        EXPECT_EQ(delegate.calls, expected);
        // The editing box is static state shared by all boxes, so a stale pointer here would
        // outlast the removed box and reach into the next case.
        EXPECT_EQ(engine::ui::EditBox::getEditingBox(), nullptr);
        // The box was given a pointer to the local delegate, so a box that is still in the scene
        // must go before the loop body ends and the delegate with it.
        scene->removeAllChildren();
    }
}

// Item events on a tap, scroll events on a drag that starts on a row button
// (the list takes the touch over from the button).
TEST_F(RemovalInCallbacks, AListRemovedByItsOwnEventsFinishesQuietly) {
    using Scroll = engine::ui::ScrollView::EventType;
    for (Scroll removeOn : {Scroll::SCROLLING, Scroll::CONTAINER_MOVED}) {
        SCOPED_TRACE(static_cast<int>(removeOn));
        auto* l = engine::ui::ListView::create();
        l->setContentSize(Size(200, 200));
        l->setPosition(Vec2(540.f, 260.f));
        for (int i = 0; i < 5; ++i) l->pushBackCustomItem(engine::ui::Button::create("big.png"));
        scene->addChild(l);
        int calls = 0;
        // The second parameter's type decides which events arrive: Scroll here,
        // ListView::EventType for the item events in the loop below.
        l->addEventListener([&calls, removeOn](engine::Ref* sender, Scroll t) {
            ++calls;
            if (t == removeOn) static_cast<engine::Node*>(sender)->removeFromParent();
        });
        driver.step();
        driver.drag(Vec2(640.f, 300.f), Vec2(640.f, 420.f), 6);
        driver.advance(0.5f);
        EXPECT_GT(calls, 0);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    // A tap produces both item events. Removing on START means the list is already out of the
    // scene when the finger lifts, while removing on END happens in the last part of the touch.
    for (auto removeOn : {engine::ui::ListView::EventType::ON_SELECTED_ITEM_START,
                          engine::ui::ListView::EventType::ON_SELECTED_ITEM_END}) {
        auto* l = engine::ui::ListView::create();
        l->setContentSize(Size(200, 200));
        l->setPosition(Vec2(540.f, 260.f));
        for (int i = 0; i < 3; ++i) {
            auto* row = engine::ui::Button::create("big.png");
            l->pushBackCustomItem(row);
        }
        scene->addChild(l);
        int calls = 0;
        l->addEventListener([&calls, removeOn](engine::Ref* sender, engine::ui::ListView::EventType t) {
            ++calls;
            if (t == removeOn) static_cast<engine::Node*>(sender)->removeFromParent();
        });
        driver.step();
        driver.tap(Vec2(640.f, 360.f));
        driver.advance(0.2f);
        EXPECT_GT(calls, 0);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

}  // namespace
