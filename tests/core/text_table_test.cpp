// One UI text table: only a parsed object with a "ConfigClient" object
// replaces it, and a value that is not a string counts as absent.

#include <gtest/gtest.h>

#include "core/TextTable.h"

namespace {

// Exercises loading, lookup and clearing of one text table. load() reports why a text was refused,
// and find() returns whether the key holds a string and writes the output only in that case. The
// tests therefore check the return value and the output variable together.
TEST(TextTable, LoadsOnlyWellFormedTables) {
    struct Case {
        const char* name;
        std::string text;
        TextTable::LoadResult result;
    };
    const Case cases[] = {
        {"empty", "", TextTable::LoadResult::Empty},
        {"not JSON", "{\"ConfigClient\": {", TextTable::LoadResult::NotJson},
        {"trailing bytes", "{\"ConfigClient\":{}} x", TextTable::LoadResult::NotJson},
        {"root is an array", "[1,2]", TextTable::LoadResult::NoTextObject},
        {"no ConfigClient", "{\"other\":{}}", TextTable::LoadResult::NoTextObject},
        {"ConfigClient not an object", "{\"ConfigClient\":\"ok\"}", TextTable::LoadResult::NoTextObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextTable table;
        // A good table goes in first, so there is something that a refused load could damage.
        ASSERT_EQ(table.load("{\"ConfigClient\":{\"ok\":\"OK\"}}"), TextTable::LoadResult::Loaded);
        EXPECT_EQ(table.load(c.text), c.result);
        // The previous table stays in use.
        std::string text;
        EXPECT_TRUE(table.isLoaded());
        EXPECT_TRUE(table.find("ok", text));
        EXPECT_EQ(text, "OK");
    }
}

TEST(TextTable, NonStringValuesAreAbsent) {
    TextTable table;
    ASSERT_EQ(table.load(R"({"ConfigClient":{"s":"text","n":3,"z":null,"o":{},"e":""},"x":1})"),
              TextTable::LoadResult::Loaded);
    // The marker shows that a failed find() leaves the caller's text alone.
    std::string text = "unchanged";
    for (const char* key : {"n", "z", "o", "missing"}) {
        EXPECT_FALSE(table.find(key, text)) << key;
        EXPECT_EQ(text, "unchanged");
    }
    // An empty string is still a string: the key counts as found and the output is overwritten
    // with "".
    EXPECT_TRUE(table.find("e", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(table.find("s", text));
    EXPECT_EQ(text, "text");
}

TEST(TextTable, NotLoadedFindsNothing) {
    TextTable table;
    std::string text;
    EXPECT_FALSE(table.isLoaded());
    EXPECT_FALSE(table.find("ok", text));
    table.load("{\"ConfigClient\":{\"ok\":\"OK\"}}");
    // After clear() a key that was loaded a moment ago is absent again.
    table.clear();
    EXPECT_FALSE(table.find("ok", text));
}

}  // namespace
