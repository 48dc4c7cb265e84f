/*
 * Wraps one node as the item's child and shows state through it: selection scales the whole item,
 * disabling recolours the node. The scale and the colour are saved when a state is entered and put
 * back when it is left, so those saves must happen once per change.
 */
#include "engine/ui/MenuItemLabel.h"

#include <new>

#include "engine/scene/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, Callback()); }

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemLabel();
    if (item && item->initWithLabel(label, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    _originalScale = 1.f;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label) removeChild(_label, true);
    _label = nullptr;
    if (label == nullptr) {
        setContentSize(Size::ZERO);
        return;
    }
    // Detaching from the old parent may release the last reference, so the node is held until
    // addChild has taken it.
    RefPtr<Node> keep(label);
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    _label = label;
    _label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _label->setPosition(Vec2::ZERO);
    addChild(_label);
    setContentSize(_label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

std::string MenuItemLabel::getString() const {
    auto* label = dynamic_cast<Label*>(_label);
    return label ? label->getString() : std::string();
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    // Saving on the first call alone keeps the zoom from piling up: at scale 2, repeated calls
    // stay at 2.4 rather than reaching 2.88, and unselected returns to 2.
    if (!_selected) _originalScale = getScale();
    MenuItem::selected();
    setScale(_originalScale * SELECTED_ZOOM);
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    if (_selected) setScale(_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (_enabled == enabled || _label == nullptr) {
        MenuItem::setEnabled(enabled);
        return;
    }
    if (!enabled) {
        // Repeated calls with the same value returned above, so the backup cannot be overwritten
        // with the disabled colour.
        _colorBackup = _label->getColor();
        _label->setColor(_disabledColor);
    } else {
        _label->setColor(_colorBackup);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
