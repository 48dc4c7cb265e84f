/*
 * Turns money, numbers and times into display text, reads numbers back from text, and trims,
 * replaces and cuts strings. The helpers at the top are shared: parseLeadingInteger reads whole
 * numbers, roundUpSingle and printG make the short money forms, and codePointBoundary keeps the
 * length cuts from splitting a UTF-8 character. In the formatter, formatValues walks the pattern,
 * parsePlaceholder reads what follows a '%', and render picks a text, integer or real renderer,
 * each of which ends in padded.
 */
#include "platform/StringUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <locale.h>
#include <stdlib.h>

namespace {

constexpr float kDesignWidth = 1280.0f;

// The same six characters as isspace in the C locale, but independent of the locale in force and
// defined for negative char values too.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Continuation bytes have the bit form 10xxxxxx: in C3 A9, only A9 matches.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the UTF-8 sequence a lead byte opens (1 for anything else).
std::size_t sequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b <= 0xF7) return 4;
    // Bytes from 0xF8 up also reach this branch, hence the second bound, which gives them 1.
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

// Leading integer in the manner of atoi/atoll, saturating where C leaves
// overflow undefined.
template <typename T>
T parseLeadingInteger(const std::string& text) {
    // Reading stops at the first character that does not belong, so " -12abc" gives -12, and a
    // text without leading digits gives 0.
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The largest magnitude allowed, one higher for negative numbers: for int, 2147483647 or
    // 2147483648.
    const unsigned long long limit = negative
        ? static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1ULL
        : static_cast<unsigned long long>(std::numeric_limits<T>::max());
    unsigned long long magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tells whether the next step would pass the limit without computing it. For int and a
        // magnitude of 214748364, digit 7 compares with 2147483640 / 10 = 214748364 and passes,
        // while digit 8 compares with 214748363 and saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<T>(magnitude);
    // The magnitude of the minimum does not fit in T, so it is returned directly instead of being
    // negated.
    if (magnitude == limit) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(magnitude));
}

// Collects the digits from the last to the first and then reverses them; the do-while makes 0 give
// "0" rather than an empty text.
std::string decimalDigits(unsigned long long magnitude) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// v rounded up to 1/scale in single precision: the product is narrowed to
// float before ceil, which is what makes 1,100 print as 1.1K and not 1.11K.
double roundUpSingle(double v, float scale) {
    // For 1.1 and scale 100 the double product lies just above 110 and its ceil would be 111; as a
    // float it is exactly 110.
    const double product = v * static_cast<double>(scale);
    // Converting a double beyond float's range is undefined, so such a product stays a double. The
    // negated test lets NaN in here as well.
    if (!(std::fabs(product) <= static_cast<double>(FLT_MAX))) {
        return std::ceil(product) / static_cast<double>(scale);  // beyond float: no narrowing possible
    }
    const float up = std::ceil(static_cast<float>(product));
    return static_cast<double>(up / scale);
}

// The sign is a separate flag for callers that pass an absolute value. %g keeps six significant
// digits and drops trailing zeros, so 1.50 prints as 1.5.
std::string printG(double value, const char* suffix, bool negative) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, negative ? "-%g%s" : "%g%s", value, suffix);
    return buffer;
}

