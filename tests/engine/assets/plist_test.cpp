/*
 * Checks the property list parser on one document holding the supported value kinds, on
 * conversions between types, on a table of broken documents and on files. Parsing fills a tree of
 * values that is read by key or index, and a missing entry gives an empty value instead of an
 * error, so lookups can be chained. A failed parse has to clear the output, give an error text and
 * write one log line. The file test adds the shared file lookup, which it resets before and after
 * use.
 */
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

using engine::Plist;
using engine::PlistValue;

namespace {

// Some entries are there for their layout: the integer -42 has spaces around it, the base64 text
// is split over two indented lines, comments stand before the root and between entries, and the
// key count appears twice.
const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- a comment before the root -->
<plist version="1.0">
<dict>
    <key>name</key><string>Tom &amp; Jerry &lt;3 &gt; &quot;q&quot; &apos;a&apos;</string>
    <key>refs</key><string>&#65;&#x42;&#x1000;&#x1F600;</string>
    <key>cdata</key><string><![CDATA[<raw> & stuff]]></string>
    <key>empty</key><string/>
    <key>count</key><integer> -42 </integer>
    <key>big</key><integer>9223372036854775807</integer>
    <key>ratio</key><real>2.5e-1</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2024-01-31T12:00:00Z</date>
    <!-- a comment between entries -->
    <key>blob</key><data>
        aGVs
        bG8=
    </data>
    <key>list</key>
    <array>
        <integer>1</integer>
        <array><string>nested</string></array>
        <dict/>
        <array/>
    </array>
    <key>count</key><integer>7</integer>
    <key>inner</key><dict><key>deep</key><dict><key>x</key><real>1</real></dict></dict>
</dict>
</plist>
)";

