#pragma once
// A text node: TTF, bitmap-font and system-font labels.
//
// Metrics are deterministic and read no glyphs (see TextLayout.h):
// - every code point advances 0.6 x the font size; a line is 1.2 x the font
//   size high unless setLineHeight() gives another height;
// - a bitmap-font label's font size is the .fnt file's "common lineHeight" /
//   1.2 (so its lines are the file's height), or 32 when the file is missing
//   or names no line height;
// - lines wrap at the dimensions' width when it is set, else at the maximum
//   line width (0 = none), on spaces or inside a word that has none; "\n"
//   always breaks; enableWrap(false) keeps only the "\n" breaks;
// - the content size is the dimensions on each axis that is set (non-zero),
//   else the measured text (widest line, lines x line height);
// - outline, shadow, glow and bold change the look only, never the metrics.
// Overflow: NONE as above; CLAMP drops the lines below the dimensions' height;
// SHRINK lowers the rendering font size in steps of 1% of the font size until
// the text fits the dimensions without splitting a word (down to 1%);
// RESIZE_HEIGHT wraps at the width and takes the text's height.
//
// A missing font file is logged once and the label still works with the same
// metrics. Text is UTF-8, counted by code points (malformed bytes count one
// each). getLetter(i) hands out a sprite child standing for the i-th code
// point, placed at its cell's centre and sized like the cell; its colour,
// scale, visibility and actions are free to change. Letters are made on first
// use and dropped when the text changes; the renderer draws the text and
// applies a letter's look where one exists.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"

namespace engine {

class Sprite;

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;
    bool bold = false;

    TTFConfig() = default;
    TTFConfig(const std::string& file, float size, int outline = 0, bool isBold = false)
        : fontFilePath(file), fontSize(size), outlineSize(outline), bold(isBold) {}
};

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

class Label : public Node {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    enum class LabelType { TTF, BMFONT, SYSTEM_FONT };

    static constexpr float DEFAULT_BMFONT_SIZE = 32.f;

    // An empty system-font label (font size 12).
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    ~Label() override;

    // --- text ---
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Code points in the text.
    int getStringLength() const { return static_cast<int>(getLayout().letters.size()); }
    // Shown lines after breaking (and clamping).
    int getStringNumLines() const { return static_cast<int>(getLayout().lines.size()); }
    const std::vector<std::string>& getLines() const { return getLayout().lines; }

    // --- font ---
    LabelType getLabelType() const { return _type; }
    // Font size of TTF and system labels; for bitmap fonts the size derived from
    // the .fnt file. Values <= 0 are ignored.
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setSystemFontSize(float size) { setFontSize(size); }
    float getSystemFontSize() const { return _fontSize; }
    // The size the text is laid out at (smaller than the font size only when
    // SHRINK had to shrink it).
    float getRenderingFontSize() const { return _renderingFontSize; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return _systemFontName; }
    // Switches to a TTF label.
    void setTTFConfig(const TTFConfig& config);
    TTFConfig getTTFConfig() const;
    // Switches to a bitmap-font label.
    void setBMFontFilePath(const std::string& fontFile);
    // TTF or .fnt file; "" for system fonts.
    const std::string& getFontFile() const { return _fontFile; }
    // False when the font file could not be found (the label still lays out).
    bool isFontFound() const { return _fontFound; }

    // --- layout ---
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    // 0 on an axis = follow the text.
    void setDimensions(float width, float height);
    void setDimensions(const Size& size) { setDimensions(size.width, size.height); }
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getWidth() const { return _dimensions.width; }
    float getHeight() const { return _dimensions.height; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // 0 (or less) restores 1.2 x the font size.
    void setLineHeight(float height);
    // The line height in use.
    float getLineHeight() const { return _layout.lineHeight; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return _wrap; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }
    const TextLayoutResult& getLayout() const {
        ensureDetail();
        return _layout;
    }

    // --- look ---
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // Size < 1 is taken as 1.
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.f, -2.f),
                      int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void enableBold();
    void enableItalics();
    void enableUnderline();
    void enableStrikethrough();
    // Every effect off.
    void disableEffect();
    void disableEffect(LabelEffect effect);
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }
    bool isGlowEnabled() const { return _glowEnabled; }
    const Color4B& getGlowColor() const { return _glowColor; }
    bool isBold() const { return _bold; }
    bool isItalics() const { return _italics; }
    bool isUnderline() const { return _underline; }
    bool isStrikethrough() const { return _strikethrough; }

    // --- letters ---
    // The sprite standing for the i-th code point; nullptr when out of range.
    Sprite* getLetter(int index);
    // The letter when it was already made, else nullptr (for the renderer).
    Sprite* getLetterIfMade(int index) const;

protected:
    Label();
    bool initLabel(LabelType type, const std::string& text, const std::string& fontFile, float fontSize,
                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign, float maxLineWidth);

private:
    void relayout();
    TextLayoutResult layoutAt(float fontSize, bool clamp) const;
    void layoutAt(float fontSize, bool clamp, TextLayoutResult& into, bool detail = true) const;
    // Fills the lines and letters of the last layout when they were left out.
    void ensureDetail() const;
    float wrapWidth() const;
    void dropLetters();
    void placeLetter(size_t index);
    // Finds the font file; logs once when it is missing.
    void checkFont();
    static float bmFontSize(const std::string& fontFile, bool* found);

    std::string _text;
    LabelType _type = LabelType::SYSTEM_FONT;
    std::string _fontFile;
    std::string _systemFontName;
    bool _fontFound = true;
    float _fontSize = 12.f;
    float _renderingFontSize = 12.f;
    float _customLineHeight = 0.f;

    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0.f;
    bool _wrap = true;
    Overflow _overflow = Overflow::NONE;
    mutable TextLayoutResult _layout;
    mutable bool _detailDue = false;

    Color4B _textColor = Color4B::WHITE;
    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::BLACK;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _shadowBlur = 0;
    bool _glowEnabled = false;
    Color4B _glowColor = Color4B::WHITE;
    bool _bold = false;
    bool _italics = false;
    bool _underline = false;
    bool _strikethrough = false;

    // Letters made so far (retained), by code point; nullptr where none.
    std::vector<RefPtr<Sprite>> _letters;
};

}  // namespace engine
