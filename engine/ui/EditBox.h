#pragma once
// A one-box text input: a (nine-slice) background, the text or the
// placeholder, and a stand-in for the platform keyboard.
//
// Editing: a tap on the box (released inside) opens the keyboard and reports
// editBoxEditingDidBegin; only one box edits at a time (opening another
// ends the first). While editing, typed text arrives through insertText
// (the test driver's typeText): it is filtered by the input mode
// (SINGLE_LINE by default; NUMERIC: digits; DECIMAL: digits and '.';
// PHONE_NUMBER: digits and "+*#()-. "; every mode but ANY drops line
// breaks), cut to the maximum length counted
// in code points (0 or less: no limit), and reported by editBoxTextChanged
// with the new text when it changed. The return key (pressReturn, the
// driver's pressReturn) ends editing: editBoxEditingDidEnd, then
// editBoxEditingDidEndWithAction(RETURN), then editBoxReturn. A touch that
// begins outside the box, or closeKeyboard(), ends editing with
// editBoxEditingDidEnd and editBoxEditingDidEndWithAction(UNKNOWN) only.
// A box that leaves the scene while editing stops without reporting.
//
// setText never reports and is not cut (the maximum limits typing only).
// The password flag shows one '*' per code point; the other flags and the
// return type are hints for the keyboard and are only kept.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/TextLayout.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static constexpr float DEFAULT_FONT_SIZE = 20.f;
    static constexpr float TEXT_PADDING = 5.f;

    // The background is taken as it is (sized to the box); nullptr for none.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    static EditBox* create(const Size& size, const std::string& backgroundImage,
                           TextureResType type = TextureResType::LOCAL);
    ~EditBox() override;

    // --- text ---
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    // What the text label shows: the text, masked for passwords.
    std::string getDisplayedText() const;

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    const Color4B& getFontColor() const { return _fontColor; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const std::string& getPlaceholderFontName() const { return _placeholderFontName; }
    float getPlaceholderFontSize() const { return _placeholderFontSize; }
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }

    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _alignment; }

    // --- keyboard settings ---
    void setMaxLength(int maxLength) { _maxLength = maxLength; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not retained (the delegate usually owns the box).
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // --- editing ---
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return s_editing == this; }
    // The box being edited, or nullptr.
    static EditBox* getEditingBox() { return s_editing; }
    // Keyboard input (see the top of this file).
    void insertText(const std::string& text);
    // Removes the last code point.
    void deleteBackward();
    void pressReturn();

    // --- renderers ---
    Scale9Sprite* getBackground() const { return _background; }
    Label* getTextLabel() const { return _textLabel; }
    Label* getPlaceholderLabel() const { return _placeholderLabel; }

    void onExit() override;

protected:
    EditBox() = default;
    bool initWithSize(const Size& size, Scale9Sprite* background);
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    std::string filter(const std::string& text) const;
    void endEditing(EditBoxDelegate::EditBoxEndAction action, bool notify);
    void refreshLabels();

    static EditBox* s_editing;

    Scale9Sprite* _background = nullptr;
    Label* _textLabel = nullptr;
    Label* _placeholderLabel = nullptr;
    RefPtr<EventListenerTouchOneByOne> _outsideListener;

    std::string _text;
    std::string _fontName;
    float _fontSize = DEFAULT_FONT_SIZE;
    Color4B _fontColor = Color4B::WHITE;
    std::string _placeHolder;
    std::string _placeholderFontName;
    float _placeholderFontSize = DEFAULT_FONT_SIZE;
    Color4B _placeholderColor = Color4B::GRAY;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    int _maxLength = -1;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_SENTENCE;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
};

}  // namespace engine::ui
