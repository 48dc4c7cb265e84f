#pragma once
// A layer of menu items with one touch listener for all of them.
//
// Like a layer it covers the window, but its position names its centre: a
// new menu sits at the middle of the window, so an item at (0, 0) shows
// there (set the menu's position to (0, 0) to place items in the parent's
// space). A touch that begins on an enabled, visible item (the front-most
// one) is claimed and swallowed and selects the item; moving onto another
// item selects that one instead (off every item: none); lifting the finger
// unselects the item and activates it. A cancelled touch only unselects. A
// touch on no item falls through. A disabled menu takes no touch.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class EventListenerTouchOneByOne;

class Menu : public Layer {
public:
    static constexpr float DEFAULT_PADDING = 5.f;

    static Menu* create();
    // Items in order; nullptr arguments are skipped (so a trailing nullptr is fine).
    template <class... Rest>
    static Menu* create(MenuItem* item, Rest... rest) {
        return createWithArray(std::vector<MenuItem*>{item, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item under the finger while a touch is tracked.
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }

    // Stack the items around the menu's origin, in child order.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu() = default;
    // The front-most enabled, visible item under the point, or nullptr.
    MenuItem* itemForTouch(Touch* touch);

private:
    void registerListener();

    bool _enabled = true;
    bool _tracking = false;
    RefPtr<MenuItem> _selectedItem;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace engine
