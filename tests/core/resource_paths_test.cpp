// The resource catalogue: every value relative and distinct (the one shared
// font excepted), patterns holding only %d and %s, Spine pairs complete.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "core/ResourcePaths.h"

namespace {

// Checks the resource catalogue as data: how many values there are, which form they have, and
// whether the printf patterns among them produce the expected paths. placeholders() reduces a
// value to its conversion letters and kindOf() sorts it by prefix and ending, so the tests compare
// short strings and counts instead of long lists. The totals are exact, so adding or removing a
// constant means updating the numbers here as well.
std::string placeholders(const std::string& value) {
    std::string out;
    // The letter after '%' is consumed with it, so "%%" yields a single '%', which the
    // well-formedness test then refuses. A '%' at the very end is not collected.
    for (size_t i = 0; i + 1 < value.size(); ++i)
        if (value[i] == '%') out += value[++i];
    return out;
}

TEST(ResourcePaths, ValuesAreRelativeDistinctAndWellFormed) {
    const auto& all = res::catalogue();
    EXPECT_EQ(all.size(), 512u);
    std::map<std::string, int> seen;
    for (const std::string* value : all) {
        ASSERT_FALSE(value->empty());
        EXPECT_NE(value->front(), '/') << *value;
        EXPECT_EQ(value->find(".."), std::string::npos) << *value;
        EXPECT_EQ(value->find('\\'), std::string::npos) << *value;
        for (char p : placeholders(*value)) EXPECT_TRUE(p == 'd' || p == 's') << *value;
        ++seen[*value];
    }
    // One less than the 512 entries, because two constants share the font path. They must still be
    // separate objects, as the address comparison below shows.
    EXPECT_EQ(seen.size(), 511u);
    for (const auto& [value, count] : seen) EXPECT_EQ(count, value == "fonts/Zawgyi_One.ttf" ? 2 : 1) << value;
    EXPECT_NE(&res::FONTS_ZAWGYI_ONE_TTF, &res::FONT_DEFAULT_TTF);
    EXPECT_EQ(res::FONTS_ZAWGYI_ONE_TTF, res::FONT_DEFAULT_TTF);
}

bool endsWith(const std::string& v, const char* tail) {
    const std::string t(tail);
    // The size test comes first because the subtraction is unsigned and would wrap for a value
    // shorter than the tail.
    return v.size() >= t.size() && v.compare(v.size() - t.size(), t.size(), t) == 0;
}

// The kind of a constant follows from the form of its value.
std::string kindOf(const std::string& v) {
    const bool bare = v.find('/') == std::string::npos;
    // The order of the tests matters: slot patterns are taken out before the endings are looked
    // at, and config/ before .json, which would otherwise count as spine.
    if (endsWith(v, "/") || v.rfind("%d/", 0) == 0) return "slot";
    if (bare && v.find('.') == std::string::npos) return "key";
    if (bare) return v.rfind("card_", 0) == 0 ? "frame" : "slot";
    if (v.rfind("config/", 0) == 0) return "text table";
    if (endsWith(v, ".ttf")) return "ttf";
    if (endsWith(v, ".fnt")) return "fnt";
    if (endsWith(v, ".plist")) return v.rfind("particles/", 0) == 0 ? "particle" : "sprite sheet";
    if (endsWith(v, ".json") || endsWith(v, ".atlas")) return "spine";
    if (endsWith(v, ".mp3")) return "sound";
    if (endsWith(v, ".png") || endsWith(v, ".jpg")) return "picture";
    return "other";
}

TEST(ResourcePaths, ConstantsPerKind) {
    std::map<std::string, int> counts;
    for (const std::string* v : res::catalogue()) ++counts[kindOf(*v)];
    // The counts add up to 512, the size of the catalogue. "other" is not listed, so a value that
    // fits no kind fails the comparison.
    const std::map<std::string, int> expected = {
        {"key", 5},   {"text table", 2}, {"ttf", 3},    {"fnt", 8},      {"sprite sheet", 3},  {"particle", 1},
        {"frame", 8}, {"slot", 33},      {"spine", 94}, {"sound", 42},   {"picture", 313},
    };
    EXPECT_EQ(counts, expected);
}

TEST(ResourcePaths, EverySkeletonHasItsAtlas) {
    std::set<std::string> values;
    for (const std::string* v : res::catalogue()) values.insert(*v);
    int pairs = 0;
    for (const std::string& v : values) {
        // Text tables under config/ are also .json but have no atlas, so they are skipped.
        if (v.size() < 5 || v.compare(v.size() - 5, 5, ".json") != 0 || v.rfind("config/", 0) == 0) continue;
        EXPECT_EQ(values.count(v.substr(0, v.size() - 5) + ".atlas"), 1u) << v;
        ++pairs;
    }
    EXPECT_EQ(pairs, 48);  // 47 skeletons and the slot machine's symbol pattern
}

// snprintf takes its arguments by position and cannot check them against a pattern read at run
// time, so a swapped %s and %d would make it read a number as a pointer.
TEST(ResourcePaths, PatternsTakeTheirPlaceholdersInOrder) {
    struct Case {
        const std::string* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {&res::IMG_LOGO_TEXT_S_D_PNG, "s" "d"},
        {&res::IMG_CARD_CARD_VEVI_D_S_PNG, "ds"},
        {&res::FRAME_CARD_D_S_PNG, "ds"},
        {&res::ANIMATION_EMOTICON_D_SKELETON_JSON, "d"},
        {&res::ANIMATION_NEMNHAU_S_JSON, "s"},
    };
    for (const Case& c : cases) EXPECT_EQ(placeholders(*c.pattern), c.expected) << *c.pattern;

    char text[128];
    std::snprintf(text, sizeof text, res::IMG_LOGO_TEXT_S_D_PNG.c_str(), "en", 1001);
    EXPECT_STREQ(text, "img/logo/text/en_1001.png");
}

TEST(ResourcePaths, SlotFolderJoinsThenFormatsAgain) {
    char folder[128];
    std::snprintf(folder, sizeof folder, res::IMG_GAME_SLOT_D_DIR.c_str(), 8818);
    // The first pass has already replaced the folder's %d with 8818, so the joined string has one
    // placeholder left, for the symbol number 3.
    const std::string joined = std::string(folder) + res::SLOT_D_PNG;
    char path[128];
    std::snprintf(path, sizeof path, joined.c_str(), 3);
    EXPECT_STREQ(path, "img/game/slot/8818/3.png");
}

TEST(ResourcePaths, ValuesKeepTheirLetterCase) {
    EXPECT_EQ(res::IMG_GAME_BOHN_BGBETCHIP_PNG, "img/game/bohn/bgBetChip.png");
    EXPECT_EQ(res::ANIMATION_DAILY_ANIM_LOGIN_JSON, "animation/daily/Anim_Login.json");
    EXPECT_EQ(res::KEY_LANGUAGE_EN, "language_en");
    EXPECT_EQ(res::KEY_PASS_PLAY_NOW_RODUDOR, "PASS_PLAY_NOW_RODUDOR");
}

}  // namespace
