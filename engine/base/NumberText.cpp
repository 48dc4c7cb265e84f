/*
 * Trims the text, hands it to std::from_chars, which ignores the locale, and accepts the value
 * only if every remaining character was used.
 */
#include "engine/base/NumberText.h"

#include <charconv>
#include <system_error>

namespace engine {
namespace numbertext {

namespace {
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const std::string t = trimmed(text);
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading '+', so it is stepped over here; a lone "+" then fails
    // as empty.
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    T value{};
    auto r = std::from_chars(b, e, value);
    // " 12x " trims to "12x"; parsing stops at the x, so r.ptr differs from e and out stays
    // untouched. An out-of-range value sets r.ec instead.
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = value;
    return true;
}
}  // namespace

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool parseInteger(const std::string& text, int64_t& out) { return parseWhole(text, out); }

bool parseReal(const std::string& text, double& out) { return parseWhole(text, out); }

}  // namespace numbertext
}  // namespace engine
