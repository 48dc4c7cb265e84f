#pragma once
// Deterministic text metrics and line breaking, shared by labels and the
// renderer. No fonts are read: every code point advances 0.6 x the font size,
// and a line is 1.2 x the font size high unless a line height is given.
//
// Text is UTF-8 and is counted by code points; a byte that does not start a
// well-formed sequence (bad lead, truncated or overlong sequence, surrogate,
// value above U+10FFFF) counts as one code point of its own.
//
// Breaking: "\n" always ends a line. With a wrap width, a line breaks at the
// last space before the code point that would overflow it (that space is
// dropped), or, when the line holds no space, right before that code point
// (the word is split). A line always takes at least one code point.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayoutParams {
    float fontSize = 12.f;
    // 0 = 1.2 x fontSize.
    float lineHeight = 0.f;
    // 0 = no wrapping.
    float wrapWidth = 0.f;
    // Box the text is aligned in; 0 on an axis = the text's own extent.
    float boxWidth = 0.f;
    float boxHeight = 0.f;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    // Drops lines that do not fit in boxHeight (when it is set).
    bool clampToBox = false;
};

// Where one code point of the text ended up.
struct TextLetter {
    int line = 0;
    // Centre of the letter cell, in the box's space (origin bottom left).
    Vec2 center;
    // 0 for code points that take no room (a line break, a space dropped at a
    // break).
    float width = 0.f;
    // False for code points that take no room and for letters of lines
    // dropped by clamping.
    bool shown = true;
};

struct TextLayoutResult {
    // Shown lines, as text.
    std::vector<std::string> lines;
    // One per code point of the input.
    std::vector<TextLetter> letters;
    // Extent of the shown text: widest line x number of lines x line height.
    Size textSize;
    // The box: boxWidth/boxHeight where given, else the text's extent.
    Size contentSize;
    float advance = 0.f;
    float lineHeight = 0.f;
    // True when some word had to be split inside (no space to break at).
    bool splitWord = false;
};

class TextLayout {
public:
    static constexpr float ADVANCE_PER_POINT = 0.6f;
    static constexpr float LINE_HEIGHT_PER_POINT = 1.2f;

    // The bytes of each code point, in order (see the header comment for
    // malformed input).
    static std::vector<std::string> splitCodePoints(const std::string& text);
    static size_t codePointCount(const std::string& text);
    // The first `count` code points of the text, never cutting a sequence.
    static std::string prefix(const std::string& text, size_t count);

    static TextLayoutResult layout(const std::string& text, const TextLayoutParams& params);
    // The same into `into`, reusing the storage it holds. Without detail only
    // the sizes, advance, line height and splitWord are set (no lines, no
    // letters).
    static void layout(const std::string& text, const TextLayoutParams& params, TextLayoutResult& into,
                       bool detail = true);
};

}  // namespace engine
