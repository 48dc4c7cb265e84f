// Checked JSON reads: missing, mistyped, nested, parse failures.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/JsonUtil.h"

namespace {

// Checks the JSON helpers on one shared document: typed reads that fall back to a default,
// presence tests, walks through nested values, parsing and writing. The fixture parses the
// document anew for each test, and the reads take either the document or a pointer from an earlier
// read, so a null from a failed step can be passed straight on. The tests outside the fixture
// bring their own documents for refused texts, output and number edge cases. The last one shows
// what a direct RapidJSON read does instead: it stops the process.
class JsonUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two numbers sit at type limits. 9007199254740993 is 2^53 + 1, which a double would round
        // to 9007199254740992, and 18446744073709551615 is 2^64 - 1, beyond the int64 maximum of
        // 9223372036854775807.
        ASSERT_TRUE(JsonUtil::parse(R"({
            "i": 42, "neg": -7, "big": 9007199254740993, "u64": 18446744073709551615,
            "d": 2.5, "b": true, "s": "hi", "nul": null, "emb": "a\u0000b",
            "o": {"inner": {"id": 9, "name": "x"}}, "a": [1, "two", 3.5, {"k": 1}]
        })", doc));
    }
    // Owns the values that returned pointers refer to, so those are valid only while it lives and
    // is not parsed again.
    rapidjson::Document doc;
};

TEST_F(JsonUtilTest, ReadsEachTypeWhenPresent) {
    EXPECT_EQ(JsonUtil::getInt(doc, "i", -1), 42);
    EXPECT_EQ(JsonUtil::getInt(doc, "neg", 0), -7);
    EXPECT_EQ(JsonUtil::getInt64(doc, "big", 0), 9007199254740993LL);
    EXPECT_EQ(JsonUtil::getInt64(doc, "i", 0), 42);
    EXPECT_DOUBLE_EQ(JsonUtil::getDouble(doc, "d", 0), 2.5);
    EXPECT_DOUBLE_EQ(JsonUtil::getDouble(doc, "i", 0), 42.0);  // any number reads as double
    EXPECT_TRUE(JsonUtil::getBool(doc, "b", false));
    EXPECT_EQ(JsonUtil::getString(doc, "s", "def"), "hi");
    // The length is given because a plain literal would end at the null character and compare as
    // "a".
    EXPECT_EQ(JsonUtil::getString(doc, "emb"), std::string("a\0b", 3));
    EXPECT_EQ(JsonUtil::getStringView(doc, "s"), "hi");
    EXPECT_EQ(JsonUtil::getStringView(doc, "emb"), std::string_view("a\0b", 3));
    EXPECT_NE(JsonUtil::getObject(doc, "o"), nullptr);
    EXPECT_EQ(JsonUtil::size(JsonUtil::getArray(doc, "a")), 4u);
}

TEST_F(JsonUtilTest, MissingOrMistypedGivesDefault) {
    // Every key either is missing or holds a type the read does not accept.
    EXPECT_EQ(JsonUtil::getInt(doc, "missing", -1), -1);
    EXPECT_EQ(JsonUtil::getInt(doc, "s", -1), -1);
    EXPECT_EQ(JsonUtil::getInt(doc, "d", -1), -1);    // a double is not an int
    EXPECT_EQ(JsonUtil::getInt(doc, "big", -1), -1);  // does not fit an int
    EXPECT_EQ(JsonUtil::getInt(doc, "nul", -1), -1);
    EXPECT_EQ(JsonUtil::getInt64(doc, "u64", -1), -1);  // beyond int64
    EXPECT_EQ(JsonUtil::getInt64(doc, "o", -1), -1);
    EXPECT_DOUBLE_EQ(JsonUtil::getDouble(doc, "s", 1.5), 1.5);
    EXPECT_TRUE(JsonUtil::getBool(doc, "i", true));
    EXPECT_FALSE(JsonUtil::getBool(doc, "missing", false));
    EXPECT_EQ(JsonUtil::getString(doc, "i", "def"), "def");
    EXPECT_EQ(JsonUtil::getString(doc, "nul", "def"), "def");
    EXPECT_EQ(JsonUtil::getStringView(doc, "i"), "");
    EXPECT_EQ(JsonUtil::getStringView(doc, "missing"), "");
    EXPECT_EQ(JsonUtil::getObject(doc, "a"), nullptr);
    EXPECT_EQ(JsonUtil::getArray(doc, "o"), nullptr);
    EXPECT_EQ(JsonUtil::getArray(doc, "missing"), nullptr);
    // An empty key is looked up like another name and is simply missing here.
    EXPECT_EQ(JsonUtil::getInt(doc, "", -1), -1);
}

