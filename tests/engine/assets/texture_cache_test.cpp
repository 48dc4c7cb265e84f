/*
 * Checks how the texture cache remembers what a name led to and when it has to look again. The
 * fixture roots the FileUtils singleton in a temporary directory, writes generated PNG files there
 * and asks the cache for them by name, telling one picture from another by its width. Cache and
 * FileUtils are singletons that outlive a test, so both are reset before and after each one. Files
 * change either through FileUtils, after which names are looked up afresh, or behind its back,
 * when the old answers must stand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "support/ImageBytes.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // Also called by hand for every round of the first test, so it has to work on a fixture
    // already in use. The root is set after the reset, so the reset cannot undo it.
    void SetUp() override {
        cache->removeAllTextures();
        files->resetForTests();
        files->setResourceRoot(root.path());
    }
    void TearDown() override {
        cache->removeAllTextures();
        files->resetForTests();
    }
    // Writes behind FileUtils' back, without telling it.
    void writeUnnoticed(const std::string& name, const std::string& bytes) {
        // An ofstream does not create directories and would fail without a word, so the parent
        // comes first.
        std::filesystem::create_directories(std::filesystem::path(root.file(name)).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the next lookup.
        std::ofstream(root.file(name), std::ios::binary) << bytes;
    }
    // Gives -1 for a missing texture, which no real width can be, so one comparison covers found
    // and missing alike.
    float widthOf(const std::string& name) {
        engine::Texture2D* texture = cache->addImage(name);
        return texture != nullptr ? texture->getContentSize().width : -1.f;
    }

    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    testsupport::TempDir root;
};

// A name asked again is answered from memory, found or missing, until the
// file lookup may have changed.
TEST_F(TextureCacheTest, NamesAreRememberedUntilTheFilesChange) {
    struct Change {
        const char* what;
        std::function<void(FileUtils*, const testsupport::TempDir&)> apply;
    };
    // None of these touches the two pictures under test: one writes other.txt, another removes a
    // file that was never made. The call itself has to drop the remembered answers.
    const Change changes[] = {
        {"a file written through FileUtils",
         [](FileUtils* f, const testsupport::TempDir& r) { f->writeStringToFile("x", r.file("other.txt")); }},
        {"a file removed through FileUtils",
         [](FileUtils* f, const testsupport::TempDir& r) { f->removeFile(r.file("nothing")); }},
        {"search paths set", [](FileUtils* f, const testsupport::TempDir&) { f->setSearchPaths({"img/"}); }},
        {"a search path added", [](FileUtils* f, const testsupport::TempDir&) { f->addSearchPath("img/"); }},
        {"the root set again", [](FileUtils* f, const testsupport::TempDir& r) { f->setResourceRoot(r.path()); }},
        {"a change reported", [](FileUtils* f, const testsupport::TempDir&) { f->filesChanged(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Without this, late.png from the round before would be found at the first lookup.
        std::filesystem::remove_all(root.file("img"));
        SetUp();
        writeUnnoticed("img/there.png", assettest::makePng(10, 4));
        EXPECT_EQ(widthOf("img/there.png"), 10.f);
        EXPECT_EQ(widthOf("img/late.png"), -1.f);
        // Unnoticed changes: the remembered answers stand.
        std::filesystem::remove(root.file("img/there.png"));
        writeUnnoticed("img/late.png", assettest::makePng(6, 2));
        EXPECT_EQ(widthOf("img/there.png"), 10.f);
        EXPECT_EQ(widthOf("img/late.png"), -1.f);
        change.apply(files, root);
        EXPECT_EQ(widthOf("img/late.png"), 6.f);
        EXPECT_EQ(widthOf("img/there.png"), -1.f);
    }
}

// A name follows the search paths to the file they find now, and a texture
// that left the cache is never handed out again.
TEST_F(TextureCacheTest, NamesFollowSearchPathsAndRemovals) {
    root.write("a/pic.png", assettest::makePng(8, 8));
    root.write("b/pic.png", assettest::makePng(16, 8));
    files->setSearchPaths({"a/"});
    EXPECT_EQ(widthOf("pic.png"), 8.f);
    // Both directories hold the name, so the earlier path decides: width 16 from b/, not 8 from
    // a/.
    files->setSearchPaths({"b/", "a/"});
    EXPECT_EQ(widthOf("pic.png"), 16.f);

    engine::Texture2D* kept = cache->addImage("pic.png");
    ASSERT_NE(kept, nullptr);
    // Keeps the object alive once the cache lets it go, so its count can still be read.
    kept->retain();
    const size_t count = cache->getTextureCount();
    cache->removeTexture(kept);
    engine::Texture2D* fresh = cache->addImage("pic.png");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(cache->getTextureCount(), count);  // loaded again, not the one that left
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    cache->removeAllTextures();
    EXPECT_EQ(widthOf("pic.png"), 16.f);
    cache->removeUnusedTextures();
    EXPECT_EQ(widthOf("pic.png"), 16.f);
    cache->removeTextureForKey("pic.png");
    EXPECT_EQ(widthOf("pic.png"), 16.f);
    // Only the b/ picture is left: removeAllTextures took the a/ one, and later loads found b/
    // first.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

}  // namespace
