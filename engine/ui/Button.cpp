/*
 * Draws a push button from a normal, a pressed and a disabled picture plus a title, all added as
 * renderer children, and chooses among them by the _bright and _highlight flags. The normal
 * picture is built in init(), while the other two and the title stay null until needed, so the
 * code that places and scales them accepts null. Setters store their value first, then rebuild or
 * update the piece concerned. Size changes arrive in onSizeChanged(), which refits the pictures
 * and ends in refreshLook(), the one place that turns the flags into a look.
 */
#include "engine/ui/Button.h"

#include <new>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

namespace {
// Stacking order of the renderer children, with the title above every picture. makeStatePicture()
// also uses PRESSED_ORDER to tell which picture it is making.
constexpr int NORMAL_ORDER = 0;
constexpr int PRESSED_ORDER = 1;
constexpr int DISABLED_ORDER = 2;
constexpr int TITLE_ORDER = 3;
// Marks the button's own zoom, so that stopping it leaves other actions on the same node running.
constexpr int ZOOM_ACTION_TAG = 0x5A00;
// Tints the normal picture to about half brightness (128 of 255) when there is no disabled picture
// to show.
const Color3B DISABLED_TINT(128, 128, 128);

// The static's initialiser runs once per process, so making many buttons adds a single getter. A
// button that never had a title returns false, meaning no text, whereas one whose title was
// emptied reports "".
void registerTextGetter() {
    static const bool registered = [] {
        testing::Driver::addTextGetter([](const Node* node, std::string& out) {
            auto* button = dynamic_cast<const Button*>(node);
            if (button == nullptr || button->getTitleRenderer() == nullptr) return false;
            out = button->getTitleText();
            return true;
        });
        return true;
    }();
    (void)registered;
}

// The running zoom has to stop first, or its next step would overwrite the scale set here. Null is
// accepted because callers pass renderers that may not have been made yet.
void scaleNow(Node* node, float sx, float sy) {
    if (node == nullptr) return;
    node->stopAllActionsByTag(ZOOM_ACTION_TAG);
    node->setScale(sx, sy);
}

// Replaces any zoom in progress, so two never compete for the scale. If the action cannot be
// created the node keeps the scale it has.
void scaleSoon(Node* node, float sx, float sy) {
    if (node == nullptr) return;
    node->stopAllActionsByTag(ZOOM_ACTION_TAG);
    if (ScaleTo* zoom = ScaleTo::create(Button::ZOOM_ACTION_TIME, sx, sy)) {
        zoom->setTag(ZOOM_ACTION_TAG);
        node->runAction(zoom);
    }
}
}  // namespace

