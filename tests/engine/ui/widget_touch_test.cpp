// Which widget takes a touch, what it reports, and where the touch goes next.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

// Buttons hang under holder rather than directly under the scene, so a test can change an
// ancestor's state or clear all buttons at once. The recorder collects tagged events such as
// "b:began" from all recorded widgets in one list, which keeps their relative order.
class WidgetTouchTest : public uitest::UiTest {
protected:
    // A 100 x 40 button centred at (200, 200), in `holder` (a plain node at the origin).
    Button* addButton(Node* parent = nullptr) {
        Button* b = Button::create("btn.png");
        b->setPosition(200.f, 200.f);
        (parent ? parent : holder)->addChild(b);
        record(b, "b");
        return b;
    }
    // Touch phases and the click come from separate listeners, so a test can tell a release inside
    // from the click that follows it.
    void record(Widget* w, const std::string& tag) {
        w->addTouchEventListener([this, tag](engine::Ref*, Widget::TouchEventType t) {
            // The names are indexed by the enum's numeric value, so their order must match that of
            // TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            rec.add(tag + ":" + names[static_cast<int>(t)]);
        });
        w->addClickEventListener([this, tag](engine::Ref*) { rec.add(tag + ":click"); });
    }
    void SetUp() override {
        // The base set-up must come first, because the next lines add holder to the scene.
        UiTest::SetUp();
        holder = Node::create();
        scene->addChild(holder);
    }

    Node* holder = nullptr;
    uitest::Recorder rec;
};

// One row of the hit table. The setup function runs after the button has been added and before the
// tap, and may change the button or its holder.
struct HitCase {
    const char* what;
    std::function<void(Button*, Node* holder, Node* scene)> setup;
    Vec2 tapAt;
    bool takesTouch;
};