// %f of a double of any size.
std::string printFixed(double value, int precision) {
    char small[64];
    const int n = std::snprintf(small, sizeof small, "%.*f", precision, value);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    // snprintf returned the full length needed even though it cut the text, so a second pass fits.
    // The extra byte is for the terminating null, which the resize removes.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), "%.*f", precision, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// One parsed placeholder of the downloaded-text formatter.
struct Placeholder {
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    // -1 means "not given", which must differ from 0 because a precision of 0 has its own effect.
    int width = -1;
    int precision = -1;
    char conversion = '\0';
};

// Up to two decimal digits at text[j]; false when a third one follows.
bool readSmallNumber(const std::string& text, std::size_t& j, int& value) {
    // With no digit at j the value is 0 and the result true, so a caller has to compare j to learn
    // whether a number was there. The limit of two digits keeps the padding a pattern can ask for
    // to 99.
    value = 0;
    int count = 0;
    while (j < text.size() && isDigit(text[j])) {
        if (++count > 2) return false;
        value = value * 10 + (text[j] - '0');
        ++j;
    }
    return true;
}

// Length of the placeholder at text[i] (a '%'), or 0 when it is not one the
// formatter fills.
std::size_t parsePlaceholder(const std::string& text, std::size_t i, Placeholder& ph) {
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
        ph.conversion = '%';
        return 2;
    }
    // Flags may come in any order and repeat. In "%05d" the 0 is taken as a flag and 5 as the
    // width, and the returned length is 4.
    for (; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '-') ph.leftAlign = true;
        else if (c == '+') ph.plusSign = true;
        else if (c == ' ') ph.spaceSign = true;
        else if (c == '0') ph.zeroPad = true;
        else break;
    }
    int number = 0;
    const std::size_t widthStart = j;
    if (!readSmallNumber(text, j, number)) return 0;
    if (j > widthStart) ph.width = number;
    if (j < text.size() && text[j] == '.') {
        ++j;
        if (!readSmallNumber(text, j, number)) return 0;
        ph.precision = number;  // "." alone means 0, as in printf
    }
    // "l" and "ll" are read and then ignored, since each argument carries its own type.
    int longs = 0;
    while (j < text.size() && text[j] == 'l' && longs < 2) {
        ++longs;
        ++j;
    }
    if (j >= text.size()) return 0;
    const char c = text[j];
    const bool integer = c == 'd' || c == 'i' || c == 'u';
    // Returning 0 makes the caller copy the '%' as plain text; this also covers "%ls" and "%lf".
    if (!integer && !((c == 's' || c == 'f') && longs == 0)) return 0;
    ph.conversion = c;
    return j + 1 - i;
}

// As in printf, '+' wins over the space flag.
std::string signOf(bool negative, const Placeholder& ph) {
    if (negative) return "-";
    if (ph.plusSign) return "+";
    if (ph.spaceSign) return " ";
    return std::string();
}

// Zeros go between sign and digits, spaces before the sign: "-" and "5" at width 4 give "-005" or
// "  -5". Left alignment overrides the 0 flag. The width counts bytes.
std::string padded(const std::string& sign, const std::string& body, const Placeholder& ph, bool zeroAllowed) {
    const std::size_t length = sign.size() + body.size();
    if (ph.width < 0 || length >= static_cast<std::size_t>(ph.width)) return sign + body;
    const std::size_t fill = static_cast<std::size_t>(ph.width) - length;
    if (ph.leftAlign) return sign + body + std::string(fill, ' ');
    if (ph.zeroPad && zeroAllowed) return sign + std::string(fill, '0') + body;
    return std::string(fill, ' ') + sign + body;
}

std::string renderText(std::string text, const Placeholder& ph) {
    // The precision is a limit in bytes, moved back to a character boundary. It applies under %s
    // only: under %d or %f a text argument is printed in full.
    if (ph.conversion == 's' && ph.precision >= 0) {
        text.resize(StringUtil::codePointBoundary(text, static_cast<std::size_t>(ph.precision)));
    }
    return padded(std::string(), text, ph, false);
}

std::string renderInteger(const StringUtil::FormatArg& arg, const Placeholder& ph) {
    using Kind = StringUtil::FormatArg::Kind;
    bool negative = false;
    unsigned long long magnitude = 0;
    if (arg.kind() == Kind::Signed) {
        negative = arg.signedValue() < 0;
        // Negating in unsigned arithmetic is defined even for the smallest long long, whose
        // magnitude has no signed form.
        magnitude = negative ? 0ULL - static_cast<unsigned long long>(arg.signedValue())
                             : static_cast<unsigned long long>(arg.signedValue());
    } else if (arg.kind() == Kind::Unsigned) {
        magnitude = arg.unsignedValue();
    } else {
        const double whole = std::trunc(arg.realValue());
        // NaN leaves the magnitude at 0. Reals are cut toward zero, so -2.7 prints as -2.
        if (!std::isnan(whole)) {
            negative = whole < 0;
            const double a = std::fabs(whole);
            // From 2^64 up, infinity included, the conversion would be undefined, so the largest
            // value is used instead.
            magnitude = a >= 18446744073709551616.0 ? std::numeric_limits<unsigned long long>::max()
                                                    : static_cast<unsigned long long>(a);
        }
    }
    std::string digits = decimalDigits(magnitude);
    // As in printf, zero with a precision of 0 has no digits at all.
    if (ph.precision == 0 && magnitude == 0) digits.clear();
    // "%.3d" turns 7 into 007. A given precision also turns off the 0 flag in the call below.
    if (ph.precision > 0 && digits.size() < static_cast<std::size_t>(ph.precision)) {
        digits.insert(0, static_cast<std::size_t>(ph.precision) - digits.size(), '0');
    }
    // A negative value under %u keeps its sign rather than wrapping around.
    return padded(signOf(negative, ph), digits, ph, ph.precision < 0);
}

