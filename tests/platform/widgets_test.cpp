// Labelled buttons, grey-pressed menu items, the window background, avatar
// addresses, the byte form of JSON and the clock helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "MediaTestEnv.h"
#include "core/GameConfigManager.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/ButtonUtil.h"
#include "platform/JsonUtil.h"
#include "platform/NodeBackground.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

// Only the picture's size matters to the tests. Each pixel takes four bytes, all set to 200, so
// the 200 by 80 button picture starts as 64000 equal bytes before it is encoded.
std::string pngBytes(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
    std::string out;
    engine::ImageCodec::encodePng(rgba.data(), width, height, true, out);
    return out;
}

// The sizes written here are the source of many numbers below: the 200 by 80 button gives label
// positions such as 100 and 36, and the news picture gives items of 120 by 50. "img/none.png" is
// deliberately absent from the list, because the missing-picture tests rely on it not being found.
// Pictures are written before the scene runs.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.assets().write("img/btn.png", pngBytes(200, 80));
        env.assets().write("img/icon.png", pngBytes(24, 24));
        env.assets().write("img/news.png", pngBytes(120, 50));
        env.assets().write("img/bg.png", pngBytes(128, 72));
        scene = env.driver().runEmptyScene();
    }

    // Yields a plain bool for EXPECT_TRUE, so a failed comparison reports false and not the two
    // colours.
    static bool same(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    // gtest builds a new fixture object for each test, so pictures, scene and log start afresh
    // with this member.
    MediaTestEnv env;
    // Borrowed from the driver and filled in by SetUp. Tests hang their nodes on it when the
    // driver has to tap them or find them by text.
    engine::Scene* scene = nullptr;
};

// --- labelled buttons ---

struct NamePlacement {
    // Also becomes the last part of the gtest name, so it may hold only letters, digits and
    // underscores, and must be unique within its table.
    const char* name;
    Size button;
    // The position handed to addButtonName. Zero on both axes asks the helper to choose one.
    Vec2 given;
    Vec2 expected;
};

// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const NamePlacement& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with a table row, so each row runs as its own test in a fresh environment.
class AddButtonNameTest : public WidgetsTest, public ::testing::WithParamInterface<NamePlacement> {};

TEST_P(AddButtonNameTest, PlacesTheCentredLabelOnTheButton) {
    const NamePlacement& p = GetParam();
    // A bare node with a set size stands in for the button, which shows that the placement depends
    // on the content size and not on a button picture.
    engine::Node* button = engine::Node::create();
    button->setContentSize(p.button);
    engine::Label* label = Util::addButtonName(button, "Play", 26, "fonts/Roboto.ttf", Color3B(255, 200, 0), p.given);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button);
    EXPECT_FLOAT_EQ(label->getPositionX(), p.expected.x);
    EXPECT_FLOAT_EQ(label->getPositionY(), p.expected.y);
}

// The chosen position is half the width and 0.45 of the height: 200 by 80 gives 100 and 36, 90 by
// 40 gives 45 and 18. The last row has x at zero and y at 20 and is kept as given, so one zero
// axis does not trigger the default.
const NamePlacement kNamePlacements[] = {
    {"ZeroMeansLowerCentre", Size(200.f, 80.f), Vec2(0.f, 0.f), Vec2(100.f, 36.f)},
    {"ZeroOnAnotherSize", Size(90.f, 40.f), Vec2(0.f, 0.f), Vec2(45.f, 18.f)},
    {"GivenPositionKept", Size(200.f, 80.f), Vec2(10.f, 20.f), Vec2(10.f, 20.f)},
    {"OnlyXGivenIsKept", Size(200.f, 80.f), Vec2(0.f, 20.f), Vec2(0.f, 20.f)},
};

