/*
 * Runs a text box whose editing state is one static pointer, s_editing, shared by all boxes. A tap
 * leads through releaseUpEvent to openKeyboard, which ends any other box's editing, claims the
 * pointer and listens for touches outside. Typed text passes through filter and the length limit
 * into _text, then refreshLabels updates the two labels before the delegate hears of it. Each way
 * of ending an edit goes through endEditing, except destruction, which clears the pointer itself.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

namespace {
constexpr int BACKGROUND_ORDER = 0;
constexpr int PLACEHOLDER_ORDER = 1;
constexpr int TEXT_ORDER = 2;
// Before every scene-graph listener, so it sees touches that land elsewhere.
constexpr int OUTSIDE_PRIORITY = -1;

// Only the one-byte ASCII digits pass; a digit from another script takes several bytes in UTF-8
// and is refused.
bool isDigit(const std::string& cp) { return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9'; }
bool isOneOf(const std::string& cp, const char* set) {
    // strchr also matches the terminating zero of the set, so a zero character has to be ruled out
    // first.
    return cp.size() == 1 && cp[0] != '\0' && std::strchr(set, cp[0]) != nullptr;
}
}  // namespace

EditBox* EditBox::s_editing = nullptr;

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new (std::nothrow) EditBox();
    if (box && box->initWithSize(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage, TextureResType type) {
    Scale9Sprite* background = UIHelper::createPicture(backgroundImage, type);
    // Slicing is turned on before the box gives the picture its size.
    if (background) background->setScale9Enabled(true);
    return create(size, background);
}

EditBox::~EditBox() {
    if (s_editing == this) s_editing = nullptr;
    // The listener's callback holds a plain pointer to this box, so it must not stay registered
    // once the box is gone.
    if (_outsideListener) _eventDispatcher->removeEventListener(_outsideListener.get());
}

bool EditBox::initWithSize(const Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    _ignoreSize = false;
    // A node can have only one parent, so a background already in use elsewhere is dropped and the
    // box is built without one.
    if (background && background->getParent()) {
        logOnce("EditBox.background.hasParent", "EditBox: a background that already has a parent is not used");
        background = nullptr;
    }
    _background = background;
    if (_background) {
        _background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addRendererChild(_background, BACKGROUND_ORDER);
    }
    _placeholderLabel = UIHelper::createLabel("", _placeholderFontName, _placeholderFontSize);
    _textLabel = UIHelper::createLabel("", _fontName, _fontSize);
    // The colour setters use the labels without a null check, so a box missing either label must
    // not get past init.
    if (!_placeholderLabel || !_textLabel) return false;
    for (Label* label : {_placeholderLabel, _textLabel}) label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    _placeholderLabel->setTextColor(_placeholderColor);
    _textLabel->setTextColor(_fontColor);
    addRendererChild(_placeholderLabel, PLACEHOLDER_ORDER);
    addRendererChild(_textLabel, TEXT_ORDER);
    setTouchEnabled(true);
    // The size is set once the children exist, so that onSizeChanged has something to lay out.
    setContentSize(size);
    refreshLabels();
    return true;
}

// --- text ---

void EditBox::setText(const std::string& text) {
    _text = text;
    refreshLabels();
}

std::string EditBox::getDisplayedText() const {
    if (_inputFlag != InputFlag::PASSWORD) return _text;
    return std::string(TextLayout::codePointCount(_text), '*');
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    _fontName = fontName;
    // A size of zero or less keeps the earlier size, while the name still changes.
    if (fontSize > 0.f) _fontSize = fontSize;
    UIHelper::setLabelFont(_textLabel, _fontName, _fontSize);
    refreshLabels();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, _fontSize); }

void EditBox::setFontSize(float fontSize) { setFont(_fontName, fontSize); }

void EditBox::setFontColor(const Color4B& color) {
    _fontColor = color;
    _textLabel->setTextColor(color);
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    _placeholderFontName = fontName;
    if (fontSize > 0.f) _placeholderFontSize = fontSize;
    UIHelper::setLabelFont(_placeholderLabel, _placeholderFontName, _placeholderFontSize);
    refreshLabels();
}

void EditBox::setPlaceholderFontName(const std::string& fontName) {
    setPlaceholderFont(fontName, _placeholderFontSize);
}

void EditBox::setPlaceholderFontSize(float fontSize) { setPlaceholderFont(_placeholderFontName, fontSize); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderColor = color;
    _placeholderLabel->setTextColor(color);
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    refreshLabels();
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabels();
}

void EditBox::refreshLabels() {
    // A size change can arrive before init has made the labels.
    if (!_textLabel || !_placeholderLabel) return;
    _textLabel->setString(getDisplayedText());
    _placeholderLabel->setString(_placeHolder);
    // Exactly one of the two labels is visible, depending on whether the stored text is empty.
    _textLabel->setVisible(!_text.empty());
    _placeholderLabel->setVisible(_text.empty());
    // Padding is taken from both sides: a box 200 wide leaves 190 for text, and one narrower than
    // 10 gives 0, not a negative width.
    const float width = std::max(0.f, _contentSize.width - 2.f * TEXT_PADDING);
    for (Label* label : {_placeholderLabel, _textLabel}) {
        label->setDimensions(width, 0.f);
        label->setAlignment(_alignment, TextVAlignment::CENTER);
        label->setPosition(TEXT_PADDING, _contentSize.height / 2.f);
    }
}

void EditBox::onSizeChanged() {
    Widget::onSizeChanged();
    if (_background) {
        _background->setPreferredSize(_contentSize);
        _background->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
    }
    refreshLabels();
}

// --- editing ---

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    // The callbacks just run may have taken the box out of the scene or disabled it, in which case
    // the keyboard stays closed.
    if (isRunning() && _enabled) openKeyboard();
}

void EditBox::openKeyboard() {
    if (s_editing == this) return;
    RefPtr<EditBox> keep(this);
    // This must come before s_editing is reassigned, because endEditing ignores a box that is not
    // the current one.
    if (s_editing) s_editing->endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN, true);
    s_editing = this;
    if (!_outsideListener) {
        _outsideListener = EventListenerTouchOneByOne::create();
        _outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
            // A box hidden while editing counts as missed wherever the touch lands, so the next
            // touch ends the edit.
            if (isEditing() && !(isVisibleInTree() && hitTest(touch->getLocation())))
                endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN, true);
            // The touch is only watched, never claimed, so whatever lies under it can still
            // respond.
            return false;
        };
    }
    if (!_outsideListener->isRegistered())
        _eventDispatcher->addEventListenerWithFixedPriority(_outsideListener.get(), OUTSIDE_PRIORITY);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN, true); }

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action, bool notify) {
    if (s_editing != this) return;
    RefPtr<EditBox> keep(this);
    // Cleared before the delegate is called, so isEditing is already false there and a nested
    // closeKeyboard returns at once instead of reporting twice.
    s_editing = nullptr;
    if (_outsideListener) _eventDispatcher->removeEventListener(_outsideListener.get());
    if (!notify || _delegate == nullptr) return;
    _delegate->editBoxEditingDidEnd(this);
    // The delegate is read again before each call, since the previous one may have cleared it.
    if (_delegate) _delegate->editBoxEditingDidEndWithAction(this, action);
    if (action == EditBoxDelegate::EditBoxEndAction::RETURN && _delegate) _delegate->editBoxReturn(this);
}

std::string EditBox::filter(const std::string& text) const {
    std::string out;
    // Works on whole code points, so a multi-byte character is kept or dropped as a unit. Given
    // "1a.5" and a line break, NUMERIC yields "15", DECIMAL "1.5" and SINGLE_LINE "1a.5". Only
    // single characters are judged, so DECIMAL lets "1.2.3" through.
    for (const std::string& cp : TextLayout::splitCodePoints(text)) {
        const bool lineBreak = cp == "\n" || cp == "\r";
        bool keep = true;
        switch (_inputMode) {
            case InputMode::ANY: break;
            case InputMode::NUMERIC: keep = isDigit(cp); break;
            case InputMode::DECIMAL: keep = isDigit(cp) || cp == "."; break;
            case InputMode::PHONE_NUMBER: keep = isDigit(cp) || isOneOf(cp, "+*#()-. "); break;
            default: keep = !lineBreak; break;
        }
        if (keep) out += cp;
    }
    return out;
}

void EditBox::insertText(const std::string& text) {
    if (!isEditing()) {
        logOnce("EditBox.insert.notEditing", "EditBox: text typed into a box that is not being edited is dropped");
        return;
    }
    std::string added = filter(text);
    if (_maxLength > 0) {
        const size_t have = TextLayout::codePointCount(_text);
        // With a limit of 5 and 4 code points present, room is 1. setText can leave more than the
        // limit, and the unsigned subtraction would then wrap to a huge number, hence the explicit
        // 0.
        const size_t room = have >= static_cast<size_t>(_maxLength) ? 0 : static_cast<size_t>(_maxLength) - have;
        added = TextLayout::prefix(added, room);
    }
    // Text that was filtered out or cut away entirely causes no change report.
    if (added.empty()) return;
    _text += added;
    refreshLabels();
    // The delegate may release the box during the report; the reference keeps it alive until the
    // call returns.
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward() {
    if (!isEditing() || _text.empty()) return;
    const size_t count = TextLayout::codePointCount(_text);
    // Dropping the last code point removes all its bytes, and the empty check above keeps count -
    // 1 from wrapping.
    _text = TextLayout::prefix(_text, count - 1);
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::pressReturn() { endEditing(EditBoxDelegate::EditBoxEndAction::RETURN, true); }

void EditBox::onExit() {
    // Leaving the scene gives up s_editing and the outside listener, with notify false so that the
    // delegate is not called.
    endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN, false);
    Widget::onExit();
}

}  // namespace engine::ui
