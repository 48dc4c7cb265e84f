/*
 * Draws up to two background renderers behind the children and lines up the child widgets along
 * one axis. Background setters store their value and then call an update method that brings the
 * renderer in line with the stored fields, so they work in any order and before a renderer exists.
 * Adding or removing a child, changing the type or resizing leads through requestDoLayout to
 * doLayout, which walks the sorted children with a running cursor. Renderers live in the same
 * child list and are skipped there.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

namespace {
constexpr int COLOR_ORDER = 0;
constexpr int IMAGE_ORDER = 1;

// A child's box size in the layout's space (scale taken into account).
Size scaledSize(const Node* child) {
    const Size& s = child->getContentSize();
    // The absolute value lets a mirrored child, with a negative scale, still take up positive
    // room.
    return Size(s.width * std::fabs(child->getScaleX()), s.height * std::fabs(child->getScaleY()));
}

// Moves the child so that its box's bottom-left corner is at the point.
void placeBottomLeft(Node* child, const Vec2& corner) {
    const Size size = scaledSize(child);
    // With anchor (0.5, 0.5), a 40 by 20 child and corner (10, 10), the position becomes (30, 20).
    // A child that ignores its anchor is positioned by its corner already.
    const Vec2 anchor = child->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : child->getAnchorPoint();
    child->setPosition(corner + Vec2(anchor.x * size.width, anchor.y * size.height));
}
}  // namespace

Layout* Layout::create() {
    auto* layout = new (std::nothrow) Layout();
    if (layout && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    // A container has no picture to take its size from, so its size is the one it is given.
    _ignoreSize = false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

// --- background ---

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    updateColorRenderer();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _color = color;
    updateColorRenderer();
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
    _startColor = startColor;
    _endColor = endColor;
    updateColorRenderer();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _colorOpacity = opacity;
    updateColorRenderer();
}

// Brings the colour layer in line with the stored fields: it is created on first need and dropped
// when the type returns to NONE. The colours and opacity are kept meanwhile, so a later type
// change shows them again.
void Layout::updateColorRenderer() {
    if (_colorType == BackGroundColorType::NONE) {
        removeRendererChild(_colorRenderer);
        _colorRenderer = nullptr;
        return;
    }
    if (_colorRenderer == nullptr) {
        _colorRenderer = LayerColor::create();
        if (_colorRenderer == nullptr) return;
        addRendererChild(_colorRenderer, COLOR_ORDER);
    }
    _colorRenderer->setContentSize(_contentSize);
    _colorRenderer->setColor(_colorType == BackGroundColorType::SOLID ? _color : _startColor);
    _colorRenderer->setOpacity(_colorOpacity);
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    removeRendererChild(_imageRenderer);
    _imageRenderer = nullptr;
    _imageFile = file;
    _imageType = type;
    // An empty name only takes the current picture away.
    if (file.empty()) return;
    _imageRenderer = UIHelper::createPicture(file, type);
    if (_imageRenderer == nullptr) return;
    addRendererChild(_imageRenderer, IMAGE_ORDER);
    updateImageRenderer();
}

void Layout::removeBackGroundImage() {
    removeRendererChild(_imageRenderer);
    _imageRenderer = nullptr;
    _imageFile.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _imageScale9 = enabled;
    updateImageRenderer();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    _imageCapInsets = capInsets;
    updateImageRenderer();
}

Size Layout::getBackGroundImageTextureSize() const {
    return _imageRenderer ? _imageRenderer->getOriginalSize() : Size::ZERO;
}

void Layout::updateImageRenderer() {
    if (_imageRenderer == nullptr) return;
    _imageRenderer->setScale9Enabled(_imageScale9);
    _imageRenderer->setCapInsets(_imageCapInsets);
    // Sliced, the picture takes the layout's size; otherwise it keeps its own size and is merely
    // centred.
    _imageRenderer->setPreferredSize(_imageScale9 ? _contentSize : _imageRenderer->getOriginalSize());
    _imageRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _imageRenderer->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

void Layout::setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

// --- layout ---

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    requestDoLayout();
}

void Layout::requestDoLayout() {
    if (_layoutType != Type::ABSOLUTE) doLayout();
}

// Still does nothing for ABSOLUTE, since doLayout checks the type itself.
void Layout::forceDoLayout() { doLayout(); }

void Layout::doLayout() {
    // The flag makes a nested call return at once, should placing a child lead back here.
    if (_layoutType == Type::ABSOLUTE || _inLayout) return;
    _inLayout = true;
    // The cursor follows the order of _children, so they must be in draw order before the widgets
    // are collected.
    sortAllChildren();
    std::vector<Widget*> widgets;
    for (Node* child : _children) {
        auto* w = dynamic_cast<Widget*>(child);
        if (w && !isRendererChild(w)) widgets.push_back(w);
    }
    using Gravity = LinearLayoutParameter::LinearGravity;
    // Vertical layouts start at the top edge and count down, because y grows upwards; horizontal
    // ones start at the left edge and count up.
    float cursor = _layoutType == Type::VERTICAL ? _contentSize.height : 0.f;
    for (Widget* w : widgets) {
        // Holds the widget for this step, as it is used again after calls that may run other code.
        RefPtr<Widget> keep(w);
        const LinearLayoutParameter* p = w->getLayoutParameter();
        const Margin m = p ? p->getMargin() : Margin();
        const Gravity g = p ? p->getGravity() : Gravity::NONE;
        const Size size = scaledSize(w);
        if (_layoutType == Type::VERTICAL) {
            float x = m.left;
            if (g == Gravity::RIGHT) x = _contentSize.width - m.right - size.width;
            // Margins shift the centred place instead of shrinking the room: in a width of 200, a
            // 50 wide child with left margin 10 lands at 75 + 10 = 85.
            if (g == Gravity::CENTER_HORIZONTAL) x = (_contentSize.width - size.width) / 2.f + m.left - m.right;
            // With the cursor at 300, top margin 10, height 50 and bottom margin 5, the child's
            // bottom is at 240 and the next cursor is 235.
            const float y = cursor - m.top - size.height;
            placeBottomLeft(w, Vec2(x, y));
            cursor = y - m.bottom;
        } else {
            float y = _contentSize.height - m.top - size.height;
            if (g == Gravity::BOTTOM) y = m.bottom;
            if (g == Gravity::CENTER_VERTICAL) y = (_contentSize.height - size.height) / 2.f + m.bottom - m.top;
            // With the cursor at 0, left margin 10, width 50 and right margin 5, the child starts
            // at 10 and the next cursor is 65.
            const float x = cursor + m.left;
            placeBottomLeft(w, Vec2(x, y));
            cursor = x + size.width + m.right;
        }
    }
    _inLayout = false;
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    if (_colorRenderer) _colorRenderer->setContentSize(_contentSize);
    updateImageRenderer();
    // Right and centre gravity, and the vertical cursor's start, depend on the size, so the
    // children must be placed again.
    requestDoLayout();
}

// --- tree ---

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    requestDoLayout();
}

}  // namespace engine::ui
