// Money, number, text and time texts: tables of cases, the float rounding
// cases among them, UTF-8 cuts and 64-bit extremes.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <clocale>
#include <ctime>
#include <string>
#include <vector>

#include "support/Peers.h"
#include "support/TempDir.h"
#include "platform/StringUtil.h"

namespace {

// Three-byte Rodudor letters (U+1000..U+1003).
const std::string kKa = "\xE1\x80\x80";
const std::string kKha = "\xE1\x80\x81";
const std::string kGa = "\xE1\x80\x82";
const std::string kGha = "\xE1\x80\x83";

// True when text is well-formed UTF-8 (no sequence cut short or split).
bool wellFormed(const std::string& text) {
    // Steps from lead byte to lead byte. For 0xE1 0x80 0x80 the lead gives length 3, the two bytes
    // after it are checked, and i moves on by 3.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte from 0x80 to 0xBF can only continue a sequence, so as a lead it gets length 0 and
        // is refused below.
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // The zero test also keeps the loop moving, since a length of 0 would leave i where it is.
        // The size test must precede the inner loop, which reads up to length - 1 bytes ahead.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            // Continuation bytes have the top bits 10: 0x80 & 0xC0 is 0x80, while the letter 'a',
            // 0x61, gives 0x40 and fails.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(StringUtilMoney, ExactAndShortForms) {
    struct Case {
        long long amount;
        const char* exact;
        const char* shortForm;
    };
    // The short form rounds up to two decimals: 1001 is 1.001 thousand and becomes 1.01K, 12345
    // becomes 12.35K. The unit is chosen before rounding, so 999999 stays in thousands as 1000K
    // and does not become 1M. At most six significant digits are printed, so a million billions
    // reads 1e+06B. LLONG_MIN is listed because it has no positive counterpart to negate into.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1K"},
        {1001, "1,001", "1.01K"},
        {1099, "1,099", "1.1K"},
        {1100, "1,100", "1.1K"},  // narrowed to float the product is exactly 110
        {1999, "1,999", "2K"},
        {12345, "12,345", "12.35K"},
        {999999, "999,999", "1000K"},
        {1234567, "1,234,567", "1.24M"},
        {100000001, "100,000,001", "100M"},  // the float product rounds to 10,000 first
        {999999999, "999,999,999", "1000M"},
        {1000000000, "1,000,000,000", "1B"},
        {123456789012LL, "123,456,789,012", "123.46B"},
        {-2500, "-2,500", "-2.5K"},
        {-1, "-1", "-1"},
        {-999, "-999", "-999"},
        {-1000, "-1,000", "-1K"},
        {100000, "100,000", "100K"},
        {1000000000000000LL, "1,000,000,000,000,000", "1e+06B"},
        {LLONG_MAX, "9,223,372,036,854,775,807", "9.22337e+09B"},
        {LLONG_MIN, "-9,223,372,036,854,775,808", "-9.22337e+09B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::formatNumber(c.amount, 3), c.exact) << c.amount;
        EXPECT_EQ(StringUtil::formatMoneyNumber(static_cast<double>(c.amount)), c.shortForm) << c.amount;
    }
    EXPECT_EQ(StringUtil::formatNumber(1234567, 0), "1,234,567");  // the group argument changes nothing
    EXPECT_EQ(StringUtil::formatNumber(1234567), "1,234,567");
    // Rounding up lifts even a tiny positive amount to the smallest step, 0.01, and not down to 0.
    EXPECT_EQ(StringUtil::formatMoneyNumber(0.001), "0.01");
    EXPECT_EQ(StringUtil::formatMoneyNumber(-0.0), "0");
    EXPECT_EQ(StringUtil::formatMoneyNumber(NAN), "0");
    EXPECT_EQ(StringUtil::formatMoneyNumber(1e300), "1e+291B");  // beyond float range still rounds
}

TEST(StringUtilMoney, NewMoneyForm) {
    struct Case {
        double amount;
        const char* text;
    };
    // Amounts from 1,000 up to a million are written whole with commas and lose their fraction:
    // 1000.9 gives 1,000. Larger ones get a unit and three decimals rounded up: 1234567 gives
    // 1.235M. Below 1,000, negatives included, there are no commas, hence -2500, and 999.9999
    // rounds up to 1000 without one.
    const Case cases[] = {
        {0.5, "0.5"},          {999, "999"},         {12345, "12,345"},     {134221, "134,221"},
        {999999, "999,999"},   {1000000, "1M"},      {1234567, "1.235M"},   {2500000, "2.5M"},
        {1234567890, "1.235B"}, {0, "0"},             {-2500, "-2500"},      {1000.9, "1,000"},
        {0.0001, "0.001"},     {999.9999, "1000"},   {1000000001, "1B"},    {NAN, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::formatNewMoneyNumber(c.amount), c.text) << c.amount;
}

TEST(StringUtilConversions, NumbersToText) {
    EXPECT_EQ(StringUtil::intToString(0), "0");
    EXPECT_EQ(StringUtil::intToString(-5), "-5");
    EXPECT_EQ(StringUtil::intToString(123456), "123456");
    EXPECT_EQ(StringUtil::intToString(INT_MAX), "2147483647");
    EXPECT_EQ(StringUtil::intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(StringUtil::longToString(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(StringUtil::longToString(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(StringUtil::longToString(-42), "-42");
    EXPECT_EQ(StringUtil::floatToString(1.5f), "1.500000");
    // 0.1f is really about 0.1000000015; six decimals hide the difference.
    EXPECT_EQ(StringUtil::floatToString(0.1f), "0.100000");
    EXPECT_EQ(StringUtil::floatToString(-2.25f), "-2.250000");
    EXPECT_EQ(StringUtil::floatToString(1e10f), "10000000000.000000");
    // The longest case: 39 digits, a point and six decimals make 46 characters, so a buffer sized
    // for everyday numbers would not hold it.
    EXPECT_EQ(StringUtil::floatToString(FLT_MAX), "340282346638528859811704183484516925440.000000");
}

TEST(StringUtilConversions, TextToNumbers) {
    struct Case {
        const char* text;
        long long asLong;
        int asInt;
    };
    // Reading skips leading white space, takes one sign and then decimal digits, and stops at the
    // first other character. So "0x1A" gives 0 at the x, and "- 5" gives 0 because no digit
    // follows the sign directly. Each result saturates at the limits of its own type: 99999999999
    // fits a long long but becomes INT_MAX as an int.
    const Case cases[] = {
        {"42", 42, 42},
        {"  42abc", 42, 42},
        {"\t\n\v\f\r 7", 7, 7},
        {"-17", -17, -17},
        {"+5", 5, 5},
        {"12 34", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"- 5", 0, 0},
        {"0x1A", 0, 0},
        {"2147483647", 2147483647LL, INT_MAX},
        {"-2147483648", -2147483648LL, INT_MIN},
        {"99999999999", 99999999999LL, INT_MAX},  // out of int range saturates
        {"-99999999999", -99999999999LL, INT_MIN},
        {"9223372036854775807", LLONG_MAX, INT_MAX},
        {"-9223372036854775808", LLONG_MIN, INT_MIN},
        {"9223372036854775808", LLONG_MAX, INT_MAX},
        {"-9223372036854775809", LLONG_MIN, INT_MIN},
        {"123456789012345678901234567890", LLONG_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::stringToLongLong(c.text), c.asLong) << c.text;
        EXPECT_EQ(StringUtil::stringtoLong(c.text), c.asLong) << c.text;
        EXPECT_EQ(StringUtil::stringToInt(c.text), c.asInt) << c.text;
    }
    // The explicit length 5 keeps the NUL and the digits after it in the string, and reading must
    // stop at the NUL. The literal is in two parts because "\034" would be read as a single octal
    // escape.
    EXPECT_EQ(StringUtil::stringToInt(std::string("12\0" "34", 5)), 12);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble("3.5"), 3.5);
    // The exponent counts, -2.5 times 1000, and the x after it ends the number.
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble(" -2.5e3x"), -2500.0);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble(""), 0.0);
    // 1e400 is beyond the largest double, about 1.8e308, and reads as infinity instead of a capped
    // value.
    EXPECT_TRUE(std::isinf(StringUtil::stringToDouble("1e400")));
}

// Makes a comma-decimal locale the process's LC_NUMERIC for the scope: an
// installed one, or else one compiled with localedef into a temporary folder
// (no root needed). active() is false when neither works on this host.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        // A null name only asks for the current locale. The answer is copied because a later
        // setlocale call may overwrite the string it points to.
        _saved = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (use(name)) return;
        const std::string command = "localedef -i de_DE -f UTF-8 " + _dir.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        const char* old = std::getenv("LOCPATH");
        // Copied before setenv, which may invalidate the pointer from getenv. The flag below keeps
        // an unset variable apart from an empty one, so that the destructor can restore either
        // state.
        _oldLocPath = old != nullptr ? old : "";
        _hadLocPath = old != nullptr;
        ::setenv("LOCPATH", _dir.path().c_str(), 1);
        // The same name that failed above can now be found through LOCPATH. The result is not
        // needed here, as use() also sets _active.
        use("de_DE.UTF-8");
    }
    ~CommaDecimalLocale() {
        // Runs before the members are destroyed, so the old locale is back before _dir goes.
        std::setlocale(LC_NUMERIC, _saved.c_str());
        if (_hadLocPath)
            ::setenv("LOCPATH", _oldLocPath.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    bool active() const { return _active; }

private:
    bool use(const char* name) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr) return false;
        // With a point-decimal locale strtod stops at the comma and returns 0. A locale that can
        // be set but does not use a comma is thus turned down, and the next line puts the saved
        // one back.
        _active = std::strtod("0,5", nullptr) == 0.5;  // it really reads a comma
        if (!_active) std::setlocale(LC_NUMERIC, _saved.c_str());
        return _active;
    }
    testsupport::TempDir _dir;
    std::string _saved;
    std::string _oldLocPath;
    bool _hadLocPath = false;
    bool _active = false;
};

TEST(StringUtilNumbers, DoublesAreReadTheSameWhateverTheLocale) {
    // Has to live until the end of the test: its destructor puts the old locale back.
    CommaDecimalLocale comma;
    if (!comma.active())
        VEVI_PEER_MISSING("no comma-decimal locale can be had (localedef and the Debian locales package)");
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble("3.5"), 3.5);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble(" -2.5e3x"), -2500.0);
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble("0.001"), 0.001);
    // Under this locale plain strtod would read "3,5" as 3.5, so 3.0 shows that the locale plays
    // no part.
    EXPECT_DOUBLE_EQ(StringUtil::stringToDouble("3,5"), 3.0);  // a comma ends the number
    EXPECT_TRUE(std::isinf(StringUtil::stringToDouble("1e400")));
}

