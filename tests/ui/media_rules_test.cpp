// Pure rules of the avatars, the picture caches, the payment flows and the
// banners: table tests on the rules library alone.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "platform/JsonUtil.h"
#include "platform/LinkRule.h"
#include "ui/BannerLayout.h"
#include "ui/BannerParser.h"
#include "ui/ImageCacheNames.h"
#include "ui/PaymentRules.h"

namespace {

// Ids 2000 to 2003 become 1 to 4, and ids below 2000 stay as they are. The larger id 2007 gives 4
// as well.
TEST(ImageCacheNamesTest, BuiltinNumbersOfIds) {
    const std::pair<int, int> cases[] = {{2000, 1}, {2001, 2}, {2002, 3}, {2003, 4}, {1999, 1999}, {1, 1}, {2007, 4}};
    for (const auto& [id, n] : cases) EXPECT_EQ(ImageCacheNames::builtinNumber(id), n) << id;
}

// The "url_" part keeps the two families apart whatever the numbers are. If they could meet, a
// download might take the place of a built-in avatar.
TEST(ImageCacheNamesTest, BuiltinAndDownloadedNamesNeverMeet) {
    EXPECT_EQ(ImageCacheNames::builtinFileName(7), "rodudor_avatar_7.png");
    EXPECT_EQ(ImageCacheNames::downloadedFileName(100), "rodudor_avatar_url_100.png");
    // Each number is tried against itself, its neighbour and the fixed 100, which covers equal
    // numbers as well as different ones.
    for (int n = 1; n < 300; ++n)
        for (int m : {n, n + 1, 100})
            EXPECT_NE(ImageCacheNames::builtinFileName(n), ImageCacheNames::downloadedFileName(m));
}

TEST(ImageCacheNamesTest, CacheNamesStayInTheirFolder) {
    struct Case {
        std::string url;
        std::string expected;  // empty: only the safety checks
    };
    const Case cases[] = {
        {"https://cdn.test/b/pic.jpg", "https_cdn_test_b_pic_jpg.jpg"},
        {"http://a.b/x.png", "http_a_b_x_png.png"},
        {"https://h/p?x=../", "https_h_p_x____.png"},
        {"https://h/a/b\\c", "https_h_a_b_c.png"},
        {"https://h/..%2f..%2fetc", ""},
        {"../../x", ""},
        {"", ""},
        {std::string(1000, 'a'), ""},
        {"https://h/\xff\xfe\x01.jpg", ""},
    };
    for (const Case& c : cases) {
        const std::string name = ImageCacheNames::cacheName(c.url);
        if (!c.expected.empty()) {
            EXPECT_EQ(name, c.expected) << c.url;
        }
        // This also rules out an empty result, because isPlainFileName refuses "". Even the empty
        // URL must therefore get a usable name.
        EXPECT_TRUE(ImageCacheNames::isPlainFileName(name)) << c.url;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.url;
        EXPECT_EQ(name.find('\\'), std::string::npos) << c.url;
        EXPECT_EQ(name.find(".."), std::string::npos) << c.url;
        // The bound holds for the 1000-character URL too. Cutting alone would give two URLs that
        // share their first 300 characters the same file, so a cut name must still depend on the
        // part that was cut away.
        EXPECT_LE(name.size(), ImageCacheNames::kMaxNameLength + 21) << c.url;
    }
    // Cut names keep different URLs apart.
    EXPECT_NE(ImageCacheNames::cacheName(std::string(300, 'a') + "1.png"),
              ImageCacheNames::cacheName(std::string(300, 'a') + "2.png"));
}

TEST(ImageCacheNamesTest, PlainFileNames) {
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/abs"}) EXPECT_FALSE(ImageCacheNames::isPlainFileName(bad));
    // The length is passed explicitly because a plain literal would end at the zero byte and test
    // only "a". File calls taking C strings would stop there too and open a different file from
    // the one that was checked.
    EXPECT_FALSE(ImageCacheNames::isPlainFileName(std::string("a\0b", 3)));
    EXPECT_TRUE(ImageCacheNames::isPlainFileName("rodudor_avatar_url_100.png"));
}

// Age is judged by the number in the name, with low numbers counting as old. Only names made of
// the prefix, a number and ".png" may be counted or removed.
TEST(ImageCacheNamesTest, PruningKeepsTheNewestNumbersOfOneCacheOnly) {
    const size_t max = ImageCacheNames::kMaxCachedPictures;
    const std::string prefix = ImageCacheNames::kDownloadPrefix;
    // Listed in name order, as a folder listing gives them: 100..(100+max+2).
    std::vector<std::string> folder = {"rodudor_avatar_3.png", "rodudor_avatar_url_x7.png", "rodudor_avatar_url_.png",
                                       "rodudor_avatar_url_5.jpg", "name_rank_new_1.png", "other/"};
    // This adds max + 3 pictures, three over the bound, so exactly 100, 101 and 102 have to go.
    // The built-in avatar, the "x7" name, the name without a number, the .jpg file and the
    // subfolder must neither raise the count nor be listed.
    for (size_t n = 100; n < 100 + max + 3; ++n) folder.push_back(prefix + std::to_string(n) + ".png");
    std::sort(folder.begin(), folder.end());
    EXPECT_EQ(ImageCacheNames::namesToPrune(folder, prefix),
              (std::vector<std::string>{prefix + "100.png", prefix + "101.png", prefix + "102.png"}));
    // Within the bound, or another cache's prefix: nothing goes.
    EXPECT_TRUE(ImageCacheNames::namesToPrune(folder, ImageCacheNames::kRankPrefix).empty());
    folder.resize(folder.size() - 3);
    EXPECT_TRUE(ImageCacheNames::namesToPrune(std::vector<std::string>(folder.begin(), folder.begin() + 10), prefix)
                    .empty());
}

// Value 1 gives "p6", 2 gives "p1", and 0 gives a disabled "p6". An unknown value such as 9 is
// dropped, so {1, 9, 2} yields two entries. With fewer than three values the whole chooser falls
// back to three disabled "p6" entries.
TEST(PaymentRulesTest, ChooserEntriesFromTheChannelList) {
    struct Case {
        std::vector<int> values;
        std::vector<std::string> keys;
        std::vector<bool> enabled;
        bool clear;
    };
    const Case cases[] = {
        {{1, 2, 0}, {"p6", "p1", "p6"}, {true, true, false}, false},
        {{2, 2, 2}, {"p1", "p1", "p1"}, {true, true, true}, false},
        {{1, 9, 2}, {"p6", "p1"}, {true, true}, false},
        {{1, 2}, {"p6", "p6", "p6"}, {false, false, false}, true},
        {{}, {"p6", "p6", "p6"}, {false, false, false}, true},
    };
    for (const Case& c : cases) {
        const PaymentRules::Entries e = PaymentRules::chooserEntries(c.values);
        EXPECT_EQ(e.keys, c.keys);
        EXPECT_EQ(e.enabled, c.enabled);
        // The flag only tells the caller to clear its "p1" setting. The rules themselves hold no
        // state, and the chooser does the clearing when it opens.
        EXPECT_EQ(e.clearPayP, c.clear);
    }
}

TEST(PaymentRulesTest, UrlFillsEncodeEveryValueOnce) {
    // Only the first "%uid%" is filled, so the one after "u2=" stays in the result. "%dm%" becomes
    // 0, and the space in "10 000" becomes "%20".
    EXPECT_EQ(PaymentRules::fillPagePlaceholders("https://p/?u=%uid%&p=%price%&t=%paytype%&d=%dm%&u2=%uid%", 42,
                                                 "10 000", "1"),
              "https://p/?u=42&p=10%20000&t=1&d=0&u2=%uid%");
    // No "%dm%": the others are still filled.
    EXPECT_EQ(PaymentRules::fillPagePlaceholders("https://p/?u=%uid%&p=%price%", 7, "5", "1"), "https://p/?u=7&p=5");
    // Values are encoded as they go in, so "5&x=1" can't add a parameter of its own. The "%uid%"
    // typed into the phone number comes out as "%25uid%25" and isn't filled in a second time.
    EXPECT_EQ(PaymentRules::fillPhoneRequest("https://p/a?u=%uid%&p=%price%&tel=%tel%", 9, "5&x=1", "09 1&a=%uid%"),
              "https://p/a?u=9&p=5%26x%3D1&tel=09%201%26a%3D%25uid%25");
    // A bare "#" would end the query and "12#3" would arrive as "12", hence "%23".
    EXPECT_EQ(PaymentRules::fillOtpRequest("https://p/b?tx=%txid%&otp=%otp%", "t/1?x", "12#3"),
              "https://p/b?tx=t%2F1%3Fx&otp=12%233");
}

// Acceptance needs the string "200"; the number 200 is a refusal. A body that isn't a JSON object
// is an Error without any detail. A txid of the wrong type reads as empty but doesn't undo the
// acceptance.
TEST(PaymentRulesTest, Answers) {
    using K = PaymentRules::Answer::Kind;
    struct Case {
        std::string body;
        K kind;
        std::string txid, detail;
    };
    const Case cases[] = {
        {"", K::Error, "", ""},
        {"not json", K::Error, "", ""},
        {"[1,2]", K::Error, "", ""},
        {R"({"status":"200","txid":"T1","detail":"ok"})", K::Accepted, "T1", "ok"},
        {R"({"status":200,"detail":"num"})", K::Refused, "", "num"},
        {R"({"status":"500","detail":"busy"})", K::Refused, "", "busy"},
        {R"({"status":"200","txid":5})", K::Accepted, "", ""},
    };
    for (const Case& c : cases) {
        const PaymentRules::Answer a = PaymentRules::readAnswer(c.body);
        EXPECT_EQ(a.kind, c.kind) << c.body;
        EXPECT_EQ(a.txid, c.txid) << c.body;
        EXPECT_EQ(a.detail, c.detail) << c.body;
    }
}

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. The
// document dies on return, so the records have to own their strings.
std::vector<BannerRecord> parseText(const std::string& text, std::vector<std::string>* problems = nullptr) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(text, doc)) << text;
    return BannerParser::parse(doc, problems);
}

