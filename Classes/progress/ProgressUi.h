#pragma once
// Small drawing helpers shared by the referral and missions popups.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace progressui {

// Whether "language_en" says English texts (read as an int, 0 = English).
bool isEnglish(int defaultLanguage);
// Colours the letters at the byte positions of the ranges yellow; a position
// the label has no letter for is skipped.
void colourLetters(engine::Label* label, const std::vector<std::pair<size_t, size_t>>& ranges);

// A nine-slice of the picture; an empty one when the picture is missing.
engine::Scale9Sprite* nineSlice(const std::string& file);

}  // namespace progressui
