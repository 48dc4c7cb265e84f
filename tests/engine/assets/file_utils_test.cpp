/*
 * Checks name lookup, reading, writing and folder handling against real files in a temporary
 * folder. The object under test is one shared instance, so the fixture resets it around each test
 * and points its resource root at a fresh folder. Lookups go through the search paths in order and
 * then the root, while absolute paths skip the search. Failed lookups are also checked through the
 * shared log, which is cleared before each test so that line counts start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first, since it would otherwise drop the resource root set on the next line.
        fu->resetForTests();
        fu->setResourceRoot(root.path());
        engine::LogSink::getInstance().clear();
    }
    // Runs before the fixture's members are destroyed, so the shared instance lets go of the
    // folder while it still exists.
    void TearDown() override { fu->resetForTests(); }

    FileUtils* fu = FileUtils::getInstance();
    testsupport::TempDir root;
};

TEST_F(FileUtilsTest, SearchPathOrderDecides) {
    root.write("A/shared.txt", "A");
    root.write("B/shared.txt", "B");
    root.write("B/only_b.txt", "b");
    // The root has its own copy, so a lookup that ignored the search paths would read "root" and
    // fail the case.
    root.write("shared.txt", "root");
    root.write("root_only.txt", "r");
    testsupport::TempDir outside;
    outside.write("shared.txt", "outside");

    struct Case {
        const char* what;
        std::vector<std::string> paths;
        std::string name;
        std::string expectedText;
    };
    // In the last case nope/shared.txt does not exist, so the search moves on to B/shared.txt and
    // reads "B".
    const std::vector<Case> cases = {
        {"first path wins", {"A", "B"}, "shared.txt", "A"},
        {"order reversed", {"B/", "A"}, "shared.txt", "B"},
        {"later path when the first lacks it", {"A", "B"}, "only_b.txt", "b"},
        {"root after the paths", {"A", "B"}, "root_only.txt", "r"},
        {"no paths: the root", {}, "shared.txt", "root"},
        {"absolute search path", {outside.path(), "A"}, "shared.txt", "outside"},
        {"missing folder skipped", {"nope", "B"}, "shared.txt", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fu->setSearchPaths(c.paths);
        // The paths come back as they were given: "B/" keeps its slash and a missing folder stays
        // in the list.
        EXPECT_EQ(fu->getSearchPaths(), c.paths);
        EXPECT_EQ(fu->getStringFromFile(c.name), c.expectedText);
        std::string full = fu->fullPathForFilename(c.name);
        EXPECT_TRUE(FileUtils::isAbsolutePath(full)) << full;
        // The resolved path is itself a valid name and leads to the same file.
        EXPECT_EQ(fu->getStringFromFile(full), c.expectedText);
    }

    fu->setSearchPaths({"B"});
    // With true the path goes to the front, so A now wins over B; without it, as for C below, it
    // goes to the back.
    fu->addSearchPath("A", true);
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fu->fullPathForFilename("shared.txt"), root.path() + "/A/shared.txt");
    fu->addSearchPath("C");
    EXPECT_EQ(fu->getSearchPaths().back(), "C");
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyAndOneLogLine) {
    root.write("here.txt", "x");
    const std::string name = "missing-once.txt";
    // Four failed requests through three methods share one log line for this name.
    EXPECT_EQ(fu->fullPathForFilename(name), "");
    EXPECT_EQ(fu->fullPathForFilename(name), "");
    EXPECT_EQ(fu->getStringFromFile(name), "");
    EXPECT_EQ(fu->getDataFromFile(name), "");
    EXPECT_EQ(engine::LogSink::getInstance().count(name), 1u);
    EXPECT_FALSE(fu->isFileExist("probe-only.txt"));
    EXPECT_EQ(engine::LogSink::getInstance().count("probe-only.txt"), 0u);  // probes are silent

    // An absolute name is returned unchanged, but just when the file exists; gone.txt gives an
    // empty string.
    EXPECT_EQ(fu->fullPathForFilename(root.path() + "/here.txt"), root.path() + "/here.txt");
    EXPECT_EQ(fu->fullPathForFilename(root.path() + "/gone.txt"), "");
    EXPECT_EQ(fu->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, FilesAndFoldersAreToldApart) {
    root.write("dir/inner.txt", "1");
    EXPECT_TRUE(fu->isFileExist("dir/inner.txt"));
    EXPECT_FALSE(fu->isFileExist("dir"));
    EXPECT_TRUE(fu->isDirectoryExist("dir"));
    EXPECT_TRUE(fu->isDirectoryExist(root.path() + "/dir/"));
    EXPECT_FALSE(fu->isDirectoryExist("dir/inner.txt"));
    EXPECT_EQ(fu->getStringFromFile("dir"), "");  // a folder reads as empty
}

TEST_F(FileUtilsTest, WriteAndReadBackBytes) {
    const std::string text = "line one\nline two \xE1\x80\x80";
    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end: four escaped bytes and "zz" make 6.
    const std::string data("\x00\x01\xFF\x00zz", 6);
    const std::string textPath = root.path() + "/deep/er/notes.txt";
    const std::string dataPath = root.path() + "/bin.dat";
    // Neither deep nor deep/er exists yet, so the write has to create the parent folders.
    ASSERT_TRUE(fu->writeStringToFile(text, textPath));
    ASSERT_TRUE(fu->writeDataToFile(data, dataPath));
    EXPECT_EQ(fu->getStringFromFile(textPath), text);
    EXPECT_EQ(fu->getDataFromFile("bin.dat"), data);
    // Overwrite replaces the whole file; no temporary is left behind.
    ASSERT_TRUE(fu->writeDataToFile("short", dataPath));
    EXPECT_EQ(fu->getDataFromFile(dataPath), "short");
    // The listing covers one level and marks folders with a slash, so notes.txt does not appear.
    EXPECT_EQ(fu->listFiles(root.path()), (std::vector<std::string>{"bin.dat", "deep/"}));
    // An empty path and a path ending in a slash name no file, so both writes fail.
    EXPECT_FALSE(fu->writeStringToFile("x", ""));
    EXPECT_FALSE(fu->writeStringToFile("x", root.path() + "/deep/"));
}

TEST_F(FileUtilsTest, WritableFolderAndHousekeeping) {
    fu->setWritablePath(root.path() + "/w");
    const std::string w = fu->getWritablePath();
    // The missing slash is added, and the folder exists once the path has been asked for. The
    // joins below rely on that slash.
    EXPECT_EQ(w, root.path() + "/w/");
    EXPECT_TRUE(fu->isDirectoryExist(w));

    EXPECT_TRUE(fu->createDirectory(w + "a/b/c"));
    EXPECT_TRUE(fu->createDirectory(w + "a/b/c"));  // already there
    ASSERT_TRUE(fu->writeStringToFile("1", w + "a/one.txt"));
    EXPECT_EQ(fu->listFiles(w + "a"), (std::vector<std::string>{"b/", "one.txt"}));
    EXPECT_TRUE(fu->listFiles(w + "none").empty());

    EXPECT_TRUE(fu->removeFile(w + "a/one.txt"));
    EXPECT_FALSE(fu->isFileExist(w + "a/one.txt"));
    EXPECT_TRUE(fu->removeFile(w + "a/one.txt"));  // already gone
    EXPECT_FALSE(fu->removeFile(w + "a"));         // a folder is not a file
    // The folder still holds b/c here, so removal has to take the contents too.
    EXPECT_TRUE(fu->removeDirectory(w + "a"));
    EXPECT_FALSE(fu->isDirectoryExist(w + "a"));

    // Forgets the folder set above; the default that replaces it must also exist and end in a
    // slash.
    fu->resetForTests();
    const std::string fallback = fu->getWritablePath();
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_TRUE(fu->isDirectoryExist(fallback));
}

}  // namespace