// The button comes back autoreleased, so a caller that wants to keep it must retain it or add it
// to a parent. A failed allocation or init gives null.
Button* Button::create() {
    auto* button = new (std::nothrow) Button();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    auto* button = new (std::nothrow) Button();
    if (button && button->init(normalImage, pressedImage, disabledImage, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                  TextureResType type) {
    if (!Widget::init()) return false;
    registerTextGetter();
    // The size follows getVirtualRendererSize() from the start, until setScale9Enabled(true) hands
    // it to setContentSize.
    _ignoreSize = true;
    // The normal picture is made once, from its file (no empty one made first
    // only to be replaced); the pressed and disabled ones wait until they are
    // shown. The size and look follow as loadTextures would leave them.
    _normalFile = normalImage;
    _pressedFile = pressedImage;
    _disabledFile = disabledImage;
    _pressedType = type;
    _disabledType = type;
    _normalRenderer = replacePicture(nullptr, normalImage, type, NORMAL_ORDER);
    setTouchEnabled(true);
    // Needs the normal picture in place, because its original size becomes the button's size.
    updateContentSizeFromRenderer();
    refreshLook();
    return true;
}

// --- pictures ---

Scale9Sprite* Button::replacePicture(Scale9Sprite* old, const std::string& file, TextureResType type, int order) {
    // The old picture goes even if the new one cannot be made. Callers store the returned pointer,
    // null included, over the old one, so no field is left pointing at a removed child.
    removeRendererChild(old);
    Scale9Sprite* picture = UIHelper::createPicture(file, type);
    if (picture == nullptr) return nullptr;
    picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(picture, order);
    // Sets insets, preferred size and position for the current content size. The node's scale is
    // not touched here; it belongs to the look and comes from fitScale().
    fitPicture(picture);
    return picture;
}

Scale9Sprite* Button::makeStatePicture(const std::string& file, TextureResType type, int order) {
    Scale9Sprite* picture = replacePicture(nullptr, file, type, order);
    if (picture == nullptr) return nullptr;
    // Hidden until a look shows it, since a picture can be made while another state is on screen.
    picture->setVisible(false);
    // The normal look fits the pressed picture too; the disabled one is
    // fitted when it is shown.
    if (order == PRESSED_ORDER) {
        // For a 200 x 80 button and a 100 x 40 pressed picture this is (2,2).
        const Vec2 scale = fitScale(picture);
        picture->setScale(scale.x, scale.y);
    }
    return picture;
}

// Makes the picture on first call, so even though it is const it can add a child; the const_cast
// is there for that. A failed creation leaves the field null, and the next call tries again.
Scale9Sprite* Button::pressedPicture() const {
    if (_pressedRenderer == nullptr) {
        auto* self = const_cast<Button*>(this);
        self->_pressedRenderer = self->makeStatePicture(_pressedFile, _pressedType, PRESSED_ORDER);
    }
    return _pressedRenderer;
}

// Works like pressedPicture(), with the disabled file and type.
Scale9Sprite* Button::disabledPicture() const {
    if (_disabledRenderer == nullptr) {
        auto* self = const_cast<Button*>(this);
        self->_disabledRenderer = self->makeStatePicture(_disabledFile, _disabledType, DISABLED_ORDER);
    }
    return _disabledRenderer;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type) {
    // Must be stored before the size update below, because getVirtualRendererSize() reads it to
    // decide between picture and title.
    _normalFile = normal;
    _normalRenderer = replacePicture(_normalRenderer, normal, type, NORMAL_ORDER);
    updateContentSizeFromRenderer();
    refreshLook();
}

void Button::loadTexturePressed(const std::string& pressed, TextureResType type) {
    _pressedFile = pressed;
    _pressedType = type;
    // A picture already made is rebuilt at once. Otherwise the stored name and type are enough,
    // and refreshLook() makes the picture if the button is held down now.
    if (_pressedRenderer != nullptr) {
        removeRendererChild(_pressedRenderer);
        // Cleared before the call below, which would otherwise return the picture just removed.
        _pressedRenderer = nullptr;
        pressedPicture();
    }
    refreshLook();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type) {
    _disabledFile = disabled;
    _disabledType = type;
    if (_disabledRenderer != nullptr) {
        removeRendererChild(_disabledRenderer);
        // Cleared for the same reason as in loadTexturePressed().
        _disabledRenderer = nullptr;
        disabledPicture();
    }
    refreshLook();
}

Size Button::getNormalTextureSize() const { return _normalRenderer ? _normalRenderer->getOriginalSize() : Size::ZERO; }

// The file name decides, not the picture: a named file whose picture could not be made gives zero,
// not the title's size. With no file and a 120 x 30 title the button is 120 x 30.
Size Button::getVirtualRendererSize() const {
    if (!_normalFile.empty()) return getNormalTextureSize();
    if (_titleRenderer) return _titleRenderer->getContentSize();
    return Size::ZERO;
}

// Asking can create the picture of the current state, and the result can be null.
Node* Button::getVirtualRenderer() {
    if (!_bright && !_disabledFile.empty()) return disabledPicture();
    if (_highlight && !_pressedFile.empty()) return pressedPicture();
    return _normalRenderer;
}

void Button::setScale9Enabled(bool enabled) {
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    // Scale9 sizes the button by setContentSize; without it the picture does.
    ignoreContentAdaptWithSize(!enabled);
    // Called directly so the pictures are refitted even where the size stays the same:
    // fitPicture() and fitScale() both give different results in the new mode.
    onSizeChanged();
}

void Button::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    // Hands the insets to the pictures that exist; those made later read _capInsets in
    // fitPicture().
    onSizeChanged();
}

// With scale9 the picture itself is laid out at the button's size and its node scale stays 1.
// Without it the picture keeps its original size and fitScale() stretches the node instead.
void Button::fitPicture(Scale9Sprite* picture) {
    if (picture == nullptr) return;
    picture->setCapInsets(_capInsets);
    picture->setScale9Enabled(_scale9Enabled);
    picture->setPreferredSize(_scale9Enabled ? _contentSize : picture->getOriginalSize());
    picture->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

// A 150 x 40 button with a 100 x 40 picture gives (1.5,1). A side of zero length gives 1, which
// avoids dividing by zero, and so does a missing picture.
Vec2 Button::fitScale(const Scale9Sprite* picture) const {
    if (picture == nullptr || _scale9Enabled) return Vec2(1.f, 1.f);
    const Size& original = picture->getOriginalSize();
    return Vec2(original.width > 0.f ? _contentSize.width / original.width : 1.f,
                original.height > 0.f ? _contentSize.height / original.height : 1.f);
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    fitPicture(_normalRenderer);
    fitPicture(_pressedRenderer);
    fitPicture(_disabledRenderer);
    placeTitle();
    // Comes last because fitPicture() leaves the scale alone. It also snaps a zoom in progress to
    // its end, as its goal was worked out for the old size.
    refreshLook();
}

// --- looks ---

void Button::refreshLook() {
    // Disabled outranks highlighted, so a button disabled while held shows its disabled look.
    if (!_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlight) {
        // No animation here: a new size or title while the button is held must not replay the
        // zoom.
        showPressed(false);
    } else {
        onPressStateChangedToNormal();
    }
}

void Button::onPressStateChangedToNormal() {
    // Without a normal picture no look is applied at all, not even to the title.
    if (_normalRenderer == nullptr) return;
    _normalRenderer->setVisible(true);
    // Removes the tint the disabled look may have left.
    _normalRenderer->setColor(Color3B::WHITE);
    if (_pressedRenderer) _pressedRenderer->setVisible(false);
    if (_disabledRenderer) _disabledRenderer->setVisible(false);
    const Vec2 n = fitScale(_normalRenderer);
    const Vec2 p = fitScale(_pressedRenderer);
    scaleNow(_normalRenderer, n.x, n.y);
    scaleNow(_pressedRenderer, p.x, p.y);
    scaleNow(_titleRenderer, 1.f, 1.f);
}

// The only place that asks for the animated zoom; refreshLook() snaps to the same final scale.
void Button::onPressStateChangedToPressed() { showPressed(true); }

void Button::showPressed(bool animate) {
    if (_normalRenderer == nullptr) return;
    // The zoom multiplies the fit scale: with _zoomScale 0.1 and a fit of 2, the pressed scale is
    // 2.2.
    const float zoom = 1.f + _zoomScale;
    if (_disabledRenderer) _disabledRenderer->setVisible(false);
    _normalRenderer->setColor(Color3B::WHITE);
    // The name is tested first so that no picture is made for an empty one. The call to
    // pressedPicture() also fills _pressedRenderer, which the lines below use without a check.
    if (!_pressedFile.empty() && pressedPicture() != nullptr) {
        _normalRenderer->setVisible(false);
        _pressedRenderer->setVisible(true);
        const Vec2 n = fitScale(_normalRenderer);
        const Vec2 p = fitScale(_pressedRenderer);
        scaleNow(_normalRenderer, n.x, n.y);
        // With a pressed picture, the zoom happens only when this flag is set; otherwise swapping
        // the pictures is the whole effect.
        if (_pressedActionEnabled) {
            if (animate) {
                scaleSoon(_pressedRenderer, p.x * zoom, p.y * zoom);
                scaleSoon(_titleRenderer, zoom, zoom);
            } else {
                scaleNow(_pressedRenderer, p.x * zoom, p.y * zoom);
                scaleNow(_titleRenderer, zoom, zoom);
            }
        } else {
            scaleNow(_pressedRenderer, p.x, p.y);
            scaleNow(_titleRenderer, 1.f, 1.f);
        }
    } else {
        // No pressed picture: the normal one and the title grow.
        _normalRenderer->setVisible(true);
        if (_pressedRenderer) _pressedRenderer->setVisible(false);
        const Vec2 n = fitScale(_normalRenderer);
        // This branch sets the scale at once whether or not animate was asked for, and does not
        // consult _pressedActionEnabled.
        scaleNow(_normalRenderer, n.x * zoom, n.y * zoom);
        scaleNow(_titleRenderer, zoom, zoom);
    }
}

void Button::onPressStateChangedToDisabled() {
    if (_normalRenderer == nullptr) return;
    if (_pressedRenderer) _pressedRenderer->setVisible(false);
    // Made before the scales are worked out, so that fitScale() below sees the picture and not
    // null.
    if (!_disabledFile.empty()) disabledPicture();
    const Vec2 n = fitScale(_normalRenderer);
    const Vec2 d = fitScale(_disabledRenderer);
    scaleNow(_normalRenderer, n.x, n.y);
    scaleNow(_disabledRenderer, d.x, d.y);
    scaleNow(_titleRenderer, 1.f, 1.f);
    // A file that is named but could not be made leaves the renderer null, and the button falls
    // back to the tinted normal picture.
    if (!_disabledFile.empty() && _disabledRenderer != nullptr) {
        _normalRenderer->setVisible(false);
        _disabledRenderer->setVisible(true);
    } else {
        _normalRenderer->setVisible(true);
        _normalRenderer->setColor(DISABLED_TINT);
        if (_disabledRenderer) _disabledRenderer->setVisible(false);
    }
}

// --- title ---

Label* Button::ensureTitle() {
    // Creates the label once, from the stored font, size and colour. Those setters therefore work
    // before there is a title.
    if (_titleRenderer) return _titleRenderer;
    _titleRenderer = UIHelper::createLabel("", _titleFontName, _titleFontSize);
    if (_titleRenderer == nullptr) return nullptr;
    _titleRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _titleRenderer->setTextColor(Color4B(_titleColor));
    _titleRenderer->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    addRendererChild(_titleRenderer, TITLE_ORDER);
    return _titleRenderer;
}

void Button::placeTitle() {
    if (_titleRenderer) _titleRenderer->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that never existed creates no label, so the button goes on reporting no
    // text.
    if (_titleRenderer == nullptr && text.empty()) return;
    Label* title = ensureTitle();
    if (title == nullptr) return;
    title->setString(text);
    // Order matters: the label needs its new text before it can size a button without a picture,
    // and the title is centred only once that size is known.
    if (_normalFile.empty()) updateContentSizeFromRenderer();
    placeTitle();
    refreshLook();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

// The colour is kept as well, so a title created later starts with it.
void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_titleRenderer) _titleRenderer->setTextColor(Color4B(color));
}

void Button::setTitleFontSize(float size) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.f)) return;
    _titleFontSize = size;
    if (Label* title = ensureTitle()) title->setFontSize(size);
    if (_normalFile.empty()) updateContentSizeFromRenderer();
}

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    // Name and size are passed together, so changing the font keeps the size chosen earlier.
    if (Label* title = ensureTitle()) UIHelper::setLabelFont(title, fontName, _titleFontSize);
    if (_normalFile.empty()) updateContentSizeFromRenderer();
}

