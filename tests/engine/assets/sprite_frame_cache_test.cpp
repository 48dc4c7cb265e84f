/*
 * Checks that atlas files are turned into named sprite frames and that frames and textures are
 * cached, shared and released correctly. Each test writes property lists and pictures under res/
 * in a temporary folder, loads them through the frame cache and compares what it hands out. The
 * frame cache, texture cache, file lookup, log and autorelease pool are shared by the whole
 * process, so the fixture empties them around each test. Reference counts matter here: a frame
 * keeps its texture alive, and the caches hold references of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ImageBytes.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "support/TempDir.h"

using namespace engine;
using assettest::makeJpeg;
using assettest::makePng;

namespace {

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed before the setup too, since tests from other files may have left entries in the
        // shared caches. The paths are set afterwards because reset clears them.
        reset();
        FileUtils::getInstance()->setResourceRoot(root.path());
        FileUtils::getInstance()->setSearchPaths({"res"});
    }
    void TearDown() override { reset(); }
    // Frames go first because they hold references to textures. The pool is drained after both
    // caches, releasing objects made by create calls. The log is cleared last, so lines written by
    // the earlier steps are not counted in the next test.
    void reset() {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance().clear();
        FileUtils::getInstance()->resetForTests();
        LogSink::getInstance().clear();
    }

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    testsupport::TempDir root;
};

// Puts the body inside the root dictionary, so callers pass key and value pairs without the outer
// dict.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>";
}

// What one frame must look like after loading, whatever keys its atlas format used to say it.
struct FrameExpect {
    std::string name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

// One atlas on disk and the frames it must give. The picture path is also the expected answer to
// which texture the loader picks.
struct AtlasCase {
    const char* what;
    std::string plistPath;  // under res/
    std::string plistText;
    std::string texturePath;  // under res/, written as a PNG of 256 x 128
    std::vector<FrameExpect> frames;
};

TEST_F(AtlasTest, ReadsEveryAtlasFormat) {
    // The formats differ in their keys, and the cases cover the fallbacks. Without a texture name
    // the plist's own name is used, so old/chips.plist takes old/chips.png. A missing rotation key
    // means not rotated. In format 0 the original width -24 is read as 24. In format 3
    // realTextureFileName wins over textureFileName, and an alias becomes a second name for the
    // same data.
    const std::vector<AtlasCase> cases = {
        {"format 2, texture named in metadata, next to the plist",
         "ui/cards.plist",
         plist("<key>frames</key><dict>"
               "<key>ace.png</key><dict><key>frame</key><string>{{2,4},{50,70}}</string>"
               "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
               "<key>sourceColorRect</key><string>{{0,0},{50,70}}</string>"
               "<key>sourceSize</key><string>{54,76}</string></dict>"
               "<key>two.png</key><dict><key>frame</key><string>{{60, 4}, {10, 12}}</string>"
               "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>{10,12}</string></dict>"
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>cards_sheet.png</string></dict>"),
         "ui/cards_sheet.png",
         {{"ace.png", Rect(2, 4, 50, 70), true, Vec2(1, -2), Size(54, 76)},
          {"two.png", Rect(60, 4, 10, 12), false, Vec2(0, 0), Size(10, 12)}}},
        {"format 1, no rotation key",
         "f1.plist",
         plist("<key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{8,9}}</string>"
               "<key>offset</key><string>{0.5,0}</string><key>sourceSize</key><string>{9,9}</string></dict></"
               "dict>"
               "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"),
         "f1.png",
         {{"a", Rect(0, 0, 8, 9), false, Vec2(0.5f, 0), Size(9, 9)}}},
        {"format 0, no metadata: texture is the plist's name",
         "old/chips.plist",
         plist("<key>frames</key><dict><key>chip</key><dict>"
               "<key>x</key><integer>3</integer><key>y</key><integer>5</integer>"
               "<key>width</key><integer>20</integer><key>height</key><real>21</real>"
               "<key>offsetX</key><real>-1.5</real><key>offsetY</key><integer>2</integer>"
               "<key>originalWidth</key><integer>-24</integer><key>originalHeight</key><integer>25</integer>"
               "</dict></dict>"),
         "old/chips.png",
         {{"chip", Rect(3, 5, 20, 21), false, Vec2(-1.5f, 2), Size(24, 25)}}},
        {"format 3 with aliases and realTextureFileName",
         "f3.plist",
         plist("<key>frames</key><dict><key>star</key><dict>"
               "<key>aliases</key><array><string>star_alias</string></array>"
               "<key>spriteOffset</key><string>{2,3}</string><key>spriteSize</key><string>{30,40}</string>"
               "<key>spriteSourceSize</key><string>{34,46}</string>"
               "<key>textureRect</key><string>{{100,10},{30,40}}</string>"
               "<key>textureRotated</key><true/></dict></dict>"
               "<key>metadata</key><dict><key>format</key><integer>3</integer>"
               "<key>realTextureFileName</key><string>sheet3.png</string>"
               "<key>textureFileName</key><string>wrong.png</string></dict>"),
         "sheet3.png",
         {{"star", Rect(100, 10, 30, 40), true, Vec2(2, 3), Size(34, 46)},
          {"star_alias", Rect(100, 10, 30, 40), true, Vec2(2, 3), Size(34, 46)}}},
    };
    for (const AtlasCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files must be in place before the load, because adding an atlas also loads its
        // picture.
        root.write("res/" + c.plistPath, c.plistText);
        root.write("res/" + c.texturePath, makePng(256, 128));
        ASSERT_TRUE(frames->addSpriteFramesWithFile(c.plistPath));
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(c.plistPath));
        for (const FrameExpect& e : c.frames) {
            SCOPED_TRACE(e.name);
            SpriteFrame* f = frames->getSpriteFrameByName(e.name);
            ASSERT_NE(f, nullptr);
            // For a rotated frame the rectangle keeps the width and height written in the file:
            // ace.png stays 50 x 70 and is not swapped to 70 x 50.
            EXPECT_EQ(f->getRect(), e.rect);
            EXPECT_EQ(f->isRotated(), e.rotated);
            EXPECT_EQ(f->getOffset(), e.offset);
            EXPECT_EQ(f->getOriginalSize(), e.original);
            ASSERT_NE(f->getTexture(), nullptr);
            EXPECT_EQ(f->getTexture()->getContentSize(), Size(256, 128));
            // The full path proves that the texture was looked up beside the plist:
            // cards_sheet.png is found in ui/, not directly in res/.
            EXPECT_EQ(f->getTexture()->getPath(), root.path() + "/res/" + c.texturePath);
        }
    }
    // The cache is not emptied between cases, so the frames add up: 2 + 1 + 1 + 2, the alias
    // counting as a frame of its own.
    EXPECT_EQ(frames->getSpriteFrameCount(), 6u);
    // No load may log anything, not even about wrong.png, which does not exist.
    EXPECT_EQ(LogSink::getInstance().lines().size(), 0u);
}

TEST_F(AtlasTest, FailuresAddNothing) {
    // The picture beside this plist is valid, so the unclosed document is the reason for the
    // failure.
    root.write("res/broken.plist", "<plist><dict><key>frames</key><dict>");
    root.write("res/broken.png", makePng(4, 4));
    // The frame itself is readable and there is no metadata, so the loader falls back to
    // notex.png, which is not written.
    root.write("res/notex.plist", plist("<key>frames</key><dict><key>n</key><dict><key>frame</key>"
                                        "<string>{{0,0},{1,1}}</string></dict></dict>"));
    // The opposite case: the picture exists, but the plist has no frames entry.
    root.write("res/noframes.plist", plist("<key>metadata</key><dict/>"));
    root.write("res/noframes.png", makePng(4, 4));

    EXPECT_FALSE(frames->addSpriteFramesWithFile("broken.plist"));
    // A failed atlas is not remembered as loaded, so the second call fails again instead of
    // reporting success, yet the log keeps one line.
    EXPECT_FALSE(frames->addSpriteFramesWithFile("broken.plist"));
    EXPECT_EQ(LogSink::getInstance().count("broken.plist"), 1u);
    EXPECT_FALSE(frames->addSpriteFramesWithFile("notex.plist"));  // notex.png is missing
    EXPECT_FALSE(frames->addSpriteFramesWithFile("noframes.plist"));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("absent.plist"));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("broken.plist"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
}

TEST_F(AtlasTest, UnreadableFramesAreSkippedAndUnknownNamesLoggedOnce) {
    // One readable frame and five unreadable ones: a size with one number, a negative width, a
    // word where a number belongs, an empty dictionary and a string instead of a dictionary.
    root.write("res/mixed.plist",
               plist("<key>frames</key><dict>"
                     "<key>good</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>"
                     "<key>short</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"
                     "<key>negative</key><dict><key>frame</key><string>{{1,2},{-3,4}}</string></dict>"
                     "<key>words</key><dict><key>x</key><string>left</string></dict>"
                     "<key>nokeys</key><dict/>"
                     "<key>notadict</key><string>{{1,2},{3,4}}</string>"
                     "</dict>"));
    // These are JPEG bytes under a .png name, so the load works by content and not by extension.
    root.write("res/mixed.png", makeJpeg(64, 64));  // any picture will do
    // Unreadable frames do not fail the atlas; the good one is still added.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("mixed.plist"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
    ASSERT_NE(frames->getSpriteFrameByName("good"), nullptr);
    // The frame gives no source size, so the original size falls back to the rectangle's 3 x 4.
    EXPECT_EQ(frames->getSpriteFrameByName("good")->getOriginalSize(), Size(3, 4));
    // One line for each of the five bad frames, unlike the failures that are logged once per name.
    EXPECT_EQ(LogSink::getInstance().count("skipped unreadable frame"), 5u);

    EXPECT_EQ(frames->getSpriteFrameByName("no_such_frame"), nullptr);
    // The second request for the same unknown name returns null again but stays silent;
    // hasSpriteFrame below does not log at all.
    EXPECT_EQ(frames->getSpriteFrameByName("no_such_frame"), nullptr);
    EXPECT_EQ(LogSink::getInstance().count("no_such_frame"), 1u);
    EXPECT_FALSE(frames->hasSpriteFrame("another_unknown"));
    EXPECT_EQ(LogSink::getInstance().count("another_unknown"), 0u);
}

TEST_F(AtlasTest, RemovalByAtlasKeepsOtherFrames) {
    // Both atlases define a frame called shared, 1 x 1 here and 2 x 2 in the other, so its size
    // tells which atlas it came from.
    root.write("res/one.plist", plist("<key>frames</key><dict><key>a</key><dict><key>frame</key>"
                                      "<string>{{0,0},{1,1}}</string></dict><key>shared</key><dict>"
                                      "<key>frame</key><string>{{0,0},{1,1}}</string></dict></dict>"));
    root.write("res/two.plist", plist("<key>frames</key><dict><key>b</key><dict><key>frame</key>"
                                      "<string>{{0,0},{2,2}}</string></dict><key>shared</key><dict>"
                                      "<key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>"));
    root.write("res/one.png", makePng(8, 8));
    root.write("res/two.png", makePng(16, 16));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("one.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("two.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("two.plist"));  // loaded already: no change
    // Drops the pool's references, so the count checked further down shows just who really holds
    // the frame.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(frames->getSpriteFrameByName("shared")->getRect().size, Size(2, 2));  // the later atlas

    SpriteFrame* kept = frames->getSpriteFrameByName("a");
    // Taken before the removal; without it the frame could be destroyed with the cache's reference
    // and the pointer would dangle.
    kept->retain();
    frames->removeSpriteFramesFromFile("one.plist");
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("one.plist"));
    EXPECT_FALSE(frames->hasSpriteFrame("a"));
    EXPECT_TRUE(frames->hasSpriteFrame("shared"));  // it belongs to two.plist now
    EXPECT_TRUE(frames->hasSpriteFrame("b"));
    // The cache has let go, so the one reference left is the test's own.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The 8-pixel picture is still reachable because the frame holds its texture, even with the
    // atlas gone.
    EXPECT_EQ(kept->getTexture()->getPixelsWide(), 8);
    // Balances the retain above. It is the last reference, so the frame must not be used after
    // this.
    kept->release();

    // Clearing the cache also forgets which atlases were loaded, so two.plist could be added
    // again.
    frames->removeSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("two.plist"));
}

TEST_F(AtlasTest, TextureCacheSharesByFullPathAndRejectsBadFiles) {
    TextureCache* cache = TextureCache::getInstance();
    root.write("res/pic.png", makePng(33, 44));
    root.write("res/fake.png", "plain text");
    Texture2D* t = cache->addImage("pic.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 33);
    EXPECT_EQ(t->getPixelsHigh(), 44);
    EXPECT_TRUE(t->isValid());
    ASSERT_NE(t->getImage(), nullptr);
    EXPECT_EQ(t->getImage()->getFormat(), Image::Format::PNG);
    // The absolute path and the short name lead to the same file, so the same texture comes back
    // and the count below stays at 1.
    EXPECT_EQ(cache->addImage(root.path() + "/res/pic.png"), t);
    EXPECT_EQ(cache->getTextureForKey("pic.png"), t);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    EXPECT_EQ(cache->addImage("fake.png"), nullptr);
    // The failure is not cached as a texture: the call returns null again, with no second log line
    // for the file.
    EXPECT_EQ(cache->addImage("fake.png"), nullptr);
    EXPECT_EQ(cache->addImage("nowhere.png"), nullptr);
    EXPECT_EQ(LogSink::getInstance().count("fake.png"), 1u);
    // A frame cannot exist without a texture, so a missing picture or a null texture gives null.
    EXPECT_EQ(SpriteFrame::create("nowhere.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(SpriteFrame::createWithTexture(nullptr, Rect()), nullptr);

    SpriteFrame* f = SpriteFrame::create("pic.png", Rect(1, 1, 5, 5));
    ASSERT_NE(f, nullptr);
    // Creating a frame by file name goes through the texture cache and picks up the texture loaded
    // above.
    EXPECT_EQ(f->getTexture(), t);
    EXPECT_EQ(f->getOriginalSize(), Size(5, 5));
    EXPECT_EQ(t->getReferenceCount(), 2u);  // the cache and the frame

    Image* image = Image::create();
    std::string jpeg = makeJpeg(7, 8);
    ASSERT_TRUE(image->initWithImageData(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size()));
    // The key need not be a file: this texture comes from an image in memory and is found again
    // under the name given here.
    Texture2D* fromImage = cache->addImage(image, "downloaded/avatar");
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(cache->getTextureForKey("downloaded/avatar"), fromImage);
    EXPECT_EQ(fromImage->getContentSize(), Size(7, 8));
    // An image that was never filled has no data to make a texture from, so it is refused.
    EXPECT_EQ(cache->addImage(Image::create(), "empty"), nullptr);

    // The avatar texture has no holder but the cache and is dropped, so its pointer must not be
    // used after this line.
    cache->removeUnusedTextures();  // the frame still holds pic.png
    EXPECT_EQ(cache->getTextureForKey("pic.png"), t);
    EXPECT_EQ(cache->getTextureForKey("downloaded/avatar"), nullptr);
    // Removal by key takes out the entry even while a frame uses the texture. It gives up just the
    // cache's reference, so the count goes from 2 to 1.
    cache->removeTextureForKey("pic.png");
    EXPECT_EQ(cache->getTextureForKey("pic.png"), nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    // Drained last, because the frame came from create() and keeps the texture alive for the count
    // read above.
    AutoreleasePool::getInstance().clear();
}

}  // namespace
