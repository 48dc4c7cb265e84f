#pragma once
// A container widget: a size, an optional background (a colour, a two-colour
// gradient or a picture), clipping of its children to its box, and a layout
// of its child widgets.
//
// Anchor (0, 0), not touch-enabled and not adapting to any picture by
// default. The background colour shows only with a colour type other than
// NONE; its opacity is the background opacity (255 at first). A gradient is
// drawn as its start colour by the renderer; both colours are kept. The
// background picture is centred; with scale9 on it fills the layout.
//
// Clipping: children show, and take touches, only inside the layout's box.
//
// Layout types: ABSOLUTE leaves children where they are put. VERTICAL stacks
// the child widgets from the top down in draw order (local z, then arrival),
// HORIZONTAL from the left, each after its layout parameter's margins and
// placed across the axis by its gravity; plain nodes are left alone. The
// layout runs at once whenever a child, a child's size or parameter, or the
// layout's size changes.

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    // Kept for the renderer; both clip to the box.
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;
    ~Layout() override;

    // --- background ---
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _color; }
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _startColor; }
    const Color3B& getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }
    void setBackGroundColorVector(const Vec2& vector) { _colorVector = vector; }
    const Vec2& getBackGroundColorVector() const { return _colorVector; }
    // A missing picture gives an empty renderer (the texture cache logs it).
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return _imageFile; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _imageScale9; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _imageCapInsets; }
    Size getBackGroundImageTextureSize() const;
    // The colour layer (nullptr while the colour type is NONE).
    LayerColor* getBackGroundColorRenderer() const { return _colorRenderer; }
    Scale9Sprite* getBackGroundImageRenderer() const { return _imageRenderer; }

    // --- clipping ---
    virtual void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    // --- layout ---
    virtual void setLayoutType(Type type);
    Type getLayoutType() const { return _layoutType; }
    // Lays the children out again (at once for VERTICAL and HORIZONTAL).
    virtual void requestDoLayout();
    virtual void forceDoLayout();

    // --- tree ---
    // Every addChild form ends in this one.
    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Layout() = default;
    void onSizeChanged() override;
    // Places the child widgets for the layout type.
    virtual void doLayout();

private:
    void updateColorRenderer();
    void updateImageRenderer();

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _color = Color3B::WHITE;
    Color3B _startColor = Color3B::WHITE;
    Color3B _endColor = Color3B::WHITE;
    uint8_t _colorOpacity = 255;
    Vec2 _colorVector = Vec2(0.f, -1.f);
    LayerColor* _colorRenderer = nullptr;

    std::string _imageFile;
    TextureResType _imageType = TextureResType::LOCAL;
    bool _imageScale9 = false;
    Rect _imageCapInsets;
    Scale9Sprite* _imageRenderer = nullptr;

    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;
    Type _layoutType = Type::ABSOLUTE;
    bool _inLayout = false;
};

}  // namespace engine::ui
