/*
 * Checks how sprites and nine-part sprites get their size, texture and frame from files, cached
 * textures and named frames, and what they do when a picture is absent. The fixture writes two
 * real pictures and one text file with a picture's name before each test, so the expected sizes
 * come from decoded files. Plain sprites answer a failed load with null, while nine-part sprites
 * still return a node that can be given a size. Several tests run as a sequence on one sprite, so
 * a step relies on the texture or size left by the step before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodesFixture.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;

namespace {

class SpriteTest : public nodestest::NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        root.write("img/card.png", nodestest::makePng(30, 20));
        root.write("img/sheet.png", nodestest::makePng(64, 64));
        // This file exists but cannot be decoded, which is a different failure from a missing file
        // and is tested beside it.
        root.write("img/not_a_picture.png", "plain text, no picture here");
    }
    // A trimmed frame: 10 x 12 of the sheet, from a 16 x 18 original.
    SpriteFrame* addTrimmedFrame(const std::string& name) {
        engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("img/sheet.png");
        SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect(2, 3, 10, 12), false, Vec2(1, -1), Size(16, 18));
        // Registering the frame lets tests fetch it by name, while the returned pointer lets them
        // check that they got this very frame.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }
};

TEST_F(SpriteTest, FromFileTakesThePictureSize) {
    Sprite* sprite = Sprite::create("img/card.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The texture reports the full path under the resource root, not the relative name that was
    // passed in.
    EXPECT_EQ(sprite->getTexture()->getPath(), root.path() + "/img/card.png");

    Sprite* part = Sprite::create("img/card.png", Rect(5, 5, 10, 8));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(10, 8));
    // Both sprites share one cached texture; the second differs in its rect, and its content size
    // follows that rect.
    EXPECT_EQ(part->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, MissingPicturesAndUnknownFramesGiveNullAndOneLogLine) {
    struct Case {
        const char* what;
        std::string name;
        bool frame;
    };
    const std::vector<Case> cases = {
        {"missing file", "img/nowhere.png", false},
        {"bytes that are no picture", "img/not_a_picture.png", false},
        {"unknown frame name", "no_such_frame.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log so that the counts below cover this case alone.
        engine::LogSink::getInstance().clear();
        // The second attempt must fail as well but add no line, so a picture asked for again and
        // again does not fill the log.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Sprite* sprite = c.frame ? Sprite::createWithSpriteFrameName(c.name) : Sprite::create(c.name);
            EXPECT_EQ(sprite, nullptr);
        }
        // One line in total and one line holding the name: together they show that the single
        // message names the picture or frame at fault.
        EXPECT_EQ(engine::LogSink::getInstance().lines().size(), 1u);
        EXPECT_EQ(logCount(c.name), 1u);
    }
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, FrameGivesOriginalSizeAndIsDisplayed) {
    SpriteFrame* frame = addTrimmedFrame("trimmed.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 18));
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 3, 10, 12));
    // The offset is half the trimmed margin plus the frame's own shift: (16 - 10) / 2 + 1 = 4
    // across and (18 - 12) / 2 - 1 = 2 up.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(4, 2));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getSpriteFrame(), frame);

    // A sprite of the same texture and rect shows the same frame.
    Sprite* same = Sprite::createWithTexture(frame->getTexture(), Rect(2, 3, 10, 12));
    EXPECT_TRUE(same->isFrameDisplayed(frame));

    sprite->setTextureRect(Rect(0, 0, 8, 8));
    // Changing the rect breaks the match with the frame, and the content size drops from the
    // untrimmed 16 x 18 to the new rect's 8 x 8.
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    // No registered frame has this rect, so the sprite hands out one that describes what it shows
    // now, and that one counts as displayed.
    SpriteFrame* current = sprite->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getRect(), Rect(0, 0, 8, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(current));

    // An unknown name leaves the sprite as it was.
    sprite->setSpriteFrame("unknown-frame.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 18));
    EXPECT_FALSE(sprite->isFrameDisplayed(nullptr));
}

TEST_F(SpriteTest, SetTextureRules) {
    // Asking for an empty sprite succeeds, unlike asking for a picture that cannot be loaded,
    // which gives null.
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);

    // A sprite showing nothing takes the whole texture.
    engine::Texture2D* card = engine::TextureCache::getInstance()->addImage("img/card.png");
    sprite->setTexture(card);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // Otherwise the rect stays.
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("img/sheet.png");
    // The sheet is 64 x 64, yet the size stays 30 x 20: a texture passed as an object replaces the
    // pixels and not the rect.
    sprite->setTexture(sheet);
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // By file: the whole picture; a missing one empties the sprite.
    sprite->setTexture("img/sheet.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    sprite->setTexture("img/absent.png");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));

    // The sprite keeps its texture alive past the cache.
    sprite->setTexture(card);
    const unsigned int before = card->getReferenceCount();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Clearing the cache gives up exactly one reference. The sprite still holds its own, so the
    // texture can be read through it on the next line.
    EXPECT_EQ(card->getReferenceCount(), before - 1);
    EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(30, 20));

    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    // Flipping mirrors the picture and leaves the size alone.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
}

TEST_F(SpriteTest, Scale9FollowsPreferredSizeAndSurvivesMissingPictures) {
    Scale9Sprite* missing = Scale9Sprite::create("img/nine_missing.png");
    // Where a plain sprite would be null, this one comes back with an invalid texture that still
    // carries the requested path, so callers can lay it out.
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missing->getTexture(), nullptr);
    EXPECT_FALSE(missing->getTexture()->isValid());
    EXPECT_EQ(missing->getTexture()->getPath(), "img/nine_missing.png");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(missing->getResourceName(), "img/nine_missing.png");
    EXPECT_EQ(logCount("img/nine_missing.png"), 1u);
    // A preferred size takes effect even though there is no picture to stretch.
    missing->setPreferredSize(Size(100, 40));
    EXPECT_EQ(missing->getContentSize(), Size(100, 40));
    Scale9Sprite* unknown = Scale9Sprite::createWithSpriteFrameName("nine_unknown.png");
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(unknown->getTexture(), nullptr);
    EXPECT_EQ(unknown->getContentSize(), Size(0, 0));

    Scale9Sprite* panel = Scale9Sprite::create("img/card.png", Rect(0, 0, 30, 20), Rect(5, 4, 20, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(30, 20));
    EXPECT_EQ(panel->getOriginalSize(), Size(30, 20));
    // The insets are the margins around the middle rect (5, 4, 20, 10) of the 30 x 20 picture:
    // right is 30 - 5 - 20 = 5 and bottom is 20 - 4 - 10 = 6.
    EXPECT_FLOAT_EQ(panel->getInsetLeft(), 5);
    EXPECT_FLOAT_EQ(panel->getInsetTop(), 4);
    EXPECT_FLOAT_EQ(panel->getInsetRight(), 5);
    EXPECT_FLOAT_EQ(panel->getInsetBottom(), 6);
    // Widening the right margin narrows the middle part: 30 - 5 - 10 = 15, with its origin and
    // height unchanged.
    panel->setInsetRight(10);
    EXPECT_EQ(panel->getCapInsets(), Rect(5, 4, 15, 10));

    // Setting the content size also counts as asking for a size, which is why it outlasts the
    // frame change below.
    panel->setContentSize(Size(300, 80));
    EXPECT_EQ(panel->getPreferredSize(), Size(300, 80));
    // A new picture keeps the size that was asked for.
    panel->setSpriteFrame(addTrimmedFrame("nine_frame.png"));
    EXPECT_EQ(panel->getContentSize(), Size(300, 80));
    EXPECT_EQ(panel->getOriginalSize(), Size(16, 18));

    Scale9Sprite* fresh = Scale9Sprite::create();
    // Uses the frame registered a few lines above, so this must come after it. No size was asked
    // for here, so the frame's untrimmed 16 x 18 is taken.
    fresh->setSpriteFrame("nine_frame.png");
    EXPECT_EQ(fresh->getContentSize(), Size(16, 18));
}

}  // namespace