TEST(StringUtilText, TrimReplaceAndCase) {
    // The second argument is a set of characters, not a piece of text: any mix of these four is
    // removed from the ends, in any order, and an empty set removes nothing.
    const std::string ws = " \t\r\n";
    EXPECT_EQ(StringUtil::trim("  abc \r\n", ws), "abc");
    EXPECT_EQ(StringUtil::trim("  a b  ", ws), "a b");
    EXPECT_EQ(StringUtil::trim(" \r\n \t\n", ws), "");
    EXPECT_EQ(StringUtil::trim("", ws), "");
    EXPECT_EQ(StringUtil::trim("xxaxx", "x"), "a");
    EXPECT_EQ(StringUtil::trim(" abc ", ""), " abc ");
    EXPECT_EQ(StringUtil::trim("\n" + kKa + " "), kKa);
    EXPECT_EQ(StringUtil::trim_right("  abc  ", " "), "  abc");
    EXPECT_EQ(StringUtil::trim_left("  abc  ", " "), "abc  ");

    EXPECT_EQ(StringUtil::upperStr("abc xyz XYZ 123 {}~`"), "ABC XYZ XYZ 123 {}~`");
    EXPECT_EQ(StringUtil::upperStr(kKa + kKha + "a"), kKa + kKha + "A");
    // In Latin-1, 0xE0 is a small letter with the capital 0xC0. In UTF-8 such bytes are parts of
    // longer sequences, and changing them would damage the letter.
    EXPECT_EQ(StringUtil::upperStr("\xE0\xE9\xFE\xFF"), "\xE0\xE9\xFE\xFF");  // high bytes stay as they are

    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* first;
        const char* all;
    };
    // "aaaa" with "aa" to "a" has two matches that do not overlap, so replacing all gives "aa";
    // the new pair is not matched again.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b-c", "a+b+c"},
        {"abc", "x", "y", "abc", "abc"},
        {"abc", "", "y", "abc", "abc"},  // an empty pattern changes nothing
        {"aaa", "a", "aa", "aaaa", "aaaaaa"},  // inserted text is not searched again
        {"aaaa", "aa", "a", "aaa", "aa"},
        {"abcb", "b", "", "acb", "ac"},
        {"%userid%/a.png?%userid%", "%userid%", "42", "42/a.png?%userid%", "42/a.png?42"},
        {"", "a", "b", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::replace(c.text, c.from, c.to), c.first) << c.text << " " << c.from;
        EXPECT_EQ(StringUtil::replaceAll(c.text, c.from, c.to), c.all) << c.text << " " << c.from;
    }
}