INSTANTIATE_TEST_SUITE_P(Placement, AddButtonNameTest, ::testing::ValuesIn(kNamePlacements),
                         [](const ::testing::TestParamInfo<NamePlacement>& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, ButtonNameCarriesTitleFontSizeAndColourOnARealButton) {
    // No size is set here: the button takes 200 by 80 from its picture, so the default position
    // comes out at 100 and 36 again.
    auto* button = engine::ui::Button::create("img/btn.png");
    // The button has to be part of the running scene for the text search at the end of the test to
    // reach its label.
    scene->addChild(button);
    engine::Label* label = Util::addButtonName(button, "Đăng nhập", 28, "fonts/Roboto.ttf", Color3B(10, 20, 30),
                                               Vec2::ZERO);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Đăng nhập");
    EXPECT_EQ(label->getLabelType(), engine::Label::LabelType::TTF);
    EXPECT_EQ(label->getFontFile(), "fonts/Roboto.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 28.f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_TRUE(same(label->getColor(), Color3B(10, 20, 30)));
    // No fixed box: the label is as wide as its text.
    EXPECT_FLOAT_EQ(label->getDimensions().width, 0.f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 36.f);
    EXPECT_EQ(env.driver().findByText("Đăng nhập"), label);
}

TEST_F(WidgetsTest, IconAndNameSitSideBySide) {
    auto* button = engine::ui::Button::create("img/btn.png");
    // A button may already hold children of its own, so the test counts and indexes from this
    // number instead of assuming an empty list.
    const size_t before = button->getChildrenCount();
    engine::Label* label = Util::addButtonNameSprite(button, "img/icon.png", "Shop", 22);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(button->getChildrenCount(), before + 2);
    // The icon goes in first, then the label.
    auto* icon = dynamic_cast<engine::Sprite*>(button->getChildren()[before]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(button->getChildren()[before + 1], label);
    // The icon stands at half the height, 40 of 80, while the label below uses 36, the same 0.45
    // of the height that a name without an icon gets.
    EXPECT_FLOAT_EQ(icon->getPositionX(), 30.f);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 40.f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 60.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 36.f);
    // With the anchor's x at 0 the label's left edge stands at 60, so a longer name grows to the
    // right, away from the icon. A centred anchor would spread it over the icon as well.
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.f);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    // The caller passes no font to this helper, so the font file is part of what the helper itself
    // decides.
    EXPECT_EQ(label->getFontFile(), "fonts/Zawgyi_One.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 22.f);
    EXPECT_EQ(label->getString(), "Shop");
}

TEST_F(WidgetsTest, MissingIconOrButtonNeverCrashes) {
    auto* button = engine::ui::Button::create("img/btn.png");
    const size_t before = button->getChildrenCount();
    engine::Label* label = Util::addButtonNameSprite(button, "img/none.png", "Shop", 22);
    ASSERT_NE(label, nullptr);
    // One child more, not two: when the icon picture is missing, the label is still added and no
    // empty sprite takes the icon's place.
    EXPECT_EQ(button->getChildrenCount(), before + 1);
    // Without a button there is no parent for a label, so both helpers return null and callers
    // must be ready for that.
    EXPECT_EQ(Util::addButtonName(nullptr, "x", 20, "fonts/Roboto.ttf"), nullptr);
    EXPECT_EQ(Util::addButtonNameSprite(nullptr, "img/icon.png", "x", 20), nullptr);
    EXPECT_TRUE(env.driver().logContains("no button"));
}

// --- grey-pressed menu items ---

class Notice : public engine::Node {
public:
    // Construction is in two steps, init and then autorelease, which hands the reference to the
    // release pool. A node that has to last is therefore added to a parent, as the tap test does.
    static Notice* create() {
        auto* n = new Notice();
        n->init();
        n->autorelease();
        return n;
    }
    // Has the signature of a menu callback and records the sender, so a test can check both how
    // often it was called and for which item.
    void onTap(engine::Ref* sender) { tapped.push_back(sender); }
    // The pointers are not retained. They serve for comparison with items the test still holds.
    std::vector<engine::Ref*> tapped;
};

TEST_F(WidgetsTest, MenuItemsPressGreyAndCallTheTargetWithTheItem) {
    Notice* notice = Notice::create();
    scene->addChild(notice);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("img/news.png");
    ASSERT_NE(texture, nullptr);
    // One item is made from a file path and one from a ready texture. Both go through the same
    // checks, so the two factories have to agree in size, colours and callback.
    engine::MenuItemSprite* items[] = {
        ButtonUtil::createButtonWithImage("img/news.png", notice, &Notice::onTap),
        ButtonUtil::createButtonWithSprite(texture, notice, &Notice::onTap),
    };
    // Items are 120 wide and stand 400 apart, so they cannot overlap and a tap on one does not
    // reach the other.
    float x = 200.f;
    for (engine::MenuItemSprite* item : items) {
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getContentSize().width, 120.f);
        EXPECT_FLOAT_EQ(item->getContentSize().height, 50.f);
        auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        auto* pressed = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        // The two states need separate sprites because they differ in colour, yet they share one
        // texture: the grey look is a tint, not a second picture.
        EXPECT_NE(normal, pressed);
        EXPECT_EQ(normal->getTexture(), pressed->getTexture());
        EXPECT_TRUE(same(normal->getColor(), Color3B::WHITE));
        EXPECT_TRUE(same(pressed->getColor(), Color3B::GRAY));

        // The null pointer ends the variable-length item list. Setting the menu to zero afterwards
        // makes the item positions count from the notice's own origin.
        engine::Menu* menu = engine::Menu::create(item, nullptr);
        menu->setPosition(Vec2::ZERO);
        item->setPosition(x, 300.f);
        notice->addChild(menu);
        x += 400.f;
    }
    // Taps come in a second loop, once both items are in the tree. The list is emptied before each
    // tap, so a size of one proves a single call for that item.
    for (engine::MenuItemSprite* item : items) {
        notice->tapped.clear();
        env.driver().tap(item);
        ASSERT_EQ(notice->tapped.size(), 1u);
        EXPECT_EQ(notice->tapped[0], item);
    }
}

TEST_F(WidgetsTest, MenuItemWithoutPictureIsEmptyAndTargetlessItemIsInert) {
    Notice* notice = Notice::create();
    engine::MenuItemSprite* missing = ButtonUtil::createButtonWithImage("img/none.png", notice, &Notice::onTap);
    ASSERT_NE(missing, nullptr);
    EXPECT_FLOAT_EQ(missing->getContentSize().width, 0.f);
    // A null path or texture still yields an item, so callers can place the result in a menu
    // without a null check.
    EXPECT_NE(ButtonUtil::createButtonWithImage(nullptr, notice, &Notice::onTap), nullptr);
    EXPECT_NE(ButtonUtil::createButtonWithSprite(nullptr, notice, &Notice::onTap), nullptr);

    // A bare nullptr carries no class, so the cast gives the target the type that the handler
    // belongs to.
    engine::MenuItemSprite* inert = ButtonUtil::createButtonWithImage("img/news.png", static_cast<Notice*>(nullptr),
                                                                      &Notice::onTap);
    ASSERT_NE(inert, nullptr);
    // Activates the item directly, without a menu or a tap. With no target the call has to return
    // quietly, and the other notice must not receive it.
    inert->activate();
    EXPECT_TRUE(notice->tapped.empty());
}

// --- a label cut to a width ---

TEST_F(WidgetsTest, LabelCutMeasuresTheLabelAsItIsLaidOut) {
    // Ten letters measure 120, so a limit of 60 leaves "abcd" at 48. The two dots are not counted,
    // since "abcd.." would measure 72. At scale 0.5 the ten letters measure exactly 60 and stay
    // whole, so a text equal to the limit counts as fitting.
    struct Case {
        // Rows with hex escapes hold letters of two and three bytes. The cut has to fall between
        // whole code points: four two-byte letters at limit 30 keep two, 24 units and four bytes,
        // and no half letter is left behind.
        const char* text;
        float scaleX;
        float frameWidth;  // window width (design height 720, fixed height)
        float width;
        const char* expected;
    };
    // 20-point letters: 12 units per code point before the label's scale.
    const Case cases[] = {
        {"abcd", 1.f, 1280.f, 100.f, "abcd"},  // fits: untouched, nothing appended
        {"abcdefghij", 1.f, 1280.f, 60.f, "abcd.."},
        {"abcdefghij", 2.f, 1280.f, 60.f, "ab.."},   // the label's scale counts
        {"abcdefghij", 0.5f, 1280.f, 60.f, "abcdefghij"},
        {"abcdefghij", 1.f, 2560.f, 60.f, "ab.."},   // a wider screen shrinks the allowance
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 1.f, 1280.f, 30.f, "\xC3\xA9\xC3\xA9.."},
        {"\xE1\x80\x80\xE1\x80\x81\xE1\x80\x82", 1.f, 1280.f, 20.f, "\xE1\x80\x80.."},
        {"abc", 1.f, 1280.f, 0.f, "a.."},  // never fits: ends once under two bytes
    };
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The view is shared and keeps its size between rows, so each row sets its own window
        // width. This has to come before the cut, which depends on it.
        view->setFrameSize(c.frameWidth, 720.f);
        engine::Label* label = engine::Label::createWithTTF(c.text, "fonts/none.ttf", 20.f);
        ASSERT_NE(label, nullptr);
        label->setScaleX(c.scaleX);
        // The label is changed in place and handed back, so the returned pointer must be the same
        // one. A null label comes back as null, as the last line of the test checks.
        EXPECT_EQ(StringUtil::cutLabel(label, c.width), label);
        EXPECT_EQ(label->getString(), c.expected);
    }
    EXPECT_EQ(StringUtil::cutLabel(static_cast<engine::Label*>(nullptr), 10.f), nullptr);
}

