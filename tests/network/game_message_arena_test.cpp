// The parse memory of game messages: message after message on one pool, and
// a message parsed while another is still held on a pool of its own.
#include <gtest/gtest.h>

#include <string>

#include "network/GameMessageArena.h"
#include "platform/JsonUtil.h"

namespace {

std::string longText(char c, size_t n) { return std::string(n, c); }

}  // namespace

// Each lease starts clean: nothing of the message before is readable from the
// next, whether it fitted the first block or took chunks of its own.
TEST(GameMessageArena, EachMessageSeesOnlyItsOwnValues) {
    struct Case {
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {R"({"evt":"chattable","Name":"ann","Data":")" + longText('a', 200) + R"("})", R"({"evt":"bm","N":"bob"})"},
        {R"({"evt":"finish","data":")" + longText('x', 3 * GameMessageArena::kFirstBlockBytes) + R"("})",
         R"({"evt":"bm","N":"cat","M":5})"},
        {R"({"evt":"bm","N":"dan"})", R"({"evt":"sit","Data":")" + longText('z', 2 * GameMessageArena::kFirstBlockBytes) +
                                          R"("})"},
    };
    for (const Case& c : cases) {
        {
            GameMessageArena::Lease lease;
            EXPECT_TRUE(lease.isShared());
            rapidjson::Document doc(&lease.allocator());
            ASSERT_TRUE(JsonUtil::parse(c.first, doc));
        }
        GameMessageArena::Lease lease;
        EXPECT_TRUE(lease.isShared());
        rapidjson::Document doc(&lease.allocator());
        rapidjson::Document alone;
        ASSERT_TRUE(JsonUtil::parse(c.second, doc));
        ASSERT_TRUE(JsonUtil::parse(c.second, alone));
        EXPECT_EQ(JsonUtil::toString(doc), JsonUtil::toString(alone));
        EXPECT_TRUE(doc == alone);
    }
}

// A message parsed while another is held (a replay from inside a handler)
// takes a pool of its own: the outer message reads the same afterwards.
TEST(GameMessageArena, AMessageParsedInsideAnotherLeavesItIntact) {
    const std::string outerText = R"({"evt":"finish","data":"[{\"N\":\"ann\",\"M\":500}]","Name":")" + longText('o', 300) +
                                  R"("})";
    GameMessageArena::Lease outer;
    rapidjson::Document doc(&outer.allocator());
    ASSERT_TRUE(JsonUtil::parse(outerText, doc));
    const std::string before = JsonUtil::toString(doc);
    for (int round = 0; round < 3; ++round) {
        GameMessageArena::Lease inner;
        EXPECT_FALSE(inner.isShared());
        rapidjson::Document nested(&inner.allocator());
        ASSERT_TRUE(JsonUtil::parse(R"({"evt":"bm","N":")" + longText('i', 500) + R"("})", nested));
        EXPECT_EQ(JsonUtil::getString(nested, "N").size(), 500u);
    }
    EXPECT_EQ(JsonUtil::toString(doc), before);
    EXPECT_EQ(JsonUtil::getString(doc, "Name"), longText('o', 300));
}