TEST(PlistTest, ParsesEveryValueKind) {
    PlistValue root;
    ASSERT_TRUE(Plist::parse(kDocument, root));
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(root["name"].asString(), "Tom & Jerry <3 > \"q\" 'a'");
    // The references in order: 65 is A, 0x42 is B, 0x1000 becomes the three UTF-8 bytes E1 80 80,
    // and 0x1F600 the four bytes F0 9F 98 80.
    EXPECT_EQ(root["refs"].asString(), "AB\xE1\x80\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(root["cdata"].asString(), "<raw> & stuff");
    EXPECT_TRUE(root["empty"].isString());
    // An empty string is still a string, so the default "x" is not used.
    EXPECT_EQ(root["empty"].asString("x"), "");
    EXPECT_EQ(root["count"].asInt(), 7);  // a repeated key keeps the last value
    // The largest 64-bit value must come back exactly; a detour through double would round it.
    EXPECT_EQ(root["big"].asInt(), INT64_MAX);
    EXPECT_DOUBLE_EQ(root["ratio"].asDouble(), 0.25);
    // The defaults here and for "no" are the opposite of the stored values, so falling back to
    // them would fail the test.
    EXPECT_TRUE(root["yes"].asBool(false));
    EXPECT_TRUE(root["no"].isBool());
    EXPECT_FALSE(root["no"].asBool(true));
    EXPECT_TRUE(root["when"].isDate());
    EXPECT_EQ(root["when"].asString(), "2024-01-31T12:00:00Z");
    EXPECT_TRUE(root["blob"].isData());
    // The two lines join to aGVsbG8=, which decodes to hello.
    EXPECT_EQ(root["blob"].asString(), "hello");
    const PlistValue& list = root["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1][0].asString(), "nested");
    EXPECT_TRUE(list[2].isDict());
    EXPECT_TRUE(list[3].isArray());
    // An index past the end gives an empty value, as does a lookup inside a missing key below.
    EXPECT_TRUE(list[9].isNone());
    EXPECT_DOUBLE_EQ(root["inner"]["deep"]["x"].asDouble(), 1.0);
    EXPECT_TRUE(root["missing"]["deeper"].isNone());
    // Keys keep document order; the repeated key stays where it first came.
    ASSERT_EQ(root.asDict().size(), 13u);
    EXPECT_EQ(root.asDict()[0].first, "name");
    // The document has 14 entries and count occurs twice, which leaves 13. It keeps index 4, after
    // name, refs, cdata and empty, although its value comes from the later entry.
    EXPECT_EQ(root.asDict()[4].first, "count");
}

// The document has no plist element around the array, and that is accepted.
TEST(PlistTest, ReadsAcrossTypesWithDefaults) {
    PlistValue v;
    ASSERT_TRUE(
        Plist::parse("<array><string>12</string><string>abc</string><real>3.9</real>"
                     "<integer>0</integer><string>YES</string></array>",
                     v));
    EXPECT_EQ(v[0].asInt(-1), 12);
    // Text that is no number gives the caller's default, while the real 3.9 below is cut to 3 and
    // not rounded.
    EXPECT_EQ(v[1].asInt(-1), -1);
    EXPECT_EQ(v[2].asInt(-1), 3);
    EXPECT_FALSE(v[3].asBool(true));
    EXPECT_TRUE(v[4].asBool(false));
    // Numbers are not turned into text, so the default comes back.
    EXPECT_EQ(v[2].asString("d"), "d");
    // Asking an array for its dictionary side gives an empty dictionary, and a key search gives
    // null.
    EXPECT_TRUE(v.asDict().empty());
    EXPECT_EQ(v.find("k"), nullptr);
}

TEST(PlistTest, BrokenDocumentsFailWithOneLogLine) {
    // The 300 arrays are closed properly, so the nesting depth is what makes this document fail.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<array>";
    for (int i = 0; i < 300; ++i) deep += "</array>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"only a declaration", "<?xml version=\"1.0\"?>"},
        {"unclosed dict", "<plist><dict><key>a</key><string>b</string>"},
        {"unclosed string", "<plist><string>abc</plist>"},
        {"mismatched close", "<plist><array></dict></plist>"},
        {"unknown entity", "<string>&nbsp;</string>"},
        {"unterminated entity", "<string>&amp</string>"},
        {"bad character reference", "<string>&#xD800;</string>"},
        {"zero character reference", "<string>&#0;</string>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"value without key", "<dict><string>a</string></dict>"},
        {"bad integer", "<integer>12abc</integer>"},
        {"integer overflow", "<integer>99999999999999999999</integer>"},
        {"empty integer", "<integer/>"},
        {"bad real", "<real>1.2.3</real>"},
        {"bad base64", "<data>!!!!</data>"},
        {"text inside true", "<true>yes</true>"},
        {"unknown element", "<plist><set/></plist>"},
        {"text after the document", "<plist><true/></plist><false/>"},
        {"unterminated comment", "<plist><!-- no end <true/></plist>"},
        {"unterminated cdata", "<string><![CDATA[abc</string>"},
        {"stray text", "hello"},
        {"cut tag", "<plist><dict"},
        {"too deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Cleared for each case, so the single line counted at the end belongs to this document.
        engine::LogSink::getInstance().clear();
        // Starts with a real value, so the check for an empty result proves that a failure
        // overwrites it.
        PlistValue out = PlistValue::makeString("stale");
        std::string error;
        EXPECT_FALSE(Plist::parse(c.second, out, &error));
        EXPECT_TRUE(out.isNone());
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(engine::LogSink::getInstance().lines().size(), 1u);
    }
}

TEST(PlistTest, FilesThroughSearchPathsAndBrokenFileLoggedOnce) {
    testsupport::TempDir dir;
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    fu->resetForTests();
    fu->setResourceRoot(dir.path());
    fu->setSearchPaths({"res"});
    dir.write("res/good.plist", "<plist><dict><key>k</key><integer>5</integer></dict></plist>");
    dir.write("res/broken.plist", "<plist><dict><key>k</key>\n<integer>5</dict></plist>");
    engine::LogSink::getInstance().clear();

    PlistValue v;
    ASSERT_TRUE(Plist::parseFile("good.plist", v));
    EXPECT_EQ(v["k"].asInt(), 5);
    // The output still holds the good file's dictionary here, and the failed parse has to clear
    // it.
    EXPECT_FALSE(Plist::parseFile("broken.plist", v));
    EXPECT_FALSE(Plist::parseFile("broken.plist", v));
    EXPECT_TRUE(v.isNone());
    // The second attempt fails as well but adds no line for the same file.
    EXPECT_EQ(engine::LogSink::getInstance().count("broken.plist"), 1u);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("line 2"));
    EXPECT_FALSE(Plist::parseFile("absent.plist", v));
    fu->resetForTests();
}

}  // namespace