TEST_F(JsonUtilTest, BalancesComeOnlyFromPresentWholeNumbers) {
    EXPECT_EQ(JsonUtil::readBalance(doc, "i"), std::optional<int64_t>(42));
    EXPECT_EQ(JsonUtil::readBalance(doc, "big"), std::optional<int64_t>(9007199254740993LL));
    // -7 is present and whole, so it gives a balance, but one raised to 0.
    EXPECT_EQ(JsonUtil::readBalance(doc, "neg"), std::optional<int64_t>(0));  // never below nothing
    // An empty optional means no balance was given, which a caller can tell apart from a balance
    // of 0. Fractions such as 2.5 are refused and not rounded.
    for (const char* key : {"missing", "d", "s", "nul", "u64", "o", "b"}) {
        EXPECT_EQ(JsonUtil::readBalance(doc, key), std::nullopt) << key;
    }
    EXPECT_EQ(JsonUtil::readBalance(nullptr, "i"), std::nullopt);
}

TEST_F(JsonUtilTest, PredicatesLookBeforeReading) {
    // A key whose value is null counts as present, although the typed reads give their default for
    // it.
    EXPECT_TRUE(JsonUtil::has(doc, "nul"));
    EXPECT_FALSE(JsonUtil::has(doc, "missing"));
    EXPECT_TRUE(JsonUtil::isObject(doc, "o"));
    EXPECT_FALSE(JsonUtil::isObject(doc, "a"));
    EXPECT_TRUE(JsonUtil::isArray(doc, "a"));
    EXPECT_TRUE(JsonUtil::isString(doc, "s"));
    EXPECT_FALSE(JsonUtil::isString(doc, "i"));
    EXPECT_TRUE(JsonUtil::isNumber(doc, "d"));
    EXPECT_TRUE(JsonUtil::isBool(doc, "b"));
    EXPECT_FALSE(JsonUtil::isBool(doc, "missing"));
}

TEST_F(JsonUtilTest, ChainsThroughNestedAndNonObjectValues) {
    const auto* inner = JsonUtil::getObject(JsonUtil::getObject(doc, "o"), "inner");
    EXPECT_EQ(JsonUtil::getInt(inner, "id", 0), 9);
    EXPECT_EQ(JsonUtil::getString(inner, "name"), "x");
    // A broken chain ends in nullptr and defaults, never a RapidJSON check.
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::getObject(doc, "nope"), "id", 5), 5);
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::member(doc, "s"), "id", 5), 5);  // member read on a string
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::member(doc, "a"), "id", 5), 5);  // member read on an array
    EXPECT_EQ(JsonUtil::size(JsonUtil::member(doc, "o")), 0u);            // size of an object
    EXPECT_EQ(JsonUtil::at(JsonUtil::member(doc, "s"), 0), nullptr);

    const auto* a = JsonUtil::getArray(doc, "a");
    EXPECT_EQ(JsonUtil::asInt(JsonUtil::at(a, 0), -1), 1);
    EXPECT_EQ(JsonUtil::asString(JsonUtil::at(a, 1)), "two");
    EXPECT_EQ(JsonUtil::asInt(JsonUtil::at(a, 1), -1), -1);
    EXPECT_DOUBLE_EQ(JsonUtil::asDouble(JsonUtil::at(a, 2), 0), 3.5);
    EXPECT_EQ(JsonUtil::getInt(JsonUtil::at(a, 3), "k", 0), 1);
    EXPECT_EQ(JsonUtil::at(a, 4), nullptr);
    // The largest index would wrap to 0 in a bounds check that adds one before comparing.
    EXPECT_EQ(JsonUtil::at(a, SIZE_MAX), nullptr);
    EXPECT_EQ(JsonUtil::asInt64(nullptr, 3), 3);
    EXPECT_FALSE(JsonUtil::asBool(static_cast<const rapidjson::Value*>(nullptr)));
}

