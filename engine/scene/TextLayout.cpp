#include "engine/scene/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Length of the well-formed sequence starting at text[i], or 1 when the byte
// there does not start one.
size_t sequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 1;
    }
    if (i + length > text.size()) return 1;
    if (byte(i + 1) < low || byte(i + 1) > high) return 1;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 1;
    }
    return length;
}

constexpr float EPS = 1e-3f;

}  // namespace

std::vector<std::string> TextLayout::splitCodePoints(const std::string& text) {
    std::vector<std::string> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(text, i);
        out.emplace_back(text, i, n);
        i += n;
    }
    return out;
}

size_t TextLayout::codePointCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i)) ++count;
    return count;
}

std::string TextLayout::prefix(const std::string& text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += sequenceLength(text, i);
    return text.substr(0, i);
}

namespace {

// The working lists of a layout, kept per thread so that laying out a label
// allocates only what the result holds.
struct LayoutScratch {
    // Byte offset and length of each code point.
    std::vector<std::pair<size_t, size_t>> points;
    // The code points that take room, line after line.
    std::vector<size_t> placed;
    // Where each line ends in `placed` (one past its last code point).
    std::vector<size_t> lineEnd;
};

// The lines of lineCount that clamping to the box keeps.
size_t shownLineCount(size_t lineCount, const TextLayoutParams& params, float lineHeight) {
    if (!params.clampToBox || !(params.boxHeight > 0.f) || !(lineHeight > 0.f)) return lineCount;
    return std::min(lineCount, static_cast<size_t>(std::floor(params.boxHeight / lineHeight + EPS)));
}

// The text's extent (widest shown line by the shown lines) and the box.
void setSizes(TextLayoutResult& result, float widest, size_t shownLines, const TextLayoutParams& params) {
    result.textSize = Size(widest, static_cast<float>(shownLines) * result.lineHeight);
    result.contentSize = Size(params.boxWidth > 0.f ? params.boxWidth : result.textSize.width,
                              params.boxHeight > 0.f ? params.boxHeight : result.textSize.height);
}

}  // namespace

TextLayoutResult TextLayout::layout(const std::string& text, const TextLayoutParams& params) {
    TextLayoutResult result;
    layout(text, params, result);
    return result;
}