// --- the window background ---

struct BackgroundCase {
    const char* name;
    engine::ResolutionPolicy policy;
    Size frame;
    Vec2 centre;
    float scaleX;
    float scaleY;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class NodeBackgroundTest : public WidgetsTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(NodeBackgroundTest, FillsTheWindowOnBothAxes) {
    const BackgroundCase& c = GetParam();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    // Policy and frame are both set before the background is created, because its position and
    // scale are checked right after create with no further step in between.
    view->setDesignResolutionSize(1280.f, 720.f, c.policy);
    view->setFrameSize(c.frame.width, c.frame.height);

    NodeBackground* bg = NodeBackground::create("img/bg.png");
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->getChildrenCount(), 1u);
    engine::Sprite* sprite = bg->getSprite();
    ASSERT_EQ(bg->getChildren()[0], sprite);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), c.centre.x);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), c.centre.y);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaleY);
}

// WidePhone: with the height fixed at 720 the window scale is 1080 / 720 = 1.5, so 2400 pixels
// show 1600 units, which gives centre 800 and scale 1600 / 1280 = 1.25. TallWindow: with the width
// fixed the scale is 1 and 1024 units show, which gives centre 512. Each axis is stretched by
// itself, so proportions are not kept.
const BackgroundCase kBackgrounds[] = {
    {"Design", engine::ResolutionPolicy::FIXED_HEIGHT, Size(1280.f, 720.f), Vec2(640.f, 360.f), 1.f, 1.f},
    {"WidePhone", engine::ResolutionPolicy::FIXED_HEIGHT, Size(2400.f, 1080.f), Vec2(800.f, 360.f), 1.25f, 1.f},
    {"TallWindow", engine::ResolutionPolicy::FIXED_WIDTH, Size(1280.f, 1024.f), Vec2(640.f, 512.f), 1.f,
     1024.f / 720.f},
};

