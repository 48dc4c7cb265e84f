// ImageView, Text, Layout (background, linear layouts) and CheckBox.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using engine::ui::CheckBox;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::ScrollView;
using engine::ui::Text;

namespace {

using WidgetsTest = uitest::UiTest;

TEST_F(WidgetsTest, ImageViewFollowsItsPictureUntilScale9) {
    ImageView* v = ImageView::create("big.png");
    scene->addChild(v);
    EXPECT_EQ(v->getContentSize(), Size(300, 200));
    EXPECT_FALSE(v->isTouchEnabled());
    v->setScale9Enabled(true);
    v->setContentSize(Size(50, 60));
    EXPECT_EQ(v->getContentSize(), Size(50, 60));
    EXPECT_EQ(v->getImageRenderer()->getPreferredSize(), Size(50, 60));
    // With scale 9 on the size belongs to the caller, so the 100 x 40 picture leaves it at 50 x
    // 60.
    v->loadTexture("btn.png");
    EXPECT_EQ(v->getContentSize(), Size(50, 60));
    // Back to the size of the picture loaded now, btn.png, not of big.png, which the view started
    // with.
    v->setScale9Enabled(false);
    EXPECT_EQ(v->getContentSize(), Size(100, 40));
    EXPECT_EQ(v->getRenderFile(), "btn.png");
}

TEST_F(WidgetsTest, TextIsALabelWithAWidgetsSize) {
    Text* t = Text::create("Hello", "fonts/Zawgyi_One.ttf", 20.f);
    scene->addChild(t);
    // 0.6 x size per code point, 1.2 x size per line.
    EXPECT_EQ(t->getContentSize(), Size(60, 24));
    EXPECT_EQ(t->getLabel()->getLabelType(), engine::Label::LabelType::TTF);
    t->setString("Hi");
    EXPECT_EQ(t->getContentSize(), Size(24, 24));
    // A text area replaces the measured size, so the widget no longer shrinks to its text.
    t->setTextAreaSize(Size(100, 50));
    EXPECT_EQ(t->getContentSize(), Size(100, 50));
    t->setTextColor(engine::Color4B::RED);
    t->enableOutline(engine::Color4B::BLACK, 2);
    t->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    EXPECT_EQ(t->getTextColor(), engine::Color4B::RED);
    EXPECT_TRUE(t->getLabel()->isOutlineEnabled());
    EXPECT_EQ(t->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    // The search answers with the Text widget, not with the label inside it.
    EXPECT_EQ(driver.findByText("Hi"), t);

    Text* fixed = Text::create("abc", "Arial", 10.f);
    // With adapting off the given size holds and is handed on to the label as its dimensions.
    // Measured, "abc" at size 10 would be 18 x 12.
    fixed->ignoreContentAdaptWithSize(false);
    fixed->setContentSize(Size(200, 30));
    EXPECT_EQ(fixed->getContentSize(), Size(200, 30));
    EXPECT_EQ(fixed->getLabel()->getDimensions(), Size(200, 30));
}

TEST_F(WidgetsTest, LayoutBackgroundColourImageAndClipping) {
    Layout* l = Layout::create();
    l->setContentSize(Size(200, 100));
    scene->addChild(l);
    // Unlike the buttons, layouts are placed by their lower left corner. The positions expected in
    // the layout tests below rest on this.
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(l->isTouchEnabled());
    l->setBackGroundColor(Color3B(67, 57, 113));
    EXPECT_EQ(l->getBackGroundColorRenderer(), nullptr);  // the type is still NONE
    // The renderer is made when the type leaves NONE and picks up the colour stored before, so
    // colour and type can be set in either order.
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setBackGroundColorOpacity(128);
    engine::LayerColor* fill = l->getBackGroundColorRenderer();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getColor(), Color3B(67, 57, 113));
    EXPECT_EQ(fill->getOpacity(), 128);
    // The fill made earlier must follow the layout's size; the same pointer is read again to check
    // that.
    l->setContentSize(Size(300, 120));
    EXPECT_EQ(fill->getContentSize(), Size(300, 120));
    l->setBackGroundColor(Color3B::RED, Color3B::BLUE);
    // fill is not used from here on, since a change of type may put another renderer in its place.
    l->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    EXPECT_EQ(l->getBackGroundStartColor(), Color3B::RED);
    EXPECT_EQ(l->getBackGroundEndColor(), Color3B::BLUE);

    l->setBackGroundImage("big.png");
    l->setBackGroundImageScale9Enabled(true);
    // The picture is stretched to the layout's 300 x 120, while the texture size goes on giving
    // the 300 x 200 of the file.
    EXPECT_EQ(l->getBackGroundImageRenderer()->getPreferredSize(), Size(300, 120));
    EXPECT_EQ(l->getBackGroundImageTextureSize(), Size(300, 200));
    l->addChild(engine::Node::create());
    l->removeAllChildren();  // the background stays
    // The background is attached to the node tree but is not one of the children: it survives
    // their removal, and the count further down does not include it.
    EXPECT_NE(l->getBackGroundImageRenderer()->getParent(), nullptr);
    l->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    EXPECT_EQ(l->getBackGroundColorRenderer(), nullptr);
    l->removeBackGroundImage();
    EXPECT_EQ(l->getChildrenCount(), 0u);

    l->setClippingEnabled(true);
    EXPECT_TRUE(l->isClippingEnabled());
}

TEST_F(WidgetsTest, LinearLayoutsStackChildWidgetsWithMarginsAndGravity) {
    Layout* column = Layout::create();
    column->setContentSize(Size(200, 300));
    column->setLayoutType(Layout::Type::VERTICAL);
    scene->addChild(column);
    std::vector<Layout*> rows;
    const std::vector<LinearLayoutParameter::LinearGravity> gravities = {
        LinearLayoutParameter::LinearGravity::NONE, LinearLayoutParameter::LinearGravity::RIGHT,
        LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL};
    for (auto gravity : gravities) {
        Layout* row = Layout::create();
        row->setContentSize(Size(50, 40));
        LinearLayoutParameter* p = LinearLayoutParameter::create();
        // The margins are left 5, top 10, right 5 and bottom 0.
        p->setMargin(Margin(5, 10, 5, 0));
        p->setGravity(gravity);
        row->setLayoutParameter(p);
        column->addChild(row);
        rows.push_back(row);
    }
    // Positions are right as soon as they are read; the test runs no frame in between.
    EXPECT_EQ(rows[0]->getPosition(), Vec2(5, 250));          // 300 - 10 - 40
    EXPECT_EQ(rows[1]->getPosition(), Vec2(145, 200));        // 200 - 5 - 50; 250 - 10 - 40
    // The third row's y is 200 - 10 - 40 = 150. Being centred, it takes its x from the two widths.
    EXPECT_EQ(rows[2]->getPosition(), Vec2(75, 150));         // (200 - 50) / 2
    rows[0]->setContentSize(Size(50, 60));                    // a child's size change lays out again
    // Row 0 is now 60 high and starts at 300 - 10 - 60 = 230, so row 1 moves down to 230 - 10 - 40
    // = 180.
    EXPECT_EQ(rows[1]->getPosition(), Vec2(145, 180));

    Layout* line = Layout::create();
    line->setContentSize(Size(300, 100));
    line->setLayoutType(Layout::Type::HORIZONTAL);
    scene->addChild(line);
    Layout* a = Layout::create();
    a->setContentSize(Size(40, 20));
    Layout* b = Layout::create();
    b->setContentSize(Size(60, 30));
    LinearLayoutParameter* p = LinearLayoutParameter::create();
    p->setMargin(Margin(10, 0, 0, 0));
    p->setGravity(LinearLayoutParameter::LinearGravity::CENTER_VERTICAL);
    b->setLayoutParameter(p);
    // This child has no layout parameter: it gets no margin and stands at the top, at y 100 - 20 =
    // 80.
    line->addChild(a);
    line->addChild(b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 80));  // top by default
    // x is the first child's width plus the left margin, 40 + 10; y is (100 - 30) / 2.
    EXPECT_EQ(b->getPosition(), Vec2(50, 35));
}