std::string renderReal(const StringUtil::FormatArg& arg, const Placeholder& ph) {
    using Kind = StringUtil::FormatArg::Kind;
    double value = arg.realValue();
    if (arg.kind() == Kind::Signed) value = static_cast<double>(arg.signedValue());
    if (arg.kind() == Kind::Unsigned) value = static_cast<double>(arg.unsignedValue());
    // signbit also sees the sign of -0.0, which a comparison with 0 would miss. The body is
    // printed from the absolute value so that padded can put zeros after the sign.
    const bool negative = std::signbit(value) && !std::isnan(value);
    const std::string body = printFixed(std::fabs(value), ph.precision < 0 ? 6 : ph.precision);
    // Infinity and NaN are padded with spaces even under the 0 flag.
    return padded(signOf(negative, ph), body, ph, std::isfinite(value));
}

std::string render(const StringUtil::FormatArg& arg, const Placeholder& ph) {
    using Kind = StringUtil::FormatArg::Kind;
    switch (arg.kind()) {
    case Kind::Text:
        return renderText(arg.text(), ph);
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Real:
        break;
    }
    // From here the conversion decides, not the argument's type: 3 under %f prints 3.000000, 2.7
    // under %d prints 2, and 2.5 under %s prints 2.5.
    if (ph.conversion == 'f') return renderReal(arg, ph);
    if (ph.conversion != 's') return renderInteger(arg, ph);
    if (arg.kind() == Kind::Signed) return renderText(std::to_string(arg.signedValue()), ph);
    if (arg.kind() == Kind::Unsigned) return renderText(std::to_string(arg.unsignedValue()), ph);
    return renderText(printG(arg.realValue(), "", false), ph);
}

}  // namespace

// --- money and numbers ----------------------------------------------------

std::string StringUtil::formatNumber(long long amount, int /*group*/) {
    const bool negative = amount < 0;
    // The magnitude is unsigned so that the smallest long long can be negated without overflow.
    unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(amount)
                                    : static_cast<unsigned long long>(amount);
    std::string text;
    int position = 0;
    do {
        // The text is built backwards, with a comma before every third digit after the first
        // group: -1234567 grows as "765,432,1-" and is then reversed.
        if (position > 0 && position % 3 == 0) text.push_back(',');
        text.push_back(static_cast<char>('0' + m % 10));
        m /= 10;
        ++position;
    } while (m != 0);
    if (negative) text.push_back('-');
    std::reverse(text.begin(), text.end());
    return text;
}

std::string StringUtil::formatMoneyNumber(double amount) {
    // NaN and infinity are shown as 0.
    if (!std::isfinite(amount)) amount = 0.0;
    double a = std::fabs(amount);
    const char* suffix = "";
    if (a >= 1000000000.0) {
        a /= 1000000000.0;
        suffix = "B";
    } else if (a >= 1000000.0) {
        a /= 1000000.0;
        suffix = "M";
    } else if (a >= 1000.0) {
        a /= 1000.0;
        suffix = "K";
    }
    // Rounds the absolute value up to two decimals and puts the sign back: 1234 becomes 1.234,
    // then 124 / 100, and prints as 1.24K; -1234 prints as -1.24K.
    return printG(roundUpSingle(a, 100.0f), suffix, amount < 0);
}

std::string StringUtil::formatNewMoneyNumber(double amount) {
    if (!std::isfinite(amount)) amount = 0.0;
    double v = amount;
    const char* suffix = "";
    if (amount >= 1000000000.0) {
        v = amount / 1000000000.0;
        suffix = "B";
    } else if (amount >= 1000000.0) {
        v = amount / 1000000.0;
        suffix = "M";
    } else if (amount >= 1000.0) {
        // Thousands are written out with separators and lose any fraction: 12345.9 gives 12,345.
        return formatNumber(static_cast<long long>(amount));
    }
    // Up to three decimals, rounded up: 1234567 becomes 1.234567, then 1235 / 1000, and prints as
    // 1.235M.
    return printG(roundUpSingle(v, 1000.0f), suffix, false);
}

