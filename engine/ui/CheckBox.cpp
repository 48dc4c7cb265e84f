/*
 * Keeps one picture node for each of five slots and shows or hides them to draw the box. A change
 * of picture, selection or press state ends in refreshLook, which works out the whole look again
 * from _bright, _highlight, _selected and the stored file names. The background picture gives the
 * box its size, and fit stretches pictures to that size. A tap comes in through releaseUpEvent,
 * which flips the selection and then calls the listener.
 */
#include "engine/ui/CheckBox.h"

#include <new>

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/UIHelper.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    auto* box = new (std::nothrow) CheckBox();
    if (box && box->init()) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    // The empty names leave the pressed and disabled slots blank, so refreshLook falls back to the
    // normal background and cross in those states.
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    // Blank pictures go into all slots first, because refreshLook does nothing until all five
    // pointers are set.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) load(static_cast<Slot>(slot), "", TextureResType::LOCAL);
    setTouchEnabled(true);
    refreshLook();
    return true;
}

void CheckBox::load(Slot slot, const std::string& file, TextureResType type) {
    Scale9Sprite** target = nullptr;
    switch (slot) {
        case BACKGROUND: target = &_background; break;
        case BACKGROUND_SELECTED: target = &_backgroundSelected; break;
        case CROSS: target = &_cross; break;
        case BACKGROUND_DISABLED: target = &_backgroundDisabled; break;
        case CROSS_DISABLED: target = &_crossDisabled; break;
        // SLOT_COUNT is the array length, not a slot; returning here keeps _files from being
        // indexed past its end.
        case SLOT_COUNT: return;
    }
    // The name is kept even when empty: refreshLook tests the names, since a non-null pointer does
    // not tell whether a picture was asked for.
    _files[slot] = file;
    removeRendererChild(*target);
    *target = UIHelper::createPicture(file, type);
    if (*target) {
        (*target)->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        // The slot number doubles as the child order, so reordering the Slot enum changes how the
        // pictures stack.
        addRendererChild(*target, static_cast<int>(slot));
    }
    // Only the background can change the size of the box; another picture is fitted to the size
    // already there.
    if (slot == BACKGROUND) {
        updateContentSizeFromRenderer();
    } else {
        fit(*target);
    }
    refreshLook();
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type) {
    // The background goes first so that the pictures after it are fitted to the new size.
    load(BACKGROUND, backGround, type);
    load(BACKGROUND_SELECTED, backGroundSelected, type);
    load(CROSS, cross, type);
    load(BACKGROUND_DISABLED, backGroundDisabled, type);
    load(CROSS_DISABLED, frontCrossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) { load(BACKGROUND, file, type); }
void CheckBox::loadTextureBackGroundSelected(const std::string& file, TextureResType type) {
    load(BACKGROUND_SELECTED, file, type);
}
void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) { load(CROSS, file, type); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& file, TextureResType type) {
    load(BACKGROUND_DISABLED, file, type);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& file, TextureResType type) {
    load(CROSS_DISABLED, file, type);
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    refreshLook();
}

void CheckBox::releaseUpEvent() {
    // A callback may drop the last outside reference to the box; this one keeps it alive until the
    // function returns.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // The flip comes after the base class has run its callbacks, so those still see the old state.
    // If one of them calls setSelected(true), the box ends up unselected.
    setSelected(!_selected);
    // The listener is called through a copy, so it can replace or remove itself without destroying
    // the function that is running.
    if (CheckBoxCallback cb = _checkCallback) cb(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

Size CheckBox::getVirtualRendererSize() const { return _background ? _background->getOriginalSize() : Size::ZERO; }

Node* CheckBox::getVirtualRenderer() { return _background; }

void CheckBox::fit(Scale9Sprite* picture) {
    if (picture == nullptr) return;
    const Size& original = picture->getOriginalSize();
    // Each axis is scaled on its own: a 40x20 picture in an 80x80 box gets scales 2 and 4. A side
    // of zero length keeps scale 1, which avoids dividing by zero.
    picture->setScale(original.width > 0.f ? _contentSize.width / original.width : 1.f,
                      original.height > 0.f ? _contentSize.height / original.height : 1.f);
    picture->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
}

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    for (Scale9Sprite* p : {_background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled}) fit(p);
}

void CheckBox::refreshLook() {
    // While init fills the slots one by one, some pointers are still null and there is no full
    // look to show yet.
    if (!_background || !_backgroundSelected || !_cross || !_backgroundDisabled || !_crossDisabled) return;
    const bool disabled = !_bright;
    const bool pressed = !disabled && _highlight && !_files[BACKGROUND_SELECTED].empty();
    const bool disabledBackground = disabled && !_files[BACKGROUND_DISABLED].empty();
    const bool disabledCross = disabled && !_files[CROSS_DISABLED].empty();
    // Exactly one background is visible, since pressed requires the box not to be disabled. A
    // state without its own picture leaves the normal one showing.
    _background->setVisible(!pressed && !disabledBackground);
    _backgroundSelected->setVisible(pressed);
    _backgroundDisabled->setVisible(disabledBackground);
    _cross->setVisible(_selected && !disabledCross);
    _crossDisabled->setVisible(_selected && disabledCross);
}

void CheckBox::onPressStateChangedToNormal() { refreshLook(); }
void CheckBox::onPressStateChangedToPressed() { refreshLook(); }
void CheckBox::onPressStateChangedToDisabled() { refreshLook(); }

}  // namespace engine::ui
