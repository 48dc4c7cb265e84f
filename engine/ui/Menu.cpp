/*
 * Turns a touch into the selection and activation of one child item. The listener's four callbacks
 * forward to the touch handlers: a begin claims the touch and picks an item through itemForTouch,
 * each move picks again, and an end or cancel drops the choice. _tracking and _selectedItem carry
 * the state between them, so moves, ends and cancels do nothing without an accepted begin. The
 * align methods are a separate pass over the children and have to be called again after items are
 * added or resized.
 */
#include "engine/ui/Menu.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(win);
    setPosition(win.width / 2.f, win.height / 2.f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Rising z orders put later items in front, so where two items overlap the later one wins the
    // touch. Null entries use up no number.
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    registerListener();
    return true;
}

void Menu::registerListener() {
    // The listener is created once and then reused. With the isRegistered test below, calls from
    // both initWithArray and onEnter do not register it twice.
    if (!_listener) {
        _listener = EventListenerTouchOneByOne::create();
        _listener->setSwallowTouches(true);
        // The node's destructor removes the listener before the menu goes.
        _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    if (!_listener->isRegistered()) _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Menu::onEnter() {
    Layer::onEnter();
    // A cleanup (removal, then a new parent) drops the listener.
    registerListener();
}

void Menu::onExit() {
    Layer::onExit();
    // A touch still in progress ends here: a late move or end finds _tracking false and activates
    // nothing.
    _tracking = false;
    _selectedItem.reset();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Without this, lifting the finger would still activate an item that has left the menu.
    // Tracking goes on, so the same touch can move onto another item.
    if (child != nullptr && child == _selectedItem.get()) _selectedItem.reset();
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const Vec2 point = touch->getLocation();
    // The reverse walk is front to back only while the children are sorted.
    sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(point) && ClippingNode::isPointVisibleThroughClipping(item, point)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // A second finger is refused while one touch is tracked, because there is a single
    // _selectedItem.
    if (_tracking || !_enabled || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    _tracking = true;
    _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!_tracking) return;
    MenuItem* item = itemForTouch(touch);
    // Staying on the same item, or on none, must not repeat the selected and unselected calls.
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    if (!_tracking) return;
    _tracking = false;
    // The item's callback may drop the last outside reference to this menu or to the item, so both
    // are held until the handler returns. Tracking is cleared before the callback runs, so code
    // called from it sees a menu at rest.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    if (!_tracking) return;
    _tracking = false;
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    if (item) item->unselected();
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(DEFAULT_PADDING); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (Node* child : _children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : _children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DEFAULT_PADDING); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same scheme from left to right: widths 30 and 50 with padding 10 give 90, x starts at -45,
    // and the centres land at -30 and 20.
    float width = -padding;
    for (Node* child : _children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : _children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

}  // namespace engine
