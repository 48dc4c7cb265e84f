#pragma once
// Strict number reading from text, shared by the asset readers and the
// key-value store: surrounding white space and a leading '+' are allowed,
// anything else after the number is not.

#include <cstdint>
#include <string>

namespace engine {
namespace numbertext {

// The text without leading and trailing spaces, tabs and line ends.
std::string trimmed(const std::string& text);
// False (out unchanged) unless the whole text is one integer within range.
bool parseInteger(const std::string& text, int64_t& out);
// False (out unchanged) unless the whole text is one real number.
bool parseReal(const std::string& text, double& out);

}  // namespace numbertext
}  // namespace engine