std::string StringUtil::intToString(int value) { return std::to_string(value); }

std::string StringUtil::longToString(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

// Always six decimals, so 1.5 gives "1.500000".
std::string StringUtil::floatToString(float value) { return printFixed(static_cast<double>(value), 6); }

int StringUtil::stringToInt(const std::string& text) { return parseLeadingInteger<int>(text); }

long long StringUtil::stringtoLong(const std::string& text) { return parseLeadingInteger<long long>(text); }

long long StringUtil::stringToLongLong(const std::string& text) { return parseLeadingInteger<long long>(text); }

double StringUtil::stringToDouble(const std::string& text) {
    // strtod's reading, always with the C locale's decimal point: a host set
    // to a comma-decimal locale must not change what a number means.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // If the C locale could not be created, the process's own locale decides the decimal point. On
    // both paths a text that holds no number gives 0.
    if (cLocale == static_cast<locale_t>(0)) return std::strtod(text.c_str(), nullptr);
    return ::strtod_l(text.c_str(), nullptr, cLocale);
}

// --- texts ------------------------------------------------------------------

std::string StringUtil::trim(const std::string& text, const std::string& characters) {
    return trim_left(trim_right(text, characters), characters);
}

std::string StringUtil::trim_right(const std::string& text, const std::string& characters) {
    // The characters are a set, not a word to match, and their order does not matter. A text made
    // up of them alone becomes empty.
    const std::size_t last = text.find_last_not_of(characters);
    if (last == std::string::npos) return std::string();
    return text.substr(0, last + 1);
}

std::string StringUtil::trim_left(const std::string& text, const std::string& characters) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string::npos) return std::string();
    return text.substr(first);
}

std::string StringUtil::upperStr(std::string text) {
    // Changes ASCII letters only; the bytes of multi-byte UTF-8 characters lie outside a to z and
    // stay as they are.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string StringUtil::replace(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // Replaces the first match only, unlike replaceAll.
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string StringUtil::replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text, so replacing "-" with "--" in "a-b" gives "a--b" and
        // stops.
        at += to.size();
    }
    return text;
}

