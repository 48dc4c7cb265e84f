// The WebView stand-in and menus with their items.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/WebView.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemLabel;
using engine::MenuItemSprite;
using engine::Size;
using engine::Vec2;
using engine::ui::WebView;

namespace {

using WebViewTest = uitest::UiTest;

TEST_F(WebViewTest, RecordsLoadsAndRunsPageCallbacksWhenDriven) {
    WebView* web = WebView::create();
    web->setContentSize(Size(640, 360));
    scene->addChild(web);
    uitest::Recorder rec;
    bool allow = true;
    web->setOnShouldStartLoading([&](WebView*, const std::string& url) {
        rec.add("start " + url);
        return allow;
    });
    web->setOnDidFinishLoading([&](WebView*, const std::string& url) { rec.add("finish " + url); });
    web->setOnDidFailLoading([&](WebView*, const std::string& url) { rec.add("fail " + url); });
    web->setScalesPageToFit(true);
    web->setBounces(false);
    EXPECT_TRUE(web->isScalesPageToFit());
    EXPECT_FALSE(web->isBounces());

    web->loadURL("https://pay.example/a");
    EXPECT_EQ(web->getURL(), "https://pay.example/a");
    EXPECT_TRUE(web->isLoading());
    EXPECT_TRUE(rec.events.empty());  // nothing runs by itself
    // Without an argument the start callback gets the URL last given to loadURL, and the
    // callback's answer comes back as the return value.
    EXPECT_TRUE(web->simulateStartLoading());
    web->simulateFinishLoading();
    EXPECT_FALSE(web->isLoading());
    allow = false;
    // The callback reads allow by reference, so changing the flag above is enough to make it
    // refuse. The URL passed here is reported in place of the loaded one.
    EXPECT_FALSE(web->simulateStartLoading("https://other.example/"));
    web->simulateFailLoading("https://pay.example/b");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start https://pay.example/a", "finish https://pay.example/a",
                                                    "start https://other.example/", "fail https://pay.example/b"}));

    // This is the second loadURL call, so there is one step back. That step lands on page a, which
    // shows that the refused address and the failed page b left no entry in the history.
    web->loadURL("https://pay.example/c");
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    EXPECT_EQ(web->getURL(), "https://pay.example/a");
    EXPECT_TRUE(web->canGoForward());
    web->goForward();
    web->reload();
    // Going back, going forward and reloading are logged like loads: a and c from loadURL, a from
    // goBack, c from goForward and c again from reload, five entries in all.
    EXPECT_EQ(web->getLoadedURLs(), (std::vector<std::string>{"https://pay.example/a", "https://pay.example/c",
                                                              "https://pay.example/a", "https://pay.example/c",
                                                              "https://pay.example/c"}));
    web->evaluateJS("go()");
    EXPECT_EQ(web->getEvaluatedScripts(), std::vector<std::string>{"go()"});
}

// The fixture holds the item, its menu and a recorder. Both pointers stay null until makeItem has
// run, so a test that uses them must call it first.
class MenuTest : public uitest::UiTest {
protected:
    // An item of btn.png (100 x 40) with btn_pressed.png while selected,
    // centred at (300, 300) in a menu placed at the origin.
    MenuItemSprite* makeItem() {
        item = MenuItemSprite::create(engine::Sprite::create("btn.png"), engine::Sprite::create("btn_pressed.png"),
                                      engine::Sprite::create("btn_disabled.png"),
                                      [this](engine::Ref*) { rec.add("activated"); });
        // With the menu moved to the origin below, the item's position is also its place in the
        // scene, and tests can touch (300, 300) without converting.
        item->setPosition(300.f, 300.f);
        // The item list is variadic and ends at the nullptr, which must stay last.
        menu = Menu::create(item, nullptr);
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
        return item;
    }
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    uitest::Recorder rec;
};

