// Widgets as drawn: through the nodes they are made of, plus the two cases
// of their own (a clipping layout, the web view stand-in).

#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"

using engine::Canvas;
using engine::Color4B;
using engine::LayerColor;
using engine::Node;
using engine::Renderer;
using engine::Vec2;

namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B WHITE(255, 255, 255, 255);
const Color4B BLACK(0, 0, 0, 255);

class WidgetRenderTest : public rendertest::RenderTest {};

TEST_F(WidgetRenderTest, AButtonShowsItsPictureAndAClippingLayoutItsBoxOnly) {
    root.write("btn.png", rendertest::pngBytes(20, 10, rendertest::solid(RED)));
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(BLACK, 60, 40));
    auto* button = engine::ui::Button::create("btn.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(Vec2(15, 30));  // centred: 5..25 x 25..35
    scene->addChild(button);

    auto* layout = engine::ui::Layout::create();
    layout->setContentSize(engine::Size(10, 10));
    layout->setPosition(Vec2(40, 5));
    LayerColor* wide = LayerColor::create(WHITE, 30, 30);  // spills past the box
    layout->addChild(wide);
    scene->addChild(layout);

    // Both passes draw the same tree onto a fresh canvas, so the flag is the one difference
    // between them. The layout's box covers 40..50 x 5..15 and the white layer 40..70 x 5..35:
    // (45, 10) lies in both and stays white, while (55, 25) is outside the box and falls back to
    // the black backdrop once clipping is on.
    for (bool clipping : {false, true}) {
        SCOPED_TRACE(clipping ? "clipping" : "not clipping");
        layout->setClippingEnabled(clipping);
        Canvas canvas(60, 40);
        Renderer::drawNode(scene, canvas);
        EXPECT_PIXEL(canvas, 15, 30, RED);
        EXPECT_PIXEL(canvas, 45, 10, WHITE);
        EXPECT_PIXEL(canvas, 55, 25, clipping ? BLACK : WHITE);
    }
}

TEST_F(WidgetRenderTest, AScrollViewClipsItsContent) {
    auto* view = engine::ui::ScrollView::create();
    ASSERT_NE(view, nullptr);
    view->setContentSize(engine::Size(20, 20));
    view->setInnerContainerSize(engine::Size(20, 60));
    view->addChild(LayerColor::create(WHITE, 20, 60));
    Node* scene = Node::create();
    scene->addChild(LayerColor::create(BLACK, 40, 40));
    // The view covers 10..30 on both axes. (20, 20) is inside and shows the content; (20, 35) is
    // past the view's edge, where the backdrop must show although the content is taller than the
    // view.
    view->setPosition(Vec2(10, 10));
    scene->addChild(view);
    Canvas canvas(40, 40);
    Renderer::drawNode(scene, canvas);
    EXPECT_PIXEL(canvas, 20, 20, WHITE);
    EXPECT_PIXEL(canvas, 20, 35, BLACK);
}

TEST_F(WidgetRenderTest, TheWebViewStandInIsAPalePage) {
    auto* web = engine::ui::WebView::create();
    ASSERT_NE(web, nullptr);
    web->setContentSize(engine::Size(200, 120));
    // With the anchor at the corner and the position left at the origin, the page covers 0..200 x
    // 0..120. It is drawn without a backdrop, so (210, 130) still holds the canvas's initial
    // transparent value.
    web->setAnchorPoint(Vec2(0, 0));
    web->loadURL("https://example.invalid/offers");
    Canvas canvas(220, 140);
    Renderer::drawNode(web, canvas);
    EXPECT_PIXEL(canvas, 100, 20, Color4B(236, 236, 236, 255));
    EXPECT_PIXEL(canvas, 210, 130, Color4B(0, 0, 0, 0));
}

}  // namespace