INSTANTIATE_TEST_SUITE_P(Windows, NodeBackgroundTest, ::testing::ValuesIn(kBackgrounds),
                         [](const ::testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, BackgroundWithoutItsPictureStillHasItsSprite) {
    NodeBackground* bg = NodeBackground::create("img/none.png");
    ASSERT_NE(bg, nullptr);
    // A missing picture gives a sprite of zero width and not a null one, so users of getSprite can
    // go on positioning it. The log line names the path that was not found.
    ASSERT_NE(bg->getSprite(), nullptr);
    EXPECT_FLOAT_EQ(bg->getSprite()->getContentSize().width, 0.f);
    EXPECT_TRUE(env.driver().logContains("NodeBackground: no picture 'img/none.png'"));
}

// --- avatar addresses ---

struct AvatarCase {
    const char* name;
    const char* text;
    int number;
    const char* expected;
};

void PrintTo(const AvatarCase& c, std::ostream* os) { *os << c.name; }

// Needs no scene or driver, just the address templates. They live in a singleton, so TearDown
// resets it; otherwise these test addresses would still be there for later tests.
class AvatarConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConfigManager* config = GameConfigManager::getInstance();
        // The placeholder stands here twice on purpose: the expected addresses show the first one
        // filled in and the second left as it is.
        config->avatar_build = "https://cdn.test/av/%avaNO%.png?v=%avaNO%";
        config->avatar_fb = "https://graph.test/%fbID%/picture";
    }
    void TearDown() override { GameConfigManager::getInstance()->resetForTests(); }
};

class AvatarTest : public AvatarConfigTest, public ::testing::WithParamInterface<AvatarCase> {};

// The rows fix the order of the choices. Numbers such as 2000 win even over a text with the "fb."
// prefix, the prefix then selects between the two templates, and a plain text is used in the
// address when its number is outside the range.
TEST_P(AvatarTest, BuildsTheAddressOrBuiltInNumber) {
    const AvatarCase& c = GetParam();
    EXPECT_EQ(Util::buildAvatar(c.text, c.number), c.expected);
}