TEST(StringUtilCut, CutStringCountsBytesAndKeepsCodePoints) {
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    // A text longer than the limit keeps limit - 2 bytes, moved back to the start of a code point,
    // and gets three dots. It can so end one byte over the limit: 13 bytes at limit 8 give 6 + 3 =
    // 9. Limits 0 to 2 keep nothing, and a negative limit never cuts.
    const std::vector<Case> cases = {
        {"abcdefghijklm", 8, "abcdef..."},  // 13 bytes: 6 kept, 9 in all
        {"abcdefgh", 8, "abcdefgh"},
        {"abcdefghi", 8, "abcdef..."},
        {"abc", 14, "abc"},
        {"abcdefghijklm", -1, "abcdefghijklm"},
        {"abcd", 3, "a..."},
        {"abcd", 2, "..."},
        {"abcd", 0, "..."},
        {"", 0, ""},
        {kKa + kKha + kGa, 8, kKa + kKha + "..."},  // the cut falls on a boundary already
        {"a" + kKa + kKha + kGa, 8, "a" + kKa + "..."},  // 6 bytes would split the second letter
        {"ab" + kKa + kKha, 6, "ab..."},
        {kKa + kKha + kGa + kGha, 20, kKa + kKha + kGa + kGha},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 7, "\xF0\x9F\x98\x80..."},  // two 4-byte emoji
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 5, "..."},  // 3 bytes would split the first
        {std::string(10, '\x80'), 8, std::string(6, '\x80') + "..."},  // stray bytes cut where asked
    };
    for (const auto& c : cases) {
        const std::string cut = StringUtil::cutString(c.text, c.limit);
        EXPECT_EQ(cut, c.expected) << c.text << " limit " << c.limit;
        // The case of stray bytes is malformed from the start, so only its exact result is
        // compared.
        if (wellFormed(c.text)) {
            EXPECT_TRUE(wellFormed(cut)) << cut;
        }
    }
}

