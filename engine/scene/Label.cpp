/*
 * Builds text labels and keeps their layout, content size and letter sprites in step. The
 * factories construct a label, run initLabel() and autorelease it, or delete it when that fails.
 * Setters that affect the metrics store their value and call relayout(), which measures the text,
 * sets the node's content size and moves the letter sprites already made; setters for the look
 * only store state. A layout may leave out its lines and letters, so code that reads them calls
 * ensureDetail() first. New text drops the old letter sprites before it is laid out.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Slack, in design units, when measured text is compared with the dimensions, so float rounding
// does not force another shrink step: 100.0005 still fits 100.
constexpr float FIT_EPS = 1e-3f;

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.f; }

// Negative, NaN and infinite lengths become 0, which the layout code reads as "not set".
float nonNegative(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }

// Nearly every label of a screen names the same font: the last answer is
// kept (per thread) until a file lookup could answer otherwise.
bool fontFileExists(const std::string& fontFile) {
    // The remembered answer holds only while the generation and the name both match; valid stays
    // false until a first lookup is stored.
    struct Last {
        std::string name;
        uint64_t generation = 0;
        bool found = false;
        bool valid = false;
    };
    thread_local Last last;
    FileUtils* files = FileUtils::getInstance();
    // Read before the lookup, so that comparing it with the value afterwards shows whether
    // anything changed in between.
    const uint64_t generation = files->lookupGeneration();
    if (last.valid && last.generation == generation && last.name == fontFile) return last.found;
    const bool found = files->isFileExist(fontFile);
    // A lookup that raced a change is not kept.
    last.valid = files->lookupGeneration() == generation;
    last.name = fontFile;
    last.generation = generation;
    last.found = found;
    return found;
}

}  // namespace

Label::Label() = default;

Label::~Label() = default;

Label* Label::create() {
    auto* label = new (std::nothrow) Label();
    if (label && label->initLabel(LabelType::SYSTEM_FONT, "", "", 12.f, Size::ZERO, TextHAlignment::LEFT,
                                  TextVAlignment::TOP, 0.f)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new (std::nothrow) Label();
    if (label && label->initLabel(LabelType::TTF, text, fontFile, fontSize, dimensions, hAlign, vAlign, 0.f)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            int maxLineWidth) {
    // The outline and bold values are set after initLabel() has laid the text out; no second
    // layout is needed because layoutAt() passes neither to TextLayout.
    auto* label = new (std::nothrow) Label();
    if (label && label->initLabel(LabelType::TTF, text, config.fontFilePath, config.fontSize, Size::ZERO, hAlign,
                                  TextVAlignment::TOP, static_cast<float>(maxLineWidth))) {
        label->_outlineSize = std::max(0, config.outlineSize);
        label->_bold = config.bold;
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment hAlign,
                               int maxLineWidth) {
    auto* label = new (std::nothrow) Label();
    // The size comes from the font file rather than the caller; a file that is missing or gives no
    // usable line height yields DEFAULT_BMFONT_SIZE, so creation goes on.
    if (label && label->initLabel(LabelType::BMFONT, text, fontFile, bmFontSize(fontFile, nullptr), Size::ZERO,
                                  hAlign, TextVAlignment::TOP, static_cast<float>(maxLineWidth))) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new (std::nothrow) Label();
    if (label && label->initLabel(LabelType::SYSTEM_FONT, text, "", fontSize, dimensions, hAlign, vAlign, 0.f)) {
        label->_systemFontName = fontName;
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initLabel(LabelType type, const std::string& text, const std::string& fontFile, float fontSize,
                      const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign, float maxLineWidth) {
    // The node is initialised before its anchor and content size are set. Bad input does not fail
    // the label: an unusable font size becomes 12 and unusable lengths become 0. relayout() comes
    // last because it reads nearly all the fields stored above it.
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _type = type;
    _fontFile = fontFile;
    _fontSize = positiveFinite(fontSize) ? fontSize : 12.f;
    _renderingFontSize = _fontSize;
    _dimensions = Size(nonNegative(dimensions.width), nonNegative(dimensions.height));
    _hAlign = hAlign;
    _vAlign = vAlign;
    _maxLineWidth = nonNegative(maxLineWidth);
    _text = text;
    checkFont();
    relayout();
    return true;
}

// Depends on _type and _fontFile, so callers set both first. System fonts count as found without a
// lookup, and an empty file name counts as missing for the other types. The result does not stop
// the layout.
void Label::checkFont() {
    if (_type == LabelType::SYSTEM_FONT) {
        _fontFound = true;
        return;
    }
    _fontFound = !_fontFile.empty() && fontFileExists(_fontFile);
    if (!_fontFound) logOnce("Label.font:" + _fontFile, "Label: font file not found: \"" + _fontFile + "\"");
}

// Derives the font size from the file's line height, so that laying out at that size gives the
// same line height back. found may be null; it becomes true only when a usable value was read,
// which tells a real 32 from the default.
float Label::bmFontSize(const std::string& fontFile, bool* found) {
    if (found) *found = false;
    FileUtils* files = FileUtils::getInstance();
    if (fontFile.empty() || !files->isFileExist(fontFile)) return DEFAULT_BMFONT_SIZE;
    const std::string text = files->getStringFromFile(fontFile);
    // The "common" line carries lineHeight=N.
    size_t pos = 0;
    while (pos < text.size()) {
        // The last line may lack a newline; end is then the text size, and pos moves past it and
        // ends the loop.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.compare(0, 6, "common") != 0) continue;
        // For "common lineHeight=48 base=38" the key is at 7 and the number starts 11 characters
        // later, the length of "lineHeight=". strtod stops at the space and gives 48, so the
        // result is 48 / 1.2 = 40.
        const size_t key = line.find("lineHeight=");
        if (key == std::string::npos) break;
        const std::string number = line.substr(key + 11, 16);
        char* stop = nullptr;
        const double value = std::strtod(number.c_str(), &stop);
        // stop equal to the start means no number was parsed. An unusable value ends the search,
        // so later lines are not tried and the default is returned.
        if (stop == number.c_str() || !std::isfinite(value) || value <= 0.0 || value > 4096.0) break;
        if (found) *found = true;
        return static_cast<float>(value) / TextLayout::LINE_HEIGHT_PER_POINT;
    }
    return DEFAULT_BMFONT_SIZE;
}

// A set width takes precedence over the maximum line width; 0 means lines are not wrapped.
float Label::wrapWidth() const {
    if (!_wrap) return 0.f;
    return _dimensions.width > 0.f ? _dimensions.width : _maxLineWidth;
}

TextLayoutResult Label::layoutAt(float fontSize, bool clamp) const {
    TextLayoutResult result;
    layoutAt(fontSize, clamp, result);
    return result;
}

// Gathers the label's settings for one layout at the given size without changing the label, so
// relayout() can try sizes freely. With detail false the lines and letters may be left out of the
// result.
void Label::layoutAt(float fontSize, bool clamp, TextLayoutResult& into, bool detail) const {
    TextLayoutParams params;
    params.fontSize = fontSize;
    // A custom height belongs to the full font size and shrinks with it: 30 at font size 20
    // becomes 27 when trying 18. Zero leaves the height to TextLayout.
    params.lineHeight = _customLineHeight > 0.f ? _customLineHeight * (fontSize / _fontSize) : 0.f;
    params.wrapWidth = wrapWidth();
    params.boxWidth = _dimensions.width;
    // RESIZE_HEIGHT hides the set height from the layout, so the text decides it.
    params.boxHeight = _overflow == Overflow::RESIZE_HEIGHT ? 0.f : _dimensions.height;
    params.hAlign = _hAlign;
    params.vAlign = _vAlign;
    params.clampToBox = clamp;
    TextLayout::layout(_text, params, into, detail);
}

// Const because getters call it; it changes only the mutable layout cache. It repeats the layout
// with the full font size, which is right because only the branch of relayout() that does not
// shrink leaves detail due.
void Label::ensureDetail() const {
    if (!_detailDue) return;
    _detailDue = false;
    layoutAt(_fontSize, _overflow == Overflow::CLAMP, _layout, true);
}

// Must follow each change to the text or to a setting layoutAt() reads, or the content size and
// letter positions go stale. SHRINK with no dimension set has nothing to fit and takes the plain
// path.
void Label::relayout() {
    const bool shrink = _overflow == Overflow::SHRINK && (_dimensions.width > 0.f || _dimensions.height > 0.f);
    if (shrink) {
        bool fitted = false;
        // Tries sizes from largest to smallest and stops at the first fit. A ten-letter word at
        // font size 20 in a width of 100 is 100.8 wide at 84% and 99.6 at 83%, so it is laid out
        // at 16.6. Trials are not clamped, so no line is dropped to make the text seem to fit.
        for (int percent = 100; percent >= 1 && !fitted; --percent) {
            const float size = _fontSize * static_cast<float>(percent) / 100.f;
            TextLayoutResult r = layoutAt(size, false);
            fitted = (_dimensions.width <= 0.f || r.textSize.width <= _dimensions.width + FIT_EPS) &&
                     (_dimensions.height <= 0.f || r.textSize.height <= _dimensions.height + FIT_EPS) &&
                     !r.splitWord;
            // The 1% result is kept even when it does not fit, so the loop always leaves a layout
            // behind.
            if (fitted || percent == 1) {
                _layout = std::move(r);
                _renderingFontSize = size;
            }
        }
        _detailDue = false;
    } else {
        // Lines and letters wait until someone asks for them (the size does
        // not): most labels are laid out again before they are drawn.
        _detailDue = _letters.empty();
        // Detail is computed now when letter sprites exist, because the loop below needs their
        // cells.
        layoutAt(_fontSize, _overflow == Overflow::CLAMP, _layout, !_detailDue);
        _renderingFontSize = _fontSize;
    }
    Node::setContentSize(_layout.contentSize);
    for (size_t i = 0; i < _letters.size(); ++i) placeLetter(i);
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // Old sprites stand for code points of the old text. Dropping them first also lets relayout()
    // put off the detail.
    dropLetters();
    relayout();
}

void Label::setFontSize(float size) {
    if (!positiveFinite(size) || size == _fontSize) return;
    _fontSize = size;
    relayout();
}

// Needs no new layout, since layoutAt() passes no font name to TextLayout.
void Label::setSystemFontName(const std::string& name) { _systemFontName = name; }

void Label::setTTFConfig(const TTFConfig& config) {
    _type = LabelType::TTF;
    _fontFile = config.fontFilePath;
    // An unusable size keeps the current one, unlike initLabel(), which falls back to 12.
    if (positiveFinite(config.fontSize)) _fontSize = config.fontSize;
    _outlineSize = std::max(0, config.outlineSize);
    _bold = config.bold;
    checkFont();
    relayout();
}

TTFConfig Label::getTTFConfig() const { return TTFConfig(_fontFile, _fontSize, _outlineSize, _bold); }

void Label::setBMFontFilePath(const std::string& fontFile) {
    _type = LabelType::BMFONT;
    _fontFile = fontFile;
    _fontSize = bmFontSize(fontFile, nullptr);
    checkFont();
    relayout();
}

// A setter that changes nothing lays nothing out again.
void Label::setAlignment(TextHAlignment hAlign) {
    if (hAlign == _hAlign) return;
    _hAlign = hAlign;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == _hAlign && vAlign == _vAlign) return;
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign); }

void Label::setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }

void Label::setDimensions(float width, float height) {
    // Cleaned before the comparison, so setting -5 on an axis that is already 0 changes nothing.
    const Size dimensions(nonNegative(width), nonNegative(height));
    if (dimensions.width == _dimensions.width && dimensions.height == _dimensions.height) return;
    _dimensions = dimensions;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = nonNegative(width);
    relayout();
}

void Label::setLineHeight(float height) {
    _customLineHeight = nonNegative(height);
    relayout();
}

void Label::enableWrap(bool enable) {
    _wrap = enable;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    _overflow = overflow;
    relayout();
}

void Label::setTextColor(const Color4B& color) { _textColor = color; }

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    // At least 1, because a size above 0 is what marks the outline as enabled.
    _outlineSize = std::max(1, size);
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::max(0, blurRadius);
}

void Label::enableGlow(const Color4B& color) {
    _glowEnabled = true;
    _glowColor = color;
}

void Label::enableBold() { _bold = true; }
void Label::enableItalics() { _italics = true; }
void Label::enableUnderline() { _underline = true; }
void Label::enableStrikethrough() { _strikethrough = true; }

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

// NORMAL matches no branch and changes nothing. Colours, offset and blur are kept; only the
// switches are cleared, which for the outline is its size.
void Label::disableEffect(LabelEffect effect) {
    const bool all = effect == LabelEffect::ALL;
    if (all || effect == LabelEffect::OUTLINE) _outlineSize = 0;
    if (all || effect == LabelEffect::SHADOW) _shadowEnabled = false;
    if (all || effect == LabelEffect::GLOW) _glowEnabled = false;
    if (all || effect == LabelEffect::BOLD) _bold = false;
    if (all || effect == LabelEffect::ITALICS) _italics = false;
    if (all || effect == LabelEffect::UNDERLINE) _underline = false;
    if (all || effect == LabelEffect::STRIKETHROUGH) _strikethrough = false;
}

// Creates the sprite on demand. The label keeps a reference in its slot as well as the child link,
// so the caller does not own the result.
Sprite* Label::getLetter(int index) {
    ensureDetail();
    if (index < 0 || static_cast<size_t>(index) >= _layout.letters.size()) return nullptr;
    if (_letters.size() < _layout.letters.size()) _letters.resize(_layout.letters.size());
    RefPtr<Sprite>& slot = _letters[static_cast<size_t>(index)];
    // A letter someone took off the label is replaced by a fresh one.
    if (slot && slot->getParent() == this) return slot.get();
    Sprite* letter = Sprite::create();
    if (!letter) return nullptr;
    // The slot and the parent must both be set before placeLetter(), which skips a letter lacking
    // either.
    slot = letter;
    addChild(letter);
    placeLetter(static_cast<size_t>(index));
    return letter;
}

Sprite* Label::getLetterIfMade(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _letters.size()) return nullptr;
    const RefPtr<Sprite>& slot = _letters[static_cast<size_t>(index)];
    return slot && slot->getParent() == this ? slot.get() : nullptr;
}

// Skips slots with no sprite and letters that have been moved to another parent, so relayout() can
// call it for each index.
void Label::placeLetter(size_t index) {
    ensureDetail();
    if (index >= _letters.size() || index >= _layout.letters.size()) return;
    Sprite* letter = _letters[index].get();
    if (!letter || letter->getParent() != this) return;
    const TextLetter& cell = _layout.letters[index];
    letter->setPosition(cell.center);
    letter->setContentSize(Size(cell.width, _layout.lineHeight));
}

void Label::dropLetters() {
    // The list is emptied before any child is removed, so code run by a removal finds no old
    // letters. Sprites no longer on this label are released but not detached from their new
    // parent.
    std::vector<RefPtr<Sprite>> letters;
    letters.swap(_letters);
    for (RefPtr<Sprite>& letter : letters) {
        if (letter && letter->getParent() == this) removeChild(letter.get(), true);
    }
}

}  // namespace engine