// Alignment is not stored in the button, so the label is created now if need be to carry it.
void Button::setTitleAlignment(TextHAlignment hAlign) {
    if (Label* title = ensureTitle()) title->setHorizontalAlignment(hAlign);
}

void Button::setTitleAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (Label* title = ensureTitle()) title->setAlignment(hAlign, vAlign);
}

void Button::setTitleLabel(Label* label) {
    // Setting the same label again must stop here, as the next step would remove it from the
    // button.
    if (label == _titleRenderer) return;
    removeRendererChild(_titleRenderer);
    _titleRenderer = nullptr;
    if (label == nullptr) return;
    // Holds the label while it changes parents; its old parent may own the last reference.
    RefPtr<Label> keep(label);
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    _titleRenderer = label;
    // Only the anchor is changed: the label keeps its own font, size and colour, not the ones
    // stored in the button.
    _titleRenderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addRendererChild(_titleRenderer, TITLE_ORDER);
    placeTitle();
    refreshLook();
}

// Pictures and title fade with the button, while children added by others get _inheritedOpacity.
// With a displayed opacity of 128 and an inherited one of 255, the title gets 128 and an added
// child 255. With cascading off every child gets 255.
uint8_t Button::opacityForChild(const Node* child) const {
    if (!isCascadeOpacityEnabled()) return 255;
    return isRendererChild(child) ? getDisplayedOpacity() : _inheritedOpacity;
}

}  // namespace engine::ui
