#pragma once
// A text widget built on the engine Label (same deterministic metrics).
//
// Its size follows the label (the text, or the text area where one is set)
// while adapting, its default; with ignoreContentAdaptWithSize(false) the
// label is laid out in the widget's size. A .ttf/.otf font name makes a TTF
// label, any other name a system font. Not touch-enabled by default.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}  // namespace engine

namespace engine::ui {

class Text : public Widget {
public:
    static constexpr float DEFAULT_FONT_SIZE = 10.f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    int getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;

    // 0 on an axis follows the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.f, -2.f),
                      int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void disableEffect();

    // The label's own size.
    Size getAutoRenderSize() const;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Label* getLabel() const { return _label; }

protected:
    Text() = default;
    void onSizeChanged() override;

private:
    void labelChanged();

    Label* _label = nullptr;
    std::string _fontName;
    float _fontSize = DEFAULT_FONT_SIZE;
    Size _areaSize;
};

}  // namespace engine::ui
