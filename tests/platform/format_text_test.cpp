// The formatter for downloaded texts: only the expected placeholders are
// filled; everything else stays as written.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/StringUtil.h"

namespace {

TEST(FormatText, PreformattedArguments) {
    struct Case {
        std::string pattern;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Hello %s!", {"Ann"}, "Hello Ann!"},
        {"%d chips", {"1,000"}, "1,000 chips"},
        {"%i/%u", {"1", "2"}, "1/2"},
        {"%ld %lld %li %lli %lu %llu", {"1", "2", "3", "4", "5", "6"}, "1 2 3 4 5 6"},
        {"%f%%", {"12.5"}, "12.5%"},  // inserted as it stands
        {"[%5s]", {"ab"}, "[   ab]"},
        {"[%-5s]", {"ab"}, "[ab   ]"},
        {"[%05d]", {"42"}, "[   42]"},  // a text is never zero-padded
        {"[%2s]", {"abcd"}, "[abcd]"},
        {"[%.2s]", {"abcdef"}, "[ab]"},
        {"[%.4s]", {"\xE1\x80\x80\xE1\x80\x81"}, "[\xE1\x80\x80]"},  // precision cuts on a boundary
        {"[%.2d]", {"abcdef"}, "[abcdef]"},
        {"100%%", {}, "100%"},
        {"%%s", {"a"}, "%s"},
        {"%x %s", {"a"}, "%x a"},  // unknown: literal, takes no argument
        {"%s and %s", {"a"}, "a and %s"},  // more placeholders than arguments
        {"%s", {}, "%s"},
        {"%5.2f|%-3d", {}, "%5.2f|%-3d"},
        {"50%", {}, "50%"},  // a lone % at the end
        {"%", {"a"}, "%"},
        {"%s", {"a", "b"}, "a"},  // extra arguments are ignored
        {"%s %s", {"%d", "b"}, "%d b"},  // an argument is never read as a pattern
        {"%n%p%c%e%g%o%X%hd%hhd%zd%jd%q", {"a"}, "%n%p%c%e%g%o%X%hd%hhd%zd%jd%q"},
        {"%1$s %*d %.*f %#x %'d", {"a", "b"}, "%1$s %*d %.*f %#x %'d"},
        {"%123d %.123f %llld %lf %ls %5%", {"a"}, "%123d %.123f %llld %lf %ls %5%"},
        {"%s\xE1\x80\x80%s", {"1", "2"}, "1\xE1\x80\x80" "2"},
        {std::string("a\0%s", 4), {"b"}, std::string("a\0b", 3)},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::formatText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatText, TypedArguments) {
    using Arg = StringUtil::FormatArg;
    struct Case {
        std::string pattern;
        std::vector<Arg> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"%d|%i|%u", {42, -42, 7u}, "42|-42|7"},
        {"[%5d][%-5d][%05d][%+d][% d]", {42, 42, -42, 5, 5}, "[   42][42   ][-0042][+5][ 5]"},
        {"%02d:%02d", {9, 5}, "09:05"},
        {"[%.3d][%.0d][%5.3d][%-+4d]", {7, 0, -7, 1}, "[007][][ -007][+1  ]"},
        {"%lld|%lld|%llu", {LLONG_MIN, LLONG_MAX, ULLONG_MAX}, "-9223372036854775808|9223372036854775807|18446744073709551615"},
        {"%ld|%d", {INT_MIN, INT_MAX}, "-2147483648|2147483647"},
        {"%u", {-1}, "-1"},  // keeps its sign rather than wrapping
        {"%d|%d|%d|%d", {2.9, -2.9, NAN, 1e30}, "2|-2|0|18446744073709551615"},
        {"%f|%.2f|%.0f|%.1f", {2.5, 3.14159, 2.5, 0.25}, "2.500000|3.14|2|0.2"},
        {"[%8.3f][%-8.2f][%08.2f][%+.1f][% .1f]", {-1.5, 1.5, -1.5, 1.0, 1.0}, "[  -1.500][1.50    ][-0001.50][+1.0][ 1.0]"},
        {"%f|%.1f", {3, ULLONG_MAX}, "3.000000|18446744073709551616.0"},
        {"%.2f", {1e20}, "100000000000000000000.00"},
        {"[%f][%5f][%05f]", {INFINITY, -INFINITY, NAN}, "[inf][ -inf][  nan]"},
        {"%s|%s|%s|%s", {42, -7LL, 2.5, ULLONG_MAX}, "42|-7|2.5|18446744073709551615"},
        {"%d|%f|%s", {"x", "y", "z"}, "x|y|z"},  // a text goes in as it stands
        {"%s has %d chips (%.1f%%)", {"Ann", 1500, 12.34}, "Ann has 1500 chips (12.3%)"},
        {"%s %d %s", {std::string("a"), 1}, "a 1 %s"},
        {"%x|%d", {1, 2}, "%x|1"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::formatValues(c.pattern, c.args), c.expected) << c.pattern;

    // The widest forms stay bounded: width and precision are two digits at most.
    EXPECT_EQ(StringUtil::formatValues("%99.99f", {1e308}).size(), 309u + 1u + 99u);
    EXPECT_EQ(StringUtil::formatValues("%99d", {1}).size(), 99u);
    EXPECT_EQ(StringUtil::formatValues("%s", {static_cast<const char*>(nullptr)}), "");
}

}  // namespace
