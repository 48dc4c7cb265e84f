// The pure rules of the social popups: the transfer's fee, amount, cap and
// recipient id, notice links and picture names, strike lines and names.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "messages/LogRedactor.h"
#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "social/SocialRules.h"

namespace {

// Largest signed 64-bit value, 9223372036854775807: what a saturated amount becomes and the
// highest id that still parses.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The expected fees fit a list read at vip - 1 and held inside its ends: level 3 reads index 2,
// which is 8, and level 11 reads index 10, which is 0. Levels 15 and -3 take the last and the
// first entry, and an empty list gives 20.
TEST(SocialRules, FeePercentByVipLevel) {
    const std::vector<int32_t> builtIn{9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    struct Case {
        std::vector<int32_t> list;
        int vip;
        int64_t fee;
    };
    const Case cases[] = {
        {{}, 0, 20},      {{}, 7, 20},      {builtIn, 0, 9}, {builtIn, 1, 9},  {builtIn, 3, 8},
        {builtIn, 11, 0}, {builtIn, 15, 0}, {{5}, 9, 5},     {builtIn, -3, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(SocialRules::feePercent(c.list, c.vip), c.fee) << "vip " << c.vip;
}

TEST(SocialRules, AmountSaturatesAndTheCapNeverOverflows) {
    // Characters other than digits are dropped and the remaining digits are joined, so a grouped
    // number reads as typed and a text without digits is 0.
    EXPECT_EQ(SocialRules::amountOf("2,000,000"), 2000000);
    EXPECT_EQ(SocialRules::amountOf("a1b2"), 12);
    EXPECT_EQ(SocialRules::amountOf(""), 0);
    EXPECT_EQ(SocialRules::amountOf("99999999999999999999999"), kMax);
    // One above the maximum must clamp while the maximum itself, on the next line, passes
    // unchanged; the pair pins the exact edge of the overflow check.
    EXPECT_EQ(SocialRules::amountOf("9223372036854775808"), kMax);
    EXPECT_EQ(SocialRules::amountOf("9223372036854775807"), kMax);

    // The fee comes off the balance: 9 percent of 1000000 is 90000, which leaves 910000.
    EXPECT_EQ(SocialRules::amountCap(1000000, 9), 910000);
    EXPECT_EQ(SocialRules::amountCap(1000000, 0), 1000000);
    EXPECT_EQ(SocialRules::amountCap(999, 20), 800);  // 999 - 199 (truncated)
    EXPECT_EQ(SocialRules::amountCap(-5, 9), 0);
    // chipbank * fee would overflow a 64-bit product.
    EXPECT_EQ(SocialRules::amountCap(kMax, 20), kMax - kMax / 100 * 20 - (kMax % 100) * 20 / 100);
}

TEST(SocialRules, PlayerIdsAre64BitDigitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t id;
    };
    // Spaces around the digits are accepted, spaces between them are not. 4294967296 is 2^32, so
    // an id cut to 32 bits would come back as 0. Unlike an amount, an id that is too large is
    // refused, not clamped.
    const Case cases[] = {
        {"42", true, 42},
        {" 77 ", true, 77},
        {"4294967296", true, 4294967296LL},
        {"9223372036854775807", true, kMax},
        {"9223372036854775808", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"-5", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted case expects -1, so a parse that reports success without storing an id fails
        // the comparison below.
        int64_t id = -1;
        EXPECT_EQ(SocialRules::parsePlayerId(c.text, id), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

TEST(SocialRules, NoticeLinksAndPictureNames) {
    for (const char* ok : {"http://a.b/x", "HTTPS://a.b", "market://details?id=x"})
        EXPECT_TRUE(LinkRule::allows(LinkRule::Target::Opener, ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "https://", "", "ftp://a"})
        EXPECT_FALSE(LinkRule::allows(LinkRule::Target::Opener, bad)) << bad;

    // Both links lead to the same path once the dots are resolved, yet their names must differ, so
    // the name has to come from the link's text as given.
    const std::string a = SocialRules::noticePictureName("https://cdn.example/a/../../x.png");
    const std::string b = SocialRules::noticePictureName("https://cdn.example/a/x.png");
    EXPECT_NE(a, b);
    // The length is fixed at 25: "noti_" is 5, the middle part 16 and ".png" 4, however long the
    // link is.
    EXPECT_EQ(a.size(), std::string("noti_0123456789abcdef.png").size());
    EXPECT_EQ(a.find('/'), std::string::npos);
    EXPECT_EQ(a.find(".."), std::string::npos);
    EXPECT_EQ(SocialRules::noticePictureName("x"), SocialRules::noticePictureName("x"));
}

TEST(SocialRules, StrikeLinesAndNames) {
    EXPECT_EQ(SocialRules::strikeLength("abc"), 0);  // shorter than 6: no line, never negative
    EXPECT_EQ(SocialRules::strikeLength("123456"), 0);
    // Fourteen characters less 6 give 8.
    EXPECT_EQ(SocialRules::strikeLength("1,000,000 Chip"), 8);
    // Seven characters of three UTF-8 bytes each: counted as characters they give 7 - 6 = 1,
    // counted as bytes they would give 15.
    EXPECT_EQ(SocialRules::strikeLength(
                  "\xe1\x80\x80\xe1\x80\x81\xe1\x80\x82\xe1\x80\x83\xe1\x80\x84\xe1\x80\x85\xe1\x80\x86"),
              1);

    EXPECT_TRUE(SocialRules::sameName("Ann", "aNN"));
    EXPECT_FALSE(SocialRules::sameName("ann", "anna"));
    EXPECT_TRUE(SocialRules::isAdminSender("Admin"));
    // The whole name has to match; a name that merely starts or ends with "admin" does not count.
    for (const char* other : {"notadmin", "admin2", "ADMINISTRATOR", ""})
        EXPECT_FALSE(SocialRules::isAdminSender(other)) << other;
    // A run of line feeds shrinks to one, and a single one stays.
    EXPECT_EQ(SocialRules::squeezeLineFeeds("a\n\n\nb\nc"), "a\nb\nc");
}

TEST(SocialRules, PrivateMessagesStayOutOfTheLogAndTheMirror) {
    // The private text sits at a different depth in each message: a plain member, or JSON escaped
    // inside the "data" string, there also within lists.
    const char* texts[] = {
        R"({"evt":"message","Id":"7","N":"dan","Msg":"secret words"})",
        R"({"evt":"message","data":"{\"msg\":\"secret words\"}"})",
        R"({"evt":"messagedetail","data":"{\"lsMessage\":[{\"msg\":\"secret words\"}]}"})",
        R"({"evt":"messagelist","data":"[{\"title\":\"secret words\"}]"})",
        R"({"evt":"mobile","N":"0912345678"})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LogRedactor::redactedText(std::string_view(text)).find("secret words"), std::string::npos);
        EXPECT_EQ(LogRedactor::redactedText(std::string_view(text)).find("0912345678"), std::string::npos);
        rapidjson::Document doc, copy;
        ASSERT_TRUE(JsonUtil::parse(text, doc));
        LogRedactor::strippedCopy(doc, copy);
        // Searching the serialised copy covers every level at once, including text still held
        // inside a "data" string.
        const std::string mirrored = JsonUtil::toString(copy);
        EXPECT_EQ(mirrored.find("secret words"), std::string::npos);
        EXPECT_EQ(mirrored.find("0912345678"), std::string::npos);
    }
    // Other requests keep their names and texts readable.
    EXPECT_NE(LogRedactor::redactedText(std::string_view(R"({"evt":"16","N":"me#07","D":"hello"})")).find("hello"),
              std::string::npos);
}

}  // namespace
