#pragma once
// A push button: normal, pressed and disabled pictures and an optional title.
//
// Touch-enabled and swallowing. Its size follows the normal picture (or the
// title when it has no normal picture) until scale9 is turned on, after
// which setContentSize sizes it and every picture is sliced to fit; without
// scale9 a picture of another size than the button is stretched to it.
// A missing picture gives an empty renderer of zero size (the texture cache
// logs the name once); such a button has no area and takes no touch. The
// pressed and disabled pictures are made when first shown or asked for, so a
// missing one is logged then.
//
// Looks: pressed shows the pressed picture when one was loaded (zoomed by
// the zoom scale with a short scale action when the pressed action is on),
// otherwise the normal picture and the title grow by the zoom scale while
// pressed. Disabled (or not bright) shows the disabled picture, or the
// normal one in grey when there is none.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Button : public Widget {
public:
    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;
    static constexpr float ZOOM_ACTION_TIME = 0.05f;
    static constexpr float DEFAULT_TITLE_FONT_SIZE = 12.f;

    static Button* create();
    // Empty names mean no picture for that state.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
              TextureResType type);

    // --- pictures ---
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }
    Size getNormalTextureSize() const;
    Scale9Sprite* getRendererNormal() const { return _normalRenderer; }
    // The pressed and disabled pictures are made when first shown or asked for.
    Scale9Sprite* getRendererClicked() const { return pressedPicture(); }
    Scale9Sprite* getRendererDisabled() const { return disabledPicture(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The same insets for the three pictures.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    // --- press look ---
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // The pressed look is (1 + zoom scale) times the normal size.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // --- title ---
    void setTitleText(const std::string& text);
    // "" when there is no title.
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const { return _titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    // A .ttf/.otf file name makes a TTF title, anything else a system font.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleAlignment(TextHAlignment hAlign);
    void setTitleAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    // The title label (nullptr until a title is set).
    Label* getTitleRenderer() const { return _titleRenderer; }
    Label* getTitleLabel() const { return _titleRenderer; }
    // Takes the label as the title (centred on the button); nullptr removes it.
    void setTitleLabel(Label* label);

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    // A button's own opacity reaches its pictures and title only: a child
    // added to it gets what the button itself inherits, so a transparent
    // button can carry visible labels and pictures.
    uint8_t opacityForChild(const Node* child) const override;

protected:
    Button() = default;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

private:
    Scale9Sprite* replacePicture(Scale9Sprite* old, const std::string& file, TextureResType type, int order);
    // The picture of a state, made (hidden, fitted as the normal look leaves
    // it) on first use.
    Scale9Sprite* pressedPicture() const;
    Scale9Sprite* disabledPicture() const;
    Scale9Sprite* makeStatePicture(const std::string& file, TextureResType type, int order);
    void fitPicture(Scale9Sprite* picture);
    // The scale that fits a picture to the button (1 with scale9 on).
    Vec2 fitScale(const Scale9Sprite* picture) const;
    void placeTitle();
    Label* ensureTitle();
    void showPressed(bool zoomed);
    void refreshLook();

    Scale9Sprite* _normalRenderer = nullptr;
    Scale9Sprite* _pressedRenderer = nullptr;
    Scale9Sprite* _disabledRenderer = nullptr;
    TextureResType _pressedType = TextureResType::LOCAL;
    TextureResType _disabledType = TextureResType::LOCAL;
    Label* _titleRenderer = nullptr;
    std::string _normalFile;
    std::string _pressedFile;
    std::string _disabledFile;
    bool _scale9Enabled = false;
    Rect _capInsets;
    bool _pressedActionEnabled = false;
    float _zoomScale = DEFAULT_ZOOM_SCALE;
    Color3B _titleColor = Color3B::WHITE;
    float _titleFontSize = DEFAULT_TITLE_FONT_SIZE;
    std::string _titleFontName;
};

}  // namespace engine::ui
