// Button pictures, sizes, press looks and title; missing pictures in every
// widget that loads one.

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Slider.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    // Places the button at (300, 300), where the press test touches. Buttons added in the same
    // test lie on top of each other.
    Button* add(Button* b) {
        b->setPosition(300.f, 300.f);
        scene->addChild(b);
        return b;
    }
};

TEST_F(ButtonTest, SizeFollowsTheNormalPictureUntilScale9) {
    Button* b = add(Button::create("btn.png", "btn_pressed.png"));
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    b->setContentSize(Size(300, 90));  // ignored while adapting to the picture
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    // The size refused above is not lost: switching scale 9 on applies the 300 x 90 without a
    // second setContentSize.
    b->setScale9Enabled(true);
    EXPECT_EQ(b->getContentSize(), Size(300, 90));
    EXPECT_EQ(b->getRendererNormal()->getPreferredSize(), Size(300, 90));
    // The pressed picture follows the size too, although it is not the one on show.
    EXPECT_EQ(b->getRendererClicked()->getPreferredSize(), Size(300, 90));
    EXPECT_TRUE(b->getRendererNormal()->isScale9Enabled());

    Button* later = add(Button::create());
    later->setScale9Enabled(true);  // from the picture's size on
    // With scale 9 on, the size no longer comes from the picture. It was (0, 0) at the switch, as
    // there was no picture yet, and the 300 x 200 of big.png does not change it.
    later->loadTextures("big.png", "btn_pressed.png", "btn_disabled.png");
    EXPECT_EQ(later->getContentSize(), Size(0, 0));
    later->setContentSize(Size(120, 50));
    EXPECT_EQ(later->getContentSize(), Size(120, 50));

    Button* reloaded = add(Button::create("btn.png"));
    // Without scale 9 a new picture brings its own size: 100 x 40 becomes 300 x 200.
    reloaded->loadTextureNormal("big.png");
    EXPECT_EQ(reloaded->getContentSize(), Size(300, 200));
    EXPECT_EQ(reloaded->getNormalFile(), "big.png");
}

TEST_F(ButtonTest, PicturesComeFromSpriteFramesToo) {
    atlas({"ok.png", "ok_on.png"}, 60, 24);
    Button* b = add(Button::create("ok.png", "ok_on.png", "", Widget::TextureResType::PLIST));
    // The size of one frame. The atlas picture is 120 x 24, so a button measuring the whole
    // texture would fail here.
    EXPECT_EQ(b->getContentSize(), Size(60, 24));
    EXPECT_EQ(b->getNormalTextureSize(), Size(60, 24));
}

