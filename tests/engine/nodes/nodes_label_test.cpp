#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

class LabelTest : public nodestest::NodesTest {};

// Font size 20: 12 per code point, lines 24 high.
TEST_F(LabelTest, MetricsTable) {
    // The size comes from lineHeight: 48 / 1.2 gives a font size of 40, so a letter is 24 wide and
    // "ab" measures 48 by 48.
    root.write("fonts/big.fnt", "info face=\"x\" size=32\ncommon lineHeight=48 base=40 scaleW=256\n");
    struct Case {
        const char* what;
        std::function<Label*()> make;
        Size size;
        std::vector<std::string> lines;
        int length;
    };
    // Returns a maker, not a label, so each label is created inside the loop under the trace of
    // its own row.
    auto system = [](const std::string& text) {
        return [text] { return Label::createWithSystemFont(text, "Arial", 20); };
    };
    // The width is that of the widest line. The length counts code points, line breaks included,
    // so "ab\ncd" has 5. Bytes that are not valid UTF-8 count one each and take a full cell: the
    // five bytes of the surrogate and overlong row measure 5 * 12 = 60.
    const std::vector<Case> cases = {
        {"single line", system("Hello"), Size(60, 24), {"Hello"}, 5},
        {"empty text", system(""), Size(0, 0), {}, 0},
        {"explicit breaks", system("ab\ncd"), Size(24, 48), {"ab", "cd"}, 5},
        {"trailing break adds a line", system("ab\n"), Size(24, 48), {"ab", ""}, 3},
        {"two-byte letters", system("h\xC3\xA9llo w\xC3\xB6rld"), Size(132, 24),
         {"h\xC3\xA9llo w\xC3\xB6rld"}, 11},
        {"three- and four-byte letters", system("\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80"), Size(36, 24),
         {"\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80"}, 3},
        {"malformed bytes count one each", system("a\xFF\xC3"), Size(36, 24), {"a\xFF\xC3"}, 3},
        {"surrogate and overlong forms are bytes", system("\xED\xA0\x80\xC0\xAF"), Size(60, 24),
         {"\xED\xA0\x80\xC0\xAF"}, 5},
        {"wraps at the max line width on a space",
         [] {
             Label* l = Label::createWithSystemFont("aaa bbb ccc", "Arial", 20);
             // 90 has room for seven cells (84) but not for eight (96), so the line ends after
             // "bbb". The space at the break is in neither line but still counts in the length of
             // 11.
             l->setMaxLineWidth(90);
             return l;
         },
         Size(84, 48), {"aaa bbb", "ccc"}, 11},
        {"splits a word without spaces",
         [] {
             Label* l = Label::createWithTTF("abcdefgh", "fonts/none.ttf", 20);
             // 36 holds three cells, so eight letters fall into groups of 3, 3 and 2, which gives
             // three lines and a height of 72.
             l->setMaxLineWidth(36);
             return l;
         },
         Size(36, 72), {"abc", "def", "gh"}, 8},
        {"wrap off keeps one line",
         [] {
             Label* l = Label::createWithSystemFont("aaa bbb", "Arial", 20, Size(40, 0));
             // The text needs 84, but the width stays at the 40 asked for. A height of 0 means
             // that it follows the text.
             l->enableWrap(false);
             return l;
         },
         Size(40, 24), {"aaa bbb"}, 7},
        {"dimensions give the size", [] { return Label::createWithSystemFont("Hi", "Arial", 20, Size(200, 100)); },
         Size(200, 100), {"Hi"}, 2},
        {"dimension width wraps, height follows text",
         [] { return Label::createWithSystemFont("aaaa bbbb", "Arial", 20, Size(50, 0)); }, Size(50, 48),
         {"aaaa", "bbbb"}, 9},
        {"custom line height",
         [] {
             Label* l = Label::createWithSystemFont("a\nb", "Arial", 20);
             // Takes the place of the 24 that the font size would give, so two lines are 60 high.
             l->setLineHeight(30);
             return l;
         },
         Size(12, 60), {"a", "b"}, 3},
        {"bitmap font size from its line height", [] { return Label::createWithBMFont("fonts/big.fnt", "ab"); },
         Size(48, 48), {"ab"}, 2},
        {"bitmap font missing: default size", [] { return Label::createWithBMFont("fonts/gone.fnt", "ab"); },
         Size(2 * 0.6f * 32, 1.2f * 32), {"ab"}, 2},
        {"outline and shadow do not change metrics",
         [] {
             Label* l = Label::createWithSystemFont("abc", "Arial", 20);
             l->enableOutline(engine::Color4B::BLACK, 3);
             l->enableShadow();
             l->enableBold();
             return l;
         },
         Size(36, 24), {"abc"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = c.make();
        ASSERT_NE(label, nullptr);
        // Compared with a tolerance because factors such as 0.6 and 1.2 have no exact binary
        // value.
        EXPECT_NEAR(label->getContentSize().width, c.size.width, 1e-3);
        EXPECT_NEAR(label->getContentSize().height, c.size.height, 1e-3);
        EXPECT_EQ(label->getLines(), c.lines);
        EXPECT_EQ(label->getStringLength(), c.length);
    }
}

TEST_F(LabelTest, LettersSitInTheirCellsAndFollowAlignment) {
    Label* label = Label::createWithSystemFont("ab\ncd", "Arial", 20, Size(100, 100), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    // The index runs over code points including the line break. Index 2 is therefore the break
    // itself: a letter of width 0 at x = 62, where its line ends. The first letter's centre is 38
    // + 6 = 44.
    struct Expect {
        int index;
        Vec2 center;
        float width;
    };
    // Lines 24 wide start at 38; the 48-high block is centred: line centres 62 and 38.
    const std::vector<Expect> expected = {
        {0, Vec2(44, 62), 12}, {1, Vec2(56, 62), 12}, {2, Vec2(62, 62), 0},
        {3, Vec2(44, 38), 12}, {4, Vec2(56, 38), 12},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.index);
        engine::Sprite* letter = label->getLetter(e.index);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getParent(), label);
        EXPECT_TRUE(letter->getPosition().fuzzyEquals(e.center, 1e-3f));
        EXPECT_NEAR(letter->getContentSize().width, e.width, 1e-3);
        EXPECT_NEAR(letter->getContentSize().height, 24, 1e-3);
    }
    // Index 5 is one past the last letter; indices outside the text give null and add no child.
    EXPECT_EQ(label->getLetter(5), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);

    // Letters keep their look; a re-layout moves them.
    engine::Sprite* c = label->getLetter(3);
    c->setColor(engine::Color3B::RED);
    c->setScale(2.f);
    c->setVisible(false);
    // Asking again returns the same sprite, which is why changes made to it last.
    EXPECT_EQ(label->getLetter(3), c);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // The line "cd" now starts at 100 - 24 = 76, so the centre of "c" is at 82. As the bottom line
    // its centre is half a line height up, at 12.
    EXPECT_TRUE(c->getPosition().fuzzyEquals(Vec2(82, 12), 1e-3f));
    EXPECT_EQ(c->getColor(), engine::Color3B::RED);
    EXPECT_FALSE(c->isVisible());

    // New text drops the old letters.
    EXPECT_EQ(label->getChildrenCount(), 5u);
    // The letter sprites leave the label here, so c must not be used after this line.
    label->setString("xyz");
    EXPECT_EQ(label->getChildrenCount(), 0u);
    // Looks without creating, unlike getLetter(), so the count of 0 above is not disturbed.
    EXPECT_EQ(label->getLetterIfMade(0), nullptr);
    ASSERT_NE(label->getLetter(2), nullptr);
    // With one line right-aligned at the bottom, the third letter fills 88 to 100.
    EXPECT_TRUE(label->getLetter(2)->getPosition().fuzzyEquals(Vec2(100 - 6, 12), 1e-3f));
}

TEST_F(LabelTest, MultiByteLettersAreCodePoints) {
    // Seven bytes, 1 + 2 + 3 + 1, for four code points.
    Label* label = Label::createWithSystemFont("x\xC3\xA9\xE6\x97\xA5y", "Arial", 10);
    ASSERT_EQ(label->getStringLength(), 4);
    // Advance 6: the fourth code point's centre is at 3.5 advances.
    ASSERT_NE(label->getLetter(3), nullptr);
    EXPECT_NEAR(label->getLetter(3)->getPositionX(), 21, 1e-3);
    EXPECT_EQ(label->getLetter(4), nullptr);
    // The count is in code points: the first two take three bytes, and no character is cut in
    // half.
    EXPECT_EQ(engine::TextLayout::prefix("x\xC3\xA9\xE6\x97\xA5y", 2), "x\xC3\xA9");
}

TEST_F(LabelTest, OverflowModes) {
    // SHRINK: 10 letters must fit 60 wide without a split word: 50% of 20.
    Label* shrink = Label::createWithSystemFont("abcdefghij", "Arial", 20, Size(60, 24));
    shrink->setOverflow(Label::Overflow::SHRINK);
    // At size 20 the text would be 10 * 12 = 120 wide, twice the room there is. The size asked for
    // stays 20; the rendering size alone changes.
    EXPECT_FLOAT_EQ(shrink->getRenderingFontSize(), 10.f);
    EXPECT_FLOAT_EQ(shrink->getFontSize(), 20.f);
    EXPECT_EQ(shrink->getLines(), std::vector<std::string>{"abcdefghij"});
    EXPECT_EQ(shrink->getContentSize(), Size(60, 24));
    shrink->setString("ab");
    // Shrinking starts again from the size asked for with each new text: "ab" needs 24 of the 60,
    // so it is back at full size.
    EXPECT_FLOAT_EQ(shrink->getRenderingFontSize(), 20.f);

    // CLAMP: two 24-high lines fit in 50; the third is dropped.
    Label* clamp = Label::createWithSystemFont("a\nb\nc", "Arial", 20, Size(100, 50));
    clamp->setOverflow(Label::Overflow::CLAMP);
    EXPECT_EQ(clamp->getLines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(clamp->getContentSize(), Size(100, 50));
    // Letter 4 is the "c" of the dropped line. It keeps its entry in the layout, so indices still
    // match the string, but it is marked as not shown.
    EXPECT_FALSE(clamp->getLayout().letters[4].shown);
    EXPECT_TRUE(clamp->getLayout().letters[2].shown);

    // RESIZE_HEIGHT: the width stays, the height follows the wrapped text.
    Label* resize = Label::createWithSystemFont("aaa bbb", "Arial", 20, Size(36, 10));
    // 36 fits "aaa" but not the next word, so there are two lines and the height of 10 gives way
    // to 48.
    resize->setOverflow(Label::Overflow::RESIZE_HEIGHT);
    EXPECT_EQ(resize->getContentSize(), Size(36, 48));

    // NONE: the dimensions hold even when the text is taller.
    Label* none = Label::createWithSystemFont("a\nb\nc", "Arial", 20, Size(100, 50));
    // Three lines need 72, yet the height stays 50 and, unlike with CLAMP, the third line is kept.
    EXPECT_EQ(none->getContentSize(), Size(100, 50));
    EXPECT_EQ(none->getStringNumLines(), 3);
}

TEST_F(LabelTest, MissingFontIsLoggedOnceAndStillLaysOut) {
    Label* a = Label::createWithTTF("abc", "fonts/missing-face.ttf", 20);
    Label* b = Label::createWithTTF("abcd", "fonts/missing-face.ttf", 20);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->isFontFound());
    // Both labels name the same missing file, and the second one adds no line.
    EXPECT_EQ(logCount("fonts/missing-face.ttf"), 1u);
    EXPECT_EQ(b->getContentSize(), Size(48, 24));

    // The file needs to exist, not to hold a usable font: its content is plain text, and the font
    // still counts as found.
    root.write("fonts/real.ttf", "not really a font");
    Label* c = Label::createWithTTF(engine::TTFConfig("fonts/real.ttf", 30, 2), "a");
    EXPECT_TRUE(c->isFontFound());
    EXPECT_EQ(c->getOutlineSize(), 2);
    // 0.6 * 30 by 1.2 * 30; the outline of 2 adds nothing.
    EXPECT_EQ(c->getContentSize(), Size(18, 36));
    EXPECT_EQ(logCount("fonts/real.ttf"), 0u);
}

TEST_F(LabelTest, SettersRelayoutAndIgnoreBadValues) {
    Label* label = Label::create();
    EXPECT_EQ(label->getString(), "");
    label->setString("abcd");
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(24, 12));
    // A negative size and NAN are both ignored, so the 10 set before stays. NAN needs care because
    // comparisons such as "less than 0" are false for it.
    label->setFontSize(-3);
    label->setFontSize(NAN);
    EXPECT_FLOAT_EQ(label->getFontSize(), 10.f);
    // Unlike a bad font size, bad dimensions are not ignored but become 0, which means no limit.
    label->setDimensions(-5, NAN);
    EXPECT_EQ(label->getDimensions(), Size(0, 0));
    // At size 10 a cell is 6 wide, so 12 holds two letters.
    label->setWidth(12);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"ab", "cd"}));
    label->setTextColor(engine::Color4B(1, 2, 3, 4));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(1, 2, 3, 4));
    // An outline width of 0 is raised to 1, so enabling the outline has an effect.
    label->enableOutline(engine::Color4B::RED, 0);
    EXPECT_EQ(label->getOutlineSize(), 1);
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
