/*
 * Shows a string by wrapping a Label as the widget's renderer. Setters that affect the text's
 * measurements change the label and then call labelChanged, which lets the widget's size follow;
 * onSizeChanged works the other way, giving the label its dimensions and centring it. Purely
 * visual settings go straight to the label. The first successful base init also registers a getter
 * through which the test driver can read a Text's string.
 */
#include "engine/ui/Text.h"

#include <new>

#include "engine/scene/Label.h"
#include "engine/testing/Driver.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

namespace {
void registerTextGetter() {
    // The static's initialiser runs once, so creating many texts still adds a single getter.
    static const bool registered = [] {
        testing::Driver::addTextGetter([](const Node* node, std::string& out) {
            // Matches subclasses of Text too; for other nodes it returns false and leaves the
            // output untouched.
            auto* text = dynamic_cast<const Text*>(node);
            if (text == nullptr) return false;
            out = text->getString();
            return true;
        });
        return true;
    }();
    (void)registered;
}
}  // namespace

Text* Text::create() { return create("", "", DEFAULT_FONT_SIZE); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* widget = new (std::nothrow) Text();
    if (widget && widget->init(text, fontName, fontSize)) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

// Routes the inherited init through the full one, so a label exists whichever init is called.
bool Text::init() { return init("", "", DEFAULT_FONT_SIZE); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    registerTextGetter();
    _ignoreSize = true;
    _fontName = fontName;
    // A zero, negative or NaN size leaves the default of 10 in place, and the label is built from
    // the stored value.
    if (fontSize > 0.f) _fontSize = fontSize;
    _label = UIHelper::createLabel(text, _fontName, _fontSize);
    // Failing here lets the setters and getters below use _label without a null check once init
    // has succeeded.
    if (_label == nullptr) return false;
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(_label, 0);
    labelChanged();
    return true;
}

void Text::labelChanged() { updateContentSizeFromRenderer(); }

void Text::setString(const std::string& text) {
    _label->setString(text);
    labelChanged();
}

const std::string& Text::getString() const { return _label->getString(); }

int Text::getStringLength() const { return _label->getStringLength(); }

void Text::setFontSize(float size) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives; the
    // old size stays.
    if (!(size > 0.f)) return;
    _fontSize = size;
    _label->setFontSize(size);
    labelChanged();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    // The stored size is passed along, so a new font keeps the current text size.
    UIHelper::setLabelFont(_label, name, _fontSize);
    labelChanged();
}

void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _label->getTextColor(); }

void Text::setTextAreaSize(const Size& size) {
    // Kept here as well as in the label, because onSizeChanged overwrites the label's dimensions
    // in fixed-size mode and needs this value once the widget adapts again.
    _areaSize = size;
    _label->setDimensions(size.width, size.height);
    labelChanged();
}

const Size& Text::getTextAreaSize() const { return _areaSize; }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { _label->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { _label->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }

void Text::enableOutline(const Color4B& color, int size) { _label->enableOutline(color, size); }

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _label->enableShadow(color, offset, blurRadius);
}

void Text::enableGlow(const Color4B& color) { _label->enableGlow(color); }

void Text::disableEffect() { _label->disableEffect(); }

// The null check covers calls made before init has created the label.
Size Text::getAutoRenderSize() const { return _label ? _label->getContentSize() : Size::ZERO; }

Size Text::getVirtualRendererSize() const { return getAutoRenderSize(); }

Node* Text::getVirtualRenderer() { return _label; }

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    // The base init may change the size before the label exists.
    if (_label == nullptr) return;
    // A fixed size lays the text out in it; adapting keeps the text area.
    if (!_ignoreSize) _label->setDimensions(_contentSize.width, _contentSize.height);
    else _label->setDimensions(_areaSize.width, _areaSize.height);
    // The label's anchor is its middle, so a 100 by 40 widget places it at (50, 20).
    _label->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

}  // namespace engine::ui
