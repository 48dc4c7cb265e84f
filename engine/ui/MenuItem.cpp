/*
 * Keeps an item's enabled and selected flags as plain values for subclasses to build on, runs the
 * callback on activation, and hit-tests by mapping a world point into the item's own space.
 */
#include "engine/ui/MenuItem.h"

#include <new>

#include "engine/ui/UIHelper.h"

namespace engine {

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled) return;
    RefPtr<MenuItem> keep(this);
    // Calling a copy lets the callback replace itself through setCallback without destroying the
    // function that is running. An empty callback is skipped.
    if (Callback cb = _callback) cb(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // The negated form also rejects a NaN size, which a plain "<= 0" test would let through.
    if (!(_contentSize.width > 0.f && _contentSize.height > 0.f)) return false;
    Vec2 local;
    if (!ui::UIHelper::toNodeSpace(this, worldPoint, local)) return false;
    return Rect(0.f, 0.f, _contentSize.width, _contentSize.height).containsPoint(local);
}

}  // namespace engine
