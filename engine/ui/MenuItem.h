#pragma once
// Base of the items a Menu holds: enabled and selected states and a
// callback run on activation. Menus and their items live in namespace
// engine, like the scene nodes.
//
// The menu selects an item while a finger is on it and activates it when
// the finger is lifted on it; a disabled item is never selected or
// activated. Anchor in the middle; the hit box is (0, 0, content size).

#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool initWithCallback(const Callback& callback);

    // Runs the callback (with this item) when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(const Callback& callback) { _callback = callback; }

    // The box in the parent's space.
    Rect rect() const { return getBoundingBox(); }
    // The world point falls in the item's box.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

    bool _enabled = true;
    bool _selected = false;
    Callback _callback;
};

}  // namespace engine