TEST_F(WidgetsTest, ScrollViewChildrenLiveInTheInnerContainer) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(50, 300));  // grown to the view's width
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 300));
    // The layout type works on the inner container. Its height of 300 puts the children at 250 and
    // 200; the view's own 100 would give 50 and 0.
    view->setLayoutType(Layout::Type::VERTICAL);
    scene->addChild(view);
    Layout* a = Layout::create();
    a->setContentSize(Size(100, 50));
    Layout* b = Layout::create();
    b->setContentSize(Size(100, 50));
    view->addChild(a, 0, 1);
    view->addChild(b, 0, "second");
    // Children are handed on to the inner container, so getParent is not the view. Counting,
    // finding and removing through the view still reach them.
    EXPECT_EQ(a->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 2u);
    EXPECT_EQ(view->getChildByTag(1), a);
    EXPECT_EQ(view->getChildByName("second"), b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 250));
    EXPECT_EQ(b->getPosition(), Vec2(0, 200));
    view->removeChild(a);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // Emptying the view must leave the container itself in place, or later children would have
    // nowhere to go.
    EXPECT_NE(view->getInnerContainer()->getParent(), nullptr);
}

TEST_F(WidgetsTest, CheckBoxTogglesOnTapsOnlyAndReportsTheNewState) {
    CheckBox* box = CheckBox::create("btn.png", "ball.png");
    box->setPosition(400.f, 400.f);
    scene->addChild(box);
    // The size comes from the box picture, not from the 20 x 30 cross.
    EXPECT_EQ(box->getContentSize(), Size(100, 40));
    uitest::Recorder rec;
    box->addEventListener([&](engine::Ref*, CheckBox::EventType t) {
        rec.add(t == CheckBox::EventType::SELECTED ? "selected" : "unselected");
    });
    box->addClickEventListener([&](engine::Ref*) { rec.add("click"); });
    // Setting the state from code moves the cross but reports nothing, so a listener may call it
    // without setting itself off.
    box->setSelected(true);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    driver.tap({400, 400});
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    driver.tap({400, 400});
    EXPECT_TRUE(box->isSelected());
    // The box starts selected, so the first tap unselects it. For each tap the click listener
    // hears before the state listener.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"click", "unselected", "click", "selected"}));
    driver.touchDown({400, 400});
    driver.touchUp({700, 700});  // released outside: no toggle
    EXPECT_TRUE(box->isSelected());
}

}  // namespace
