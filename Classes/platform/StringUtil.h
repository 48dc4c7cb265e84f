// Number, money, time and text helpers behind every text the player sees.
// Stateless: static functions only. Texts are byte strings holding UTF-8;
// lengths and limits count bytes, and every cut lands on a code-point
// boundary.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class StringUtil {
public:
    // --- money and numbers ------------------------------------------------
    // Exact amount with "," between groups of three digits, "-" in front of a
    // negative one. The second argument is accepted for old call sites and
    // changes nothing.
    static std::string formatNumber(long long amount, int group = 3);
    // Short amount: scaled to "K", "M" or "B", rounded up to two decimals in
    // single precision, printed by %g.
    static std::string formatMoneyNumber(double amount);
    // From a million up: up to three decimals (rounded up) with "M" or "B";
    // from 1,000: the exact form of the whole part; below: the value itself.
    static std::string formatNewMoneyNumber(double amount);

    static std::string intToString(int value);
    static std::string longToString(long long value);
    // Six decimals, as %f of the value widened to double.
    static std::string floatToString(float value);

    // Leading white space, an optional sign and the leading digits; 0 when
    // there are none. Out of range values saturate at the type's limits.
    static int stringToInt(const std::string& text);
    static long long stringtoLong(const std::string& text);
    static long long stringToLongLong(const std::string& text);
    // As C atof (strtod in the "C" locale's syntax).
    static double stringToDouble(const std::string& text);

    // --- texts ------------------------------------------------------------
    static std::string trim(const std::string& text, const std::string& characters = " \t\r\n");
    static std::string trim_right(const std::string& text, const std::string& characters);
    static std::string trim_left(const std::string& text, const std::string& characters);
    // ASCII a to z upper-cased; every other byte (UTF-8 included) unchanged.
    static std::string upperStr(std::string text);
    // First occurrence of from replaced. An empty from changes nothing.
    static std::string replace(std::string text, const std::string& from, const std::string& to);
    // Every occurrence replaced, left to right; inserted text is not searched
    // again. An empty from changes nothing.
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);

    // Longer than limit bytes: the first limit - 2 bytes (fewer, back to a
    // code-point boundary) and "...". A negative limit never cuts; a limit
    // below 3 leaves just "...".
    static std::string cutString(const std::string& text, int limit);

    // Shortens the label's text until it fits width design units on the
    // running screen: measured as the label lays it out (content width times
    // its horizontal scale) after each cut, as cutLabel below. Returns the
    // label (null stays null). Needs the engine (not part of rules).
    static engine::Label* cutLabel(engine::Label* label, float width);

    // Measures a label text as it is drawn: content width times the label's
    // horizontal scale.
    using TextWidthFn = std::function<float(const std::string&)>;
    // The text a label keeps to fit width design units on a screen
    // visibleWidth units wide (design width 1280): while widthOf(text) is too
    // wide, the last two bytes (back to a code-point boundary) go; after any
    // cut ".." is appended. Ends when the text is down to under two bytes.
    // widthOf must not shrink as a text grows (no label's width does): the
    // cut is found by bisection, with a few measurements.
    static std::string cutLabel(std::string text, float width, float visibleWidth, const TextWidthFn& widthOf);
    // The engine label's metric: 0.6 x font size per code point, times scaleX.
    static float labelTextWidth(const std::string& text, float fontSize, float scaleX = 1.0f);

    // Code points of a UTF-8 text (every byte that is not a continuation byte).
    static std::size_t codePointCount(const std::string& text);
    // The largest code-point boundary at or before pos (pos capped at the size).
    static std::size_t codePointBoundary(const std::string& text, std::size_t pos);

    // --- time -------------------------------------------------------------
    // "HH:MM d/m" in the local time zone of a text holding milliseconds since
    // 1970 inside parentheses, e.g. "/Date(1700000000000+0700)/"; the offset
    // after "+" plays no part.
    static std::string getTimeFootballLive(const std::string& timestamp);
    // "HH:MM d/m" of seconds since 1970 in the local time zone (localtime_r);
    // the empty text when the time cannot be broken down.
    static std::string formatLocalHourMinuteDayMonth(long long secondsSinceEpoch);

    // --- the formatter for downloaded texts -------------------------------
    // One argument of formatValues: a text, an integer or a real number.
    class FormatArg {
    public:
        enum class Kind { Text, Signed, Unsigned, Real };

        FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
        FormatArg(const char* text) : kind_(Kind::Text), text_(text != nullptr ? text : "") {}
        FormatArg(int value) : kind_(Kind::Signed), signed_(value) {}
        FormatArg(long value) : kind_(Kind::Signed), signed_(value) {}
        FormatArg(long long value) : kind_(Kind::Signed), signed_(value) {}
        FormatArg(unsigned value) : kind_(Kind::Unsigned), unsigned_(value) {}
        FormatArg(unsigned long value) : kind_(Kind::Unsigned), unsigned_(value) {}
        FormatArg(unsigned long long value) : kind_(Kind::Unsigned), unsigned_(value) {}
        FormatArg(double value) : kind_(Kind::Real), real_(value) {}

        Kind kind() const { return kind_; }
        const std::string& text() const { return text_; }
        long long signedValue() const { return signed_; }
        unsigned long long unsignedValue() const { return unsigned_; }
        double realValue() const { return real_; }

    private:
        Kind kind_;
        std::string text_;
        long long signed_ = 0;
        unsigned long long unsigned_ = 0;
        double real_ = 0.0;
    };

    // Fills a downloaded text. Only these placeholders are filled, each with
    // the next argument: %s %d %i %u %f, %ld %lld %li %lli %lu %llu, with
    // flags from "-+ 0", a width and a precision of up to two digits each
    // (e.g. %5d, %-8s, %.2f, %06.2f); %% gives "%". Anything else (%x, %1$s,
    // %*d, a lone % at the end) stays as written and takes no argument. A
    // placeholder with no argument left stays as written; extra arguments are
    // ignored. The pattern never reaches printf.
    //
    // formatText takes pre-formatted texts: each is inserted as it stands,
    // padded to the width; a precision cuts it only under %s.
    static std::string formatText(const std::string& pattern, const std::vector<std::string>& args);
    // formatValues formats numbers by the placeholder: %d %i %u print an
    // integer (a real is truncated toward zero), %f a real with the precision
    // (6 by default), %s a number's plain text (%g for a real). A text
    // argument is inserted as in formatText under any placeholder.
    static std::string formatValues(const std::string& pattern, const std::vector<FormatArg>& args);
};