TEST(BannerParserTest, RecordsAndDefaults) {
    const auto records = parseText(R"([
      {"_id":"x","id":"b1","title":"T","urlImg":"u1","isViewAgain":true,"isOnList":false,"isClose":true,
       "isShowGameView":true,"arrButton":[{"type":"ok","urlBtn":"ub","urlLink":"ul","gameID":8802,"pos":[0.25,0.75,9]}]},
      {"id":"b2","urlImg":"u2","isShowGameView":null,"arrButton":[{"type":"playnow","gameID":null,"pos":[0.5]}]},
      {"id":"b3","isOnList":1,"isShowGameView":"yes","arrButton":[{"pos":"0.5"},{"pos":["a",0.5]}]}
    ])");
    ASSERT_EQ(records.size(), 3u);
    // The first record sets every field to a value different from its default. The third number in
    // its "pos" is ignored.
    const BannerViewData& a = *records[0];
    EXPECT_EQ(a._id, "x");
    EXPECT_EQ(a.id, "b1");
    EXPECT_EQ(a.title, "T");
    EXPECT_EQ(a.urlImg, "u1");
    EXPECT_TRUE(a.isViewAgain && a.isClose && a.isShowGameView);
    EXPECT_FALSE(a.isOnList);
    ASSERT_EQ(a.arrButton.size(), 1u);
    EXPECT_EQ(a.arrButton[0]->type, "ok");
    EXPECT_EQ(a.arrButton[0]->urlBtn, "ub");
    EXPECT_EQ(a.arrButton[0]->urlLink, "ul");
    EXPECT_EQ(a.arrButton[0]->gameID, 8802);
    EXPECT_FLOAT_EQ(a.arrButton[0]->posX, 0.25f);
    EXPECT_FLOAT_EQ(a.arrButton[0]->posY, 0.75f);
    // A null flag reads as false and a null gameID as 0. One number in "pos" fills posX and leaves
    // posY at 0.
    const BannerViewData& b = *records[1];
    EXPECT_FALSE(b.isShowGameView);
    EXPECT_EQ(b.arrButton[0]->gameID, 0);
    EXPECT_FLOAT_EQ(b.arrButton[0]->posX, 0.5f);
    EXPECT_FLOAT_EQ(b.arrButton[0]->posY, 0.f);
    // Only JSON true counts; a mistyped "pos" leaves 0.
    const BannerViewData& c = *records[2];
    EXPECT_FALSE(c.isOnList);
    EXPECT_FALSE(c.isShowGameView);
    // A button with an unusable "pos" is still kept. The two coordinates are read separately, so
    // ["a",0.5] loses x but keeps y.
    ASSERT_EQ(c.arrButton.size(), 2u);
    EXPECT_FLOAT_EQ(c.arrButton[0]->posX, 0.f);
    EXPECT_FLOAT_EQ(c.arrButton[1]->posX, 0.f);
    EXPECT_FLOAT_EQ(c.arrButton[1]->posY, 0.5f);
    // None of the three qualifies: the first says false, the second leaves the field out, and the
    // third has 1 instead of true.
    EXPECT_FALSE(BannerParser::hasListEntry(records));
}