TEST(JsonUtilParse, RefusesBadTextsAndLeavesNull) {
    // One level over the limit must fail, while exactly kMaxDepth levels, in deepEnough, must
    // still parse.
    const std::string tooDeep = std::string(JsonUtil::kMaxDepth + 1, '[') + std::string(JsonUtil::kMaxDepth + 1, ']');
    const std::string deepEnough = std::string(JsonUtil::kMaxDepth, '[') + std::string(JsonUtil::kMaxDepth, ']');
    const std::string bad[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{} {}", "{\"a\":1} x", "\"\\x\"",
                               std::string("{\"a\":\"b\0\"}", 9), "{'a':1}", "[1,]", tooDeep,
                               std::string(100000, '{')};
    for (const auto& text : bad) {
        rapidjson::Document doc;
        // Made an object first, so the null found after the refusal shows that parse() cleared
        // what was there.
        doc.SetObject();
        // Prints at most 40 characters, as one of the texts is 100000 braces long.
        EXPECT_FALSE(JsonUtil::parse(text, doc)) << text.substr(0, 40);
        EXPECT_TRUE(doc.IsNull());
        EXPECT_EQ(JsonUtil::getInt(doc, "a", 7), 7);
    }
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(deepEnough, doc));
    EXPECT_TRUE(JsonUtil::parse(R"(["[[[[", "{{{"])", doc));  // brackets inside strings do not nest
    // A bare number is accepted as a whole document, with spaces around it.
    EXPECT_TRUE(JsonUtil::parse(" 12 ", doc));
    EXPECT_EQ(JsonUtil::asInt(doc), 12);
}

TEST(JsonUtilWrite, WritesCompactText) {
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse(R"({ "functionName" : 6636, "params" : [ "a\"b", -1, 1.5, true, null ] })", doc));
    // Spaces between tokens are gone, the members keep their order, and the quote inside the
    // string is escaped again.
    EXPECT_EQ(JsonUtil::toString(doc), R"({"functionName":6636,"params":["a\"b",-1,1.5,true,null]})");

    rapidjson::Value nan(std::numeric_limits<double>::quiet_NaN());
    // JSON has no form for NaN, so the writer gives empty text and not a partial document.
    EXPECT_EQ(JsonUtil::toString(nan), "");
    // The smallest int64 has no positive counterpart in that type, so its digits cannot be had by
    // simply negating it.
    rapidjson::Value big(static_cast<int64_t>(LLONG_MIN));
    EXPECT_EQ(JsonUtil::toString(big), "-9223372036854775808");
}

TEST(JsonUtilParse, LongZeroFractionsReadCleanly) {
    // The library's full-precision number path trips the undefined-behaviour
    // check on a zero with a long fraction; the default path reads it.
    rapidjson::Document doc;
    for (const char* text : {"-0.00000000000000000000000000", "[0.000000000000000000000000000000001e-400]"}) {
        EXPECT_TRUE(JsonUtil::parse(text, doc)) << text;
    }
    // Parsed again because the loop left its last text, an array, in doc.
    ASSERT_TRUE(JsonUtil::parse("-0.00000000000000000000000000", doc));
    // The default is 1.0, so 0.0 shows that the number was read. Negative zero compares equal to
    // 0.0.
    EXPECT_EQ(JsonUtil::asDouble(doc, 1.0), 0.0);
}

TEST(JsonUtilDeathTest, UncheckedReadStopsTheProcess) {
    // In this style gtest starts the test program anew for the dying statement and does not just
    // fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse("\"text\"", doc));
    // The statement dies in a child process, so the test goes on to the second case. The first
    // reads a string as an int, the second looks up a member on a value that is not an object.
    EXPECT_DEATH((void)doc.GetInt(), "RapidJSON check failed");
    EXPECT_DEATH((void)doc["key"], "RapidJSON check failed");
}

}  // namespace