TEST(StringUtilCut, CodePointBoundaries) {
    const std::string text = "a" + kKa + "\xC3\xA9" + "\x80" + "z";  // a, 3-byte, 2-byte, stray, z
    // The letters start at bytes 0, 1, 4 and 7, with the stray byte at 6. Positions 2 and 3 fall
    // inside the three-byte letter and go back to 1, and 5 goes back to 4. The stray byte has no
    // lead to go back to and stays at 6. Position 9 is past the end and gives the size, 8.
    const size_t expected[] = {0, 1, 1, 1, 4, 4, 6, 7, 8, 8};
    for (size_t pos = 0; pos < sizeof expected / sizeof expected[0]; ++pos) {
        EXPECT_EQ(StringUtil::codePointBoundary(text, pos), expected[pos]) << pos;
    }
    EXPECT_EQ(StringUtil::codePointBoundary(text, 1000), text.size());
    EXPECT_EQ(StringUtil::codePointCount(text), 4u);  // the stray byte counts for none
    EXPECT_EQ(StringUtil::codePointCount(""), 0u);
}

TEST(StringUtilCut, CutLabelToWidth) {
    // The engine label's metric at font size 20: 12 units per code point.
    std::vector<std::string> measured;
    const StringUtil::TextWidthFn widthOf = [&measured](const std::string& text) {
        measured.push_back(text);
        return StringUtil::labelTextWidth(text, 20.0f);
    };
    struct Case {
        std::string text;
        float width;
        float visibleWidth;
        std::string expected;
    };
    // The allowed width is width * 1280 / visibleWidth. "abcdefghij" measures 120 and loses two
    // bytes at a time: 96, 72, then 48, which fits in 60, so "abcd" is left. At 2560 the allowance
    // is 30 and "ab" remains; at 640 it is 120 and the text just fits. The two dots come on top
    // and are not counted in the width.
    const std::vector<Case> cases = {
        {"abcd", 100, 1280, "abcd"},  // fits: untouched, nothing appended
        {"abcdefghij", 60, 1280, "abcd.."},
        {"abcdefghij", 60, 2560, "ab.."},  // a wider screen shrinks the allowance
        {"abcdefghij", 60, 640, "abcdefghij"},
        {kKa + kKha + kGa + kGha, 30, 1280, kKa + kKha + ".."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 30, 1280, "\xC3\xA9\xC3\xA9.."},
        {"abc", 0, 1280, "a.."},  // never fits: ends once under two bytes
        {"ab", 0, 1280, ".."},
        {"\xF0\x9F\x98\x80", 0, 1280, ".."},
        {"", 0, 1280, ""},
        {"abcdef", 30, 0, "ab.."},  // no visible width: the design width is assumed
    };
    for (const auto& c : cases) {
        // Cleared for each case, since the checks below compare the whole list of measured texts.
        measured.clear();
        EXPECT_EQ(StringUtil::cutLabel(c.text, c.width, c.visibleWidth, widthOf), c.expected) << c.text;
        for (const auto& m : measured) EXPECT_TRUE(wellFormed(m)) << m;
        // A text that fits is measured once, as it is (a label holding it is
        // not laid out again).
        if (c.expected == c.text && c.text.size() >= 2) {
            EXPECT_EQ(measured, std::vector<std::string>{c.text}) << c.text;
        }
    }
    // Always wider than allowed: still ends.
    const auto huge = [](const std::string&) { return 1e30f; };
    EXPECT_EQ(StringUtil::cutLabel(std::string(1001, 'x'), 10, 1280, huge), "x..");
    // A comparison with NaN is false, so the text never counts as too wide and stays whole.
    EXPECT_EQ(StringUtil::cutLabel("abcdef", NAN, 1280, huge), "abcdef");
    // Calling an empty std::function would throw; without a measure the text comes back unchanged.
    EXPECT_EQ(StringUtil::cutLabel("abcdef", 10, 1280, StringUtil::TextWidthFn()), "abcdef");
    // Three code points at 6 units each make 18, and the third argument doubles that.
    EXPECT_FLOAT_EQ(StringUtil::labelTextWidth(kKa + "ab", 10.0f, 2.0f), 36.0f);
}