std::size_t StringUtil::codePointCount(const std::string& text) {
    // Each character has one byte that is not a continuation byte, so in valid UTF-8 counting
    // those counts the characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

std::size_t StringUtil::codePointBoundary(const std::string& text, std::size_t pos) {
    // A position at or past the end is brought back to the size, so callers need not check it.
    if (pos >= text.size()) return text.size();
    // Walk back over at most three continuation bytes to the lead byte; cut
    // before it only if its sequence runs past pos. Stray continuation bytes
    // belong to no sequence and may be cut anywhere.
    std::size_t lead = pos;
    for (int steps = 0; steps < 3 && lead > 0 && isContinuation(text[lead]); ++steps) --lead;
    if (isContinuation(text[lead])) return pos;
    // For the bytes 61 C3 A9 and pos 2, the lead is at 1 and its sequence ends at 3, past pos, so
    // the cut moves to 1.
    return lead + sequenceLength(text[lead]) > pos ? lead : pos;
}

std::string StringUtil::cutString(const std::string& text, int limit) {
    // The limit counts bytes, and a negative one means no cut; it is tested first because the cast
    // would turn it into a huge size.
    if (limit < 0 || text.size() <= static_cast<std::size_t>(limit)) return text;
    // A 12-byte ASCII text with limit 10 keeps 8 bytes and is 11 long with the dots. Limits of 0
    // to 2 leave the dots alone.
    const std::size_t keep = limit > 2 ? static_cast<std::size_t>(limit - 2) : 0;
    return text.substr(0, codePointBoundary(text, keep)) + "...";
}

std::string StringUtil::cutLabel(std::string text, float width, float visibleWidth, const TextWidthFn& widthOf) {
    if (!widthOf) return text;
    // The allowed width shrinks as the visible width grows: with 1600 visible the ratio is 1.25,
    // and a width of 200 allows 160.
    float ratio = visibleWidth / kDesignWidth;
    // A zero, negative, infinite or NaN ratio counts as 1, which also keeps the division below
    // from failing.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) ratio = 1.0f;
    const float allowed = width / ratio;
    // A text that fits (most do) is measured once: a label holding it
    // measures it without laying it out again.
    if (text.size() < 2 || !(widthOf(text) > allowed)) return text;
    // The lengths the text goes through, each cut two bytes shorter (back to
    // a code-point boundary), down to the first under two bytes.
    std::vector<std::size_t> lengths;
    // Each cut is at least two bytes shorter than the one before, so this capacity is enough and
    // the loop that fills the list ends.
    lengths.reserve(text.size() / 2 + 2);
    lengths.push_back(text.size());
    while (lengths.back() >= 2) lengths.push_back(codePointBoundary(text, lengths.back() - 2));
    // The first cut that is short enough or fits: a text is no narrower
    // than a cut of it, so bisection finds it with a few measurements (a long
    // text measured after every cut would be laid out thousands of times).
    std::size_t first = 1;
    // The last length is under two bytes and is accepted unmeasured, so the search has an answer
    // even when no cut fits.
    std::size_t last = lengths.size() - 1;
    // Ten ASCII bytes give the lengths 10, 8, 6, 4, 2, 0. If 4 is the first that fits, the search
    // tries 4, then 6, and ends on 4 after two measurements.
    while (first < last) {
        const std::size_t mid = first + (last - first) / 2;
        if (lengths[mid] < 2 || !(widthOf(text.substr(0, lengths[mid])) > allowed))
            last = mid;
        else
            first = mid + 1;
    }
    text.resize(lengths[first]);
    // The two dots are added after measuring and are not part of the compared width.
    return text + "..";
}

float StringUtil::labelTextWidth(const std::string& text, float fontSize, float scaleX) {
    // An estimate of 0.6 of the font size per code point: ten characters at size 20 and scale 1
    // give 120.
    return 0.6f * fontSize * static_cast<float>(codePointCount(text)) * scaleX;
}

// --- time -------------------------------------------------------------------

std::string StringUtil::getTimeFootballLive(const std::string& timestamp) {
    const std::size_t open = timestamp.find('(');
    // Reads the part between the parentheses, or the whole text when there is no '('.
    // "(1500000000000+0700)" gives 1500000000000 milliseconds, passed on as 1500000000 seconds.
    const std::size_t start = open == std::string::npos ? 0 : open + 1;
    const std::size_t close = timestamp.find(')', start);
    std::string inner = timestamp.substr(start, close == std::string::npos ? std::string::npos : close - start);
    const std::size_t plus = inner.find('+');
    // The offset after '+' is dropped, because the device's own time zone is applied when the time
    // is formatted.
    if (plus != std::string::npos) inner.resize(plus);
    const long long milliseconds = parseLeadingInteger<long long>(inner);
    return formatLocalHourMinuteDayMonth(milliseconds / 1000);
}

std::string StringUtil::formatLocalHourMinuteDayMonth(long long secondsSinceEpoch) {
    const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // localtime_r returns null for a time whose year does not fit, and the result is then empty.
    if (localtime_r(&seconds, &local) == nullptr) return std::string();
    // Only the hour and minute are filled to two digits, as in "09:05 7/3". tm_mon counts from 0,
    // hence the 1 added to the month.
    auto twoDigits = [](int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
    return twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min) + " " + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_mon + 1);
}

// --- the formatter for downloaded texts -------------------------------------

std::string StringUtil::formatText(const std::string& pattern, const std::vector<std::string>& args) {
    std::vector<FormatArg> texts;
    texts.reserve(args.size());
    // Each argument becomes a text, so it is inserted as it stands even where the pattern says %d.
    for (const auto& arg : args) texts.emplace_back(arg);
    return formatValues(pattern, texts);
}

std::string StringUtil::formatValues(const std::string& pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t nextArg = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '%') {
            out.push_back(pattern[i++]);
            continue;
        }
        Placeholder ph;
        const std::size_t length = parsePlaceholder(pattern, i, ph);
        // Only the '%' is consumed, so in "5%, %d" the comma is copied next and the later %d is
        // still filled.
        if (length == 0) {
            out.push_back('%');  // not ours: the rest is read as plain text
            ++i;
        } else if (ph.conversion == '%') {
            out.push_back('%');
            i += length;
        } else if (nextArg >= args.size()) {
            // When the arguments run out, the placeholder stays visible: "%s-%s" with just "a"
            // gives "a-%s". Surplus arguments are ignored.
            out.append(pattern, i, length);
            i += length;
        } else {
            // The rendered text goes straight to the output and is not scanned again, so a '%'
            // inside an argument has no effect.
            out += render(args[nextArg++], ph);
            i += length;
        }
    }
    return out;
}
