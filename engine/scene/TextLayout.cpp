#include "engine/scene/TextLayout.h"

#include <algorithm>
#include <cmath>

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

TextLayoutResult TextLayout::layout(const std::string& text, const TextLayoutParams& params) {
    TextLayoutResult result;
    const float fontSize = std::isfinite(params.fontSize) && params.fontSize > 0.f ? params.fontSize : 0.f;
    const float advance = ADVANCE_PER_POINT * fontSize;
    const float lineHeight = std::isfinite(params.lineHeight) && params.lineHeight > 0.f
                                 ? params.lineHeight
                                 : LINE_HEIGHT_PER_POINT * fontSize;
    const float wrapWidth = std::isfinite(params.wrapWidth) && params.wrapWidth > 0.f ? params.wrapWidth : 0.f;
    result.advance = advance;
    result.lineHeight = lineHeight;

    const std::vector<std::string> points = splitCodePoints(text);
    result.letters.resize(points.size());

    // Each line is the list of code point indices placed on it (taking room).
    std::vector<std::vector<size_t>> lines;
    std::vector<size_t> current;
    // Most texts are one line: it is built without growing. Room for the
    // text on the line being built, so it is not grown a code point at a time.
    lines.reserve(1);
    current.reserve(points.size());
    // Position in `current` of the last space, or npos.
    size_t lastSpace = std::string::npos;
    auto lineWidth = [&](const std::vector<size_t>& line) { return static_cast<float>(line.size()) * advance; };
    auto drop = [&](size_t index) {
        // Takes no room; sits at the end of the line being built.
        result.letters[index].line = static_cast<int>(lines.size());
        result.letters[index].width = 0.f;
        result.letters[index].shown = false;
    };
    // The next line gets room for as many code points as the one closed.
    auto closeLine = [&](size_t next) {
        const size_t room = std::min(points.size() - next, current.size() + 1);
        lines.push_back(std::move(current));
        current.clear();
        current.reserve(room);
        lastSpace = std::string::npos;
    };

    for (size_t i = 0; i < points.size(); ++i) {
        const std::string& cp = points[i];
        if (cp == "\n") {
            drop(i);
            closeLine(i + 1);
            continue;
        }
        const bool overflows = wrapWidth > 0.f && !current.empty() && lineWidth(current) + advance > wrapWidth + EPS;
        if (cp == " ") {
            if (overflows) {
                drop(i);
                closeLine(i + 1);
            } else {
                lastSpace = current.size();
                current.push_back(i);
            }
            continue;
        }
        if (overflows) {
            if (lastSpace != std::string::npos) {
                // Move the word after the space to a new line; the space goes.
                std::vector<size_t> word(current.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, current.end());
                const size_t space = current[lastSpace];
                current.resize(lastSpace);
                lines.push_back(std::move(current));
                drop(space);
                result.letters[space].line = static_cast<int>(lines.size()) - 1;
                current = std::move(word);
                lastSpace = std::string::npos;
            } else {
                result.splitWord = true;
                closeLine(i);
            }
        }
        current.push_back(i);
    }
    if (!current.empty() || !points.empty()) {
        lines.push_back(std::move(current));
        current.clear();
    }

    // Clamping keeps the lines that fit in the box height.
    size_t shownLines = lines.size();
    if (params.clampToBox && params.boxHeight > 0.f && lineHeight > 0.f) {
        shownLines = std::min(shownLines, static_cast<size_t>(std::floor(params.boxHeight / lineHeight + EPS)));
    }

    float widest = 0.f;
    for (size_t k = 0; k < shownLines; ++k) widest = std::max(widest, lineWidth(lines[k]));
    result.textSize = Size(widest, static_cast<float>(shownLines) * lineHeight);
    result.contentSize = Size(params.boxWidth > 0.f ? params.boxWidth : result.textSize.width,
                              params.boxHeight > 0.f ? params.boxHeight : result.textSize.height);

    const float boxW = result.contentSize.width;
    const float boxH = result.contentSize.height;
    float top = boxH;
    if (params.vAlign == TextVAlignment::CENTER) top = (boxH + result.textSize.height) / 2.f;
    if (params.vAlign == TextVAlignment::BOTTOM) top = result.textSize.height;

    std::vector<float> lineStart(lines.size(), 0.f);
    result.lines.reserve(shownLines);
    for (size_t k = 0; k < lines.size(); ++k) {
        const float w = lineWidth(lines[k]);
        if (params.hAlign == TextHAlignment::CENTER) lineStart[k] = (boxW - w) / 2.f;
        if (params.hAlign == TextHAlignment::RIGHT) lineStart[k] = boxW - w;
        const float y = top - (static_cast<float>(k) + 0.5f) * lineHeight;
        std::string lineText;
        if (k < shownLines) lineText.reserve(lines[k].size());
        for (size_t col = 0; col < lines[k].size(); ++col) {
            TextLetter& letter = result.letters[lines[k][col]];
            letter.line = static_cast<int>(k);
            letter.center = Vec2(lineStart[k] + (static_cast<float>(col) + 0.5f) * advance, y);
            letter.width = advance;
            letter.shown = k < shownLines;
            if (k < shownLines) lineText += points[lines[k][col]];
        }
        if (k < shownLines) result.lines.push_back(std::move(lineText));
    }
    // Code points that take no room sit at the end of their line.
    for (TextLetter& letter : result.letters) {
        if (letter.width > 0.f || lines.empty()) continue;
        const size_t k = std::min(static_cast<size_t>(std::max(letter.line, 0)), lines.size() - 1);
        letter.line = static_cast<int>(k);
        letter.center = Vec2(lineStart[k] + lineWidth(lines[k]),
                             top - (static_cast<float>(k) + 0.5f) * lineHeight);
    }
    return result;
}

}  // namespace engine