// Three presses run one after another on the same item. The activation count is cumulative: the
// first press brings it to 1, and the two that follow must leave it there.
TEST_F(MenuTest, SelectedWhilePressedActivatedOnReleaseInside) {
    makeItem();
    EXPECT_EQ(item->getContentSize(), Size(100, 40));
    driver.touchDown({300, 300});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    driver.touchUp({300, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(rec.count("activated"), 1u);

    // Moving off the item clears the selection before the finger lifts, so the release finds
    // nothing to activate.
    driver.touchDown({300, 300});
    driver.touchMove({500, 500});
    EXPECT_FALSE(item->isSelected());
    driver.touchUp({500, 500});
    EXPECT_EQ(rec.count("activated"), 1u);  // lifted off the item

    // A cancel at the item's own centre still deselects without activating, so position alone does
    // not make an activation.
    driver.touchDown({300, 300});
    driver.touchCancel({300, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(rec.count("activated"), 1u);
}

// A button lying under the item counts the touches that get past the menu. It is added to the
// scene before the menu, which puts it behind at equal z-order.
TEST_F(MenuTest, DisabledItemsAndMenusLetTouchesThrough) {
    int behind = 0;
    engine::ui::Button* under = engine::ui::Button::create("big.png");
    under->setPosition(300.f, 300.f);
    under->addClickEventListener([&](engine::Ref*) { ++behind; });
    scene->addChild(under);
    makeItem();
    driver.tap({300, 300});
    EXPECT_EQ(behind, 0);  // the menu swallows
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    driver.tap({300, 300});
    EXPECT_EQ(behind, 1);
    item->setEnabled(true);
    menu->setEnabled(false);
    driver.tap({300, 300});
    EXPECT_EQ(behind, 2);
    // The item is hidden before the menu is enabled again, so this tap meets an enabled menu with
    // no visible item and must still reach the button.
    item->setVisible(false);
    menu->setEnabled(true);
    driver.tap({300, 300});
    EXPECT_EQ(behind, 3);
    // Of the four taps the first alone activated the item; the other three went to the button.
    EXPECT_EQ(rec.count("activated"), 1u);
}

TEST_F(MenuTest, ANewMenuSitsAtTheWindowsCentreAndAlignsItsItems) {
    auto* a = MenuItemImage::create("btn.png", "btn_pressed.png", [&](engine::Ref*) { rec.add("a"); });
    // The pressed picture of b does not exist. The item must still be created and take taps, with
    // an empty selected image, as the size check further down shows.
    auto* b = MenuItemImage::create("btn.png", "img/none.png", [&](engine::Ref*) { rec.add("b"); });
    Menu* m = Menu::create(a, b, nullptr);
    scene->addChild(m);
    EXPECT_EQ(m->getPosition(), Vec2(640, 360));
    EXPECT_EQ(m->getChildrenCount(), 2u);
    m->alignItemsVerticallyWithPadding(10.f);
    // Two items 40 high with a gap of 10 make a column of 90 centred on the menu. The first item's
    // centre is at 45 - 20 = 25 and the second's at 25 - 40 - 10 = -25.
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    // The menu sits at (640, 360), so the items' centres in the scene are at y 360 + 25 = 385 and
    // 360 - 25 = 335.
    driver.tap({640, 385});
    driver.tap({640, 335});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(b->getSelectedImage()->getContentSize(), Size(0, 0));  // the missing picture
    m->alignItemsHorizontallyWithPadding(0.f);
    // Without padding the row is 100 + 100 = 200 wide and starts at -100, which puts the centres
    // at -50 and 50.
    EXPECT_EQ(a->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(b->getPosition(), Vec2(50, 0));
}

TEST_F(MenuTest, LabelItemsGrowWhileSelected) {
    engine::Label* text = engine::Label::createWithSystemFont("Back", "Arial", 20.f);
    auto* label = MenuItemLabel::create(text, [&](engine::Ref*) { rec.add("back"); });
    label->setPosition(200.f, 200.f);
    Menu* m = Menu::create(label, nullptr);
    m->setPosition(Vec2::ZERO);
    scene->addChild(m);
    EXPECT_EQ(label->getContentSize(), text->getContentSize());
    EXPECT_EQ(label->getString(), "Back");
    driver.touchDown({200, 200});
    // A label item has no second picture for its pressed state. It shows the press by its scale,
    // which must return to 1 on release.
    EXPECT_FLOAT_EQ(label->getScale(), MenuItemLabel::SELECTED_ZOOM);
    driver.touchUp({200, 200});
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    EXPECT_EQ(rec.count("back"), 1u);
    label->setEnabled(false);
    // The disabled colour is put on the wrapped label itself, and the label can still be found by
    // its text while the item is disabled.
    EXPECT_EQ(text->getColor(), label->getDisabledColor());
    EXPECT_EQ(driver.findByText("Back"), text);
}

}  // namespace