TEST_F(ButtonTest, PressLooks) {
    struct Case {
        const char* what;
        std::string pressed;
        bool pressedAction;
        float zoomScale;
        bool pressedShown;
        float pressedScale;  // of the picture shown while pressed
    };
    // A picture that grows ends at 1 + zoom scale: 1.1 for 0.1 and 1.25 for 0.25. It grows when
    // there is no pressed picture or when the pressed action is on, so the third row stays at 1 in
    // spite of its zoom scale of 0.1.
    const std::vector<Case> cases = {
        {"no pressed picture: the normal one grows", "", false, 0.1f, false, 1.1f},
        {"zoom scale", "", false, 0.25f, false, 1.25f},
        {"pressed picture, no action", "btn_pressed.png", false, 0.1f, true, 1.f},
        {"pressed picture with the pressed action", "btn_pressed.png", true, 0.1f, true, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's button sits at the same point and could take the touch meant for the
        // new one.
        scene->removeAllChildren();
        Button* b = add(Button::create("btn.png", c.pressed));
        b->setPressedActionEnabled(c.pressedAction);
        b->setZoomScale(c.zoomScale);
        driver.touchDown({300, 300});
        driver.advance(0.1f);  // the pressed action takes 0.05 s
        // A pressed picture replaces the normal one, so the scale has to be read from whichever is
        // on show.
        engine::Scale9Sprite* shown = c.pressedShown ? b->getRendererClicked() : b->getRendererNormal();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(b->getRendererNormal()->isVisible(), !c.pressedShown);
        EXPECT_NEAR(shown->getScaleX(), c.pressedScale, 1e-4);
        EXPECT_EQ(b->getContentSize(), Size(100, 40));  // the hit box does not grow
        driver.touchUp({300, 300});
        EXPECT_TRUE(b->getRendererNormal()->isVisible());
        EXPECT_FALSE(b->getRendererClicked()->isVisible());
        // The release needs no advance() before the scale reads 1 again.
        EXPECT_NEAR(b->getRendererNormal()->getScaleX(), 1.f, 1e-4);
    }
}

TEST_F(ButtonTest, DisabledLooksUseTheDisabledPictureOrGrey) {
    // The empty second name leaves the pressed picture out; a disabled picture can be given
    // without one.
    Button* withPicture = add(Button::create("btn.png", "", "btn_disabled.png"));
    withPicture->setEnabled(false);
    EXPECT_TRUE(withPicture->getRendererDisabled()->isVisible());
    EXPECT_FALSE(withPicture->getRendererNormal()->isVisible());
    withPicture->setEnabled(true);
    EXPECT_TRUE(withPicture->getRendererNormal()->isVisible());
    EXPECT_FALSE(withPicture->getRendererDisabled()->isVisible());

    Button* without = add(Button::create("btn.png"));
    // setBright changes the looks alone: the button still counts as enabled below, unlike after
    // setEnabled(false).
    without->setBright(false);
    EXPECT_TRUE(without->getRendererNormal()->isVisible());
    // With no disabled picture the normal one stays on show in another colour. The test asks just
    // for a colour that is not white, so the exact grey may change.
    EXPECT_NE(without->getRendererNormal()->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(without->isEnabled());
    without->setBright(true);
    EXPECT_EQ(without->getRendererNormal()->getColor(), engine::Color3B::WHITE);
}

TEST_F(ButtonTest, TitleTextFontAndColour) {
    Button* b = add(Button::create("btn.png"));
    EXPECT_EQ(b->getTitleText(), "");
    // There is no title label until a title is set, so callers must expect null here, while
    // getTitleText answers with an empty string.
    EXPECT_EQ(b->getTitleRenderer(), nullptr);
    b->setTitleText("Play");
    b->setTitleFontSize(30.f);
    b->setTitleColor(engine::Color3B::YELLOW);
    b->setTitleFontName("fonts/Title.ttf");  // missing: logged, still laid out
    engine::Label* title = b->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_EQ(title->getFontSize(), 30.f);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(engine::Color3B::YELLOW));
    // The label stays a TTF one even though SetUp writes no such font file.
    EXPECT_EQ(title->getLabelType(), engine::Label::LabelType::TTF);
    // The middle of the 100 x 40 button.
    EXPECT_EQ(title->getPosition(), Vec2(50, 20));
    // The search answers with the button, not with the label inside it that holds the text.
    EXPECT_EQ(driver.findByText("Play"), b);

    b->setTitleFontName("Arial");
    EXPECT_EQ(b->getTitleFontName(), "Arial");
    Button* textOnly = add(Button::create());
    textOnly->setTitleText("abc");  // no picture: the title's size
    EXPECT_EQ(textOnly->getContentSize(), textOnly->getTitleLabel()->getContentSize());
}

TEST_F(ButtonTest, ItsOwnOpacityStopsAtItsPicturesAndTitle) {
    // A transparent button carrying a visible label, as the tap areas do.
    engine::Node* panel = engine::Node::create();
    // Lets the panel's opacity pass down to the button and to what the button carries.
    panel->setCascadeOpacityEnabled(true);
    scene->addChild(panel);
    Button* b = Button::create("btn.png");
    b->setTitleText("Allow");
    engine::Label* carried = engine::Label::createWithSystemFont("Deny", "Arial", 20.f);
    b->addChild(carried);
    panel->addChild(b);
    // The button's own opacity multiplies into its pictures and title, giving 0, but is left out
    // of what it passes to added children, so the carried label keeps 255.
    b->setOpacity(0);
    EXPECT_EQ(b->getRendererNormal()->getDisplayedOpacity(), 0);
    EXPECT_EQ(b->getTitleLabel()->getDisplayedOpacity(), 0);
    EXPECT_EQ(carried->getDisplayedOpacity(), 255);

    // What the button inherits still reaches everything on it.
    panel->setOpacity(128);
    EXPECT_EQ(carried->getDisplayedOpacity(), 128);
    // The title takes both factors: the inherited 128 times the button's own 0 is 0. Once the
    // button is back at 255 it shows the full 128.
    EXPECT_EQ(b->getTitleLabel()->getDisplayedOpacity(), 0);
    b->setOpacity(255);
    EXPECT_EQ(b->getTitleLabel()->getDisplayedOpacity(), 128);
    EXPECT_EQ(carried->getDisplayedOpacity(), 128);
    engine::Label* later = engine::Label::createWithSystemFont("x", "Arial", 20.f);
    b->setOpacity(10);
    // A child added late must get the inherited 128 as well. Had the button's own 10 been mixed
    // in, it would show about 128 x 10 / 255, which is 5.
    b->addChild(later);
    EXPECT_EQ(later->getDisplayedOpacity(), 128);
    // Setting the child's opacity computes its displayed value anew, a second path on which the
    // button's 10 must stay out.
    later->setOpacity(255);
    EXPECT_EQ(later->getDisplayedOpacity(), 128);
}

struct MissingCase {
    const char* what;
    // Builds one kind of widget with the given picture name, adds it to the scene and returns the
    // size it reports. A function is needed because factories and size getters differ between the
    // widgets.
    std::function<Size(const std::string& file, engine::Node* scene)> make;
};

TEST_F(ButtonTest, AMissingPictureGivesAZeroSizeAndOneLogLine) {
    const std::vector<MissingCase> cases = {
        {"button", [](const std::string& f, engine::Node* s) {
             // The same missing name three times over must still give a single log line.
             Button* b = Button::create(f, f, f);
             s->addChild(b);
             return b->getContentSize();
         }},
        {"image view", [](const std::string& f, engine::Node* s) {
             auto* v = engine::ui::ImageView::create(f);
             s->addChild(v);
             return v->getContentSize();
         }},
        {"slider", [](const std::string& f, engine::Node* s) {
             auto* v = engine::ui::Slider::create(f, f);
             v->loadProgressBarTexture(f);
             s->addChild(v);
             return v->getContentSize();
         }},
        {"check box", [](const std::string& f, engine::Node* s) {
             auto* v = engine::ui::CheckBox::create(f, f);
             s->addChild(v);
             return v->getContentSize();
         }},
        {"layout background", [](const std::string& f, engine::Node* s) {
             auto* v = engine::ui::Layout::create();
             v->setBackGroundImage(f);
             s->addChild(v);
             // Asks for the picture's size, as the size of the layout itself does not come from
             // its background.
             return v->getBackGroundImageTextureSize();
         }},
        {"edit box background", [](const std::string& f, engine::Node* s) {
             auto* v = engine::ui::EditBox::create(Size(100, 30), f);
             s->addChild(v);
             // The box itself is 100 x 30 whatever the picture, so the background's original size
             // is the one that must be zero.
             return v->getBackground()->getOriginalSize();
         }},
        {"menu item image", [](const std::string& f, engine::Node* s) {
             auto* v = engine::MenuItemImage::create(f, f);
             s->addChild(v);
             return v->getContentSize();
         }},
        {"sprite frame name", [](const std::string& f, engine::Node* s) {
             Button* b = Button::create(f, "", "", Widget::TextureResType::PLIST);
             s->addChild(b);
             return b->getContentSize();
         }},
    };
    int n = 0;
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a name of its own, "img/missing_0.png", then "img/missing_1.png" and so
        // on. The count below goes by name and the log is not cleared between cases, so a shared
        // name would mix their lines.
        const std::string file = "img/missing_" + std::to_string(n++) + ".png";
        EXPECT_EQ(c.make(file, scene), Size(0, 0));
        // The second widget with the same name must not log again, and neither must the two frames
        // that follow.
        EXPECT_EQ(c.make(file, scene), Size(0, 0));
        driver.frames(2);
        EXPECT_EQ(logCount(file), 1u);
    }
    // Pictureless buttons take no taps.
    int clicks = 0;
    Button* b = Button::create("img/absent.png");
    b->setPosition(600.f, 300.f);
    b->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene->addChild(b);
    // The button's box is 0 x 0 and so has no area for a tap to land in.
    driver.tap(b);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