// Built-in numbers are the number less 1999, so 2001 gives "2" and 2000 gives "1". With the "fb."
// prefix, 3 puts the id into the Facebook template, while 1003 gives picture 1003 - 1000 = 3. For
// other texts 999 still fills the template, but 1500 and -1 lead to the external address.
const AvatarCase kAvatars[] = {
    {"FacebookId", "fb.12345", 3, "https://graph.test/12345/picture"},
    {"FacebookTextEncoded", "fb.1/../../x?y=1#w", 3, "https://graph.test/1%2F..%2F..%2Fx%3Fy%3D1%23w/picture"},
    {"FacebookTextWithNumberAbove999", "fb.12345", 1003, "https://cdn.test/av/3.png?v=%avaNO%"},
    {"BuiltIn2001", "anything", 2001, "2"},
    {"BuiltIn2000", "fb.1", 2000, "1"},
    {"NumberInRange", "abc", 999, "https://cdn.test/av/999.png?v=%avaNO%"},
    {"ExternalFor1500", "abc", 1500, "http://127.0.0.1:8080/avatar_files/5/3/f/9/abc_160_2.jpg"},
    {"ExternalForNegative", "u7", -1, "http://127.0.0.1:8080/avatar_files/5/3/f/9/u7_160_2.jpg"},
    // Another player's text stays one path segment of the address.
    {"ExternalEncodesSpaceAndSlash", "a b/../c", 1500,
     "http://127.0.0.1:8080/avatar_files/5/3/f/9/a%20b%2F..%2Fc_160_2.jpg"},
    {"ExternalEncodesQueryAndFragment", "x?y=1&z#w", 1500,
     "http://127.0.0.1:8080/avatar_files/5/3/f/9/x%3Fy%3D1%26z%23w_160_2.jpg"},
    {"ExternalEncodesNonAscii", "\xC3\xA9%", -1,
     "http://127.0.0.1:8080/avatar_files/5/3/f/9/%C3%A9%25_160_2.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Avatars, AvatarTest, ::testing::ValuesIn(kAvatars),
                         [](const ::testing::TestParamInfo<AvatarCase>& info) { return std::string(info.param.name); });

TEST_F(AvatarConfigTest, NumberAloneAndFacebookTemplate) {
    // The form that takes just a number has no text to fall back on, so -5 goes into the template
    // as it is, while -1 with a text leads to the external address.
    EXPECT_EQ(Util::buildAvatar(-5), "https://cdn.test/av/-5.png?v=%avaNO%");
    EXPECT_EQ(Util::buildAvatar(2003), "4");
    // Takes the bare id, without the "fb." prefix that the two-argument form strips.
    EXPECT_EQ(Util::buildFBAvatar("998"), "https://graph.test/998/picture");
    // A server's id stays one path segment of the picture host.
    EXPECT_EQ(Util::buildFBAvatar("1/../../me/friends?fields=email#"),
              "https://graph.test/1%2F..%2F..%2Fme%2Ffriends%3Ffields%3Demail%23/picture");
}

// --- JSON bytes and clocks ---

std::vector<unsigned char> bytesOf(const std::string& text) { return std::vector<unsigned char>(text.begin(), text.end()); }

TEST(UtilJsonBytes, CompactTextByteForByte) {
    // Paired by index with the expected array below. The loop bound is written out as 3, so a new
    // pair also needs that bound raised.
    const char* const texts[] = {
        "{ \"name\" : \"value\" }",
        "{\"a\": [1, 2.5, true, null], \"b\": {\"c\": \"x\\\"y\"}}",
        "{\"t\": \"Đăng nhập\"}",
    };
    const char* const expected[] = {
        "{\"name\":\"value\"}",
        "{\"a\":[1,2.5,true,null],\"b\":{\"c\":\"x\\\"y\"}}",
        "{\"t\":\"Đăng nhập\"}",
    };
    for (size_t i = 0; i < 3; ++i) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(texts[i], doc));
        EXPECT_EQ(Util::getUTF8bytes(doc), bytesOf(expected[i]));
    }
    // JSON has no form for NaN, so the writer refuses it. The result is then empty and not a piece
    // of broken text.
    rapidjson::Value nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(Util::getUTF8bytes(nan).empty());
}

TEST(UtilClock, SecondsAreWholeMillisecondsTruncated) {
    // The 999 milliseconds at the end tell truncating from rounding: rounding would give
    // 1704067201 seconds.
    engine::Clock::setMillis(1704067200999);
    EXPECT_EQ(Util::getMillisecondTimestamp(), 1704067200999);
    EXPECT_EQ(Util::getSecondTimestamp(), 1704067200);
    // The clock setting is shared by the whole process. It goes back to real time for the check
    // below and so that later tests do not run on a frozen clock.
    engine::Clock::useRealTime();
    const int64_t now = Util::getMillisecondTimestamp();
    EXPECT_GT(now, 1704067200000);  // a real wall clock, not time since start
}

}  // namespace