TEST(StringUtilCut, CutLabelMeasuresALongTextAFewTimesAndCutsAsOneCutAtATimeWould) {
    // The cut one pass at a time, measuring after each.
    const auto stepwise = [](std::string text, float allowed, const StringUtil::TextWidthFn& widthOf) {
        bool cut = false;
        while (text.size() >= 2 && widthOf(text) > allowed) {
            // Goes back at least two bytes each pass, so the loop ends even when the width never
            // fits.
            text.resize(StringUtil::codePointBoundary(text, text.size() - 2));
            // The flag is needed because a text cut down to nothing must still get its dots, while
            // an empty input must not.
            cut = true;
        }
        return cut ? text + ".." : text;
    };
    int measured = 0;
    const StringUtil::TextWidthFn widthOf = [&measured](const std::string& text) {
        ++measured;
        return StringUtil::labelTextWidth(text, 20.0f);
    };
    const std::string pieces[] = {"a", "\xC3\xA9", "\xE1\x80\x80", "\xF0\x9F\x98\x80", "\x80", "\n"};
    std::string text;
    for (int i = 0; i < 60; ++i) {
        // i * 7 % 6 equals i % 6, so the pieces come in turn: lengths one to four, a stray byte
        // and a line break. Each prefix of the growing text is compared at all six widths.
        text += pieces[(i * 7) % 6];
        for (float width : {0.f, 11.f, 12.f, 50.f, 100.f, 1000.f})
            EXPECT_EQ(StringUtil::cutLabel(text, width, 1280, widthOf), stepwise(text, width, widthOf)) << i << " " << width;
    }
    // A name of thousands of bytes is not laid out again after every cut.
    measured = 0;
    EXPECT_EQ(StringUtil::cutLabel(std::string(9001, 'n'), 60, 1280, widthOf), "nnnnn..");
    // One cut at a time would take about 4,500 measurements, (9001 - 5) / 2 cuts. Halving the
    // range of possible cuts needs about 13, so 16 leaves a little room.
    EXPECT_LE(measured, 16);
}

class StringUtilTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // Kept as a string of its own, because useZone() below changes the variable and the
        // pointer may not survive that.
        if (hadTz_) savedTz_ = tz;
        useZone("UTC0");
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        // Makes the C library read TZ again; without it the zone of the last test could stay in
        // force.
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

TEST_F(StringUtilTime, ServerTimestampToLocalTime) {
    struct Case {
        const char* timestamp;
        const char* expected;
    };
    // 1700000000 seconds is 22:13:20 on 14 November 2023 in UTC. Hours and minutes have two
    // digits, day and month no padding. Milliseconds are cut towards zero, so -999 gives second 0
    // while -1000 gives -1, the last minute of 1969. A text without a usable number gives the
    // epoch.
    const Case cases[] = {
        {"/Date(1700000000000+0700)/", "22:13 14/11"},
        {"/Date(1700000000999)/", "22:13 14/11"},  // milliseconds truncate
        {"(1700000000000-0700)", "22:13 14/11"},    // the offset plays no part
        {"1704445500000", "09:05 5/1"},              // no parentheses: from the first byte
        {"(1704445500000", "09:05 5/1"},             // no ")": to the end
        {"x)(1700000000000)", "22:13 14/11"},
        {"/Date(abc)/", "00:00 1/1"},
        {"", "00:00 1/1"},
        {"(+1700000000000)", "00:00 1/1"},
        {"(-1000)", "23:59 31/12"},
        {"(-999)", "00:00 1/1"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::getTimeFootballLive(c.timestamp), c.expected) << c.timestamp;
    // Divided by 1000 this is a year of about 292 million, which still fits the int year of struct
    // tm, so there is a text to return.
    EXPECT_FALSE(StringUtil::getTimeFootballLive("(9223372036854775807)").empty());
}

TEST_F(StringUtilTime, FollowsTheLocalZone) {
    // POSIX zone strings count westward, so the minus sign means ahead of UTC. 22:13 plus 6:30
    // passes midnight and gives 04:43 on the 15th.
    useZone("MMT-6:30");  // UTC+06:30
    EXPECT_EQ(StringUtil::getTimeFootballLive("/Date(1700000000000+0700)/"), "04:43 15/11");
    EXPECT_EQ(StringUtil::formatLocalHourMinuteDayMonth(0), "06:30 1/1");
    useZone("UTC0");
    EXPECT_EQ(StringUtil::formatLocalHourMinuteDayMonth(1704445500), "09:05 5/1");
    EXPECT_EQ(StringUtil::formatLocalHourMinuteDayMonth(LLONG_MAX), "");  // year out of range
    EXPECT_EQ(StringUtil::formatLocalHourMinuteDayMonth(LLONG_MIN), "");
}

}  // namespace