TEST_F(WidgetTouchTest, TakesATouchOnlyWhenVisibleEnabledTouchEnabledAndInside) {
    // The plain button covers x 150 to 250 and y 180 to 220. Its corner (250, 220) still counts as
    // inside, while x 251 does not. At scale 2 it reaches from x 100 to 300, so 290 hits. Turned
    // by 90 degrees it covers x 180 to 220 and y 150 to 250, so (200, 245) hits and (245, 200)
    // misses. Under a holder scaled to 0 it has no area; (20, 10) would lie in its own 100 x 40
    // box if the point were taken as local.
    const std::vector<HitCase> cases = {
        {"plain", [](Button*, Node*, Node*) {}, {200, 200}, true},
        {"opacity 0 still takes taps", [](Button* b, Node*, Node*) { b->setOpacity(0); }, {200, 200}, true},
        {"parent opacity 0", [](Button*, Node* h, Node*) { h->setOpacity(0); }, {200, 200}, true},
        {"not bright is only a look", [](Button* b, Node*, Node*) { b->setBright(false); }, {200, 200}, true},
        {"edge of the box", [](Button*, Node*, Node*) {}, {250, 220}, true},
        {"outside the box", [](Button*, Node*, Node*) {}, {251, 200}, false},
        {"hidden", [](Button* b, Node*, Node*) { b->setVisible(false); }, {200, 200}, false},
        {"hidden ancestor", [](Button*, Node* h, Node*) { h->setVisible(false); }, {200, 200}, false},
        {"disabled", [](Button* b, Node*, Node*) { b->setEnabled(false); }, {200, 200}, false},
        {"touch disabled", [](Button* b, Node*, Node*) { b->setTouchEnabled(false); }, {200, 200}, false},
        {"scaled up covers more", [](Button* b, Node*, Node*) { b->setScale(2.f); }, {290, 200}, true},
        {"rotated 90: tall box", [](Button* b, Node*, Node*) { b->setRotation(90.f); }, {200, 245}, true},
        {"rotated 90: no longer wide", [](Button* b, Node*, Node*) { b->setRotation(90.f); }, {245, 200}, false},
        {"ancestor scaled to 0", [](Button*, Node* h, Node*) { h->setScale(0.f); }, {0, 0}, false},
        {"ancestor scaled to 0, at the local box", [](Button*, Node* h, Node*) { h->setScale(0.f); }, {20, 10},
         false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        holder->removeAllChildren();
        // Rows change the holder itself, and it is shared by all of them. Its visibility, opacity
        // and scale must be put back here, or a hidden or zero-scaled holder would spoil the rows
        // after it.
        holder->setVisible(true);
        holder->setOpacity(255);
        holder->setScale(1.f);
        rec.clear();
        Button* b = addButton();
        c.setup(b, holder, scene);
        driver.tap(c.tapAt);
        EXPECT_EQ(rec.count("b:click"), c.takesTouch ? 1u : 0u);
        // A refused touch must not even begin; checking the click alone would miss a button that
        // began and then cancelled.
        EXPECT_EQ(rec.count("b:began"), c.takesTouch ? 1u : 0u);
    }
}

TEST_F(WidgetTouchTest, AncestorsAndClippingLimitTheTouch) {
    struct Case {
        const char* what;
        // Builds the parent and attaches it to holder itself, so it must be called after the old
        // children have been removed.
        std::function<Node*()> makeParent;
        Vec2 tapAt;
        bool takesTouch;
    };
    // The clipping layout covers 0 to 200 both ways from the origin, while the button reaches from
    // x 150 to 250 and y 180 to 220. The point (190, 195) is in both boxes; (210, 205) is in the
    // button but past the layout's edge, so the touch is refused.
    const std::vector<Case> cases = {
        {"disabled ancestor widget",
         [&] {
             Layout* l = Layout::create();
             l->setEnabled(false);
             holder->addChild(l);
             return static_cast<Node*>(l);
         },
         {200, 200}, false},
        {"clipping layout: inside its box",
         [&] {
             Layout* l = Layout::create();
             l->setContentSize({200, 200});
             l->setClippingEnabled(true);
             holder->addChild(l);
             return static_cast<Node*>(l);
         },
         {190, 195}, true},
        {"clipping layout: the part of the button outside its box",
         [&] {
             Layout* l = Layout::create();
             l->setContentSize({200, 200});
             l->setClippingEnabled(true);
             holder->addChild(l);
             return static_cast<Node*>(l);
         },
         {210, 205}, false},
        {"clipping node masks the button",
         [&] {
             engine::DrawNode* stencil = engine::DrawNode::create();
             // The stencil shows the square from 0 to 100, so the button centred at (200, 200) is
             // masked out completely.
             stencil->drawSolidRect(Vec2(0, 0), Vec2(100, 100), engine::Color4F::WHITE);
             engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
             holder->addChild(clip);
             return static_cast<Node*>(clip);
         },
         {200, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder->removeAllChildren();
        rec.clear();
        addButton(c.makeParent());
        driver.tap(c.tapAt);
        EXPECT_EQ(rec.count("b:click"), c.takesTouch ? 1u : 0u);
    }
}

// Every row presses at the button's centre, then varies the path and the release point. Whole
// event lists are compared, so an extra, missing or reordered event fails the row.
TEST_F(WidgetTouchTest, ReleaseDecidesBetweenClickAndCancel) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        std::vector<std::string> expected;
    };
    // The release point decides, not the path. A finger that leaves and comes back still clicks,
    // and one lifted at (400, 400) cancels even though no move was reported before.
    const std::vector<Case> cases = {
        {"tap", {}, {200, 200}, {"b:began", "b:ended", "b:click"}},
        {"move inside", {{210, 205}}, {210, 205}, {"b:began", "b:moved", "b:ended", "b:click"}},
        {"released outside is a cancel", {{400, 400}}, {400, 400}, {"b:began", "b:moved", "b:canceled"}},
        {"lifted outside without a move", {}, {400, 400}, {"b:began", "b:canceled"}},
        {"out and back in clicks", {{400, 400}, {200, 200}}, {200, 200},
         {"b:began", "b:moved", "b:moved", "b:ended", "b:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holder->removeAllChildren();
        rec.clear();
        addButton();
        driver.touchDown({200, 200});
        for (const Vec2& m : c.moves) driver.touchMove(m);
        driver.touchUp(c.release);
        EXPECT_EQ(rec.events, c.expected);
    }
}

// The highlight follows whether the finger is over the button now: off at (400, 400), on again at
// (201, 201), all within one touch.
TEST_F(WidgetTouchTest, HighlightFollowsTheFingerAndASystemCancelIsACancel) {
    Button* b = addButton();
    driver.touchDown({200, 200});
    EXPECT_TRUE(b->isHighlighted());
    driver.touchMove({400, 400});
    EXPECT_FALSE(b->isHighlighted());
    driver.touchMove({201, 201});
    EXPECT_TRUE(b->isHighlighted());
    // The finger is inside the button here, where a normal release would click. A cancel from the
    // system must still end in "canceled" with no click.
    driver.touchCancel({201, 201});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(rec.events.back(), "b:canceled");
    EXPECT_EQ(rec.count("b:click"), 0u);
}

TEST_F(WidgetTouchTest, SwallowingDecidesWhetherTheTouchGoesOnBehind) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallows" : "passes through");
        holder->removeAllChildren();
        rec.clear();
        // The back button is added first, so the front one at the same spot gets the touch before
        // it.
        Button* back = addButton();
        Button* front = Button::create("btn.png");
        front->setPosition(200.f, 200.f);
        front->setSwallowTouches(swallow);
        holder->addChild(front);
        record(front, "front");
        record(back, "back");
        driver.tap({200, 200});
        EXPECT_EQ(rec.count("front:click"), 1u);
        EXPECT_EQ(rec.count("back:click"), swallow ? 0u : 1u);
    }
}

TEST_F(WidgetTouchTest, APlainListenerBehindHearsOnlyWhatIsNotSwallowed) {
    int heard = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++heard;
        // Returning true claims the touch. The listener tests no position, so any touch that
        // reaches it raises the count.
        return true;
    };
    Node* back = Node::create();
    // Z-order -1 puts this node behind holder, and the listener takes its priority from the node's
    // place in the scene, so the button is asked first.
    scene->addChild(back, -1);
    driver.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
    Button* b = addButton();
    driver.tap({200, 200});
    EXPECT_EQ(heard, 0);
    b->setSwallowTouches(false);
    driver.tap({200, 200});
    EXPECT_EQ(heard, 1);
    // The button does not swallow now, but it is not hit here either; the listener hears touches
    // on empty space as well.
    driver.tap({600, 600});  // no widget there
    EXPECT_EQ(heard, 2);
}