void TextLayout::layout(const std::string& text, const TextLayoutParams& params, TextLayoutResult& result,
                        bool detail) {
    result.textSize = Size();
    result.contentSize = Size();
    result.splitWord = false;
    const float fontSize = std::isfinite(params.fontSize) && params.fontSize > 0.f ? params.fontSize : 0.f;
    const float advance = ADVANCE_PER_POINT * fontSize;
    const float lineHeight = std::isfinite(params.lineHeight) && params.lineHeight > 0.f
                                 ? params.lineHeight
                                 : LINE_HEIGHT_PER_POINT * fontSize;
    const float wrapWidth = std::isfinite(params.wrapWidth) && params.wrapWidth > 0.f ? params.wrapWidth : 0.f;
    result.advance = advance;
    result.lineHeight = lineHeight;

    if (!detail && wrapWidth == 0.f) {
        // Sizes of unwrapped text: its lines are the parts between "\n"s
        // (a one-byte code point of its own), each as wide as its code points.
        result.lines.clear();
        result.letters.clear();
        const size_t lineCount = text.empty() ? 0 : 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        const size_t shownLines = shownLineCount(lineCount, params, lineHeight);
        float widest = 0.f;
        size_t line = 0;
        size_t count = 0;
        for (size_t i = 0; i < text.size() && line < shownLines; i += sequenceLength(text, i)) {
            if (text[i] == '\n') {
                widest = std::max(widest, static_cast<float>(count) * advance);
                ++line;
                count = 0;
            } else {
                ++count;
            }
        }
        if (line < shownLines) widest = std::max(widest, static_cast<float>(count) * advance);
        setSizes(result, widest, shownLines, params);
        return;
    }

    static thread_local LayoutScratch scratch;
    std::vector<std::pair<size_t, size_t>>& points = scratch.points;
    std::vector<size_t>& placed = scratch.placed;
    std::vector<size_t>& lineEnd = scratch.lineEnd;
    points.clear();
    placed.clear();
    lineEnd.clear();
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(text, i);
        points.emplace_back(i, n);
        i += n;
    }
    if (detail)
        result.letters.assign(points.size(), TextLetter());
    else
        result.letters.clear();
    auto is = [&](size_t index, char c) {
        return points[index].second == 1 && text[points[index].first] == c;
    };

    // The line being built is placed[lineBegin..].
    size_t lineBegin = 0;
    // Position in `placed` of the last space of that line, or npos.
    size_t lastSpace = std::string::npos;
    auto begin = [&](size_t k) { return k == 0 ? size_t{0} : lineEnd[k - 1]; };
    auto lineWidth = [&](size_t k) { return static_cast<float>(lineEnd[k] - begin(k)) * advance; };
    auto drop = [&](size_t index) {
        if (!detail) return;
        // Takes no room; sits at the end of the line being built.
        result.letters[index].line = static_cast<int>(lineEnd.size());
        result.letters[index].width = 0.f;
        result.letters[index].shown = false;
    };
    auto closeLine = [&]() {
        lineEnd.push_back(placed.size());
        lineBegin = placed.size();
        lastSpace = std::string::npos;
    };

    for (size_t i = 0; i < points.size(); ++i) {
        if (is(i, '\n')) {
            drop(i);
            closeLine();
            continue;
        }
        const size_t current = placed.size() - lineBegin;
        const bool overflows =
            wrapWidth > 0.f && current != 0 && static_cast<float>(current) * advance + advance > wrapWidth + EPS;
        if (is(i, ' ')) {
            if (overflows) {
                drop(i);
                closeLine();
            } else {
                lastSpace = placed.size();
                placed.push_back(i);
            }
            continue;
        }
        if (overflows) {
            if (lastSpace != std::string::npos) {
                // Move the word after the space to a new line; the space goes.
                const size_t space = placed[lastSpace];
                placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(lastSpace));
                lineEnd.push_back(lastSpace);
                drop(space);
                if (detail) result.letters[space].line = static_cast<int>(lineEnd.size()) - 1;
                lineBegin = lastSpace;
                lastSpace = std::string::npos;
            } else {
                result.splitWord = true;
                closeLine();
            }
        }
        placed.push_back(i);
    }
    if (placed.size() != lineBegin || !points.empty()) closeLine();
    const size_t lineCount = lineEnd.size();

    // Clamping keeps the lines that fit in the box height.
    const size_t shownLines = shownLineCount(lineCount, params, lineHeight);

    float widest = 0.f;
    for (size_t k = 0; k < shownLines; ++k) widest = std::max(widest, lineWidth(k));
    setSizes(result, widest, shownLines, params);

    const float boxW = result.contentSize.width;
    const float boxH = result.contentSize.height;
    float top = boxH;
    if (params.vAlign == TextVAlignment::CENTER) top = (boxH + result.textSize.height) / 2.f;
    if (params.vAlign == TextVAlignment::BOTTOM) top = result.textSize.height;

    auto lineStart = [&](size_t k) {
        const float w = lineWidth(k);
        if (params.hAlign == TextHAlignment::CENTER) return (boxW - w) / 2.f;
        if (params.hAlign == TextHAlignment::RIGHT) return boxW - w;
        return 0.f;
    };
    if (!detail) {
        result.lines.clear();
        return;
    }
    // The old lines' strings are written over, so a label laid out again
    // keeps their storage.
    result.lines.resize(shownLines);
    for (size_t k = 0; k < lineCount; ++k) {
        const float x = lineStart(k);
        const float y = top - (static_cast<float>(k) + 0.5f) * lineHeight;
        // A line's code points are usually one run of the text: its bytes are
        // then copied at once instead of one code point at a time.
        bool oneRun = true;
        for (size_t at = begin(k), col = 0; at < lineEnd[k]; ++at, ++col) {
            TextLetter& letter = result.letters[placed[at]];
            letter.line = static_cast<int>(k);
            letter.center = Vec2(x + (static_cast<float>(col) + 0.5f) * advance, y);
            letter.width = advance;
            letter.shown = k < shownLines;
            if (at > begin(k) && placed[at] != placed[at - 1] + 1) oneRun = false;
        }
        if (k >= shownLines) continue;
        std::string& lineText = result.lines[k];
        lineText.clear();
        if (lineEnd[k] > begin(k)) {
            const std::pair<size_t, size_t>& first = points[placed[begin(k)]];
            const std::pair<size_t, size_t>& last = points[placed[lineEnd[k] - 1]];
            if (oneRun) {
                lineText.assign(text, first.first, last.first + last.second - first.first);
            } else {
                lineText.reserve(lineEnd[k] - begin(k));
                for (size_t at = begin(k); at < lineEnd[k]; ++at)
                    lineText.append(text, points[placed[at]].first, points[placed[at]].second);
            }
        }
    }
    // Code points that take no room sit at the end of their line.
    for (TextLetter& letter : result.letters) {
        if (letter.width > 0.f || lineCount == 0) continue;
        const size_t k = std::min(static_cast<size_t>(std::max(letter.line, 0)), lineCount - 1);
        letter.line = static_cast<int>(k);
        letter.center = Vec2(lineStart(k) + lineWidth(k), top - (static_cast<float>(k) + 0.5f) * lineHeight);
    }
}

}  // namespace engine