TEST(BannerParserTest, WrongShapesAreSkippedAndNamed) {
    std::vector<std::string> problems;
    auto records = parseText(R"([1, "x", null, {"id":"ok","isOnList":true,"arrButton":[3,{"type":"ok"}]}, []])",
                             &problems);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->id, "ok");
    EXPECT_EQ(records[0]->arrButton.size(), 1u);
    EXPECT_TRUE(BannerParser::hasListEntry(records));
    // Four entries that aren't objects (1, "x", null and []) and one such button (3) make five.
    // The bad button costs only itself, not the banner around it.
    EXPECT_EQ(problems.size(), 5u);
    problems.clear();
    // All four texts are valid JSON but not an array, so each yields no records and adds one
    // problem to the shared list.
    for (const char* text : {R"({"id":1})", "3", "null", R"("banner")"}) {
        EXPECT_TRUE(parseText(text, &problems).empty()) << text;
    }
    EXPECT_EQ(problems.size(), 4u);
    // Huge numbers stay inside the float range.
    records = parseText(R"([{"arrButton":[{"pos":[1e300,-1e300]}]}])");
    // 1e300 is far above the largest float, about 3.4e38, so it has to be limited before it is
    // narrowed.
    EXPECT_TRUE(std::isfinite(records[0]->arrButton[0]->posX));
    EXPECT_TRUE(std::isfinite(records[0]->arrButton[0]->posY));
}