TEST_F(WidgetTouchTest, AClickMayRemoveTheButtonAndSwitchingTouchOffAndOnWorks) {
    Button* b = addButton();
    b->addClickEventListener([&](engine::Ref* sender) {
        rec.add("removed");
        // The button leaves its parent while it is still delivering its own click, so it has to
        // survive until the handler has returned.
        static_cast<Node*>(sender)->removeFromParent();
    });
    driver.tap({200, 200});
    EXPECT_EQ(rec.count("removed"), 1u);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    rec.clear();
    Button* again = addButton();
    again->setTouchEnabled(false);
    again->setTouchEnabled(true);
    driver.tap({200, 200});
    // Switching touch off and on must leave one working registration: a count of 0 would mean it
    // was lost, 2 that it was doubled.
    EXPECT_EQ(rec.count("b:click"), 1u);
}

TEST_F(WidgetTouchTest, AWidgetMovedToANewParentStillTakesTouches) {
    Button* b = addButton();
    // This reference keeps the button alive between the two parents, when no parent holds it. It
    // is released once the new parent has taken the button.
    b->retain();
    b->removeFromParent();  // the cleanup drops its listener
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(b);
    b->release();
    // The touch listener went away with the old parent, so a click here proves that entering the
    // new one registered it again.
    driver.tap({200, 200});
    EXPECT_EQ(rec.count("b:click"), 1u);
}

TEST_F(WidgetTouchTest, RemoveAllChildrenKeepsTheWidgetsOwnRenderers) {
    Button* b = addButton();
    b->setTitleText("OK");
    // Taken after the title is set, so that a title renderer made by that call counts among the
    // widget's own children. The two plain nodes added next are the ones removeAllChildren must
    // drop.
    const size_t own = b->getChildrenCount();
    b->addChild(Node::create());
    b->addChild(Node::create());
    EXPECT_EQ(b->getChildrenCount(), own + 2);
    b->removeAllChildren();
    EXPECT_EQ(b->getChildrenCount(), own);
    EXPECT_EQ(b->getTitleText(), "OK");
    EXPECT_EQ(b->getRendererNormal()->getParent(), b);
}

TEST_F(WidgetTouchTest, UserDataAndObjectRideOnTheWidget) {
    Button* b = addButton();
    int payload = 7;
    // The widget hands back this same address, so the pointed-to variable has to live as long as
    // anyone reads it. The user object set below is retained instead.
    b->setUserData(&payload);
    Node* object = Node::create();
    b->setUserObject(object);
    EXPECT_EQ(b->getUserData(), &payload);
    EXPECT_EQ(b->getUserObject(), object);
    EXPECT_EQ(object->getReferenceCount(), 2u);  // the pool's and the widget's
}

}  // namespace
