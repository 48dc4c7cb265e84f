// Which downloaded configuration answers may replace the stored copy.
#include <gtest/gtest.h>

#include "frontend/ConfigDocCheck.h"

namespace {

using R = ConfigDocCheck::Result;
using K = ConfigDocCheck::Kind;

// Builds an answer by hand, so the check can be tested without a server. The defaults describe a
// transfer that worked, and a row overrides just the flag it is about.
ConfigDocCheck::Answer answer(long status, std::string body, bool succeeded = true, bool exists = true) {
    ConfigDocCheck::Answer a;
    a.exists = exists;
    a.succeeded = succeeded;
    a.status = status;
    a.body = std::move(body);
    return a;
}

}  // namespace

TEST(ConfigDocCheckTest, AnswersThatMayReplaceTheStoredCopy) {
    // The accepted statuses are 200 to 299, with 199 and 300 as the refused neighbours. A missing
    // response or a failed transfer is refused even with status 200 and a good body. The body must
    // then be one JSON object with nothing after it. A links answer needs more: a text URL, or the
    // switch to the built-ins. The same object with just a screen_name is therefore valid as a
    // plain document but gives NoLinks as links.
    const struct {
        const char* name;
        ConfigDocCheck::Answer answer;
        K kind;
        R expected;
    } cases[] = {
        {"200 object", answer(200, R"({"a":1})"), K::Document, R::Valid},
        {"299 object", answer(299, R"({"a":1})"), K::Document, R::Valid},
        {"no response", answer(200, R"({"a":1})", true, false), K::Document, R::Failed},
        {"failed transfer", answer(200, R"({"a":1})", false), K::Document, R::Failed},
        {"199", answer(199, R"({"a":1})"), K::Document, R::Failed},
        {"300", answer(300, R"({"a":1})"), K::Document, R::Failed},
        {"404", answer(404, R"({"a":1})"), K::Document, R::Failed},
        {"500", answer(500, R"({"a":1})"), K::Document, R::Failed},
        {"502", answer(502, R"({"a":1})"), K::Document, R::Failed},
        {"empty body", answer(200, ""), K::Document, R::Empty},
        {"not JSON", answer(200, "{oops"), K::Document, R::NotJson},
        {"trailing bytes", answer(200, R"({"a":1} x)"), K::Document, R::NotJson},
        {"array root", answer(200, "[1,2]"), K::Document, R::NotObject},
        {"text root", answer(200, R"("x")"), K::Document, R::NotObject},
        {"number root", answer(200, "1"), K::Document, R::NotObject},
        {"links with update info", answer(200, R"({"url_dis_get_update_info":"http://h/u"})"), K::Links, R::Valid},
        {"links switching to built-ins", answer(200, R"({"url_dis_register":"","screen_name":"login"})"), K::Links,
         R::Valid},
        {"links without URLs", answer(200, R"({"screen_name":""})"), K::Links, R::NoLinks},
        {"links with a number for the URL", answer(200, R"({"url_dis_get_update_info":5})"), K::Links, R::NoLinks},
        {"links object as a plain document", answer(200, R"({"screen_name":""})"), K::Document, R::Valid},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConfigDocCheck::check(c.answer, c.kind), c.expected);
    }
}

// One document is parsed into again and again. The asserts on parseObject stop the test at a
// failed parse, so no later check reads a document that was not filled.
TEST(ConfigDocCheckTest, CrashAndBuiltinSwitchNeedTheirExactShapes) {
    rapidjson::Document doc;
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"crash":1})", doc));
    // What counts is that "crash" is there and not null, not whether it is true: 1 and even false
    // ask to end, while null does not.
    EXPECT_TRUE(ConfigDocCheck::asksToEnd(doc));
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"crash":null})", doc));
    EXPECT_FALSE(ConfigDocCheck::asksToEnd(doc));
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"crash":false})", doc));
    EXPECT_TRUE(ConfigDocCheck::asksToEnd(doc));
    EXPECT_FALSE(ConfigDocCheck::parseObject("[]", doc));

    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"url_dis_register":"","screen_name":"login"})", doc));
    // Both fields must fit. The next two objects each change one of them, first screen_name and
    // then the register URL, and either change is enough to refuse.
    EXPECT_TRUE(ConfigDocCheck::isBuiltinSwitch(doc));
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"url_dis_register":"","screen_name":""})", doc));
    EXPECT_FALSE(ConfigDocCheck::isBuiltinSwitch(doc));
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"url_dis_register":"http://r","screen_name":"login"})", doc));
    EXPECT_FALSE(ConfigDocCheck::isBuiltinSwitch(doc));
    ASSERT_TRUE(ConfigDocCheck::parseObject(R"({"screen_name":3})", doc));
    // A number for screen_name with no register URL beside it must give a plain false, so the
    // field's type has to be checked before it is read as text.
    EXPECT_FALSE(ConfigDocCheck::isBuiltinSwitch(doc));
}