TEST(BannerLayoutTest, Scales) {
    struct Case {
        float w, h, scale;
    };
    // The rows fit one rule: a picture smaller than 937 by 652 keeps scale 1, and otherwise the
    // smaller ratio less 0.1 is used. So 1874x1304 gives 0.5 - 0.1 = 0.4, and a width of exactly
    // 937 gives 0.9. At 9370 the result would be 0, so 0.05 is the floor. A size of 0 must not
    // lead to a division.
    const Case cases[] = {{1874, 1304, 0.4f}, {500, 300, 1.f}, {937, 100, 0.9f}, {100, 652, 0.9f},
                          {20000, 300, 0.05f}, {9370, 300, 0.05f}, {1e9f, 1e9f, 0.05f}, {0, 0, 1.f}};
    for (const Case& c : cases) EXPECT_NEAR(BannerLayout::scaleFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
}

TEST(BannerLayoutTest, DotsSwipesAndWraps) {
    const float bar = 600.f, dot = 20.f;
    // Dots are spread evenly around the middle of the bar, one and a half dot widths apart. With a
    // bar of 600 and dots of 20, three sit at 270, 300 and 330, and two at 285 and 315.
    EXPECT_FLOAT_EQ(BannerLayout::dotX(0, 3, bar, dot) - bar / 2, -1.5f * dot);
    EXPECT_FLOAT_EQ(BannerLayout::dotX(1, 3, bar, dot) - bar / 2, 0.f);
    EXPECT_FLOAT_EQ(BannerLayout::dotX(2, 3, bar, dot) - bar / 2, 1.5f * dot);
    EXPECT_FLOAT_EQ(BannerLayout::dotX(0, 2, bar, dot) - bar / 2, -0.75f * dot);
    EXPECT_FLOAT_EQ(BannerLayout::dotX(1, 2, bar, dot) - bar / 2, 0.75f * dot);
    // The bar is at least 937 divided by the number of entries, here 468.5 for two, and wider if
    // the given width is larger. A count of 0 must not divide and gives the full 937.
    EXPECT_FLOAT_EQ(BannerLayout::barWidth(300, 2), 468.5f);
    EXPECT_FLOAT_EQ(BannerLayout::barWidth(900, 2), 900.f);
    EXPECT_FLOAT_EQ(BannerLayout::barWidth(0, 0), 937.f);
    // A swipe has to be longer than 50 to count, so exactly 50 does nothing. Moving left steps
    // forward and moving right steps back.
    const std::pair<float, int> swipes[] = {{-50, 0}, {50, 0}, {-51, 1}, {51, -1}, {0, 0}};
    for (const auto& [dx, step] : swipes) EXPECT_EQ(BannerLayout::swipeStep(dx), step) << dx;
    // Stepping back from 0 needs care, since -1 % 3 is -1 in C++. With no entries there is no
    // valid index, and -1 says so.
    EXPECT_EQ(BannerLayout::wrapIndex(0, -1, 3), 2);
    EXPECT_EQ(BannerLayout::wrapIndex(2, 1, 3), 0);
    EXPECT_EQ(BannerLayout::wrapIndex(0, 1, 0), -1);
}

TEST(BannerLayoutTest, OpenableLinksAndActions) {
    // Schemes are compared without case, and a web link needs "://" with something after it, so
    // "https:" and "http:/x" fail. The same table serves the web view check below, where the one
    // market link has to turn into a refusal.
    const std::pair<const char*, bool> links[] = {
        {"https://shop.test/a", true}, {"http://x.test", true},   {"HTTPS://x.test", true},
        {"market://details?id=a", true}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false}, {"", false}, {"https:", false}, {"//x.test", false},
        {"http:/x", false}, {"data:text/html,x", false}};
    for (const auto& [url, ok] : links) EXPECT_EQ(LinkRule::allows(LinkRule::Target::Opener, url), ok) << url;
    // The in-app web view takes web links only.
    for (const auto& [url, ok] : links)
        EXPECT_EQ(LinkRule::allows(LinkRule::Target::WebView, url), ok && std::string(url).rfind("market:", 0) != 0) << url;
    // Button 1 closes the banner, 2 and 3 count as a click, and a number outside these gives an
    // empty action.
    EXPECT_EQ(BannerLayout::popupAction(1), "close");
    EXPECT_EQ(BannerLayout::popupAction(2), "click");
    EXPECT_EQ(BannerLayout::popupAction(3), "click");
    EXPECT_EQ(BannerLayout::popupAction(4), "");
}

}  // namespace
